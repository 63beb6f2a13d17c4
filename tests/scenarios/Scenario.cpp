/*
 * Reads scenario text into steps, splits command lines into words, turns a program's output into
 * lines and compares expected lines with actual ones. parse walks the text line by line as a small
 * state machine. It calls splitWords for each "$ " line and stops at the first format error,
 * giving its line number. The runner passes a step's expected lines and outputLines' result to
 * compare. compare turns placeholder lines into anchored patterns, finds the cheapest alignment by
 * dynamic programming and walks that alignment to build the diff.
 */
#include "Scenario.h"

#include "invoicing/UblNamespaces.h"

#include <QRegularExpression>

#include <optional>

namespace kolbrix::scenario
{

namespace
{

// "{...}" only counts when it is a whole expected line, since compare tests for equality with it;
// the two in-line placeholders below are the only ones patternOf turns into pattern parts.
const QString kAnyLines = QStringLiteral("{...}");
const QString kAnyText = QStringLiteral("{*}");
const QString kToday = QStringLiteral("{today}");
// Where a UBL namespace name begins, so the e-invoice a scenario prints stays readable.
const QString kUbl = QStringLiteral("{ubl}");

QString error(int line, const QString& text)
{
    return QStringLiteral("line %1: %2").arg(line).arg(text);
}

// An expected line with placeholders becomes a pattern; one without stays a plain text.
std::optional<QRegularExpression> patternOf(const QString& expected, const QDate& today)
{
    // Without an in-line placeholder the line is compared for equality, so characters that mean
    // something in a pattern stay literal: "a.b" never matches "axb".
    if (!expected.contains(kAnyText) && !expected.contains(kToday))
        return std::nullopt;
    // Static, so the placeholder pattern is compiled once and shared by every call.
    static const QRegularExpression placeholder(QStringLiteral("\\{\\*\\}|\\{today\\}"));
    // \A and \z make the pattern cover the whole actual line, not a part of it; "{*}" alone thus
    // matches any line, the empty one too.
    QString re = QStringLiteral("\\A");
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(expected); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The literal text before each placeholder is escaped, so "(x) {*}" matches "(x) y"
        // instead of treating the parentheses as a group.
        re += QRegularExpression::escape(expected.mid(at, m.capturedStart() - at));
        // "{today}" becomes the given date in ISO form: with 2026-12-13, "Dato {today}" matches
        // only "Dato 2026-12-13".
        re += m.captured() == kAnyText ? QStringLiteral(".*")
                                       : QRegularExpression::escape(today.toString(Qt::ISODate));
        // at moves past the placeholder, so the next literal part starts right after it.
        at = m.capturedEnd();
    }
    // The text after the last placeholder, escaped, closes the pattern.
    re += QRegularExpression::escape(expected.mid(at)) + QStringLiteral("\\z");
    return QRegularExpression(re);
}

} // namespace

// Quotes group characters into one word and are dropped; the other kind of quote inside them is
// kept, so 'a "b"' gives a "b". A backslash has no special meaning, and a quote never closed takes
// the rest of the line into the word.
QStringList splitWords(const QString& line)
{
    QStringList words;
    QString current;
    QChar quote;
    // any marks that a word has begun even while it is still empty, so "" yields an empty word
    // while runs of blanks yield none.
    bool any = false;
    for (const QChar c : line) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                current += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            any = true;
        } else if (c == u' ' || c == u'\t') {
            // A blank ends a word only if one has begun, so two blanks in a row add nothing.
            if (any)
                words << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // The last word has no blank after it and is added here.
    if (any)
        words << current;
    return words;
}

