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
class QCheckBox;
class QComboBox;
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

class CashEntryPanel;
class CashLineGrid;
class CashPeriodBar;
class HoldingsRow;
class LineFilesRow;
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
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build();
    void fillAccountLists();
    void reload(std::optional<qint64> select = std::nullopt);
    void refreshButtons();
    void refreshFigures();
    void setEntering(bool entering);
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
    void sortChosen(bool byNumber);
    void questionsToggled(bool removed);
    void shortcut(void (*fill)(Entry&, const Holdings&, const PostingSetup&));
    void refundShortcut(bool toCustomer);
    void showFiles();

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    std::function<void()> back_;
    std::function<void()> quit_;
    std::function<void()> overview_;
    std::function<QStringList()> chooseFiles_;

    // What the logic hands the window: the set-up and the lines.
    struct Data;
    std::unique_ptr<Data> d_;
    bool entering_ = false;
    QTimer* sumTimer_ = nullptr;
    bool filling_ = false; // the window is writing into its own widgets
    bool byNumber_ = true;

    CashLineGrid* grid_ = nullptr;
    CashEntryPanel* entryPanel_ = nullptr;
    LineFilesRow* filesRow_ = nullptr;
    HoldingsRow* holdingsRow_ = nullptr;
    CashPeriodBar* periodBar_ = nullptr;
    QCheckBox* noQuestions_ = nullptr;
};

// Enables the side-menu button "&Kasserapport": the journal, shown in place of the main
// window.
void installCashJournal(MainHost& main, store::ActiveSet& set, Session& session,
                        Prompter& prompter);

} // namespace kolbrix::cash
