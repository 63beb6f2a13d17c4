/*
 * A modal window that edits the reminder note. The constructor reads the note through openNote,
 * and keep writes it back through storeNote. changeEvent keeps the text whenever the visible
 * window loses activation, and done keeps it once more on closing. read_ keeps a note that failed
 * to load from ever being written. installReminderNote makes the main menu entry open a fresh
 * window on the active set's connection each time.
 */
#include "reminders/ReminderWindow.h"

#include "widgets/MainHost.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "reminders/ReminderCaptions.h"
#include "reminders/ReminderNote.h"
#include "store/ActiveSet.h"
#include "store/StoreError.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kolbrix::reminders
{

ReminderWindow::ReminderWindow(store::Connection& conn, Prompter& prompter, Language lang,
                               QWidget* parent)
    : QDialog(parent), conn_(conn), prompter_(prompter), lang_(lang)
{
    setObjectName(QStringLiteral("HuskAtForm"));
    setWindowTitle(kolbrix::tr(caption::HuskAtTitle, lang));
    // Only a close box: no help or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("DBMemo1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(text_);
    resize(420, 300);
    try {
        text_->setPlainText(openNote(conn_));
        // read_ is set only after the text has loaded, so a failed read leaves keep() doing
        // nothing.
        read_ = true;
    } catch (const store::StoreError& e) {
        // A note that could not be read is shown as nothing: storing that would wipe it.
        text_->setReadOnly(true);
        prompter_.error(QString(), e.text(lang_));
    }
}

// Errors are shown through the prompter and turned into false instead of thrown, because keep runs
// from event handlers and from done.
bool ReminderWindow::keep()
{
    if (!read_)
        return false;
    try {
        storeNote(conn_, text_->toPlainText());
        return true;
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(lang_));
        return false;
    }
}

void ReminderWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Only a window that is still visible stores here; storing on close goes through done.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        keep();
}

void ReminderWindow::done(int result)
{
    // The result is ignored: a failed store is reported, but the window still closes.
    keep();
    QDialog::done(result);
}

void installReminderNote(MainHost& main, store::ActiveSet& set, Session& session,
                         Prompter& prompter)
{
    // The lambda holds references to main, set, session and prompter, so all four must outlive the
    // menu action.
    main.setMenuAction(QStringLiteral("Huskeseddel1"), [&main, &set, &session, &prompter] {
        // The window lives on the stack for a single exec, and each choice of the menu entry reads
        // the note again.
        ReminderWindow note(set.connection(), prompter, session.language, main.widget());
        note.exec();
    });
}

} // namespace kolbrix::reminders
