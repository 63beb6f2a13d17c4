// ledgerdesk: the main program. Its start goes step by step: a display, the installation and
// the active set under the splash, then the start window and the main window.

#include "core/Session.h"
#include "shell/DeskWindows.h"
#include "shell/MessageBoxPrompter.h"
#include "shell/QtTranslations.h"
#include "shell/StartSequence.h"
#include "shell/errorlog/ErrorCapture.h"
#include "shell/start/SplashWindow.h"
#include "store/ActiveSet.h"
#include "store/ProgramFiles.h"

#include <cstdio>

using namespace kolbrix;

int main(int argc, char** argv)
{
    if (!start::displayAvailable()) {
        std::fprintf(stderr, "ledgerdesk: no display found (neither DISPLAY nor WAYLAND_DISPLAY "
                             "is set); start it inside a desktop session.\n");
        return 1;
    }
    errorlog::KolbrixApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledgerdesk"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kolbrix - Moradel"));
    QApplication::setApplicationVersion(QStringLiteral(KOLBRIX_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("ledgerdesk"));

    const store::Paths paths = store::Paths::fromEnvironment();
    Session session;
    // Before the installation exists this reads Danish; the file is made once it does.
    session.language = store::loadLanguage(paths);
    installQtTranslations(app, session.language);
    MessageBoxPrompter prompter;

    // The splash and start windows appear on the monitor the program was last closed on.
    const std::optional<QRect> monitor = start::lastMonitor(paths, start::attachedScreens());
    start::SplashWindow splash(session.language, monitor);
    splash.show();
    splash.setProgress(0);
    QApplication::processEvents();

    store::ActiveSet set(paths, prompter, session.language);
    const start::SetOpening opening = start::openActiveSet(
        set, prompter, session.language,
        {[&splash](int percent) { splash.setProgress(percent); }, [&splash] { splash.hide(); }});
    if (opening != start::SetOpening::Opened)
        return start::exitStatus(opening);

    start::DeskWindows windows(app, set, session, prompter, splash, monitor);
    return windows.run();
}
