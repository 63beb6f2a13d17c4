#include "printing/PrintSettings.h"
#include "core/Session.h"
#include "printing/PrintDocument.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "store/StandardSet.h"
#include "store/StoreError.h"
#include "tests/support/FailingStatement.h"
#include "tests/support/TestEngines.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::printing;

// The style line of a font file and back; a combination without a token of its own writes
// an empty line, which leaves the style as it was on reading.
TEST(FontFile, StyleTokensRoundTrip)
{
    struct Case {
        bool bold, italic, underline, strikeout;
        const char* token;
    };
    const Case cases[] = {
        {false, false, false, false, "fsRegular"},
        {true, false, false, false, "fsBold"},
        {false, true, false, false, "fsItalic"},
        {false, false, true, false, "fsUnderline"},
        {false, false, false, true, "fsStrikeout"},
        {true, true, false, false, "fsBold..fsItalic"},
        {true, false, true, false, ""},
    };
    for (const Case& c : cases) {
        FontSpec f;
        f.bold = c.bold;
        f.italic = c.italic;
        f.underline = c.underline;
        f.strikeout = c.strikeout;
        EXPECT_EQ(styleToken(f).toStdString(), c.token);
        FontSpec back;
        back.strikeout = true; // what an empty token leaves alone
        applyStyleToken(back, QString::fromLatin1(c.token));
        if (*c.token) {
            EXPECT_EQ(back.bold, c.bold);
            EXPECT_EQ(back.italic, c.italic);
            EXPECT_EQ(back.underline, c.underline);
            EXPECT_EQ(back.strikeout, c.strikeout);
        } else {
            EXPECT_TRUE(back.strikeout && !back.bold);
        }
    }
}

// Four lines written and read back; an unreadable size or colour keeps the fallback's.
TEST(FontFile, WrittenAndReadBack)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/accfont2.inf");
    FontSpec f;
    f.family = QStringLiteral("Liberation Serif");
    f.pointSize = 13;
    f.color = 0x0000FF; // red
    f.bold = f.italic = true;
    ASSERT_TRUE(writeFontFile(file, f));
    EXPECT_EQ(store::settings::readLines(file),
              (QStringList{"Liberation Serif", "13", "255", "fsBold..fsItalic"}));
    EXPECT_EQ(readFontFile(file, FontSpec{}), f);
    EXPECT_EQ(colorOfValue(f.color), QColor(255, 0, 0));

    ASSERT_TRUE(store::settings::writeLines(file, {"Arial", "x", "-3", "fsBold"}));
    FontSpec fallback;
    fallback.pointSize = 9;
    fallback.color = 0x123456;
    const FontSpec read = readFontFile(file, fallback);
    EXPECT_EQ(read.family, QStringLiteral("Arial"));
    EXPECT_EQ(read.pointSize, 9);
    EXPECT_EQ(read.color, 0x123456);
    EXPECT_TRUE(read.bold);
    EXPECT_EQ(readFontFile(dir.path() + QStringLiteral("/missing.inf"), fallback), fallback);
}

struct PrintSettingsStore : ::testing::Test {
    QTemporaryDir dir;
    store::Paths paths{dir.path() + QStringLiteral("/Kolbrix")};
    std::unique_ptr<store::Connection> conn;
    void SetUp() override
    {
        store::standardset::ensure(paths);
        conn = store::setdb::open(paths.standardSet());
    }
};

// A design chosen is the one row marked, and what "Udfør / Gem" stores comes back; the
// creditor number is kept on every design's row.
TEST_F(PrintSettingsStore, ChoiceAndPositionsAreStored)
{
    EXPECT_EQ(chosenDesign(*conn), 1);
    PrintSettings s = loadPrintSettings(*conn, paths, 7);
    EXPECT_EQ(s.at("A1"), 38); // the standard set's margin
    s.stored[QStringLiteral("T16")] = 450;
    s.fieldLines = false;
    s.fieldColours = true;
    s.ownData = QStringLiteral("Kunde 17");
    s.pictures[2] = Picture{QStringLiteral("/tmp/x.png"), 10, 20, 30, 40, true};
    savePrintSettings(*conn, s);

    EXPECT_EQ(chosenDesign(*conn), 7);
    EXPECT_EQ(store::Sql(*conn, "SELECT count(*) FROM Fdsign1 WHERE Logik10 = 1").scalar().toInt(),
              1);
    const PrintSettings back = loadPrintSettings(*conn, paths);
    EXPECT_EQ(back.design, 7);
    EXPECT_EQ(back.at("T16"), 450);
    EXPECT_FALSE(back.fieldLines);
    EXPECT_TRUE(back.fieldColours);
    EXPECT_EQ(back.ownData, QStringLiteral("Kunde 17"));
    EXPECT_EQ(back.pictures[2].file, QStringLiteral("/tmp/x.png"));
    EXPECT_EQ(back.pictures[2].width, 40);
    EXPECT_TRUE(back.pictures[2].fit);
    EXPECT_FALSE(back.pictures[3].fit);
    // The other designs keep their own rows.
    EXPECT_EQ(loadPrintSettings(*conn, paths, 1).at("T16"), 438);

    chooseDesign(*conn, 3);
    EXPECT_EQ(chosenDesign(*conn), 3);
}

