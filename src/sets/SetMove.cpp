#include "sets/SetMove.h"

#include "core/MessageCatalog.h"
#include "ledger/PeriodCalculation.h"
#include "sets/Backup.h"
#include "sets/Sets.h"
#include "sets/SetsCaptions.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/FolderSwap.h"
#include "store/ServerCaptions.h"
#include "store/SetDatabase.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kolbrix::sets
{

using namespace store;

namespace
{

// The dates the journal's postings span; today when there are none.
std::pair<QDate, QDate> journalPeriod(Connection& conn)
{
    Sql q(conn, QStringLiteral("SELECT MIN(Bdato), MAX(Bdato) FROM Bogtab WHERE COALESCE(Art, "
                               "'') = '' AND Bdato IS NOT NULL"));
    q.exec();
    QDate from, to;
    if (q.next()) {
        from = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
        to = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
    }
    if (!from.isValid() || !to.isValid())
        from = to = QDate::currentDate();
    return {from, to};
}

// The ledger's own trial balance: "Beregn" over the period, its header rows read, and all
// of it rolled back, so the set is left as it was.
QStringList trialBalance(Connection& conn, const QDate& from, const QDate& to)
{
    Transaction tx(conn);
    ledger::PeriodCalculation(conn, NumberFormat::DK).run(from, to);
    Sql q(conn, QStringLiteral("SELECT Kontonummer, BdebetA, BkreditA, BsaldoA FROM Bogtab WHERE "
                               "COALESCE(Art, '') <> '' ORDER BY Kontonummer, BogID"));
    q.exec();
    QStringList lines;
    while (q.next())
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString());
    return lines;
}

void refuseWhereDifferent(const CopyProof& proof)
{
    const QStringList differ = proof.differences();
    if (!differ.isEmpty())
        throw StoreError(ErrorKind::Damaged, caption::server::CopyDiffers,
                         {differ.mid(0, 5).join(QStringLiteral(", "))});
}

} // namespace

QStringList CopyProof::differences() const
{
    QStringList differ = setcopy::differences(sourceRows, copyRows);
    const qsizetype n = std::max(sourceBalance.size(), copyBalance.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString a = sourceBalance.value(i), b = copyBalance.value(i);
        if (a != b)
            differ << QStringLiteral("saldobalance %1 / %2").arg(a, b);
    }
    return differ;
}

MoveResult moveToServer(ActiveSet& set, const QString& fromFolder, const QString& name,
                        const QString& server)
{
    if (!validSetName(name))
        throw StoreError(msg::InvalidFileName);
    if (std::optional<StoreError> refused = Connection::refuseServer(server))
        throw *refused;
    if (!setdb::serverOf(fromFolder).isEmpty())
        throw StoreError(caption::sets::MoveAlreadyOnServer, {fromFolder});
    if (!setNameFree(set, name))
        throw StoreError(msg::SetExists);
    const QString folder = QDir(set.paths().setsParent()).filePath(name);

    // The source is read once, into a snapshot that also bears the proof's calculation.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw StoreError(msg::CannotCreateFolder, {QDir::tempPath()});
    const QString snapshotFile = setdb::databaseFile(scratch.path());
    {
        auto source = setdb::open(fromFolder, setdb::Access::ReadOnly);
        setcopy::snapshotFile(source->file(), snapshotFile);
    }
    auto snapshot = Connection::openSqlite(snapshotFile, Connection::Mode::OpenExisting);

    auto target = Connection::openPostgres(server);
    if (!setcopy::tablesOf(*target).isEmpty())
        throw StoreError(ErrorKind::Other, caption::server::HoldsASet, {server});
    if (!target->tryLockSet(true))
        throw StoreError(ErrorKind::Busy, msg::SetBusy, {server});

    FolderSwap swap(set.paths(), folder);
    copySetFiles(fromFolder, swap.staging());
    setdb::pointAtServer(swap.staging(), server);

    MoveResult result;
    result.folder = folder;
    CopyProof& proof = result.proof;
    {
        Transaction tx(*target);
        setcopy::makeServerTables(*target, false);
        setcopy::copyRows(*snapshot, *target);
        proof.sourceRows = setcopy::countRows(*snapshot);
        proof.copyRows = setcopy::countRows(*target);
        std::tie(proof.from, proof.to) = journalPeriod(*snapshot);
        proof.sourceBalance = trialBalance(*snapshot, proof.from, proof.to);
        proof.copyBalance = trialBalance(*target, proof.from, proof.to);
        refuseWhereDifferent(proof);
        tx.commit();
    }
    try {
        swap.commit();
        set.initialisation().recordServerSet({name, folder, server});
    } catch (...) {
        // The books on the server are nobody's without the folder that points at them.
        Transaction tx(*target);
        for (const QString& t : setcopy::tablesOf(*target))
            target->dropTable(t);
        tx.commit();
        throw;
    }
    return result;
}

MoveResult moveToFile(ActiveSet& set, const QString& fromFolder, const QString& toFolder)
{
    const QString server = setdb::serverOf(fromFolder);
    if (server.isEmpty())
        throw StoreError(caption::sets::MoveNotOnServer, {fromFolder});
    const QString folder = QDir::cleanPath(QDir(toFolder).absolutePath());
    // Never into or over a folder this program did not make just now.
    if (QFileInfo::exists(folder) || QFileInfo(folder).isSymLink())
        throw StoreError(msg::TargetNotOwnBackup, {folder});

    auto source = setdb::open(fromFolder, setdb::Access::ReadOnly);
    FolderSwap swap(set.paths(), folder);
    copySetFiles(fromFolder, swap.staging());

    MoveResult result;
    result.folder = folder;
    CopyProof& proof = result.proof;
    {
        // One view of the set for the copy, its counts and its trial balance; the
        // calculation's figures are rolled back with the rest.
        // The isolation level comes from the session: a server transaction's first statement
        // is the write lock, after which SET TRANSACTION would come too late.
        Sql(*source, QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL "
                                    "REPEATABLE READ"))
            .exec();
        Transaction view(*source);
        setdb::create(swap.staging(), [&](Connection& to) { setcopy::copyRows(*source, to); });
        proof.sourceRows = setcopy::countRows(*source);
        std::tie(proof.from, proof.to) = journalPeriod(*source);
        proof.sourceBalance = trialBalance(*source, proof.from, proof.to);
    }
    {
        auto copy = Connection::openSqlite(setdb::databaseFile(swap.staging()),
                                           Connection::Mode::OpenExisting);
        proof.copyRows = setcopy::countRows(*copy);
        proof.copyBalance = trialBalance(*copy, proof.from, proof.to);
        copy->settleIntoFile();
    }
    refuseWhereDifferent(proof);
    checkRestorable(swap.staging());
    swap.commit();
    return result;
}

} // namespace kolbrix::sets
