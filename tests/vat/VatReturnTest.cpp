/*
 * Checks the VAT return against ledger postings made through the same paths the program uses: cash
 * lines go through the cash poster, and invoices are written row by row as invoice posting would
 * write them. Each test fills the books with postings inside and outside a quarter. It then
 * compares the output, input and foreign VAT of the return and the amount due, and compares them
 * against the VAT account balances that period calculation ("Beregn") leaves on the header rows
 * inserted in SetUp.
 */
#include "vat/VatReturn.h"
#include "cash/CashPosting.h"
#include "ledger/PeriodCalculation.h"
#include "ledger/Posting.h"
#include "store/SettingsFile.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDir>

using namespace kolbrix;
using namespace kolbrix::cash;
using B = kolbrix::testing::CashBooks;

namespace
{

// Fixture shared by both tests, holding a fresh set of cash books, a scripted prompter for the
// cash poster and a posting writer bound to the books' connection.
class VatReturnTest : public ::testing::Test
{
protected:
    kolbrix::testing::CashBooks books;
    kolbrix::testing::ScriptedPrompter prompter;
    ledger::PostingWriter writer{*books.conn, NumberFormat::DK};

    void SetUp() override
    {
        // The ledger header rows "Beregn" writes the VAT accounts' figures into.
        books.exec(QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Art) VALUES "
                                  "(6910, 'Salgsmoms', 'Oskr'), (6920, 'Købsmoms', 'Oskr')"));
    }

    // Amounts are strings in Danish number format, since the cash line is built and posted with
    // NumberFormat::DK.
    void postCash(Kind kind, qint64 to, qint64 from, const char* gross, const char* net,
                  const char* vat, QDate date)
    {
        CashLine l = books.line(kind, to, from, gross, net, vat);
        l.date = date;
        // The line is stored before it is posted and carries the id it was stored under.
        l.id = insertLine(*books.conn, l);
        // A new poster is built for each line, reading the posting setup from the books each time.
        CashPoster poster(*books.conn, PostingSetup::read(*books.conn, true), NumberFormat::DK,
                          prompter, Language::DK);
        // An ASSERT inside a helper ends only this helper, so the calling test goes on after a
        // failed post.
        ASSERT_TRUE(poster.postLine(l));
    }

    // The rows of an invoice as invoice posting writes them: the counterpart, the lines and
    // the VAT row on the VAT account of the document's kind.
    void postInvoice(bool sales, double net, double vat, QDate date)
    {
        const auto row = [&](qint64 account, ledger::Side side, double amount) {
            ledger::PostingRow r;
            r.account = account;
            r.accountName = books.nameOf(account);
            r.date = date;
            r.side = side;
            r.amount = Amount::fromDouble(amount);
            r.voucher = sales ? QStringLiteral("Fak.1") : QStringLiteral("KFak.1");
            writer.write(r);
        };
        using ledger::Side;
        // Sales credit output VAT and purchases debit input VAT, so the two VAT accounts take
        // opposite sides.
        if (sales) {
            row(B::Customer, Side::Debit, net + vat);
            row(B::Sales, Side::Credit, net);
            row(B::SalesVat, Side::Credit, vat);
        } else {
            row(B::Supplier, Side::Credit, net + vat);
            row(B::Adverts, Side::Debit, net);
            row(B::PurchaseVat, Side::Debit, vat);
        }
    }

    // Reads the balance that period calculation wrote into the 'Oskr' header row of the account.
    double balanceAfterBeregn(qint64 account)
    {
        return books
            .scalar(QStringLiteral("SELECT Bsaldo FROM Bogtab WHERE Kontonummer = :nr "
                                   "AND Art = 'Oskr'"),
                    account)
            .toDouble();
    }
};

