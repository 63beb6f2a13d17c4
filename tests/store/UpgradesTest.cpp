#include "store/Upgrades.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "tests/support/TestSets.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix::store;
using namespace kolbrix::testing;

namespace
{

QString marker(const QString& folder, const QString& name)
{
    return folder + u'/' + name;
}

} // namespace

class UpgradesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString folder = dir.path();

    void fillOldRows(Connection& conn)
    {
        Sql(conn, QString::fromUtf8(
                      "INSERT INTO Kartotek (ID, KontonummerN, Kontonavn, Original, Bankkonto, "
                      "Giro, \"Postnummer-faktura\", \"Nettobeløb\", \"Beløb\", \"Købsmoms\", "
                      "\"Afgiftsbeløb\", \"Samlet købsmoms\", \"Fakturabeløb\", "
                      "\"Bemærkninger- kartotek\", \"Bemærkninger - faktura\") VALUES "
                      "(2, 100001, 'Hansen', 1, 12345678, 1234567, 8000, '100,00', 125.5, "
                      "'25,00', 3.25, 25.0, '100,00', 'God kunde', 'Levering fredag')"))
            .exec();
        Sql(conn, QString::fromUtf8("INSERT INTO Kasse (\"Beløb\", \"Bogført\") VALUES (99.75, 1)"))
            .exec();
    }
};

TEST_F(UpgradesTest, OldFolderGetsItsColumnsAndCopies)
{
    auto conn = makeBareSet(folder, /*upgraded=*/false);
    ASSERT_FALSE(conn->columnExists(QStringLiteral("Kasse"), QStringLiteral("Belb")));
    fillOldRows(*conn);

    const upgrades::Report r = upgrades::run(*conn, folder, upgrades::Occasion::ProgramStart);
    EXPECT_EQ(r.ran, upgrades::kMarkers);
    EXPECT_TRUE(r.failed.isEmpty());
    ASSERT_TRUE(r.memoCopyDue);
    upgrades::copyInternationalMemos(*conn);

    for (const char* col : {"Enhed", "Bankkontonew", "Gironew", "Postnummerfakturanew", "Valuta",
                            "Debitorgruppe", "Rabatsats", "Nettobelb", "Bemrkningerfaktura"})
        EXPECT_TRUE(conn->columnExists(QStringLiteral("Kartotek"), QString::fromLatin1(col)))
            << col;
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Varelager"), QStringLiteral("Rabatprocent")));

    Sql q(*conn, QStringLiteral("SELECT Bankkontonew, Gironew, Postnummerfakturanew, Nettobelb, "
                                "Belb, Kbsmoms, Afgiftsbelb, Samletkbsmoms, Fakturabelb, "
                                "Bemrkningerkartotek, Bemrkningerfaktura FROM Kartotek"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("12345678"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("1234567"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("8000"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("100,00"));
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 125.5);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("25,00"));
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 3.25);
    EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 25.0);
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("100,00"));
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("God kunde"));
    EXPECT_EQ(q.value(10).toString(), QStringLiteral("Levering fredag"));
    Sql k(*conn, QStringLiteral("SELECT Belb, Bogfrt FROM Kasse"));
    k.exec();
    ASSERT_TRUE(k.next());
    EXPECT_DOUBLE_EQ(k.value(0).toDouble(), 99.75);
    EXPECT_EQ(k.value(1).toInt(), 1);
    for (const QString& m : upgrades::kMarkers)
        EXPECT_EQ(settings::readLine(marker(folder, m)), QStringLiteral("1")) << m.toStdString();

    // The second run finds every marker and does nothing.
    const upgrades::Report again = upgrades::run(*conn, folder, upgrades::Occasion::ProgramStart);
    EXPECT_TRUE(again.ran.isEmpty());
    EXPECT_FALSE(again.memoCopyDue);
}

TEST_F(UpgradesTest, CurrentFolderRunsEveryStepAndKeepsItsData)
{
    auto conn = makeBareSet(folder, /*upgraded=*/true);
    Sql(*conn, QStringLiteral("INSERT INTO Kartotek (ID, Nettobelb, Fakturabelb) VALUES "
                              "(2, '80,00', 'ny tekst')"))
        .exec();
    const upgrades::Report r = upgrades::run(*conn, folder, upgrades::Occasion::ProgramStart);
    EXPECT_EQ(r.ran, upgrades::kMarkers);
    EXPECT_FALSE(r.memoCopyDue);
    Sql q(*conn, QStringLiteral("SELECT Nettobelb, Fakturabelb FROM Kartotek"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("80,00"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("ny tekst"));

    // A deleted marker makes the step run again; it finds its columns and writes the marker.
    QFile::remove(marker(folder, QStringLiteral("International.inf")));
    const upgrades::Report again = upgrades::run(*conn, folder, upgrades::Occasion::ProgramStart);
    EXPECT_EQ(again.ran, QStringList{QStringLiteral("International.inf")});
    EXPECT_FALSE(again.memoCopyDue);
    EXPECT_TRUE(settings::exists(marker(folder, QStringLiteral("International.inf"))));
}

TEST_F(UpgradesTest, SetSwitchRunsTheFirstFourOnly)
{
    auto conn = makeBareSet(folder, /*upgraded=*/false);
    const upgrades::Report r = upgrades::run(*conn, folder, upgrades::Occasion::SetSwitch);
    EXPECT_EQ(r.ran, upgrades::kMarkers.mid(0, 4));
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Kartotek"), QStringLiteral("Debitorgruppe")));
    EXPECT_FALSE(conn->columnExists(QStringLiteral("Kartotek"), QStringLiteral("Rabatsats")));
    EXPECT_FALSE(conn->columnExists(QStringLiteral("Kasse"), QStringLiteral("Belb")));
    EXPECT_FALSE(settings::exists(marker(folder, QStringLiteral("International.inf"))));
}

TEST_F(UpgradesTest, StepThatCannotFinishIsTriedAgain)
{
    auto conn = makeBareSet(folder, /*upgraded=*/false);
    // A register table the step cannot alter: the column add fails.
    Sql(*conn, QStringLiteral("DROP TABLE Varelager")).exec();
    const upgrades::Report r = upgrades::run(*conn, folder, upgrades::Occasion::ProgramStart);
    EXPECT_EQ(r.failed, QStringList{QStringLiteral("addDiscount.inf")});
    EXPECT_FALSE(settings::exists(marker(folder, QStringLiteral("addDiscount.inf"))));
    EXPECT_TRUE(settings::exists(marker(folder, QStringLiteral("International.inf"))));
}

TEST_F(UpgradesTest, RegisterRepairRebuildsTheAccountNumberTexts)
{
    auto conn = makeBareSet(folder);
    addAccountRow(*conn, 1, 1000, QStringLiteral("Alle konti"));
    addAccountRow(*conn, 2, 100001, QStringLiteral("Hansen"));
    Sql(*conn, QStringLiteral("UPDATE Kartotek SET \"Kontonummer-A\" = 'forkert'")).exec();
    ASSERT_TRUE(upgrades::registerRepairDue(folder));
    upgrades::runRegisterRepair(*conn, folder);
    EXPECT_FALSE(upgrades::registerRepairDue(folder));
    Sql q(*conn, QStringLiteral("SELECT \"Kontonummer-A\" FROM Kartotek ORDER BY ID"));
    q.exec();
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    // Every row is repaired, the first one too.
    EXPECT_EQ(got, (QStringList{QStringLiteral("1000"), QStringLiteral("100001")}));
}
