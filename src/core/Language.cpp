#include "core/Language.h"

namespace kolbrix
{

QString languageCode(Language lang)
{
    switch (lang) {
    case Language::GB:
        return QStringLiteral("GB");
    case Language::D:
        return QStringLiteral("D");
    case Language::K:
        return QStringLiteral("K");
    case Language::DK:
        break;
    }
    return QStringLiteral("DK");
}

Language languageFromCode(const QString& code)
{
    // The code comes from the first line of a settings file that may carry a Windows line end.
    const QString c = code.trimmed();
    if (c == u"GB")
        return Language::GB;
    if (c == u"D")
        return Language::D;
    if (c == u"K")
        return Language::K;
    return Language::DK;
}

} // namespace kolbrix
