/*
 * Shows the Prompter's questions and text inputs as modal Qt dialogs whose parent is parent_. ask
 * maps MessageIcon and Buttons onto a QMessageBox, uses the application display name when no
 * caption is given, and maps the pressed button back to an Answer. The two input methods return
 * nullopt when the dialog is cancelled, so an accepted empty text stays distinct from a cancel.
 */
#include "shell/MessageBoxPrompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace kolbrix
{

Answer MessageBoxPrompter::ask(const QString& caption, const QString& text, MessageIcon icon,
                               Buttons buttons)
{
    QMessageBox box(parent_);
    box.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
    box.setText(text);
    switch (icon) {
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::None:
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::Cancel:
        box.setStandardButtons(QMessageBox::Cancel);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    // Yes, No and Cancel map to their own answers; any other result, Ok included, becomes
    // Answer::Ok.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

std::optional<QString> MessageBoxPrompter::input(const QString& caption, const QString& prompt,
                                                 const QString& initial)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, caption, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> MessageBoxPrompter::secretInput(const QString& caption,
                                                       const QString& prompt)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, caption, prompt, QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace kolbrix
