// meetingbook: the appointments tool, a day calendar kept in the standard set.

#include "core/MessageCatalog.h"
#include "core/Session.h"
#include "meetingbook/Appointments.h"
#include "meetingbook/MeetingWindow.h"
#include "shell/MessageBoxPrompter.h"
#include "shell/ScreenDef.h"
#include "shell/ScreenWalk.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

using namespace kolbrix;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Moradel - Aftaler"));
    // An argument pair "--home <folder>" given first replaces the paths taken from the
    // environment.
    store::Paths paths = store::Paths::fromEnvironment();
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args.at(1) == u"--home")
        paths = store::Paths(args.at(2));
    Session session;
    // The language stays at Session's default unless the Lingu.inf file is present.
    if (QFileInfo::exists(paths.accFontFile(QStringLiteral("Lingu.inf"))))
        session.language = store::loadLanguage(paths);
    MessageBoxPrompter prompter;
    std::unique_ptr<meetingbook::AppointmentBook> book;
    try {
        book = meetingbook::AppointmentBook::open(paths);
    } catch (const store::StoreError& e) {
        prompter.error(
            QString(),
            tr(msg::AppointmentTablesUnavailable, session.language).arg(e.text(session.language)));
        // Without the appointment tables no window is shown, and the process exits with 1.
        return 1;
    }
    meetingbook::MeetingWindow window(*book, session, prompter);
    prompter.setParent(&window);
    window.resize(900, 700);
    // The geometry the main program left in the active set, when there is one.
    const QString line = store::settings::readLine(paths.inipath()).trimmed();
    // Only a first line longer than five characters is taken to name the active set's folder, and
    // the ScreenDef.txt in that folder is read.
    if (line.size() > 5) {
        const ScreenDef def = ScreenDef::read(
            store::Paths::child(store::folderOfLine(line), QStringLiteral("ScreenDef.txt")));
        if (!def.isEmpty()) {
            // Each screen is given with its full and available geometry and whether it is the
            // primary one, and restore falls back to 900x700.
            QList<ScreenDef::Screen> screens;
            for (QScreen* s : QGuiApplication::screens())
                screens.push_back(
                    {s->geometry(), s->availableGeometry(), s == QGuiApplication::primaryScreen()});
            window.setGeometry(def.restore(screens, QSize(900, 700)));
            if (def.state() == ScreenDef::State::Maximized)
                window.setWindowState(Qt::WindowMaximized);
        }
    }
    window.show();
    // When walk::folder() names a folder, the window, which is shown by now, is passed to
    // walk::photographAndQuit under the tool's name before the event loop starts.
    if (!walk::folder().isEmpty())
        walk::photographAndQuit(QStringLiteral("meetingbook"));
    return app.exec();
}
