/*
 * Tests Numbering, which proposes the next free number for each document kind and stores it when a
 * document is saved. Every test works on a bare set in a temporary folder. A sales invoice's
 * counter lives in the database as the last number used. Every other kind's counter is a one-line
 * file named by counterFileName and holds the next number to offer. The usual order is propose,
 * then saveNew with a callback that inserts the document row under the number saveNew hands it. A
 * ScriptedPrompter checks which Danish messages are shown along the way.
 */
#include "invoicing/Numbering.h"

#include "core/MessageCatalog.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "tests/invoicing/DocumentRows.h"
#include "tests/support/FailingCommit.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestSets.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

namespace
{

// Every call in these tests passes Language::DK, so expected prompter texts are compared in their
// Danish form.
QString dk(const MessageText& m)
{
    return tr(m, Language::DK);
}

class NumberingTest : public ::testing::Test
{
protected:
    // Members are built in declaration order: the folder exists before makeBareSet uses its path,
    // and conn is set before numbering dereferences it.
    QTemporaryDir dir;
    std::unique_ptr<store::Connection> conn = makeBareSet(dir.path());
    Numbering numbering{*conn, dir.path()};

    // Path of the kind's counter file inside the set folder; not used for sales invoices, whose
    // counter is in the database.
    QString file(DocumentKind kind) const
    {
        return store::Paths::child(dir.path(), counterFileName(kind));
    }
    // The kind's counter as it is stored: `SidsteSalgsFakNr`, or the file's first line.
    std::string counter(DocumentKind kind) const
    {
        if (kind == DocumentKind::SalesInvoice)
            return std::to_string(store::Counters(*conn).read().sidsteSalgsFakNr);
        return store::settings::readLine(file(kind), QStringLiteral("(none)")).toStdString();
    }
    // Sales invoices go through settleInvoiceNumber with the parsed number; the other kinds get
    // the text written verbatim, so a test could store empty or non-numeric text. The ASSERT
    // inside this void helper ends only the helper, not the calling test.
    void setCounter(DocumentKind kind, const QString& value)
    {
        if (kind == DocumentKind::SalesInvoice) {
            store::Counters(*conn).settleInvoiceNumber(value.toLongLong());
        } else {
            ASSERT_TRUE(store::settings::writeLine(file(kind), value));
        }
    }
    // Counts document rows in Kartotek, so a test can show that a failed save left no row behind.
    qint64 documents() const
    {
        return store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Kartotek"))
            .scalar()
            .toLongLong();
    }
    // The callback inserts the row with the number saveNew passes in, which can differ from the
    // one asked for (a typed 555 becomes invoice 101).
    std::optional<Numbering::Drawn> save(DocumentKind kind, qint64 number)
    {
        return numbering.saveNew(kind, number, [&](qint64 n) { insertDocument(*conn, kind, n); });
    }
};

// One proposal scenario: the kind's counter, the documents already stored, and what propose and
// the following save must yield.
struct ProposalCase {
    const char* name;
    DocumentKind kind;
    std::optional<QString> counter; // nothing: no counter file
    // Documents inserted before proposing; each pair is a kind and its number.
    std::vector<std::pair<DocumentKind, qint64>> stored;
    qint64 offered;
    // True when propose passed over numbers in use, which also means the DocumentNumberInUse
    // message is expected.
    bool skipped;
    // Counter text read back after the save.
    const char* counterAfterSave;
};

// A new document is offered the kind's next free number; saving it moves the counter on.
TEST_F(NumberingTest, ProposalAndCounterAfterSave)
{
    using K = DocumentKind;
    // The two counter forms show in the data: an invoice counter of 100 offers 101 and reads "101"
    // after the save, while an offer file of 7 offers 7 and reads "8". Numbers are checked per
    // kind only, so an offer, credit note and order numbered 101 do not push invoice 101 aside.
    const ProposalCase cases[] = {
        {"invoices past the counter are skipped",
         K::SalesInvoice,
         QStringLiteral("100"),
         {{K::SalesInvoice, 101}, {K::SalesInvoice, 102}},
         103,
         true,
         "103"},
        {"invoice follows the counter",
         K::SalesInvoice,
         QStringLiteral("100"),
         {},
         101,
         false,
         "101"},
        {"numbers are unique per kind only",
         K::SalesInvoice,
         QStringLiteral("100"),
         {{K::Offer, 101}, {K::CreditNote, 101}, {K::Order, 101}},
         101,
         false,
         "101"},
        {"no offer file: the first offer is 1", K::Offer, std::nullopt, {}, 1, false, "2"},
        {"offer file holds the next number", K::Offer, QStringLiteral("7"), {}, 7, false, "8"},
        {"offer in use is skipped",
         K::Offer,
         QStringLiteral("7"),
         {{K::Offer, 7}, {K::SalesInvoice, 8}},
         8,
         true,
         "9"},
        {"empty credit-note file counts as 1", K::CreditNote, QString(), {}, 1, false, "2"},
        {"order skips orders, not credit notes",
         K::Order,
         QStringLiteral("5"),
         {{K::Order, 5}, {K::CreditNote, 6}},
         6,
         true,
         "7"},
        {"purchase invoice", K::PurchaseInvoice, QStringLiteral("40"), {}, 40, false, "41"},
        {"unreadable purchase-credit file starts at 1 and skips the stored ones",
         K::PurchaseCreditNote,
         QStringLiteral("abc"),
         {{K::PurchaseCreditNote, 1}, {K::PurchaseCreditNote, 2}},
         3,
         true,
         "4"},
    };
    // Each case gets its own folder, connection and Numbering, so stored rows and counters from
    // one case cannot reach the next; the fixture's members are not used here.
    for (const ProposalCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir;
        auto caseConn = makeBareSet(caseDir.path());
        Numbering n(*caseConn, caseDir.path());
        const QString counterFile = store::Paths::child(caseDir.path(), counterFileName(c.kind));
        // Every sales-invoice case carries a counter, so it is dereferenced unchecked; for other
        // kinds a missing counter means no file is written at all.
        if (c.kind == K::SalesInvoice) {
            store::Counters(*caseConn).settleInvoiceNumber(c.counter->toLongLong());
        } else if (c.counter) {
            ASSERT_TRUE(store::settings::writeLine(counterFile, *c.counter));
        }
        for (const auto& [kind, number] : c.stored)
            insertDocument(*caseConn, kind, number);

        ScriptedPrompter prompter;
        if (c.skipped)
            prompter.expect(QString(), dk(msg::DocumentNumberInUse));
        // verifyDone then checks the scripted messages against what propose actually showed.
        const NumberDraw offered = n.propose(c.kind, prompter, Language::DK);
        prompter.verifyDone();
        EXPECT_EQ(offered.number, c.offered);
        EXPECT_EQ(offered.skipped, c.skipped);
        EXPECT_FALSE(offered.exhausted);

        // The offered number is saved straight away, and the result must be that same number
        // because nothing else saves in between.
        const auto saved = n.saveNew(c.kind, offered.number,
                                     [&](qint64 nr) { insertDocument(*caseConn, c.kind, nr); });
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->number, c.offered);
        // Read back the same two ways as in the fixture's counter().
        const QString after =
            c.kind == K::SalesInvoice
                ? QString::number(store::Counters(*caseConn).read().sidsteSalgsFakNr)
                : store::settings::readLine(counterFile);
        EXPECT_EQ(after.toStdString(), c.counterAfterSave);
    }
}