// A set without design rows still prints: the rows are made when a design is chosen, and
// a position without a stored value takes the design's default.
TEST_F(PrintSettingsStore, MissingRowsTakeDefaults)
{
    store::Sql(*conn, "UPDATE Udskrift SET B10 = 12345678").exec();
    store::Sql(*conn, "DELETE FROM Udskrift WHERE Fakturatype = 'Design8'").exec();
    store::Sql(*conn, "DELETE FROM Fdsign1").exec();
    EXPECT_EQ(chosenDesign(*conn), 1);
    const PrintSettings d8 = loadPrintSettings(*conn, paths, 8);
    EXPECT_EQ(d8.at("T16"), defaultPosition(8, "T16"));
    EXPECT_GT(d8.at("A6"), 0); // the giro card's height
    EXPECT_EQ(d8.creditorNumber, QStringLiteral("12345678"));
    chooseDesign(*conn, 8);
    EXPECT_EQ(chosenDesign(*conn), 8);
    EXPECT_EQ(store::Sql(*conn, "SELECT B10 FROM Udskrift WHERE Fakturatype = 'Design8'")
                  .scalar()
                  .toLongLong(),
              12345678);
}

// "Udfør / Gem" writes the design, the creditor number and the captions of the layout row
// in one transaction: a layout row gone meanwhile leaves everything as it was.
TEST_F(PrintSettingsStore, OneSaveWritesSettingsCreditorAndCaptionsOrNothing)
{
    const qint64 id =
        store::Sql(*conn, "SELECT Id FROM Langui ORDER BY Id LIMIT 1").scalar().toLongLong();
    std::optional<LayoutCaptions> captions = loadLayoutCaptions(*conn, id, {"1", "2"});
    ASSERT_TRUE(captions);
    PrintSettings s = loadPrintSettings(*conn, paths, 1);
    s.stored[QStringLiteral("T16")] = 450;
    s.creditorNumber = QStringLiteral("87654321");
    captions->texts[QStringLiteral("1")] = QStringLiteral("Faktura nr.");
    savePrintSettings(*conn, s, captions);
    EXPECT_EQ(loadPrintSettings(*conn, paths, 1).at("T16"), 450);
    EXPECT_EQ(loadPrintSettings(*conn, paths, 5).creditorNumber, QStringLiteral("87654321"));
    EXPECT_EQ(loadLayoutCaptions(*conn, id, {"1"})->texts[QStringLiteral("1")],
              QStringLiteral("Faktura nr."));

    s.stored[QStringLiteral("T16")] = 460;
    s.creditorNumber = QStringLiteral("11111111");
    captions->id = id + 1000; // deleted at another workstation
    EXPECT_THROW(savePrintSettings(*conn, s, captions), store::StoreError);
    EXPECT_EQ(loadPrintSettings(*conn, paths, 1).at("T16"), 450);
    EXPECT_EQ(loadPrintSettings(*conn, paths, 1).creditorNumber, QStringLiteral("87654321"));
}

