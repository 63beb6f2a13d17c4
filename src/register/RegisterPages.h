#pragma once

#include "core/Session.h"
#include "register/Accounts.h"
#include "register/DueInvoices.h"
#include "register/RegisterCursor.h"
#include "store/BusyFlag.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace kolbrix
{
class MainHost;
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::reg
{

class AccountForm;
class CustomerStatisticsPanel;
class OverduePanel;

// The two register pages of the main window, "Kunde - Leverandør 1" (`TabShKunde1`) and
// "Kunde - Leverandør  2" (`TabShKunde2`): one account shown over both, each page with the
// register's toolbar. The widgets collect and show values; the work is AccountEditor's and
// the rows come through the shared RegisterCursor.
class RegisterPages : public QObject
{
    Q_OBJECT
public:
    RegisterPages(store::ActiveSet& set, Session& session, Prompter& prompter,
                  store::BusyFlag::Sleeper sleeper = {}, QObject* parent = nullptr);
    ~RegisterPages() override;

    // The pages; whoever places them takes them over.
    QWidget* page1() const { return page1_; }
    QWidget* page2() const { return page2_; }
    RegisterCursor& cursor() { return cursor_; }
    AccountEditor& editor() { return editor_; }

    // Reads the rows again and shows the current one.
    void refresh();
    // The main window is shown again after another window drove the cursor: the register
    // shows its accounts again and goes back to the remembered row.
    void backFromOtherWindow();
    // The Tab key stops at the contact-person fields / at the further information.
    void setContactTabStops(bool on);
    void setFurtherTabStops(bool on);
    // Where "Kontoudtog" leads: the statement of the shown account (number and name).
    void setStatementOpener(std::function<void(qint64, const QString&)> opener);
    // Where a double click in the overdue list leads: the invoice window on that document,
    // once its account is the register's current row.
    void setInvoiceOpener(std::function<void(const OverdueInvoice&)> opener)
    {
        openInvoice_ = std::move(opener);
    }
    // A double click on that row of the overdue list.
    void openOverdue(int row);

    // The overdue invoices: look them up and raise the notice ("Vis ny information ved
    // opstart" at start), show their list, close list and notice.
    void checkOverdue();
    void showOverdueList();
    void closeOverdue();
    const DueNotice& dueNotice() const;
    // Shows the statement of the shown account.
    void showStatement();

    // The shared toolbar.
    void insertRow();
    void editRow();
    void saveRow();
    void cancelRow();
    void deleteRow();
    void prior();
    void next();

Q_SIGNALS:
    // The edit state changed; the main window keeps its other windows closed meanwhile.
    void editing(bool on);
    void currentChanged(std::optional<qint64> id);

private:
    QWidget* buildPage1();
    QWidget* buildPage2();
    QWidget* buildToolbar(int which);
    void show(const AccountRow& row);
    void showCurrent();
    void setEditable(bool on);
    void updateToolbar();
    void fillAccountList();
    void companyNameEdited(const QString& text);
    void updateStatistics();
    void updateNotice();
    void guard(const std::function<void()>& work);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString t(const MessageText& text) const;

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    RegisterCursor cursor_;
    AccountEditor editor_;
    std::function<void(qint64, const QString&)> openStatement_;
    std::function<void(const OverdueInvoice&)> openInvoice_;

    QPointer<QWidget> page1_, page2_;
    AccountForm* form_ = nullptr;
    QComboBox* accountList_ = nullptr; // DBLookupComboBox1
    QLabel* header1_ = nullptr;
    QLabel* header2_ = nullptr;
    OverduePanel* overdue_ = nullptr;
    CustomerStatisticsPanel* stats_[2] = {}; // Panel6, Panel7
    QTimer* statTimer_ = nullptr;            // KundeStatTimer
    struct Bar {
        QPushButton *insert, *edit, *save, *cancel, *remove, *prior, *next;
    };
    Bar bars_[2] = {};
};

// Puts the register pages into the main window and enables what leads to them; returns
// the pages, which the main window owns from then on.
RegisterPages* installRegister(MainHost& host, store::ActiveSet& set, Session& session,
                               Prompter& prompter);

} // namespace kolbrix::reg
