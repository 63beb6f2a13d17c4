#include "invoicing/PaymentReference.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace kolbrix::invoicing;

// Expected identifiers worked out by hand by the rule in PaymentReference.h: the document
// number right-aligned in eight digits (zeros on the left), six of the account number (padded
// with zeros on the left), and the modulus-10 check digit over weights 1, 2, 1, 2, ...
TEST(PaymentReference, IdentifierTable)
{
    struct Case {
        const char* document;
        const char* account;
        const char* expected; // nullptr: no identifier
    };
    const Case cases[] = {
        // (1·2) + 2 + (3·2) + 1 + (1·2) = 13: check digit 7
        {"123", "100001", "000001231000017"},
        // 9 + (18: 9) + (16: 7) + 2 = 27: 3; a five-digit supplier account padded on the left
        {"99", "80001", "000000990800013"},
        // 2 + (16: 7) + 1 = 10: a sum ending in 0 gives 0
        {"28", "100000", "000000281000000"},
        // the largest number with room
        {"99999999", "100001", "999999991000015"},
        // a one-digit account is padded to six
        {"1", "7", "000000010000073"},
        // only the first six characters of a longer account number
        {"20260001", "1234567", "202600011234567"},
        {" 42 ", "100003", "000000421000035"},
        // no room, or no whole number: no identifier rather than one of another invoice
        {"123456789", "100001", nullptr},
        {"12A4", "100002", nullptr},
        {"", "100001", nullptr},
        {"0", "100001", nullptr},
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

// Invoices 1, 10 and 100 (and 2, 20) of one customer: each its own identifier, each with a
// check digit that makes the weighted sum of all fifteen digits end in 0.
TEST(PaymentReference, EveryDocumentItsOwnIdentifier)
{
    QStringList ids;
    for (const char* n : {"1", "10", "100", "2", "20"}) {
        const auto id = paymentIdentifier(QString::fromLatin1(n), QStringLiteral("100001"));
        ASSERT_TRUE(id) << n;
        ASSERT_EQ(id->size(), 15);
        int sum = 0;
        for (int i = 0; i < 15; ++i) {
            int v = id->at(i).digitValue() * (i % 2 == 0 ? 1 : 2);
            sum += v > 9 ? v - 9 : v;
        }
        // The check digit stands at an odd position (weight 1), so the whole sum ends in 0.
        EXPECT_EQ(sum % 10, 0) << qPrintable(*id);
        EXPECT_FALSE(ids.contains(*id)) << qPrintable(*id);
        ids << *id;
    }
    EXPECT_EQ(ids.at(0), QStringLiteral("000000011000015"));
    EXPECT_EQ(ids.at(1), QStringLiteral("000000101000016"));
    EXPECT_EQ(ids.at(2), QStringLiteral("000001001000015"));
}

TEST(PaymentReference, LineFields)
{
    const auto line =
        paymentLine(QStringLiteral("123"), QStringLiteral("100001"), QStringLiteral("87654321"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->cardType, QStringLiteral("+71<"));
    EXPECT_EQ(line->identifier, QStringLiteral("000001231000017"));
    EXPECT_EQ(line->creditor, QStringLiteral("87654321"));
    EXPECT_EQ(
        paymentLine(QStringLiteral("1"), QStringLiteral("7"), {}, QStringLiteral("73"))->cardType,
        QStringLiteral("+73<"));
    EXPECT_FALSE(paymentLine(QStringLiteral("1"), QStringLiteral("x"), {}));
}
