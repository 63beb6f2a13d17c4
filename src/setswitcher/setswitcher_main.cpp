// setswitcher: makes another period of the older one-folder layout the active one while the
// main program is closed, then starts it again.

#include "setswitcher/SwitcherWindow.h"
#include "shell/MessageBoxPrompter.h"
#include "shell/ProgramLauncher.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kolbrix skift regnskab"));
    const kolbrix::store::Paths paths = kolbrix::store::Paths::fromEnvironment();
    const kolbrix::Language lang = kolbrix::store::loadLanguage(paths);
    kolbrix::MessageBoxPrompter prompter;
    kolbrix::SwitcherWindow window(paths, prompter, lang,
                                   [] { kolbrix::startSibling(QStringLiteral("ledgerdesk")); });
    prompter.setParent(&window);
    window.show();
    return app.exec();
}
