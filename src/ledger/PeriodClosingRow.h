#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "ledger/AccountOverview.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::ledger
{

// The row under the VAT return: how far the books are closed, "EU-salg uden moms..." and
// "Lås perioden..." for the period the overview computed.
class PeriodClosingRow : public QWidget
{
    Q_OBJECT
public:
    PeriodClosingRow(store::ActiveSet& set, Session& session, Prompter& prompter,
                     QWidget* parent = nullptr);

    // The period the overview's figures belong to.
    void setPeriod(const Period& period) { period_ = period; }
    // Shows the date the books are closed until.
    void showLock();
    // Closes the books up to the end of the period.
    void lockPeriod();
    // The period's list in the tax authority's upload records, into a new file the chooser
    // names (a file dialog unless replaced; empty cancels).
    using FileChooser = std::function<QString(const QString& suggested)>;
    void setUploadFileChooser(FileChooser choose) { chooseUploadFile_ = std::move(choose); }
    void saveEuSalesList();

private:
    QString t(const MessageText& text) const;

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    Period period_;
    FileChooser chooseUploadFile_;
    QLabel* lockLabel_ = nullptr;
};

} // namespace kolbrix::ledger
