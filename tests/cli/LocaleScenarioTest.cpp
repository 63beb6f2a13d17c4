/*
 * Runs a scenario file through the programs named by the LEDGERCTL and DATAFERRY macros and checks
 * that their output is identical across locales. readScenario turns each line that is neither
 * blank nor a comment into a Step: either a file to write or a command with its program and
 * arguments. transcript replays all steps in one fresh temporary installation under a given LANG.
 * It joins each command's exit status, stdout and stderr into one text, with temporary paths and
 * clock times masked. The test builds the C.UTF-8 transcript first and compares each other
 * locale's transcript against it line by line, so every locale must replay the same steps in the
 * same order.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <locale.h>

// Every command of a small scenario says the same, byte for byte, under no regional setting
// and under the locales of a Danish and a German desktop.
namespace
{

// One scenario line. A step with a non-empty fileName only writes a file and its command fields
// stay unused; otherwise program and args describe the process to run.
struct Step {
    // Counted over all lines of the file, blank and comment lines included, so fault messages
    // point at the real line.
    int line = 0;
    QString text;         // as written in the scenario
    bool refused = false; // the command must exit non-zero
    QString program;
    QStringList args;
    QString fileName; // a "file" step writes this...
    QByteArray fileText; // ...with this content
};

// Arguments split at blanks; "..." keeps blanks.
QStringList splitArguments(const QString& line)
{
    QStringList args;
    QString current;
    bool quoted = false;
    // Set by any character or quote, so "" yields an empty argument while runs of blanks yield
    // none; for example a  "b c" "" splits into a, b c and an empty string.
    bool any = false;
    for (const QChar c : line) {
        // Quote characters are dropped from the argument and only switch whether blanks split.
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (c == u' ' && !quoted) {
            if (any)
                args << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // Flushes the last argument, which has no blank after it.
    if (any)
        args << current;
    return args;
}

std::vector<Step> readScenario(const QString& path)
{
    QFile f(path);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // an unreadable file yields no steps, which the test's size check then catches.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<Step> steps;
    int n = 0;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
        ++n;
        // Trimming allows indented lines, and lines starting with # are comments.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        Step s;
        s.line = n;
        s.text = line;
        // Form is "file NAME: TEXT", with \t and \n in TEXT turned into real tab and newline, so
        // "file a.csv: x\ty\n" writes x, a tab, y and a newline.
        if (line.startsWith(QStringLiteral("file "))) {
            const qsizetype colon = line.indexOf(QStringLiteral(": "));
            s.fileName = line.mid(5, colon - 5);
            QString text = line.mid(colon + 2);
            text.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
            text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            s.fileText = text.toUtf8();
            steps.push_back(s);
            continue;
        }
        QString command = line;
        // A leading ! marks a command that must fail; it stays in text so the transcript shows it,
        // but not in the arguments.
        if (command.startsWith(u'!')) {
            s.refused = true;
            command = command.mid(1).trimmed();
        }
        s.args = splitArguments(command);
        // Commands run LEDGERCTL unless their first word is dataferry, which switches the program
        // and is then removed from the arguments.
        s.program = QStringLiteral(LEDGERCTL);
        if (s.args.value(0) == QStringLiteral("dataferry")) {
            s.program = QStringLiteral(DATAFERRY);
            s.args.removeFirst();
        }
        steps.push_back(s);
    }
    return steps;
}

// Runs the scenario in a new installation under `locale`: every command with what it said,
// its exit status, and the folders and clock times of the run made neutral.
QString transcript(const QString& locale, const std::vector<Step>& steps, QString* faults)
{
    // The temporary folder is removed when this function returns, so every call starts from an
    // empty installation; home is only a path and is not created here.
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/Kolbrix");
    const QString out = dir.path() + QStringLiteral("/ud");
    // Created up front so file steps and $OUT arguments have a folder to use.
    QDir().mkpath(out);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing every LC_ variable and LANGUAGE leaves LANG as the only locale setting, so the
    // caller's own regional settings cannot override the locale under test.
    for (const QString& key : env.keys())
        if (key.startsWith(QStringLiteral("LC_")) || key == QStringLiteral("LANGUAGE"))
            env.remove(key);
    env.insert(QStringLiteral("LANG"), locale);
    // Lets Qt-based programs start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // Matches times such as 09:41 or 09:41:07 as whole words; both forms become hh:mm, so
    // differing run times do not show up as differences.
    static const QRegularExpression clock(QStringLiteral("\\b\\d{2}:\\d{2}(:\\d{2})?\\b"));
    QString t;
    for (const Step& s : steps) {
        if (!s.fileName.isEmpty()) {
            // File steps are written relative to the output folder.
            QFile f(out + u'/' + s.fileName);
            if (!f.open(QIODevice::WriteOnly) || f.write(s.fileText) != s.fileText.size())
                *faults += QStringLiteral("line %1: cannot write %2\n").arg(s.line).arg(s.fileName);
            continue;
        }
        // Every command gets --home first; each argument is a copy, so replacing $HOME and $OUT
        // does not change the stored step.
        QStringList args = {QStringLiteral("--home"), home};
        for (QString a : s.args)
            args << a.replace(QStringLiteral("$HOME"), home).replace(QStringLiteral("$OUT"), out);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(s.program, args);
        // Waits at most 120000 ms, two minutes; a timeout is treated like a crash.
        const bool finished = p.waitForFinished(120000);
        const bool crashed = !finished || p.exitStatus() == QProcess::CrashExit;
        const int code = crashed ? -1 : p.exitCode();
        // Each entry reads "$ <scenario line>", then "[exit N]" or "[exit crash]", then stdout,
        // then "[stderr]" and stderr.
        QString said = QStringLiteral("$ ") + s.text + QStringLiteral("\n[exit ") +
                       (crashed ? QStringLiteral("crash") : QString::number(code)) +
                       QStringLiteral("]\n") + QString::fromUtf8(p.readAllStandardOutput()) +
                       QStringLiteral("[stderr]\n") + QString::fromUtf8(p.readAllStandardError());
        // The temporary path differs on every run, so it is replaced before comparison.
        said.replace(dir.path(), QStringLiteral("$TMP"));
        said.replace(clock, QStringLiteral("hh:mm"));
        // A fault is a crash, or an exit status that disagrees with the ! mark: a marked step
        // exiting 0 reports "not refused", and an unmarked step exiting 2 reports "failed".
        if (crashed || (code != 0) != s.refused)
            *faults += QStringLiteral("%1 (line %2): %3\n%4")
                           .arg(locale)
                           .arg(s.line)
                           .arg(s.refused ? QStringLiteral("not refused") : QStringLiteral("failed"),
                                said);
        // Entries of faulty steps are kept too, so the line comparison still covers the whole run.
        t += said;
    }
    return t;
}

bool localeAvailable(const char* name)
{
    // newlocale returns zero when the system has no such locale; the handle is freed at once
    // because it only serves as a probe.
    const locale_t l = newlocale(LC_ALL_MASK, name, locale_t(0));
    if (l == locale_t(0))
        return false;
    freelocale(l);
    return true;
}

} // namespace

TEST(LedgerctlLocales, EveryCommandSaysTheSameUnderEveryLocale)
{
    const std::vector<Step> steps = readScenario(QStringLiteral(SCENARIO));
    // More than 20 steps guards against an unreadable or truncated scenario file.
    ASSERT_GT(steps.size(), 20u);
    QString faults;
    // The C.UTF-8 run is the reference that every other locale is compared with.
    const QString plain = transcript(QStringLiteral("C.UTF-8"), steps, &faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();

    for (const char* locale : {"da_DK.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        // A missing locale fails the test instead of skipping it.
        ASSERT_TRUE(localeAvailable(locale))
            << locale << " is not generated on this machine (scripts/setup.sh makes it)";
        // Cleared so that each locale reports only its own faults.
        faults.clear();
        const QString other = transcript(QString::fromLatin1(locale), steps, &faults);
        EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
        // The first line that differs, with the command it belongs to.
        const QStringList a = plain.split(u'\n');
        const QStringList b = other.split(u'\n');
        QString command;
        // Runs to the longer list; QStringList::value gives an empty string past the end, so extra
        // lines on either side count as differences.
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            // The command is taken from the reference transcript, so the report names the command
            // whose output diverged.
            if (a.value(i).startsWith(QStringLiteral("$ ")))
                command = a.value(i);
            if (a.value(i) != b.value(i)) {
                ADD_FAILURE() << command.toStdString() << "\n  C.UTF-8: " << a.value(i).toStdString()
                              << "\n  " << locale << ": " << b.value(i).toStdString();
                // Only the first difference is reported, because later lines may be shifted by it.
                break;
            }
        }
    }
}
