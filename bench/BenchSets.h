#pragma once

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

} // namespace kolbrix::bench