// Returns all steps when the text follows the format; otherwise error is set and steps holds only
// those completed before the mistake.
Parsed parse(const QString& text)
{
    Parsed p;
    // A text ending in a line end splits into one extra empty element; dropping it keeps the final
    // line end from counting as an empty expected line.
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Between skips blank and comment lines and waits for a step; File gathers input file lines up
    // to "<<<"; Out and Err gather expected stdout and stderr lines up to ">= N".
    enum class State { Between, File, Out, Err } state = State::Between;
    // One Step is filled across several lines and reset when the next step begins.
    Step step;
    QStringList fileLines;
    // Exactly ">= ", an optionally negative integer and nothing else; ">=0" or ">= zero" is an
    // error.
    static const QRegularExpression exitLine(QStringLiteral("\\A>= (-?\\d+)\\z"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Line numbers in errors and in Step::line count from 1.
        const int n = int(i) + 1;
        QString line = lines.at(i);
        // A trailing carriage return is dropped, so a scenario saved with CR LF line ends parses
        // the same.
        if (line.endsWith(u'\r'))
            line.chop(1);
        switch (state) {
        case State::Between:
            // Blank and "#" lines are skipped only here; inside an input file or an output block
            // they are content.
            if (line.trimmed().isEmpty() || line.startsWith(u'#'))
                break;
            step = Step();
            // The step keeps its first line, which the end-of-text errors and the runner's reports
            // name.
            step.line = n;
            if (line.startsWith(QStringLiteral("<<< "))) {
                step.kind = Step::Kind::WriteFile;
                // The name is what follows "<<< "; a bare "<<<" here starts no step and falls to
                // the error below.
                step.fileName = line.mid(4).trimmed();
                fileLines.clear();
                state = State::File;
            } else if (line.startsWith(QStringLiteral("$ "))) {
                // "$ " followed only by blanks trims to an empty command, splitWords returns no
                // words, and the step is refused.
                step.command = line.mid(2).trimmed();
                step.args = splitWords(step.command);
                if (step.args.isEmpty()) {
                    p.error = error(n, QStringLiteral("a \"$\" line without a command"));
                    return p;
                }
                state = State::Out;
            } else {
                p.error = error(n, QStringLiteral("expected a command (\"$ ...\"), an input file "
                                                  "(\"<<< NAME\") or a comment (\"# ...\")"));
                return p;
            }
            break;
        case State::File:
            // Only an exact "<<<" closes the file; a line with anything else on it is file
            // content.
            if (line == QStringLiteral("<<<")) {
                QString content;
                // Each line gets a line end, so the file always ends in one and a blank line adds
                // an empty line: "A1\tSkrue" then "" give "A1<tab>Skrue\n\n". The two characters
                // backslash and t always become a tab.
                for (const QString& l : fileLines)
                    content +=
                        QString(l).replace(QStringLiteral("\\t"), QStringLiteral("\t")) + u'\n';
                // Stored as UTF-8 bytes; the runner decodes them again before replacing $HOME and
                // $TMP.
                step.content = content.toUtf8();
                p.steps.push_back(step);
                state = State::Between;
            } else {
                fileLines << line;
            }
            break;
        case State::Out:
        case State::Err:
            // Stdout lines come first; after ">2" the lines are stderr, and only one such block is
            // allowed.
            if (line == QStringLiteral(">2")) {
                if (state == State::Err) {
                    p.error = error(n, QStringLiteral("a second \">2\" block"));
                    return p;
                }
                state = State::Err;
            } else if (line.startsWith(QStringLiteral(">="))) {
                const QRegularExpressionMatch m = exitLine.match(line);
                if (!m.hasMatch()) {
                    p.error = error(n, QStringLiteral("write the exit status as \">= N\""));
                    return p;
                }
                step.exitCode = m.captured(1).toInt();
                // The step is added only here; a command whose exit line never comes is not added.
                p.steps.push_back(step);
                state = State::Between;
            } else {
                (state == State::Out ? step.out : step.err) << line;
            }
            break;
        }
    }
    if (state == State::File)
        p.error = error(
            step.line,
            QStringLiteral("the input file \"%1\" has no closing \"<<<\"").arg(step.fileName));
    else if (state != State::Between)
        p.error =
            error(step.line,
                  QStringLiteral("\"%1\" has no exit status line (\">= N\")").arg(step.command));
    return p;
}

// Empty output gives no lines at all, so it equals an expected block with no lines; "a\n\nb\n"
// gives a, an empty line and b.
QStringList outputLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    // A carriage return is shown, so that a line end of a file (CR LF) is part of the match.
    QStringList lines = QString(text).replace(u'\r', QStringLiteral("\\r")).split(u'\n');
    // The last element is empty exactly when the text ended in a line end; otherwise "a\nb" gives
    // "a" and "b (no line end)", which a plain expected "b" does not match.
    if (lines.last().isEmpty())
        lines.removeLast();
    else
        lines.last() += QStringLiteral(" (no line end)");
    return lines;
}

