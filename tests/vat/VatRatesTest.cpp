/*
 * Tests the VAT rate layer beneath the dialog. readRate and rateText are checked for parsing and
 * formatting in each number format. VatRateEditor is run against a bare set database in a
 * temporary folder, with a scripted prompter. The fixture can insert a Moms row directly by SQL
 * and builds editors with a fixed Danish locale. Each test calls open, then edit, then save or
 * cancel, passing the typed texts and the moment of the save explicitly. Every expected prompt is
 * queued before the call that should show it.
 */
#include "vat/VatRates.h"

#include "core/MessageCatalog.h"
#include "store/Connection.h"
#include "store/SetDatabase.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestSets.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::vat;
using namespace kolbrix::testing;

namespace
{

// Gives the Danish text of a catalogue message, which is what the prompter is told to expect.
QString dk(const MessageText& m)
{
    return tr(m, Language::DK);
}

TEST(VatRateText, ReadsAndShowsRatesInTheNumberFormat)
{
    // Rates are compared in ten-thousandths, so 25 % is 250000 and 12,5 % is 125000; nullopt marks
    // input that must be refused.
    struct Case {
        const char* typed;
        NumberFormat fmt;
        std::optional<qint64> tenThousandths;
        const char* shown;
    };
    // " 12,5 " shows that surrounding spaces are dropped. "12.5" is read in DK as well as US.
    // "25%", empty text and "1,2,3" are refused.
    const Case cases[] = {
        {"25", NumberFormat::DK, 250000, "25"},        {" 12,5 ", NumberFormat::DK, 125000, "12,5"},
        {"12.5", NumberFormat::DK, 125000, "12,5"}, // a full stop is read too
        {"12.5", NumberFormat::US, 125000, "12.5"},    {"0", NumberFormat::NO, 0, "0"},
        {"25%", NumberFormat::DK, std::nullopt, ""},   {"", NumberFormat::DK, std::nullopt, ""},
        {"1,2,3", NumberFormat::DK, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<Amount> r = readRate(QString::fromUtf8(c.typed), c.fmt);
        // An ASSERT, not an EXPECT, so a wrongly accepted input stops here before
        // *c.tenThousandths is read from an empty optional.
        ASSERT_EQ(r.has_value(), c.tenThousandths.has_value());
        if (r) {
            EXPECT_EQ(r->tenThousandths(), *c.tenThousandths);
            // Formatting uses the format's decimal separator and no trailing decimals: 250000
            // shows "25", and 125000 in DK shows "12,5".
            EXPECT_EQ(rateText(*r, c.fmt), QString::fromUtf8(c.shown));
        }
    }
}

class VatRateEditorTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Initialised after dir, by member order, so the folder exists when the set database is made
    // in it.
    std::unique_ptr<store::Connection> conn = makeBareSet(dir.path());
    ScriptedPrompter prompter;
    // A fixed Danish locale keeps the expected "last saved" texts independent of the machine.
    const QLocale locale{QLocale::Danish, QLocale::Denmark};
    const QDateTime when{QDate(2026, 3, 14), QTime(9, 30, 12)};

    // Writes the rates row directly, with a fixed earlier save moment that the opening test
    // expects to see.
    void storeRates(double sales, double purchase)
    {
        store::Sql(*conn, QStringLiteral("INSERT INTO Moms (Salgsmomsprocent, Koebsmomsprocent, "
                                         "GemmedatoD, GemmetidT) VALUES (:s, :k, '2025-01-02', "
                                         "'08:00:00')"))
            .bind(QStringLiteral(":s"), sales)
            .bind(QStringLiteral(":k"), purchase)
            .exec();
    }
    // Only the language varies between editors; the number format is always DK.
    VatRateEditor editor(Language lang = Language::DK)
    {
        return VatRateEditor(*conn, prompter, lang, NumberFormat::DK, locale);
    }
    // Fills the two placeholders with the short date and time of the fixture's locale.
    QString savedAt(const char* text, QDate d, QTime t)
    {
        return QString::fromUtf8(text).arg(locale.toString(d, QLocale::ShortFormat),
                                           locale.toString(t, QLocale::ShortFormat));
    }
};

TEST_F(VatRateEditorTest, OpensInBrowseWithTheStoredRowAndItsLastSaveInDanish)
{
    storeRates(25, 12.5);
    // The editor runs in English, yet the status text is still expected in Danish.
    VatRateEditor e = editor(Language::GB);
    e.open();
    EXPECT_EQ(e.state(), VatRateEditor::State::Browse);
    EXPECT_EQ(e.salesText(), QStringLiteral("25"));
    EXPECT_EQ(e.purchaseText(), QStringLiteral("12,5"));
    EXPECT_EQ(e.statusSaved(),
              savedAt(" Sidst gemt d.  %1,    kl. %2", QDate(2025, 1, 2), QTime(8, 0)));
    // In browse the first two buttons are enabled and the last two are not; edit, below, reverses
    // this.
    EXPECT_EQ(e.buttons(), (VatRateEditor::ButtonStates{true, true, false, false}));
}

TEST_F(VatRateEditorTest, BothFieldsEmptyGiveBothMessagesAndKeepEditingOnTheSalesRate)
{
    storeRates(25, 25);
    VatRateEditor e = editor();
    e.open();
    EXPECT_EQ(e.edit(), VatRateEditor::Focus::SalesRate);
    EXPECT_EQ(e.statusState(), QStringLiteral("Redigér"));
    EXPECT_EQ(e.buttons(), (VatRateEditor::ButtonStates{false, false, true, true}));
    prompter.expect(QString(), dk(msg::VatNoSalesRate));
    prompter.expect(QString(), dk(msg::VatNoPurchaseRate));
    // A single space counts as empty. Both messages come, sales first, and focus goes to the sales
    // rate.
    EXPECT_EQ(e.save(QString(), QStringLiteral(" "), when), VatRateEditor::Focus::SalesRate);
    EXPECT_EQ(e.state(), VatRateEditor::State::Edit);

    prompter.expect(QString(), dk(msg::VatNoPurchaseRate));
    // With only the purchase rate missing, a single message comes, focus goes to the purchase
    // rate, and the stored sales rate stays 25.
    EXPECT_EQ(e.save(QStringLiteral("25"), QString(), when), VatRateEditor::Focus::PurchaseRate);
    EXPECT_EQ(readRates(*conn)->sales, Amount(25, 0));
}

TEST_F(VatRateEditorTest, NoKeepsTheTypedValuesAndCancelRestoresTheStoredOnes)
{
    storeRates(25, 25);
    VatRateEditor e = editor();
    e.open();
    e.edit();
    // No leaves the editor in edit with the typed values, and the table is untouched.
    prompter.expect(QString(), dk(msg::VatSaveQuestion), Answer::No);
    e.save(QStringLiteral("22"), QStringLiteral("20"), when);
    EXPECT_EQ(e.state(), VatRateEditor::State::Edit);
    EXPECT_EQ(e.salesText(), QStringLiteral("22"));
    EXPECT_EQ(readRates(*conn)->sales, Amount(25, 0));

    // Cancel asks as well: No stays in edit, while Yes returns to browse and reloads the stored
    // values.
    prompter.expect(QString(), dk(msg::VatCancelQuestion), Answer::No);
    e.cancel();
    EXPECT_EQ(e.state(), VatRateEditor::State::Edit);
    prompter.expect(QString(), dk(msg::VatCancelQuestion), Answer::Yes);
    e.cancel();
    EXPECT_EQ(e.state(), VatRateEditor::State::Browse);
    EXPECT_EQ(e.salesText(), QStringLiteral("25"));
    EXPECT_EQ(e.purchaseText(), QStringLiteral("25"));
}

TEST_F(VatRateEditorTest, SavingStoresRatesFactorsAndMomentAndRefillsThePanel)
{
    storeRates(25, 25);
    // The same row is saved twice, once per language, and the question text follows the language.
    for (Language lang : {Language::DK, Language::GB}) {
        SCOPED_TRACE(languageCode(lang).toStdString());
        VatRateEditor e = editor(lang);
        e.open();
        e.edit();
        prompter.expect(QString(), tr(msg::VatSaveQuestion, lang), Answer::Yes);
        e.save(QStringLiteral("22,5"), QStringLiteral("20"), when);
        EXPECT_EQ(e.state(), VatRateEditor::State::Browse);
        const GeneralRates r = *readRates(*conn);
        // Amount(22, 5000) is 22,5: whole units plus ten-thousandths.
        EXPECT_EQ(r.sales, Amount(22, 5000));
        EXPECT_EQ(r.purchase, Amount(20, 0));
        EXPECT_EQ(r.savedOn, when.date());
        EXPECT_EQ(r.savedAt, when.time());
        // The stored factor is the rate divided by 100: 22,5 becomes 0,225.
        EXPECT_DOUBLE_EQ(store::Sql(*conn, QStringLiteral("SELECT Salgsmomsfaktor FROM Moms"))
                             .scalar()
                             .toDouble(),
                         0.225);
        EXPECT_EQ(e.statusSaved(), savedAt(lang == Language::GB ? " Last saved d.  %1,    kl. %2"
                                                                : " Sidst gemt d.  %1,    kl. %2",
                                           when.date(), when.time()));
    }
    // Still one row: the dialog edits the row in force.
    EXPECT_EQ(store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Moms")).scalar().toInt(), 1);
}

// With no Moms row, both fields and the status are empty, and the first confirmed save inserts the
// row.
TEST_F(VatRateEditorTest, ASetWithoutRatesGetsItsRowOnTheFirstSave)
{
    VatRateEditor e = editor();
    e.open();
    EXPECT_EQ(e.salesText(), QString());
    EXPECT_EQ(e.statusSaved(), QString());
    e.edit();
    prompter.expect(QString(), dk(msg::VatSaveQuestion), Answer::Yes);
    e.save(QStringLiteral("25"), QStringLiteral("25"), when);
    EXPECT_EQ(readRates(*conn)->purchase, Amount(25, 0));
    EXPECT_EQ(salesRateText(*conn, NumberFormat::DK), QStringLiteral("25"));
}

// A text that is not a number is refused with the typed text quoted, while 125 and -1 are refused
// as out of range. Each refusal moves focus to the offending field and keeps the stored row.
TEST_F(VatRateEditorTest, RatesThatAreNoPercentageAreRefused)
{
    storeRates(25, 25);
    VatRateEditor e = editor();
    e.open();
    e.edit();
    prompter.expect(QString(), QStringLiteral("\"25 kr\" er ikke en gyldig procent."));
    EXPECT_EQ(e.save(QStringLiteral("25 kr"), QStringLiteral("25"), when),
              VatRateEditor::Focus::SalesRate);
    prompter.expect(QString(), dk(msg::VatRateOutOfRange));
    EXPECT_EQ(e.save(QStringLiteral("25"), QStringLiteral("125"), when),
              VatRateEditor::Focus::PurchaseRate);
    prompter.expect(QString(), dk(msg::VatRateOutOfRange));
    EXPECT_EQ(e.save(QStringLiteral("-1"), QStringLiteral("25"), when),
              VatRateEditor::Focus::SalesRate);
    EXPECT_EQ(e.state(), VatRateEditor::State::Edit);
    EXPECT_EQ(readRates(*conn)->purchase, Amount(25, 0));
}

TEST_F(VatRateEditorTest, AReadOnlyTableIsReportedAsNotSafe)
{
    storeRates(25, 25);
    // The writable connection is closed first; the same database file is then reopened read-only.
    conn.reset();
    auto readOnly = store::Connection::openSqlite(store::setdb::databaseFile(dir.path()),
                                                  store::Connection::Mode::ReadOnly);
    VatRateEditor e(*readOnly, prompter, Language::DK, NumberFormat::DK, locale);
    e.open();
    prompter.expect(QString(), dk(msg::VatNotSafeEdit));
    // On a read-only table, edit reports the table as not safe, moves focus to the status panel
    // and stays in browse.
    EXPECT_EQ(e.edit(), VatRateEditor::Focus::StatusPanel);
    EXPECT_EQ(e.state(), VatRateEditor::State::Browse);
}

} // namespace
