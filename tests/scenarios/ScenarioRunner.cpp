// Runs scenario files (see Scenario.h) against ledgerctl and dataferry, each in a new
// installation, and says where a command's output or exit status differs.
//   scenario_runner FILE...          exit 0 when every command did as written
//   scenario_runner --record FILE    print what the commands do now, in the file's format
#include "Scenario.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace kolbrix::scenario;

namespace
{

// What one command did: its output as lines, its exit status, and whether it crashed or ran out of
// time, in which case exitCode holds -1.
struct Result {
    QStringList out;
    QStringList err;
    int exitCode = 0;
    bool crashed = false;
};

// Writes the text as UTF-8 as it is; callers add the line ends.
void print(FILE* to, const QString& text)
{
    std::fputs(text.toUtf8().constData(), to);
}

// One installation for a whole scenario file: the paths of the temporary folder and of the --home
// folder inside it, and the environment every program runs in. Its public methods are const, so
// steps share it without changing it; only the folder's path is kept, so the QTemporaryDir must
// outlive it.
class Run
{
public:
    explicit Run(const QTemporaryDir& dir)
        : tmp_(dir.path()), home_(dir.path() + QStringLiteral("/Kolbrix"))
    {
        // The user's own home and settings stay out of reach.
        const QString userHome = tmp_ + QStringLiteral("/user");
        // HOME points into the temporary folder, so anything a program keeps under the user's home
        // lands there and is removed with it.
        QDir().mkpath(userHome);
        env_ = QProcessEnvironment::systemEnvironment();
        // The caller's locale and XDG variables and the programs' own variables are removed, so
        // messages, number formats and paths do not depend on who runs the tests; fixed values
        // follow.
        for (const QString& key : env_.keys())
            if (key.startsWith(QStringLiteral("LC_")) || key == QStringLiteral("LANG") ||
                key == QStringLiteral("LANGUAGE") || key.startsWith(QStringLiteral("KOLBRIX")) ||
                key.startsWith(QStringLiteral("XDG_")))
                env_.remove(key);
        // One locale for every run, with UTF-8 so non-ASCII text passes through.
        env_.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // Qt's offscreen platform lets code that needs a GUI platform start without a display.
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env_.insert(QStringLiteral("HOME"), userHome);
        const QString runtime = tmp_ + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        // The runtime folder is made owner-only, as the XDG base directory specification requires
        // of it.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // "Today" is the same day for the programs and for "{today}".
        env_.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    }

    // Replaces the two names anywhere in commands and input files with the real paths, e.g. inside
    // "$TMP/in/x.txt".
    QString expand(QString text) const
    {
        return text.replace(QStringLiteral("$HOME"), home_).replace(QStringLiteral("$TMP"), tmp_);
    }

    // Paths in output become the names the scenario writes them by.
    QString neutral(QString text) const
    {
        // Both the path as given and its canonical form are replaced, since a program may print
        // either when the temporary folder lies under a symbolic link. The home folder goes first:
        // replacing the root first would leave it as "$TMP/" plus the home folder's name.
        for (const QString& root : {tmp_, QFileInfo(tmp_).canonicalFilePath()}) {
            text.replace(root + QStringLiteral("/Kolbrix"), QStringLiteral("$HOME"));
            text.replace(root, QStringLiteral("$TMP"));
        }
        return text;
    }

    QString writeFile(const Step& s) const
    {
        // The name is relative to the temporary folder; its subfolders, such as "in" in
        // "in/varer.txt", are made first.
        const QString path = tmp_ + u'/' + s.fileName;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // NewOnly refuses an existing file, so writing the same name twice is reported rather than
        // overwritten. The content is expanded first, so input files can name $HOME and $TMP.
        if (!f.open(QIODevice::NewOnly) ||
            f.write(expand(QString::fromUtf8(s.content)).toUtf8()) < 0)
            return QStringLiteral("cannot write %1").arg(path);
        return {};
    }

