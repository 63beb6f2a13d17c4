// The search dialog's finds on a register of 10 000 accounts and 100 000 documents: a name
// fragment typed into "Firmanavn" (what begins with it, then what holds it inside), a
// delivery-address fragment among all sales invoices, and the values listed when an entry is
// chosen. And saving a new 50-line invoice on that register, the way "&Gem" does: the account
// copied, the number drawn, the header and lines written, one transaction.

#include "core/Prompter.h"
#include "invoicing/Document.h"
#include "invoicing/Search.h"
#include "store/Counters.h"
#include "store/SetDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using store::Connection;
using store::Sql;

namespace
{

constexpr int kAccounts = 10000;
constexpr int kDocuments = 100000;

// Every question is counted and answered Yes; the save benchmark fails on any count above zero.
class SilentPrompter : public Prompter
{
public:
    Answer ask(const QString&, const QString&, MessageIcon, Buttons) override
    {
        ++messages;
        return Answer::Yes;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    int messages = 0;
};

// Name parts include æ, ø and å; each is picked with rng.bounded using the array's size (20, 10,
// 10).
const char* const kSurnames[] = {"Jensen",      "Nielsen",  "Hansen",     "Pedersen",  "Andersen",
                                 "Christensen", "Larsen",   "Sørensen",   "Rasmussen", "Jørgensen",
                                 "Petersen",    "Madsen",   "Kristensen", "Olsen",     "Thomsen",
                                 "Østergaard",  "Ærenlund", "Åkjær",      "Møller",    "Bøgh"};
const char* const kTrades[] = {"Tømrer",   "Murer",  "VVS",      "El-service", "Maler",
                               "Vognmand", "Bageri", "Revision", "Blomster",   "Cykler"};
const char* const kStreets[] = {"Havnevej",   "Strandvej",  "Skovvej",   "Kirkegade",  "Bøgevej",
                                "Åboulevard", "Ørstedsvej", "Nørregade", "Vestergade", "Algade"};

void fill(Connection& conn)
{
    // A fixed seed, so each time the set is created it gets the same register.
    QRandomGenerator rng(20261213);
    Sql account(
        conn, QStringLiteral("INSERT INTO Kartotek (ID, Original, KontonummerN, \"Kontonummer-A\", "
                             "Kontonavn, Firmanavn, Fornavn, Efternavn, \"Tlf. firma\", "
                             "\"Tlf.mobil\", Adressehoved, \"Adresse-faktura\", A5, Dkstatus, "
                             "KundeLevStatus) VALUES (:id, 1, :nr, :nrA, :navn, :firma, :fornavn, "
                             ":efternavn, :tlf, :mobil, :adr, :lev, :lev, 'Debitor', 'Kunde')"));
    // Account i has ID 100 + i and number 100000 + i; for i = 7 that is ID 107, number 100007,
    // phone 30000049 and mobile 40000091.
    for (int i = 0; i < kAccounts; ++i) {
        const QString surname = QString::fromUtf8(kSurnames[rng.bounded(20)]);
        const QString trade = QString::fromUtf8(kTrades[rng.bounded(10)]);
        const QString street = QString::fromUtf8(kStreets[rng.bounded(10)]);
        // The two-argument arg fills %1 and %2, then %3 takes i, so every company name ends in its
        // own index.
        const QString company = QStringLiteral("%1 %2 %3").arg(surname, trade).arg(i);
        account.bind(QStringLiteral(":id"), 100 + i)
            .bind(QStringLiteral(":nr"), 100000 + i)
            .bind(QStringLiteral(":nrA"), QString::number(100000 + i))
            .bind(QStringLiteral(":navn"), company)
            .bind(QStringLiteral(":firma"), company)
            .bind(QStringLiteral(":fornavn"), QStringLiteral("Kontakt %1").arg(i))
            .bind(QStringLiteral(":efternavn"), surname)
            .bind(QStringLiteral(":tlf"), QString::number(30000000 + i * 7))
            .bind(QStringLiteral(":mobil"), QString::number(40000000 + i * 13))
            .bind(QStringLiteral(":adr"), QStringLiteral("%1 %2").arg(street).arg(i % 200))
            .bind(QStringLiteral(":lev"), QStringLiteral("%1 %2").arg(street).arg(i % 97))
            .exec();
    }
    // Each document starts as a copy of its account, as saving does, with a few lines.
    const QString lines = QStringLiteral("Arbejdsløn\r\nMaterialer\r\nKørsel\r\nDiverse");
    // INSERT ... SELECT copies the number and names from the parent account row; every document
    // gets the same four text lines with their quantities, prices and amounts.
    Sql doc(conn, QStringLiteral(
                      "INSERT INTO Kartotek (ID, Original, FakturaKopi, ParentID, KontonummerN, "
                      "\"Kontonummer-A\", Kontonavn, Firmanavn, NytTilbud, B3, \"Fakturanr-A\", "
                      "\"Fakturanr-N\", N3, A5, \"Adresse-faktura\", \"Dato for kasserapport\", "
                      "Fakturatekst, Antal, StkPris, Fakturabelb) SELECT :id, 0, 1, ID, "
                      "KontonummerN, \"Kontonummer-A\", Kontonavn, Firmanavn, :tilbud, :ordre, "
                      ":nrA, :nr, :nr, :lev, :lev, :dato, :tekst, '1\r\n2\r\n1\r\n1', "
                      "'450,00\r\n99,50\r\n120,00\r\n35,00', '450,00\r\n199,00\r\n120,00\r\n35,00' "
                      "FROM Kartotek WHERE ID = :parent"));
    // A separate running number for each kind, so invoices, offers and orders each count from 1.
    qint64 numbers[3] = {0, 0, 0};
    for (int i = 0; i < kDocuments; ++i) {
        // 14 of 20 draws make an invoice; the rest split evenly between offer (1) and order (2),
        // so about 70 %, 15 % and 15 %.
        const int kind = rng.bounded(20) < 14 ? 0 : 1 + rng.bounded(2); // invoice, offer, order
        const QString street = QString::fromUtf8(kStreets[rng.bounded(10)]);
        const qint64 number = ++numbers[kind];
        // Document IDs start at 100000, above the account IDs 100 to 10099, and each has a random
        // account as parent.
        doc.bind(QStringLiteral(":id"), 100000 + i)
            .bind(QStringLiteral(":parent"), 100 + rng.bounded(kAccounts))
            .bind(QStringLiteral(":tilbud"), kind == 1 ? 1 : 0)
            .bind(QStringLiteral(":ordre"), kind == 2 ? 1 : 0)
            .bind(QStringLiteral(":nrA"), QString::number(number))
            .bind(QStringLiteral(":nr"), number)
            .bind(QStringLiteral(":lev"), QStringLiteral("%1 %2").arg(street).arg(i % 300))
            .bind(QStringLiteral(":dato"),
                  QDate(2026, 1, 1).addDays(rng.bounded(365)).toString(Qt::ISODate))
            .bind(QStringLiteral(":tekst"), lines)
            .exec();
    }
    // The last sales invoice number is set to the count of generated invoices.
    store::Counters::Values counters = store::Counters::resetValues();
    counters.sidsteSalgsFakNr = numbers[0];
    store::Counters(conn).create(counters);
}

// The folder name carries both sizes (search-10000-100000), so a set built with other sizes is not
// reused.
QString benchFolder()
{
    const QString env = qEnvironmentVariable("KOLBRIX_BENCH_DIR");
    const QString dir = env.isEmpty() ? QDir::tempPath() + QStringLiteral("/kolbrix-bench") : env;
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("search-%1-%2").arg(kAccounts).arg(kDocuments));
}

// Opened once per process; a set already in the folder is reused across runs, and indexes and
// ANALYZE are redone each time it is first opened.
Connection& bigSet()
{
    static std::unique_ptr<Connection> conn;
    if (!conn) {
        const QString dir = benchFolder();
        if (!store::setdb::isSet(dir))
            store::setdb::create(dir, fill);
        conn = store::setdb::open(dir);
        store::setdb::completeIndexes(*conn);
        Sql(*conn, QStringLiteral("ANALYZE")).exec();
    }
    return *conn;
}

// Looks an entry up by its Danish caption and aborts if none matches, so a changed caption stops
// the run.
const SearchEntry& entry(const char* danish)
{
    for (const SearchEntry& e : registerSearchEntries())
        if (QString::fromUtf8(e.caption.dk) == QString::fromUtf8(danish))
            return e;
    std::abort();
}

// At most 500 hits are asked for; the count kept is from the last iteration, and zero is reported
// as an error.
void runFind(benchmark::State& state, const char* entryName, const QString& typed)
{
    Connection& conn = bigSet();
    const Search search(conn, entry(entryName));
    size_t found = 0;
    for (auto _ : state) {
        const std::vector<SearchHit> hits = search.find(typed, 500);
        found = hits.size();
        benchmark::DoNotOptimize(hits);
    }
    if (found == 0)
        state.SkipWithError("nothing found");
    state.counters["rows"] = double(found);
}

void BM_FindNameFragment(benchmark::State& state)
{
    // Two fragments in one text, typed into Firmanavn.
    runFind(state, "Firmanavn", QStringLiteral("sen tøm"));
}
void BM_FindCommonFragment(benchmark::State& state)
{
    // A fragment found in many names, so the 500 cap matters.
    runFind(state, "Firmanavn", QStringLiteral("sen"));
}
void BM_FindNamePrefix(benchmark::State& state)
{
    // The beginning of a name, surname then trade.
    runFind(state, "Firmanavn", QStringLiteral("Møller Ma"));
}
void BM_FindDeliveryAmongInvoices(benchmark::State& state)
{
    runFind(state, "Leveringsadresse, Fakturaer", QStringLiteral("vej 29"));
}
void BM_ListInvoiceNumbers(benchmark::State& state)
{
    // Empty text lists the entry's values.
    runFind(state, "Fakturanr. (alle)", QString());
}

void BM_SaveNewInvoice50Lines(benchmark::State& state)
{
    Connection& conn = bigSet();
    SilentPrompter prompter;
    // Each iteration adds a real invoice to the register, so the folder bigSet reuses grows with
    // every run.
    DocumentStore store(conn, QDir(benchFolder()).absolutePath(), prompter, Language::DK);
    Document doc;
    doc.kind = DocumentKind::SalesInvoice;
    // Kartotek ID 4811, the account made for i = 4711, number 104711.
    doc.parentId = 100 + 4711;
    doc.date = QDate(2026, 6, 1);
    doc.dueDate = QDate(2026, 7, 1);
    doc.invoiceAddress = QStringLiteral("Havnevej 12");
    for (int i = 0; i < 50; ++i) {
        InvoiceLine l;
        l.text = QStringLiteral("Vare nr. %1 med en beskrivelse").arg(i);
        l.quantity = QString::number(1 + i % 5);
        l.price = QStringLiteral("%1,50").arg(10 + i);
        l.amount = QStringLiteral("%1,00").arg((1 + i % 5) * (10 + i));
        l.account = QStringLiteral("1010");
        l.vatRate = QStringLiteral("25");
        doc.lines.push_back(std::move(l));
    }
    for (auto _ : state) {
        Document d = doc;
        const SaveResult r = store.saveNew(d);
        // A message counts as failure too, even when the save went through.
        if (r.outcome != SaveOutcome::Saved || prompter.messages != 0) {
            state.SkipWithError("the invoice was not saved");
            break;
        }
    }
}

} // namespace

// The framework picks the iteration counts; times are in milliseconds.
BENCHMARK(BM_FindNameFragment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindCommonFragment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDeliveryAmongInvoices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListInvoiceNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNewInvoice50Lines)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A QCoreApplication exists before any Qt SQL or file code runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
