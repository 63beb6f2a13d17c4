/*
 * Runs each register-cursor case on SQLite and on PostgreSQL, each time on a fresh standard set
 * built by the fixture. row() writes Kartotek rows straight to the database. visible() applies a
 * filter mode, reloads and returns the IDs in the cursor's order, so each comparison checks both
 * which rows appear and their order. The cases cover the filter modes, Danish ordering, stepping
 * and reload, the window marker kept in the session, and a named filter whose :RememberedId comes
 * from remember().
 */
#include "tests/register/RegisterFixture.h"

using namespace kolbrix;
using namespace kolbrix::reg;
using namespace kolbrix::testing;

namespace
{

class RegisterCursorTest : public RegisterFixture, public ::testing::WithParamInterface<TestEngine>
{
protected:
    // The engine is passed to the fixture's constructor, so engine_ is set before the later
    // members open the set on that engine.
    RegisterCursorTest() : RegisterFixture(GetParam()) {}
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam()); }
    // id -> row, beside the standard set's rows 1 "Alle konti", 2 "KUNDER", 3 "LEVERANDØRER".
    void row(qint64 id, double original, double kopi, const QString& company,
             const QString& dkStatus = {}, const QString& account = {})
    {
        // IDs are given explicitly. An empty account name falls back to the company name, which is
        // how moveToAccount("Zebra") finds row 22.
        store::Sql(*conn,
                   QStringLiteral("INSERT INTO Kartotek (ID, Original, FakturaKopi, Firmanavn, "
                                  "Kontonavn, Dkstatus) VALUES (:id, :o, :k, :f, :n, :d)"))
            .bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":o"), original)
            .bind(QStringLiteral(":k"), kopi)
            .bind(QStringLiteral(":f"), company)
            .bind(QStringLiteral(":n"), account.isEmpty() ? company : account)
            .bind(QStringLiteral(":d"), dkStatus)
            .exec();
    }
    std::vector<qint64> visible(const QString& mode)
    {
        // The mode is set first and then reloaded, so rows() holds what the new mode shows.
        cursor.setFilterMode(mode);
        cursor.reload();
        std::vector<qint64> ids;
        for (const CursorRow& r : cursor.rows())
            ids.push_back(r.id);
        return ids;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, RegisterCursorTest,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

} // namespace

