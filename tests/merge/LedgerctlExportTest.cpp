#include "merge/OfficeMerge.h"
#include "merge/Sheet.h"
#include "tests/support/LedgerctlRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::testing;

namespace
{

struct LedgerctlExport : LedgerctlInstall {
};

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every row of a written spreadsheet, and the sheet's XML as stored.
struct Written {
    std::vector<QStringList> rows;
    QString xml;
};
Written readBack(const QString& path)
{
    const merge::OfficeFormat format = *merge::formatOfFile(path);
    merge::Package pkg = merge::Package::readFile(path);
    Written w;
    const QByteArray* part =
        pkg.find(format == merge::OfficeFormat::Xlsx ? QStringLiteral("xl/worksheets/sheet1.xml")
                                                     : QStringLiteral("content.xml"));
    w.xml = part ? QString::fromUtf8(*part) : QString();
    w.rows = merge::Sheet(pkg, format, path).read(50, 12);
    return w;
}

bool anyRowHolds(const std::vector<QStringList>& rows, const QString& text)
{
    for (const QStringList& r : rows)
        if (r.contains(text))
            return true;
    return false;
}

} // namespace

// A name a spreadsheet would take for a formula is written as text in every format; an
// existing file is never replaced and a file of another type is refused.
TEST_F(LedgerctlExport, CustomerListKeepsFormulaLikeNamesAsTextAndNeverReplacesAFile)
{
    ASSERT_EQ(run({"accounts", "new", "--customer", "--name", "=1+1"}).exitCode, 0);
    ASSERT_EQ(run({"accounts", "new", "--customer", "--name", "@SUM(A1)"}).exitCode, 0);
    ASSERT_EQ(run({"accounts", "new", "--supplier", "--name", "Leverandøren A/S"}).exitCode, 0);

    for (const char* ext : {"xlsx", "ods"}) {
        SCOPED_TRACE(ext);
        const QString out = dir.filePath(QStringLiteral("kunder.") + QString::fromLatin1(ext));
        const CtlRun r = run({"export", "customers", "--out", out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The register's own heading row "KUNDER" and the two accounts.
        EXPECT_EQ(r.out.trimmed(), QStringLiteral("3 rows -> ") + out);
        const Written w = readBack(out);
        EXPECT_TRUE(anyRowHolds(w.rows, QStringLiteral("=1+1")));
        EXPECT_TRUE(anyRowHolds(w.rows, QStringLiteral("@SUM(A1)")));
        EXPECT_FALSE(anyRowHolds(w.rows, QStringLiteral("Leverandøren A/S")));
        // No cell carries a formula.
        EXPECT_FALSE(w.xml.contains(QStringLiteral("<f>")));
        EXPECT_FALSE(w.xml.contains(QStringLiteral("table:formula")));

        // A second export to the same name is refused and leaves the first file as it was.
        const QByteArray before = bytesOf(out);
        const CtlRun again = run({"export", "customers", "--out", out});
        EXPECT_EQ(again.exitCode, 1);
        EXPECT_TRUE(again.err.contains(QStringLiteral("findes allerede")))
            << again.err.toStdString();
        EXPECT_EQ(bytesOf(out), before);
    }

    const QString csv = dir.filePath(QStringLiteral("lev.csv"));
    ASSERT_EQ(run({"export", "suppliers", "--out", csv}).exitCode, 0);
    const QString suppliers = QString::fromUtf8(bytesOf(csv));
    EXPECT_TRUE(bytesOf(csv).startsWith("\xEF\xBB\xBF")); // UTF-8 with its mark
    EXPECT_TRUE(suppliers.contains(QStringLiteral(";Leverandøren A/S;")));
    const QString csv2 = dir.filePath(QStringLiteral("kunder.csv"));
    ASSERT_EQ(run({"export", "customers", "--out", csv2}).exitCode, 0);
    const QString customers = QString::fromUtf8(bytesOf(csv2));
    EXPECT_TRUE(customers.contains(QStringLiteral(";'=1+1;")));
    EXPECT_TRUE(customers.contains(QStringLiteral(";'@SUM(A1);")));

    const CtlRun txt = run({"export", "customers", "--out", dir.filePath(QStringLiteral("k.txt"))});
    EXPECT_EQ(txt.exitCode, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("k.txt"))));
}

