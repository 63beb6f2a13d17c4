#pragma once

#include "core/Language.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"

#include <QList>
#include <QToolBar>
#include <optional>

class QAction;
class QMenu;
class QToolButton;

namespace kolbrix
{
namespace store
{
class Paths;
}

// The main window's toolbar with its drop-down menus. Entries whose work is not built yet
// stay visible and disabled with a tooltip; the rest say what was chosen, and the window does
// it. The switches of the special menu and the help menu's tips are written here at once.
class MainToolbar : public QToolBar
{
    Q_OBJECT
public:
    MainToolbar(const store::Paths& paths, Language lang, QWidget* parent = nullptr);

    // A menu entry; one not `ready` is disabled until the window gives it work.
    QAction* addEntry(QMenu* menu, const MessageText& caption, const char* name,
                      bool ready = false);

    QToolButton* findButton() const { return find_; }
    // The buttons that belong to the register pages follow the page shown, unless they still
    // wait for their work.
    void setRegisterPage(bool registerPage);
    // The check marks of the set's and the installation's choices.
    void showChoices(bool netto, bool sumAndFormula, bool tabContact, bool tabMore,
                     std::optional<bool> openOffice);
    void checkOffice(bool openOffice);
    void checkNumberFormat(NumberFormat fmt);
    void checkLanguage(Language lang);

Q_SIGNALS:
    void quitRequested();
    void findRequested();
    void meetingBookRequested();
    void dataFerryRequested();
    void backupOfTheDayRequested();
    void officeChosen(bool openOffice);
    // A tab of "Udskriftsstyring".
    void printSettingsRequested(int tab);
    void quickPrintRequested();
    // A field colour A1-A4, by index.
    void fieldColourRequested(int index);
    void calculationMethodChosen(bool netto);
    void sumAndFormulaChosen(bool sumAndFormula);
    void createSetRequested();
    void chooseSetRequested();
    void setInfoRequested();
    void saftRequested();
    void changeCodeRequested();
    void aboutRequested();
    void numberFormatChosen(NumberFormat fmt);
    void languageChosen(Language lang);

private:
    QString t(const MessageText& text) const;
    QToolButton* addToolButton(const MessageText& caption, const char* name, QMenu* menu);
    QMenu* specialMenu(const store::Paths& paths);
    QMenu* backupMenu();
    QMenu* printMenu();
    void addPrintEntries(QMenu* print);
    QMenu* accountsMenu();
    QMenu* financeMenu();
    QMenu* helpMenu(const store::Paths& paths);

    Language lang_;
    QToolButton* find_ = nullptr; // SoegTB
    QList<QToolButton*> registerOnlyButtons_;
    QAction* languageActions_[3] = {};
    QAction* formatActions_[3] = {};
};

} // namespace kolbrix
