#pragma once

#include "core/Amount.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Prompter.h"

#include <QString>
#include <optional>

namespace kolbrix
{

// What reading a typed number gives: either a warning, after which the field keeps its
// text as typed, or the clean text that replaces the field's text.
struct NumberReadResult {
    std::optional<MessageText> warning; // shown with an OK button
    QString clean;
    std::optional<Amount> value; // the clean text's value, when it converts

    bool converts() const { return value.has_value(); }
};

// A typed text that is not a number and cannot become one by typing on.
inline constexpr MessageText NotANumberTyped{
    Choice::TwoWay,
    "Teksten kan ikke læses som et tal. Brug cifre, højst ét decimaltegn og "
    "tusindtalsadskillere kun mellem grupper af tre cifre.",
    "The text cannot be read as a number. Use digits, at most one decimal sign, and "
    "thousands separators only between groups of three digits."};

// Reads a typed number (up to a tab) by the one number reader, readNumberText(): a number
// gives its value and its text without thousands separators ("1.234,50" → "1234,50" in DK);
// a text that can still become one as the user types on ("-", "1.", "1.2") gives neither and
// no warning, so nothing is read before it is complete; anything else ("kr 10", "1 000" in
// DK, "2x5") warns, and the field keeps its text. Two decimal separators give their own
// warning.
NumberReadResult normalizeTypedNumber(const QString& typed, NumberFormat fmt);

// In the US format, a typed amount whose last comma is followed by exactly two digits
// ("1250,00") almost surely means a decimal comma; the user is asked before it is read.
bool looksLikeDecimalComma(const QString& typed, NumberFormat fmt);

// The warning for a second decimal separator in the given format.
const MessageText& tooManySeparatorsWarning(NumberFormat fmt);

// What a key release in the cash journal's amount field leads to.
struct AmountKeyCheckResult {
    std::optional<MessageText> warning;
    Buttons buttons = Buttons::Ok;      // OK for a second comma, Cancel for a minus sign
    std::optional<QString> replacement; // the field's text after the warning
};

// The fixed check on every key release in the cash journal's amount field, whatever the
// number format: the field is read in runs of digits and commas. A second comma in a run
// puts back the text of the last check that passed; a minus sign leaves the digits of its
// run before it, with a comma written as a full stop. One object per field, since it
// remembers the text to put back.
class AmountKeyCheck
{
public:
    AmountKeyCheckResult check(const QString& fieldText);
    const QString& lastPassed() const { return m_lastPassed; }

private:
    QString m_lastPassed;
};

} // namespace kolbrix
