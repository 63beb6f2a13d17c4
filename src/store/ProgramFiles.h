#pragma once

#include "core/Language.h"
#include "core/NumberFormat.h"
#include "store/Paths.h"

#include <QLocale>
#include <optional>

namespace kolbrix::store
{

// The language code of "Lingu.inf" in AccFont, shared by all sets. A missing file is made
// with "DK" (when the folder can be written) and reads as Danish.
Language loadLanguage(const Paths& paths);
bool saveLanguage(const Paths& paths, Language lang);

// The number format chosen in "Hjælp", kept in "Talformat.inf" beside "Lingu.inf"; it wins
// over the region at the next start. Nothing when no choice was made.
std::optional<NumberFormat> loadNumberFormatChoice(const Paths& paths);
bool saveNumberFormatChoice(const Paths& paths, NumberFormat fmt);
// The number format a run starts with: the user's choice, else the region's.
NumberFormat startNumberFormat(const Paths& paths, const QLocale& regional);

// The first start of the installation: "Update.inf" in AccFont is missing.
bool isFirstStart(const Paths& paths);
// Marks the installation as started once.
bool markStarted(const Paths& paths);

} // namespace kolbrix::store
