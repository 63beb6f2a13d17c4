/*
 * Checks upgrades::run, which applies schema and data steps to a set folder and writes a marker
 * file into the folder for each step it finishes. Later runs skip any step whose marker exists.
 * The returned report lists the steps that ran and those that failed, and says whether memo text
 * must still be copied by a separate call. The fixture gives each test a temporary folder and can
 * fill one register row and one cash row in the old column names. With these, the tests check that
 * values move into the new columns unchanged, that a set switch runs fewer steps, that EU VAT
 * accounts are merged into an existing chart, that failed steps stay due, and that the register
 * repair works.
 */
#include "store/Upgrades.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "store/StandardSet.h"
#include "tests/support/TestSets.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix::store;
using namespace kolbrix::testing;

namespace
{

// Marker files lie directly in the set folder, so a marker's path is the folder plus its file
// name.
QString marker(const QString& folder, const QString& name)
{
    return folder + u'/' + name;
}

} // namespace

class UpgradesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // dir is declared first and so built first, which means dir.path() is valid when folder is
    // initialised.
    QString folder = dir.path();

    // The values are given in mixed forms: text with comma decimals such as '100,00', and numbers
    // such as 125.5. This lets the test see that each keeps its own form after the copy into the
    // new columns.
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
    // upgraded=false makes the set without the new columns, as the next assertion confirms.
    auto conn = makeBareSet(folder, /*upgraded=*/false);
    ASSERT_FALSE(conn->columnExists(QStringLiteral("Kasse"), QStringLiteral("Belb")));
    fillOldRows(*conn);

    const upgrades::Report r = upgrades::run(*conn, folder, upgrades::Occasion::ProgramStart);
    // With no marker present, ProgramStart runs every step, in kMarkers order.
    EXPECT_EQ(r.ran, upgrades::kMarkers);
    EXPECT_TRUE(r.failed.isEmpty());
    // run only reports that memo text is due; copying it is the caller's separate call.
    ASSERT_TRUE(r.memoCopyDue);
    upgrades::copyInternationalMemos(*conn);

    for (const char* col : {"Enhed", "Bankkontonew", "Gironew", "Postnummerfakturanew", "Valuta",
                            "Debitorgruppe", "Rabatsats", "Nettobelb", "Bemrkningerfaktura"})
        EXPECT_TRUE(conn->columnExists(QStringLiteral("Kartotek"), QString::fromLatin1(col)))
            << col;
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Varelager"), QStringLiteral("Rabatprocent")));

    // New names drop non-ASCII letters, spaces and punctuation from the old ones. "Nettobeløb"
    // becomes Nettobelb and "Bemærkninger - faktura" becomes Bemrkningerfaktura. Bankkonto, Giro
    // and "Postnummer-faktura" gain "new" instead.
    Sql q(*conn, QStringLiteral("SELECT Bankkontonew, Gironew, Postnummerfakturanew, Nettobelb, "
                                "Belb, Kbsmoms, Afgiftsbelb, Samletkbsmoms, Fakturabelb, "
                                "Bemrkningerkartotek, Bemrkningerfaktura FROM Kartotek"));
    q.exec();
    ASSERT_TRUE(q.next());
    // The integer 12345678 reads back as the text "12345678".
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("12345678"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("1234567"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("8000"));
    // Comma decimal text is carried over as written, not turned into a number.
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
    // Each finished step leaves a marker holding "1".
    for (const QString& m : upgrades::kMarkers)
        EXPECT_EQ(settings::readLine(marker(folder, m)), QStringLiteral("1")) << m.toStdString();

    // The second run finds every marker and does nothing.
    const upgrades::Report again = upgrades::run(*conn, folder, upgrades::Occasion::ProgramStart);
    EXPECT_TRUE(again.ran.isEmpty());
    EXPECT_FALSE(again.memoCopyDue);
}

