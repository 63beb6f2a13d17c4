/*
 * Exercises ledgerctl's invoice commands end to end (new, list, show, post, pay and convert) and
 * the one-line refusals of bad input. invoice prepends "invoice" and appends "--format DK".
 * newAccount runs "accounts new" and returns the printed account number. scalar opens the
 * installation's database to count rows and read counters. Amounts are typed and compared in
 * Danish form, with a decimal comma and a thousands dot. A line's fields run
 * text;quantity;price;discount %;account;VAT %;stock number, as the refusal messages name them.
 */
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/SetDatabase.h"
#include "tests/support/LedgerctlRun.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::testing;

namespace
{

struct LedgerctlInvoice : LedgerctlInstall {
    CtlRun invoice(QStringList args)
    {
        args.prepend(QStringLiteral("invoice"));
        return run(args + QStringList{QStringLiteral("--format"), QStringLiteral("DK")});
    }
    QString newAccount(const QStringList& args)
    {
        const CtlRun r = run(QStringList{QStringLiteral("accounts"), QStringLiteral("new")} + args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.trimmed();
    }
    qint64 scalar(const QString& sql)
    {
        auto conn = store::setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        return store::Sql(*conn, sql).scalar().toLongLong();
    }
};

// SkipEmptyParts drops the empty piece after the trailing newline, so the counts include only
// printed lines.
QStringList lines(const QString& out)
{
    return out.split(u'\n', Qt::SkipEmptyParts);
}

// A customer made through the register's save, an invoice of two lines written, listed and
// shown.
TEST_F(LedgerctlInvoice, WritesListsAndShowsAnInvoice)
{
    // The first customer gets 100001 and the first supplier gets 80001.
    const QString customer =
        newAccount({"--customer", "--name", "Hansen ApS", "--terms", "14 dage netto"});
    EXPECT_EQ(customer, "100001");
    EXPECT_EQ(newAccount({"--supplier", "--name", "Grossisten"}), "80001");
    EXPECT_EQ(scalar("SELECT count(*) FROM Bogtab WHERE Art = 'Oskr' AND Kontonummer = 100001"),
              1); // the account's header row

    const CtlRun made =
        invoice({"new", "--account", customer, "--date", "2026-03-15", "--text", "Tak for handlen",
                 "--line", "Kaffe;2;60,00", "--line", "Te;1;10,50;;;;", "--fee", "20"});
    // The total 188,13 is 130,50 net + 37,63 VAT + the 20,00 fee, which the printed net leaves
    // out.
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // 130,50 net; VAT 32,63 on the lines and 5,00 on the fee.
    EXPECT_EQ(made.out.trimmed(), "Salgsfaktura 1 130,50 37,63 188,13");

    const CtlRun list = invoice({"list", "--account", customer});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    // One header line and one row for the single invoice.
    ASSERT_EQ(lines(list.out).size(), 2);
    // The due date, 2026-03-29, is the invoice date plus the 14 days in the account's terms; Åben
    // means the invoice is not posted.
    EXPECT_EQ(lines(list.out)[1].simplified(),
              "100001 1 2026-03-15 130,50 37,63 188,13 2026-03-29 Åben");

    const CtlRun shown = invoice({"show", "1"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains("Salgsfaktura 1\n"));
    EXPECT_TRUE(shown.out.contains("Info tekst:   Tak for handlen"));
    EXPECT_TRUE(shown.out.contains(QRegularExpression("Kaffe +2 +60,00 +120,00")));
    EXPECT_TRUE(shown.out.contains("Total:        188,13"));
    // There is no invoice 2, so show fails with exit code 1.
    EXPECT_EQ(invoice({"show", "2"}).exitCode, 1);
}

// Refusals say why in one line, exit non-zero, and leave no document and no number used.
TEST_F(LedgerctlInvoice, RefusalsWriteNothing)
{
    const QString customer = newAccount({"--customer", "--name", "Hansen ApS"});
    // Read before the cases so that the end of the test can prove no refusal used up an invoice
    // number.
    const qint64 counterBefore = scalar("SELECT SidsteSalgsFakNr FROM FlagTab");
    struct Case {
        QStringList args;
        QString said;
    };
    // The quantity column refuses exponents, a dot decimal, a spaced thousands group, hex and
    // words. A credit note refuses a negative quantity or price. Percentages must lie between 0
    // and 100, and a line of only two fields is not a line at all.
    const std::vector<Case> cases{
        {{"new", "--account", customer, "--line", "Kaffe;2;60;;12a"},
         "Kontonummeret skal være et tal"},
        {{"new", "--account", customer, "--kind", "credit", "--line", "Retur;-1;60"},
         "Totalbeløbet skal skrives uden minus!"},
        {{"new", "--account", customer, "--kind", "credit", "--line", "Retur;1;-60"},
         "Linje 1, kolonne \"á pris\": -60 må ikke være negativ"},
        {{"new", "--account", customer, "--line", "Kaffe;2x5;60"},
         "Linje 1, kolonne \"Stk/meter\": \"2x5\" kan ikke læses som et tal."},
        {{"new", "--account", customer, "--line", "Kaffe;1e308;1e308"},
         "Linje 1, kolonne \"Stk/meter\": \"1e308\""},
        {{"new", "--account", customer, "--line", "Kaffe;2;60", "--line", "Te;1.5;10"},
         "Linje 2, kolonne \"Stk/meter\": \"1.5\""},
        {{"new", "--account", customer, "--line", "Kaffe;1 000;60"},
         "Linje 1, kolonne \"Stk/meter\": \"1 000\""},
        {{"new", "--account", customer, "--line", "Kaffe;0x10;60"},
         "Linje 1, kolonne \"Stk/meter\": \"0x10\""},
        {{"new", "--account", customer, "--line", "Kaffe;2;60;;;150"},
         "Linje 1, kolonne \"Moms\": 150 skal ligge mellem 0 og 100."},
        {{"new", "--account", customer, "--line", "Kaffe;2;60;-50"},
         "Linje 1, kolonne \"%\": -50 skal ligge mellem 0 og 100."},
        {{"new", "--account", customer, "--line", "Kaffe;2;60", "--fee", "-5"},
         "\"Fragt/Eksp\" må ikke være negativ: -5,00"},
        {{"new", "--account", customer, "--line", "Kaffe;2;60;;1000"},
         "Konto 1000 i linje 1 er ikke en konto i kontoplanen, der kan bogføres på"},
        {{"new", "--account", customer, "--line", "Kaffe;2;60;;4711"},
         "Kontonummeret findes ikke i kontoplanen! 4711"},
        {{"new", "--account", customer, "--line", "Kaffe;to;60"},
         "Linje 1, kolonne \"Stk/meter\": \"to\""},
        {{"new", "--account", customer, "--kind", "purchase", "--line", "Kaffe;2;60"},
         "Vælg en leverandør, FØR købsfaktura vælges !"},
        {{"new", "--account", "999999", "--line", "Kaffe;2;60"}, "no account 999999"},
        {{"new", "--account", customer, "--date", "2026-02-30", "--line", "Kaffe;2;60"},
         "is no date"},
        {{"new", "--account", customer, "--line", "Kaffe;2"}, "is no line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CtlRun r = invoice(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QString());
        // Every refusal starts with the program name and fits on one line, while standard output
        // stays empty.
        EXPECT_TRUE(r.err.startsWith("ledgerctl: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
        EXPECT_EQ(lines(r.err).size(), 1);
    }
    // No document is saved and the sales invoice counter is unchanged, so no number was used up.
    EXPECT_EQ(scalar("SELECT count(*) FROM Kartotek WHERE FakturaKopi = 1"), 0);
    EXPECT_EQ(scalar("SELECT SidsteSalgsFakNr FROM FlagTab"), counterBefore);
}

// A line naming a stock item takes its text, price and the quantity-discount tier reached.
TEST_F(LedgerctlInvoice, StockItemFillsTheLine)
{
    // Tier 10:5 gives 5 % off once the quantity reaches 10: a line of 12 gets the discount and a
    // line of 2 does not.
    ASSERT_EQ(run({"stock", "new", "--number", "S-1", "--name", "Skruer", "--price", "12,5",
                   "--discount-tier", "10:5", "--format", "DK"})
                  .exitCode,
              0);
    const QString customer = newAccount({"--customer", "--name", "Hansen ApS"});
    // Text and price are left empty, and the seventh field names the stock item that fills them
    // in.
    const CtlRun made = invoice({"new", "--account", customer, "--text", "x", "--line",
                                 ";12;;;;;S-1", "--line", ";2;;;;;S-1"});
    // VAT at 25 % of 167,50 is 41,875, rounded to 41,88, for a total of 209,38.
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // 12 × 12,50 less 5 % = 142,50; 2 × 12,50 = 25,00 below the tier.
    EXPECT_EQ(made.out.trimmed(), "Salgsfaktura 1 167,50 41,88 209,38");
    const CtlRun shown = invoice({"show", "1"});
    EXPECT_TRUE(shown.out.contains(QRegularExpression("Skruer +12 +12,50 +5,00 +142,50")))
        << shown.out.toStdString();
}

} // namespace

// Posting prints the rows written; paying sends the invoice to the cash journal (and posts
// the line with --post-cash); converting an offer saves the invoice. A refusal is one line
// and a non-zero exit.
TEST_F(LedgerctlInvoice, PostsPaysAndConverts)
{
    const QString customer = newAccount({"--customer", "--name", "Hansen ApS"});
    // 2 × 500 = 1 000 net, 250 VAT and 1 250 total.
    ASSERT_EQ(
        invoice({"new", "--account", customer, "--text", "Tak", "--line", "Kaffe;2;500"}).exitCode,
        0);
    const CtlRun posted = invoice({"post", "1"});
    ASSERT_EQ(posted.exitCode, 0) << posted.err.toStdString();
    QStringList rows;
    // mid(1) skips the first line of the posting output, which is not a row.
    for (const QString& l : lines(posted.out).mid(1))
        rows << l.simplified().section(u' ', 1); // without the run number
    // The 1 250 total is debited on 5600 and on the customer's account 100001. The 250 credited on
    // 6910 is the VAT and the 1 000 on 1100 is the net.
    EXPECT_EQ(rows, (QStringList{"5600 Debet 1.250,00 Fak.1", "100001 Debet 1.250,00 Fak.1",
                                 "6910 Kredit 250,00 Fak.1", "1100 Kredit 1.000,00 Fak.1"}));

    // Posting the same invoice twice is refused.
    const CtlRun again = invoice({"post", "1"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err.trimmed(), "ledgerctl: Vælg en faktura der ikke er bogført.");

    // A date in d.m.yyyy form is refused even with --format DK; pay takes ISO dates.
    EXPECT_EQ(invoice({"pay", "1", "--date", "3.12.2026"}).exitCode, 1);
    // Because the payment is posted at once, Kasse is left empty and two rows carry Bil.1 with the
    // payment date.
    const CtlRun paid = invoice({"pay", "1", "--date", "2026-12-03", "--post-cash"});
    ASSERT_EQ(paid.exitCode, 0) << paid.err.toStdString();
    EXPECT_EQ(lines(paid.out), (QStringList{"Salgsfaktura 1 betalt", "Bogført som bilag nr.: 1"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM Kasse"), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Bogtab WHERE Infonr = 'Bil.1' AND Bdato = "
                     "'2026-12-03'"),
              2);
    // The posting's rows stay; the settlement's are dated the payment's day.
    EXPECT_EQ(scalar("SELECT count(*) FROM Bogtab WHERE Infonr = 'Fak.1'"), 7);
    // There are seven Fak.1 rows: the four printed at posting and three more. One of them credits
    // 5600 with the full 1 250 on the payment date.
    EXPECT_EQ(scalar("SELECT count(*) FROM Bogtab WHERE Infonr = 'Fak.1' AND Bdato = "
                     "'2026-12-03' AND Kontonummer = 5600 AND Bkredit = 1250"),
              1);
    // Paying the same invoice twice is refused.
    EXPECT_EQ(invoice({"pay", "1"}).err.trimmed(),
              "ledgerctl: Fakturaen er registreret som betalt !");

    ASSERT_EQ(invoice({"new", "--account", customer, "--kind", "offer", "--text", "Tilbud",
                       "--line", "Te;1;100"})
                  .exitCode,
              0);
    // An offer must be converted before it can be posted.
    EXPECT_EQ(invoice({"post", "1", "--kind", "offer"}).err.trimmed(),
              "ledgerctl: Omdan tilbuddet til faktura før bogføring.");
    const CtlRun converted = invoice({"convert", "1", "--from", "offer", "--to", "invoice"});
    ASSERT_EQ(converted.exitCode, 0) << converted.err.toStdString();
    // The offer becomes invoice 2, the next sales number, with 100 × 25 % = 25,00 VAT.
    EXPECT_EQ(converted.out.trimmed(), "Salgsfaktura 2 100,00 25,00 125,00");
    EXPECT_EQ(scalar("SELECT count(*) FROM Kartotek WHERE NytTilbud = 1"), 0); // not kept
    // Offer 1 no longer exists, so converting it again fails.
    EXPECT_EQ(invoice({"convert", "1", "--from", "offer", "--to", "invoice"}).exitCode, 1);
}
