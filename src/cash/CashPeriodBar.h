#pragma once

#include "core/Messages.h"
#include "core/Session.h"

#include <QDate>
#include <QWidget>

class QAction;
class QComboBox;

namespace kolbrix
{
class Prompter;
namespace widgets
{
class DateEdit;
}
} // namespace kolbrix

namespace kolbrix::cash
{

// The row above the journal's list: the period (a month or the year, or two dates),
// "Standard periode" and the sort of the account lists.
class CashPeriodBar : public QWidget
{
    Q_OBJECT
public:
    CashPeriodBar(Prompter& prompter, const Session& session, QWidget* parent = nullptr);

    QDate from() const;
    QDate to() const;
    // The month of `today`, as on opening; says nothing of the change.
    void showMonth(const QDate& today);
    void showSort(bool byNumber);
    // The period can be changed while browsing only.
    void setBrowsing(bool on);

Q_SIGNALS:
    // A period was chosen or a date typed: the list follows.
    void periodChanged();
    void standardPeriodAsked();
    void sortAsked(bool byNumber);

private:
    void periodChosen(int index);
    void datesChanged();

    QComboBox* period_ = nullptr;
    widgets::DateEdit* from_ = nullptr;
    widgets::DateEdit* to_ = nullptr;
    QAction* sortByNumber_ = nullptr;
    QAction* sortByName_ = nullptr;
    bool filling_ = false; // the bar is writing into its own widgets
};

} // namespace kolbrix::cash
