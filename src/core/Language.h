#pragma once

#include <QString>

namespace kolbrix
{

// The process-wide user-interface language, as kept in "Lingu.inf".
enum class Language { DK, GB, D, K };

QString languageCode(Language lang);
// Unknown or empty codes read as Danish.
Language languageFromCode(const QString& code);

} // namespace kolbrix