TEST_F(UpgradesTest, CurrentFolderRunsEveryStepAndKeepsItsData)
{
    // A set made with the new columns still has no markers, so every step runs. Each must find its
    // columns already there and leave the stored data alone.
    auto conn = makeBareSet(folder, /*upgraded=*/true);
    Sql(*conn, QStringLiteral("INSERT INTO Kartotek (ID, Nettobelb, Fakturabelb) VALUES "
                              "(2, '80,00', 'ny tekst')"))
        .exec();
    const upgrades::Report r = upgrades::run(*conn, folder, upgrades::Occasion::ProgramStart);
    EXPECT_EQ(r.ran, upgrades::kMarkers);
    // No memo copy is due for a set made with the new columns.
    EXPECT_FALSE(r.memoCopyDue);
    Sql q(*conn, QStringLiteral("SELECT Nettobelb, Fakturabelb FROM Kartotek"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("80,00"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("ny tekst"));

    // A deleted marker makes the step run again; it finds its columns and writes the marker.
    QFile::remove(marker(folder, QStringLiteral("International.inf")));
    const upgrades::Report again = upgrades::run(*conn, folder, upgrades::Occasion::ProgramStart);
    // Only the step whose marker was removed runs again.
    EXPECT_EQ(again.ran, QStringList{QStringLiteral("International.inf")});
    EXPECT_FALSE(again.memoCopyDue);
    EXPECT_TRUE(settings::exists(marker(folder, QStringLiteral("International.inf"))));
}

TEST_F(UpgradesTest, SetSwitchRunsTheFirstFourAndTheEuVatAccounts)
{
    auto conn = makeBareSet(folder, /*upgraded=*/false);
    // SetSwitch runs only the first four steps and then the EU VAT accounts step.
    const upgrades::Report r = upgrades::run(*conn, folder, upgrades::Occasion::SetSwitch);
    EXPECT_EQ(r.ran, upgrades::kMarkers.mid(0, 4) << QStringLiteral("eumoms.inf"));
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Kartotek"), QStringLiteral("Debitorgruppe")));
    // Later ProgramStart steps do not run: no discount rate, no new cash column and no
    // International.inf marker.
    EXPECT_FALSE(conn->columnExists(QStringLiteral("Kartotek"), QStringLiteral("Rabatsats")));
    EXPECT_FALSE(conn->columnExists(QStringLiteral("Kasse"), QStringLiteral("Belb")));
    EXPECT_FALSE(settings::exists(marker(folder, QStringLiteral("International.inf"))));
}

TEST_F(UpgradesTest, EuVatAccountsComeIntoAStandardChartMadeBeforeThem)
{
    // standardset::create makes the set in a subfolder of the temporary directory.
    const QString set = folder + QStringLiteral("/set");
    standardset::create(set);
    auto conn = setdb::open(set);
    // The standard set as it was made before: no EU codes or accounts, files or marker.
    Sql(*conn, QStringLiteral("DELETE FROM Finans WHERE Kontonummer IN (1130, 1225, 6930, 6935)"))
        .exec();
    Sql(*conn, QStringLiteral("DELETE FROM Bogtab WHERE Kontonummer IN (1130, 1225, 6930, 6935)"))
        .exec();
    Sql(*conn, QStringLiteral("UPDATE Finans SET Momskode = 0 WHERE Kontonummer IN (1120, 1220)"))
        .exec();
    // ASSERT proves that create writes these three markers, so their removal really makes the step
    // due.
    for (const char* f : {"udlandsmoms.inf", "udlandsydelsesmoms.inf", "eumoms.inf"})
        ASSERT_TRUE(QFile::remove(marker(set, QString::fromLatin1(f))));
    // The owner coded the export account otherwise and gave 6935 to an account of his own.
    Sql(*conn, QStringLiteral("UPDATE Finans SET Momskode = 2, Momsfri = 'Nej' WHERE "
                              "Kontonummer = 1140"))
        .exec();
    Sql(*conn, QStringLiteral("INSERT INTO Finans (Kontonummer, Kontonavn) VALUES (6935, 'Moms "
                              "af andet')"))
        .exec();

    const upgrades::Report r = upgrades::run(*conn, set, upgrades::Occasion::ProgramStart);
    EXPECT_EQ(r.ran, QStringList{QStringLiteral("eumoms.inf")});
    EXPECT_TRUE(r.failed.isEmpty());
    // For one account number, gives each Finans row as "name VAT code VAT-free count", joined by
    // '|'. The count is that account's Oskr rows in Bogtab. The result is empty when no row
    // exists.
    const auto chart = [&](int number) {
        Sql q(*conn, QStringLiteral("SELECT Kontonavn, Momskode, Momsfri, (SELECT count(*) FROM "
                                    "Bogtab b WHERE b.Kontonummer = f.Kontonummer AND b.Art = "
                                    "'Oskr') FROM Finans f WHERE Kontonummer = :n"));
        q.bind(QStringLiteral(":n"), number).exec();
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString());
        return rows.join(u'|').toStdString();
    };
    // Accounts whose VAT code the test had reset to 0 get the EU codes 5 and 3 again.
    EXPECT_EQ(chart(1120), "Salg af varer til EU-lande 5 Ja 1");
    EXPECT_EQ(chart(1130), "Salg af ydelser til EU-lande 6 Ja 1");
    EXPECT_EQ(chart(1140), "Salg til lande uden for EU 2 Nej 1"); // the owner's code stays
    EXPECT_EQ(chart(1220), "Varekøb fra udlandet 3 Ja 1");
    EXPECT_EQ(chart(1225), "Ydelseskøb fra udlandet 4 Ja 1");
    EXPECT_EQ(chart(6930), "Moms af varekøb i udlandet 0 Ja 1");
    // The owner's 6935 keeps its name, no VAT code, no VAT-free value and no Oskr row. The empty
    // second and third fields leave three spaces before the final 0.
    EXPECT_EQ(chart(6935), "Moms af andet   0"); // taken: not added, not named
    // The goods VAT account number is recorded in its marker. The services marker stays absent
    // because 6935 was already taken.
    EXPECT_EQ(settings::readLine(marker(set, QStringLiteral("udlandsmoms.inf"))),
              QStringLiteral("6930"));
    EXPECT_FALSE(settings::exists(marker(set, QStringLiteral("udlandsydelsesmoms.inf"))));

    // Once run, it is not run again.
    EXPECT_TRUE(upgrades::run(*conn, set, upgrades::Occasion::ProgramStart).ran.isEmpty());
}

TEST_F(UpgradesTest, StepThatCannotFinishIsTriedAgain)
{
    auto conn = makeBareSet(folder, /*upgraded=*/false);
    // A register table the step cannot alter: the column add fails.
    Sql(*conn, QStringLiteral("DROP TABLE Varelager")).exec();
    const upgrades::Report r = upgrades::run(*conn, folder, upgrades::Occasion::ProgramStart);
    // A failed step writes no marker, so it stays due. Another step still finishes and writes its
    // own marker.
    EXPECT_EQ(r.failed, QStringList{QStringLiteral("addDiscount.inf")});
    EXPECT_FALSE(settings::exists(marker(folder, QStringLiteral("addDiscount.inf"))));
    EXPECT_TRUE(settings::exists(marker(folder, QStringLiteral("International.inf"))));
}

TEST_F(UpgradesTest, RegisterRepairRebuildsTheAccountNumberTexts)
{
    auto conn = makeBareSet(folder);
    addAccountRow(*conn, 1, 1000, QStringLiteral("Alle konti"));
    addAccountRow(*conn, 2, 100001, QStringLiteral("Hansen"));
    // Every row's "Kontonummer-A" text is broken before the repair.
    Sql(*conn, QStringLiteral("UPDATE Kartotek SET \"Kontonummer-A\" = 'forkert'")).exec();
    // The repair is due for a folder that has not had it, and is no longer due once it has run.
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
