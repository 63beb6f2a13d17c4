/*
 * Edits raw journal rows in Bogtab directly, outside the posting rules. One column table drives
 * three things: the grid's column list, how a typed cell is parsed, and which columns save may
 * set, including each amount's text twin. openJournalEditing gates access behind warnings, a
 * confirmation and a backup. JournalEditor pages and reads rows. save and remove each run in one
 * transaction: confirm the row still equals what the caller saw, check the closed period, write,
 * log the whole row before and after as JSON, then commit.
 */
#include "ledger/JournalEditing.h"

#include "ledger/PeriodLock.h"

#include "core/DateText.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/Connection.h"
#include "store/JournalLog.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlRecord>

namespace kolbrix::ledger
{

using namespace store;

namespace
{

// The kind decides how readJournalCell parses a cell and whether save may write it; Key columns
// are never written.
enum class Kind { Key, Whole, Number, Amount, Date, Flag, Text };

struct Column {
    const char* name;
    Kind kind;
    const char* twin = nullptr; // the text twin of an amount
};

const std::vector<Column>& columns()
{
    // This order is both the grid order and the SELECT order, and valuesOf pairs values with names
    // by position.
    static const std::vector<Column> cols = {
        {"BogID", Kind::Key},
        {"Kontonummer", Kind::Whole},
        {"Kontonavn", Kind::Text},
        {"Bdato", Kind::Date},
        {"Infonr", Kind::Text},
        {"Posteringsnr", Kind::Whole},
        {"Bogpostnr", Kind::Number},
        {"Art", Kind::Text},
        {"Bdebet", Kind::Amount, "BdebetA"},
        {"Bkredit", Kind::Amount, "BkreditA"},
        {"Bsaldo", Kind::Amount, "BsaldoA"},
        {"Infotekst", Kind::Text},
        {"Sag", Kind::Text},
        {"Medtag", Kind::Flag},
        {"Div2", Kind::Number},
    };
    return cols;
}

const Column* columnOf(const QString& name)
{
    // The match is exact and case-sensitive, so a name in any other case counts as unknown and
    // yields nullptr.
    for (const Column& c : columns())
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

JournalValues valuesOf(Sql& q)
{
    JournalValues v;
    const QStringList& names = journalGridColumns();
    // selectList joins the same list, so value i belongs to names[i].
    for (int i = 0; i < names.size(); ++i)
        v.insert(names[i], q.value(i));
    return v;
}

QString selectList()
{
    return journalGridColumns().join(QStringLiteral(", "));
}

} // namespace

const QStringList& journalGridColumns()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Column& c : columns())
            n << QString::fromLatin1(c.name);
        return n;
    }();
    return names;
}

std::optional<QString> openJournalEditing(Prompter& prompter, Language lang,
                                          const std::function<QString()>& makeBackup)
{
    prompter.warning(QString(), tr(msg::JournalEditSeriousOnly, lang));
    prompter.warning(QString(), tr(msg::JournalEditBackupReminder, lang));
    // Declining returns nothing without calling makeBackup.
    if (!prompter.yesNo(QString(), tr(msg::JournalEditBackupTaken, lang)))
        return std::nullopt;
    try {
        return makeBackup();
    } catch (const StoreError& e) {
        prompter.error(QString(), tr(msg::JournalEditBackupFailed, lang).arg(e.text(lang)));
        return std::nullopt;
    }
}