    Result run(const Step& s) const
    {
        QStringList args;
        for (const QString& a : s.args)
            args << expand(a);
        // parse refuses a command without words, so there is always a program name to take.
        const QString program = args.takeFirst();
        // cat and ls run here, not as processes; only their stderr can hold an expanded path, so
        // only it is turned back into $HOME and $TMP.
        if (program == u"cat" || program == u"ls") {
            Result r = program == u"cat" ? cat(args) : list(args);
            for (QString& l : r.err)
                l = neutral(l);
            return r;
        }
        Result r;
        QString path;
        // LEDGERCTL and DATAFERRY are paths given at build time; any other program name leaves
        // path empty.
        if (program == u"ledgerctl")
            path = QStringLiteral(LEDGERCTL);
        else if (program == u"dataferry")
            path = QStringLiteral(DATAFERRY);
        if (path.isEmpty()) {
            r.err << QStringLiteral("scenario: unknown program \"%1\"").arg(program);
            r.exitCode = 127;
            return r;
        }
        QProcess p;
        // Every program gets the cleaned environment and the temporary folder as working
        // directory, so relative paths in arguments resolve there; standard input is empty, so a
        // program that asks for input reads end of input instead of waiting.
        p.setProcessEnvironment(env_);
        p.setWorkingDirectory(tmp_);
        p.setStandardInputFile(QProcess::nullDevice());
        // --home and the installation come before the scenario's own arguments.
        p.start(path, QStringList{QStringLiteral("--home"), home_} + args);
        // A program still running after 180 seconds is killed and counted as crashed.
        const bool finished = p.waitForFinished(180000);
        if (!finished)
            p.kill();
        // runFile treats a crash as a mismatch whatever exitCode holds, so -1 cannot pass for an
        // expected -1.
        r.crashed = !finished || p.exitStatus() == QProcess::CrashExit;
        r.exitCode = r.crashed ? -1 : p.exitCode();
        // Output is read even after a kill, and paths are neutralised before splitting so expected
        // lines can write $HOME and $TMP.
        r.out = outputLines(neutral(QString::fromUtf8(p.readAllStandardOutput())));
        r.err = outputLines(neutral(QString::fromUtf8(p.readAllStandardError())));
        // The timeout note follows the program's own stderr lines.
        if (!finished)
            r.err << QStringLiteral("scenario: no answer within 180 seconds");
        return r;
    }

private:
    // Takes exactly one argument; otherwise, or when the file cannot be opened, it fails with
    // status 1 and a message naming the arguments. The content goes through outputLines, so a
    // missing final line end and carriage returns show.
    static Result cat(const QStringList& args)
    {
        Result r;
        QFile f(args.value(0));
        if (args.size() != 1 || !f.open(QIODevice::ReadOnly)) {
            r.err << QStringLiteral("cat: cannot read \"%1\"").arg(args.join(u' '));
            r.exitCode = 1;
            return r;
        }
        r.out = outputLines(QString::fromUtf8(f.readAll()));
        return r;
    }

