// The invoice calculation on a document of 1 000 lines: every line's amount from quantity,
// price and discount, then the totals with per-line VAT (the work after "Prisjustér %"),
// and the totals alone (the work after each edit of a line).

#include "core/Prompter.h"
#include "invoicing/Calculation.h"

#include <benchmark/benchmark.h>

using namespace kolbrix;
using namespace kolbrix::invoicing;

namespace
{

// The calculation must not speak here: a message means the document was not calculated.
class SilentPrompter : public Prompter
{
public:
    Answer ask(const QString&, const QString&, MessageIcon, Buttons) override
    {
        ++messages;
        return Answer::No;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    int messages = 0;
};

// Quantities 1-7 with decimals, prices 0,01-999,99, discounts 0-15 %, rates 25, 0, empty
// (the default) and 12,5; every tenth line a credit line.
InvoiceDocument documentOf(int lines)
{
    InvoiceDocument doc;
    doc.salesRate = Amount(25, 0);
    doc.purchaseRate = Amount(25, 0);
    doc.discountColumn = true;
    doc.vatFee = QStringLiteral("49,50");
    doc.vatFreeFee = QStringLiteral("12,00");
    const QString rates[] = {QStringLiteral("25"), QStringLiteral("0"), QString(),
                             QStringLiteral("12,5")};
    for (int i = 0; i < lines; ++i) {
        InvoiceLine l;
        l.quantity = QStringLiteral("%1,5").arg(1 + i % 7);
        if (i % 10 == 9)
            l.quantity.prepend(u'-');
        l.price = QStringLiteral("%1,%2").arg(i * 37 % 1000).arg(1 + i % 99, 2, 10, QChar(u'0'));
        l.discount = QString::number(i % 16);
        l.vatRate = rates[i % 4];
        doc.lines.push_back(std::move(l));
    }
    return doc;
}

void BM_CalculateAllLinesAndTotals(benchmark::State& state)
{
    const InvoiceDocument fresh = documentOf(int(state.range(0)));
    SilentPrompter prompter;
    const CalculationContext ctx{NumberFormat::DK, Language::DK, &prompter};
    double total = 0;
    for (auto _ : state) {
        InvoiceDocument doc = fresh;
        const bool linesDone = calculateAllLines(doc.lines, doc.discountColumn, ctx);
        const std::optional<InvoiceTotals> t = calculateDocument(doc, ctx);
        if (!linesDone || !t || prompter.messages != 0) {
            state.SkipWithError("the document was not calculated");
            break;
        }
        total = t->total.toDouble();
        benchmark::DoNotOptimize(t);
    }
    state.counters["total"] = total;
}

void BM_CalculateTotals(benchmark::State& state)
{
    InvoiceDocument doc = documentOf(int(state.range(0)));
    SilentPrompter prompter;
    const CalculationContext ctx{NumberFormat::DK, Language::DK, &prompter};
    calculateAllLines(doc.lines, doc.discountColumn, ctx);
    double vat = 0;
    for (auto _ : state) {
        const std::optional<InvoiceTotals> t = calculateDocument(doc, ctx);
        if (!t || prompter.messages != 0) {
            state.SkipWithError("the document was not calculated");
            break;
        }
        vat = t->vat.toDouble();
        benchmark::DoNotOptimize(t);
    }
    state.counters["vat"] = vat;
}

} // namespace

BENCHMARK(BM_CalculateAllLinesAndTotals)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateTotals)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
