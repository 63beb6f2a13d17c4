/*
 * Tests importing a chart of accounts from sheet rows into Finans, with a header row in Bogtab for
 * each account, and reading those rows from .csv, .xlsx and .ods files. importChart takes the
 * rows, what to do on refused rows (stop, go on or ask), a dry-run flag, a prompter and a
 * language. It returns a report of the rows read, the refused rows with their sheet row and
 * reason, the accounts made, and whether anything was stored. Report row numbers count the title
 * row as row 1.
 */
#include "merge/ChartImport.h"
#include "core/MessageCatalog.h"
#include "merge/Sheet.h"
#include "merge/Templates.h"
#include "store/Connection.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestSets.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::merge;
using kolbrix::testing::ScriptedPrompter;

namespace
{

// 100 accounts: a heading, a sum account and operating and balance accounts, with row 41 of
// an unknown kind and row 78 repeating the number of row 3.
std::vector<QStringList> hundredRows()
{
    // Index 0 is the title row. The heading at index 1, accounts 1010 to 1980 at indexes 2 to 99,
    // and the sum account 9000 at index 100 make 100 accounts.
    std::vector<QStringList> rows{{"KONTONR", "Navn", "Moms", "Type", "Formel", "Saldo", "Sats"}};
    rows.push_back({"1000", "RESULTATOPGØRELSE", "", "2", "", "", ""});
    // Odd i gets Moms 2 and rate 25, even i gets Moms 0; i below 50 is type 0, the rest type 1.
    for (int i = 1; i <= 98; ++i)
        rows.push_back({QString::number(1000 + i * 10), QStringLiteral("Konto %1").arg(i),
                        i % 2 ? "2" : "0", i < 50 ? "0" : "1", "", "", i % 2 ? "25" : ""});
    rows.push_back({"9000", "Resultat", "", "3", "1000..8999", "S", ""});
    // Index 40 is sheet row 41, account 1390, given kind 7.
    rows[40][3] = QStringLiteral("7");
    // Index 77 is sheet row 78, and it takes 1010, the number at index 2.
    rows[77][0] = rows[2][0];
    return rows;
}

struct ChartImport : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<store::Connection> conn = kolbrix::testing::makeBareSet(dir.path());

    // Returns the first column of the first row as a number, for count queries.
    qint64 count(const char* sql)
    {
        return store::Sql(*conn, QString::fromUtf8(sql)).scalar().toLongLong();
    }
    // Returns the first result row as strings, or an empty list when there is no row.
    QStringList row(const QString& sql)
    {
        store::Sql q(*conn, sql);
        q.exec();
        QStringList out;
        if (q.next())
            for (int i = 0; i < q.query().record().count(); ++i)
                out << q.value(i).toString();
        return out;
    }
};

} // namespace