// A typed number: a sales invoice takes the counter's next number all the same, the other
// kinds keep the typed one and their file follows it.
TEST_F(NumberingTest, TypedNumberOnSave)
{
    // The typed 555 is ignored for a sales invoice: with the counter at 100 the save takes 101 and
    // the counter records 101.
    setCounter(DocumentKind::SalesInvoice, QStringLiteral("100"));
    auto inv = save(DocumentKind::SalesInvoice, 555);
    ASSERT_TRUE(inv);
    EXPECT_EQ(inv->number, 101);
    EXPECT_EQ(counter(DocumentKind::SalesInvoice), "101");

    // An offer keeps the typed number, and its file jumps to the next one, 556, past the old value
    // 10.
    setCounter(DocumentKind::Offer, QStringLiteral("10"));
    auto offer = save(DocumentKind::Offer, 555);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->number, 555);
    EXPECT_EQ(counter(DocumentKind::Offer), "556");
    // The same typed number again is taken already: the next free one is used.
    offer = save(DocumentKind::Offer, 555);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->number, 556);
    EXPECT_TRUE(offer->skipped);
}

// Two workstations offered the same number: the second to save gets the next one.
TEST_F(NumberingTest, SecondWorkstationToSaveGetsTheNextNumber)
{
    // A second connection to the same folder stands for another workstation; both Numbering
    // objects share the database and the counter files.
    auto other = store::setdb::open(dir.path());
    Numbering there(*other, dir.path());
    for (DocumentKind kind : {DocumentKind::SalesInvoice, DocumentKind::CreditNote}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Nothing is in use before the first save, so no message is scripted.
        ScriptedPrompter silent;
        const qint64 here = numbering.propose(kind, silent, Language::DK).number;
        EXPECT_EQ(there.propose(kind, silent, Language::DK).number, here);
        // Both sides save the same proposed number; the first gets it, and the second is moved to
        // the next one.
        auto first = save(kind, here);
        auto second = there.saveNew(kind, here, [&](qint64 n) { insertDocument(*other, kind, n); });
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->number, here);
        EXPECT_EQ(second->number, here + 1);
        // Worked case: for invoices the counter holds the last number used, here+1; the
        // credit-note file holds the next one to offer, here+2. With no credit-note file, here is
        // 1, the saves take 1 and 2, and the file reads "3".
        EXPECT_EQ(counter(kind),
                  std::to_string(kind == DocumentKind::SalesInvoice ? here + 1 : here + 2));
    }
}

