// Printing: a long invoice to PDF, and many short ones into one PDF.

#include "printing/PageLayout.h"
#include "printing/PageRenderer.h"
#include "printing/PrintSettings.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "store/StandardSet.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace kolbrix;
using namespace kolbrix::printing;

namespace
{

PrintDocument invoice(int lines, int number)
{
    PrintDocument d;
    d.title = QStringLiteral("Faktura");
    d.number = QString::number(number);
    d.date = QStringLiteral("15-03-2026");
    d.dueDate = QStringLiteral("29-03-2026");
    d.customerNumber = QStringLiteral("100001");
    d.customerAddress = {QStringLiteral("Hansen ApS"), QStringLiteral("Vestergade 12"),
                         QStringLiteral("8000 Aarhus C")};
    // Captions keyed by the layout's field codes.
    d.captions = {{"2", "Fakturanr.:"}, {"3", "Dato:"},     {"5", "Side:"},  {"13", "Beskrivelse"},
                  {"14", "Antal"},      {"16", "Stk.pris"}, {"18", "Beløb"}, {"V1", "Subtotal"},
                  {"V5", "Moms"},       {"V6", "Total DKK"}};
    Amount sum;
    for (int i = 1; i <= lines; ++i) {
        PrintLine l;
        l.text = QStringLiteral("Vare %1 kaffebønner, hele, 1 kg").arg(i);
        l.quantity = QStringLiteral("1");
        l.value = Amount(i % 500 + 1, 0);
        // Price and amount show the same formatted value, since the quantity is always 1.
        l.price = l.amount = formatAmount(*l.value, NumberFormat::DK, true);
        sum += *l.value;
        d.lines.push_back(l);
    }
    // Net, VAT base, VAT and total all carry the same formatted sum, as does the one 25,00 VAT
    // share.
    d.net = d.vatBase = formatAmount(sum, NumberFormat::DK, true);
    d.vatShares = {{QStringLiteral("25,00"), d.net, d.net}};
    d.vat = d.total = d.net;
    d.paymentId = QStringLiteral("100000001000016");
    d.creditor = QStringLiteral("87654321");
    d.seller.name = QStringLiteral("Moradel Kaffe ApS");
    d.seller.seNumber = QStringLiteral("DK12345678");
    return d;
}

// The standard set's designs: 1 (standard) and 6 (giro card at the foot of the last page).
struct Setup {
    // The folder lives as long as the static Setup, so the PDFs written under it remain until the
    // program exits.
    QTemporaryDir dir;
    std::map<int, PrintSettings> settings;
    Setup()
    {
        // A standard set is made in a Kolbrix folder under the temporary folder, and the settings
        // of both designs are read from it.
        const store::Paths paths(dir.path() + QStringLiteral("/Kolbrix"));
        store::standardset::ensure(paths);
        auto conn = store::setdb::open(paths.standardSet());
        for (int design : {1, 6})
            settings[design] = loadPrintSettings(*conn, paths, design);
    }
};

// Built on first call and shared by every benchmark.
Setup& setup()
{
    static Setup s;
    return s;
}

// A 1 000-line invoice: layout and PDF.
void BM_LongInvoiceToPdf(benchmark::State& state)
{
    // The document is built outside the loop; range(0) is the line count and range(1) the design.
    const PrintDocument doc = invoice(int(state.range(0)), 1);
    // operator[] on the map would default-construct settings for a design Setup did not load; the
    // registered args use only 1 and 6.
    const PrintSettings& settings = setup().settings[int(state.range(1))];
    const QString file = setup().dir.path() + QStringLiteral("/long.pdf");
    std::size_t pages = 0;
    for (auto _ : state) {
        // Each iteration times both layout and PDF writing, overwriting the same file.
        const std::vector<Page> laid = layoutDocument(doc, settings);
        if (!writePdf(file, laid))
            state.SkipWithError("PDF not written");
        pages = laid.size();
    }
    state.counters["pages"] = double(pages);
}
// 1 000 lines on design 1 and on design 6, five iterations each.
BENCHMARK(BM_LongInvoiceToPdf)
    ->Args({1000, 1})
    ->Args({1000, 6})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// 100 invoices of 10 lines into one PDF.
void BM_ManyInvoicesToOnePdf(benchmark::State& state)
{
    // Invoices numbered 1 to n with 10 lines each, built before timing.
    std::vector<PrintDocument> docs;
    for (int i = 0; i < state.range(0); ++i)
        docs.push_back(invoice(10, i + 1));
    const QString file = setup().dir.path() + QStringLiteral("/many.pdf");
    std::size_t pages = 0;
    for (auto _ : state) {
        std::vector<Page> all;
        for (const PrintDocument& d : docs) {
            // Each invoice is laid out on its own with design 1, and its pages are appended in
            // order so they all go into one file.
            std::vector<Page> laid = layoutDocument(d, setup().settings[1]);
            all.insert(all.end(), laid.begin(), laid.end());
        }
        if (!writePdf(file, all))
            state.SkipWithError("PDF not written");
        pages = all.size();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_ManyInvoicesToOnePdf)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already set, so QGuiApplication needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name; the benchmark flags are left to benchmark::Initialize.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
