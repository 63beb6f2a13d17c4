// ledgerdesk: the main program.

#include "shell/MessageBoxPrompter.h"
#include "shell/MessageCatalog.h"
#include "shell/SetOverviewWindow.h"
#include "store/ActiveSet.h"
#include "store/BusyFlag.h"
#include "store/ProgramFiles.h"
#include "store/SetInfo.h"
#include "store/StoreError.h"
#include "store/Upgrades.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

using namespace kolbrix;
using namespace kolbrix::store;

namespace {

bool haveDisplay()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    if (!haveDisplay()) {
        std::fprintf(stderr, "ledgerdesk: no display found (neither DISPLAY nor WAYLAND_DISPLAY "
                             "is set); start it inside a desktop session.\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledgerdesk"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kolbrix - Moradel"));

    const Paths paths = Paths::fromEnvironment();
    MessageBoxPrompter prompter;
    // Before the installation exists this reads Danish; the file is made once it does.
    Language lang = loadLanguage(paths);
    ActiveSet set(paths, prompter, lang);
    try {
        const bool firstStart = isFirstStart(paths);
        set.start(firstStart);
        loadLanguage(paths);
        if (firstStart)
            markStarted(paths);
        Connection& conn = set.connection();
        BusyFlag(conn).clear();
        const upgrades::Report report =
            upgrades::run(conn, set.dataFolder(), upgrades::Occasion::ProgramStart);
        if (report.memoCopyDue)
            upgrades::copyInternationalMemos(conn);
        if (upgrades::registerRepairDue(set.dataFolder())) {
            prompter.information(QString(), tr(msg::DatabasesUpdating, lang));
            upgrades::runRegisterRepair(conn, set.dataFolder());
            prompter.information(QString(), tr(msg::RestartProgram, lang));
            return 0;
        }
    } catch (const StoreError& e) {
        prompter.error(QString(), e.text(lang));
        return 1;
    }

    SetOverviewWindow window(set.dataFolder(), setinfo::companyName(set.connection()));
    window.show();
    return app.exec();
}
