#pragma once

#include "core/Language.h"

class QCoreApplication;

namespace kolbrix
{

// Qt's own texts (the standard buttons "Ja", "Nej", "Luk", the file dialog) in the
// interface language, from the translations installed with Qt (Debian's
// qt6-translations-l10n). English needs none. Returns whether a translation was installed.
bool installQtTranslations(QCoreApplication& app, Language lang);

} // namespace kolbrix
