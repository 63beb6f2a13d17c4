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
    const QChar dec = decimalSeparator(fmt);
    const QChar dropped = fmt == NumberFormat::US ? u',' : u'.';
    const bool othersRestart = fmt != NumberFormat::NO;

    NumberReadResult result;
    int separators = 0;
    for (QChar c : untilTab(typed)) {
        if (isAsciiDigit(c) || c == u'-') {
            result.clean += c;
        } else if (c == dec) {
            if (++separators > 1) {
                result.clean.clear();
                result.warning = tooManySeparatorsWarning(fmt);
                return result;
            }
            result.clean += c;
        } else if (c == dropped) {
            continue;
        } else if (othersRestart) {
            result.clean.clear();
            separators = 0;
        }
    }
    result.value = parseAmount(result.clean, fmt);
    return result;
}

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
    m_lastPassed = fieldText;
    return result;
}

} // namespace kolbrix
