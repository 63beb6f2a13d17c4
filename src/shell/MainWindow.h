#pragma once

#include "core/Session.h"
#include "shell/ScreenDef.h"
#include "shell/ShellSettings.h"
#include "shell/WindowSwitcher.h"
#include "widgets/MainHost.h"

#include <QMainWindow>
#include <functional>

class QLabel;
class QTabWidget;

namespace kolbrix
{
class BackupBanner;
class MainToolbar;
class OfficeChoiceBox;
class Prompter;
class SideMenu;
namespace store
{
class ActiveSet;
}

// The hub of the program: toolbar with its drop-down menus (MainToolbar), side menu, pages and
// status bar. Entries whose work is not built yet stay visible and disabled with a tooltip.
class MainWindow : public QMainWindow, public MainHost
{
    Q_OBJECT
public:
    MainWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Closes without the quit question; the geometry is written as it stands.
    void endWithoutQuestion();

    const MainWindowState& state() const { return state_; }
    const ScreenDef& screenDef() const { return geometry_; }
    // The folder of the dated backup made when the window closed.
    const QString& lastBackup() const { return lastBackup_; }

    // Puts a page built elsewhere in place of the placeholder with this object name, enables
    // its tab and the menu entry that leads to it. The window takes the page over.
    void setPage(const QString& objectName, QWidget* page) override;
    // Brings the page with this object name to the front.
    void showPage(const QString& objectName) override;
    // Shows this page alone (the profile and the phone book are visited that way), and
    // brings every page back.
    void showOnlyPage(const QString& objectName) override;
    void showAllPages() override;

    // Enables a side-menu button ("KasserapportSB", ...) and gives it its work.
    void setSideAction(const QString& buttonName, std::function<void()> action) override;
    // Enables a menu entry (by object name) and gives it its work.
    void setMenuAction(const QString& actionName, std::function<void()> action) override;
    // Puts a panel below a side-menu button ("SalgSB"); the button shows and hides it.
    void setSidePanel(const QString& buttonName, QWidget* panel) override;
    void setFindAction(std::function<void(const QString& page)> action) override;
    // Builds the pages that belong to the active set; run now and again after a set switch,
    // when the old pages have been taken down before the old connection closes.
    void setPageInstaller(std::function<void()> install);

    // How a folder is picked ("Anden mappe..." of "Skift regnskab...", "Opret regnskab..."); a file
    // dialog unless replaced, as tests do. An empty answer is "Fortryd".
    using FolderChooser = std::function<QString(const QString& caption, const QString& start)>;
    void setFolderChooser(FolderChooser choose) { chooseFolder_ = std::move(choose); }
    // How the program starts again after a language switch, once the geometry is written:
    // the own executable with the same arguments unless replaced, as tests do.
    void setRestarter(std::function<bool()> restart) { restart_ = std::move(restart); }
    // How a program beside ledgerdesk is started: startSibling unless replaced, as tests do.
    void setProgramStarter(std::function<bool(const QString&)> start)
    {
        startSibling_ = std::move(start);
    }

    // Runs work that switches or replaces the active set while the pages of the set are
    // taken down, then builds them again on whatever set is active afterwards.
    void replaceSet(const std::function<void()>& work);

    // The other windows replace this one through here.
    WindowSwitcher& switcher() { return *switcher_; }

    QWidget* widget() override { return this; }
    void showInstead(QWidget* window) override { switcher_->show(window); }
    void backToMain(QWidget* window) override { switcher_->backToMain(window); }
    void showStatus(const QString& text) override;
    void setCompanyName(const QString& name) override;

    // Places the window by the stored geometry on the given monitors.
    void placeOn(const QList<ScreenDef::Screen>& screens);

Q_SIGNALS:
    void changeCodeRequested();
    void activeSetChanged(const QString& dataFolder);
    void ended();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectToolbar();
    void buildPages();
    void firstShow();
    void pageChanged(int index);
    void captureGeometry();
    void chooseLanguage(Language lang);
    void chooseNumberFormat(NumberFormat fmt);
    void chooseOffice(bool openOffice);
    void startProgram(const char* name, bool endAfter);
    void refreshSetState();
    void chooseSet();
    void createSet();
    void showSetInfo();
    void takeDownPages();
    // "Udskriftsstyring" on one of its tabs.
    void openPrintSettings(int tab);

    QString t(const MessageText& text) const;

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    MainWindowState state_;
    ScreenDef geometry_;
    QString lastBackup_;
    bool shown_ = false;
    bool confirmed_ = false;

    MainToolbar* toolbar_ = nullptr;
    SideMenu* side_ = nullptr;
    QTabWidget* pages_ = nullptr;
    BackupBanner* backupBanner_ = nullptr; // shown while a backup is the active set
    QLabel* company_ = nullptr;            // Label76
    OfficeChoiceBox* officeChoice_ = nullptr;
    WindowSwitcher* switcher_ = nullptr;
    std::function<void()> installPages_;
    FolderChooser chooseFolder_;
    QStringList installedPages_;
    bool restartAtEnd_ = false;
    std::function<bool()> restart_;
    std::function<bool(const QString&)> startSibling_;
    std::function<void(const QString&)> findAction_;
};

} // namespace kolbrix