// Returns same true and no lines when the expected lines, in order, account for every actual line;
// otherwise a diff built from the cheapest alignment.
Comparison compare(const QStringList& expected, const QStringList& actual, const QDate& today)
{
    const qsizetype n = expected.size();
    const qsizetype m = actual.size();
    // matches[i][j] tells whether expected line i accepts actual line j; it is filled once so the
    // alignment below only looks it up.
    std::vector<std::vector<bool>> matches(n, std::vector<bool>(m, false));
    for (qsizetype i = 0; i < n; ++i) {
        // "{ubl}" is replaced before the pattern is made, so the inserted text is matched
        // literally; diff lines still show the expected line as written.
        const QString line =
            QString(expected.at(i)).replace(kUbl, QLatin1String(KOLBRIX_UBL_NAMESPACE_BEGIN));
        const std::optional<QRegularExpression> re = patternOf(line, today);
        for (qsizetype j = 0; j < m; ++j)
            matches[i][j] = re ? re->match(actual.at(j)).hasMatch() : line == actual.at(j);
    }
    // cost[i][j]: the cheapest alignment of expected[i..] with actual[j..]. A line left
    // unmatched costs 2, an actual line taken by "{...}" 1: a difference then shows beside
    // the line it replaces rather than disappearing into the placeholder. Whenever the lines
    // can match with none left over, that alignment is the cheapest.
    constexpr int kUnmatched = 2;
    constexpr int kAbsorbed = 1;
    // One extra row and column stand for an empty rest; cells are filled from the bottom right
    // because each depends only on cells with a larger i or j.
    std::vector<std::vector<int>> cost(n + 1, std::vector<int>(m + 1, 0));
    for (qsizetype i = n; i >= 0; --i) {
        for (qsizetype j = m; j >= 0; --j) {
            int& c = cost[i][j];
            if (i == n) {
                // With no expected lines left, each remaining actual line is an extra: three left
                // cost 6.
                c = kUnmatched * int(m - j);
            } else if (expected.at(i) == kAnyLines) {
                // "{...}" either ends, moving to the next expected line at no cost, or takes one
                // more actual line for 1 and stays.
                c = cost[i + 1][j];
                if (j < m)
                    c = std::min(c, kAbsorbed + cost[i][j + 1]);
            } else {
                // An ordinary line can be left unmatched (2), the actual line can be skipped as an
                // extra (2), or, when they match, both are consumed at no cost.
                c = kUnmatched + cost[i + 1][j];
                if (j < m) {
                    c = std::min(c, kUnmatched + cost[i][j + 1]);
                    if (matches[i][j])
                        c = std::min(c, cost[i + 1][j + 1]);
                }
            }
        }
    }
    Comparison r;
    // same is decided by the walk, not by a zero cost, since a match through "{...}" costs 1 per
    // line it takes.
    r.same = true;
    // At each cell the walk takes a move whose cost equals the cell's; the order of the branches
    // picks among equally cheap ones: for "{...}" taking a line before moving on, otherwise
    // matching, then dropping the expected line, then adding the actual one. For {"{...}", "end"}
    // against {"1", "2"} the cost is 4, both lines taken (1 + 1) and "end" unmatched (2), giving "
    // 1", "  2", "- end".
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && expected.at(i) == kAnyLines) {
            if (j < m && cost[i][j] == kAbsorbed + cost[i][j + 1])
                r.lines << QStringLiteral("  ") + actual.at(j++);
            else
                ++i;
        } else if (i < n && j < m && matches[i][j] && cost[i][j] == cost[i + 1][j + 1]) {
            r.lines << QStringLiteral("  ") + actual.at(j);
            ++i;
            ++j;
        } else if (i < n && cost[i][j] == kUnmatched + cost[i + 1][j]) {
            r.lines << QStringLiteral("- ") + expected.at(i++);
            r.same = false;
        } else {
            r.lines << QStringLiteral("+ ") + actual.at(j++);
            r.same = false;
        }
    }
    // A match leaves only context lines, which are dropped so a caller has nothing to print.
    if (r.same)
        r.lines.clear();
    return r;
}

} // namespace kolbrix::scenario
