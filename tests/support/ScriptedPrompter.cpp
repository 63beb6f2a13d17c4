/*
 * Checks each question the logic asks against a queue of expected steps, reporting any difference
 * as a test failure but still giving the scripted answer. expect and expectInput append steps and
 * return the prompter for chaining. ask and input each take one step from the front, so the order
 * of the script must be the order of the questions. verifyDone reports steps left unasked, and the
 * destructor calls it if the test did not.
 */
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace kolbrix::testing
{

ScriptedPrompter& ScriptedPrompter::expect(QString caption, QString text, Answer answer)
{
    steps_.push_back({std::move(caption), std::move(text), answer, std::nullopt});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectInput(QString caption, QString prompt,
                                                std::optional<QString> reply)
{
    steps_.push_back({std::move(caption), std::move(prompt), Answer::Ok, std::move(reply)});
    return *this;
}

Answer ScriptedPrompter::ask(const QString& caption, const QString& text, MessageIcon icon, Buttons)
{
    lastIcon = icon;
    // With no step left, the question is reported and answered Cancel.
    if (steps_.empty()) {
        ADD_FAILURE() << "unexpected message: [" << caption.toStdString() << "] "
                      << text.toStdString();
        return Answer::Cancel;
    }
    // The step is taken even on a mismatch, so later questions are still compared with their own
    // steps.
    Step s = steps_.front();
    steps_.pop_front();
    EXPECT_EQ(caption.toStdString(), s.caption.toStdString());
    EXPECT_EQ(text.toStdString(), s.text.toStdString());
    return s.answer;
}

std::optional<QString> ScriptedPrompter::input(const QString& caption, const QString& prompt,
                                               const QString&)
{
    if (steps_.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return std::nullopt;
    }
    // A step queued by expect() met here yields its empty input, so the box returns no text.
    Step s = steps_.front();
    steps_.pop_front();
    EXPECT_EQ(caption.toStdString(), s.caption.toStdString());
    EXPECT_EQ(prompt.toStdString(), s.text.toStdString());
    return s.input;
}

void ScriptedPrompter::verifyDone()
{
    // Set and cleared here so that the destructor does not report the same leftover steps a second
    // time.
    verified_ = true;
    for (const Step& s : steps_)
        ADD_FAILURE() << "expected message never shown: " << s.text.toStdString();
    steps_.clear();
}

ScriptedPrompter::~ScriptedPrompter()
{
    if (!verified_)
        verifyDone();
}

} // namespace kolbrix::testing
