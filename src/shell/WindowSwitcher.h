#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace kolbrix
{

// The program's windows replace one another instead of overlapping: showing a window hides
// the main window, and that window's "Kartotek/&Menu" button brings the main window back.
class WindowSwitcher : public QObject
{
    Q_OBJECT
public:
    explicit WindowSwitcher(QWidget* mainWindow);

    // Shows the window in place of the main window.
    void show(QWidget* window);
    // Closes the window and shows the main window again ("Kartotek/&Menu").
    void backToMain(QWidget* window);

    QWidget* current() const { return current_; }

Q_SIGNALS:
    // The main window is shown again after another window.
    void backToMainShown();

private:
    QWidget* main_;
    QPointer<QWidget> current_;
};

} // namespace kolbrix
