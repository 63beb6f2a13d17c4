/*
 * Runs the ledgerctl binary as a child process against a freshly initialised home and checks its
 * account card, case card, VAT report, VAT code and EU sales commands against hand-computed
 * figures. The fixture writes six postings directly through PostingWriter, one of them dated 2027.
 * It then runs PeriodCalculation over 2026 before any command is called, so the trial balance that
 * beregn prints already exists. Tests call lines(), which adds the home and the DK number format,
 * or run() when they need the raw output or a written file.
 */
#include "ledger/PeriodCalculation.h"
#include "ledger/Posting.h"
#include "store/SetDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;

namespace
{

// Starts LEDGERCTL, waits up to 60 seconds, stores the exit code and returns standard output
// followed by standard error, so a test can search results and refusals in one string.
QString run(const QStringList& args, int* exitCode)
{
    QProcess p;
    p.start(QStringLiteral(LEDGERCTL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput()) +
           QString::fromUtf8(p.readAllStandardError());
}

class LedgerctlOverview : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The home lies inside the temporary directory, so each test starts from a new install that is
    // removed with the fixture.
    QString home = dir.path() + QStringLiteral("/Kolbrix");
    // Account numbers of the sales and purchase VAT accounts as the init chose them, read from
    // FakFin in SetUp; postings go to both and the VAT report test checks that salesVat is named.
    qint64 salesVat = 0, purchaseVat = 0;

    void SetUp() override
    {
        int code = -1;
        run({QStringLiteral("--home"), home, QStringLiteral("init")}, &code);
        ASSERT_EQ(code, 0);
        // Opens the database directly so the VAT account numbers can be read and postings written
        // without going through the command line.
        auto conn = setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        Sql q(*conn, QStringLiteral("SELECT Fakturamomsnr, KoebsmomsNr FROM FakFin"));
        q.exec();
        ASSERT_TRUE(q.next());
        salesVat = q.value(0).toLongLong();
        purchaseVat = q.value(1).toLongLong();
        ASSERT_NE(salesVat, 0);
        // Ends the read before the writer uses the same connection.
        q.query().finish();
        ledger::PostingWriter writer(*conn, NumberFormat::DK);
        // Writes one row with the given account, side, amount and date; the voucher is Bil. plus
        // the day of the month, which is why the expected CSV rows show Bil.1, Bil.2 and Bil.5.
        const auto post = [&](qint64 account, ledger::Side side, double amount, QDate date,
                              const QString& caseName) {
            ledger::PostingRow row;
            row.account = account;
            row.accountName = QStringLiteral("Konto");
            row.date = date;
            row.side = side;
            row.amount = Amount::fromDouble(amount);
            row.voucher = QStringLiteral("Bil.%1").arg(date.day());
            row.text = QStringLiteral("Salg, kontant");
            row.caseName = caseName;
            writer.write(row);
        };
        using ledger::Side;
        // Rows are written out of date order, yet the account card must list the 1 March row
        // before the 2 March row.
        post(1100, Side::Credit, 1000, {2026, 3, 2}, QStringLiteral("Hus"));
        post(1100, Side::Credit, 234.5, {2026, 3, 1}, QString());
        post(1100, Side::Debit, 100, {2026, 3, 5}, QStringLiteral("Hus"));
        // Dated 2027, outside every period the tests ask for, so no card, total or report may
        // include it.
        post(1100, Side::Credit, 5000, {2027, 1, 5}, QStringLiteral("Hus")); // later
        post(salesVat, Side::Credit, 250, {2026, 3, 2}, QString());
        post(purchaseVat, Side::Debit, 60, {2026, 3, 3}, QString());
        // Computes the 2026 trial balance that the beregn command prints later and that the
        // account card is compared with.
        ledger::PeriodCalculation(*conn, NumberFormat::DK).run({2026, 1, 1}, {2026, 12, 31});
    }

    QStringList lines(const QStringList& args, int* code)
    {
        QStringList all = {QStringLiteral("--home"), home};
        // --format DK goes after the command's own arguments, giving amounts such as 1.234,50.
        all << args << QStringLiteral("--format") << QStringLiteral("DK");
        // Empty lines are dropped, so the indexes used in the tests count only lines with text.
        return run(all, code).split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(LedgerctlOverview, AnAccountCardEndsAtTheBalanceOfBeregn)
{
    int code = -1;
    const QStringList out =
        lines({QStringLiteral("overview"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
               QStringLiteral("--to"), QStringLiteral("2026-12-31"), QStringLiteral("--account"),
               QStringLiteral("1100"), QStringLiteral("--csv")},
              &code);
    ASSERT_EQ(code, 0) << out.join(u'\n').toStdString();
    // The balance runs credit minus debit in date order: 234,50, then 234,50 + 1.000,00 =
    // 1.234,50, then minus the 100,00 debit = 1.134,50. Fields that contain a comma are quoted.
    EXPECT_EQ(
        out,
        QStringList({
            QStringLiteral("date,voucher,text,debit,credit,balance,account"),
            QStringLiteral("2026-03-01,Bil.1,\"Salg, kontant\",,\"234,50\",\"234,50\",1100"),
            QStringLiteral("2026-03-02,Bil.2,\"Salg, kontant\",,\"1.000,00\",\"1.234,50\",1100"),
            QStringLiteral("2026-03-05,Bil.5,\"Salg, kontant\",\"100,00\",,\"1.134,50\",1100"),
            QStringLiteral("total,,,\"100,00\",\"1.234,50\",\"1.134,50\","),
        }));
    // The same balance as the trial balance of "Beregn".
    const QStringList beregn =
        lines({QStringLiteral("beregn"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
               QStringLiteral("--to"), QStringLiteral("2026-12-31"), QStringLiteral("--csv")},
              &code);
    bool found = false;
    // Only the row of account 1100 is checked; its last field must equal the card's closing
    // balance.
    for (const QString& l : beregn)
        if (l.startsWith(QStringLiteral("1100,"))) {
            found = true;
            EXPECT_TRUE(l.endsWith(QStringLiteral(",\"1.134,50\""))) << l.toStdString();
        }
    EXPECT_TRUE(found);
}

TEST_F(LedgerctlOverview, ACaseCardWithItsRatiosAndTheRefusals)
{
    int code = -1;
    const QStringList out =
        lines({QStringLiteral("overview"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
               QStringLiteral("--to"), QStringLiteral("2026-12-31"), QStringLiteral("--case"),
               QStringLiteral("Hus"), QStringLiteral("--csv")},
              &code);
    ASSERT_EQ(code, 0) << out.join(u'\n').toStdString();
    // The header, the two 2026 rows of case Hus, the total and two ratio lines; the row without a
    // case and the 2027 row are left out.
    ASSERT_EQ(out.size(), 6);
    EXPECT_EQ(out[3], QStringLiteral("total,,,\"100,00\",\"1.000,00\",\"900,00\","));
    // The figures fit balance over debit and balance over credit as percentages: 900 / 100 × 100 =
    // 900,00 and 900 / 1.000 × 100 = 90,00.
    EXPECT_EQ(out[4], QStringLiteral("Dækning %,\"900,00\""));
    EXPECT_EQ(out[5], QStringLiteral("Avance %,\"90,00\""));

    // Each of these must exit non-zero: neither account nor case, both at once, a non-numeric
    // account, account 4242, and a VAT report whose start lies after its end.
    const QStringList refused[] = {
        {QStringLiteral("overview"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
         QStringLiteral("--to"), QStringLiteral("2026-12-31")},
        {QStringLiteral("overview"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
         QStringLiteral("--to"), QStringLiteral("2026-12-31"), QStringLiteral("--account"),
         QStringLiteral("1100"), QStringLiteral("--case"), QStringLiteral("Hus")},
        {QStringLiteral("overview"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
         QStringLiteral("--to"), QStringLiteral("2026-12-31"), QStringLiteral("--account"),
         QStringLiteral("12x")},
        {QStringLiteral("overview"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
         QStringLiteral("--to"), QStringLiteral("2026-12-31"), QStringLiteral("--account"),
         QStringLiteral("4242")},
        {QStringLiteral("vat"), QStringLiteral("report"), QStringLiteral("--from"),
         QStringLiteral("2026-12-31"), QStringLiteral("--to"), QStringLiteral("2026-01-01")},
    };
    for (const QStringList& args : refused) {
        lines(args, &code);
        EXPECT_NE(code, 0) << args.join(u' ').toStdString();
    }
}

TEST_F(LedgerctlOverview, TheVatReportPrintsTheLinesOfTheReturn)
{
    int code = -1;
    // March only: sales VAT of 250,00 and purchase VAT of 60,00 give Momstilsvar 250 - 60 =
    // 190,00, and every other field is 0,00.
    const QStringList out =
        lines({QStringLiteral("vat"), QStringLiteral("report"), QStringLiteral("--from"),
               QStringLiteral("2026-03-01"), QStringLiteral("--to"), QStringLiteral("2026-03-31"),
               QStringLiteral("--csv")},
              &code);
    ASSERT_EQ(code, 0) << out.join(u'\n').toStdString();
    // One row per field of the form, `field;amount`.
    EXPECT_EQ(out, (QStringList{"Salgsmoms;250,00", "Moms af varekøb i udlandet;0,00",
                                "Moms af ydelseskøb i udlandet;0,00", "Købsmoms;60,00",
                                "Momstilsvar;190,00", "Rubrik A varer;0,00",
                                "Rubrik A ydelser;0,00", "Rubrik B varer (EU-salg uden moms);0,00",
                                "Rubrik B varer (ikke EU-salg uden moms);0,00",
                                "Rubrik B ydelser;0,00", "Rubrik C;0,00"}));

    // The plain report names the accounts each line was read from.
    const QStringList text =
        lines({QStringLiteral("vat"), QStringLiteral("report"), QStringLiteral("--from"),
               QStringLiteral("2026-03-01"), QStringLiteral("--to"), QStringLiteral("2026-03-31")},
              &code);
    ASSERT_EQ(code, 0);
    // Twelve lines, with Salgsmoms at index 1 and Momstilsvar at index 5; that is one more line
    // than the eleven CSV rows.
    ASSERT_EQ(text.size(), 12);
    EXPECT_TRUE(text[1].startsWith(QStringLiteral("Salgsmoms")));
    // The line ends with the number and name of the account it was read from, here the sales VAT
    // account found in SetUp.
    EXPECT_TRUE(text[1].endsWith(QStringLiteral("250,00  %1 Salgsmoms").arg(salesVat)))
        << text[1].toStdString();
    // A positive Momstilsvar of 190,00 is shown as an amount to pay.
    EXPECT_TRUE(text[5].endsWith(QStringLiteral("190,00  at betale"))) << text[5].toStdString();
}

} // namespace

namespace
{

TEST_F(LedgerctlOverview, AVatCodeSetFromTheCommandLineMovesTheAccountOntoItsBox)
{
    int code = -1;
    // Sets the VAT code of account 1100 through the command line; the stored result is read back
    // from Finans below.
    const QString said =
        run({QStringLiteral("--home"), home, QStringLiteral("chart"), QStringLiteral("vat-code"),
             QStringLiteral("1100"), QStringLiteral("eu-goods-sale")},
            &code);
    ASSERT_EQ(code, 0) << said.toStdString();
    {
        auto conn = setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        Sql q(*conn,
              QStringLiteral("SELECT Momskode, Momsfri FROM Finans WHERE Kontonummer = 1100"));
        q.exec();
        ASSERT_TRUE(q.next());
        // eu-goods-sale is stored as Momskode 5 with Momsfri set to Ja.
        EXPECT_EQ(q.value(0).toInt(), 5);
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("Ja"));
    }
    // The sales of March on the account: 1.000,00 + 234,50 - 100,00.
    const QStringList out =
        lines({QStringLiteral("vat"), QStringLiteral("report"), QStringLiteral("--from"),
               QStringLiteral("2026-03-01"), QStringLiteral("--to"), QStringLiteral("2026-03-31"),
               QStringLiteral("--csv")},
              &code);
    // With 1100 moved onto the EU goods box, its March sales of 1.134,50 fill that line.
    EXPECT_TRUE(out.contains(QStringLiteral("Rubrik B varer (EU-salg uden moms);1.134,50")))
        << out.join(u'\n').toStdString();

    // Those sales were cash sales: the list has them, without a buyer or VAT number, and
    // says so; a file that exists is not written over.
    const QString file = dir.path() + QStringLiteral("/eu-salg.csv");
    const QStringList euSales = {QStringLiteral("--home"), home,
                                 QStringLiteral("vat"),    QStringLiteral("eu-sales"),
                                 QStringLiteral("--from"), QStringLiteral("2026-03-01"),
                                 QStringLiteral("--to"),   QStringLiteral("2026-03-31"),
                                 QStringLiteral("--out"),  file};
    // Writes the EU sales list to a file; its rows have no buyer, so the output warns that there
    // is no VAT number.
    const QString listed = run(euSales, &code);
    ASSERT_EQ(code, 0) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("no VAT number"))) << listed.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(f.readAll());
    f.close();
    EXPECT_TRUE(csv.contains(QStringLiteral("Momsnummer;Køber;Kontonr;Varer;Ydelser")));
    // After the empty fields come 1134,5 for goods and 0 for services; this file writes amounts
    // without a thousands separator or trailing zero.
    EXPECT_TRUE(csv.contains(QStringLiteral(";;;1134,5;0"))) << csv.toStdString();
    // Running the same command again must fail because the file exists, and the file must keep its
    // first content.
    run(euSales, &code);
    EXPECT_NE(code, 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), csv);
    f.close();

    // The upload file cannot carry sales without a buyer's VAT number: refused, nothing made.
    const QString upload = dir.path() + QStringLiteral("/eu-salg.txt");
    QStringList uploadArgs = euSales;
    // Replaces the --out path, which is the last argument, with a new file name.
    uploadArgs.last() = upload;
    uploadArgs << QStringLiteral("--upload");
    const QString refused = run(uploadArgs, &code);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(refused.contains(QStringLiteral("intet momsnummer"))) << refused.toStdString();
    // The refusal must leave no upload file behind.
    EXPECT_FALSE(QFile::exists(upload));

    // Each vat-code call must fail: the unknown code eu, account 4242, a non-numeric account, and
    // a missing code.
    for (const QStringList& refused : {QStringList{QStringLiteral("1100"), QStringLiteral("eu")},
                                       QStringList{QStringLiteral("4242"), QStringLiteral("free")},
                                       QStringList{QStringLiteral("12x"), QStringLiteral("free")},
                                       QStringList{QStringLiteral("1100")}}) {
        run(QStringList{QStringLiteral("--home"), home, QStringLiteral("chart"),
                        QStringLiteral("vat-code")}
                << refused,
            &code);
        EXPECT_NE(code, 0) << refused.join(u' ').toStdString();
    }
}

} // namespace