TEST_F(VatReturnTest, TheVatDueIsOutputLessInputVatAndMatchesTheVatAccounts)
{
    const QDate from(2026, 1, 1), to(2026, 3, 31);
    postCash(Kind::Income, B::Bank, B::Sales, "1.250,00", "1.000,00", "250,00", {2026, 2, 1});
    postCash(Kind::Expense, B::Adverts, B::Bank, "125,00", "100,00", "25,00", {2026, 2, 2});
    // Posted on the quarter's last day, and the purchase invoice below on its first, so both
    // bounds of the period count.
    postInvoice(true, 2000, 500, {2026, 3, 31});
    postInvoice(false, 800, 200, {2026, 1, 1});
    // Outside the period, as is the cash expense of 31 December 2025 below, so neither counts.
    // Output VAT is 250 + 500 = 750 and input VAT is 25 + 200 = 225.
    postInvoice(true, 4000, 1000, {2026, 4, 1}); // the next period
    postCash(Kind::Expense, B::Adverts, B::Bank, "50,00", "40,00", "10,00", {2025, 12, 31});

    const vat::VatReturn r = vat::vatReturn(*books.conn, books.set.folder(), from, to);
    EXPECT_EQ(r.salesVat.amount, Amount(750, 0));
    EXPECT_EQ(r.purchaseVat.amount, Amount(225, 0));
    EXPECT_EQ(r.foreignVat.amount, Amount());
    EXPECT_TRUE(r.foreignVat.accounts.empty());
    // 750 - 225 = 525.
    EXPECT_EQ(r.due(), Amount(525, 0));
    ASSERT_EQ(r.salesVat.accounts.size(), 1u);
    EXPECT_EQ(r.salesVat.accounts[0].number, B::SalesVat);
    EXPECT_EQ(r.salesVat.accounts[0].name, QStringLiteral("Salgsmoms"));
    EXPECT_EQ(r.purchaseVat.accounts[0].number, B::PurchaseVat);

    // The VAT accounts after "Beregn" of the same period: output VAT negative, input positive.
    ledger::PeriodCalculation(*books.conn, NumberFormat::DK).run(from, to);
    // Output VAT sits as a credit balance, so its sign is flipped before comparing.
    EXPECT_DOUBLE_EQ(-balanceAfterBeregn(B::SalesVat), r.salesVat.amount.toDouble());
    EXPECT_DOUBLE_EQ(balanceAfterBeregn(B::PurchaseVat), r.purchaseVat.amount.toDouble());

    // More input than output VAT is refunded: the due amount turns negative.
    const vat::VatReturn jan = vat::vatReturn(*books.conn, books.set.folder(), from, {2026, 1, 31});
    EXPECT_EQ(jan.due(), -Amount(200, 0));
}

// Foreign VAT is read from an account number kept in a settings file in the books' folder, and it
// counts only once that file names an account.
TEST_F(VatReturnTest, VatOnPurchasesAbroadCountsOnlyWhenItsAccountIsChosen)
{
    books.account(6930, QStringLiteral("Moms af varekøb i udlandet"), QStringLiteral("0"),
                  QStringLiteral("Ja"));
    ledger::PostingRow r;
    r.account = 6930;
    r.accountName = QStringLiteral("Moms af varekøb i udlandet");
    r.date = QDate(2026, 2, 1);
    r.side = ledger::Side::Credit;
    r.amount = Amount(40, 0);
    writer.write(r);
    const QDate from(2026, 1, 1), to(2026, 3, 31);
    // No file yet, so the credit of 40 on account 6930 stays out of the return.
    EXPECT_EQ(vat::vatReturn(*books.conn, books.set.folder(), from, to).due(), Amount());
    // A file line that names no account number leaves the amount due unchanged, as with no file.
    for (const char* unreadable : {"", "abc"}) {
        ASSERT_TRUE(store::settings::writeLine(
            QDir(books.set.folder()).filePath(QString::fromLatin1(vat::kForeignVatFile)),
            QString::fromLatin1(unreadable)));
        EXPECT_EQ(vat::vatReturn(*books.conn, books.set.folder(), from, to).due(), Amount());
    }
    ASSERT_TRUE(store::settings::writeLine(
        QDir(books.set.folder()).filePath(QString::fromLatin1(vat::kForeignVatFile)),
        QStringLiteral("6930")));
    const vat::VatReturn withAbroad = vat::vatReturn(*books.conn, books.set.folder(), from, to);
    EXPECT_EQ(withAbroad.foreignVat.amount, Amount(40, 0));
    // Output and input VAT are both zero here, so the 40 of foreign VAT alone makes up the amount
    // due.
    EXPECT_EQ(withAbroad.due(), Amount(40, 0));
    ASSERT_EQ(withAbroad.foreignVat.accounts.size(), 1u);
    EXPECT_EQ(withAbroad.foreignVat.accounts[0].number, 6930);
}

} // namespace
