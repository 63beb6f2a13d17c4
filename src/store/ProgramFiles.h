#pragma once

#include "core/Language.h"
#include "store/Paths.h"

namespace kolbrix::store
{

// The language code of "Lingu.inf" in AccFont, shared by all sets. A missing file is made
// with "DK" (when the folder can be written) and reads as Danish.
Language loadLanguage(const Paths& paths);
bool saveLanguage(const Paths& paths, Language lang);

// The first start of the installation: "Update.inf" in AccFont is missing.
bool isFirstStart(const Paths& paths);
// Marks the installation as started once.
bool markStarted(const Paths& paths);

} // namespace kolbrix::store
