/*
 * Checks the register's search entries and Search over them: the caption lists in both languages,
 * values in Danish order, and typed text matched at beginnings first and then inside. It also
 * checks that document entries keep to one kind and that the index stays current as rows change.
 * Most tests run three ways through SearchTest, whose SetUp leaves a set with the substring index,
 * one whose index triggers and table were dropped, or a server set, and each way must give the
 * same rows. Rows come from RegisterRowWriter, so their IDs count up from 1000 in the order they
 * are written.
 */
#include "invoicing/Search.h"

#include "store/SearchIndex.h"
#include "store/SetDatabase.h"
#include "tests/invoicing/RegisterRowWriter.h"
#include "tests/support/TestEngines.h"
#include "tests/support/TestSets.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

// Keeps only the shown text of each hit, in hit order, so expectations can compare plain string
// lists.
QStringList valuesOf(const std::vector<SearchHit>& hits)
{
    QStringList v;
    for (const SearchHit& h : hits)
        v << h.value;
    return v;
}

// Looks an entry up by its Danish caption. A caption that no entry has throws logic_error carrying
// that caption, so a mistyped name fails the test.
const SearchEntry& entryNamed(const std::vector<SearchEntry>& entries, const char* danish)
{
    for (const SearchEntry& e : entries)
        if (QString::fromUtf8(e.caption.dk) == QString::fromUtf8(danish))
            return e;
    throw std::logic_error(danish);
}

// A set with the substring index, or without it (an older set), or on a server (its
// trigram indexes): the searches must give the same rows every way.
enum class Form { Indexed, Scanned, Server };

class SearchTest : public ::testing::TestWithParam<Form>
{
protected:
    // The server form opens PostgreSQL and the other two open SQLite. conn and rows are
    // initialised after set, in declaration order, so both refer to this set.
    EngineSet set{
        usableEngine(GetParam() == Form::Server ? TestEngine::PostgreSQL : TestEngine::SQLite)};
    store::Connection* conn = set.conn.get();
    RegisterRowWriter rows{*conn};

    void SetUp() override
    {
        // A server set is only checked for its index; the return keeps it out of the drop branch
        // below.
        if (GetParam() == Form::Server) {
            KOLBRIX_SKIP_WITHOUT_SERVER(TestEngine::PostgreSQL);
            // The test server lets the set's user make pg_trgm.
            ASSERT_TRUE(store::searchindex::present(*conn));
            return;
        }
        // Dropping the three triggers and the KartotekSoeg table turns an indexed set into one
        // that the search has to scan.
        if (GetParam() == Form::Scanned)
            for (const char* sql : {"DROP TRIGGER KartotekSoeg_ny", "DROP TRIGGER KartotekSoeg_ret",
                                    "DROP TRIGGER KartotekSoeg_slet", "DROP TABLE KartotekSoeg"})
                store::Sql(*conn, QString::fromLatin1(sql)).exec();
        // Confirms that each local form really has, or lacks, the index before the test body runs.
        ASSERT_EQ(store::searchindex::present(*conn), GetParam() == Form::Indexed);
    }

    // Runs one typed search on the named register entry and returns only the values; limit caps
    // the number of hits.
    QStringList find(const char* entry, const QString& typed, int limit = 100)
    {
        return valuesOf(
            Search(*conn, entryNamed(registerSearchEntries(), entry)).find(typed, limit));
    }
};

} // namespace

// The order of each list is checked as well as its texts, and the register list is checked in both
// languages.
TEST(SearchEntries, RegisterListInBothLanguages)
{
    EXPECT_EQ(entryTexts(registerSearchEntries(), Language::DK),
              QStringList({"Tilbudsnr. (alle)", "Ordrenr. (alle)", "Fakturanr. (alle)", "Kontonavn",
                           "Kontonummer", "Firmanavn", "Fri Tekst 2", "Fri Tekst 4", "Tlf. Firma",
                           "Tlf. Mobil", "Adresse", "Leveringsadresse, Kartotek",
                           "Leveringsadresse, Tilbud", "Leveringsadresse, Ordrer",
                           "Leveringsadresse, Fakturaer"}));
    EXPECT_EQ(entryTexts(registerSearchEntries(), Language::GB),
              QStringList({"Offer number. (All)", "Order number. (All)", "Invoice number. (All)",
                           "Account Name", "Account number", "Company Name", "Free text 2",
                           "Free text 4", "Phone", "Mobile phone", "Address",
                           "Delivery Address - Book", "Delivery Address - Offer",
                           "Delivery Address - Order", "Delivery Address - Invoice"}));
    EXPECT_EQ(entryTexts(phoneBookSearchEntries(), Language::DK),
              QStringList({"Fornavn", "Efternavn", "Tlf. Privat", "Tlf. Mobil"}));
    EXPECT_EQ(entryTexts(documentListSearchEntries(), Language::DK),
              QStringList({"Dato", "Fakturanr.", "Leveringsadresse"}));
}

