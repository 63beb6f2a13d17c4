/*
 * Drives ledgerctl end to end and checks its output: invoices merged into office templates, and a
 * chart of accounts imported from a semicolon-separated sheet. Each test creates accounts and
 * invoices through run, then opens the merged file as a package and reads its main XML part
 * through documentText, or queries the database through the fixture's scalar and exec helpers.
 * Those helpers open a new connection on each call, so each check sees what the preceding
 * ledgerctl runs committed.
 */
#include "merge/OfficeMerge.h"
#include "merge/Sheet.h"
#include "merge/Templates.h"
#include "store/Connection.h"
#include "store/SetDatabase.h"
#include "tests/support/LedgerctlRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::testing;

namespace
{

// Adds direct SQL to the install fixture. Each call opens its own connection to the set database
// under home and drops it when the call returns, so no connection stays open across ledgerctl
// runs.
struct LedgerctlMerge : LedgerctlInstall {
    // Converts the query's scalar result to a 64-bit integer, which is what the count(*) checks
    // below need.
    qint64 scalar(const QString& sql)
    {
        auto conn = store::setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        return store::Sql(*conn, sql).scalar().toLongLong();
    }
    void exec(const QString& sql)
    {
        auto conn = store::setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        store::Sql(*conn, sql).exec();
    }
};

// Returns the merged document's main XML part as text: word/document.xml for Docx, content.xml for
// every other format, or an empty string if the package lacks that part. The result of
// formatOfFile is dereferenced directly, so callers pass only paths whose format it yields.
QString documentText(const QString& path)
{
    const auto format = merge::formatOfFile(path);
    const merge::Package pkg = merge::Package::readFile(path);
    const QByteArray* part =
        pkg.find(*format == merge::OfficeFormat::Docx ? QStringLiteral("word/document.xml")
                                                      : QStringLiteral("content.xml"));
    return part ? QString::fromUtf8(*part) : QString();
}

} // namespace