TEST_P(RegisterCursorTest, FilterModesShowTheirRows)
{
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << "the server's Danish collation (ICU) sorts \"Aa\" as \"Å\", the "
                        "program's own Danish order does not";
    row(10, 1, 0, QStringLiteral("Aage"), QStringLiteral("Debitor"));
    row(11, 1, 0, QStringLiteral("Bent"), QStringLiteral("Kreditor"));
    row(12, 1, 0, QStringLiteral("Carl"), QStringLiteral("Drift"));
    row(13, 1, 0, QStringLiteral("Dorte"), QStringLiteral("Drift - momsfri"));
    // A copy row (Original 0, FakturaKopi 1) with account name Aage; of these modes only All lists
    // it.
    row(14, 0, 1, QStringLiteral("Aage faktura"), QStringLiteral("Debitor"),
        QStringLiteral("Aage"));
    // Neither an original nor a copy, and without a status, so it shows in All and FormShow only.
    row(15, 0, 0, QStringLiteral("Erik kasse"));
    // A second "Alle konti" row is hidden like the reserved one.
    row(16, 1, 0, QStringLiteral("Alle"), QStringLiteral("Drift"), QStringLiteral("Alle konti"));

    // Edit lists the remembered row alone, hence just 11.
    cursor.remember(11);
    const struct {
        QString mode;
        std::vector<qint64> ids;
    } cases[] = {
        // Company names in Danish order: Aage, Aage faktura, Alle, Bent, Carl, Dorte, Erik
        // kasse, KUNDER, LEVERANDØRER; the reserved row 1 never.
        {filter::All, {10, 14, 16, 11, 12, 13, 15, 2, 3}},
        {filter::FormShow, {10, 16, 11, 12, 13, 15, 2, 3}},
        {filter::Edit, {11}},
        {filter::Original, {10, 11, 2, 3}},
        {filter::Finance, {12, 13}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(visible(c.mode), c.ids) << "mode \"" << c.mode.toStdString() << "\"";
}

TEST_P(RegisterCursorTest, DanishOrderAndStepping)
{
    row(20, 1, 0, QStringLiteral("Åbenrå Auto"), QStringLiteral("Debitor"));
    row(21, 1, 0, QStringLiteral("ærø Fisk"), QStringLiteral("Debitor"));
    row(22, 1, 0, QStringLiteral("Zebra"), QStringLiteral("Debitor"));
    row(23, 1, 0, QStringLiteral("Øster"), QStringLiteral("Debitor"));
    // The expected order puts Z before Æ, Ø and Å, places lower-case "ærø" between Zebra and
    // Øster, and keeps the collective rows 2 and 3 first.
    EXPECT_EQ(visible(filter::Original), (std::vector<qint64>{2, 3, 22, 21, 23, 20}));

    ASSERT_TRUE(cursor.first());
    EXPECT_FALSE(cursor.hasPrior());
    EXPECT_FALSE(cursor.prior());
    EXPECT_TRUE(cursor.next());
    EXPECT_EQ(cursor.currentId(), 3);
    // Row 20 (Åbenrå Auto) is last, so there is no next row.
    ASSERT_TRUE(cursor.moveTo(20));
    EXPECT_FALSE(cursor.hasNext());
    EXPECT_FALSE(cursor.next());
    EXPECT_TRUE(cursor.prior());
    EXPECT_EQ(cursor.current()->companyName, QStringLiteral("Øster"));
    EXPECT_TRUE(cursor.moveToAccount(QStringLiteral("Zebra")));
    EXPECT_EQ(cursor.currentId(), 22);

    // A reload keeps the current row, and a vanished row leaves the cursor nearby.
    cursor.reload();
    EXPECT_EQ(cursor.currentId(), 22);
    // Row 22 is deleted under the cursor, and after the reload the current row is 21, its
    // neighbour in this order.
    store::Sql(*conn, QStringLiteral("DELETE FROM Kartotek WHERE ID = 22")).exec();
    cursor.reload();
    EXPECT_EQ(cursor.currentId(), 21);
}

TEST_P(RegisterCursorTest, WindowMarkerLivesInTheSessionAndOtherWindowsAddFilters)
{
    EXPECT_EQ(cursor.windowMarker(), WindowMarker::Register);
    cursor.setWindowMarker(WindowMarker::Invoice);
    EXPECT_EQ(session.windowMarker, QStringLiteral("FakturaUnit"));
    cursor.setWindowMarker(WindowMarker::CashJournal);
    EXPECT_EQ(session.windowMarker, QStringLiteral("KasserapportUnit"));
    EXPECT_EQ(cursor.windowMarker(), WindowMarker::CashJournal);
    cursor.setWindowMarker(WindowMarker::Register);
    EXPECT_EQ(session.windowMarker, QStringLiteral("KartotekUnit"));

    row(30, 0, 1, QStringLiteral("Tilbud 1"), QStringLiteral("Debitor"));
    row(31, 0, 1, QStringLiteral("Tilbud 2"), QStringLiteral("Debitor"));
    // A named filter can refer to :RememberedId. Remembering 30 leaves 31 as the only copy row
    // shown.
    cursor.defineFilter(QStringLiteral("VisKunDokumenter"),
                        QStringLiteral("FakturaKopi = 1 AND ID <> :RememberedId"));
    cursor.remember(30);
    EXPECT_EQ(visible(QStringLiteral("VisKunDokumenter")), (std::vector<qint64>{31}));
}