// The period lists: the postings of a posted invoice balance, and the chart shows the
// figures of the period asked for.
TEST_F(LedgerctlExport, PostingsChartAndVatOfAPeriod)
{
    ASSERT_EQ(run({"accounts", "new", "--customer", "--name", "Hansen ApS"}).exitCode, 0);
    ASSERT_EQ(run({"invoice", "new", "--account", "100001", "--date", "2026-03-15", "--line",
                   "Maskine;2;1000,00", "--format", "DK"})
                  .exitCode,
              0);
    const CtlRun posted = run({"invoice", "post", "1"});
    ASSERT_EQ(posted.exitCode, 0) << posted.err.toStdString();

    const QString postings = dir.filePath(QStringLiteral("posteringer.csv"));
    const CtlRun r = run(
        {"export", "postings", "--from", "2026-03-01", "--to", "2026-03-31", "--out", postings});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Debit and credit of the chart's posting rows (those with a date) sum to the same
    // 2.500,00; the customer's own card row stands beside the collective account.
    double debit = 0, credit = 0;
    int dated = 0;
    const QStringList lines = QString::fromUtf8(bytesOf(postings)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("Periode: 01-03-2026 - 31-03-2026"));
    for (const QString& line : lines) {
        const QStringList f = line.split(u';');
        if (f.size() != 7 || !f[1].startsWith(QStringLiteral("2026-")) || f[0].toInt() >= 80000)
            continue;
        EXPECT_TRUE(f[6].isEmpty()) << "no running balance in a posting list";
        ++dated;
        debit += QString(f[4]).replace(u',', u'.').toDouble();
        credit += QString(f[5]).replace(u',', u'.').toDouble();
    }
    EXPECT_GE(dated, 3);
    EXPECT_DOUBLE_EQ(debit, 2500.0);
    EXPECT_DOUBLE_EQ(credit, 2500.0);

    // Nothing was posted in April: the chart of April shows no figures at all.
    const QString april = dir.filePath(QStringLiteral("april.xlsx"));
    ASSERT_EQ(
        run({"export", "accounts", "--from", "2026-04-01", "--to", "2026-04-30", "--out", april})
            .exitCode,
        0);
    const QString march = dir.filePath(QStringLiteral("marts.xlsx"));
    ASSERT_EQ(
        run({"export", "accounts", "--from", "2026-03-01", "--to", "2026-03-31", "--out", march})
            .exitCode,
        0);
    const auto amounts = [](const std::vector<QStringList>& rows) {
        QStringList a;
        for (std::size_t i = 2; i < rows.size(); ++i)
            for (int c = 2; c < 5 && c < rows[i].size(); ++c)
                if (!rows[i][c].isEmpty() && rows[i][c] != u"0")
                    a << rows[i][c];
        return a;
    };
    EXPECT_TRUE(amounts(readBack(april).rows).isEmpty());
    EXPECT_TRUE(amounts(readBack(march).rows).contains(QStringLiteral("2000")));

    const QString vat = dir.filePath(QStringLiteral("moms.ods"));
    ASSERT_EQ(
        run({"export", "vat", "--from", "2026-03-01", "--to", "2026-03-31", "--out", vat}).exitCode,
        0);
    EXPECT_TRUE(anyRowHolds(readBack(vat).rows, QStringLiteral("500")));

    EXPECT_EQ(run({"export", "postings", "--out", dir.filePath(QStringLiteral("x.csv"))}).exitCode,
              1);
}
