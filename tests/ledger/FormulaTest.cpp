/*
 * Checks how parseFormula splits an account formula into terms, and how formulaKind sorts a
 * formula text into a kind. Each case pins the parser's reading, including the flags on terms that
 * sit next to '+' or '-'.
 */
#include "ledger/Formula.h"

#include <gtest/gtest.h>

using namespace kolbrix::ledger;

// Each row gives a term's account, then its absolute flag, then its negative flag. In "1000
// 2000-3000-4000", 3000 is both absolute and negative because it stands between two minus signs,
// while 4000 is only negative.
TEST(Formula, TermsAsRead)
{
    struct Case {
        const char* formula;
        std::vector<FormulaTerm> terms;
    } cases[] = {
        {"1000 2000-3000", {{1000, false, false}, {2000, true, false}, {3000, false, true}}},
        {"1000 2000", {{1000, false, false}, {2000, false, false}}},
        {"1000+2000", {{10002000, true, false}}},
        {"-1000", {{1000, true, false}}},
        {"1000 2000+3000", {{1000, false, false}, {2000, true, false}, {3000, false, false}}},
        {"1000 2000-3000-4000",
         {{1000, false, false}, {2000, true, false}, {3000, true, true}, {4000, false, true}}},
        // A second separator starts a term without digits: account 0.
        {"1000  2000", {{1000, false, false}, {0, false, false}, {2000, false, false}}},
    };
    // The size is asserted first, so a case with a different term count stops before the per-term
    // loop can index past either vector.
    for (const Case& c : cases) {
        const std::vector<FormulaTerm> got = parseFormula(QString::fromLatin1(c.formula));
        ASSERT_EQ(got.size(), c.terms.size()) << c.formula;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].account, c.terms[i].account) << c.formula << " term " << i;
            EXPECT_EQ(got[i].absolute, c.terms[i].absolute) << c.formula << " term " << i;
            EXPECT_EQ(got[i].negative, c.terms[i].negative) << c.formula << " term " << i;
        }
    }
}

TEST(Formula, Kinds)
{
    // A null string is Empty, the word "Sum" is Sum, a lone account number is Number, and anything
    // with more than one term is Formula.
    EXPECT_EQ(formulaKind(QString()), FormulaKind::Empty);
    EXPECT_EQ(formulaKind(QStringLiteral("Sum")), FormulaKind::Sum);
    EXPECT_EQ(formulaKind(QStringLiteral("4000")), FormulaKind::Number);
    EXPECT_EQ(formulaKind(QStringLiteral("1000 2000")), FormulaKind::Formula);
}
