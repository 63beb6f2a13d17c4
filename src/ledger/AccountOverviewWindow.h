#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "ledger/AccountOverview.h"

#include <QAbstractTableModel>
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

// A view on the journal that reads its rows as they are shown: a page at first, the next
// page when the view scrolls near the end. The journal is never copied whole.
class JournalModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The format is the session's, followed as the user changes it.
    JournalModel(store::Connection& conn, Language lang, const NumberFormat& format,
                 QObject* parent = nullptr);
    static constexpr int kPage = 200;

    void show(JournalFilter filter);
    void clear();
    const JournalRow* rowAt(int row) const;
    // A case's card, shown in minus out; every other overview shows debit minus credit.
    bool caseCard() const { return caseCard_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QString amountText(Amount amount, const QString& twin) const;

    store::Connection& conn_;
    bool caseCard_ = false;
    Language lang_;
    const NumberFormat& format_;
    std::unique_ptr<JournalPager> pager_;
    std::vector<JournalRow> rows_;
};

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
    void setUploadFileChooser(FileChooser choose) { chooseUploadFile_ = std::move(choose); }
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
    void showVatReturn();
    void showLock();
    // "Lås perioden...": closes the books up to the end of the period shown.
    void lockPeriod();
    QString t(const MessageText& text) const;

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    std::function<void()> back_;
    std::function<void()> cash_;
    ExportRows export_;
    FileChooser chooseUploadFile_;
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
    QGroupBox* vatBox_ = nullptr;
    // The fields of the VAT return in the order of the form.
    static constexpr int kVatFields = 11;
    QLabel* vatLines_[kVatFields] = {};
    QLabel* vatAccounts_[kVatFields] = {};
    QPushButton* exportButton_ = nullptr;
    QWidget* lockRow_ = nullptr;
    QLabel* lockLabel_ = nullptr;
    QPushButton* lockButton_ = nullptr;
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