std::optional<QVariant> readJournalCell(const QString& column, const QString& text,
                                        NumberFormat format)
{
    const Column* c = columnOf(column);
    // Unknown columns and BogID are refused.
    if (!c || c->kind == Kind::Key)
        return std::nullopt;
    const QString t = text.trimmed();
    // Text is kept untrimmed, and empty text stays an empty string rather than null. Its length is
    // checked against the Bogtab field size, and a missing field or size 0 sets no limit.
    if (c->kind == Kind::Text) {
        const FieldDef* f = findSetTable(u"Bogtab")->field(column);
        if (f && f->size > 0 && text.size() > f->size)
            return std::nullopt;
        return QVariant(text);
    }
    // For every other kind, blank text becomes a null QVariant, which clears the cell.
    if (t.isEmpty())
        return QVariant();
    switch (c->kind) {
    case Kind::Whole: {
        bool ok = false;
        // "42" gives 42; "4.2" or "abc" fails and yields nothing.
        const qint64 n = t.toLongLong(&ok);
        return ok ? std::optional<QVariant>(n) : std::nullopt;
    }
    case Kind::Number:
    case Kind::Amount: {
        QString clean = t;
        // In a format whose thousands separator is a dot, "1.234,50" becomes "1234,50" before
        // parseAmount sees it.
        clean.remove(thousandsSeparator(format)); // as the overviews show amounts
        const std::optional<Amount> a = parseAmount(clean, format);
        // The result is stored as a double; text that cannot be parsed, or whose amount does not
        // fit the column, is refused.
        if (!a || !fitsAmountColumn(*a))
            return std::nullopt;
        return QVariant(a->toDouble());
    }
    case Kind::Date: {
        // ISO is tried before readTypedDate; either way the date is stored as yyyy-MM-dd text.
        if (const QDate iso = QDate::fromString(t, Qt::ISODate); iso.isValid())
            return QVariant(iso.toString(Qt::ISODate));
        if (const std::optional<QDate> d = readTypedDate(t))
            return QVariant(d->toString(Qt::ISODate));
        return std::nullopt;
    }
    case Kind::Flag:
        // Only exactly "1" or "0" after trimming is accepted.
        if (t == u"1" || t == u"0")
            return QVariant(t.toInt());
        return std::nullopt;
    case Kind::Key:
    case Kind::Text:
        break;
    }
    return std::nullopt;
}

JournalEditor::JournalEditor(Connection& conn, NumberFormat format) : conn_(conn), format_(format)
{
}

std::vector<JournalValues> JournalEditor::page(qint64 afterId, int count)
{
    // Paging is by key: passing the last row's BogID as afterId returns the rows that follow it.
    Sql q(conn_, QStringLiteral("SELECT ") + selectList() +
                     QStringLiteral(" FROM Bogtab WHERE BogID > :after ORDER BY BogID LIMIT :n"));
    q.bind(QStringLiteral(":after"), afterId).bind(QStringLiteral(":n"), count).exec();
    std::vector<JournalValues> rows;
    while (q.next())
        rows.push_back(valuesOf(q));
    // Releases the statement once the rows are read.
    q.query().finish();
    return rows;
}

JournalValues JournalEditor::read(qint64 bogId)
{
    Sql q(conn_, QStringLiteral("SELECT ") + selectList() +
                     QStringLiteral(" FROM Bogtab WHERE BogID = :id"));
    q.bind(QStringLiteral(":id"), bogId).exec();
    JournalValues v;
    // A missing row leaves v empty, which claim then sees as differing from any non-empty before.
    if (q.next())
        v = valuesOf(q);
    q.query().finish();
    return v;
}

