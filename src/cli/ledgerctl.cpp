// ledgerctl: the command-line companion of ledgerdesk, working on the same installation.

#include "shell/Prompter.h"
#include "store/ActiveSet.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/ProgramFiles.h"
#include "store/Schema.h"
#include "store/StandardSet.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::store;

namespace {

void out(const QString& line)
{
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
}

int fail(const QString& line)
{
    std::fprintf(stderr, "ledgerctl: %s\n", line.toLocal8Bit().constData());
    return 1;
}

int usage()
{
    std::fprintf(stderr, "usage: ledgerctl [--home DIR] <command>\n"
                         "commands:\n"
                         "  init   make the installation and the standard set where missing\n"
                         "  info   show the active set: its folder, tables and counters\n");
    return 2;
}

int cmdInit(const Paths& paths)
{
    const QStringList made = standardset::ensure(paths);
    loadLanguage(paths);
    if (made.isEmpty())
        out(QStringLiteral("Nothing to make: %1 already holds an installation with its "
                           "standard set.")
                .arg(paths.root()));
    for (const QString& m : made)
        out(m);
    return 0;
}

int cmdInfo(const Paths& paths, Language lang)
{
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                        .arg(paths.root()));
    ConsolePrompter prompter;
    ActiveSet set(paths, prompter, lang);
    set.start(false);
    Connection& conn = set.connection();

    out(QStringLiteral("Data folder: %1").arg(set.dataFolder()));
    out(QStringLiteral("Data-folder line: %1").arg(set.dataFolderLine()));
    out(QStringLiteral("Network control folder: %1").arg(set.networkControlFolder()));
    out(QStringLiteral("Tables (rows):"));
    QStringList names;
    for (const TableDef& t : setTables())
        names << QString::fromUtf8(t.name);
    names << QString::fromLatin1(kCounterCopyTable);
    for (const QString& name : names) {
        QString rows = QStringLiteral("missing");
        if (conn.tableExists(name)) {
            QSqlQuery q(conn.db());
            rows = q.exec(QStringLiteral("SELECT count(*) FROM ") + Connection::quote(name)) && q.next()
                       ? q.value(0).toString()
                       : QStringLiteral("unreadable");
        }
        out(QStringLiteral("  %1 %2").arg(name, -16).arg(rows));
    }
    const Counters::Values c = Counters(conn).read();
    out(QStringLiteral("Counters:"));
    const std::pair<const char*, qint64> counters[] = {
        {"IDnu", c.idnu},
        {"Bogpostnr", c.bogpostnr},
        {"Sidsteposteringsnr", c.sidstePosteringsnr},
        {"KasseTilFraUnikNr", c.kasseTilFraUnikNr},
        {"Bilagsnrauto", c.bilagsnrauto},
        {"SidsteSalgsFakNr", c.sidsteSalgsFakNr},
        {"SidsteKundeNr", c.sidsteKundeNr},
        {"SidsteLeverandoerNr", c.sidsteLeverandoerNr},
    };
    for (const auto& [name, value] : counters)
        out(QStringLiteral("  %1 %2").arg(QString::fromLatin1(name), -20).arg(value));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    Paths paths = Paths::fromEnvironment();
    if (args.size() >= 2 && args.first() == QStringLiteral("--home")) {
        paths = Paths(args.at(1));
        args = args.mid(2);
    }
    if (args.size() != 1)
        return usage();
    const QString command = args.first();
    // Messages speak the installation's language once there is one.
    const Language lang = QFileInfo::exists(paths.accFontFile(QStringLiteral("Lingu.inf")))
                              ? loadLanguage(paths)
                              : Language::DK;
    try {
        if (command == QStringLiteral("init"))
            return cmdInit(paths);
        if (command == QStringLiteral("info"))
            return cmdInfo(paths, lang);
    } catch (const StoreError& e) {
        return fail(e.text(lang));
    }
    return usage();
}
