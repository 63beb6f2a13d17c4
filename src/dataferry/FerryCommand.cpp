/*
 * Runs the import from the command line. It turns the arguments into ImportOptions and a Session,
 * then loads the text file and cuts it into records from the start line. It opens the active set
 * under its lock and hands everything to importRecords() with a ConsolePrompter. Refusal lines go
 * to stderr and the counts to stdout. A bad command line ends with 2, a failure ends with 1 and a
 * finished import ends with 0.
 */
#include "dataferry/FerryCommand.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "dataferry/FerrySet.h"
#include "dataferry/Import.h"
#include "store/ProgramFiles.h"
#include "store/StoreError.h"

#include <QFileInfo>
#include <QLocale>
#include <cstdio>

namespace kolbrix::dataferry
{

namespace
{

void say(std::FILE* to, const QString& line)
{
    std::fprintf(to, "%s\n", line.toLocal8Bit().constData());
}

int usage()
{
    std::fprintf(stderr,
                 "usage: dataferry [--home DIR] import stock|chart|customers|suppliers|journal "
                 "FILE\n"
                 "                 --columns \"1,2,0,...\" [--start-line N] [--skip-bad]\n"
                 "                 [--divisor 1|10|100] [--format DK|US|NO]\n");
    return 2;
}

// simplified() folds any line breaks of a message into single blanks, so each failure stays on one
// stderr line.
int fail(const QString& line)
{
    say(stderr, QStringLiteral("dataferry: ") + line.simplified());
    return 1;
}

} // namespace

// "1, 2,0" gives {1, 2, 0}, since the blanks are trimmed. An empty text, an empty part as in
// "1,,2", a non-number or a negative number fails the whole map.
std::optional<std::vector<int>> parseColumns(const QString& text)
{
    std::vector<int> columns;
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 0)
            return std::nullopt;
        columns.push_back(n);
    }
    return columns;
}

int runImportCommand(const store::Paths& paths, const QStringList& args)
{
    // The first three arguments are positional: the word "import", the kind and the file.
    // Everything after them is an option.
    if (args.size() < 3 || args.at(0) != u"import")
        return usage();
    const std::optional<Kind> kind = kindFromWord(args.at(1));
    if (!kind)
        return usage();
    const QString file = args.at(2);
    ImportOptions options;
    options.kind = *kind;
    // Stop is the default; only "--skip-bad" lets the import go on past a bad record.
    options.badRecords = BadRecords::Stop;
    int startLine = 1;
    bool haveColumns = false;
    Session session;
    // This is the start format. A later "--format" overrides it wherever that option stands on the
    // line.
    session.numberFormat = store::startNumberFormat(paths, QLocale::system());
    // The language is read only when its file exists; otherwise messages stay in the Session's
    // default, DK.
    if (QFileInfo::exists(paths.accFontFile(QStringLiteral("Lingu.inf"))))
        session.language = store::loadLanguage(paths);
    // Each option that takes a value consumes the next argument by ++i. An option that comes last,
    // without its value, fails hasNext, falls to the final else and ends in usage().
    for (int i = 3; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasNext = i + 1 < args.size();
        if (a == u"--skip-bad") {
            options.badRecords = BadRecords::GoOn;
        } else if (a == u"--columns" && hasNext) {
            const std::optional<std::vector<int>> c = parseColumns(args.at(++i));
            if (!c)
                return fail(tr(msg::ImportColumnMapInvalid, session.language).arg(args.at(i)));
            options.columns = *c;
            haveColumns = true;
        } else if (a == u"--start-line" && hasNext) {
            bool ok = false;
            startLine = args.at(++i).toInt(&ok);
            // A bad start line reports through the same invalid-map message as a bad column map.
            if (!ok || startLine < 1)
                return fail(tr(msg::ImportColumnMapInvalid, session.language).arg(args.at(i)));
        } else if (a == u"--divisor" && hasNext) {
            // A non-number reads as 0, which the check below refuses along with anything other
            // than 1, 10 or 100.
            options.priceDivisor = args.at(++i).toInt();
            if (options.priceDivisor != 1 && options.priceDivisor != 10 &&
                options.priceDivisor != 100)
                return usage();
        } else if (a == u"--format" && hasNext) {
            const std::optional<NumberFormat> f = numberFormatFromCode(args.at(++i));
            if (!f)
                return usage();
            session.numberFormat = *f;
        } else {
            return usage();
        }
    }
    // A column map is required; without one, nothing would map fields to columns.
    if (!haveColumns)
        return usage();

    QString error;
    const std::optional<LoadedFile> loaded = loadTextFile(file, &error);
    if (!loaded)
        return fail(tr(msg::ImportFileUnreadable, session.language).arg(file, error));
    say(stdout, tr(msg::ImportFileLoaded, session.language)
                    .arg(file)
                    .arg(loaded->lines.size())
                    .arg(encodingName(loaded->encoding)));
    const std::vector<Record> records = recordsFromLines(loaded->lines, startLine);
    if (records.empty())
        return fail(tr(msg::ImportNoRecords, session.language));
    try {
        QString folder;
        // conn holds the set's lock until it goes out of scope at the end of the try block. A set
        // that is busy or broken throws StoreError.
        auto conn = openActiveSet(paths, &folder);
        // Any question that importRecords() asks is answered on its own, with Yes or OK, and never
        // waits for a reply.
        ConsolePrompter prompter;
        const ImportResult r = importRecords(*conn, paths, session, prompter, records, options);
        for (const QString& line : refusalLines(r, session.language))
            say(stderr, line);
        say(stdout, QStringLiteral("read %1, imported %2, refused %3")
                        .arg(r.read)
                        .arg(r.imported)
                        .arg(r.refused.size()));
        // Exit 1 when the import stopped, or when nothing went in and something was refused. For
        // example, 10 read, 0 imported and 10 refused gives 1, while 10 read, 8 imported and 2
        // refused gives 0.
        if (r.stopped || (r.imported == 0 && !r.refused.empty()))
            return fail(tr(msg::ImportStopped, session.language).arg(r.refused.size()).arg(r.read));
        return 0;
    } catch (const store::StoreError& e) {
        return fail(tr(msg::ImportStoreFailed, session.language).arg(e.text(session.language)));
    }
}

} // namespace kolbrix::dataferry