// A save that fails keeps nothing: no row, the counter and file as they were, and the next
// save gets the same number, so the series has no gap.
TEST_F(NumberingTest, FailedSaveLeavesNoGap)
{
    // With these counters the expected numbers are 101 for the invoice and 7 for the offer.
    setCounter(DocumentKind::SalesInvoice, QStringLiteral("100"));
    setCounter(DocumentKind::Offer, QStringLiteral("7"));
    for (DocumentKind kind : {DocumentKind::SalesInvoice, DocumentKind::Offer}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::string before = counter(kind);
        const qint64 rows = documents();
        const qint64 expected = kind == DocumentKind::SalesInvoice ? 101 : 7;

        // With the commit made to fail, saveNew throws StoreError, and both the counter and the
        // row count must be unchanged.
        failCommits(*conn, 1);
        EXPECT_THROW(save(kind, expected), store::StoreError);
        EXPECT_EQ(counter(kind), before);
        EXPECT_EQ(documents(), rows);

        // The row itself refused: the same.
        EXPECT_THROW(numbering.saveNew(kind, expected,
                                       [&](qint64 n) {
                                           insertDocument(*conn, kind, n);
                                           throw store::StoreError(msg::DatabaseError);
                                       }),
                     store::StoreError);
        EXPECT_EQ(counter(kind), before);
        EXPECT_EQ(documents(), rows);

        // After both failures the same number is still free, and it is taken without being marked
        // as skipped.
        auto saved = save(kind, expected);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->number, expected);
        EXPECT_FALSE(saved->skipped);
    }
}

// The counter file cannot follow a rollback, so it is written after the commit. A file left
// behind (the program ended between commit and file) gives nothing twice and leaves no gap.
TEST_F(NumberingTest, LaggingCounterFileIsSkippedPast)
{
    setCounter(DocumentKind::Order, QStringLiteral("20"));
    {
        // The steps of a save are done by hand up to the commit, so order 20 is in the database
        // while the file still says 20.
        store::Transaction tx(*conn);
        auto drawn = numbering.drawForSave(DocumentKind::Order, 20);
        ASSERT_TRUE(drawn);
        insertDocument(*conn, DocumentKind::Order, drawn->number);
        tx.commit();
        // settle() never runs
    }
    EXPECT_EQ(counter(DocumentKind::Order), "20");
    EXPECT_EQ(numbering.counterStart(DocumentKind::Order), 20);
    // Saving from the stale start 20 finds 20 taken and moves on to 21, and the file then reads
    // 22.
    auto next = save(DocumentKind::Order, numbering.counterStart(DocumentKind::Order));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->number, 21);
    EXPECT_EQ(counter(DocumentKind::Order), "22");
}

