#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "ledger/AccountOverview.h"
#include "ledger/JournalModel.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QTableView;
class QGroupBox;
class QHBoxLayout;

namespace kolbrix
{
class MainHost;
class Prompter;
namespace widgets
{
class DateEdit;
}
namespace store
{
class ActiveSet;
class Connection;
} // namespace store
namespace printing
{
class PageOutput;
}
} // namespace kolbrix

namespace kolbrix::ledger
{

class JournalEditPanel;
class PeriodClosingRow;
class VatReturnBox;

// The chart-of-accounts window "KontoOversigt": the period and "Beregn", the overviews, the
// account and case cards with their totals, and the VAT return of the period.
class AccountOverviewWindow : public QWidget
{
    Q_OBJECT
public:
    AccountOverviewWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
                          QWidget* parent = nullptr);
    ~AccountOverviewWindow() override;

    // The opening step: the period of the whole year (or the standard period), "Beregn",
    // then "Oversigt".
    void open(const QDate& today = QDate::currentDate());
    void showOverview(Overview overview);
    void showAccountCard(qint64 account);
    void showCaseCard(const QString& caseName);
    void beregn();
    // "Vis bogføringer for:": 0 the whole year, 1 to 12 a month of this year.
    void chooseMonth(int choice, const QDate& today = QDate::currentDate());
    void useAsStandardPeriod();

    void setBackToMain(std::function<void()> back) { back_ = std::move(back); }
    void setCashJournal(std::function<void()> open) { cash_ = std::move(open); }

    // "Åbn bogføringstabel": the warnings, the backup, then the raw journal grid in place of
    // the overview; "Luk bogføringstabel" brings the overview back.
    void openJournalTable();
    void closeJournalTable();
    JournalEditPanel* journalPanel() const { return journalPanel_; }

    QString currentOverview() const { return current_; }
    // "&Udskriv": the list shown, with its title, period, page numbers and totals, in the
    // print preview (from which it prints). Where the pages go can be replaced (tests).
    void printOverview();
    void setPageOutput(std::unique_ptr<printing::PageOutput> output);
    // "Regneark...": the rows of the list shown, with its title and period, go to `save`;
    // the button stays disabled without it.
    using ExportRows =
        std::function<void(const JournalFilter&, const QString& title, const Period&)>;
    void setExport(ExportRows save);
    void exportOverview();
    // "EU-salg uden moms...": the period's list in the tax authority's upload records, into a
    // new file the chooser names (a file dialog unless replaced; empty cancels).
    using FileChooser = std::function<QString(const QString& suggested)>;
    void setUploadFileChooser(FileChooser choose);
    void saveEuSalesList();
    // The list's title as the printout and the export give it.
    QString listTitle() const;
    JournalModel* model() const { return model_; }
    Period period() const { return computed_; }

private:
    void build();
    void kindChosen(int index);
    void nameChosen(int index);
    void rowActivated(const QModelIndex& index);
    void endDateChanged();
    void startDateChanged();
    void showFigures(const std::optional<JournalFilter>& filter);
    void showRows(const JournalFilter& filter);
    QString t(const MessageText& text) const;

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    std::function<void()> back_;
    std::function<void()> cash_;
    ExportRows export_;
    std::optional<JournalFilter> shown_;
    QString current_;
    Period computed_;

    JournalModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    widgets::DateEdit* from_ = nullptr;
    widgets::DateEdit* to_ = nullptr;
    QPushButton* beregn_ = nullptr;
    QComboBox* month_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* name_ = nullptr;
    QGroupBox* figures_ = nullptr;
    QFormLayout* figureForm_ = nullptr;
    QLabel* in_ = nullptr;
    QLabel* out_ = nullptr;
    QLabel* saldo_ = nullptr;
    QLabel* coverage_ = nullptr;
    QLabel* margin_ = nullptr;
    VatReturnBox* vatBox_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    PeriodClosingRow* closingRow_ = nullptr;
    QPushButton* openJournal_ = nullptr;
    QPushButton* closeJournal_ = nullptr;
    std::unique_ptr<printing::PageOutput> output_;
    JournalEditPanel* journalPanel_ = nullptr;
    QHBoxLayout* middle_ = nullptr;
    QList<QWidget*> lockedWhileEditing_;
};

// Enables "Kontooversig&t" and "&MomsOversigt" of the side menu; returns the window so that
// the cash journal and the register can open it too.
AccountOverviewWindow* installAccountOverview(MainHost& main, store::ActiveSet& set,
                                              Session& session, Prompter& prompter);

} // namespace kolbrix::ledger
