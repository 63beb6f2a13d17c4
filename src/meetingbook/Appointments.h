#pragma once

#include "core/Language.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <memory>
#include <optional>
#include <vector>

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
class Paths;
} // namespace store
} // namespace kolbrix

namespace kolbrix::meetingbook
{

// One time slot of the day shown: its time and, when the day has an appointment there,
// the appointment's text and remark.
struct Slot {
    QTime time;
    QString text;   // TekstUformat of the appointment
    QString remark; // Tekst of the appointment
    std::optional<qint64> appointment;
};

enum class SaveOutcome {
    Saved,
    Kept,          // another workstation changed it meanwhile and the user kept that
    NoAppointment, // a remark for a slot without an appointment
};

// The calendar of appointments. It lives in the standard set, whichever set is active, so
// there is one calendar for all sets. The slot table only gives the times of a day; the day
// shown is built from the appointments, so two workstations showing different days never
// write over each other's view.
class AppointmentBook
{
public:
    // Opens the standard set's appointment tables; throws StoreError when they cannot be
    // opened or read.
    static std::unique_ptr<AppointmentBook> open(const store::Paths& paths);
    explicit AppointmentBook(std::unique_ptr<store::Connection> conn);
    ~AppointmentBook();

    // The slots of a day in time order, each with the day's appointment at its time (the
    // first by Id when there are several). Appointments at no slot's time are kept, unshown.
    std::vector<Slot> day(const QDate& date);
    // The days of a month that have an appointment with a text or a remark.
    std::vector<QDate> daysWithAppointments(int year, int month);

    // Enter in a slot: writes the slot's appointment with `text`, making it when the day has
    // none at that time. `seen` is the text the slot showed when typing began; when the
    // stored text differs from it (another workstation wrote meanwhile), the user is asked
    // before it is overwritten. Emptying the text keeps the appointment with an empty text.
    SaveOutcome saveText(const QDate& date, const QTime& slot, const QString& seen,
                         const QString& text, Prompter& prompter, Language lang);
    // The remark editor was left: the remark of the slot's appointment, asked likewise.
    SaveOutcome saveRemark(const QDate& date, const QTime& slot, const QString& seen,
                           const QString& remark, Prompter& prompter, Language lang);

    // `Starttid`: the slot an empty day is shown at.
    QTime startTime();
    // "Indsæt starttid": false (after a message) when the text is no time of day.
    bool setStartTime(const QString& typed, Prompter& prompter, Language lang);

    // "Slet aftaler" after its "Ja": every appointment of every day.
    int deleteAll();

    store::Connection& connection() { return *conn_; }

private:
    std::unique_ptr<store::Connection> conn_;
};

} // namespace kolbrix::meetingbook
