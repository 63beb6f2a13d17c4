/*
 * Reads account formulas into terms and sorts formula texts by kind. parseFormula walks the text
 * once, making one FormulaTerm per stretch of digits plus the character that ends it, and carries
 * a "-" into the next term.
 */
#include "ledger/Formula.h"

namespace kolbrix::ledger
{

std::vector<FormulaTerm> parseFormula(const QString& formula)
{
    // The added tab makes sure the last term is also ended by a non-digit.
    const QString text = formula + u'\t';
    std::vector<FormulaTerm> terms;
    bool first = true;
    bool nextNegative = false;
    qsizetype i = 0;
    while (i < text.size()) {
        FormulaTerm term;
        term.negative = nextNegative;
        nextNegative = false;
        QString digits;
        for (; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // Only ASCII digits count, because QChar::isDigit alone also accepts digits of other
            // scripts.
            if (c.isDigit() && c.unicode() < 128) {
                digits += c;
                continue;
            }
            const bool sign = c == u'+' || c == u'-';
            if (sign) {
                term.absolute = true;
                if (c == u'-')
                    nextNegative = true;
            }
            if (first && sign)
                continue; // the first term takes signs as marks and reads on
            ++i;          // the character that ends the term belongs to it
            break;
        }
        // A term without digits, such as a lone separator, names account 0.
        term.account = digits.isEmpty() ? 0 : digits.toLongLong();
        terms.push_back(term);
        first = false;
    }
    return terms;
}

FormulaKind formulaKind(const QString& formula)
{
    const QString f = formula.trimmed();
    if (f.isEmpty())
        return FormulaKind::Empty;
    if (f == u"Sum")
        return FormulaKind::Sum;
    bool ok = false;
    f.toLongLong(&ok);
    return ok ? FormulaKind::Number : FormulaKind::Formula;
}

} // namespace kolbrix::ledger
