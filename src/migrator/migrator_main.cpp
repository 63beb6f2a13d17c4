// migrator: moves the settings table of an older installation from Dbase into the program
// folder, then starts the main program.

#include "migrator/MigratorWindow.h"
#include "shell/MessageBoxPrompter.h"
#include "shell/ProgramLauncher.h"
#include "store/Paths.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const kolbrix::store::Paths paths = kolbrix::store::Paths::fromEnvironment();
    kolbrix::MessageBoxPrompter prompter;
    // The language file lies beside the table being moved; Danish until it is in place.
    kolbrix::MigratorWindow window(paths, prompter, kolbrix::Language::DK,
                                   [] { kolbrix::startSibling(QStringLiteral("ledgerdesk")); });
    prompter.setParent(&window);
    window.show();
    return app.exec();
}
