#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kolbrix
{

// What a subsystem's windows may ask of the main window. The shell implements it, so that
// no subsystem depends on the shell.
class MainHost
{
public:
    // The main window itself: parent of dialogs, holder of the menu entries by object name.
    virtual QWidget* widget() = 0;

    // Puts a page in place of the placeholder with this object name and enables its tab.
    virtual void setPage(const QString& objectName, QWidget* page) = 0;
    virtual void showPage(const QString& objectName) = 0;
    // Shows this page alone, and brings every page back.
    virtual void showOnlyPage(const QString& objectName) = 0;
    virtual void showAllPages() = 0;

    // Enables a side-menu button or a menu entry (by object name) and gives it its work.
    virtual void setSideAction(const QString& buttonName, std::function<void()> action) = 0;
    virtual void setMenuAction(const QString& actionName, std::function<void()> action) = 0;
    // Puts a panel below a side-menu button, hidden; the button shows and hides it. The main
    // window takes the panel over.
    virtual void setSidePanel(const QString& buttonName, QWidget* panel) = 0;
    // "F&ind/Søg" of the toolbar: its work on the page showing, given the page's object name.
    // The button is enabled on the register pages and the phone book once this is set.
    virtual void setFindAction(std::function<void(const QString& page)> action) = 0;

    // Shows a window in place of the main window, and closes it again for the main window
    // ("Kartotek/&Menu").
    virtual void showInstead(QWidget* window) = 0;
    virtual void backToMain(QWidget* window) = 0;

    virtual void showStatus(const QString& text) = 0;
    // The company name the main window shows ("Firma:"), after the profile was saved.
    virtual void setCompanyName(const QString& name) = 0;

protected:
    ~MainHost() = default;
};

} // namespace kolbrix