TEST_P(SearchTest, AccountValuesInDanishOrderWithoutOtherRows)
{
    // These get IDs 1000 to 1005 in this order, so Alfa is 1005; the three accounts written after
    // them get 1006 to 1008.
    for (const char* name : {"Åse Smed", "Øster Vvs", "beta Byg", "Ærø Fisk", "Zebra", "Alfa"})
        rows.account(QString::fromUtf8(name));
    rows.account(QStringLiteral("Alle konti"));
    rows.account(QStringLiteral("Varekøb"), QString(), QString(), QStringLiteral("Drift"));
    rows.account(QString(), QStringLiteral("Tom"));
    const qint64 alfa = 1005;
    // This document also carries the company "Alfa", yet only one "Alfa" is expected, and the
    // first hit's ID must be the account's own.
    rows.document(alfa, QString(), 7, QStringLiteral("Alfa lager"));

    const std::vector<SearchHit> hits =
        Search(*conn, entryNamed(registerSearchEntries(), "Firmanavn")).values(100);
    // Danish order ignores letter case and puts Æ, Ø and Å after Z. "Alle konti", the account with
    // status "Drift" and the account with no company are all expected to be absent.
    EXPECT_EQ(valuesOf(hits),
              QStringList({"Alfa", "beta Byg", "Zebra", "Ærø Fisk", "Øster Vvs", "Åse Smed"}));
    EXPECT_EQ(hits.front().id, alfa);
    // values(2) cuts the same order off after two rows.
    EXPECT_EQ(valuesOf(Search(*conn, entryNamed(registerSearchEntries(), "Firmanavn")).values(2)),
              QStringList({"Alfa", "beta Byg"}));
}

