#pragma once

#include "core/Prompter.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <deque>

namespace kolbrix::testing
{

// The scripted conversation for window tests (Qt Test): every question must be the next
// one expected, with its exact caption and text; mismatches are collected in `problems`.
class RecordingPrompter : public Prompter
{
public:
    struct Step {
        QString caption;
        QString text;
        Answer answer;
        std::optional<QString> input;
        bool pattern = false; // `text` is a regular expression the whole text must match
    };

    RecordingPrompter& expect(QString caption, QString text, Answer answer = Answer::Ok)
    {
        steps.push_back({std::move(caption), std::move(text), answer, std::nullopt});
        return *this;
    }
    // For a text that holds what a test cannot know before (a time of day in a folder name).
    RecordingPrompter& expectLike(QString caption, QString pattern, Answer answer = Answer::Ok)
    {
        steps.push_back({std::move(caption), std::move(pattern), answer, std::nullopt, true});
        return *this;
    }
    RecordingPrompter& expectInput(QString caption, QString prompt, std::optional<QString> reply)
    {
        steps.push_back({std::move(caption), std::move(prompt), Answer::Ok, std::move(reply)});
        return *this;
    }

    Answer ask(const QString& caption, const QString& text, MessageIcon icon, Buttons) override
    {
        lastIcon = icon;
        shown << text;
        if (steps.empty()) {
            problems << QStringLiteral("unexpected message: [%1] %2").arg(caption, text);
            return Answer::Cancel;
        }
        const Step s = steps.front();
        steps.pop_front();
        const bool same = s.pattern
                              ? QRegularExpression(QRegularExpression::anchoredPattern(s.text))
                                    .match(text)
                                    .hasMatch()
                              : s.text == text;
        if (s.caption != caption || !same)
            problems << QStringLiteral("expected [%1] %2, got [%3] %4")
                            .arg(s.caption, s.text, caption, text);
        return s.answer;
    }

    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString&) override
    {
        shown << prompt;
        if (steps.empty()) {
            problems << QStringLiteral("unexpected input box: [%1] %2").arg(caption, prompt);
            return std::nullopt;
        }
        const Step s = steps.front();
        steps.pop_front();
        if (s.caption != caption || s.text != prompt)
            problems << QStringLiteral("expected input [%1] %2, got [%3] %4")
                            .arg(s.caption, s.text, caption, prompt);
        return s.input;
    }

    // Everything expected was asked, and nothing else.
    QString verdict() const
    {
        QStringList all = problems;
        for (const Step& s : steps)
            all << QStringLiteral("never asked: [%1] %2").arg(s.caption, s.text);
        return all.join(u'\n');
    }

    std::deque<Step> steps;
    QStringList problems;
    QStringList shown;
    MessageIcon lastIcon = MessageIcon::None;
};

} // namespace kolbrix::testing
