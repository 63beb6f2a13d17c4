#pragma once

#include "core/Language.h"
#include "core/NumberFormat.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
}
} // namespace kolbrix

namespace kolbrix::ledger
{

// One journal row as the raw grid holds it: column name to stored value.
using JournalValues = QVariantMap;

// The columns of the raw journal grid, in grid order. The first, BogID, cannot be changed.
const QStringList& journalGridColumns();

// The raw grid goes straight past every rule of posting, so opening it takes more than a
// warning: after the two warnings the user confirms a backup was taken, and the program then
// makes its own dated backup (`makeBackup`, which returns the folder or throws StoreError).
// Returns the backup folder; nothing when the user declined or the backup failed (said).
std::optional<QString> openJournalEditing(Prompter& prompter, Language lang,
                                          const std::function<QString()>& makeBackup);

// A typed cell of the raw grid as the column stores it: whole numbers, amounts in the number
// format of the run, dates as typed anywhere (dd.MM.yyyy and the like) or yyyy-MM-dd, "1"/"0" for
// flags. An empty text clears the cell. Nothing when the text cannot be read for that column.
std::optional<QVariant> readJournalCell(const QString& column, const QString& text,
                                        NumberFormat format);

// Changes and deletes journal rows directly, each in its own transaction with a row in the
// journal log (time, the row before, the row after).
class JournalEditor
{
public:
    JournalEditor(store::Connection& conn, NumberFormat format);

    // Rows after `afterId` in the journal's own order (by BogID), for the raw grid.
    std::vector<JournalValues> page(qint64 afterId, int count);
    // Every grid column of one row; empty when the row is gone.
    JournalValues read(qint64 bogId);

    // Writes `changes` (grid columns) into the row, provided it still holds `before` — a row
    // changed meanwhile by a posting or another workstation is not overwritten. Amounts get
    // their text twins anew. Returns the row as written. Throws StoreError.
    JournalValues save(qint64 bogId, const JournalValues& before, const JournalValues& changes,
                       const QDateTime& now = QDateTime::currentDateTime());
    // Deletes the row on the same condition. Throws StoreError.
    void remove(qint64 bogId, const JournalValues& before,
                const QDateTime& now = QDateTime::currentDateTime());

private:
    QString wholeRow(qint64 bogId); // every column, as a JSON object; empty when gone
    void log(const char* action, qint64 bogId, const QString& before, const QString& after,
             const QDateTime& now);
    void claim(qint64 bogId, const JournalValues& before);
    QDate storedDate(qint64 bogId);

    store::Connection& conn_;
    NumberFormat format_;
};

} // namespace kolbrix::ledger
