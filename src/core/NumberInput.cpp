/*
 * Checks numbers as they are typed into fields. normalizeTypedNumber() reads only the text before
 * the first tab, through readNumberText(). A number becomes its clean text and value. A text that
 * would still read once zeros are added passes with no warning. Anything else keeps its text and
 * gets a warning. AmountKeyCheck is a separate check that ignores the number format and remembers
 * the last text that passed, so it can be put back.
 */
#include "core/NumberInput.h"

#include "core/MessageCatalog.h"

namespace kolbrix
{

namespace
{

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The typed text up to its first tab, the end mark of the scans.
QStringView untilTab(const QString& text)
{
    const qsizetype tab = text.indexOf(u'\t');
    return tab < 0 ? QStringView(text) : QStringView(text).left(tab);
}

} // namespace

// DK, and any value the switch does not name, falls through to the DK warning.
const MessageText& tooManySeparatorsWarning(NumberFormat fmt)
{
    switch (fmt) {
    case NumberFormat::US:
        return msg::TooManyPointsUS;
    case NumberFormat::NO:
        return msg::TooManyCommasNO;
    case NumberFormat::DK:
        break;
    }
    return msg::TooManyCommasDK;
}

// Only the US format is checked. For "1250,00" the last comma is at 4 and the size is 7, and 7 - 4
// = 3 with two digits after it, so the answer is true. For "1,250" it is 5 - 1 = 4, so the answer
// is false.
bool looksLikeDecimalComma(const QString& typed, NumberFormat fmt)
{
    if (fmt != NumberFormat::US)
        return false;
    const QString text = untilTab(typed).toString().trimmed();
    const qsizetype comma = text.lastIndexOf(u',');
    return comma >= 0 && text.size() - comma == 3 && isAsciiDigit(text[comma + 1]) &&
           isAsciiDigit(text[comma + 2]);
}

NumberReadResult normalizeTypedNumber(const QString& typed, NumberFormat fmt)
{
    NumberReadResult result;
    const QString text = untilTab(typed).toString().trimmed();
    if (text.isEmpty())
        return result;
    const QChar dec = decimalSeparator(fmt);
    const NumberText n = readNumberText(text, fmt);
    if (n.given()) {
        // Only digits, the minus and the format's decimal separator are kept, so thousands
        // separators (the NO blanks included) drop out: "1.234,50" in DK becomes "1234,50".
        for (QChar c : text)
            if (isAsciiDigit(c) || c == u'-' || c == dec)
                result.clean += c;
        result.value = n.value;
        return result;
    }
    result.clean = text;
    // For example "1,2,3" in DK. This gets the separator warning before the look-ahead below is
    // tried.
    if (text.count(dec) > 1) {
        result.warning = tooManySeparatorsWarning(fmt);
        return result;
    }
    // Still on its way to a number: "1.2" may become "1.234", "-" a negative amount.
    for (const char* more : {"0", "00", "000"})
        if (readNumberText(text + QLatin1String(more), fmt).given())
            return result;
    // No padding made it read. "1." passes as "1.000" and "-" passes as "-0", but "kr 10" fails
    // with every padding.
    result.warning = NotANumberTyped;
    return result;
}

// The scan stops at the first fault. For "12,5-" the run is "12.5" when the minus comes, so "12.5"
// is put back with Cancel. Any other character resets both the run and the comma count, so "1,2
// 3,4" passes.
AmountKeyCheckResult AmountKeyCheck::check(const QString& fieldText)
{
    AmountKeyCheckResult result;
    QString run;
    int commas = 0;
    for (QChar c : untilTab(fieldText)) {
        if (isAsciiDigit(c)) {
            run += c;
        } else if (c == u',') {
            if (++commas > 1) {
                result.warning = msg::TooManyCommasDK;
                result.buttons = Buttons::Ok;
                result.replacement = m_lastPassed;
                return result;
            }
            run += u'.';
        } else if (c == u'-') {
            result.warning = msg::MinusNotValid;
            result.buttons = Buttons::Cancel;
            result.replacement = run;
            return result;
        } else {
            run.clear();
            commas = 0;
        }
    }
    // Only a text that gets through the whole scan is remembered. Before the first pass this is
    // empty, so a second comma then puts back an empty text.
    m_lastPassed = fieldText;
    return result;
}

} // namespace kolbrix
