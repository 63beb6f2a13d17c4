#pragma once

#include "store/Connection.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace kolbrix::testing
{

// Makes the next `count` COMMITs on this connection fail, as a full disk or a lost network
// share would: the engine rolls the transaction back and COMMIT reports an error.
inline void failCommits(store::Connection& conn, int count)
{
    static thread_local int remaining = 0;
    remaining = count;
    const QVariant handle = conn.db().driver()->handle();
    sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
    sqlite3_commit_hook(
        h,
        [](void*) -> int {
            if (remaining <= 0)
                return 0;
            --remaining;
            return 1;
        },
        nullptr);
}

} // namespace kolbrix::testing
