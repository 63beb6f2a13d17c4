/*
 * Resolves a catalog message to a QString in one language. For each language it picks that
 * language's variant, falling back to English and then to Danish when a variant is null or empty.
 */
#include "core/Messages.h"

namespace kolbrix
{

namespace
{

bool filled(const char* text)
{
    return text != nullptr && *text != '\0';
}

QString text(const char* utf8)
{
    return utf8 == nullptr ? QString() : QString::fromUtf8(utf8);
}

} // namespace

QString tr(const MessageText& msg, Language lang)
{
    const char* english = filled(msg.gb) ? msg.gb : msg.dk;
    // Two-way messages never use the German or Chinese variants, even when they are filled.
    if (msg.choice == Choice::TwoWay)
        return text(lang == Language::GB ? english : msg.dk);

    switch (lang) {
    case Language::DK:
        return text(msg.dk);
    case Language::GB:
        return text(english);
    case Language::D:
        return text(filled(msg.de) ? msg.de : english);
    case Language::K:
        return text(filled(msg.cn) ? msg.cn : english);
    }
    return text(msg.dk);
}

} // namespace kolbrix
