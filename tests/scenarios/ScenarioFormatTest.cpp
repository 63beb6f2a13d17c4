/*
 * Unit tests for the scenario format: parse on valid and faulty text, splitWords on quoting,
 * outputLines on line ends and carriage returns, and compare on placeholders and on the diff it
 * shows. The comparisons take a fixed date as today, so the "{today}" cases give the same result
 * on any day.
 */
#include "Scenario.h"

#include <gtest/gtest.h>

using namespace kolbrix::scenario;

namespace
{

// With this date only "Dato 2026-12-13" matches "Dato {today}"; the next day does not.
const QDate kToday(2026, 12, 13);

} // namespace

TEST(ScenarioFormat, ReadsFilesCommandsOutputAndExitStatus)
{
    // The text mixes a comment, blank lines, an input file and two commands; the input file line
    // holds a backslash followed by t, which parse turns into a tab.
    const Parsed p = parse(QStringLiteral("# what it shows\n"
                                          "\n"
                                          "<<< in/varer.txt\n"
                                          "A1\\tSkrue\n"
                                          "\n"
                                          "<<<\n"
                                          "$ ledgerctl accounts new --name \"Hansen ApS\"\n"
                                          "100001\n"
                                          "\n"
                                          "# not a comment inside output\n"
                                          ">= 0\n"
                                          "$ ledgerctl lock --until x\n"
                                          ">2\n"
                                          "ledgerctl: no date\n"
                                          ">= 1\n"));
    ASSERT_EQ(p.error, QString());
    // Comments and blank lines between steps make no step, so only the file and the two commands
    // count.
    ASSERT_EQ(p.steps.size(), 3u);
    EXPECT_EQ(p.steps[0].kind, Step::Kind::WriteFile);
    EXPECT_EQ(p.steps[0].fileName, QStringLiteral("in/varer.txt"));
    // The blank line inside the file is kept and every line ends in a line end, hence the two line
    // ends.
    EXPECT_EQ(p.steps[0].content, QByteArray("A1\tSkrue\n\n"));
    // The command starts on the seventh line, counting the comment and the blank lines before it.
    EXPECT_EQ(p.steps[1].line, 7);
    EXPECT_EQ(p.steps[1].args,
              (QStringList{"ledgerctl", "accounts", "new", "--name", "Hansen ApS"}));
    // Inside output a blank line and a "#" line are expected lines, not skipped.
    EXPECT_EQ(p.steps[1].out, (QStringList{"100001", "", "# not a comment inside output"}));
    EXPECT_EQ(p.steps[1].err, QStringList());
    EXPECT_EQ(p.steps[1].exitCode, 0);
    // The second command has only a ">2" block, so its stdout is expected to be empty.
    EXPECT_EQ(p.steps[2].out, QStringList());
    EXPECT_EQ(p.steps[2].err, QStringList{"ledgerctl: no date"});
    EXPECT_EQ(p.steps[2].exitCode, 1);
}

TEST(ScenarioFormat, NamesTheLineOfAMistake)
{
    // Each case pairs a faulty text with the start of the message it must give: an open command or
    // file is named at the line where it began, any other mistake at its own line.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"$ ledgerctl info\nData\n", "line 1: \"ledgerctl info\" has no exit status line"},
        {"# c\nledgerctl info\n", "line 2: expected a command"},
        {"$ ledgerctl info\n>= zero\n", "line 2: write the exit status as \">= N\""},
        {"$ ledgerctl info\n>2\na\n>2\n>= 1\n", "line 4: a second \">2\" block"},
        {"<<< a.txt\nx\n", "line 1: the input file \"a.txt\" has no closing \"<<<\""},
        {"$ \n>= 0\n", "line 1: a \"$\" line without a command"},
    };
    // startsWith lets the full messages go on past the part checked; parse runs a second time only
    // to show the actual message when the check fails.
    for (const auto& c : cases)
        EXPECT_TRUE(parse(QString::fromUtf8(c.text)).error.startsWith(QString::fromUtf8(c.error)))
            << c.text << " gave: " << parse(QString::fromUtf8(c.text)).error.toStdString();
}