TEST_P(SearchTest, TypedTextFindsBeginningsFirstThenInside)
{
    for (const char* name : {"Jensen Tømrer", "Hansen & Jensen", "Jens Olsen", "Tømrerfirma Åby",
                             "Kjeld \"Kaj\" Due", "50% Rabat ApS", "Byg_Center"})
        rows.account(QString::fromUtf8(name));
    // A document carries its account's name; a name search finds the account only.
    rows.document(1000, QString(), 1, QStringLiteral("Vej 1"));

    struct Case {
        const char* typed;
        QStringList expected;
    };
    // In each case, names that begin with the typed text come first, then names that only contain
    // it. "%" gives nothing although one name contains it: a single character is matched at
    // beginnings only, and the sign is not read as a wildcard, just as "_" in "g_c" is not.
    const Case cases[] = {
        {"jens", {"Jens Olsen", "Jensen Tømrer", "Hansen & Jensen"}},
        {"TØMR", {"Tømrerfirma Åby", "Jensen Tømrer"}},
        {"je", {"Jens Olsen", "Jensen Tømrer"}}, // too short to look inside
        {"\"kaj\"", {"Kjeld \"Kaj\" Due"}},
        {"0% r", {"50% Rabat ApS"}},
        {"g_c", {"Byg_Center"}},
        {"%", {}},
        {"xyz", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find("Firmanavn", QString::fromUtf8(c.typed)), c.expected) << c.typed;
    // With limit 2 the cut falls after the two beginnings, before the inside match "Hansen &
    // Jensen".
    EXPECT_EQ(find("Firmanavn", QStringLiteral("jens"), 2),
              QStringList({"Jens Olsen", "Jensen Tømrer"}));

    const Search search(*conn, entryNamed(registerSearchEntries(), "Firmanavn"));
    // firstStartingWith ignores case but matches only at the start of a value, so "olsen", which
    // lies inside "Jens Olsen", finds nothing.
    ASSERT_TRUE(search.firstStartingWith(QStringLiteral("tøm")));
    EXPECT_EQ(search.firstStartingWith(QStringLiteral("tøm"))->value,
              QStringLiteral("Tømrerfirma Åby"));
    EXPECT_FALSE(search.firstStartingWith(QStringLiteral("olsen")));
}

TEST_P(SearchTest, DocumentEntriesSearchOneKindOfAllAccounts)
{
    // IDs in writing order: a is 1000, b is 1001, the two invoices are 1002 and 1003, and the
    // offer is 1004.
    const qint64 a = rows.account(QStringLiteral("Alfa"));
    const qint64 b = rows.account(QStringLiteral("Beta"));
    const qint64 invoiceA = rows.document(a, QString(), 12, QStringLiteral("Havnegade 3"));
    const qint64 invoiceB = rows.document(b, QString(), 120, QStringLiteral("Strandvej 9"));
    const qint64 offerB =
        rows.document(b, QStringLiteral("NytTilbud"), 12, QStringLiteral("Havnevej 12"));
    rows.document(a, QStringLiteral("B3"), 5, QStringLiteral("Havnegade 3"));
    rows.document(a, QStringLiteral("B2"), 12, QStringLiteral("Kreditvej"));

    // Typing "12" finds a's invoice 12 and b's invoice 120, which begins with it. It finds neither
    // the offer numbered 12 nor the B2 document numbered 12. Each hit holds the document ID, its
    // account's ID and the number as text.
    const std::vector<SearchHit> invoices =
        Search(*conn, entryNamed(registerSearchEntries(), "Fakturanr. (alle)")).find("12", 10);
    EXPECT_EQ(invoices, (std::vector<SearchHit>{{invoiceA, a, "12"}, {invoiceB, b, "120"}}));
    EXPECT_EQ(Search(*conn, entryNamed(registerSearchEntries(), "Tilbudsnr. (alle)")).values(10),
              (std::vector<SearchHit>{{offerB, b, "12"}}));
    EXPECT_EQ(find("Leveringsadresse, Tilbud", QStringLiteral("havne")),
              QStringList({"Havnevej 12"}));
    EXPECT_EQ(find("Leveringsadresse, Fakturaer", QStringLiteral("vej")),
              QStringList({"Strandvej 9"}));
    // An empty typed text lists the whole of the entry's kind, which here is the B3 document
    // alone.
    EXPECT_EQ(find("Leveringsadresse, Ordrer", QString()), QStringList({"Havnegade 3"}));
    // The accounts' own delivery addresses, not their documents'.
    EXPECT_EQ(find("Leveringsadresse, Kartotek", QStringLiteral("lager")),
              QStringList({"Lager, Alfa", "Lager, Beta"}));
}

TEST_P(SearchTest, ChangesOfTheRegisterAreFoundAtOnce)
{
    const qint64 id = rows.account(QStringLiteral("Gammel Smedje"));
    const qint64 other = rows.account(QStringLiteral("Smedjens Venner"));
    // The update, the change into a document row and the delete are each checked by the very next
    // search, with no rebuild step in between.
    store::Sql(*conn, QStringLiteral("UPDATE Kartotek SET Firmanavn = 'Ny Smedje' WHERE ID = :id"))
        .bind(QStringLiteral(":id"), id)
        .exec();
    // "Smedjens Venner" begins with the typed text, so it comes before "Ny Smedje", which only
    // contains it.
    EXPECT_EQ(find("Firmanavn", QStringLiteral("smedje")),
              QStringList({"Smedjens Venner", "Ny Smedje"}));
    EXPECT_EQ(find("Firmanavn", QStringLiteral("gammel")), QStringList());
    // The account row turned into a document row is no account any more.
    store::Sql(*conn, QStringLiteral("UPDATE Kartotek SET Original = 0, FakturaKopi = 1 WHERE "
                                     "ID = :id"))
        .bind(QStringLiteral(":id"), id)
        .exec();
    EXPECT_EQ(find("Firmanavn", QStringLiteral("smedje")), QStringList({"Smedjens Venner"}));
    store::Sql(*conn, QStringLiteral("DELETE FROM Kartotek WHERE ID = :id"))
        .bind(QStringLiteral(":id"), other)
        .exec();
    // "edjen" occurs only inside the deleted name, so nothing is left to find.
    EXPECT_EQ(find("Firmanavn", QStringLiteral("edjen")), QStringList());
}

// The lambda names each instantiation after its form, so the three runs show up separately.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutIndex, SearchTest,
                         ::testing::Values(Form::Indexed, Form::Scanned, Form::Server),
                         [](const ::testing::TestParamInfo<Form>& info) {
                             return info.param == Form::Indexed   ? "Indexed"
                                    : info.param == Form::Scanned ? "Scanned"
                                                                  : "Server";
                         });

