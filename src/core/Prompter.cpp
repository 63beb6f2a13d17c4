/*
 * Answers every question on the console without waiting. It prints "caption: text", or the text
 * alone when the caption is blank, as one stderr line. It gives Yes for YesNo, Cancel for Cancel
 * and Ok for anything else. An input request returns nothing, as a cancelled box would.
 */
#include "core/Prompter.h"

#include <cstdio>

namespace kolbrix
{

Answer ConsolePrompter::ask(const QString& caption, const QString& text, MessageIcon,
                            Buttons buttons)
{
    const QString line = caption.trimmed().isEmpty()
                             ? text.trimmed()
                             : caption.trimmed() + QStringLiteral(": ") + text.trimmed();
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    switch (buttons) {
    case Buttons::YesNo:
        return Answer::Yes;
    case Buttons::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

std::optional<QString> ConsolePrompter::input(const QString&, const QString&, const QString&)
{
    return std::nullopt;
}

} // namespace kolbrix
