// dataferry: the import tool. With "import" on the command line it imports one file without a
// window; otherwise it shows its window on the set named in "Inipath.inf".

#include "core/MessageCatalog.h"
#include "core/Session.h"
#include "dataferry/FerryCommand.h"
#include "dataferry/FerrySet.h"
#include "dataferry/FerryWindow.h"
#include "shell/MessageBoxPrompter.h"
#include "shell/ScreenWalk.h"
#include "store/ProgramFiles.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>

using namespace kolbrix;

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    store::Paths paths = store::Paths::fromEnvironment();
    // --home and its folder are taken only as the first two arguments and then removed, so what
    // remains can be checked for a command.
    if (args.size() >= 2 && args.first() == u"--home") {
        paths = store::Paths(args.at(1));
        args = args.mid(2);
    }
    // Any argument left means a command-line import, run under a QCoreApplication so no window
    // system is needed; its return value becomes the exit code.
    if (!args.isEmpty()) {
        QCoreApplication app(argc, argv);
        return dataferry::runImportCommand(paths, args);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Moradel - Import / Eksport"));
    Session session;
    // Without Lingu.inf the session keeps its default language.
    if (QFileInfo::exists(paths.accFontFile(QStringLiteral("Lingu.inf"))))
        session.language = store::loadLanguage(paths);
    session.numberFormat = store::startNumberFormat(paths, QLocale::system());
    MessageBoxPrompter prompter;
    std::unique_ptr<store::Connection> conn;
    QString folder;
    try {
        // A set that cannot be opened ends the program with exit code 1 after the message, since
        // the window cannot be built without a connection.
        conn = dataferry::openActiveSet(paths, &folder);
    } catch (const store::StoreError& e) {
        prompter.error(
            QString(),
            tr(msg::ImportSetUnavailable, session.language).arg(e.text(session.language)));
        return 1;
    }
    dataferry::FerryWindow window(*conn, paths, folder, session, prompter);
    // The prompter exists before the window so it can report an open failure; only once the window
    // exists can it become its parent.
    prompter.setParent(&window);
    window.move(0, 0);
    window.show();
    if (!walk::folder().isEmpty())
        walk::photographAndQuit(QStringLiteral("dataferry"));
    return app.exec();
}
