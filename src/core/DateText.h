#pragma once

#include "core/Language.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kolbrix
{

// How dates are shown and typed, whatever the locale of the machine: "dd.MM.yyyy" in the
// Danish interface (and German and Chinese), the British short form "dd/MM/yyyy" in the
// English one. Both put the day first, so typed dates read the same way in every language.
QString datePattern(Language lang);
QString formatDate(const QDate& date, Language lang);
// The form to type, for messages: "dd.mm.åååå", "dd/mm/yyyy".
QString dateHint(Language lang);

// A typed date: day, month and year separated by ".", "-" or "/" (one kind per date), or
// six or eight digits without separators. A two-digit year lies in 1980-2079. Nothing
// for an impossible date (31.02.2026) or any other text.
std::optional<QDate> readTypedDate(const QString& typed);

} // namespace kolbrix
