#pragma once

#include "core/Session.h"
#include "vat/VatRates.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace kolbrix
{
class MainHost;
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::vat
{

// "   Momsprocent": the two general VAT rates. The widgets show what VatRateEditor holds
// and hand it what was typed.
class VatRateDialog : public QDialog
{
    Q_OBJECT
public:
    VatRateDialog(store::ActiveSet& set, Session& session, Prompter& prompter,
                  QWidget* parent = nullptr);
    ~VatRateDialog() override;

    const VatRateEditor& editor() const { return editor_; }
    // The moment a save records; the clock unless replaced (tests).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edit();
    void save();
    void cancel();
    void refresh();
    void focus(VatRateEditor::Focus where);
    QString t(const MessageText& text) const;

    Session& session_;
    VatRateEditor editor_;
    std::function<QDateTime()> clock_;
    QLineEdit* sales_ = nullptr;
    QLineEdit* purchase_ = nullptr;
    QPushButton *close_ = nullptr, *edit_ = nullptr, *save_ = nullptr, *cancel_ = nullptr;
    QStatusBar* status_ = nullptr;
    QLabel* panel0_ = nullptr;
    QLabel* panel1_ = nullptr;
};

// Enables "M&omsprocent" of the main menu: the dialog, shown modally.
void installVatRates(MainHost& main, store::ActiveSet& set, Session& session, Prompter& prompter);
// Shows the dialog modally over the given window (for the finance tab, if it offers it).
void showVatRates(QWidget* parent, store::ActiveSet& set, Session& session, Prompter& prompter);

} // namespace kolbrix::vat
