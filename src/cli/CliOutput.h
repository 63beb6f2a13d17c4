#pragma once

#include "core/Prompter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

// What every ledgerctl command says: results on stdout, one line of failure on stderr.
namespace kolbrix::cli
{

inline void out(const QString& line)
{
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
}

// Pads to a width counted in characters, so that Danish letters keep the columns straight.
inline QString cell(const QString& text, int width)
{
    return text.leftJustified(width, u' ', false);
}

// One field of a CSV line. A text that a spreadsheet would take for a formula (a leading
// "=", "+", "-", "@", tab or carriage return) gets an apostrophe before it, as spreadsheets
// expect; numbers such as "-1.234,50" stay numbers.
inline QString csvField(const QString& v)
{
    QString q = v;
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    if (!q.isEmpty() && formulaStart.contains(q.front())) {
        bool number = q.size() > 1;
        for (qsizetype i = 1; i < q.size() && number; ++i)
            number = q[i].isDigit() || q[i] == u'.' || q[i] == u',' || q[i] == u' ';
        number = number && (q.front() == u'-' || q.front() == u'+') && q[1].isDigit();
        if (!number)
            q.prepend(u'\'');
    }
    if (!q.contains(u',') && !q.contains(u'"') && !q.contains(u'\n') && !q.contains(u'\r'))
        return q;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// The value of a date option: the whole argument must be the date, written YYYY-MM-DD.
inline std::optional<QDate> isoDateArgument(const QString& text)
{
    const QDate d =
        text.size() == 10 ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Returns the exit status of a failure.
inline int fail(const QString& line)
{
    QString one = line.simplified(); // one line, whatever the engine said
    std::fprintf(stderr, "ledgerctl: %s\n", one.toLocal8Bit().constData());
    return 1;
}

// Answers every question yes, except those whose yes would turn back from the action instead
// of confirming it, and keeps the last notice, so that a refusal is one line.
class AnsweringPrompter : public Prompter
{
public:
    explicit AnsweringPrompter(QStringList answeredNo = {}) : no_(std::move(answeredNo)) {}
    Answer ask(const QString&, const QString& text, MessageIcon, Buttons buttons) override
    {
        if (buttons == Buttons::YesNo)
            return no_.contains(text) ? Answer::No : Answer::Yes;
        if (buttons == Buttons::OkCancel)
            return Answer::Ok;
        said = text.trimmed();
        return Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QString said;

private:
    QStringList no_;
};

} // namespace kolbrix::cli