QString JournalEditor::wholeRow(qint64 bogId)
{
    Sql q(conn_, QStringLiteral("SELECT * FROM Bogtab WHERE BogID = :id"));
    q.bind(QStringLiteral(":id"), bogId).exec();
    if (!q.next())
        return {};
    const QSqlRecord rec = q.query().record();
    QJsonObject o;
    // Under the names the journal has in every set, whatever case the engine reports them
    // in; a column the layout does not know is kept as the engine names it.
    QSet<int> named;
    // Columns known to the schema come first, under the schema's spelling.
    for (const store::FieldDef& f : store::findSetTable(u"Bogtab")->fields) {
        const QString name = QString::fromUtf8(f.name);
        if (const int i = rec.indexOf(name); i >= 0) {
            o.insert(name, QJsonValue::fromVariant(q.value(i)));
            named.insert(i);
        }
    }
    // Remaining columns are added under the engine's names; rowid is left out.
    for (int i = 0; i < rec.count(); ++i)
        if (!named.contains(i) && rec.fieldName(i) != QLatin1String("rowid"))
            o.insert(rec.fieldName(i), QJsonValue::fromVariant(q.value(i)));
    q.query().finish();
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QDate JournalEditor::storedDate(qint64 bogId)
{
    const QVariant d = Sql(conn_, QStringLiteral("SELECT Bdato FROM Bogtab WHERE BogID = :id"))
                           .bind(QStringLiteral(":id"), bogId)
                           .scalar();
    // Only the first ten characters are read, so a value with a time part still parses. Anything
    // else gives an invalid QDate.
    return QDate::fromString(d.toString().left(10), Qt::ISODate);
}

void JournalEditor::claim(qint64 bogId, const JournalValues& before)
{
    // Every grid column is compared, so any change, or a vanished row, throws. Callers run this
    // inside their transaction, so the check and the write see the same state.
    if (read(bogId) != before)
        throw StoreError(msg::JournalEditRowChanged, {}, QStringLiteral("BogID %1").arg(bogId));
}

void JournalEditor::log(const char* action, qint64 bogId, const QString& before,
                        const QString& after, const QDateTime& now)
{
    // Efter is bound as null when after is empty, as it is for a deletion.
    Sql(conn_, QStringLiteral("INSERT INTO ") + QString::fromLatin1(journallog::kTable) +
                   QStringLiteral(" (Tid, Handling, BogID, Foer, Efter, Bruger) VALUES (:tid, "
                                  ":handling, :bogid, :foer, :efter, :bruger)"))
        .bind(QStringLiteral(":tid"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .bind(QStringLiteral(":handling"), QString::fromLatin1(action))
        .bind(QStringLiteral(":bogid"), bogId)
        .bind(QStringLiteral(":foer"), before)
        .bind(QStringLiteral(":efter"), after.isEmpty() ? QVariant() : QVariant(after))
        .bind(QStringLiteral(":bruger"), registrationUser())
        .exec();
}

JournalValues JournalEditor::save(qint64 bogId, const JournalValues& before,
                                  const JournalValues& changes, const QDateTime& now)
{
    QStringList sets;
    std::vector<std::pair<QString, QVariant>> binds;
    int n = 0;
    // Parameters are numbered in key order of the map. For example, changes {Bdebet: 100,
    // Infotekst: "x"} give Bdebet = :v0, BdebetA = :v1 and Infotekst = :v2; a null amount also
    // clears its twin.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const Column* c = columnOf(it.key());
        // Unknown columns and BogID are skipped without error.
        if (!c || c->kind == Kind::Key)
            continue;
        const QString p = QStringLiteral(":v%1").arg(n++);
        sets << QString::fromLatin1(c->name) + QStringLiteral(" = ") + p;
        binds.emplace_back(p, it.value());
        if (c->twin) {
            const QString pt = QStringLiteral(":v%1").arg(n++);
            sets << QString::fromLatin1(c->twin) + QStringLiteral(" = ") + pt;
            binds.emplace_back(
                pt, it.value().isNull()
                        ? QVariant()
                        : QVariant(formatAmount(Amount::fromDouble(it.value().toDouble()), format_,
                                                true)));
        }
    }
    // The log table is ensured before the transaction opens.
    journallog::ensure(conn_);
    Transaction tx(conn_);
    // The claim runs even when there is nothing to set, so a stale before still throws.
    claim(bogId, before);
    // Nothing to set: before is returned and the transaction is not committed.
    if (sets.isEmpty())
        return before;
    // Neither the row as it is nor as it would become may lie in the closed period.
    checkOpenPeriod(conn_, storedDate(bogId));
    if (changes.contains(QStringLiteral("Bdato")))
        checkOpenPeriod(
            conn_, QDate::fromString(changes.value(QStringLiteral("Bdato")).toString().left(10),
                                     Qt::ISODate));
    // The before snapshot is taken inside the same transaction, after the checks.
    const QString was = wholeRow(bogId);
    Sql q(conn_, QStringLiteral("UPDATE Bogtab SET ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE BogID = :id"));
    for (const auto& [name, value] : binds)
        q.bind(name, value);
    q.bind(QStringLiteral(":id"), bogId).exec();
    // Any count other than one, such as a row deleted after the claim, is reported as a changed
    // row.
    if (q.rowsAffected() != 1)
        throw StoreError(msg::JournalEditRowChanged, {}, QStringLiteral("BogID %1").arg(bogId));
    log(journallog::kChanged, bogId, was, wholeRow(bogId), now);
    // The row is read back before the commit, so the caller gets the values as stored.
    JournalValues written = read(bogId);
    tx.commit();
    return written;
}

void JournalEditor::remove(qint64 bogId, const JournalValues& before, const QDateTime& now)
{
    journallog::ensure(conn_);
    Transaction tx(conn_);
    claim(bogId, before);
    // Only the stored date is checked, since the row will not exist afterwards.
    checkOpenPeriod(conn_, storedDate(bogId));
    const QString was = wholeRow(bogId);
    Sql q(conn_, QStringLiteral("DELETE FROM Bogtab WHERE BogID = :id"));
    q.bind(QStringLiteral(":id"), bogId).exec();
    if (q.rowsAffected() != 1)
        throw StoreError(msg::JournalEditRowChanged, {}, QStringLiteral("BogID %1").arg(bogId));
    // An empty after makes the log row's Efter null.
    log(journallog::kDeleted, bogId, was, QString(), now);
    tx.commit();
}

} // namespace kolbrix::ledger
