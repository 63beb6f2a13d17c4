#pragma once

#include <memory>
#include <vector>

#include "core/Language.h"
#include "core/Messages.h"
#include "merge/Letters.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTextEdit;

namespace kolbrix
{
class MainHost;
class Prompter;
struct Session;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::printing
{
struct Page;
class PageOutput;
} // namespace kolbrix::printing

namespace kolbrix::merge
{
class StandardTextPanel;

// The letter window: letters to customers and suppliers, kept in `Brev`, with standard texts,
// output through the office merge (then opened, turned into PDF, or attached to an e-mail).
class LetterWindow : public QWidget
{
    Q_OBJECT
public:
    LetterWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
                 QWidget* parent = nullptr);
    ~LetterWindow() override;

    // Reads the letters and addressees again and shows the last letter.
    void open();
    void setBackToMain(std::function<void()> back) { back_ = std::move(back); }
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }
    // How a finished document is shown; the desktop's program unless a test says otherwise.
    void setOpener(std::function<bool(const QString&)> opener) { opener_ = std::move(opener); }
    void setMailer(std::function<bool(const QString& address, const QString& subject,
                                      const QString& attachment)>
                       mailer)
    {
        mailer_ = std::move(mailer);
    }

    enum class State { Browse, Insert, Edit };
    State state() const { return state_; }
    qint64 currentId() const { return current_.id; }

    // The output buttons' work; the merged document's path, or nothing when refused.
    std::optional<QString> mergeLetter();
    // The letter as the program's own pages, for the PDF, the printer and the e-mail.
    std::optional<std::vector<printing::Page>> letterPages();
    // The letter written as a new PDF in the set's output folder; its path, or nothing.
    std::optional<QString> letterPdf();
    // Where "&Udskriv" sends the pages; a recording one in tests.
    void setPageOutput(std::unique_ptr<printing::PageOutput> output);

private:
    void build();
    void showLetter(const Letter& l);
    void setState(State s);
    void reloadList();
    void reloadAddressees();
    void step(int delta);
    void startNew();
    void startEdit();
    void save();
    void cancel();
    void remove();
    void chooseBody(bool plain);
    void insertStandardText(const QString& html, const QString& plain);
    void openInWordProcessor();
    void saveAsPdf();
    void printLetter();
    bool savedForOutput();
    QString shownBody() const;
    void sendEmail();
    QString t(const MessageText& text) const;

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    State state_ = State::Browse;
    Letter current_;
    std::vector<LetterListEntry> list_;
    std::vector<Addressee> addressees_;
    std::function<void()> back_, quit_;
    std::function<bool(const QString&)> opener_;
    std::function<bool(const QString&, const QString&, const QString&)> mailer_;
    std::unique_ptr<printing::PageOutput> output_;

    QPushButton *newB_, *editB_, *saveB_, *cancelB_, *deleteB_, *priorB_, *nextB_;
    QCheckBox* showList_;
    QLineEdit* search_;
    QTableWidget* list_View;
    QLabel* companyLabel_;
    QComboBox* addressee_;
    QLineEdit* subject_;
    QRadioButton *rich_, *plain_;
    QStackedWidget* bodies_;
    QTextEdit* richBody_;
    QPlainTextEdit* plainBody_;
    StandardTextPanel* stdPanel_;
};

// Gives the main window's "&Brev" its window.
LetterWindow* installLetterWindow(MainHost& main, store::ActiveSet& set, Session& session,
                                  Prompter& prompter);

} // namespace kolbrix::merge
