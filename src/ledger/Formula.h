#pragma once

#include <QString>
#include <vector>

namespace kolbrix::ledger
{

// One term of an account formula such as "1000 2000-3000".
struct FormulaTerm {
    qint64 account = 0;    // the term's digits; none names account 0
    bool absolute = false; // a "+" or "-" was met in the term: |K - D|, debit and credit swap
    bool negative = false; // a "-" in the term before: the value counts negative
};

// Reads a formula from the left. The first term collects digits and takes "+" and "-" as
// marks only, ending at any other character; every later term ends at any non-digit,
// signs included. A sign marks the term it ends, and a "-" makes the next term negative.
// So "1000 2000-3000" is value(1000) + |value(2000)| - value(3000), and "1000+2000" is
// the single account 10002000.
std::vector<FormulaTerm> parseFormula(const QString& formula);

// What a formula is: nothing, the word "Sum", a whole number (a range start on a sum
// account), or a formula of account numbers.
enum class FormulaKind { Empty, Sum, Number, Formula };
FormulaKind formulaKind(const QString& formula);

} // namespace kolbrix::ledger
