#pragma once

#include "dataferry/Import.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::dataferry
{

// The rows a stock or chart file goes into, as they stand in the set: what the import page
// shows under the file, so the user sees what is there before and after sending it.
struct TargetRows {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
};

// Stock in the order it was entered, the chart by account number; nothing for other kinds.
// Throws StoreError when the set cannot be read.
TargetRows targetRows(store::Connection& conn, Kind kind);

} // namespace kolbrix::dataferry
