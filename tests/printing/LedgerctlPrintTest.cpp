#include "store/Connection.h"
#include "store/SetDatabase.h"
#include "tests/support/LedgerctlRun.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::testing;

namespace
{

struct LedgerctlPrint : LedgerctlInstall {
    void sql(const QString& text)
    {
        auto conn = store::setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        store::Sql(*conn, text).exec();
    }
    // The text of a PDF as Debian's poppler-utils read it, one run of blanks a blank.
    QString pdfText(const QString& file)
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        EXPECT_FALSE(tool.isEmpty()) << "pdftotext (poppler-utils) is needed";
        QProcess p;
        p.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        // Ligatures ("ﬀ") read back as their letters.
        return QString::fromUtf8(p.readAllStandardOutput())
            .normalized(QString::NormalizationForm_KC)
            .simplified();
    }
    void SetUp() override
    {
        LedgerctlInstall::SetUp();
        ASSERT_EQ(run({"accounts", "new", "--customer", "--name", "Hansen ApS", "--terms",
                       "14 dage netto"})
                      .exitCode,
                  0);
        // The profile and the creditor number of the giro line, as the profile page saves
        // them, before the invoice is written.
        sql("INSERT INTO Firma (Firmanavn, SEnr, Adresse, Postnr, \"By\", Bankkonto) VALUES "
            "('Moradel Kaffe ApS', 'DK12345678', 'Havnegade 1', '5000', 'Odense C', "
            "'Reg. 1234 Konto 5678901')");
        sql("UPDATE Udskrift SET B10 = 87654321");
    }
};

} // namespace

