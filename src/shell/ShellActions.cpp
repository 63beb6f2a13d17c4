/*
 * Carries out the shell's menu actions against the active set and the session: switching language
 * after a yes/no question, and storing the calculation method and the sum/formula flag in both the
 * session and the set. It also runs the end-of-program sequence. endProgram saves the window
 * geometry first, then takes the dated backup through backupOfTheDay. It considers the off-site
 * copy only when that dated backup produced a folder.
 */
#include "shell/ShellActions.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Backup.h"
#include "shell/ScreenDef.h"
#include "store/ActiveSet.h"
#include "store/ProgramFiles.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

namespace kolbrix
{

using namespace store;

bool switchLanguage(const Paths& paths, Language chosen, Prompter& prompter, Language current)
{
    // Any answer other than Yes, a dismissed dialog included, leaves the language unchanged and
    // returns false.
    if (prompter.ask(QString(), tr(msg::LanguageSwitchQuestion, current), MessageIcon::Question,
                     Buttons::YesNo) != Answer::Yes)
        return false;
    return saveLanguage(paths, chosen);
}

void setCalculationMethod(ActiveSet& set, Session& session, bool netto)
{
    // Boolean2 holds 1 for netto and 0 for brutto.
    set.initialisation().setValue(QStringLiteral("Boolean2"), netto ? 1 : 0);
    session.netto = netto;
}

bool setSumAndFormula(ActiveSet& set, Session& session, bool on)
{
    // The session flag changes even when writing the file fails; only the return value reports the
    // write.
    session.sumAndFormula = on;
    return settings::writeSwitch(Paths::child(set.dataFolder(), QStringLiteral("formel.inf")), on);
}

QString backupOfTheDay(ActiveSet& set, const Session& session, Prompter& prompter,
                       const QDate& today)
{
    // Without a connection no backup is tried, and the empty result tells the caller that none was
    // made.
    if (!set.connected())
        return {};
    try {
        return sets::makeDatedBackup(set, session.errorLogged, today);
    } catch (const StoreError& e) {
        prompter.error(QString(), tr(msg::BackupFailed, session.language)
                                      .arg(sets::backupRoot(set), e.text(session.language)));
        return {};
    }
}

QString endProgram(ActiveSet& set, const Session& session, const ScreenDef& geometry,
                   Prompter& prompter, const QDate& today)
{
    geometry.write(Paths::child(set.dataFolder(), QStringLiteral("ScreenDef.txt")));
    const QString folder = backupOfTheDay(set, session, prompter, today);
    // The complete copy away from the machine, once a day at most.
    const std::optional<QDateTime> last = sets::lastOffsiteBackup(set);
    // Example: a dated backup made today, a configured target and a last off-site copy dated
    // yesterday give a new copy. A second end on the same day skips it. A failure here is only a
    // warning.
    if (!folder.isEmpty() && !sets::offsiteTarget(set.paths()).isEmpty() &&
        (!last || last->date() != today)) {
        try {
            sets::makeOffsiteBackup(set, QDateTime(today, QTime::currentTime()));
        } catch (const StoreError& e) {
            prompter.warning(QString(),
                             tr(msg::OffsiteBackupFailed, session.language)
                                 .arg(sets::offsiteTarget(set.paths()), e.text(session.language)));
        }
    }
    // "tipcls.inf" is set to "0" on every end, whether or not the backups succeeded.
    settings::writeLine(set.paths().accFontFile(QStringLiteral("tipcls.inf")), QStringLiteral("0"));
    return folder;
}

} // namespace kolbrix
