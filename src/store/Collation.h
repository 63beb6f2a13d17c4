#pragma once

#include <QStringView>

namespace kolbrix::store
{

// Danish alphabetical order without regard to case: a..z, then æ (ä), ø (ö), å.
// Accented letters sort with their base letter. Returns <0, 0 or >0.
int compareDanish(QStringView a, QStringView b);

// The name under which the order is known to SQL.
inline constexpr const char* kDanishCollation = "DANISH";

} // namespace kolbrix::store
