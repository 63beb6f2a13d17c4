/*
 * Checks standardset::ensure on a temporary install. On an empty root it must make the folders,
 * point the initialisation file at the standard line, and create a standard set database with
 * seeded counters, customer and supplier sum settings, and every upgrade already applied, so a
 * second call makes nothing. A file in the set's place that is not a database must raise
 * StoreError and be left byte for byte as it was. A plain file blocking the data folder must also
 * raise StoreError and stop the database being made. Paths must reuse existing folders whatever
 * their letter case.
 */
#include "store/StandardSet.h"
#include "store/Counters.h"
#include "store/Initialisation.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "store/Upgrades.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

TEST(StandardSet, EmptyRootGetsACompleteWorkingSet)
{
    TempInstall install;
    const Paths& paths = install.paths;
    // ensure returns what it had to make, so a fresh root yields three entries and a complete root
    // yields none.
    const QStringList made = standardset::ensure(paths);
    EXPECT_EQ(made.size(), 3);
    for (const QString& f : {paths.dataRoot(), paths.accFont(), paths.errorLog(),
                             paths.autoBackup(), paths.setsParent()})
        EXPECT_TRUE(QDir(f).exists()) << f.toStdString();
    // The initialisation file must name the standard line, so the next start opens this set.
    EXPECT_EQ(Initialisation::open(paths)->dataFolderLine(), paths.standardLine());

    const QString folder = paths.standardSet();
    ASSERT_TRUE(setdb::isSet(folder));
    auto conn = setdb::open(folder);
    const Counters::Values v = Counters(*conn).read();
    // The standard rows use register IDs already; a new row must not meet them.
    EXPECT_EQ(v.idnu,
              Sql(*conn, QStringLiteral("SELECT max(ID) FROM Kartotek")).scalar().toLongLong());
    // Since idnu equals the largest register ID, this shows the standard set holds register rows
    // up to at least ID 3.
    EXPECT_GE(v.idnu, 3);
    EXPECT_EQ(v.bogpostnr, 50);
    EXPECT_EQ(v.bilagsnrauto, 1);
    EXPECT_EQ(v.sidsteKundeNr, 100000);
    EXPECT_EQ(v.sidsteLeverandoerNr, 80000);
    EXPECT_TRUE(Counters(*conn).hasCopy());
    // A proposal is the stored last number plus one: 100000 gives 100001 and 80000 gives 80001.
    EXPECT_EQ(Counters(*conn).proposeAccountNumber(Counters::AccountKind::Customer), 100001);
    EXPECT_EQ(Counters(*conn).proposeAccountNumber(Counters::AccountKind::Supplier), 80001);

    EXPECT_EQ(settings::readLine(folder + QStringLiteral("/debitorsum.inf")),
              QStringLiteral("5600"));
    EXPECT_EQ(settings::readLine(folder + QStringLiteral("/kreditorsum.inf")),
              QStringLiteral("6800"));
    // Made current: no upgrade step and no repair is due.
    EXPECT_TRUE(upgrades::run(*conn, folder, upgrades::Occasion::ProgramStart).ran.isEmpty());
    EXPECT_FALSE(upgrades::registerRepairDue(folder));

    // Nothing more to make the second time.
    conn.reset();
    EXPECT_TRUE(standardset::ensure(paths).isEmpty());
}

TEST(StandardSet, StandardSetThatIsNoDatabaseIsAnErrorNotReplaced)
{
    TempInstall install;
    QDir().mkpath(install.paths.standardSet());
    const QString file = install.paths.standardSet() + QStringLiteral("/Pelorin.sqlite");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all, but somebody's books perhaps");
    f.close();
    try {
        standardset::ensure(install.paths);
        // Reached only if ensure returns normally instead of refusing the file.
        FAIL() << "expected an error";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.text(Language::GB),
                  QStringLiteral("The file \"%1\" is not a database Moradel can read. The file "
                                 "has not been changed.")
                      .arg(file));
    }
    // The file is read again to prove ensure neither replaced nor rewrote somebody's data.
    QFile again(file);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("not a database at all, but somebody's books perhaps"));
}

TEST(StandardSet, RootThatCannotBeMadeIsAnError)
{
    TempInstall install;
    // A file where the root's data folder should be.
    QDir().mkpath(install.paths.root());
    // A file named Dbase takes the place the data folder needs, so that folder cannot be made.
    QFile blocker(install.paths.root() + QStringLiteral("/Dbase"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(standardset::ensure(install.paths), StoreError);
    // A failed ensure leaves no database behind under the blocked path.
    EXPECT_FALSE(
        QFile::exists(install.paths.root() + QStringLiteral("/Dbase/Kolbrix/Pelorin.sqlite")));
}

TEST(StandardSet, FoldersAreFoundWithoutRegardToCase)
{
    TempInstall install;
    QDir().mkpath(install.paths.root() + QStringLiteral("/dbase/accfont"));
    // The existing lowercase folders are found and reused; only the missing last part keeps the
    // case Paths gives it.
    EXPECT_EQ(install.paths.accFont(), install.paths.root() + QStringLiteral("/dbase/accfont"));
    EXPECT_EQ(install.paths.standardSet(), install.paths.root() + QStringLiteral("/dbase/Kolbrix"));
}