// A two-line invoice on a giro design: its PDF text holds the company, the customer's
// address, both lines, net, VAT and total, and the payment line.
TEST_F(LedgerctlPrint, TwoLineInvoiceAsPdf)
{
    const CtlRun made =
        run({"invoice", "new", "--account", "100001", "--date", "2026-03-15", "--line",
             "Kaffe Java;2;60,00", "--line", "Te Earl Grey;1;10,50", "--format", "DK"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // The address the invoice is sent to, as the window lets the user type it.
    sql("UPDATE Kartotek SET \"Adresse-faktura\" = 'Vestergade 12', \"Postnummerfakturanew\" = "
        "'8000', \"By-faktura\" = 'Aarhus C' WHERE FakturaKopi = 1");

    const QString pdf = dir.path() + QStringLiteral("/faktura.pdf");
    const CtlRun printed = run({"print", "invoice", "1", "--pdf", pdf, "--design", "6"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_FALSE(printed.err.contains("warning"));
    const QString text = pdfText(pdf);
    for (const char* expected :
         {"Moradel Kaffe ApS", "Havnegade 1", "5000 Odense C", "Hansen ApS", "Vestergade 12",
          "8000 Aarhus C", "Faktura", "15-03-2026", "CVR-nr.: 12345678",
          "Kaffe Java 2 60,00 120,00", "Te Earl Grey 1 10,50 10,50", "Subtotal 130,50",
          "Moms 25,00 % af 130,50 32,63", "Total DKK 163,13",
          // 1 and 100001: 00000001 100001, check digit 5
          "+71< 000000011000015 +87654321<"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
}

// The buyer is printed at the register's main address, even when that is all a new user
// filled in; a delivery address of the document is printed as such; a case chooser's
// "<Ingen>" is not printed.
TEST_F(LedgerctlPrint, BuyerAddressFromTheRegisterAndTheDeliveryAddressAsSuch)
{
    const CtlRun account =
        run({"accounts", "new", "--customer", "--name", "Jensen I/S", "--address", "Nørregade 7"});
    ASSERT_EQ(account.exitCode, 0) << account.err.toStdString();
    const QString number = account.out.trimmed();
    ASSERT_EQ(run({"invoice", "new", "--account", number, "--date", "2026-03-15", "--line",
                   "Kaffe Java;2;60,00", "--format", "DK"})
                  .exitCode,
              0);
    sql("UPDATE Kartotek SET Sag = '<Ingen>' WHERE FakturaKopi = 1");
    const QString pdf = dir.path() + QStringLiteral("/adresse.pdf");
    ASSERT_EQ(run({"print", "invoice", "1", "--pdf", pdf, "--design", "6"}).exitCode, 0);
    QString text = pdfText(pdf);
    EXPECT_GE(text.count(QStringLiteral("Nørregade 7")), 2) << text.toStdString(); // and the card
    EXPECT_FALSE(text.contains(QStringLiteral("<Ingen>")));
    EXPECT_FALSE(text.contains(QStringLiteral("Leveringsadresse")));

    sql("UPDATE Kartotek SET \"Adresse-faktura\" = 'Lagervej 3', \"Postnummerfakturanew\" = "
        "'7100', \"By-faktura\" = 'Vejle' WHERE FakturaKopi = 1");
    const QString pdf2 = dir.path() + QStringLiteral("/levering.pdf");
    ASSERT_EQ(run({"print", "invoice", "1", "--pdf", pdf2, "--design", "6"}).exitCode, 0);
    text = pdfText(pdf2);
    for (const char* expected :
         {"Jensen I/S", "Nørregade 7", "Leveringsadresse:", "Lagervej 3", "7100 Vejle"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
}

TEST_F(LedgerctlPrint, RefusesMissingDocumentAndUnwritableFile)
{
    const QString pdf = dir.path() + QStringLiteral("/x.pdf");
    const CtlRun none = run({"print", "invoice", "7", "--pdf", pdf});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("no document number 7")) << none.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));

    ASSERT_EQ(run({"invoice", "new", "--account", "100001", "--line", "Kaffe;1;10"}).exitCode, 0);
    const CtlRun blocked =
        run({"print", "invoice", "1", "--pdf", dir.path() + QStringLiteral("/no/such/dir/x.pdf")});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(blocked.err.contains("cannot write")) << blocked.err.toStdString();

    // A profile without its CVR/SE number: the invoice is refused, unless as a draft.
    sql("UPDATE Firma SET SEnr = ''");
    const CtlRun refused = run({"print", "invoice", "1", "--pdf", pdf});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("Firmaprofilen mangler: CVR/SE-nummer"))
        << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    const CtlRun draft = run({"print", "invoice", "1", "--pdf", pdf, "--draft"});
    ASSERT_EQ(draft.exitCode, 0) << draft.err.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Faktura - KLADDE")));
    // No profile at all: name, address and number are all missing.
    sql("DELETE FROM Firma");
    const CtlRun bare = run({"print", "invoice", "1", "--pdf", pdf + QStringLiteral("2")});
    EXPECT_EQ(bare.exitCode, 1);
    EXPECT_TRUE(bare.err.contains("firmanavn, adresse, CVR/SE-nummer")) << bare.err.toStdString();
    // An offer is no invoice: it prints without a profile.
    ASSERT_EQ(
        run({"invoice", "new", "--kind", "offer", "--account", "100001", "--line", "Kaffe;1;10"})
            .exitCode,
        0);
    EXPECT_EQ(run({"print", "invoice", "1", "--kind", "offer", "--pdf", pdf + QStringLiteral("3")})
                  .exitCode,
              0);
}

// Without a valid creditor number the invoice prints without its payment line, and says so.
TEST_F(LedgerctlPrint, NoPaymentLineWithoutCreditorNumber)
{
    sql("UPDATE Udskrift SET B10 = 1234");
    ASSERT_EQ(run({"invoice", "new", "--account", "100001", "--line", "Kaffe;1;10"}).exitCode, 0);
    const QString pdf = dir.path() + QStringLiteral("/giro.pdf");
    const CtlRun printed = run({"print", "invoice", "1", "--pdf", pdf, "--design", "6"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.err.contains("Kreditornr.")) << printed.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_FALSE(text.contains(QStringLiteral("+71<"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("+1234<"))) << text.toStdString();
}

// The trial balance of a period as a list: title, period, page number and totals.
TEST_F(LedgerctlPrint, TrialBalanceAsPdf)
{
    ASSERT_EQ(run({"invoice", "new", "--account", "100001", "--date", "2026-02-01", "--line",
                   "Kaffe;1;100"})
                  .exitCode,
              0);
    ASSERT_EQ(run({"invoice", "post", "1"}).exitCode, 0);
    const QString pdf = dir.path() + QStringLiteral("/saldo.pdf");
    const CtlRun printed =
        run({"print", "trial-balance", "--from", "2026-01-01", "--to", "2026-12-31", "--pdf", pdf});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    const QString text = pdfText(pdf);
    for (const char* expected :
         {"Saldobalance", "Moradel Kaffe ApS", "Periode: 01-01-2026 - 31-12-2026", "Side 1 af"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    // Debit equals credit over the posted accounts: the invoice's 125,00 on each side.
    EXPECT_TRUE(text.contains(QStringLiteral("I alt 125,00 125,00 0,00"))) << text.toStdString();
    EXPECT_EQ(
        run({"print", "trial-balance", "--from", "2026-12-31", "--to", "2026-01-01", "--pdf", pdf})
            .exitCode,
        1);
}

// Lines at two rates: each rate with its taxable amount and VAT, the odd line saying its
// rate; the same invoice as a delivery note has no prices and no payment line.
TEST_F(LedgerctlPrint, VatPerRateAndDeliveryNote)
{
    ASSERT_EQ(run({"invoice", "new", "--account", "100001", "--line", "Kaffe;4;100,00", "--line",
                   "Levering;1;49,00;;;0", "--format", "DK"})
                  .exitCode,
              0);
    const QString pdf = dir.path() + QStringLiteral("/moms.pdf");
    ASSERT_EQ(run({"print", "invoice", "1", "--pdf", pdf}).exitCode, 0);
    const QString text = pdfText(pdf);
    for (const char* expected :
         {"Levering (Moms 0,00 %) 1 49,00 49,00", "Subtotal 449,00", "Moms 0,00 % af 49,00 0,00",
          "Moms 25,00 % af 400,00 100,00", "Total DKK 549,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();

    const QString notePdf = dir.path() + QStringLiteral("/foelgeseddel.pdf");
    ASSERT_EQ(run({"print", "invoice", "1", "--delivery-note", "--pdf", notePdf, "--design", "6"})
                  .exitCode,
              0);
    const QString note = pdfText(notePdf);
    EXPECT_TRUE(note.contains(QStringLiteral("Følgeseddel"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("Kaffe 4"))) << note.toStdString();
    for (const char* absent : {"100,00", "549,00", "+71<", "Total"})
        EXPECT_FALSE(note.contains(QString::fromUtf8(absent))) << absent;
}

// What the law asks of an invoice beyond its lines: a sale without VAT to a business in
// another EU country shows the buyer's VAT number and why no VAT is charged, a delivery date
// that differs from the invoice date is shown, and a credit note names the invoice it corrects.
TEST_F(LedgerctlPrint, EuSaleDeliveryDateAndCreditNoteOfItsInvoice)
{
    const CtlRun account = run({"accounts", "new", "--customer", "--name", "Müller GmbH",
                                "--address", "Hauptstraße 5", "--zip", "20095", "--city", "Hamburg",
                                "--country", "DE", "--vat-number", "DE123456789"});
    ASSERT_EQ(account.exitCode, 0) << account.err.toStdString();
    const QString number = account.out.trimmed();
    const CtlRun made =
        run({"invoice", "new", "--account", number, "--date", "2026-03-15", "--delivery-date",
             "2026-03-12", "--no-vat", "--line", "Kaffemaskine;1;4000,00", "--format", "DK"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QString invoice = made.out.section(u' ', 1, 1);

    const QString pdf = dir.path() + QStringLiteral("/eu.pdf");
    const CtlRun printed = run({"print", "invoice", invoice, "--pdf", pdf});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    QString text = pdfText(pdf);
    for (const char* expected :
         {"Købers momsnr.: DE123456789", "Hauptstraße 5", "momsfritaget efter momslovens § 34",
          "omvendt betalingspligt", "Leveringsdato: 12-03-2026"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();

    // A Danish customer's invoice with VAT carries neither.
    const QString danish = dir.path() + QStringLiteral("/dk.pdf");
    ASSERT_EQ(run({"invoice", "new", "--account", "100001", "--line", "Kaffe;1;100,00"}).exitCode,
              0);
    ASSERT_EQ(
        run({"print", "invoice", QString::number(invoice.toInt() + 1), "--pdf", danish}).exitCode,
        0);
    text = pdfText(danish);
    EXPECT_FALSE(text.contains(QStringLiteral("Købers momsnr."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Leveringsdato")));

    const CtlRun credit = run({"invoice", "credit", invoice, "--date", "2026-03-20"});
    ASSERT_EQ(credit.exitCode, 0) << credit.err.toStdString();
    EXPECT_TRUE(credit.out.startsWith(QStringLiteral("Kreditnota "))) << credit.out.toStdString();
    const QString creditPdf = dir.path() + QStringLiteral("/kredit.pdf");
    const CtlRun creditPrinted = run({"print", "invoice", credit.out.section(u' ', 1, 1), "--kind",
                                      "credit", "--pdf", creditPdf});
    ASSERT_EQ(creditPrinted.exitCode, 0) << creditPrinted.err.toStdString();
    text = pdfText(creditPdf);
    EXPECT_TRUE(
        text.contains(QStringLiteral("Kreditnota til faktura nr. %1 af 15-03-2026").arg(invoice)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Kaffemaskine"))) << text.toStdString();
    EXPECT_EQ(run({"invoice", "credit", "999"}).exitCode, 1);
}
