/*
 * Checks the schema definitions against an SQLite set built from them, and checks the definitions'
 * own lookups. A bare set from makeBareSet must hold each table of setTables with its columns in
 * declared order, and exactly as many indexes of its own as the definitions list. An older layout
 * that is not upgraded must lack the upgraded columns yet still take rows. A repeated register ID
 * must fail as a unique violation. The lookup tests read widths, types and the adding file
 * straight from the definitions, and check that index names match whatever their case.
 */
#include "store/Schema.h"
#include "tests/support/TestSets.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix::store;
using namespace kolbrix::testing;

TEST(Schema, NewSetHoldsEveryTableColumnAndIndex)
{
    QTemporaryDir dir;
    auto conn = makeBareSet(dir.path());
    int indexes = 0;
    for (const TableDef& t : setTables()) {
        const QString table = QString::fromUtf8(t.name);
        ASSERT_TRUE(conn->tableExists(table)) << t.name;
        const QSqlRecord rec = conn->db().record(table);
        // On SQLite the row number is not a column of the record, so the count must equal the
        // definition's field count exactly, and the names are compared with their case.
        EXPECT_EQ(rec.count(), int(t.fields.size())) << t.name;
        for (int i = 0; i < rec.count(); ++i)
            EXPECT_EQ(rec.fieldName(i).toStdString(), std::string(t.fields[i].name)) << t.name;
        indexes += int(t.indexes.size());
    }
    // SQLite's automatic indexes carry the sqlite_ prefix and are left out, so only the indexes
    // the definitions ask for are counted.
    Sql q(*conn, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                "name NOT LIKE 'sqlite_%'"));
    EXPECT_EQ(q.scalar().toInt(), indexes);
}

TEST(Schema, WidthsAndTypesAsStored)
{
    // The lower-case name must still find the table defined as Finans.
    const TableDef* finans = findSetTable(QStringLiteral("finans"));
    ASSERT_NE(finans, nullptr);
    EXPECT_EQ(finans->field(QStringLiteral("Kontonavn"))->size, 50);
    EXPECT_EQ(finans->field(QStringLiteral("Id"))->type, FieldType::AutoInc);
    const TableDef* kartotek = findSetTable(QStringLiteral("Kartotek"));
    EXPECT_EQ(kartotek->field(QStringLiteral("Tlf. firma"))->size, 25);
    EXPECT_EQ(kartotek->field(QString::fromUtf8("Bemærkninger - faktura"))->type, FieldType::Memo);
    EXPECT_STREQ(kartotek->field(QStringLiteral("Valuta"))->addedBy, "valuta.inf");
    EXPECT_EQ(initialisationTable().field(QStringLiteral("Valgtperiode"))->size, 255);
}

TEST(Schema, IndexNamesInAnyCaseSelectTheSameIndex)
{
    const TableDef* finans = findSetTable(QStringLiteral("Finans"));
    EXPECT_EQ(finans->index(QStringLiteral("IndeksKontonrAlter")),
              finans->index(QStringLiteral("Indekskontonralter")));
    ASSERT_NE(finans->index(QStringLiteral("IndeksKontonummer")), nullptr);
    EXPECT_EQ(finans->index(QStringLiteral("IndeksKontonummer")),
              finans->index(QStringLiteral("Indekskontonummer")));
    EXPECT_EQ(finans->index(QStringLiteral("IndeksUkendt")), nullptr);
}

TEST(Schema, OlderFolderLacksTheUpgradedColumnsAndStillOpens)
{
    QTemporaryDir dir;
    auto conn = makeBareSet(dir.path(), /*upgraded=*/false);
    // The spellings without ø are the upgraded columns and are absent here. Only the column
    // spelled with ø exists, and the insert below must work through it.
    EXPECT_FALSE(conn->columnExists(QStringLiteral("Kasse"), QStringLiteral("Belb")));
    EXPECT_FALSE(conn->columnExists(QStringLiteral("Kasse"), QStringLiteral("Bogfrt")));
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Kasse"), QString::fromUtf8("Beløb")));
    Sql(*conn, QString::fromUtf8("INSERT INTO Kasse (\"Beløb\") VALUES (10)")).exec();
}

TEST(Schema, DuplicateRegisterIdIsRefused)
{
    QTemporaryDir dir;
    auto conn = makeBareSet(dir.path());
    addAccountRow(*conn, 7, 100001, QStringLiteral("A"));
    Sql q(*conn, QStringLiteral("INSERT INTO Kartotek (ID) VALUES (7)"));
    // Exec is run on the underlying QSqlQuery, so the failure shows up as false and lastError
    // stays available for isUniqueViolation.
    EXPECT_FALSE(q.query().exec());
    EXPECT_TRUE(conn->isUniqueViolation(q.query().lastError()));
}
