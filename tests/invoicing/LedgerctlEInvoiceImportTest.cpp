/*
 * Drives the ledgerctl program in a fresh installation to check how e-invoice XML is imported as
 * purchase invoices. The fixture builds on LedgerctlInstall's run. import puts the file and any
 * extra options after "einvoice import" and always ends with "--format DK". scalar opens the
 * installation's database to count rows. write and oversized make input files under dir. The tests
 * cover the main path, refusals that leave no document behind, and a round trip in which an
 * invoice exported by a second installation is read back.
 */
#include "store/Connection.h"
#include "store/SetDatabase.h"
#include "tests/invoicing/EInvoiceFixtures.h"
#include "tests/support/LedgerctlRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::testing;

namespace
{

struct LedgerctlEInvoiceImport : LedgerctlInstall {
    // Declared before peppol so that it is constructed first: members initialise in declaration
    // order, and peppol's initialiser needs samples.path().
    QTemporaryDir samples;
    const QString peppol =
        einvoiceFixtureFile(samples.path(), QStringLiteral("peppol-invoice.xml"));

    CtlRun import(const QString& file, const QStringList& more = {})
    {
        return run(QStringList{QStringLiteral("einvoice"), QStringLiteral("import"), file} + more +
                   QStringList{QStringLiteral("--format"), QStringLiteral("DK")});
    }
    // Opens a new connection on each call and returns the first column of the first row as an
    // integer.
    qint64 scalar(const QString& sql)
    {
        auto conn = store::setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        return store::Sql(*conn, sql).scalar().toLongLong();
    }
    // The tests treat this count as the number of saved documents, and every refusal must leave it
    // unchanged.
    qint64 documents() { return scalar("SELECT count(*) FROM Kartotek WHERE FakturaKopi = 1"); }
    // A file past the limit, refused by its size before it is read.
    QString oversized()
    {
        // Only the XML declaration is written, and resize pads the rest with zero bytes. The
        // content is therefore not a usable invoice, so the expected message can come only from
        // the size check.
        const QString path = write("big.xml", "<?xml version=\"1.0\"?>");
        QFile f(path);
        // 20 × 1024 × 1024 = 20 971 520 bytes, plus one, which is one byte past a 20 MB limit
        // counted in binary megabytes.
        EXPECT_TRUE(f.resize(qint64(20) * 1024 * 1024 + 1));
        return path;
    }
    QString write(const QString& name, const QByteArray& content)
    {
        // QFile closes in its destructor, so the content is written out before the program is
        // given the path.
        const QString path = dir.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
};

// The main path: the supplier is found by its CVR number, the purchase invoice's number is
// printed, the document is shown unposted with its lines and the XML is its voucher.
TEST_F(LedgerctlEInvoiceImport, ImportsAndPrintsTheNumber)
{
    // The account's number carries the DK prefix, while the invoice's CVR appears as 12345678 in
    // the next test's refusal; the import finds this supplier only if the two are matched.
    const CtlRun supplier = run({"accounts", "new", "--supplier", "--name", "Kontorgrossisten ApS",
                                 "--vat-number", "DK12345678"});
    ASSERT_EQ(supplier.exitCode, 0) << supplier.err.toStdString();

    const CtlRun made = import(peppol);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(made.out.trimmed(), "Købsfaktura 1");

    const CtlRun shown = run({"invoice", "show", "1", "--kind", "purchase", "--format", "DK"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains("Konto:        80001 Kontorgrossisten ApS"));
    EXPECT_TRUE(shown.out.contains("Status:       Åben")); // not posted
    EXPECT_TRUE(shown.out.contains(QRegularExpression("Printerpapir A4.* +2 stk +100,00 +200,00")));
    EXPECT_TRUE(shown.out.contains("Total:        383,69"));

    const CtlRun files = run({"voucher", "list"});
    ASSERT_EQ(files.exitCode, 0) << files.err.toStdString();
    // The voucher is listed under KFak.1, which ties it to purchase invoice 1, together with the
    // XML type and the imported file's name.
    EXPECT_TRUE(files.out.contains(QRegularExpression("KFak\\.1 .* XML .* peppol-invoice\\.xml")))
        << files.out.toStdString();
}

// Refusals exit non-zero with one line that says why, and write nothing; a second import of
// the same file is refused naming the document it became.
TEST_F(LedgerctlEInvoiceImport, RefusalsExitNonZero)
{
    struct Case {
        const char* name;
        QString file;
        QString said;
    };
    // The files are made while the vector is being built, before the loop runs; the missing-file
    // path is never created.
    const std::vector<Case> cases{
        {"unknown supplier", peppol,
         "Leverandøren \"Kontorgrossisten ApS\" med CVR-nummer 12345678 findes ikke i "
         "kartoteket; intet er indlæst. (--create-supplier creates it)"},
        {"doctype",
         write("dtd.xml", "<?xml version=\"1.0\"?><!DOCTYPE Invoice SYSTEM \"x.dtd\"><Invoice/>"),
         "indeholder en dokumenttypeerklæring"},
        {"not UBL", write("order.xml", "<?xml version=\"1.0\"?><Order/>"),
         "er hverken en UBL-faktura eller en UBL-kreditnota"},
        {"missing file", dir.path() + "/none.xml", "kan ikke læses"},
        {"over 20 MB", oversized(), "En e-faktura må højst fylde 20 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CtlRun r = import(c.file);
        // Exit code 1 marks a refusal; code 2, checked at the end, is the usage error for a
        // missing file argument.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
        EXPECT_EQ(documents(), 0);
    }
    // None of the refusals may have created a creditor row with the invoice's number.
    EXPECT_EQ(scalar("SELECT count(*) FROM Kartotek WHERE Original = 1 AND Dkstatus = "
                     "'Kreditor' AND \"Se-nummer\" = '12345678'"),
              0);

    // Created on request, then refused the second time.
    const CtlRun made = import(peppol, {"--create-supplier"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(made.out.trimmed(), "Købsfaktura 1");
    // The notice of the new account goes to standard error, so standard output still holds only
    // the document number.
    EXPECT_TRUE(made.err.contains("er oprettet i kartoteket som konto 80001"));
    // A second import of the same file is refused even with --create-supplier.
    const CtlRun twice = import(peppol, {"--create-supplier"});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_TRUE(twice.err.contains("allerede indlæst som Købsfaktura 1"))
        << twice.err.toStdString();
    EXPECT_EQ(documents(), 1);
    EXPECT_EQ(run({"einvoice", "import"}).exitCode, 2);
}

// What this program sends is what it reads: a sales invoice written as an e-invoice by one
// installation becomes the purchase invoice of another, with the seller as its supplier.
TEST_F(LedgerctlEInvoiceImport, ReadsAnInvoiceThisProgramWrote)
{
    // A separate home folder, so seller and buyer are two installations; only atSeller passes
    // --home seller.
    const QString seller = dir.path() + QStringLiteral("/Seller");
    auto atSeller = [&](const QStringList& args) {
        return runProgram(QStringLiteral(LEDGERCTL), QStringList{"--home", seller} + args);
    };
    ASSERT_EQ(atSeller({"init"}).exitCode, 0);
    ASSERT_EQ(atSeller({"profile", "--name", "Sælger ApS", "--address", "Vej 1", "--zip", "8000",
                        "--city", "Aarhus", "--country", "DK", "--cvr", "12345678"})
                  .exitCode,
              0);
    const CtlRun customer = atSeller({"accounts", "new", "--customer", "--name", "Køber ApS",
                                      "--vat-number", "DK87654321", "--address", "Gade 2", "--zip",
                                      "7100", "--city", "Vejle", "--country", "DK"});
    ASSERT_EQ(customer.exitCode, 0) << customer.err.toStdString();
    // Kaffe 2 × 60,00 = 120,00 and Te 3 × 10,33 = 30,99 give 150,99 net. VAT at 25 % is 37,7475,
    // rounded to 37,75, for a total of 188,74.
    const CtlRun sale =
        atSeller({"invoice", "new", "--account", customer.out.trimmed(), "--date", "2026-03-15",
                  "--line", "Kaffe;2;60,00", "--line", "Te;3;10,33", "--format", "DK"});
    ASSERT_EQ(sale.exitCode, 0) << sale.err.toStdString();
    EXPECT_EQ(sale.out.trimmed(), "Salgsfaktura 1 150,99 37,75 188,74");
    const QString file = dir.path() + QStringLiteral("/faktura-1.xml");
    const CtlRun sent = atSeller({"einvoice", "1", "--out", file});
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();

    // The buyer's register has no such supplier, so --create-supplier makes the seller's profile
    // supplier 80001.
    const CtlRun read = import(file, {"--create-supplier"});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_EQ(read.out.trimmed(), "Købsfaktura 1");
    const CtlRun shown = run({"invoice", "show", "1", "--kind", "purchase", "--format", "DK"});
    EXPECT_TRUE(shown.out.contains("Konto:        80001 Sælger ApS")) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains("Dato:         2026-03-15"));
    // \S* allows for a unit column between quantity and price, which may be empty; the last figure
    // is the VAT rate, 25.
    EXPECT_TRUE(shown.out.contains(QRegularExpression("Te +3 \\S* +10,33 +30,99 +25")))
        << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains("Netto:        150,99"));
    EXPECT_TRUE(shown.out.contains("Moms:         37,75"));
    EXPECT_TRUE(shown.out.contains("Total:        188,74"));
}

} // namespace
