#pragma once

#include "store/SetCopy.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kolbrix::store
{
class ActiveSet;
}

namespace kolbrix::sets
{

// What proves a copy of a set: the rows of every table and the ledger's own trial balance
// over the journal's dates, each taken on both sides.
struct CopyProof {
    store::setcopy::RowCounts sourceRows, copyRows;
    QDate from, to;
    // "account|debit|credit|balance" per ledger header row, in account order.
    QStringList sourceBalance, copyBalance;

    // Where the two sides differ; empty when the copy is proved.
    QStringList differences() const;
};

struct MoveResult {
    QString folder; // the new set's folder
    CopyProof proof;
};

// "sets move NAME --to-server": copies the set in the folder (a set in a database file, or
// a backup of one) into the empty database the description names, with a folder of its own
// under the sets folder, and records it under `name` as "sets new --server" does. The
// source is only read (from a snapshot of it). The copy is proved before it is committed;
// on a difference, or a database that holds a set, nothing is kept. Throws StoreError
// (ledger::ChartError when the chart cannot be calculated).
MoveResult moveToServer(store::ActiveSet& set, const QString& fromFolder, const QString& name,
                        const QString& server);

// "sets move NAME --to-file FOLDER": copies the set on the server into a new folder, read in
// one REPEATABLE READ transaction, and proves the copy the same way. A folder that exists
// is refused. Throws as moveToServer.
MoveResult moveToFile(store::ActiveSet& set, const QString& fromFolder, const QString& toFolder);

} // namespace kolbrix::sets
