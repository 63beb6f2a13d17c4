/*
 * Finds, opens and holds the active set. Both start, for the program's start, and open, for a
 * command, read the data-folder line from Initialisation, then read the network control folder,
 * then connect under a shared folder lock. For a set switch, the caller disconnects, calls
 * pointAt, then calls reconnectAndStore. start falls back to the standard set's line when the
 * recorded folder probes as no set, or when connecting to it fails. It stores the line in
 * Initialisation and Inipath.inf only after a connect on the recorded folder, so a folder that
 * failed to connect stays recorded.
 */
#include "store/ActiveSet.h"
#include "store/FolderSwap.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/ServerCaptions.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "store/StandardSet.h"
#include "store/StoreError.h"

#include <QFileInfo>

namespace kolbrix::store
{

ActiveSet::ActiveSet(Paths paths, Prompter& prompter, Language lang)
    : paths_(std::move(paths)), prompter_(prompter), lang_(lang)
{
}

ActiveSet::~ActiveSet() = default;

Connection& ActiveSet::connection()
{
    // Calling this before a connect or after disconnect is a caller error.
    if (!conn_)
        throw std::logic_error("the active set is not connected");
    return *conn_;
}

ActiveSet::StartResult ActiveSet::start(bool firstStart)
{
    StartResult result;
    QString standardProblem;
    // On a first start, or with no Initialisering at all, ensure makes the installation. Otherwise
    // problem only checks the standard set. A non-empty standardProblem is what is later reported
    // or stopped on.
    if (firstStart || !QFileInfo::exists(paths_.initialisation()))
        standardset::ensure(paths_, &standardProblem);
    else
        standardProblem = standardset::problem(paths_, lang_);
    init_ = Initialisation::open(paths_);
    // A backup or restore killed half-way is finished or undone before anything is read.
    recoverSwaps(paths_);

    // The control folder defaults to the data folder; readNetInfo may replace it.
    line_ = init_->dataFolderLine();
    controlFolder_ = dataFolder();
    const QString standardFolder = folderOfLine(paths_.standardLine());

    QString detail;
    // A line of five characters or fewer counts as no folder and is not probed. Unreadable is not
    // a reason to fall back here: it goes on to connect, whose failure is handled below.
    const FolderState state =
        line_.size() > 5 ? setdb::probe(dataFolder(), &detail) : FolderState::Missing;
    if (state != FolderState::Set && state != FolderState::Unreadable) {
        if (state == FolderState::NotADatabase)
            prompter_.error(QString(),
                            tr(msg::NotADatabase, lang_).arg(setdb::databaseFile(dataFolder())));
        // On a first start the recorded text goes back to the caller as firstStartSetName, with an
        // information message instead of the moved-set error.
        if (firstStart) {
            prompter_.information(tr(msg::AutoUpdateCaption, lang_),
                                  tr(msg::AutoUpdateText, lang_));
            result.firstStartSetName = line_;
        } else {
            prompter_.error(tr(msg::SetMovedCaption, lang_), tr(msg::SetMovedText, lang_));
        }
        line_ = paths_.standardLine();
        result.fellBack = true;
    }
    readNetInfo();

    // The standard set is needed now, or only named once.
    if (!standardProblem.isEmpty()) {
        // Only when this run works in the standard set is a missing standard set offered for
        // making, and a refusal throws. A damaged standard set is never offered. While another set
        // is active, the problem is only shown.
        const bool needed = dataFolder() == standardFolder;
        if (needed && setdb::probe(standardFolder) == FolderState::Missing &&
            prompter_.yesNo(QString(), tr(msg::MakeStandardSet, lang_).arg(standardFolder))) {
            standardset::ensure(paths_);
        } else {
            prompter_.error(QString(), standardProblem);
            if (needed)
                throw StoreError(ErrorKind::Missing, msg::StandardSetMissing, {standardFolder},
                                 standardProblem);
        }
    }

    try {
        connect();
    } catch (const StoreError& e) {
        // Nothing is left to fall back to when the standard set itself fails, nor when the
        // standard set is already known to have a problem.
        if (dataFolder() == standardFolder)
            throw;
        // A set we cannot write to is left as it is; this run works in the standard set
        // and the recorded folder stays recorded for when the problem is mended.
        prompter_.error(QString(), e.text(lang_));
        if (!standardProblem.isEmpty())
            throw;
        line_ = paths_.standardLine();
        result.fellBack = true;
        connect();
        completeTables();
        // This path returns before store, liftDocumentCounterFiles and sayNetworkFolderOnce.
        result.counterRepair = Counters(*conn_).repairIfNeeded();
        return result;
    }
    store();
    completeTables();
    result.counterRepair = Counters(*conn_).repairIfNeeded();
    if (result.counterRepair != Counters::Repair::None)
        liftDocumentCounterFiles(*conn_, dataFolder());
    sayNetworkFolderOnce();
    return result;
}

void ActiveSet::sayNetworkFolderOnce()
{
    if (!conn_ || !conn_->onNetworkFileSystem())
        return;
    // Said once per set on this workstation: the folders told of are kept beside the
    // installation's other settings, not in the shared set.
    const QString file = paths_.accFontFile(QStringLiteral("Netvaerksdrev.inf"));
    // Netvaerksdrev.inf lists the folders already told of, one per line. A folder not found there
    // is told of and appended.
    QStringList said = settings::readLines(file);
    const QString folder = dataFolder();
    if (said.contains(folder))
        return;
    prompter_.information(tr(caption::server::NetworkFolderCaption, lang_),
                          tr(caption::server::NetworkFolder, lang_).arg(folder));
    said << folder;
    settings::writeLines(file, said);
}

void ActiveSet::completeTables()
{
    // Missing tables are made only after a yes; a no throws TableMissing with the folder and the
    // list. Indexes are completed on every call.
    const QStringList missing = setdb::missingTables(*conn_);
    if (!missing.isEmpty()) {
        const QString list = missing.join(QStringLiteral(", "));
        if (!prompter_.yesNo(QString(), tr(msg::MakeMissingTables, lang_).arg(dataFolder(), list)))
            throw StoreError(ErrorKind::Missing, msg::TableMissing, {dataFolder(), list});
        setdb::makeTables(*conn_, missing);
    }
    setdb::completeIndexes(*conn_);
}

void ActiveSet::open(Access access)
{
    // Unlike start, this never makes an installation.
    if (!QFileInfo::exists(paths_.initialisation()))
        throw StoreError(ErrorKind::Missing, msg::NoInstallation, {paths_.root()});
    // Read access opens Initialisation read-only and skips swap recovery, which only runs with
    // write access.
    init_ = Initialisation::open(paths_, access == Access::Read);
    if (access == Access::Write)
        recoverSwaps(paths_);
    line_ = init_->dataFolderLine();
    controlFolder_ = dataFolder();
    readNetInfo();
    if (line_.size() <= 5)
        throw StoreError(ErrorKind::NotASet, msg::NotASet, {line_});
    connect(access == Access::Read);
    if (access == Access::Read)
        return;
    // Write access repairs the counters but only names missing tables, unlike completeTables,
    // which offers to make them.
    Counters(*conn_).repairIfNeeded();
    const QStringList missing = setdb::missingTables(*conn_);
    if (!missing.isEmpty())
        throw StoreError(ErrorKind::Missing, msg::TableMissing,
                         {dataFolder(), missing.join(QStringLiteral(", "))});
}

void ActiveSet::readNetInfo()
{
    const QString netinfo = paths_.accFontFile(QStringLiteral("netinfo.inf"));
    if (settings::exists(netinfo)) {
        // The trimmed first line names the control folder, and an empty one means the installation
        // root. Without the file, the folder set before the call stays.
        const QString first = settings::readLine(netinfo).trimmed();
        controlFolder_ = first.isEmpty() ? paths_.root() : first;
    }
}

void ActiveSet::connect(bool readOnly)
{
    // The connection closes before the lock is let go, so no open connection is left without its
    // lock.
    conn_.reset();
    lock_.reset();
    // Shared with every other workstation; only a tool that replaces the set stands in the way.
    // A set on a server is locked there, by the connection itself.
    const bool onServer = !setdb::serverOf(dataFolder()).isEmpty();
    if (!onServer)
        lock_ = SetLock::tryAcquire(dataFolder(), SetLock::Mode::Shared);
    // A failed tryAcquire on a local folder means a tool holds the set, reported as Busy.
    if (!onServer && !lock_)
        throw StoreError(ErrorKind::Busy, msg::SetLockedByTool, {dataFolder()});
    try {
        conn_ = setdb::open(dataFolder(),
                            readOnly ? setdb::Access::ReadOnly : setdb::Access::ReadWrite);
    } catch (...) {
        // A failed open lets go of the lock again and leaves conn_ empty, so connected() stays
        // false.
        lock_.reset();
        throw;
    }
}

void ActiveSet::disconnect()
{
    conn_.reset();
    lock_.reset();
}

void ActiveSet::pointAt(const QString& folder)
{
    // Only the line changes; the connection and Initialisation still refer to the old folder until
    // reconnectAndStore.
    line_ = store::dataFolderLine(folder);
}

void ActiveSet::store()
{
    // The folder is used for this run even when Initialisering cannot take it.
    try {
        init_->setDataFolderLine(line_);
    } catch (const StoreError&) {
    }
    // The mirror file is written even when Initialisering refused the line.
    settings::writeLine(paths_.inipath(), line_);
}

upgrades::Report ActiveSet::reconnectAndStore()
{
    // A failed connect throws before store, so the recorded line stays as it was. After
    // connecting, the control folder is reset to the new set before netinfo.inf is read again.
    connect();
    store();
    controlFolder_ = dataFolder();
    readNetInfo();
    Counters(*conn_).repairIfNeeded();
    completeTables();
    return upgrades::run(*conn_, dataFolder(), upgrades::Occasion::SetSwitch);
}

} // namespace kolbrix::store
