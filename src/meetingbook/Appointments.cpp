/*
 * Keeps an appointment book in the standard set's database. Acccal holds the appointments (date,
 * time, text, remark), Acccal2 the times a day is divided into, and Acccal3 the start time. open
 * checks that all three tables exist, then reads the start time once. day lays a date's
 * appointments over the slot times. The save methods read the slot again inside their transaction
 * and ask through the prompter before overwriting a value that changed since it was shown. Times
 * are written as HH:mm:ss and dates as ISO text, and lookups match on exactly that text.
 */
#include "meetingbook/Appointments.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "store/StoreError.h"

namespace kolbrix::meetingbook
{

using store::Sql;
using store::Transaction;

namespace
{

const QString kTimeFormat = QStringLiteral("HH:mm:ss");

QString timeText(const QTime& t)
{
    return t.toString(kTimeFormat);
}

// Falls back to HH:mm for values stored without seconds, so "09:30" gives 09:30:00; any other text
// gives an invalid time.
QTime readTime(const QVariant& v)
{
    const QString s = v.toString();
    QTime t = QTime::fromString(s, kTimeFormat);
    return t.isValid() ? t : QTime::fromString(s, QStringLiteral("HH:mm"));
}

// The remark column is read as bytes and decoded as UTF-8, matching saveRemark, which writes
// remark.toUtf8(); a null column gives an empty string.
QString remarkOf(const QVariant& v)
{
    return v.isNull() ? QString() : QString::fromUtf8(v.toByteArray());
}

struct Stored {
    qint64 id;
    QString text, remark;
};

// Only the row with the lowest Id for the date and time is returned, so any further rows at the
// same slot are never read or changed through this helper.
std::optional<Stored> find(store::Connection& conn, const QDate& date, const QTime& time)
{
    Sql q(conn, QStringLiteral("SELECT Id, TekstUformat, Tekst FROM Acccal WHERE Dato = :Dato AND "
                               "Tidspunkt = :Tid ORDER BY Id LIMIT 1"));
    q.bind(QStringLiteral(":Dato"), date.toString(Qt::ISODate))
        .bind(QStringLiteral(":Tid"), timeText(time))
        .exec();
    if (!q.next())
        return std::nullopt;
    return Stored{q.value(0).toLongLong(), q.value(1).toString(), remarkOf(q.value(2))};
}

} // namespace

std::unique_ptr<AppointmentBook> AppointmentBook::open(const store::Paths& paths)
{
    auto conn = store::setdb::openLocked(paths.standardSet());
    for (const char* table : {"Acccal", "Acccal2", "Acccal3"})
        if (!conn->tableExists(QString::fromLatin1(table)))
            throw store::StoreError(msg::DatabaseError,
                                    {QString::fromLatin1(table), QStringLiteral("missing")});
    auto book = std::make_unique<AppointmentBook>(std::move(conn));
    book->startTime(); // a table that cannot be read says so now
    return book;
}

AppointmentBook::AppointmentBook(std::unique_ptr<store::Connection> conn) : conn_(std::move(conn))
{
}

AppointmentBook::~AppointmentBook() = default;

std::vector<Slot> AppointmentBook::day(const QDate& date)
{
    std::vector<Slot> shown;
    Sql s(*conn_, QStringLiteral("SELECT Tid FROM Acccal2 ORDER BY Tid, Id"));
    s.exec();
    while (s.next()) {
        const QTime t = readTime(s.value(0));
        // Only the last slot is compared, relying on ORDER BY Tid to put equal times next to each
        // other; invalid times are skipped.
        if (t.isValid() && (shown.empty() || shown.back().time != t))
            shown.push_back({t, {}, {}, std::nullopt});
    }
    Sql a(*conn_, QStringLiteral("SELECT Id, Tidspunkt, TekstUformat, Tekst FROM Acccal WHERE "
                                 "Dato = :Dato ORDER BY Id"));
    a.bind(QStringLiteral(":Dato"), date.toString(Qt::ISODate)).exec();
    // Rows come in Id order and only an empty slot is filled, so the lowest Id wins a time. An
    // appointment whose time is not in Acccal2 is not shown.
    while (a.next()) {
        const QTime t = readTime(a.value(1));
        for (Slot& slot : shown)
            if (slot.time == t && !slot.appointment) {
                slot.appointment = a.value(0).toLongLong();
                slot.text = a.value(2).toString();
                slot.remark = remarkOf(a.value(3));
            }
    }
    return shown;
}

std::vector<QDate> AppointmentBook::daysWithAppointments(int year, int month)
{
    const QDate first(year, month, 1);
    // The range is compared as ISO text, which sorts in date order. Only rows with non-empty text
    // or remark count, so a cleared appointment does not mark its day.
    Sql q(*conn_, QStringLiteral("SELECT DISTINCT Dato FROM Acccal WHERE Dato >= :Fra AND Dato <= "
                                 ":Til AND (COALESCE(TekstUformat, '') <> '' OR "
                                 "length(COALESCE(Tekst, '')) > 0) ORDER BY Dato"));
    q.bind(QStringLiteral(":Fra"), first.toString(Qt::ISODate))
        .bind(QStringLiteral(":Til"), first.addMonths(1).addDays(-1).toString(Qt::ISODate))
        .exec();
    std::vector<QDate> days;
    while (q.next())
        days.push_back(QDate::fromString(q.value(0).toString(), Qt::ISODate));
    return days;
}

SaveOutcome AppointmentBook::saveText(const QDate& date, const QTime& slot, const QString& seen,
                                      const QString& text, Prompter& prompter, Language lang)
{
    Transaction tx(*conn_);
    // Read again inside the write: another workstation may have written this slot.
    const std::optional<Stored> stored = find(*conn_, date, slot);
    const QString now = stored ? stored->text : QString();
    // The user is asked only when the stored text is neither what they saw nor what they are
    // saving; answering no returns Kept without writing.
    if (now != seen && now != text &&
        !prompter.yesNo(QString(), tr(msg::AppointmentChangedElsewhere, lang)
                                       .arg(slot.toString(QStringLiteral("HH:mm")), now)))
        return SaveOutcome::Kept;
    if (stored) {
        Sql u(*conn_, QStringLiteral("UPDATE Acccal SET TekstUformat = :Tekst WHERE Id = :Id"));
        // Text is cut to 255 characters, both here and on insert.
        u.bind(QStringLiteral(":Tekst"), text.left(255))
            .bind(QStringLiteral(":Id"), stored->id)
            .exec();
        if (u.rowsAffected() != 1)
            throw store::StoreError(msg::DatabaseError,
                                    {QStringLiteral("Acccal"), QStringLiteral("row gone")});
    } else {
        // A new row gets no remark; saveRemark needs this row to exist.
        Sql(*conn_, QStringLiteral("INSERT INTO Acccal (Dato, Tidspunkt, TekstUformat) VALUES "
                                   "(:Dato, :Tid, :Tekst)"))
            .bind(QStringLiteral(":Dato"), date.toString(Qt::ISODate))
            .bind(QStringLiteral(":Tid"), timeText(slot))
            .bind(QStringLiteral(":Tekst"), text.left(255))
            .exec();
    }
    tx.commit();
    return SaveOutcome::Saved;
}

SaveOutcome AppointmentBook::saveRemark(const QDate& date, const QTime& slot, const QString& seen,
                                        const QString& remark, Prompter& prompter, Language lang)
{
    Transaction tx(*conn_);
    const std::optional<Stored> stored = find(*conn_, date, slot);
    // A remark cannot be saved on an empty slot, so the caller is told NoAppointment.
    if (!stored)
        return SaveOutcome::NoAppointment;
    // An unchanged remark counts as saved without writing or asking.
    if (stored->remark == remark)
        return SaveOutcome::Saved;
    if (stored->remark != seen &&
        !prompter.yesNo(QString(),
                        tr(msg::AppointmentChangedElsewhere, lang)
                            .arg(slot.toString(QStringLiteral("HH:mm")), stored->remark)))
        return SaveOutcome::Kept;
    Sql u(*conn_, QStringLiteral("UPDATE Acccal SET Tekst = :Tekst WHERE Id = :Id"));
    u.bind(QStringLiteral(":Tekst"), remark.toUtf8())
        .bind(QStringLiteral(":Id"), stored->id)
        .exec();
    if (u.rowsAffected() != 1)
        throw store::StoreError(msg::DatabaseError,
                                {QStringLiteral("Acccal"), QStringLiteral("row gone")});
    tx.commit();
    return SaveOutcome::Saved;
}

QTime AppointmentBook::startTime()
{
    const QTime t =
        readTime(Sql(*conn_, QStringLiteral("SELECT Starttid FROM Acccal3 LIMIT 1")).scalar());
    // Falls back to 08:00 when Acccal3 is empty or its value cannot be read.
    return t.isValid() ? t : QTime(8, 0);
}

bool AppointmentBook::setStartTime(const QString& typed, Prompter& prompter, Language lang)
{
    // The H:mm format accepts "8:15" and "08:15". Seconds or other separators are refused with a
    // warning, and nothing is written.
    const QTime t = QTime::fromString(typed.trimmed(), QStringLiteral("H:mm"));
    if (!t.isValid()) {
        prompter.warning(QString(), tr(msg::AppointmentStartTimeInvalid, lang).arg(typed));
        return false;
    }
    Transaction tx(*conn_);
    Sql u(*conn_, QStringLiteral("UPDATE Acccal3 SET Starttid = :Tid"));
    u.bind(QStringLiteral(":Tid"), timeText(t)).exec();
    // Every row is updated; only an empty table gets a new row.
    if (u.rowsAffected() == 0)
        Sql(*conn_, QStringLiteral("INSERT INTO Acccal3 (Starttid) VALUES (:Tid)"))
            .bind(QStringLiteral(":Tid"), timeText(t))
            .exec();
    tx.commit();
    return true;
}

// Clears the appointments only (rows with Id above zero). The slot times and start time stay, and
// the count of removed rows is returned.
int AppointmentBook::deleteAll()
{
    Transaction tx(*conn_);
    Sql d(*conn_, QStringLiteral("DELETE FROM Acccal WHERE Id > 0"));
    d.exec();
    const int n = d.rowsAffected();
    tx.commit();
    return n;
}

} // namespace kolbrix::meetingbook
