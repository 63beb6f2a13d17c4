// Posting 10 000 saved sales invoices of 5 lines each (five line accounts and a fee), one
// "Bogf&ør" after another, each in its own transaction. Beside it, in the same run, the bare
// cost of the same journal rows: one prepared SQLite insert per row, one transaction per
// document. Reports documents per second for both and their ratio.

#include "core/Prompter.h"
#include "invoicing/Document.h"
#include "invoicing/InvoicePosting.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/SetDatabase.h"
#include "store/StandardSetContent.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::store;

namespace
{

// Posting asks nothing without questions; any notice means something went wrong.
class SilentPrompter : public Prompter
{
public:
    // Every question is counted and its text printed to stderr, and the answer is always No;
    // BM_PostSavedInvoices skips the run with an error when the count is above zero after posting.
    Answer ask(const QString&, const QString& text, MessageIcon, Buttons) override
    {
        ++messages;
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return Answer::No;
    }
    // Any request for typed input is declined with an empty optional.
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    // Read by BM_PostSavedInvoices after the bare inserts; it is never reset, because each
    // iteration builds a new prompter.
    int messages = 0;
};

// kCustomerRow is the Kartotek ID of the one customer and the parentId of every saved invoice;
// kCustomerNo is its account number, written as an integer, as text and into Bogtab.
constexpr qint64 kCustomerRow = 500;
constexpr qint64 kCustomerNo = 100001;

// The standard set with one customer and `count` saved invoices.
std::unique_ptr<Connection> invoicesOf(const QString& folder, int count, Prompter& prompter,
                                       std::vector<qint64>& ids)
{
    // The callback fills the new set with reset counters and the standard rows before setdb::open
    // reopens it.
    setdb::create(folder, [](Connection& conn) {
        Counters(conn).create(Counters::resetValues());
        seedStandardSetRows(conn);
    });
    auto conn = setdb::open(folder);
    // The collective accounts, as a set made by the program has them.
    for (const auto& [file, number] :
         {std::pair{"debitorsum.inf", "5600"}, std::pair{"kreditorsum.inf", "6800"}}) {
        // Each collective account number is written as the whole content of its .inf file in the
        // set folder; a failed open or write returns nullptr, which the benchmark reports as
        // invoices not saved.
        QFile f(folder + u'/' + QString::fromLatin1(file));
        if (!f.open(QIODevice::WriteOnly) || f.write(number) < 0)
            return nullptr;
    }
    // The customer card: an original row (Original 1, FakturaKopi 0) with Debitor and Kunde
    // status, its number bound both as KontonummerN and as the text column.
    Sql(*conn, QStringLiteral("INSERT INTO Kartotek (ID, Original, FakturaKopi, KontonummerN, "
                              "\"Kontonummer-A\", Kontonavn, Firmanavn, Dkstatus, "
                              "KundeLevStatus) VALUES (:id, 1, 0, :nr, :nra, 'Kunde', "
                              "'Kunde ApS', 'Debitor', 'Kunde')"))
        .bind(QStringLiteral(":id"), kCustomerRow)
        .bind(QStringLiteral(":nr"), kCustomerNo)
        .bind(QStringLiteral(":nra"), QString::number(kCustomerNo))
        .exec();
    // The customer's own journal account, with Art 'Oskr'.
    Sql(*conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Art) VALUES (:nr, "
                              "'Kunde', 'Oskr')"))
        .bind(QStringLiteral(":nr"), kCustomerNo)
        .exec();

    // Template invoice, copied once for each save.
    Document doc;
    doc.kind = DocumentKind::SalesInvoice;
    doc.parentId = kCustomerRow;
    doc.accountName = QStringLiteral("Kunde");
    doc.accountNumber = QString::number(kCustomerNo);
    doc.date = QDate(2026, 6, 1);
    doc.dueDate = QDate(2026, 7, 1);
    doc.infoText = QStringLiteral("Tak for handlen");
    doc.vatAccount = QStringLiteral("1100");
    doc.vatFee = Amount(50, 0);
    // Five line accounts: one is empty, and the first and last share 1100, which is also the VAT
    // account.
    const char* accounts[] = {"1100", "1110", "1120", "", "1100"};
    for (int i = 0; i < 5; ++i) {
        InvoiceLine l;
        l.text = QStringLiteral("Vare %1").arg(i);
        // Quantity i+1 at 100,00 gives the amount text (i+1)*100, so 100, 200, 300, 400 and 500,
        // summing to the 1500 net below.
        l.quantity = QString::number(i + 1);
        l.price = QStringLiteral("100,00");
        l.amount = QStringLiteral("%1,00").arg((i + 1) * 100);
        l.account = QString::fromLatin1(accounts[i]);
        doc.lines.push_back(std::move(l));
    }
    doc.net = Amount(1500, 0);
    // The fraction is given in ten-thousandths, so 5000 is ,50; 387,50 is 25 % of the 1500 net
    // plus the 50 fee, and 1937,50 is net, fee and VAT together.
    doc.vat = Amount(387, 5000);
    doc.total = Amount(1937, 5000);
    doc.netText = QStringLiteral("1500,00");
    doc.vatText = QStringLiteral("387,50");
    doc.totalText = QStringLiteral("1937,50");
    DocumentStore store(*conn, folder, prompter, Language::DK);
    for (int i = 0; i < count; ++i) {
        Document d = doc;
        // Each save gets its own copy of the template; ids are kept in save order, and any outcome
        // other than Saved abandons the set with nullptr.
        const SaveResult r = store.saveNew(d);
        if (r.outcome != SaveOutcome::Saved)
            return nullptr;
        ids.push_back(r.id);
    }
    return conn;
}

