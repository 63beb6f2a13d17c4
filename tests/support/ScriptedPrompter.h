#pragma once

#include "core/Prompter.h"

#include <QString>
#include <deque>
#include <optional>

namespace kolbrix::testing
{

// A conversation written in advance: every question the logic asks must be the next one
// expected, with its exact caption and text, and gets the scripted answer.
class ScriptedPrompter : public Prompter
{
public:
    struct Step {
        QString caption;
        QString text;
        Answer answer = Answer::Ok;
        std::optional<QString> input; // for input boxes
    };

    ScriptedPrompter& expect(QString caption, QString text, Answer answer = Answer::Ok);
    ScriptedPrompter& expectInput(QString caption, QString prompt, std::optional<QString> reply);

    Answer ask(const QString& caption, const QString& text, MessageIcon icon,
               Buttons buttons) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
    // Counts the input boxes that hide what is typed, then answers as input() does.
    std::optional<QString> secretInput(const QString& caption, const QString& prompt) override
    {
        ++secretInputs;
        return input(caption, prompt, {});
    }
    int secretInputs = 0;

    // Fails the test when expected questions were never asked.
    void verifyDone();
    ~ScriptedPrompter() override;

    MessageIcon lastIcon = MessageIcon::None;

private:
    std::deque<Step> steps_;
    bool verified_ = false;
};

} // namespace kolbrix::testing
