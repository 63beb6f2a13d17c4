/*
 * Writes stock lists and an accounts overview to spreadsheet files and reads the cells back, once
 * as Xlsx and once as Ods through the parameterized suite. Each test gets a fresh bare set in a
 * temporary directory and a Paths rooted there. item() inserts stock rows, and written() writes a
 * stock list for one choice and reads back a 20-row, 14-column block. cells() pads an expected row
 * with empty strings so it compares equal to a full-width row from the sheet.
 */
#include "merge/SheetExports.h"

#include "merge/ListExports.h"

#include "merge/Templates.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "tests/support/TestSets.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::merge;

namespace
{

struct SheetExports : ::testing::TestWithParam<OfficeFormat> {
    QTemporaryDir dir;
    // Member initializers run in declaration order, so dir exists before the set is created inside
    // it.
    std::unique_ptr<store::Connection> conn = kolbrix::testing::makeBareSet(dir.filePath("set"));
    store::Paths paths{dir.filePath(QStringLiteral("Kolbrix"))};

    void item(const char* nr, const char* text, QVariant buy, QVariant net, QVariant inStock,
              QVariant low, const char* supplier)
    {
        // The database computes the sale price as net times 1.25: a net of 3.5 is stored as 4.375,
        // and 100 as 125.
        store::Sql(*conn, QStringLiteral("INSERT INTO Varelager (Varenummer, Varebeskrivelse, "
                                         "Nr1, StkPris, Nr3, Nr8, Nr7, A1) VALUES (:nr, :t, :buy, "
                                         ":net, :net * 1.25, :stock, :low, :sup)"))
            .bind(QStringLiteral(":nr"), QString::fromUtf8(nr))
            .bind(QStringLiteral(":t"), QString::fromUtf8(text))
            .bind(QStringLiteral(":buy"), buy)
            .bind(QStringLiteral(":net"), net)
            .bind(QStringLiteral(":stock"), inStock)
            .bind(QStringLiteral(":low"), low)
            .bind(QStringLiteral(":sup"), QString::fromUtf8(supplier))
            .exec();
    }
    std::vector<QStringList> written(const StockListChoice& choice)
    {
        // The file takes the extension of the format under test, so each instantiation writes its
        // own kind of file.
        const QString out = dir.filePath(QStringLiteral("liste") + extensionOf(GetParam()));
        writeStockList(*conn, paths, Language::DK, choice, GetParam(), out);
        Package pkg = Package::readFile(out);
        // A fixed 20-by-14 block is asked for, yet an empty register comes back as two rows, so
        // read returns only the rows the sheet has.
        return Sheet(pkg, GetParam(), out).read(20, 14);
    }
};

QStringList cells(std::initializer_list<const char*> texts, int width)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    // A shorter list is padded up to width; a longer one is left as given.
    while (out.size() < width)
        out << QString();
    return out;
}

} // namespace

// An empty register writes only the headings, with the chosen price in the price column.
TEST_P(SheetExports, StockListOfAnEmptyRegisterHasOnlyItsHeadings)
{
    // Row 1 holds the headings; with the second flag set, column C is headed Indkøbspris, and
    // without it Nettopris.
    const std::vector<QStringList> rows = written({false, true});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][2], QStringLiteral("Indkøbspris"));
    EXPECT_EQ(written({false, false})[1][2], QStringLiteral("Nettopris"));
}

TEST_P(SheetExports, StockListMarksLowStockAndTheValueVariantComputesTheValue)
{
    // The items are inserted out of order but come back sorted by item number, with A-1 first.
    item("B-2", "Bolte", 2, 3.5, 4, 5, "Jernet");
    item("A-1", "Ankre", QVariant(), 100, 12, QVariant(), "");
    item("C-3", "Cement", 50, 80, 10, 10, "Byg");

    // Bolte, with 4 in stock against a low mark of 5, and Cement, with 10 against 10, are both
    // marked low, so equal counts as low; Ankre has no low mark and is not.
    const std::vector<QStringList> plain = written({false, false});
    ASSERT_EQ(plain.size(), 5u);
    EXPECT_EQ(plain[2], cells({"A-1", "Ankre", "100", "125", "12"}, 14));
    EXPECT_EQ(plain[3],
              cells({"B-2", "Bolte", "3.5", "4.375", "4", "5", "Jernet", "Lav beholdning"}, 14));
    EXPECT_EQ(plain[4],
              cells({"C-3", "Cement", "80", "100", "10", "10", "Byg", "Lav beholdning"}, 14));

    const std::vector<QStringList> value = written({true, true});
    ASSERT_EQ(value.size(), 5u);
    // Column G points at the value the sheet computes in column N; no purchase price, no value.
    EXPECT_EQ(value[2].mid(0, 6), cells({"A-1", "Ankre", "", "125", "12", ""}, 6));
    // In the value variant there is no low-mark column, so the supplier follows the stock count in
    // the sixth cell.
    EXPECT_EQ(value[3].mid(0, 6), cells({"B-2", "Bolte", "2", "4.375", "4", "Jernet"}, 6));
}

TEST_P(SheetExports, AccountsExportWritesOneRowPerAccountFromRowThree)
{
    // The two accounts are Salg, with 1250.5 on credit, and Debitorer, with 300 on debit.
    store::Sql(*conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Art, Bdebet, "
                                     "Bkredit, Bsaldo) VALUES (1010, 'Salg', 'Oskr', 0, 1250.5, "
                                     "1250.5), (5600, 'Debitorer', 'Oskr', 300, 0, -300)"))
        .exec();
    ledger::JournalFilter filter;
    filter.order = ledger::JournalOrder::Headers;
    const QString out = dir.filePath(QStringLiteral("konti") + extensionOf(GetParam()));
    // The overview is built and written with DK settings, yet the cells read back with a decimal
    // point, as 1250.5 shows.
    writeExport(paths, Language::DK,
                overviewList(*conn, Language::DK, filter, QStringLiteral("Finans"), {}),
                NumberFormat::DK, out);
    Package pkg = Package::readFile(out);
    // Row 0 is the title, row 1 the headings, and the accounts start at row 2, the sheet's third
    // row.
    const std::vector<QStringList> rows = Sheet(pkg, GetParam(), out).read(10, 5);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], QStringLiteral("Finans"));
    EXPECT_EQ(rows[1], QStringList({"Kontonr.", "Kontonavn", "Debet", "Kredit", "Saldo (D-K)"}));
    // The balance as the overview shows it: debit less credit.
    EXPECT_EQ(rows[2], QStringList({"1010", "Salg", "0", "1250.5", "-1250.5"}));
    // Debitorer shows 300 - 0 = 300 and Salg shows 0 - 1250.5 = -1250.5, both the opposite sign of
    // the stored Bsaldo, so the printed balance is computed from debit and credit.
    EXPECT_EQ(rows[3], QStringList({"5600", "Debitorer", "300", "0", "300"}));
}

// Every test runs twice, once for each office format.
INSTANTIATE_TEST_SUITE_P(Formats, SheetExports,
                         ::testing::Values(OfficeFormat::Xlsx, OfficeFormat::Ods));