// Whichever statement of "Udfør / Gem" fails, the design, positions, pictures, field
// switches, creditor number and captions stay as they were.
TEST_F(PrintSettingsStore, AFailingStatementAnywhereInTheSaveLeavesTheSettingsAsTheyWere)
{
    const auto printTables = [this] {
        QString out;
        for (const char* table : {"Udskrift", "Fdsign1", "Flag", "Langui"}) {
            store::Sql q(
                *conn,
                QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table)));
            q.exec();
            while (q.next())
                for (int i = 0; i < q.query().record().count(); ++i)
                    out += q.value(i).toString() + u'|';
            out += u'\n';
        }
        return out;
    };
    const qint64 id =
        store::Sql(*conn, "SELECT Id FROM Langui ORDER BY Id LIMIT 1").scalar().toLongLong();
    std::optional<LayoutCaptions> captions = loadLayoutCaptions(*conn, id, {"1", "Kurs"});
    ASSERT_TRUE(captions);
    captions->texts[QStringLiteral("1")] = QStringLiteral("Regning");
    captions->texts[QStringLiteral("Kurs")] = QStringLiteral("7,45");
    PrintSettings s = loadPrintSettings(*conn, paths, 6);
    s.stored[QStringLiteral("T16")] = 471;
    s.fieldColours = !s.fieldColours;
    s.pictures[0] = Picture{QStringLiteral("/tmp/logo.png"), 5, 6, 7, 8, true};
    s.creditorNumber = QStringLiteral("12345678");

    kolbrix::testing::StatementFailure failure(*conn);
    int n = 1;
    for (; n < 100; ++n) {
        const QString before = printTables();
        failure.arm(n);
        bool thrown = false;
        try {
            savePrintSettings(*conn, s, captions);
        } catch (const store::StoreError&) {
            thrown = true;
        }
        failure.disarm();
        if (!failure.fired()) {
            EXPECT_FALSE(thrown);
            break;
        }
        EXPECT_TRUE(thrown) << "statement " << n << " failed unnoticed";
        EXPECT_EQ(printTables(), before)
            << "statement " << n
            << " changed the settings: " << failure.failedStatement().toStdString();
        EXPECT_EQ(chosenDesign(*conn), 1);
    }
    EXPECT_GT(n, 5); // the design, the design rows, Flag, the creditor number and the captions
    EXPECT_EQ(chosenDesign(*conn), 6);
    EXPECT_EQ(loadPrintSettings(*conn, paths, 6).at("T16"), 471);
    EXPECT_EQ(loadLayoutCaptions(*conn, id, {"1"})->texts[QStringLiteral("1")],
              QStringLiteral("Regning"));
}

// What the dialog reads besides the settings, on either engine: the layout rows by id, the
// stored field colours, and its page image's document in a set without invoices.
class PrintDialogReads : public ::testing::TestWithParam<kolbrix::testing::TestEngine>
{
protected:
    void SetUp() override
    {
        KOLBRIX_SKIP_WITHOUT_SERVER(GetParam());
        set = std::make_unique<kolbrix::testing::EngineSet>(GetParam());
    }
    std::unique_ptr<kolbrix::testing::EngineSet> set;
};

INSTANTIATE_TEST_SUITE_P(Engines, PrintDialogReads,
                         ::testing::Values(kolbrix::testing::TestEngine::SQLite,
                                           kolbrix::testing::TestEngine::PostgreSQL),
                         kolbrix::testing::engineName);

TEST_P(PrintDialogReads, LayoutRowsColoursAndTheSampleDocument)
{
    store::Connection& conn = *set->conn;
    store::Sql(conn, "INSERT INTO Langui (Id, Navn) VALUES (7, 'Engelsk')").exec();
    store::Sql(conn, "INSERT INTO Langui (Id, Navn) VALUES (2, 'Dansk')").exec();
    std::vector<QString> rows;
    for (const LayoutRowName& r : layoutRows(conn))
        rows.push_back(QString::number(r.id) + u'=' + r.name);
    EXPECT_EQ(rows, (std::vector<QString>{"2=Dansk", "7=Engelsk"}));

    EXPECT_FALSE(fieldColour(conn, 2));
    saveColour(conn, 2, 0x00FF00);
    EXPECT_EQ(fieldColour(conn, 2), 0x00FF00);
    EXPECT_FALSE(fieldColour(conn, 4));

    Session session;
    const PrintDocument empty =
        sampleDocument(conn, store::Paths(set->folder() + QStringLiteral("/Kolbrix")), session);
    EXPECT_EQ(empty.title, QStringLiteral("Faktura"));
    EXPECT_EQ(empty.number, QStringLiteral("1"));
    EXPECT_EQ(empty.total, QStringLiteral("0,00"));
}

TEST(Designs, KeysAndLabels)
{
    EXPECT_EQ(designLabel(1), QStringLiteral("Design 1"));
    EXPECT_EQ(designLabel(6), QStringLiteral("Design 6 Giro"));
    EXPECT_EQ(designNumber(QStringLiteral("Design8")), 8);
    EXPECT_FALSE(designNumber(QStringLiteral("Design9")));
    EXPECT_FALSE(designNumber(QStringLiteral("Faktura")));
}
