#pragma once

#include <QString>
#include <optional>

namespace kolbrix
{

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, Cancel, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

// Every question and notice of the logic goes through this interface: windows answer
// with message boxes, ledgerctl on the console, tests with a scripted conversation.
class Prompter
{
public:
    virtual ~Prompter() = default;

    virtual Answer ask(const QString& caption, const QString& text, MessageIcon icon,
                       Buttons buttons) = 0;
    // Returns nothing when the user cancels the input box.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& initial = {}) = 0;
    // An input box whose text is not shown as it is typed (codes). The same conversation as
    // input() wherever nothing is shown.
    virtual std::optional<QString> secretInput(const QString& caption, const QString& prompt)
    {
        return input(caption, prompt, {});
    }

    void information(const QString& caption, const QString& text)
    {
        ask(caption, text, MessageIcon::Information, Buttons::Ok);
    }
    void warning(const QString& caption, const QString& text)
    {
        ask(caption, text, MessageIcon::Warning, Buttons::Ok);
    }
    void error(const QString& caption, const QString& text)
    {
        ask(caption, text, MessageIcon::Error, Buttons::Ok);
    }
    bool yesNo(const QString& caption, const QString& text)
    {
        return ask(caption, text, MessageIcon::Question, Buttons::YesNo) == Answer::Yes;
    }
};

// Says everything on stderr and answers every question with yes / OK; for ledgerctl.
class ConsolePrompter : public Prompter
{
public:
    Answer ask(const QString& caption, const QString& text, MessageIcon icon,
               Buttons buttons) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
};

} // namespace kolbrix
