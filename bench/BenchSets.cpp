/*
 * Builds the generated benchmark sets and small helpers the benchmarks share. fill writes a
 * 300-account chart into Finans and Bogtab, one FakFin row, 2 000 customer and 300 supplier
 * register accounts (each a Kartotek row plus a Bogtab header row), then `postings` journal rows,
 * and finally the counters. generatedSet fills a set-N folder only when no set is there yet, so
 * later runs reuse it, and it runs ANALYZE on every open. generatedSetFolder relies on
 * generatedSet having made the folder before it returns the path.
 */
#include "BenchSets.h"

#include "store/Counters.h"
#include "store/SetDatabase.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <sys/resource.h>

namespace kolbrix::bench
{

using namespace store;

namespace
{

// Writes the account to both Finans and Bogtab with the same number, name and formula; kind must
// be 0 to 3 because it indexes types. Bogtab gets Art "TopOskr" only for kind 2 and
// Hovedoverskrift 1 only for kind 3.
void insertAccount(Connection& conn, qint64 nr, const QString& name, int kind,
                   const QString& formula, const QString& saldo)
{
    static const char* types[] = {"Drift", "Status", "TopOskr", "Oskr"};
    Sql(conn, QStringLiteral("INSERT INTO Finans (Kontonummer, Kontonavn, Type, Typekode, DivA1, "
                             "DivA2) VALUES (:nr, :navn, :type, :kode, :formel, :saldo)"))
        .bind(QStringLiteral(":nr"), nr)
        .bind(QStringLiteral(":navn"), name)
        .bind(QStringLiteral(":type"), QString::fromLatin1(types[kind]))
        .bind(QStringLiteral(":kode"), kind)
        .bind(QStringLiteral(":formel"), formula)
        .bind(QStringLiteral(":saldo"), saldo)
        .exec();
    Sql(conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Art, Hovedoverskrift, "
                             "DivA1, Div2) VALUES (:nr, :navn, :art, :hoved, :formel, 1)"))
        .bind(QStringLiteral(":nr"), nr)
        .bind(QStringLiteral(":navn"), name)
        .bind(QStringLiteral(":art"),
              kind == 2 ? QStringLiteral("TopOskr") : QStringLiteral("Oskr"))
        .bind(QStringLiteral(":hoved"), kind == 3 ? 1 : 0)
        .bind(QStringLiteral(":formel"), formula)
        .exec();
}

void fill(Connection& conn, int postings)
{
    // A fixed seed gives the same accounts, dates and amounts in every set of a given size.
    QRandomGenerator rng(20261212);
    std::vector<qint64> plain;
    // 20 groups of 15: a heading, 12 accounts, a formula account and a sum account.
    for (int g = 0; g < 20; ++g) {
        // Groups start 200 apart and use offsets up to 190, so they never overlap. For g = 3: base
        // 1600, accounts 1610 to 1720, formula 1740, sum 1790.
        const qint64 base = 1000 + g * 200;
        insertAccount(conn, base, QStringLiteral("Gruppe %1").arg(g), 2, {}, QStringLiteral("1"));
        for (int a = 1; a <= 12; ++a) {
            const qint64 nr = base + a * 10;
            // Groups 0 to 9 get kind 0 and groups 10 to 19 get kind 1. The saldo is "1" for odd a
            // and "2" for even a.
            insertAccount(conn, nr, QStringLiteral("Konto %1").arg(nr), g < 10 ? 0 : 1, {},
                          QStringLiteral("%1").arg(a % 2 ? 1 : 2));
            // Only these 240 plain accounts take the ordinary postings; headings, formula and sum
            // accounts never do.
            plain.push_back(nr);
        }
        // For base 1600 the formula text is "1610 1620-1630", which refers to the group's first
        // three accounts.
        insertAccount(conn, base + 140, QStringLiteral("Formel %1").arg(g), 0,
                      QStringLiteral("%1 %2-%3").arg(base + 10).arg(base + 20).arg(base + 30),
                      QStringLiteral("1"));
        insertAccount(conn, base + 190, QStringLiteral("Sum %1").arg(g), 3, QString::number(base),
                      QStringLiteral("1"));
    }
    // 3010 to 3050 are plain accounts of group 10 (base 3000), so every number here exists in the
    // chart.
    Sql(conn, QStringLiteral("INSERT INTO FakFin (Konto1Nr, Konto2Nr, Konto3Nr, Fakturamomsnr, "
                             "KoebsmomsNr) VALUES (3010, 3020, 3030, 3040, 3050)"))
        .exec();
    // These four rows bracket the register ranges: suppliers 80001 to 80300 lie between 80000 and
    // 99999, and customers 100001 to 102000 lie between 100000 and 999999.
    for (const auto& [nr, name] : {std::pair{80000, "LEVERANDØRER"},
                                   {99999, "Leverandører i alt"},
                                   {100000, "KUNDER"},
                                   {999999, "Kunder i alt"}})
        Sql(conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Art, Div2) VALUES "
                                 "(:nr, :navn, 'Oskr', 1)"))
            .bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":navn"), QString::fromUtf8(name))
            .exec();
    std::vector<qint64> registerAccounts;
    Sql account(conn, QStringLiteral("INSERT INTO Kartotek (ID, KontonummerN, \"Kontonummer-A\", "
                                     "Kontonavn, Original) VALUES (:id, :nr, :a, :navn, 1)"));
    Sql header(conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Art, Bogpostnr, "
                                    "Div2) VALUES (:nr, :navn, 'Oskr', :bog, 1)"));
    // Both counters are incremented before use, so IDs start at 11 and Bogpostnr at 51. bog keeps
    // counting through the postings, so headers take 51 to 2350 and the first posting takes 2351.
    qint64 id = 10, bog = 50;
    auto addRegister = [&](qint64 nr, const QString& name) {
        account.bind(QStringLiteral(":id"), ++id)
            .bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":a"), QString::number(nr))
            .bind(QStringLiteral(":navn"), name)
            .exec();
        header.bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":navn"), name)
            .bind(QStringLiteral(":bog"), ++bog)
            .exec();
        registerAccounts.push_back(nr);
    };
    for (int c = 1; c <= 2000; ++c)
        addRegister(100000 + c, QStringLiteral("Kunde %1").arg(c));
    for (int s = 1; s <= 300; ++s)
        addRegister(80000 + s, QStringLiteral("Leverandør %1").arg(s));

    Sql post(conn, QStringLiteral(
                       "INSERT INTO Bogtab (Kontonummer, Kontonavn, Bdato, Infonr, Bogpostnr, "
                       "Posteringsnr, Art, Bdebet, BdebetA, Bkredit, BkreditA, Infotekst, Medtag, "
                       "Hovedoverskrift, Div2, DivA1) VALUES (:nr, :navn, :dato, :info, :bog, "
                       ":post, '', :d, :da, :k, :ka, 'Bilag', 0, 0, 1, '')"));
    // Vouchers are entered roughly in date order, as in a real journal.
    const QDate start(2026, 1, 1);
    // Sorting the random day offsets makes each row's date no earlier than the one before it.
    std::vector<int> days(postings);
    for (int& d : days)
        d = rng.bounded(365);
    std::sort(days.begin(), days.end());
    for (int i = 0; i < postings; ++i) {
        // About one row in ten goes to a customer or supplier account, the rest to the plain chart
        // accounts.
        const bool reg = rng.bounded(10) == 0;
        const qint64 nr = reg ? registerAccounts[rng.bounded(int(registerAccounts.size()))]
                              : plain[rng.bounded(int(plain.size()))];
        // bounded(1, 2000000) yields 1 to 1999999 cents, so amounts run from 0.01 to 19999.99.
        const double amount = rng.bounded(1, 2000000) / 100.0;
        const bool debit = rng.bounded(2) == 0;
        const QString text = QString::number(amount, 'f', 2);
        // i / 3 + 1 puts three consecutive rows on one voucher: rows 0, 1 and 2 are Bil.1, row 3
        // starts Bil.2. Only one of the debit and credit columns is set; the other is bound as
        // null.
        post.bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":navn"), QStringLiteral("         Konto %1").arg(nr))
            .bind(QStringLiteral(":dato"), start.addDays(days[i]).toString(Qt::ISODate))
            .bind(QStringLiteral(":info"), QStringLiteral("Bil.%1").arg(i / 3 + 1))
            .bind(QStringLiteral(":bog"), ++bog)
            .bind(QStringLiteral(":post"), i / 3 + 1)
            .bind(QStringLiteral(":d"), debit ? QVariant(amount) : QVariant())
            .bind(QStringLiteral(":da"), debit ? text : QString())
            .bind(QStringLiteral(":k"), debit ? QVariant() : QVariant(amount))
            .bind(QStringLiteral(":ka"), debit ? QString() : text)
            .exec();
    }
    Counters(conn).create(Counters::resetValues());
}

} // namespace