    // Lists one folder, sorted by name, hidden entries included and "." and ".." left out; folders
    // end in "/", and an empty folder gives no lines. Wrong arguments or a missing folder give
    // status 1.
    static Result list(const QStringList& args)
    {
        Result r;
        const QDir dir(args.value(0));
        if (args.size() != 1 || !dir.exists()) {
            r.err << QStringLiteral("ls: no folder \"%1\"").arg(args.join(u' '));
            r.exitCode = 1;
            return r;
        }
        for (const QFileInfo& e :
             dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
            r.out << e.fileName() + (e.isDir() ? QStringLiteral("/") : QString());
        return r;
    }

    // The temporary folder's path as QTemporaryDir gave it.
    QString tmp_;
    // The --home folder, inside tmp_.
    QString home_;
    QProcessEnvironment env_;
};

// Adds nothing for a stream that matched; otherwise a heading and the diff lines, indented under
// the command's line.
void appendBlock(QStringList& report, const QString& what, const Comparison& c)
{
    if (c.same)
        return;
    report << QStringLiteral("  %1 (- expected, + actual):").arg(what);
    for (const QString& l : c.lines)
        report << QStringLiteral("    ") + l;
}

// Writes a command and what it did in the scenario format, so --record output can be pasted into a
// scenario file. The ">2" block appears only for non-empty stderr, as parse expects empty stderr
// when it is left out; the lines are the actual ones, so placeholders are not put back and " (no
// line end)" stays as text.
QString transcriptOf(const Step& s, const Result& r)
{
    QString t = QStringLiteral("$ ") + s.command + u'\n';
    for (const QString& l : r.out)
        t += l + u'\n';
    if (!r.err.isEmpty()) {
        t += QStringLiteral(">2\n");
        for (const QString& l : r.err)
            t += l + u'\n';
    }
    return t + QStringLiteral(">= %1\n\n").arg(r.exitCode);
}

// Returns the number of steps that did not do as written.
int runFile(const QString& path, bool record)
{
    // A file that cannot be read, does not parse or has no steps counts as one failure.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        print(stderr, QStringLiteral("%1: cannot read\n").arg(path));
        return 1;
    }
    const Parsed parsed = parse(QString::fromUtf8(f.readAll()));
    if (!parsed.error.isEmpty()) {
        print(stderr, QStringLiteral("%1: %2\n").arg(path, parsed.error));
        return 1;
    }
    if (parsed.steps.empty()) {
        print(stderr, QStringLiteral("%1: no commands\n").arg(path));
        return 1;
    }
    // The folder and all a scenario wrote in it are removed when dir goes out of scope at the end
    // of this function.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/scenario-XXXXXX"));
    if (!dir.isValid()) {
        print(stderr, QStringLiteral("cannot make a temporary folder\n"));
        return 1;
    }
    // One installation for all steps of the file, so each command sees what the earlier ones did.
    const Run run(dir);
    // Taken in UTC, as the programs run with TZ=UTC, so "{today}" is the same date for both.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    int failures = 0; // steps of any kind
    int commands = 0;
    int commandsFailed = 0;
    for (const Step& s : parsed.steps) {
        // A file that cannot be written is reported and counted, and the following steps still
        // run.
        if (s.kind == Step::Kind::WriteFile) {
            const QString why = run.writeFile(s);
            if (!why.isEmpty()) {
                ++failures;
                print(stderr, QStringLiteral("%1:%2: %3\n").arg(path).arg(s.line).arg(why));
            }
            continue;
        }
        ++commands;
        const Result r = run.run(s);
        // In record mode nothing is compared; only write failures count.
        if (record) {
            print(stdout, transcriptOf(s, r));
            continue;
        }
        const Comparison out = compare(s.out, r.out, today);
        const Comparison err = compare(s.err, r.err, today);
        // A crash or timeout never matches, whatever exit status was expected.
        const bool exitSame = !r.crashed && r.exitCode == s.exitCode;
        if (out.same && err.same && exitSame)
            continue;
        ++failures;
        ++commandsFailed;
        // The report starts with file, line and command, then the streams that differ and the exit
        // status.
        QStringList report{QStringLiteral("%1:%2: $ %3").arg(path).arg(s.line).arg(s.command)};
        appendBlock(report, QStringLiteral("stdout"), out);
        appendBlock(report, QStringLiteral("stderr"), err);
        if (!exitSame)
            report << QStringLiteral("  exit status: expected %1, got %2")
                          .arg(s.exitCode)
                          .arg(r.crashed ? QStringLiteral("a crash") : QString::number(r.exitCode));
        print(stdout, report.join(u'\n') + u'\n');
    }
    // The summary counts commands only, while the return value also counts input files that could
    // not be written.
    if (!record)
        print(stdout, QStringLiteral("%1: %2 of %3 commands as written\n")
                          .arg(QFileInfo(path).fileName())
                          .arg(commands - commandsFailed)
                          .arg(commands));
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    // --record may stand anywhere among the arguments and applies to all files.
    const bool record = files.removeAll(QStringLiteral("--record")) > 0;
    if (files.isEmpty()) {
        print(stderr, QStringLiteral("usage: scenario_runner [--record] FILE...\n"));
        return 2;
    }
    int failures = 0;
    for (const QString& file : files)
        failures += runFile(file, record);
    // 1 for any failure in any file, 2 for a missing file argument, 0 otherwise.
    return failures == 0 ? 0 : 1;
}
