#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "meetingbook/Appointments.h"

#include <QMainWindow>
#include <vector>

class QCalendarWidget;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace kolbrix
{
class Prompter;
}

namespace kolbrix::meetingbook
{

// The one-window day calendar: a month calendar and a date box, the day's time slots with
// their appointment texts, and the remark of the chosen slot's appointment.
class MeetingWindow : public QMainWindow
{
    Q_OBJECT
public:
    MeetingWindow(AppointmentBook& book, const Session& session, Prompter& prompter,
                  QWidget* parent = nullptr);

    void showDay(const QDate& date);
    QDate currentDate() const { return date_; }
    // Enter, Up or Down in a slot's text cell: stores what was typed there.
    void commitText(int row, const QString& text);
    // The remark editor was left.
    void commitRemark();
    // "Slet aftaler" after the confirmation.
    void deleteAll();

    QTableWidget* grid() const { return grid_; }
    QPlainTextEdit* remarkEditor() const { return remark_; }
    QLabel* promptLine() const { return prompt_; }
    QCalendarWidget* calendar() const { return calendar_; }
    QLineEdit* startTimeBox() const { return startBox_; }
    const std::vector<Slot>& slotsShown() const { return slots_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillGrid();
    void markDays();
    void slotChosen(int row);
    void setStartTime();
    QString t(const MessageText& text) const;

    AppointmentBook& book_;
    const Session& session_;
    Prompter& prompter_;
    QDate date_;
    std::vector<Slot> slots_;
    int remarkRow_ = -1;
    bool filling_ = false;

    QLabel* prompt_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QDateEdit* dateBox_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
    QLineEdit* startBox_ = nullptr;
};

} // namespace kolbrix::meetingbook