std::unique_ptr<Connection> generatedSet(const QString& folder, int postings)
{
    // The folder name depends only on the row count, so a set of a given size is made once and
    // reused.
    const QString dir = QDir(folder).filePath(QStringLiteral("set-%1").arg(postings));
    if (!setdb::isSet(dir))
        setdb::create(dir, [postings](Connection& conn) { fill(conn, postings); });
    auto conn = setdb::open(dir);
    // ANALYZE refreshes SQLite's planner statistics, so a set that was just filled and one that
    // was reused are queried with plans based on the same data.
    Sql(*conn, QStringLiteral("ANALYZE")).exec();
    return conn;
}

double peakMemoryMb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    // ru_maxrss is taken as kilobytes, so dividing by 1024 gives megabytes.
    return ru.ru_maxrss / 1024.0;
}

QString workFolder()
{
    // KOLBRIX_BENCH_DIR wins when set; otherwise the folder is kolbrix-bench under the system
    // temporary folder.
    const QString dir = qEnvironmentVariable("KOLBRIX_BENCH_DIR",
                                             QDir::tempPath() + QStringLiteral("/kolbrix-bench"));
    QDir().mkpath(dir);
    return dir;
}

QString generatedSetFolder(int postings)
{
    // The returned connection is dropped at once; the call only makes sure the set exists. The
    // path is then built the same way generatedSet builds it.
    generatedSet(workFolder(), postings);
    return QDir(workFolder()).filePath(QStringLiteral("set-%1").arg(postings));
}

} // namespace kolbrix::bench