TEST(SearchIndex, AnOlderSetGetsItFilledAndAStaleOneIsMadeAgain)
{
    QTemporaryDir dir;
    // The set starts without the index table and its insert trigger. The account written next, ID
    // 1000, is in no index until completeIndexes builds and fills one.
    auto conn = makeBareSet(dir.path());
    for (const char* sql : {"DROP TRIGGER KartotekSoeg_ny", "DROP TABLE KartotekSoeg"})
        store::Sql(*conn, QString::fromLatin1(sql)).exec();
    RegisterRowWriter rows{*conn};
    rows.account(QStringLiteral("Fjordens Fisk"));
    ASSERT_FALSE(store::searchindex::present(*conn));

    store::setdb::completeIndexes(*conn);
    ASSERT_TRUE(store::searchindex::present(*conn));
    const SearchEntry name = entryNamed(registerSearchEntries(), "Firmanavn");
    EXPECT_EQ(valuesOf(Search(*conn, name).find(QStringLiteral("orden"), 10)),
              QStringList({"Fjordens Fisk"}));
    // A row the index still holds under a reused ID does not stop the register's insert.
    store::Sql(*conn, QStringLiteral("INSERT INTO KartotekSoeg (rowid, firmanavn) VALUES "
                                     "(1001, 'Spøgelse')"))
        .exec();
    // The writer's next ID is 1001, the rowid just placed in the index. The insert still succeeds,
    // and the stale text is no longer found afterwards.
    rows.account(QStringLiteral("Ny Kunde"));
    EXPECT_EQ(valuesOf(Search(*conn, name).find(QStringLiteral("øgelse"), 10)), QStringList());
}

TEST(SearchSmallLists, PhoneBookAndTheInvoiceWindowsDocuments)
{
    QTemporaryDir dir;
    auto conn = makeBareSet(dir.path());
    // Each insert stores an empty company and a first name only.
    for (const char* name : {"Ørnulf", "Anne", "Bo", "Annette"})
        store::Sql(*conn, QStringLiteral("INSERT INTO Telefon (Firma, Fornavn) VALUES ('', :n)"))
            .bind(QStringLiteral(":n"), QString::fromUtf8(name))
            .exec();
    // front() of the phone book entries is the "Fornavn" entry, as the caption list checked above
    // shows.
    Search phones(*conn, phoneBookSearchEntries().front());
    // Ø sorts after the plain letters, so Ørnulf comes last.
    EXPECT_EQ(valuesOf(phones.values(10)), QStringList({"Anne", "Annette", "Bo", "Ørnulf"}));
    EXPECT_EQ(valuesOf(phones.find(QStringLiteral("ann"), 10)), QStringList({"Anne", "Annette"}));
    EXPECT_EQ(valuesOf(phones.find(QStringLiteral("nulf"), 10)), QStringList({"Ørnulf"}));

    RegisterRowWriter rows{*conn};
    const qint64 a = rows.account(QStringLiteral("Alfa"));
    const qint64 march = rows.document(a, QString(), 3, QStringLiteral("X"), QDate(2026, 3, 15));
    const qint64 january = rows.document(a, QString(), 4, QStringLiteral("Y"), QDate(2026, 1, 2));
    rows.document(a, QString(), 5, QStringLiteral("Z"), QDate(2026, 3, 1)); // not in the list
    Search dates(*conn, documentListSearchEntries().front());
    // setDocuments limits the entry to the given IDs, so the third document, dated 1 March, is
    // left out.
    dates.setDocuments({march, january});
    // Values come out oldest date first, whatever order the IDs were given in, formatted
    // day.month.year. "03.20" is then matched inside "15.03.2026".
    EXPECT_EQ(dates.values(10),
              (std::vector<SearchHit>{{january, a, "02.01.2026"}, {march, a, "15.03.2026"}}));
    EXPECT_EQ(valuesOf(dates.find(QStringLiteral("15.03"), 10)), QStringList({"15.03.2026"}));
    EXPECT_EQ(valuesOf(dates.find(QStringLiteral("03.20"), 10)), QStringList({"15.03.2026"}));
}
