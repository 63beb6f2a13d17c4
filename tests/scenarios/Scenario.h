#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// A scenario file: commands run one after another in a new installation, each with the
// output and exit status it must give. The format:
//
//   # A comment (between commands).
//   <<< varer.txt
//   A1\tSkrue\t10,00
//   <<<
//   $ ledgerctl stock list
//   Varenummer ...          expected stdout, line by line
//   >2
//   ledgerctl: ...          expected stderr (the ">2" block may be left out: stderr is empty)
//   >= 0                    the exit status; it ends the command
//
// "<<< NAME" ... "<<<" writes the lines between into $TMP/NAME ("\t" stands for a tab).
// "$ PROGRAM ARGS" runs ledgerctl or dataferry (with --home $HOME first), or "cat FILE" and
// "ls DIR" to show what a command wrote. Arguments split at blanks; "..." and '...' keep
// blanks. $HOME is the installation, $TMP the temporary folder around it; the two stand for
// the real paths in commands, input files and output.
// In expected lines, "{*}" matches any text within the line, "{today}" today's date as
// YYYY-MM-DD (UTC, the time zone the programs run in), and a line "{...}" any number of
// lines (none too).
namespace kolbrix::scenario
{

struct Step {
    int line = 0; // where the step starts in the file
    enum class Kind { WriteFile, Run } kind = Kind::Run;
    QString fileName;   // WriteFile: the name under $TMP...
    QByteArray content; // ...and what it holds
    QString command;    // Run: as written after "$ "
    QStringList args;   // the command split into words; args[0] is the program
    QStringList out;    // expected stdout lines
    QStringList err;    // expected stderr lines
    int exitCode = 0;
};

struct Parsed {
    std::vector<Step> steps;
    QString error; // "line N: ..." when the file does not follow the format
};

Parsed parse(const QString& text);

// Splits a command line into words; "..." and '...' keep blanks.
QStringList splitWords(const QString& line);

// The lines a program wrote; output that does not end in a line end says so on its last line,
// and a carriage return shows as "\r".
QStringList outputLines(const QString& text);

// Expected lines against actual ones. `lines` holds a diff when they differ: " " for a line
// that matches, "-" for an expected line not found, "+" for an actual line not expected.
struct Comparison {
    bool same = false;
    QStringList lines;
};

Comparison compare(const QStringList& expected, const QStringList& actual, const QDate& today);

} // namespace kolbrix::scenario
