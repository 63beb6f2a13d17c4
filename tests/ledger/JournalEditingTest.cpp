/*
 * Runs the journal editor against each test engine: read, save and remove of a single Bogtab row,
 * the BogtabLog rows that save and remove write, and their refusal when the row changed after it
 * was shown. It also covers the prompt sequence that openJournalEditing goes through before
 * editing is allowed, and how readJournalCell turns a typed cell into the value its column stores.
 * Each TEST_P builds its set through LedgerFixture with the engine it is given, and adds its rows
 * with the fixture's helpers.
 */
#include "ledger/JournalEditing.h"
#include "core/MessageCatalog.h"
#include "store/JournalLog.h"
#include "store/StoreError.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace kolbrix;
using namespace kolbrix::ledger;
using kolbrix::testing::LedgerFixture;
using kolbrix::testing::ScriptedPrompter;

namespace
{

class JournalEditingTest : public LedgerFixture,
                           public ::testing::WithParamInterface<kolbrix::testing::TestEngine>
{
protected:
    // The engine parameter has to reach the fixture's constructor, because the set is built there,
    // before SetUp runs.
    JournalEditingTest() : LedgerFixture(GetParam()) {}
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam()); }
    // The DK format is why the amount's text twin reads "1.234,50" and not "1,234.50".
    JournalEditor editor{*conn, NumberFormat::DK};
    // A fixed moment makes the logged time exact: it reads "2026-03-04 10:30:00", and
    // at.addSecs(60) logs as 10:31:00.
    const QDateTime at{QDate(2026, 3, 4), QTime(10, 30, 0)};

    // Posting rows have an empty Art, while header rows carry one such as "Oskr". Only the first
    // id is returned, so the caller must have made exactly one posting.
    qint64 onlyPosting()
    {
        return store::Sql(*conn, QStringLiteral("SELECT BogID FROM Bogtab WHERE Art = ''"))
            .scalar()
            .toLongLong();
    }
    // A deletion logs Efter as SQL NULL, which fromJson reads as an empty object, the same as an
    // empty "after". afterNull keeps the two cases apart.
    struct LogRow {
        QString time, action;
        qint64 bogId;
        QJsonObject before, after;
        bool afterNull;
    };
    // Ordering by LogID puts the rows in the order they were written, so log[0] is the earlier
    // action.
    std::vector<LogRow> logRows()
    {
        store::Sql q(*conn, QStringLiteral("SELECT Tid, Handling, BogID, Foer, Efter FROM "
                                           "BogtabLog ORDER BY LogID"));
        q.exec();
        std::vector<LogRow> rows;
        while (q.next())
            rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong(),
                            QJsonDocument::fromJson(q.value(3).toString().toUtf8()).object(),
                            QJsonDocument::fromJson(q.value(4).toString().toUtf8()).object(),
                            q.value(4).isNull()});
        return rows;
    }
};

// Each TEST_P runs once per engine, and engineName gives the runs their names.
INSTANTIATE_TEST_SUITE_P(Engines, JournalEditingTest,
                         ::testing::Values(kolbrix::testing::TestEngine::SQLite,
                                           kolbrix::testing::TestEngine::PostgreSQL),
                         kolbrix::testing::engineName);

