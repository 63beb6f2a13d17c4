/*
 * Builds the standard set and checks that the installation has one. A new set is made through
 * setdb's file or server creation, with seedNewSet() filling the standard rows and counters inside
 * that transaction; writeSetFiles() then writes the folder's settings files. ensure() and
 * problem() both classify the standard set's folder with setdb::probe(), then make it, report it
 * or throw.
 */
#include "store/StandardSet.h"

#include "core/MessageCatalog.h"
#include "store/Counters.h"
#include "store/FolderSwap.h"
#include "store/Initialisation.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "store/StandardSetContent.h"
#include "store/StoreError.h"
#include "store/Upgrades.h"

#include <QDir>
#include <QFileInfo>

namespace kolbrix::store::standardset
{

void writeSetFiles(const QString& folder)
{
    // Each file is written whole; the first one that cannot be written stops the rest with
    // FolderNotWritable.
    const auto put = [&](const char* name, const QString& line) {
        if (!settings::writeLine(Paths::child(folder, QString::fromLatin1(name)), line))
            throw StoreError(msg::FolderNotWritable, {folder});
    };
    put("debitorsum.inf", QString::number(kStandardDebtorAccount));
    put("kreditorsum.inf", QString::number(kStandardCreditorAccount));
    // Numbers of offers, orders, credit notes and purchase documents start at 1.
    for (const char* f :
         {"tilbudnr.inf", "ordrenr.inf", "kreditnr.inf", "koebsnr.inf", "kokredit.inf"})
        put(f, QStringLiteral("1"));
    put("formel.inf", QStringLiteral("1"));
    put(kGoodsAbroadVatFile, QString::number(kStandardGoodsAbroadVatAccount));
    put(kServicesAbroadVatFile, QString::number(kStandardServicesAbroadVatAccount));
    // The folder is marked current only after all its settings files are in place.
    upgrades::markCurrent(folder);
}

namespace
{

void seedNewSet(Connection& conn)
{
    // The standard rows go in first, so liftPastStoredRows() sees the register IDs they use.
    seedStandardSetRows(conn);
    Counters counters(conn);
    counters.create(Counters::resetValues());
    // The standard rows already use register IDs; the counter starts past them.
    counters.liftPastStoredRows();
    // The copy is made after the lift, so it holds the raised values.
    counters.makeCopy();
}

} // namespace

void create(const QString& folder)
{
    // The database is made first; the settings files are written only once it is in place.
    setdb::create(folder, seedNewSet);
    writeSetFiles(folder);
}

void createOnServer(const QString& folder, const QString& server)
{
    // Checked before the server is touched, so a refused description makes nothing anywhere.
    if (std::optional<StoreError> refused = Connection::refuseServer(server))
        throw *refused;
    setdb::createOnServer(server, seedNewSet);
    if (!makePrivatePath(folder))
        throw StoreError(msg::CannotCreateFolder, {folder});
    writeSetFiles(folder);
    // The folder is pointed at the server last, after its settings files.
    setdb::pointAtServer(folder, server);
}

QStringList ensure(const Paths& paths, QString* problem)
{
    QStringList made;
    // Noted before makeFolders(), which makes the root, so the report can tell whether the root is
    // new.
    const bool rootExisted = QFileInfo::exists(paths.root());
    QString failed;
    if (!paths.makeFolders(&failed))
        throw StoreError(msg::CannotCreateFolder, {failed});
    if (!rootExisted)
        made << QStringLiteral("Made the installation root %1").arg(paths.root());
    if (!QFileInfo(paths.root()).isWritable())
        throw StoreError(msg::FolderNotWritable, {paths.root()});

    if (!QFileInfo::exists(paths.initialisation())) {
        Initialisation::open(paths);
        made << QStringLiteral("Made %1").arg(paths.initialisation());
    }
    const QString folder = paths.standardSet();
    QString detail;
    switch (setdb::probe(folder, &detail)) {
    case FolderState::Set:
    case FolderState::Unreadable: // opening it names the reason
        break;
    case FolderState::Missing:
        create(folder);
        made << QStringLiteral("Made the standard set in %1").arg(folder);
        break;
    case FolderState::NotADatabase:
    case FolderState::NotASet:
        // With problem given, both states are reported as text and ensure() returns normally.
        if (problem) {
            *problem = standardset::problem(paths, Language::DK);
            break;
        }
        // probe() is asked again, without detail, to tell NotASet from NotADatabase for the thrown
        // error.
        if (setdb::probe(folder) == FolderState::NotASet)
            throw StoreError(ErrorKind::NotASet, msg::NotASet, {folder});
        throw StoreError(ErrorKind::NotADatabase, msg::NotADatabase, {setdb::databaseFile(folder)},
                         detail);
    }
    return made;
}

QString problem(const Paths& paths, Language lang)
{
    const QString folder = paths.standardSet();
    QString detail;
    switch (setdb::probe(folder, &detail)) {
    case FolderState::Set:
    case FolderState::Unreadable:
        return {};
    case FolderState::Missing:
        return tr(msg::StandardSetMissing, lang).arg(folder);
    case FolderState::NotADatabase:
        return tr(msg::StandardSetDamaged, lang)
            .arg(folder, tr(msg::NotADatabase, lang).arg(setdb::databaseFile(folder)));
    case FolderState::NotASet:
        return tr(msg::StandardSetDamaged, lang).arg(folder, tr(msg::NotASet, lang).arg(folder));
    }
    // Reached only for a value outside the enumerators.
    return {};
}

} // namespace kolbrix::store::standardset