// A line with a discount takes the discount template, which shows the discount column; the
// amounts read as on the printout, with thousands separators.
TEST_F(LedgerctlMerge, DiscountTemplateAndAmountsAsPrinted)
{
    // The invoice commands below name account 100001, the number the first customer created here
    // ends up with.
    ASSERT_EQ(run({"accounts", "new", "--customer", "--name", "Hansen ApS"}).exitCode, 0);
    // The line has one 2000,00 item with a fourth field of 10. That field appears as the discount:
    // 2000,00 less 10 % gives 1.800,00, and 2.250,00 is 1.800,00 plus a quarter.
    const CtlRun made = run({"invoice", "new", "--account", "100001", "--date", "2026-03-15",
                             "--line", "Maskine;1;2000,00;10", "--format", "DK"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QString out = dir.filePath(QStringLiteral("rabat.odt"));
    // The .odt extension of --out selects the format. The discount line makes merge choose the
    // template ending in 01r, which it names on stdout.
    const CtlRun r = run({"merge", "invoice", "1", "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Moradel-Basic-Faktura-01r.odt")))
        << r.out.toStdString();
    const QString text = documentText(out);
    EXPECT_TRUE(text.contains(QStringLiteral("Rabat %"))) << text.toStdString();
    // The angle brackets match 10 as the whole text of an element, not as a digit run inside
    // another number.
    EXPECT_TRUE(text.contains(QStringLiteral(">10<"))) << text.toStdString();
    for (const char* amount : {"2.000,00", "1.800,00", "2.250,00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(amount))) << amount;

    // Without a discount the plain template.
    ASSERT_EQ(
        run({"invoice", "new", "--account", "100001", "--line", "Kaffe;2;60,00", "--format", "DK"})
            .exitCode,
        0);
    // Invoice 2's line has no fourth field, so the template without the r suffix is reported.
    const CtlRun plain = run({"merge", "invoice", "2", "--out", dir.filePath("plain.odt")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_TRUE(plain.out.contains(QStringLiteral("Moradel-Basic-Faktura-01.odt")))
        << plain.out.toStdString();
}

// An invoice of two lines merged into the program's own templates in both formats, and into a
// template of the user's.
TEST_F(LedgerctlMerge, MergesAnInvoiceIntoItsTemplate)
{
    ASSERT_EQ(run({"accounts", "new", "--customer", "--name", "Hansen & Co ApS"}).exitCode, 0);
    const CtlRun made = run({"invoice", "new", "--account", "100001", "--date", "2026-03-15",
                             "--line", "Kaffe;2;60,00", "--line", "Te;1;10,50", "--format", "DK"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    // The same invoice is merged twice, and only the --out extension changes between the runs.
    for (const char* ext : {"docx", "odt"}) {
        const QString out = dir.filePath(QStringLiteral("faktura.") + QString::fromLatin1(ext));
        const CtlRun r = run({"merge", "invoice", "1", "--out", out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("(2 lines)"))) << r.out.toStdString();
        const merge::Package pkg = merge::Package::readFile(out);
        // No placeholder may be left unfilled anywhere in the merged package.
        EXPECT_TRUE(merge::placeholdersIn(pkg, *merge::formatOfFile(out)).isEmpty());
        const QString text = documentText(out);
        // The ampersand in the customer name must come out XML-escaped in the document part.
        EXPECT_TRUE(text.contains(QStringLiteral("Hansen &amp; Co ApS")));
        // The lines keep the order in which they were given on the command line.
        EXPECT_LT(text.indexOf(QStringLiteral(">Kaffe<")), text.indexOf(QStringLiteral(">Te<")));
        // 120,00 is the first line's total: 2 × 60,00.
        EXPECT_TRUE(text.contains(QStringLiteral("120,00")));
        // The 2026-03-15 date may appear as day-month-year with either dashes or dots.
        EXPECT_TRUE(text.contains(QStringLiteral("15-03-2026")) ||
                    text.contains(QStringLiteral("15.03.2026")));
    }
    // The program's template was put into the template folder, where the user can edit it.
    EXPECT_TRUE(
        QFile::exists(home + QStringLiteral("/Dbase/MSWordDoc/Moradel-Basic-Faktura-01.docx")));

    // A spreadsheet design of the user's: the total as a number.
    const QString design = dir.filePath(QStringLiteral("design.ods"));
    {
        // Builds a user design as an ODS sheet: a customer-name field, three rows of the line-text
        // field, and the net sum one column to the right.
        merge::Package pkg = merge::spreadsheetPackage(merge::OfficeFormat::Ods);
        merge::Sheet s(pkg, merge::OfficeFormat::Ods, design);
        s.setCell(0, 0, merge::Cell::text(QStringLiteral("#!KundeNavn")));
        s.setCell(1, 0, merge::Cell::text(QStringLiteral("#!Tekst")));
        s.setCell(2, 0, merge::Cell::text(QStringLiteral("#!Tekst")));
        s.setCell(3, 0, merge::Cell::text(QStringLiteral("#!Tekst")));
        s.setCell(4, 1, merge::Cell::text(QStringLiteral("#!NettoSum")));
        s.save();
        pkg.writeFile(design);
    }
    const QString sheetOut = dir.filePath(QStringLiteral("faktura.ods"));
    // --template replaces the program's own template with the user's sheet.
    const CtlRun r = run({"merge", "invoice", "1", "--template", design, "--out", sheetOut});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    merge::Package result = merge::Package::readFile(sheetOut);
    merge::Sheet s(result, merge::OfficeFormat::Ods, sheetOut);
    // Reads at most 10 rows of 2 columns as text. Five rows come back, matching the design's five
    // filled rows.
    const std::vector<QStringList> rows = s.read(10, 2);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][0], QStringLiteral("Hansen & Co ApS"));
    // The design has three line slots but the invoice has only two lines. The spare slot comes
    // back empty rather than still holding the field name.
    EXPECT_EQ(QStringList({rows[1][0], rows[2][0], rows[3][0]}), QStringList({"Kaffe", "Te", ""}));
    // The net sum is 2 × 60,00 + 10,50 = 130,50. It is written as a number, so it reads back with
    // a decimal point and no trailing zero.
    EXPECT_EQ(rows[4][1], QStringLiteral("130.5"));

    // There is no invoice 7, so merge exits with 1.
    EXPECT_EQ(run({"merge", "invoice", "7", "--out", sheetOut}).exitCode, 1);
    // A .pdf output is refused with exit code 1 and a message that names the file.
    const CtlRun wrongType = run({"merge", "invoice", "1", "--out", dir.filePath("x.pdf")});
    EXPECT_EQ(wrongType.exitCode, 1);
    EXPECT_TRUE(wrongType.err.contains(QStringLiteral("x.pdf kan ikke bruges")));
}

TEST_F(LedgerctlMerge, ImportsAChartFromASheetReportingRefusedRows)
{
    // Empties both tables so the import starts from nothing; the final run shows that an existing
    // chart is refused.
    exec(QStringLiteral("DELETE FROM Finans"));
    exec(QStringLiteral("DELETE FROM Bogtab"));
    const QString csv = dir.filePath(QStringLiteral("kontoplan.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The sheet has 100 data rows. Row 50 has the account number 12a and row 60 has type 9;
        // every other row is account 1000+i with type 0.
        QString text = QStringLiteral("KONTONR;Kontonavn;Moms;Type\n");
        for (int i = 1; i <= 100; ++i)
            text += QStringLiteral("%1;Konto %2;0;%3\n")
                        .arg(i == 50 ? QStringLiteral("12a") : QString::number(1000 + i))
                        .arg(i)
                        .arg(i == 60 ? 9 : 0);
        f.write(text.toUtf8());
    }
    const CtlRun dry = run({"chart", "import", csv, "--dry-run"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.contains(QStringLiteral("would make   1001 Konto 1\n")));
    // Refusals cite the sheet row with the header counted, so data row 50 is reported as Række 51.
    EXPECT_TRUE(dry.out.contains(QStringLiteral("refused Række 51: ")));
    EXPECT_TRUE(dry.out.contains(QStringLiteral("refused Række 61: Typekode skal være")));
    // A dry run reports what it would do but stores nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Finans")), 0);

    // With --stop-on-error the first refused row ends the import with exit 1, and none of the
    // earlier good rows are kept.
    const CtlRun stopped = run({"chart", "import", csv, "--stop-on-error"});
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Finans")), 0);

    // A normal import stores the 98 valid rows and skips the two bad ones, yet still exits with 3.
    const CtlRun done = run({"chart", "import", csv});
    EXPECT_EQ(done.exitCode, 3) << done.err.toStdString();
    EXPECT_TRUE(done.out.contains(QStringLiteral("98 konti er indlæst.")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Finans")), 98);
    // Each imported account also gets exactly one Bogtab row of Art 'Oskr'.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = 'Oskr'")), 98);

    // A second import over an existing chart is refused as a whole.
    const CtlRun again = run({"chart", "import", csv});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("Kontoplan eksisterer allerede")));
}