TEST_F(ChartImport, TwoBadRowsImportNothingWhenStoppedAndTheOther98WhenGoingOn)
{
    ScriptedPrompter quiet;
    // With Stop, both refusals are still reported and nothing reaches Finans or Bogtab.
    ChartImportReport stopped =
        importChart(*conn, hundredRows(), OnRefusal::Stop, false, quiet, Language::DK);
    EXPECT_FALSE(stopped.stored);
    // rows counts the 100 accounts, not the title row.
    EXPECT_EQ(stopped.rows, 100);
    ASSERT_EQ(stopped.refused.size(), 2u);
    EXPECT_EQ(stopped.refused[0].row, 41);
    EXPECT_EQ(stopped.refused[0].reason, tr(msg::KindCodeInvalid, Language::DK));
    EXPECT_EQ(stopped.refused[1].row, 78);
    EXPECT_EQ(stopped.refused[1].reason, tr(msg::AccountNumberTaken, Language::DK).arg(1010));
    EXPECT_EQ(count("SELECT count(*) FROM Finans"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab"), 0);

    // The dry run reports the 98 accounts it would make and stores none.
    ChartImportReport dry =
        importChart(*conn, hundredRows(), OnRefusal::GoOn, true, quiet, Language::DK);
    EXPECT_EQ(dry.made.size(), 98u);
    EXPECT_EQ(count("SELECT count(*) FROM Finans"), 0);

    ChartImportReport done =
        importChart(*conn, hundredRows(), OnRefusal::GoOn, false, quiet, Language::DK);
    EXPECT_TRUE(done.stored);
    EXPECT_EQ(done.made.size(), 98u);
    EXPECT_EQ(done.refused.size(), 2u);
    EXPECT_EQ(count("SELECT count(*) FROM Finans"), 98);
    // Each made account gets one header row, of kind Oskr or TopOskr.
    EXPECT_EQ(count("SELECT count(*) FROM Bogtab WHERE Art IN ('Oskr', 'TopOskr')"), 98);
    // Row 41 (account 1390) is refused for its kind; 1010 is stored once, from row 3.
    EXPECT_EQ(count("SELECT count(*) FROM Finans WHERE Kontonummer = 1390"), 0); // row 41

    // A second import finds the chart and makes nothing.
    ChartImportReport again =
        importChart(*conn, hundredRows(), OnRefusal::GoOn, false, quiet, Language::DK);
    // The second run finds the chart already there and stores nothing.
    EXPECT_FALSE(again.stored);
    EXPECT_TRUE(again.made.empty());
    EXPECT_EQ(count("SELECT count(*) FROM Finans"), 98);
}

TEST_F(ChartImport, AskedUserCanStopAndNothingIsKept)
{
    ScriptedPrompter user;
    // The question is filled with the number of refused rows, the rows read, one "Række N: reason"
    // line per refusal, and the number of accounts that would be made.
    user.expect(QString(),
                tr(msg::ChartImportGoOnQuestion, Language::DK)
                    .arg(2)
                    .arg(100)
                    .arg(QStringLiteral("Række 41: %1\nRække 78: %2")
                             .arg(tr(msg::KindCodeInvalid, Language::DK),
                                  tr(msg::AccountNumberTaken, Language::DK).arg(1010)))
                    .arg(98),
                Answer::No);
    // Answering No stores nothing.
    const ChartImportReport r =
        importChart(*conn, hundredRows(), OnRefusal::Ask, false, user, Language::DK);
    user.verifyDone();
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(count("SELECT count(*) FROM Finans"), 0);
}

// Each field as the grid's cascade sets it, in the chart row and the ledger header row.
TEST_F(ChartImport, RowsGetTheFieldsOfTheChartCascade)
{
    ScriptedPrompter quiet;
    // The title row need not read KONTONR. The empty account number ends the reading, so 4000 is
    // never read.
    const std::vector<QStringList> rows{
        {"ACCOUNT NO.", "", "", "", "", "", ""},
        {"1000", "Salg", "2", "0", "", "", "25"},
        {"2000", "Overskrift", "0", "2", "", "", ""},
        {"3000", "Sum", "1", "3", "1000..2999", "S", ""},
        {"", "stops here", "", "", "", "", ""},
        {"4000", "never read", "", "0", "", "", ""},
    };
    ASSERT_TRUE(importChart(*conn, rows, OnRefusal::Stop, false, quiet, Language::DK).stored);
    const QString finans = QStringLiteral(
        "SELECT Kontonavn, Kontogruppe, Type, Typekode, Momskode, Momsfri, DivA1, DivA2, Moms "
        "FROM Finans WHERE Kontonummer = %1");
    const QString header = QStringLiteral(
        "SELECT Kontonavn, Art, Hovedoverskrift, DivA1 FROM Bogtab WHERE Kontonummer = %1");
    // Here type 0 becomes Drift with Kontogruppe indented by nine spaces, type 2 TopOskr and type
    // 3 Oskr. Momsfri is Ja only for Moms 0, the formula and S go to DivA1 and DivA2, and the rate
    // goes to Moms.
    EXPECT_EQ(row(finans.arg(1000)),
              QStringList({"Salg", "         Salg", "Drift", "0", "2", "Nej", "", "", "25"}));
    EXPECT_EQ(row(finans.arg(2000)),
              QStringList({"Overskrift", "Overskrift", "TopOskr", "2", "0", "Ja", "", "", ""}));
    EXPECT_EQ(row(finans.arg(3000)),
              QStringList({"Sum", "Sum", "Oskr", "3", "1", "Nej", "1000..2999", "S", ""}));
    // The Bogtab header row carries the formula in DivA1 and is TopOskr only for the heading
    // account.
    EXPECT_EQ(row(header.arg(1000)), QStringList({"Salg", "Oskr", "0", ""}));
    EXPECT_EQ(row(header.arg(2000)), QStringList({"Overskrift", "TopOskr", "0", ""}));
    EXPECT_EQ(row(header.arg(3000)), QStringList({"Sum", "Oskr", "1", "1000..2999"}));
    // Only three rows, which confirms the read stopped at the empty number.
    EXPECT_EQ(count("SELECT count(*) FROM Finans"), 3);
}

namespace
{

class ChartSheetFiles : public ::testing::TestWithParam<const char*>
{
};

} // namespace

// The same chart read from each file type: numbers stored as numbers in the spreadsheets,
// quoted fields and Latin-1 in the .csv.
TEST_P(ChartSheetFiles, ReadTheSameRows)
{
    // The .csv is written in Latin-1 with CRLF line ends and a quoted field holding the separator;
    // the spreadsheets store the account number and codes as numbers.
    const QString ext = QString::fromLatin1(GetParam());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kontoplan.") + ext);
    if (ext == u"csv") {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("KONTONR;Navn;Moms;Type\r\n1010;\"Salg; Ærø\";2;0\r\n"
                               "1020;Køb;1;0\r\n")
                    .toLatin1());
    } else {
        const OfficeFormat format = ext == u"xlsx" ? OfficeFormat::Xlsx : OfficeFormat::Ods;
        Package pkg = spreadsheetPackage(format);
        Sheet s(pkg, format, path);
        s.setCell(0, 0, Cell::text(QStringLiteral("KONTONR")));
        s.setCell(1, 0, Cell::number(1010));
        s.setCell(1, 1, Cell::text(QStringLiteral("Salg; Ærø")));
        s.setCell(1, 2, Cell::number(2));
        s.setCell(1, 3, Cell::number(0));
        s.setCell(2, 0, Cell::number(1020));
        s.setCell(2, 1, Cell::text(QStringLiteral("Køb")));
        s.setCell(2, 2, Cell::number(1));
        s.setCell(2, 3, Cell::number(0));
        s.save();
        pkg.writeFile(path);
    }
    const std::vector<QStringList> rows = readChartSheet(path);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(hasChartTitle(rows));
    // Each row comes back padded to seven fields, and numbers come back as integer text such as
    // 1010.
    EXPECT_EQ(rows[1], QStringList({"1010", "Salg; Ærø", "2", "0", "", "", ""}));
    EXPECT_EQ(rows[2], QStringList({"1020", "Køb", "1", "0", "", "", ""}));
}

INSTANTIATE_TEST_SUITE_P(Types, ChartSheetFiles, ::testing::Values("csv", "xlsx", "ods"));

// A sheet that goes on past the last row read says so; one that ends there does not.
TEST_F(ChartImport, RowsPastTheLastOneReadAreReported)
{
    // kLastImportRow - 1 accounts plus the title fill the sheet up to exactly the last row read;
    // kLastImportRow + 3 goes four rows past it.
    for (int accounts : {kLastImportRow - 1, kLastImportRow + 3}) {
        SCOPED_TRACE(accounts);
        QFile csv(dir.filePath(QStringLiteral("kontoplan%1.csv").arg(accounts)));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("KONTONR;Navn;Moms;Type;Formel;Saldo;Sats\n");
        for (int i = 1; i <= accounts; ++i)
            csv.write(QStringLiteral("%1;Konto %1;;0;;;\n").arg(10000 + i).toUtf8());
        csv.close();
        const std::vector<QStringList> rows = readChartSheet(csv.fileName());
        ScriptedPrompter quiet;
        const ChartImportReport r =
            importChart(*conn, rows, OnRefusal::GoOn, true, quiet, Language::DK);
        // Either way only kLastImportRow - 1 accounts are read, and rowsLeftOut is true only when
        // rows follow.
        EXPECT_EQ(r.rows, kLastImportRow - 1);
        EXPECT_EQ(r.rowsLeftOut, accounts > kLastImportRow - 1);
    }
}
