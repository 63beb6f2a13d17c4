/*
 * Runs the checks and the set opening that come before any window: whether a display exists, which
 * monitor the program last closed on, and opening and updating the active set while reporting
 * progress. openActiveSet turns each StoreError into an error message and Refused. exitStatus maps
 * the result to the process exit code.
 */
#include "shell/StartSequence.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Sets.h"
#include "store/ActiveSet.h"
#include "store/BusyFlag.h"
#include "store/ProgramFiles.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "store/Upgrades.h"

namespace kolbrix::start
{

using namespace kolbrix::store;

bool displayAvailable()
{
    // A named Qt platform is accepted as it is, without checking for a display variable.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::optional<QRect> lastMonitor(const Paths& paths, const QList<ScreenDef::Screen>& screens)
{
    const QString line = settings::readLine(paths.inipath());
    // A line of five characters or fewer counts as no recorded folder.
    if (line.size() <= 5)
        return std::nullopt;
    const ScreenDef def =
        ScreenDef::read(Paths::child(folderOfLine(line), QStringLiteral("ScreenDef.txt")));
    if (def.isEmpty())
        return std::nullopt;
    // The stored place is restored against the attached screens, with 1024x700 passed as the size.
    // The chosen monitor is one whose full geometry contains the centre of the result, and its
    // available area is returned; when screens overlap, the last match wins.
    const QRect placed = def.restore(screens, QSize(1024, 700));
    std::optional<QRect> monitor;
    for (const ScreenDef::Screen& s : screens)
        if (s.geometry.contains(placed.center()))
            monitor = s.available;
    return monitor;
}

SetOpening openActiveSet(ActiveSet& set, Prompter& prompter, Language lang,
                         const StartProgress& progress)
{
    const Paths& paths = set.paths();
    try {
        // The first-start check is made before set.start, and the mark is written only after the
        // language is loaded. A start that throws before then is treated as a first start again
        // next time.
        const bool firstStart = isFirstStart(paths);
        const ActiveSet::StartResult started = set.start(firstStart);
        // A set of the older one-folder layout continues as a set of its own.
        if (!started.firstStartSetName.isEmpty())
            sets::convertOlderLayout(set, started.firstStartSetName);
        progress.percent(10);
        loadLanguage(paths);
        progress.percent(20);
        if (firstStart)
            markStarted(paths);
        Connection& conn = set.connection();
        BusyFlag(conn).clear();
        progress.percent(30);
        progress.percent(40);
        const upgrades::Report report =
            upgrades::run(conn, set.dataFolder(), upgrades::Occasion::ProgramStart);
        if (report.memoCopyDue)
            upgrades::copyInternationalMemos(conn);
        progress.percent(50);
        // After a register repair the start does not go on with the set: the user is told to
        // restart, and RestartNeeded leads to exit status 0.
        if (upgrades::registerRepairDue(set.dataFolder())) {
            progress.hide();
            prompter.information(QString(), tr(msg::DatabasesUpdating, lang));
            upgrades::runRegisterRepair(conn, set.dataFolder());
            prompter.information(QString(), tr(msg::RestartProgram, lang));
            return SetOpening::RestartNeeded;
        }
    } catch (const StoreError& e) {
        // The splash is hidden before the error box, as it is before the restart messages.
        progress.hide();
        prompter.error(QString(), e.text(lang));
        return SetOpening::Refused;
    }
    return SetOpening::Opened;
}

int exitStatus(SetOpening opening)
{
    // Opened and RestartNeeded both give 0; only Refused gives 1.
    return opening == SetOpening::Refused ? 1 : 0;
}

} // namespace kolbrix::start
