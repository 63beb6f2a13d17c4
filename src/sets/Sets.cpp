/*
 * Checks set names and creates, attaches and switches sets of the newer one-folder-per-set layout.
 * A name is free only when it passes validSetName, is not among the recorded period names in the
 * Initialisering table, has no folder or link under the parent, and matches no listed set through
 * findSet. createSet copies the active set's folder into a new named folder. serverSet either
 * creates a set on a server or attaches one already there, then records it. switchSet repoints the
 * ActiveSet and falls back to the previous folder on failure, and convertOlderLayout moves an
 * older-layout set into a folder of its own.
 */
#include "sets/Sets.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Backup.h"
#include "sets/Periods.h"
#include "store/ActiveSet.h"
#include "store/FolderSwap.h"
#include "store/ServerCaptions.h"
#include "store/SetDatabase.h"
#include "store/StandardSet.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kolbrix::sets
{

using namespace store;

// Returns the first forbidden character among the first 101 characters; for "Firma & Co" that is
// '&'. Characters after the 101st are not examined.
std::optional<QChar> forbiddenCharacter(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|!#$%&'();=@[]^`{}~");
    for (const QChar c : name.left(101))
        if (forbidden.contains(c))
            return c;
    return std::nullopt;
}

bool validSetName(const QString& name)
{
    // Besides the forbidden characters, an empty name and one starting with a dot, such as
    // ".firma", are rejected.
    return !name.isEmpty() && !forbiddenCharacter(name) && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.startsWith(u'.');
}

namespace
{

// A folder of that name in any letter case, or a symbolic link there.
bool folderTaken(const QString& parent, const QString& name)
{
    const QString folder = Paths::child(parent, name);
    // QFileInfo::exists follows links, so a dangling link reports false; isSymLink catches that
    // case too.
    return QFileInfo::exists(folder) || QFileInfo(folder).isSymLink();
}

bool nameListed(ActiveSet& set, const QString& name)
{
    // Every non-null recorded period name is compared without regard to case, so "regnskab"
    // collides with "Regnskab".
    Sql q(set.initialisation().connection(),
          QStringLiteral("SELECT Regnskabsperioder FROM Initialisering WHERE Regnskabsperioder "
                         "IS NOT NULL"));
    q.exec();
    while (q.next())
        if (q.value(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool setNameFree(ActiveSet& set, const QString& name)
{
    QStringList sameName;
    // When several listed sets differ only in case and none is spelt exactly, findSet returns
    // empty but fills sameName, so both results must be empty.
    return validSetName(name) && !nameListed(set, name) &&
           !folderTaken(set.paths().setsParent(), name) &&
           findSet(set.paths(), set.dataFolder(), name, &sameName).isEmpty() && sameName.isEmpty();
}

std::optional<QString> createSet(ActiveSet& set, Prompter& prompter, Language lang,
                                 const std::function<std::optional<QString>()>& chooseParent)
{
    // A cancelled prompt returns nothing without a message; a name of only spaces trims to empty
    // and gets its own message.
    const std::optional<QString> typed =
        prompter.input(tr(msg::NewSetTitle, lang), tr(msg::NewSetPrompt, lang));
    if (!typed)
        return std::nullopt;
    const QString name = typed->trimmed();
    if (name.isEmpty()) {
        prompter.information(tr(msg::InformationCaption, lang), tr(msg::WrongEncoding, lang));
        return std::nullopt;
    }
    if (!validSetName(name)) {
        prompter.information(tr(msg::WindowsInformation, lang), tr(msg::InvalidFileName, lang));
        return std::nullopt;
    }
    // Without a callback, or with an empty answer, the new folder goes under the sets folder.
    std::optional<QString> parent = chooseParent ? chooseParent() : std::nullopt;
    const QString parentFolder = parent && !parent->isEmpty() ? *parent : set.paths().setsParent();
    const QString folder = QDir(parentFolder).filePath(name);
    // Never into a folder that is there already, whatever it holds.
    QStringList sameName;
    // The folder check uses the chosen parent, while the recorded names and the listed sets are
    // checked across the installation.
    if (nameListed(set, name) || folderTaken(parentFolder, name) ||
        !findSet(set.paths(), set.dataFolder(), name, &sameName).isEmpty() || !sameName.isEmpty()) {
        prompter.ask(QString(), tr(msg::SetExists, lang), MessageIcon::Warning, Buttons::Cancel);
        return std::nullopt;
    }
    try {
        copySetFolder(set.paths(), set.connection(), set.dataFolder(), folder, CopyTarget::NewSet);
    } catch (const StoreError& e) {
        // Only copySetFolder's refusal of an existing target, matched by its Danish text, becomes
        // the "exists" warning; any other StoreError propagates to the caller.
        if (e.message().dk != msg::TargetNotOwnBackup.dk)
            throw;
        prompter.ask(QString(), tr(msg::SetExists, lang), MessageIcon::Warning, Buttons::Cancel);
        return std::nullopt;
    }
    prompter.information(QString(), tr(msg::SetCreated, lang).arg(name));
    return folder;
}

namespace
{

enum class ServerWay { New, Attach };

std::optional<QString> serverSet(ActiveSet& set, const QString& typed, const QString& server,
                                 Prompter& prompter, Language lang, ServerWay way)
{
    // Shared by createServerSet and attachServerSet: the same name and collision checks, with the
    // server description refused before anything is made.
    const QString name = typed.trimmed();
    if (!validSetName(name)) {
        prompter.information(tr(msg::WindowsInformation, lang), tr(msg::InvalidFileName, lang));
        return std::nullopt;
    }
    if (std::optional<StoreError> refused = Connection::refuseServer(server)) {
        prompter.error(QString(), refused->text(lang));
        return std::nullopt;
    }
    const QString parentFolder = set.paths().setsParent();
    const QString folder = QDir(parentFolder).filePath(name);
    QStringList sameName;
    if (nameListed(set, name) || folderTaken(parentFolder, name) ||
        !findSet(set.paths(), set.dataFolder(), name, &sameName).isEmpty() || !sameName.isEmpty()) {
        prompter.ask(QString(), tr(msg::SetExists, lang), MessageIcon::Warning, Buttons::Cancel);
        return std::nullopt;
    }
    try {
        if (way == ServerWay::New) {
            standardset::createOnServer(folder, server);
        } else {
            {
                // The connection is scoped so it closes before the folder's files are written.
                // Attaching requires the database to hold a set, whose columns are checked.
                auto conn = Connection::openPostgres(server);
                if (!setdb::holdsSet(*conn))
                    throw StoreError(ErrorKind::NotASet, caption::server::HoldsNoSet, {server});
                setdb::checkColumns(*conn, folder);
            }
            if (!makePrivatePath(folder))
                throw StoreError(msg::CannotCreateFolder, {folder});
            standardset::writeSetFiles(folder);
            setdb::pointAtServer(folder, server);
        }
        // The set is recorded only after its folder exists. Any StoreError up to here is shown as
        // an error and yields nothing.
        set.initialisation().recordServerSet({name, folder, server});
    } catch (const StoreError& e) {
        prompter.error(QString(), e.text(lang));
        return std::nullopt;
    }
    prompter.information(QString(), tr(msg::SetCreated, lang).arg(name));
    return folder;
}

} // namespace

std::optional<QString> createServerSet(ActiveSet& set, const QString& name, const QString& server,
                                       Prompter& prompter, Language lang)
{
    return serverSet(set, name, server, prompter, lang, ServerWay::New);
}

std::optional<QString> attachServerSet(ActiveSet& set, const QString& name, const QString& server,
                                       Prompter& prompter, Language lang)
{
    return serverSet(set, name, server, prompter, lang, ServerWay::Attach);
}

bool switchSet(ActiveSet& set, const QString& folder, Prompter& prompter, Language lang)
{
    // A folder that does not hold a set is refused before the current connection is touched.
    if (!setdb::isSet(folder)) {
        prompter.warning(QString(), tr(msg::NotASet, lang).arg(folder));
        return false;
    }
    const QString previous = set.dataFolder();
    set.disconnect();
    set.pointAt(folder);
    try {
        set.reconnectAndStore();
    } catch (const StoreError& e) {
        prompter.error(QString(), e.text(lang));
        set.disconnect();
        // Reconnecting to the previous folder is outside the try, so a failure there propagates to
        // the caller.
        set.pointAt(previous);
        set.reconnectAndStore();
        return false;
    }
    return true;
}

QString convertOlderLayout(ActiveSet& set, const QString& recordedText)
{
    // The older layout kept the set's name; a recorded folder gives its last part.
    QString name =
        recordedText.startsWith(QStringLiteral("PATH="), Qt::CaseInsensitive)
            ? folderOfLine(recordedText).section(QRegularExpression(QStringLiteral("[/\\\\]")), -1)
            : recordedText.trimmed();
    if (!validSetName(name))
        name = QStringLiteral("Regnskab");
    const QString folder = Paths::child(set.paths().setsParent(), name);
    // The data is copied only when no folder is there; a folder already present is switched to as
    // it is.
    if (setdb::probe(folder) == FolderState::Missing)
        copySetFolder(set.paths(), set.connection(), set.dataFolder(), folder, CopyTarget::NewSet);
    set.disconnect();
    set.pointAt(folder);
    set.reconnectAndStore();
    return folder;
}

} // namespace kolbrix::sets
