/*
 * Keeps the numbering counters of a set in the single FlagTab record and draws numbers from them.
 * Reads and writes go through statements kept prepared on the connection (scalar, current, get,
 * set). bump is the common draw: it locks the row where the server supports it, lifts a counter to
 * the floor that storedFloor derives from the stored rows, then increments. The voucher, account
 * and invoice numbers are handled by propose and settle pairs that check candidates against stored
 * rows. The safety copy is written by copyTable; restoreCopy and the rebuild in repairIfNeeded
 * both end in liftToData, and liftDocumentCounterFiles applies the same lifting to counter files
 * outside the database.
 */
#include "store/Counters.h"

#include "core/MessageCatalog.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace kolbrix::store
{

namespace
{

const QString kTable = QString::fromLatin1(kCounterTable);
const QString kCopy = QString::fromLatin1(kCounterCopyTable);

const TableDef& counterDef()
{
    return *findSetTable(kTable);
}

// Lists the quoted names of every column except AutoInc ones, so INSERT ... SELECT in copyTable
// lets the target table assign its own auto-increment values.
QString fieldList()
{
    QStringList names;
    for (const FieldDef& f : counterDef().fields)
        if (f.type != FieldType::AutoInc)
            names << Connection::quote(QString::fromUtf8(f.name));
    return names.join(QStringLiteral(", "));
}

// Copies the counter record between the table and its copy, recreating the target.
void copyTable(Connection& conn, const QString& from, const QString& to)
{
    TableDef def = counterDef();
    // def.name only points into this byte array, so it must stay alive until createTable has run,
    // which it does as a local of this function.
    const QByteArray name = to.toLatin1();
    def.name = name.constData();
    def.indexes.clear(); // index names are per table; the copy needs none
    // Dropping first means the target always gets the current definition and exactly the source's
    // rows, whatever it held before.
    conn.dropTable(to);
    conn.createTable(def);
    Sql(conn, QStringLiteral("INSERT INTO ") + to + QStringLiteral(" (") + fieldList() +
                  QStringLiteral(") SELECT ") + fieldList() + QStringLiteral(" FROM ") + from)
        .exec();
}

} // namespace

// Succeeds only for a record with all eight counters present: a failed query, no row, or any null
// column throws, which is the test repairIfNeeded relies on.
Counters::Values Counters::read() const
{
    QSqlQuery q(conn_.db());
    if (!q.exec(QStringLiteral("SELECT IDnu, Bogpostnr, Sidsteposteringsnr, KasseTilFraUnikNr, "
                               "Bilagsnrauto, SidsteSalgsFakNr, SidsteKundeNr, "
                               "SidsteLeverandoerNr FROM FlagTab ORDER BY Id")) ||
        !q.next())
        throw StoreError(msg::DatabaseError, {kTable, q.lastError().text()},
                         QStringLiteral("counter record unreadable"));
    // i is the column position in the SELECT above and is the number reported in the message.
    for (int i = 0; i < 8; ++i)
        if (q.value(i).isNull())
            throw StoreError(msg::DatabaseError, {kTable, QStringLiteral("empty counter")},
                             QStringLiteral("counter %1 is empty").arg(i));
    Values v;
    v.idnu = q.value(0).toLongLong();
    v.bogpostnr = q.value(1).toLongLong();
    v.sidstePosteringsnr = q.value(2).toLongLong();
    v.kasseTilFraUnikNr = q.value(3).toLongLong();
    v.bilagsnrauto = q.value(4).toLongLong();
    v.sidsteSalgsFakNr = q.value(5).toLongLong();
    v.sidsteKundeNr = q.value(6).toLongLong();
    v.sidsteLeverandoerNr = q.value(7).toLongLong();
    return v;
}

// Drop, create and insert share one transaction, so the new table holds exactly one record with
// these values.
void Counters::create(const Values& v)
{
    Transaction tx(conn_);
    conn_.dropTable(kTable);
    conn_.createTable(counterDef());
    Sql(conn_, QStringLiteral(
                   "INSERT INTO FlagTab (IDnu, Bogpostnr, Sidsteposteringsnr, KasseTilFraUnikNr, "
                   "Bilagsnrauto, SidsteSalgsFakNr, SidsteKundeNr, SidsteLeverandoerNr) VALUES "
                   "(:idnu, :bog, :post, :unik, :bilag, :fak, :kunde, :lev)"))
        .bind(QStringLiteral(":idnu"), v.idnu)
        .bind(QStringLiteral(":bog"), v.bogpostnr)
        .bind(QStringLiteral(":post"), v.sidstePosteringsnr)
        .bind(QStringLiteral(":unik"), v.kasseTilFraUnikNr)
        .bind(QStringLiteral(":bilag"), v.bilagsnrauto)
        .bind(QStringLiteral(":fak"), v.sidsteSalgsFakNr)
        .bind(QStringLiteral(":kunde"), v.sidsteKundeNr)
        .bind(QStringLiteral(":lev"), v.sidsteLeverandoerNr)
        .exec();
    tx.commit();
}

// The counter statements run on every draw: kept prepared on the connection, and finished
// as soon as they are read.
QVariant Counters::scalar(const QString& sql, const char* name, const QVariant& value) const
{
    Sql& q = conn_.kept(sql);
    // A null name means the statement has no parameter, as for current and storedFloor.
    if (name)
        q.bind(QString::fromLatin1(name), value);
    const QVariant v = q.scalar();
    q.query().finish();
    return v;
}

// The field name is spliced into the statement text, so each counter gets its own kept statement;
// get treats an invalid result as a missing record.
QVariant Counters::current(const char* field) const
{
    return scalar(QStringLiteral("SELECT ") + QString::fromLatin1(field) +
                  QStringLiteral(" FROM FlagTab ORDER BY Id LIMIT 1"));
}

qint64 Counters::get(const char* field) const
{
    const QVariant v = current(field);
    if (!v.isValid())
        throw StoreError(msg::DatabaseError, {kTable, QStringLiteral("no counter record")});
    return v.toLongLong();
}

void Counters::set(const char* field, qint64 value)
{
    // No WHERE clause: every row of FlagTab is updated, and zero rows affected is taken to mean
    // the record is missing.
    Sql& q = conn_.kept(QStringLiteral("UPDATE FlagTab SET ") + QString::fromLatin1(field) +
                        QStringLiteral(" = :v"));
    q.bind(QStringLiteral(":v"), value).exec();
    if (q.rowsAffected() < 1)
        throw StoreError(msg::DatabaseError, {kTable, QStringLiteral("no counter record")});
}

// Returns the new value. Example for IDnu: stored 40, max(ID) in Kartotek 57, by 1: the counter is
// first set to 57, then raised to 58, and 58 is returned. The result is computed from the value
// read under the lock, not read again after the update.
qint64 Counters::bump(const char* field, qint64 by)
{
    Transaction tx(conn_);
    const QString f = QString::fromLatin1(field);
    // On a server the counter row is locked first, so a draw at another workstation waits
    // for this one to commit.
    if (const QString lock = conn_.lockRow(); !lock.isEmpty()) {
        // The suffix from lockRow turns the select into a locking read; an empty suffix means the
        // backend needs no row lock.
        Sql& q = conn_.kept(QStringLiteral("SELECT Id FROM FlagTab") + lock);
        q.exec();
        q.query().finish();
    }
    // A counter that numbers rows is lifted past the rows stored now, under the write lock:
    // a counter restored from an older copy, or left behind by an import or a reset, never
    // hands out a number again. One that cannot be read is rebuilt the same way, never
    // restarted at 0. The value read under the lock is the one the draw continues from.
    const QVariant now = current(field);
    qint64 value = now.toLongLong();
    // Counters that only propose a number (voucher, invoice, account) are left as they are unless
    // null, so a user's choice is not overridden here.
    if (numbersRows(field) || now.isNull()) {
        const qint64 floor = storedFloor(field);
        if (now.isNull() || value < floor) {
            set(field, floor);
            value = floor;
        }
    }
    Sql& q = conn_.kept(QStringLiteral("UPDATE FlagTab SET ") + f + QStringLiteral(" = ") + f +
                        QStringLiteral(" + :by"));
    q.bind(QStringLiteral(":by"), by).exec();
    if (q.rowsAffected() < 1)
        throw StoreError(msg::DatabaseError, {kTable, QStringLiteral("no counter record")});
    tx.commit();
    return value + by;
}

qint64 Counters::nextRegisterId()
{
    return bump("IDnu");
}
qint64 Counters::nextPostingId()
{
    return bump("Bogpostnr");
}
qint64 Counters::nextPostingIds(qint64 count)
{
    // Example: Bogpostnr at 50, count 3: bump returns 53, so 51 is returned and 51 to 53 belong to
    // the caller.
    return bump("Bogpostnr", count) - count + 1;
}
qint64 Counters::nextPostingSequence()
{
    return bump("Sidsteposteringsnr");
}

Counters::UniquePair Counters::nextUniquePair()
{
    // Example: counter at 10 becomes 12; til gets 11 and fra gets 12.
    const qint64 fra = bump("KasseTilFraUnikNr", 2);
    return {fra - 1, fra};
}

qint64 Counters::insertRegisterRow(const std::function<bool(qint64 id)>& insert)
{
    // The outer transaction covers the draw and every attempt, so the IDs drawn are committed only
    // together with the inserted row.
    Transaction tx(conn_);
    qint64 id = nextRegisterId();
    for (int attempt = 0;; ++attempt) {
        {
            // Each attempt in a savepoint of its own, so a refused row leaves no trace.
            Transaction row(conn_);
            if (insert(id)) {
                row.commit();
                break;
            }
        }
        // insert is called at most 1001 times before giving up.
        if (attempt >= 1000)
            throw StoreError(msg::DatabaseError,
                             {QStringLiteral("Kartotek"), QStringLiteral("no free ID")});
        // The counter lags behind the register; jump past the rows it has missed.
        id = bump("IDnu", 100);
    }
    tx.commit();
    return id;
}

qint64 Counters::proposeVoucherNumber() const
{
    return get("Bilagsnrauto");
}

// A number the user typed is used as is. Only a kept proposal is checked, and only when the
// counter has moved meanwhile. Example: proposed 20, counter now 22, 20 in use, 22 free: 22 is
// used and the counter becomes 23.
qint64 Counters::settleVoucherNumber(qint64 entered, qint64 proposed)
{
    Transaction tx(conn_);
    qint64 used = entered;
    if (entered == proposed) {
        // Posted cash lines carry "Bil." and the number.
        auto inUse = [this](qint64 n) { return voucherInUse(n); };
        const qint64 current = get("Bilagsnrauto");
        if (current != proposed && inUse(proposed)) {
            used = current;
            while (inUse(used))
                ++used;
        }
    }
    set("Bilagsnrauto", used + 1);
    tx.commit();
    return used;
}

qint64 Counters::takeVoucherNumber()
{
    Transaction tx(conn_);
    // bump returns the counter plus one, so used is the proposal as it stood and the counter
    // already points one past it.
    qint64 used = bump("Bilagsnrauto") - 1;
    // The proposal follows the last number used, not the highest; a number that a line or a
    // posted voucher already carries is passed over.
    if (voucherInUse(used)) {
        // Example: proposal 30, with 30 and 31 taken: 32 is used and the counter is set to 33.
        while (voucherInUse(used))
            ++used;
        set("Bilagsnrauto", used + 1);
    }
    tx.commit();
    return used;
}

bool Counters::voucherInUse(qint64 n) const
{
    // The same number is looked up as bare text in Kasse.BilagsNr and with the "Bil." prefix in
    // Bogtab.Infonr; a valid result means some row matched.
    const QString text = QString::number(n);
    return scalar(QStringLiteral("SELECT 1 FROM Kasse WHERE BilagsNr = :n LIMIT 1"), ":n", text)
               .isValid() ||
           scalar(QStringLiteral("SELECT 1 FROM Bogtab WHERE Infonr = :n LIMIT 1"), ":n",
                  QStringLiteral("Bil.") + text)
               .isValid();
}

bool Counters::numbersRows(const char* field)
{
    // These four counters directly number stored rows; the others hold proposals or last-given
    // numbers.
    for (const char* f : {"IDnu", "Bogpostnr", "Sidsteposteringsnr", "KasseTilFraUnikNr"})
        if (qstrcmp(f, field) == 0)
            return true;
    return false;
}

bool Counters::accountNumberUsed(qint64 number) const
{
    // Only rows with Original = 1 count as holding an account number.
    return scalar(QStringLiteral("SELECT count(*) FROM Kartotek WHERE KontonummerN = "
                                 ":PKontonummer AND Original = 1"),
                  ":PKontonummer", number)
               .toLongLong() > 0;
}

qint64 Counters::proposeAccountNumber(AccountKind kind) const
{
    // Does not change the counter. Example: last customer 100004, with 100005 already taken:
    // 100006 is proposed.
    qint64 n = get(kind == AccountKind::Customer ? "SidsteKundeNr" : "SidsteLeverandoerNr") + 1;
    while (accountNumberUsed(n))
        ++n;
    return n;
}

std::optional<qint64> Counters::settleAccountNumber(AccountKind kind, qint64 entered,
                                                    qint64 proposed)
{
    Transaction tx(conn_);
    qint64 used = entered;
    // A free number is stored as is; a taken one is resolved only when it is the kept proposal, by
    // walking forward to the next free number.
    if (accountNumberUsed(entered)) {
        // Returns before set and commit, so the counter is left unchanged.
        if (entered != proposed)
            return std::nullopt;
        while (accountNumberUsed(used))
            ++used;
    }
    set(kind == AccountKind::Customer ? "SidsteKundeNr" : "SidsteLeverandoerNr", used);
    tx.commit();
    return used;
}

qint64 Counters::proposeInvoiceNumber() const
{
    return get("SidsteSalgsFakNr") + 1;
}

qint64 Counters::highestInvoiceNumberInUse() const
{
    const qint64 onInvoices = Sql(conn_, QStringLiteral("SELECT max(N3) FROM Kartotek WHERE ") +
                                             QString::fromLatin1(kSalesInvoiceRows))
                                  .scalar()
                                  .toLongLong();
    // substr(Infonr, 5) drops the four characters of "Fak." and textToInteger converts the rest
    // for the backend; an empty result reads as 0.
    const qint64 posted = Sql(conn_, QStringLiteral("SELECT max(") +
                                         conn_.textToInteger(QStringLiteral("substr(Infonr, 5)")) +
                                         QStringLiteral(") FROM Bogtab WHERE Infonr LIKE 'Fak.%'"))
                              .scalar()
                              .toLongLong();
    return qMax(onInvoices, posted);
}

void Counters::settleInvoiceNumber(qint64 number)
{
    Transaction tx(conn_);
    set("SidsteSalgsFakNr", number);
    tx.commit();
}

void Counters::startInvoiceSeries(qint64 firstNumber)
{
    Transaction tx(conn_);
    set("SidsteSalgsFakNr", firstNumber - 1);
    tx.commit();
}

void Counters::makeCopy()
{
    Transaction tx(conn_);
    copyTable(conn_, kTable, kCopy);
    tx.commit();
}

bool Counters::hasCopy() const
{
    if (!conn_.tableExists(kCopy))
        return false;
    QSqlQuery q(conn_.db());
    // A copy counts only if its table exists and holds at least one row; a failed count is treated
    // as no copy.
    return q.exec(QStringLiteral("SELECT count(*) FROM ") + kCopy) && q.next() &&
           q.value(0).toLongLong() > 0;
}

void Counters::restoreCopy()
{
    Transaction tx(conn_);
    // Copy and lift share one transaction, so the restored values are never committed below the
    // stored rows.
    copyTable(conn_, kCopy, kTable);
    liftToData();
    tx.commit();
}

qint64 Counters::storedFloor(const char* field) const
{
    // A floor that cannot be read stops the draw: a guess could hand out a number twice.
    auto maxOf = [this](const QString& sql) { return scalar(sql).toLongLong(); };
    const QString f = QString::fromLatin1(field);
    // Bogpostnr and the account counters never drop below their reset values, 50, 100000 and
    // 80000.
    const Values reset = resetValues();
    if (f == u"IDnu")
        return maxOf(QStringLiteral("SELECT max(ID) FROM Kartotek"));
    if (f == u"Bogpostnr")
        return qMax(reset.bogpostnr, maxOf(QStringLiteral("SELECT max(Bogpostnr) FROM Bogtab")));
    if (f == u"Sidsteposteringsnr")
        return qMax(maxOf(QStringLiteral("SELECT max(Posteringsnr) FROM Kasse")),
                    maxOf(QStringLiteral("SELECT max(Posteringsnr) FROM Kartotek")));
    if (f == u"KasseTilFraUnikNr")
        return qMax(maxOf(QStringLiteral("SELECT max(FraNrUnik) FROM Kasse")),
                    maxOf(QStringLiteral("SELECT max(TilNrUnik) FROM Kasse")));
    if (f == u"Bilagsnrauto") // the proposal: one past every voucher number in use
        return 1 + qMax(maxOf(QStringLiteral("SELECT max(") +
                              conn_.textToInteger(QStringLiteral("BilagsNr")) +
                              QStringLiteral(") FROM Kasse")),
                        maxOf(QStringLiteral("SELECT max(") +
                              conn_.textToInteger(QStringLiteral("substr(Infonr, 5)")) +
                              QStringLiteral(") FROM Bogtab WHERE Infonr LIKE 'Bil.%'")));
    if (f == u"SidsteSalgsFakNr")
        return highestInvoiceNumberInUse();
    // Customer numbers start at 100000; supplier numbers lie from 80000 up to 99999.
    if (f == u"SidsteKundeNr")
        return qMax(reset.sidsteKundeNr,
                    maxOf(QStringLiteral("SELECT max(KontonummerN) FROM Kartotek WHERE "
                                         "Original = 1 AND KontonummerN >= 100000")));
    if (f == u"SidsteLeverandoerNr")
        return qMax(
            reset.sidsteLeverandoerNr,
            maxOf(QStringLiteral("SELECT max(KontonummerN) FROM Kartotek WHERE Original = 1 "
                                 "AND KontonummerN >= 80000 AND KontonummerN < 100000")));
    // Only the eight counter names above are accepted.
    throw std::invalid_argument("no such counter");
}

// Unlike bump, this lifts every counter, proposals included, whenever it is null or below its
// floor. Example: Bilagsnrauto 5 with voucher 12 the highest in Kasse gives floor 13, so it
// becomes 13. only restricts this to one counter.
void Counters::liftToData(const char* only)
{
    static const char* const fields[] = {
        "IDnu",         "Bogpostnr",        "Sidsteposteringsnr", "KasseTilFraUnikNr",
        "Bilagsnrauto", "SidsteSalgsFakNr", "SidsteKundeNr",      "SidsteLeverandoerNr"};
    for (const char* field : fields) {
        if (only && qstrcmp(only, field) != 0)
            continue;
        const QVariant now = current(field);
        const qint64 floor = storedFloor(field);
        if (now.isNull() || now.toLongLong() < floor)
            set(field, floor);
    }
}

void Counters::liftPastStoredRows()
{
    Transaction tx(conn_);
    liftToData();
    tx.commit();
}

Counters::Repair Counters::repairIfNeeded()
{
    try {
        // read throws for a missing table, a missing record or a null counter, all of which lead
        // to repair.
        read();
        return Repair::None;
    } catch (const StoreError&) {
    }
    if (hasCopy()) {
        restoreCopy();
        return Repair::FromCopy;
    }
    // No copy either: start from the reset values and lift them past what is stored.
    Transaction tx(conn_);
    Values v = resetValues();
    // Unlike storedFloor, a failed or empty query here keeps the fallback instead of throwing, so
    // a rebuild still produces a record.
    auto maxOf = [this](const QString& sql, qint64 fallback) {
        QSqlQuery q(conn_.db());
        if (q.exec(sql) && q.next() && !q.value(0).isNull())
            return qMax(fallback, q.value(0).toLongLong());
        return fallback;
    };
    v.sidsteKundeNr = maxOf(QStringLiteral("SELECT max(KontonummerN) FROM Kartotek WHERE "
                                           "Original = 1 AND KontonummerN >= 100000"),
                            v.sidsteKundeNr);
    v.sidsteLeverandoerNr =
        maxOf(QStringLiteral("SELECT max(KontonummerN) FROM Kartotek WHERE Original = 1 AND "
                             "KontonummerN >= 80000 AND KontonummerN < 100000"),
              v.sidsteLeverandoerNr);
    // create drops and recreates the table inside this transaction; liftToData then raises the
    // remaining counters past the stored rows.
    create(v);
    liftToData();
    tx.commit();
    return Repair::FromData;
}

QStringList liftDocumentCounterFiles(Connection& conn, const QString& dataFolder)
{
    QStringList lifted;
    for (const auto& [name, condition] : kDocumentCounterFiles) {
        const QString file = Paths::child(dataFolder, QString::fromLatin1(name));
        bool ok = false;
        // A missing file or text that is not a number leaves ok false.
        const qint64 next = settings::readLine(file).trimmed().toLongLong(&ok);
        const qint64 stored = Sql(conn, QStringLiteral("SELECT max(N3) FROM Kartotek WHERE ") +
                                            QString::fromLatin1(condition))
                                  .scalar()
                                  .toLongLong();
        const qint64 current = ok ? next : 1; // a missing or empty file counts as 1
        // Example: the file holds 15 and the highest stored number is 17: 18 is written. With no
        // stored rows the stored maximum is 0, so a missing file is left missing.
        if (current <= stored) {
            if (!settings::writeLine(file, QString::number(stored + 1)))
                throw StoreError(ErrorKind::ReadOnly, msg::FolderNotWritable, {dataFolder});
            lifted << file;
        }
    }
    return lifted;
}

} // namespace kolbrix::store
