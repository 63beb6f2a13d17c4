/*
 * Picks Qt's base translation file for the interface language and loads it from Qt's installed
 * translations folder. It then installs the translation on the application.
 */
#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kolbrix
{

bool installQtTranslations(QCoreApplication& app, Language lang)
{
    const char* code = nullptr;
    switch (lang) {
    case Language::DK:
        code = "da";
        break;
    case Language::D:
        code = "de";
        break;
    case Language::K:
        code = "zh_CN";
        break;
    case Language::GB:
        // English returns here, before any translator is created.
        return false;
    }
    // The application owns the translator. When loading fails it is deleted at once, so no unused
    // translator stays attached.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromLatin1(code),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace kolbrix
