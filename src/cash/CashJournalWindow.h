#pragma once

#include "core/Messages.h"
#include "core/Session.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QTimer;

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
}
} // namespace kolbrix

namespace kolbrix::cash
{

struct CashLine;
struct Entry;
struct Holdings;
struct PostingSetup;
enum class JournalState;

// The cash journal "Kasserapport": the line list with its period, the entry of a line and
// the posting buttons. Every handler collects the widgets' values and calls the logic of
// CashEntry and CashPosting; the window only shows what they return.
class CashJournalWindow : public QWidget
{
    Q_OBJECT
public:
    CashJournalWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
                      QWidget* parent = nullptr);
    ~CashJournalWindow() override;

    // Reads the set afresh: holdings, period of the current month, the lines, the figures.
    void open(const QDate& today = QDate::currentDate());

    // Where "Kartotek/&Menu" and "Afslut" lead; set by whoever shows the window.
    void setBackToMain(std::function<void()> back) { back_ = std::move(back); }
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }
    // Where "Kontooversig&t" leads; the button stays off without it.
    void setAccountOverview(std::function<void()> open) { overview_ = std::move(open); }
    // Asks for the files "Bilag..." attaches (a file dialog unless told otherwise).
    void setFileChooser(std::function<QStringList()> choose) { chooseFiles_ = std::move(choose); }

    // Attaches the files to the current line, as "Bilag..." and a drop on the window do;
    // says what was refused.
    void attachToCurrent(const QStringList& paths);
    // The names of the current line's files, as the list beside it shows them.
    QStringList shownFiles() const;

    JournalState state() const;
    const Entry& entry() const;
    const std::vector<CashLine>& lines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build();
    QWidget* buildEntryPanel();
    void fillAccountLists();
    void reload(std::optional<qint64> select = std::nullopt);
    void refreshButtons();
    void refreshFigures();
    void showLine(const CashLine& line);
    void showEntry();
    void setEntering(bool entering);
    void layOut();
    void resplit();
    std::optional<CashLine> currentLine() const;
    std::vector<qint64> selectedIds() const;
    void say(const MessageText& text);
    QString t(const MessageText& text) const;

    // Handlers.
    void createLine();
    void createMultiLeg();
    void addLeg();
    void finishLegs();
    void editLine();
    void saveLine();
    void cancelLine();
    void deleteCurrent();
    void postSelected();
    void postAll();
    void postVatOnly();
    void afterPosting(std::optional<qint64> select);
    void kindChosen(int id);
    void holdingChosen(int id);
    void accountChosen(bool toSide);
    void numberTyped(bool toSide, const QString& digits);
    void amountEdited(const QString& text);
    // At saving, asks about an amount that reads with a decimal comma in the US format;
    // false when the user wants to correct it.
    bool confirmDecimalComma();
    void rateEdited(const QString& text);
    void voucherEdited(const QString& text);
    void periodChosen(int index);
    void datesChanged();
    void standardPeriod();
    void sortChosen(bool byNumber);
    void questionsToggled(bool removed);
    void shortcut(void (*fill)(Entry&, const Holdings&, const PostingSetup&));
    void refundShortcut(bool toCustomer);
    void showFiles();
    void removeFile();

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    std::function<void()> back_;
    std::function<void()> quit_;
    std::function<void()> overview_;
    std::function<QStringList()> chooseFiles_;

    // What the logic hands the window: the set-up, the lines, the line being entered.
    struct Data;
    std::unique_ptr<Data> d_;
    bool entering_ = false;
    QTimer* sumTimer_ = nullptr;
    bool rateTyped_ = false;
    QString lastAmountText_;     // the amount field's last text that was read
    bool amountRefused_ = false; // the field's text was refused at the last key
    bool filling_ = false;       // the window is writing into its own widgets
    bool byNumber_ = true;

    QStandardItemModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QComboBox* period_ = nullptr;
    widgets::DateEdit* from_ = nullptr;
    widgets::DateEdit* to_ = nullptr;
    QGroupBox* kindBox_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    QLabel* refundKind_ = nullptr;
    QGroupBox* holdingBox_ = nullptr;
    QButtonGroup* holdingChoices_ = nullptr;
    QRadioButton* holdingButtons_[4] = {};
    widgets::DateEdit* date_ = nullptr;
    QLineEdit* voucher_ = nullptr;
    QLabel* toLabel_ = nullptr;
    QLabel* fromLabel_ = nullptr;
    QLineEdit* toNumber_ = nullptr;
    QLineEdit* fromNumber_ = nullptr;
    QComboBox* toAccount_ = nullptr;
    QComboBox* fromAccount_ = nullptr;
    QComboBox* toSide_ = nullptr;
    QComboBox* fromSide_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLineEdit* net_ = nullptr;
    QLineEdit* vat_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QLabel* netLabel_ = nullptr;
    QLabel* vatLabel_ = nullptr;
    QLineEdit* text_ = nullptr;
    QComboBox* case_ = nullptr;
    QCheckBox* noQuestions_ = nullptr;
    QLabel* holdingNames_[3] = {};
    QLabel* holdingFigures_[3] = {};
    QLabel* holdingSum_ = nullptr;
    QLabel* afterPosting_ = nullptr;
    QAction* sortByNumber_ = nullptr;
    QAction* sortByName_ = nullptr;
    QListWidget* files_ = nullptr;
};

// Enables the side-menu button "&Kasserapport": the journal, shown in place of the main
// window.
void installCashJournal(MainHost& main, store::ActiveSet& set, Session& session,
                        Prompter& prompter);

} // namespace kolbrix::cash
