#pragma once

#include "core/Language.h"

#include <QDialog>

class QPlainTextEdit;

namespace kolbrix
{
class MainHost;
class Prompter;
struct Session;
namespace store
{
class ActiveSet;
class Connection;
} // namespace store
} // namespace kolbrix

namespace kolbrix::reminders
{

// "Huskeseddel": a small modal window with the note and only a close box. The text is kept
// whenever the window loses the activation (closed, or another window chosen); there is no
// save button and no question.
class ReminderWindow : public QDialog
{
    Q_OBJECT
public:
    ReminderWindow(store::Connection& conn, Prompter& prompter, Language lang,
                   QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return text_; }
    // Keeps the text now; true when it was stored. A note that could not be read is never
    // stored.
    bool keep();

protected:
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    store::Connection& conn_;
    Prompter& prompter_;
    Language lang_;
    QPlainTextEdit* text_;
    bool read_ = false;
};

// Gives the main window's "Huskeseddel" its work.
void installReminderNote(MainHost& main, store::ActiveSet& set, Session& session,
                         Prompter& prompter);

} // namespace kolbrix::reminders