// The same rows written bare: one prepared statement, one transaction per document.
double bareSeconds(Connection& conn, const std::vector<std::vector<WrittenInvoiceRow>>& posted)
{
    // One statement prepared once and rebound for every row; the columns that never change are
    // literals in the SQL.
    QSqlQuery q(conn.db());
    q.prepare(QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Bdato, Btid, Infonr, "
                             "Bogpostnr, Posteringsnr, Art, Bdebet, BdebetA, Bkredit, BkreditA, "
                             "Infotekst, Sag, Medtag, Hovedoverskrift, Div2) VALUES (:nr, :navn, "
                             ":dato, :tid, :info, :run, :post, '', :d, :da, :k, :ka, :tekst, "
                             ":sag, 0, 0, 1)"));
    // The timer starts after prepare, so only binding, executing and the transactions are
    // measured.
    QElapsedTimer timer;
    timer.start();
    // n counts documents, not rows: every row of one document shares its posting number and its
    // Infonr suffix, e.g. all rows of the third document get 2 and "Bare2".
    qint64 n = 0;
    for (const std::vector<WrittenInvoiceRow>& doc : posted) {
        conn.begin();
        for (const WrittenInvoiceRow& w : doc) {
            // A debit row fills Bdebet and BdebetA and leaves the credit columns null; a credit
            // row does the reverse. The amount goes in as a double.
            const bool debit = w.row.side == ledger::Side::Debit;
            const QVariant amount(w.row.amount.toDouble());
            q.bindValue(QStringLiteral(":nr"), w.row.account);
            // The account name is stored with nine spaces before it.
            q.bindValue(QStringLiteral(":navn"), QString(9, u' ') + w.row.name);
            q.bindValue(QStringLiteral(":dato"), QStringLiteral("2026-06-01"));
            q.bindValue(QStringLiteral(":tid"), QStringLiteral("12:00:00"));
            q.bindValue(QStringLiteral(":info"), QStringLiteral("Bare%1").arg(n));
            q.bindValue(QStringLiteral(":run"), w.runNumber);
            q.bindValue(QStringLiteral(":post"), n);
            q.bindValue(QStringLiteral(":d"), debit ? amount : QVariant());
            q.bindValue(QStringLiteral(":da"),
                        debit ? QVariant(QStringLiteral("1,00")) : QVariant());
            q.bindValue(QStringLiteral(":k"), debit ? QVariant() : amount);
            q.bindValue(QStringLiteral(":ka"),
                        debit ? QVariant() : QVariant(QStringLiteral("1,00")));
            q.bindValue(QStringLiteral(":tekst"), QStringLiteral("Tak for handlen"));
            q.bindValue(QStringLiteral(":sag"), w.row.caseName);
            // A failed insert returns -1 at once, which the caller reports as not written.
            if (!q.exec())
                return -1;
        }
        conn.commit();
        ++n;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

// The framework times only the posting loop; setup, counting rows and the bare inserts run with
// timing paused.
void BM_PostSavedInvoices(benchmark::State& state)
{
    const int count = int(state.range(0));
    double postSeconds = 0, bare = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets a new temporary folder and set, removed when dir goes out of scope.
        QTemporaryDir dir;
        SilentPrompter prompter;
        std::vector<qint64> ids;
        auto conn = invoicesOf(dir.path(), count, prompter, ids);
        if (!conn) {
            state.SkipWithError("the invoices were not saved");
            // Without a connection there is nothing to post, so the loop ends.
            break;
        }
        Session session;
        InvoicePoster poster(*conn, dir.path(), prompter, session);
        std::vector<std::vector<WrittenInvoiceRow>> posted;
        posted.reserve(ids.size());
        state.ResumeTiming();

        // Its own timer as well, so postSeconds holds the posting alone and can be set against the
        // bare seconds.
        QElapsedTimer timer;
        timer.start();
        for (qint64 id : ids)
            posted.push_back(poster.postDocument(id));
        postSeconds = double(timer.nsecsElapsed()) / 1e9;

        state.PauseTiming();
        rows = 0;
        for (const auto& p : posted)
            rows += qint64(p.size());
        // The bare rows are written over the same connection, after the posted rows, into the same
        // Bogtab.
        bare = bareSeconds(*conn, posted);
        if (prompter.messages != 0 || bare < 0)
            state.SkipWithError("something was said or not written");
        // The connection is closed while timing is still paused.
        conn.reset();
        state.ResumeTiming();
    }
    // All four counters come from the last iteration; with Iterations(1) that is the only one.
    state.counters["docs_per_s"] = double(count) / postSeconds;
    state.counters["bare_docs_per_s"] = double(count) / bare;
    // How many times slower posting is than the bare inserts: e.g. 20 s of posting against 4 s
    // bare gives 5.
    state.counters["ratio_bare_to_posting"] = postSeconds / bare;
    state.counters["rows_per_doc"] = double(rows) / double(count);
}

} // namespace

// One iteration over 10 000 invoices, reported in seconds.
BENCHMARK(BM_PostSavedInvoices)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    // A QCoreApplication exists before any Qt SQL or file code runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
