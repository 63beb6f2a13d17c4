#include "store/ActiveSet.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "store/StandardSet.h"
#include "store/StoreError.h"

namespace kolbrix::store
{

ActiveSet::ActiveSet(Paths paths, Prompter& prompter, Language lang)
    : paths_(std::move(paths)), prompter_(prompter), lang_(lang)
{
}

ActiveSet::~ActiveSet() = default;

Connection& ActiveSet::connection()
{
    if (!conn_)
        throw std::logic_error("the active set is not connected");
    return *conn_;
}

ActiveSet::StartResult ActiveSet::start(bool firstStart)
{
    StartResult result;
    standardset::ensure(paths_);
    init_ = Initialisation::open(paths_);

    line_ = init_->dataFolderLine();
    controlFolder_ = dataFolder();

    QString detail;
    const FolderState state =
        line_.size() > 5 ? setdb::probe(dataFolder(), &detail) : FolderState::Missing;
    if (state != FolderState::Set && state != FolderState::Unreadable) {
        if (state == FolderState::NotADatabase)
            prompter_.error(QString(),
                            tr(msg::NotADatabase, lang_).arg(setdb::databaseFile(dataFolder())));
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

    try {
        connect();
    } catch (const StoreError& e) {
        if (dataFolder() == folderOfLine(paths_.standardLine()))
            throw;
        // A set we cannot write to is left as it is; this run works in the standard set
        // and the recorded folder stays recorded for when the problem is mended.
        prompter_.error(QString(), e.text(lang_));
        line_ = paths_.standardLine();
        result.fellBack = true;
        connect();
        result.counterRepair = Counters(*conn_).repairIfNeeded();
        return result;
    }
    store();
    result.counterRepair = Counters(*conn_).repairIfNeeded();
    setdb::ensureTables(*conn_);
    return result;
}

void ActiveSet::readNetInfo()
{
    const QString netinfo = paths_.accFontFile(QStringLiteral("netinfo.inf"));
    if (settings::exists(netinfo)) {
        const QString first = settings::readLine(netinfo).trimmed();
        controlFolder_ = first.isEmpty() ? paths_.root() : first;
    }
}

void ActiveSet::connect()
{
    conn_.reset();
    conn_ = setdb::open(dataFolder());
}

void ActiveSet::disconnect()
{
    conn_.reset();
}

void ActiveSet::pointAt(const QString& folder)
{
    line_ = store::dataFolderLine(folder);
}

void ActiveSet::store()
{
    // The folder is used for this run even when Initialisering cannot take it.
    try {
        init_->setDataFolderLine(line_);
    } catch (const StoreError&) {
    }
    settings::writeLine(paths_.inipath(), line_);
}

upgrades::Report ActiveSet::reconnectAndStore()
{
    connect();
    store();
    controlFolder_ = dataFolder();
    readNetInfo();
    Counters(*conn_).repairIfNeeded();
    setdb::ensureTables(*conn_);
    return upgrades::run(*conn_, dataFolder(), upgrades::Occasion::SetSwitch);
}

} // namespace kolbrix::store