TEST_F(NumberingTest, AThousandAndOneNumbersInUse)
{
    // A counter of 0 makes the candidates start at 1.
    setCounter(DocumentKind::SalesInvoice, QStringLiteral("0"));
    {
        // All candidates from 1 to kMaxCandidates are taken in one transaction, so no number in
        // the search window is free.
        store::Transaction tx(*conn);
        for (qint64 n = 1; n <= Numbering::kMaxCandidates; ++n)
            insertDocument(*conn, DocumentKind::SalesInvoice, n);
        tx.commit();
    }
    ScriptedPrompter prompter;
    // Two messages in this order: the number is in use, then the whole window is in use.
    prompter.expect(QString(), dk(msg::DocumentNumberInUse))
        .expect(QString(), dk(msg::DocumentNumberThousandInUse));
    const NumberDraw d = numbering.propose(DocumentKind::SalesInvoice, prompter, Language::DK);
    prompter.verifyDone();
    EXPECT_TRUE(d.exhausted);
    EXPECT_EQ(d.number, Numbering::kMaxCandidates); // the last candidate stands

    // The save is refused and nothing changes.
    const qint64 rows = documents();
    // An exhausted draw is refused: saveNew returns an empty optional, no row is added and the
    // counter stays "0".
    EXPECT_FALSE(save(DocumentKind::SalesInvoice, d.number));
    EXPECT_EQ(documents(), rows);
    EXPECT_EQ(counter(DocumentKind::SalesInvoice), "0");
    // One more free number past the window: the next draw finds it from a later start.
    EXPECT_EQ(numbering.nearestFree(DocumentKind::SalesInvoice, 2).number,
              Numbering::kMaxCandidates + 1);
}

// "Brug som ny rækkefølge": the typed number starts the kind's series at once.
TEST_F(NumberingTest, NewSeries)
{
    // Starting a series at 500 stores 499 in the invoice counter, the last-used form, so the next
    // invoice gets 500 even though 0 is passed as the typed number.
    ScriptedPrompter prompter;
    auto series = numbering.startSeries(DocumentKind::SalesInvoice, QStringLiteral("500"), prompter,
                                        Language::DK);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->number, 500);
    EXPECT_EQ(counter(DocumentKind::SalesInvoice), "499");
    auto inv = save(DocumentKind::SalesInvoice, 0);
    ASSERT_TRUE(inv);
    EXPECT_EQ(inv->number, 500);

    // Credit notes 30 and 31 exist, so the series typed as " 30 " is trimmed, skips to 32, and the
    // file holds the next number, 33.
    insertDocument(*conn, DocumentKind::CreditNote, 30);
    insertDocument(*conn, DocumentKind::CreditNote, 31);
    prompter.expect(QString(), dk(msg::DocumentNumberInUse));
    series = numbering.startSeries(DocumentKind::CreditNote, QStringLiteral(" 30 "), prompter,
                                   Language::DK);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->number, 32);
    EXPECT_EQ(counter(DocumentKind::CreditNote), "33");

    // Letters, zero, a negative number and empty text are each refused with WrongEncoding, and no
    // offer file is created.
    for (const char* typed : {"12a", "0", "-4", ""}) {
        SCOPED_TRACE(typed);
        prompter.expect(QString(), dk(msg::WrongEncoding));
        EXPECT_FALSE(numbering.startSeries(DocumentKind::Offer, QString::fromLatin1(typed),
                                           prompter, Language::DK));
        EXPECT_FALSE(store::settings::exists(file(DocumentKind::Offer)));
    }
    // The final check covers the credit-note message and the four refusals in the order they were
    // scripted.
    prompter.verifyDone();
}

} // namespace
