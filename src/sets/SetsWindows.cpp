/*
 * Gives named main-window menu entries their work: backups, restoring, resetting, deleting and
 * choosing backup folders. Backup entries go through the shared `report` helper, which shows the
 * hourglass and a status text while the work runs and turns a store error into an error message.
 * All three restore entries share one handler that opens the backup list and passes the chosen
 * folder and choice to restoreBackup, along with `replaceSet`. `chooseFolder` does every folder
 * pick, and an empty result cancels. warnAboutOffsiteBackup shows the offsite warning only when
 * one is due.
 */
#include "sets/SetsWindows.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Backup.h"
#include "sets/Periods.h"
#include "sets/Sets.h"
#include "sets/SetsCaptions.h"
#include "sets/SetsWindowKit.h"
#include "store/ActiveSet.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "widgets/MainHost.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kolbrix::sets
{

using namespace windows;

void warnAboutOffsiteBackup(store::ActiveSet& set, const Session& session, Prompter& prompter)
{
    // An empty text means no warning is due, so nothing is shown.
    const QString warning = offsiteWarning(set, QDateTime::currentDateTime(), session.language);
    if (!warning.isEmpty())
        prompter.warning(QString(), warning);
}

void installSets(MainHost& host, store::ActiveSet& set, Session& session, Prompter& prompter,
                 const std::function<void(const std::function<void()>&)>& replaceSet,
                 std::function<QString(const QString&, const QString&)> chooseFolder)
{
    const Language lang = session.language;
    // Captured by value into each menu handler; it only holds references to the host and prompter,
    // so those must outlive the installed entries.
    auto report = [&host, &prompter,
                   lang](const std::function<std::optional<BackupResult>()>& make) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        host.showStatus(kolbrix::tr(msg::BackupActive, lang));
        try {
            const std::optional<BackupResult> r = make();
            // The cursor is restored before the status changes and before any error box, so the
            // dialog does not show the hourglass.
            QApplication::restoreOverrideCursor();
            // A result of nothing (refused or cancelled) clears the status line rather than
            // reporting a folder and size.
            host.showStatus(
                r ? kolbrix::tr(msg::BackupDone, lang).arg(r->folder, sizeText(r->bytes))
                  : QString());
        } catch (const store::StoreError& e) {
            QApplication::restoreOverrideCursor();
            host.showStatus(QString());
            prompter.error(QString(), e.text(lang));
        }
    };
    host.setMenuAction(QStringLiteral("Niveau11"), [&set, report] {
        report([&]() -> std::optional<BackupResult> { return makeFixedBackup(set); });
    });
    host.setMenuAction(QStringLiteral("Op1"), [&set, &prompter, lang, report, chooseFolder] {
        report([&]() -> std::optional<BackupResult> {
            return makeNamedBackup(set, prompter, lang, [&]() -> std::optional<QString> {
                const QString parent = chooseFolder(kolbrix::tr(msg::NamedBackupTitle, lang),
                                                    set.paths().setsParent());
                // An empty pick means "Fortryd" and becomes nothing for makeNamedBackup.
                if (parent.isEmpty())
                    return std::nullopt;
                return parent;
            });
        });
    });
    host.setMenuAction(QStringLiteral("ADrev1"), [&set, lang, report, chooseFolder] {
        const QString target =
            chooseFolder(kolbrix::tr(msg::RemovableBackupChoose, lang), QString());
        // Cancelled before `report`, so no hourglass or status text appears for a cancelled pick.
        if (target.isEmpty())
            return;
        report([&]() -> std::optional<BackupResult> {
            return makeRemovableBackup(set, target, QDateTime::currentDateTime());
        });
    });
    auto restore = [&host, &set, &prompter, lang, replaceSet, chooseFolder] {
        BackupListDialog dialog(
            listBackups(set.paths(), set.dataFolder()), set.dataFolder(), lang,
            [&set, chooseFolder](const QString& caption, const QString&) {
                // The start folder the dialog suggests is ignored; browsing always starts at the
                // backup root.
                return chooseFolder(caption, backupRoot(set));
            },
            host.widget());
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The restore runs only after the list is accepted, with the folder and the choice the
        // dialog kept.
        restoreBackup(set, prompter, lang, replaceSet, dialog.folder(), dialog.choice());
    };
    // Every restore entry opens the same list.
    host.setMenuAction(QStringLiteral("Hentsikkerhedkopiniveau11"), restore);
    host.setMenuAction(QStringLiteral("StartHentBackUp1"), restore);
    host.setMenuAction(QStringLiteral("Hentautomatiskbackup1"), restore);
    auto reset = [&host, &set, &session, &prompter, replaceSet] {
        ResetWindow window(set, session, prompter, false, host.widget());
        // A window that is accepted without a finished reset changes nothing.
        if (window.exec() != QDialog::Accepted || !window.resetDone())
            return;
        // The pages show the emptied set should the user go on after the quit question.
        replaceSet([] {});
        host.widget()->close(); // as "Afslut": the quit question follows
    };
    host.setMenuAction(QStringLiteral("Nulstilling1"), reset);
    // The dialog handles its own questions and results, so its return value is not used.
    host.setMenuAction(QStringLiteral("Sletregnskabperiode1"), [&host, &set, &session, &prompter] {
        DeleteDialog dialog(set, session, prompter, host.widget());
        dialog.exec();
    });
    host.setMenuAction(QStringLiteral("AdvancedBackupDelphi1"), [&set, &prompter, lang,
                                                                 chooseFolder] {
        const QString folder = chooseFolder(
            pick(lang, "Vælg backup mappe", "Select the backup folder"), backupRoot(set));
        if (folder.isEmpty())
            return;
        // Shows the chosen path before it is saved.
        prompter.information(QString(), folder);
        // The folder is stored with a trailing "/" in AdvBackup.txt in the data folder, one line,
        // overwriting the previous choice.
        store::settings::writeLine(
            store::Paths::child(set.dataFolder(), QStringLiteral("AdvBackup.txt")), folder + u'/');
    });
    host.setMenuAction(QStringLiteral("Fjernbackup1"), [&set, &prompter, lang, chooseFolder] {
        const QString folder =
            chooseFolder(kolbrix::tr(msg::OffsiteBackupChoose, lang), offsiteTarget(set.paths()));
        if (folder.isEmpty())
            return;
        // Only a store error is caught here; it is shown as an error in the session language.
        try {
            setOffsiteTarget(set.paths(), folder);
        } catch (const store::StoreError& e) {
            prompter.error(QString(), e.text(lang));
        }
    });
}

} // namespace kolbrix::sets
