#include "invoicing/PaymentReference.h"

#include <gtest/gtest.h>

using namespace kolbrix::invoicing;

// Expected identifiers worked out by hand by the rule in PaymentReference.h: eight digits of
// the document number (zeros after its leading digits), six of the account number (padded
// with zeros on the left), and the modulus-10 check digit over weights 1, 2, 1, 2, ...
TEST(PaymentReference, IdentifierTable)
{
    struct Case {
        const char* document;
        const char* account;
        const char* expected; // nullptr: no identifier
    };
    const Case cases[] = {
        // 1+4+3+1+2 = 11: check digit 9
        {"123", "100001", "123000001000019"},
        // 9 + (18: 9) + (16: 7) + 2 = 27: 3; a five-digit supplier account padded on the left
        {"99", "80001", "990000000800013"},
        // 2 + (16: 7) + 1 = 10: a sum ending in 0 gives 0
        {"28", "100000", "280000001000000"},
        // only the first eight digits of a longer number
        {"123456789", "100001", "123456781000019"},
        // a letter ends the leading digits: the rest is zeros
        {"12A4", "100002", "120000001000020"},
        // a one-digit account is padded to six
        {"1", "7", "100000000000074"},
        // only the first six characters of a longer account number
        {"20260001", "1234567", "202600011234567"},
        {" 42 ", "100003", "420000001000035"},
        {"", "100001", "000000001000017"},
        {"101", "", nullptr},
        {"101", "K-1001", nullptr},
        {"101", "10 001", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.document) + " / " + c.account);
        const auto id =
            paymentIdentifier(QString::fromLatin1(c.document), QString::fromLatin1(c.account));
        if (!c.expected) {
            EXPECT_FALSE(id);
            continue;
        }
        ASSERT_TRUE(id);
        EXPECT_EQ(id->toStdString(), c.expected);
    }
}

TEST(PaymentReference, LineFields)
{
    const auto line =
        paymentLine(QStringLiteral("123"), QStringLiteral("100001"), QStringLiteral("87654321"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->cardType, QStringLiteral("+71<"));
    EXPECT_EQ(line->identifier, QStringLiteral("123000001000019"));
    EXPECT_EQ(line->creditor, QStringLiteral("87654321"));
    EXPECT_EQ(
        paymentLine(QStringLiteral("1"), QStringLiteral("7"), {}, QStringLiteral("73"))->cardType,
        QStringLiteral("+73<"));
    EXPECT_FALSE(paymentLine(QStringLiteral("1"), QStringLiteral("x"), {}));
}
