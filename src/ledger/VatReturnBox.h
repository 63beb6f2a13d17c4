#pragma once

#include "core/Messages.h"
#include "core/NumberFormat.h"

#include <QGroupBox>

class QLabel;

namespace kolbrix::vat
{
struct VatReturn;
}

namespace kolbrix::ledger
{

// The VAT return of the period beside the VAT overview, "Momsangivelse": each field of the
// form with its amount and the accounts it was read from.
class VatReturnBox : public QGroupBox
{
    Q_OBJECT
public:
    VatReturnBox(Language lang, QWidget* parent = nullptr);

    void showReturn(const vat::VatReturn& r, NumberFormat format);

private:
    QString t(const MessageText& text) const;

    Language lang_;
    // The fields of the return in the order of the form.
    static constexpr int kFields = 11;
    QLabel* lines_[kFields] = {};
    QLabel* accounts_[kFields] = {};
};

} // namespace kolbrix::ledger
