#pragma once

#include "core/Prompter.h"

#include <QStringList>

namespace kolbrix::testing
{

// Answers every question with yes / OK and keeps what was said, for conversations that
// carry the store's own words and are therefore read back rather than scripted.
struct ListeningPrompter : Prompter {
    QStringList said;
    Answer ask(const QString&, const QString& text, MessageIcon, Buttons buttons) override
    {
        said << text;
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

} // namespace kolbrix::testing