// header() adds the account's header row. post(1100, 0, 250) skips the zero debit and writes one
// credit row of 250.
TEST_P(JournalEditingTest, AnEditAndADeletionEachLeaveALogRowWithTheRowBeforeAndAfter)
{
    header(1100, QStringLiteral("Salg"));
    post(1100, 0, 250);
    const qint64 id = onlyPosting();
    // The values read here are the "shown" state that save compares with the stored row.
    const JournalValues before = editor.read(id);
    ASSERT_EQ(before.value(QStringLiteral("Bkredit")).toDouble(), 250.0);

    JournalValues changes;
    changes.insert(QStringLiteral("Bkredit"), 1234.5);
    changes.insert(QStringLiteral("Infotekst"), QStringLiteral("rettet"));
    // Only the changed columns are passed in, and the return value is the row as it stands after
    // writing.
    const JournalValues written = editor.save(id, before, changes, at);
    EXPECT_EQ(written.value(QStringLiteral("Bkredit")).toDouble(), 1234.5);
    EXPECT_EQ(written.value(QStringLiteral("Infotekst")).toString(), QStringLiteral("rettet"));
    // The text twin the overviews show follows the amount.
    EXPECT_EQ(store::Sql(*conn, QStringLiteral("SELECT BkreditA FROM Bogtab WHERE BogID = :id"))
                  .bind(QStringLiteral(":id"), id)
                  .scalar()
                  .toString(),
              QStringLiteral("1.234,50"));

    // The values from save are passed as the shown state, so they match the stored row and the
    // delete goes ahead.
    editor.remove(id, written, at.addSecs(60));
    EXPECT_TRUE(editor.read(id).isEmpty());

    const auto log = logRows();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].action, QStringLiteral("Rettet"));
    EXPECT_EQ(log[0].time, QStringLiteral("2026-03-04 10:30:00"));
    EXPECT_EQ(log[0].bogId, id);
    EXPECT_EQ(log[0].before.value(QStringLiteral("Bkredit")).toDouble(), 250.0);
    // The before image also holds the text twin as it was, formatted in DK.
    EXPECT_EQ(log[0].before.value(QStringLiteral("BkreditA")).toString(), QStringLiteral("250,00"));
    EXPECT_EQ(log[0].after.value(QStringLiteral("Bkredit")).toDouble(), 1234.5);
    EXPECT_EQ(log[0].after.value(QStringLiteral("Infotekst")).toString(), QStringLiteral("rettet"));
    EXPECT_EQ(log[1].action, QStringLiteral("Slettet"));
    EXPECT_EQ(log[1].time, QStringLiteral("2026-03-04 10:31:00"));
    EXPECT_EQ(log[1].before.value(QStringLiteral("Bkredit")).toDouble(), 1234.5);
    EXPECT_TRUE(log[1].afterNull);
}

// save and remove both compare the values that were shown with the row as it is now. Any
// difference, or a missing row, makes them throw StoreError without writing anything or logging.
TEST_P(JournalEditingTest, ARowChangedOrDeletedSinceItWasShownIsLeftAlone)
{
    post(1100, 0, 250);
    const qint64 id = onlyPosting();
    const JournalValues shown = editor.read(id);
    // A posting run or another workstation changes the row meanwhile.
    store::Sql(*conn, QStringLiteral("UPDATE Bogtab SET Bkredit = 300 WHERE BogID = :id"))
        .bind(QStringLiteral(":id"), id)
        .exec();
    JournalValues changes;
    changes.insert(QStringLiteral("Bkredit"), 1.0);
    EXPECT_THROW(editor.save(id, shown, changes, at), store::StoreError);
    EXPECT_THROW(editor.remove(id, shown, at), store::StoreError);
    // The refused save left the outside change of 300 in place.
    EXPECT_EQ(editor.read(id).value(QStringLiteral("Bkredit")).toDouble(), 300.0);
    // Gone meanwhile: nothing to change, nothing to delete.
    const JournalValues now = editor.read(id);
    store::Sql(*conn, QStringLiteral("DELETE FROM Bogtab WHERE BogID = :id"))
        .bind(QStringLiteral(":id"), id)
        .exec();
    EXPECT_THROW(editor.save(id, now, changes, at), store::StoreError);
    EXPECT_THROW(editor.remove(id, now, at), store::StoreError);
    // Neither refusal added a log row.
    EXPECT_TRUE(logRows().empty());
}

// completeIndexes creates BogtabLog when it is missing, so an older set gains the log without
// being rebuilt.
TEST_P(JournalEditingTest, ASetMadeBeforeTheLogGetsItWhenItsTablesAreCompleted)
{
    store::Sql(*conn, QStringLiteral("DROP TABLE BogtabLog")).exec();
    ASSERT_FALSE(conn->tableExists(QStringLiteral("BogtabLog")));
    store::setdb::completeIndexes(*conn);
    EXPECT_TRUE(conn->tableExists(QStringLiteral("BogtabLog")));
}

