#include "sets/Sets.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Backup.h"
#include "store/ActiveSet.h"
#include "store/SetDatabase.h"
#include "store/StoreError.h"

#include <QDir>
#include <QRegularExpression>

namespace kolbrix::sets
{

using namespace store;

std::optional<QChar> forbiddenCharacter(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|!#$%&'();=@[]^`{}~");
    for (const QChar c : name.left(101))
        if (forbidden.contains(c))
            return c;
    return std::nullopt;
}

namespace
{

bool nameListed(ActiveSet& set, const QString& name)
{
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

std::optional<QString> createSet(ActiveSet& set, Prompter& prompter, Language lang,
                                 const std::function<std::optional<QString>()>& chooseParent)
{
    const std::optional<QString> typed =
        prompter.input(tr(msg::NewSetTitle, lang), tr(msg::NewSetPrompt, lang));
    if (!typed)
        return std::nullopt;
    const QString name = typed->trimmed();
    if (name.isEmpty()) {
        prompter.information(tr(msg::InformationCaption, lang), tr(msg::WrongEncoding, lang));
        return std::nullopt;
    }
    if (forbiddenCharacter(name)) {
        prompter.information(tr(msg::WindowsInformation, lang), tr(msg::InvalidFileName, lang));
        return std::nullopt;
    }
    std::optional<QString> parent = chooseParent ? chooseParent() : std::nullopt;
    const QString folder =
        QDir(parent && !parent->isEmpty() ? *parent : set.paths().setsParent()).filePath(name);
    if (nameListed(set, name) || setdb::probe(folder) != FolderState::Missing) {
        prompter.ask(QString(), tr(msg::SetExists, lang), MessageIcon::Warning, Buttons::Cancel);
        return std::nullopt;
    }
    copySetFolder(set.connection(), set.dataFolder(), folder);
    prompter.information(QString(), tr(msg::SetCreated, lang).arg(name));
    return folder;
}

bool switchSet(ActiveSet& set, const QString& folder, Prompter& prompter, Language lang)
{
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
    if (name.isEmpty() || forbiddenCharacter(name) || name == u"." || name == u"..")
        name = QStringLiteral("Regnskab");
    const QString folder = QDir(set.paths().setsParent()).filePath(name);
    if (setdb::probe(folder) == FolderState::Missing)
        copySetFolder(set.connection(), set.dataFolder(), folder);
    set.disconnect();
    set.pointAt(folder);
    set.reconnectAndStore();
    return folder;
}

} // namespace kolbrix::sets
