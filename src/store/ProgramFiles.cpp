/*
 * Reads and writes the small program-wide settings files in AccFont, which hold the language code,
 * the number format choice and the first-start marker.
 */
#include "store/ProgramFiles.h"

#include "store/SettingsFile.h"

namespace kolbrix::store
{

namespace
{
QString linguFile(const Paths& paths)
{
    return paths.accFontFile(QStringLiteral("Lingu.inf"));
}
QString updateFile(const Paths& paths)
{
    return paths.accFontFile(QStringLiteral("Update.inf"));
}
} // namespace

Language loadLanguage(const Paths& paths)
{
    const QString file = linguFile(paths);
    // A missing file is created with "DK". Whether or not that write succeeds, the result is
    // Danish.
    if (!settings::exists(file)) {
        settings::writeLine(file, QStringLiteral("DK"));
        return Language::DK;
    }
    return languageFromCode(settings::readLine(file).trimmed());
}

bool saveLanguage(const Paths& paths, Language lang)
{
    return settings::writeLine(linguFile(paths), languageCode(lang));
}

bool isFirstStart(const Paths& paths)
{
    return !settings::exists(updateFile(paths));
}

bool markStarted(const Paths& paths)
{
    // The contents are fixed; isFirstStart() looks only at whether the file exists.
    return settings::writeLine(updateFile(paths), QStringLiteral("System file: FD/HD: 02.02.06"));
}

namespace
{
QString numberFormatFile(const Paths& paths)
{
    return paths.accFontFile(QStringLiteral("Talformat.inf"));
}
} // namespace

std::optional<NumberFormat> loadNumberFormatChoice(const Paths& paths)
{
    return numberFormatFromCode(settings::readLine(numberFormatFile(paths)));
}

bool saveNumberFormatChoice(const Paths& paths, NumberFormat fmt)
{
    return settings::writeLine(numberFormatFile(paths), numberFormatCode(fmt));
}

NumberFormat startNumberFormat(const Paths& paths, const QLocale& regional)
{
    // The region decides only when loadNumberFormatChoice gives nothing.
    return loadNumberFormatChoice(paths).value_or(numberFormatFromLocale(regional));
}

} // namespace kolbrix::store