TEST(ScenarioFormat, SplitsWordsAtBlanksOutsideQuotes)
{
    // Double quotes inside single quotes are kept while the single quotes are dropped, and two
    // blanks before x make no empty word.
    EXPECT_EQ(splitWords(QStringLiteral("invoice new --line \"Kaffe;2,5;60\" --text 'a \"b\"'  x")),
              (QStringList{"invoice", "new", "--line", "Kaffe;2,5;60", "--text", "a \"b\"", "x"}));
    // An empty pair of quotes still gives a word of its own.
    EXPECT_EQ(splitWords(QStringLiteral("a \"\" b")), (QStringList{"a", "", "b"}));
}

TEST(ScenarioFormat, OutputWithoutLineEndSaysSo)
{
    // No output gives no lines; output ending in a line end loses only the final empty element.
    EXPECT_EQ(outputLines(QString()), QStringList());
    EXPECT_EQ(outputLines(QStringLiteral("a\n\nb\n")), (QStringList{"a", "", "b"}));
    // Without a final line end the last line says so.
    EXPECT_EQ(outputLines(QStringLiteral("a\nb")), (QStringList{"a", "b (no line end)"}));
    // Each carriage return shows as the two characters backslash and r.
    EXPECT_EQ(outputLines(QStringLiteral("a\r\nb\r\n")), (QStringList{"a\\r", "b\\r"}));
}

TEST(ScenarioFormat, ComparesLinesWithPlaceholders)
{
    // Cases cover exact lines, trailing blanks ("a " is not "a"), pattern characters taken
    // literally ("a.b" against "axb"), "{*}" over empty text, "{today}", and "{...}" over none,
    // some or all lines; in the last case "{...}" takes the first "z" and the expected "z" the
    // second.
    const struct {
        QStringList expected;
        QStringList actual;
        bool same;
    } cases[] = {
        {{"a", "b"}, {"a", "b"}, true},
        {{"a", "b"}, {"a", "c"}, false},
        {{"a"}, {"a", "b"}, false},
        {{"a", "b"}, {"a"}, false},
        {{}, {}, true},
        {{"a "}, {"a"}, false},
        {{"Made {*} at {*}"}, {"Made the backup at 12:01"}, true},
        {{"Made {*} at {*}"}, {"Made the backup"}, false},
        {{"{*}"}, {""}, true},
        {{"a.b"}, {"axb"}, false},
        {{"(x) {*}"}, {"(x) y"}, true},
        {{"Dato {today}"}, {"Dato 2026-12-13"}, true},
        {{"Dato {today}"}, {"Dato 2026-12-14"}, false},
        {{"usage: x", "{...}"}, {"usage: x"}, true},
        {{"usage: x", "{...}"}, {"usage: x", "1", "2"}, true},
        {{"{...}", "end"}, {"1", "2", "end"}, true},
        {{"{...}", "end"}, {"1", "2"}, false},
        {{"a", "{...}", "z"}, {"a", "z", "z"}, true},
    };
    // Each failure prints both sides joined with "|", so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(compare(c.expected, c.actual, kToday).same, c.same)
            << c.expected.join(u'|').toStdString() << " against "
            << c.actual.join(u'|').toStdString();
}

TEST(ScenarioFormat, ADifferenceShowsAsADiff)
{
    // A changed line shows as its expected form then its actual form in its place, and the
    // unexpected last line as an addition.
    const Comparison changed =
        compare({"head", "Total 10", "end"}, {"head", "Total 12", "end", "extra"}, kToday);
    ASSERT_FALSE(changed.same);
    EXPECT_EQ(changed.lines,
              (QStringList{"  head", "- Total 10", "+ Total 12", "  end", "+ extra"}));

    // Lines taken by "{...}" show as context; the expected line not found is named.
    const Comparison missing = compare({"head", "{...}", "end"}, {"head", "r1", "r2"}, kToday);
    // Taking r1 and r2 by "{...}" and leaving "end" unmatched is the cheapest alignment, so the
    // diff names only "end".
    ASSERT_FALSE(missing.same);
    EXPECT_EQ(missing.lines, (QStringList{"  head", "  r1", "  r2", "- end"}));
}