// The order is both warnings, then the backup question. "No" returns no path and never calls the
// backup. "Yes" calls the backup once and returns its path. A throwing backup shows the failure
// message and returns no path.
TEST_P(JournalEditingTest, OpeningTakesBothWarningsAConfirmedBackupAndTheProgramsOwnBackup)
{
    const QString w1 = tr(msg::JournalEditSeriousOnly, Language::DK);
    const QString w2 = tr(msg::JournalEditBackupReminder, Language::DK);
    const QString q = tr(msg::JournalEditBackupTaken, Language::DK);
    EXPECT_EQ(w1, QStringLiteral("Funktionen bruges KUN for at rette alvorlige fejl !"));
    EXPECT_EQ(w2, QStringLiteral("HUSK AT TAGE SIKKERHEDKOPI FØR BRUG AF DENNE FUNKTION !"));
    int backups = 0;
    // The counter shows whether, and how often, openJournalEditing called the backup function.
    auto backup = [&] {
        ++backups;
        return QStringLiteral("/backup/BackUp _date_4");
    };
    {
        ScriptedPrompter p;
        p.expect({}, w1).expect({}, w2).expect({}, q, Answer::No);
        EXPECT_FALSE(openJournalEditing(p, Language::DK, backup));
        EXPECT_EQ(backups, 0);
    }
    {
        ScriptedPrompter p;
        p.expect({}, w1).expect({}, w2).expect({}, q, Answer::Yes);
        EXPECT_EQ(openJournalEditing(p, Language::DK, backup),
                  QStringLiteral("/backup/BackUp _date_4"));
        EXPECT_EQ(backups, 1);
    }
    {
        // A backup that cannot be made keeps the table closed.
        const store::StoreError failure(msg::FolderNotWritable, {QStringLiteral("/backup")});
        ScriptedPrompter p;
        p.expect({}, w1)
            .expect({}, w2)
            .expect({}, q, Answer::Yes)
            .expect({},
                    tr(msg::JournalEditBackupFailed, Language::DK).arg(failure.text(Language::DK)));
        EXPECT_FALSE(openJournalEditing(p, Language::DK, [&]() -> QString { throw failure; }));
    }
}

// readJournalCell returns no value for a refused cell: a bad number, an impossible date, text too
// wide for its field, the BogID identity or an unknown column. An empty amount is read as a null
// value, and a date typed as DD-MM-YYYY is read in ISO form.
TEST(JournalCellTest, TypedCellsAreReadAsTheirColumnStoresThemOrRefused)
{
    struct Case {
        const char* column;
        const char* typed;
        QVariant expected; // invalid: refused
        bool refused = false;
    };
    const Case cases[] = {
        {"Bdebet", "1.234,50", 1234.5},
        {"Bkredit", "-12,5", -12.5},
        {"Bdebet", "", QVariant()},
        {"Bdebet", "12a", {}, true},
        {"Bdato", "31-12-2026", QStringLiteral("2026-12-31")},
        {"Bdato", "2026-02-28", QStringLiteral("2026-02-28")},
        {"Bdato", "30-02-2026", {}, true},
        {"Kontonummer", "5720", qint64(5720)},
        {"Kontonummer", "57,2", {}, true},
        {"Medtag", "1", 1},
        {"Medtag", "ja", {}, true},
        {"Infonr", "Bil. 7", QStringLiteral("Bil. 7")},
        {"Infonr", "123456789012345678901", {}, true}, // wider than the field
        {"BogID", "5", {}, true},                      // the identity stays
        {"Ukendt", "5", {}, true},
    };
    for (const Case& c : cases) {
        const auto read = readJournalCell(QString::fromLatin1(c.column), QString::fromUtf8(c.typed),
                                          NumberFormat::DK);
        SCOPED_TRACE(std::string(c.column) + " <- " + c.typed);
        ASSERT_EQ(read.has_value(), !c.refused);
        if (!c.refused) {
            // Nullness is checked first, then only the string forms are compared, so 1234.5 and a
            // stored double of the same value count as equal.
            EXPECT_EQ(read->isNull(), c.expected.isNull());
            if (!c.expected.isNull()) {
                EXPECT_EQ(read->toString(), c.expected.toString());
            }
        }
    }
}

} // namespace
