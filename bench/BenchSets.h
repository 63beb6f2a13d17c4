#pragma once

#include "core/Prompter.h"
#include "store/Connection.h"

#include <QString>
#include <memory>

namespace kolbrix::bench
{

// A set of the size a busy small business reaches: 300 chart accounts with headings, sum
// and formula accounts, 2 000 customers, 300 suppliers, and `postings` journal rows spread
// over 2026. Made once per size in the folder and reused by later runs.
std::unique_ptr<store::Connection> generatedSet(const QString& folder, int postings);

// Peak resident memory of the process so far, in megabytes.
double peakMemoryMb();

// The benchmarks' work folder (KOLBRIX_BENCH_DIR, else kolbrix-bench in the temporary folder),
// made when missing.
QString workFolder();

// The set made once by generatedSet() in the work folder for `postings` rows.
QString generatedSetFolder(int postings);

// Answers every question yes and every message ok, so a timed run never waits.
class YesPrompter : public Prompter
{
public:
    Answer ask(const QString&, const QString&, MessageIcon, Buttons b) override
    {
        return b == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

} // namespace kolbrix::bench
