#pragma once

#include "core/Language.h"

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace kolbrix
{
class Prompter;
}

namespace kolbrix::widgets
{

// A date field that shows and reads the date in the form of the interface's language
// ("dd.MM.yyyy" in Danish), whatever the machine's locale. A whole date may be typed with
// ".", "-" or "/" and a two- or four-digit year; it is taken when the field is left or
// Enter is pressed, or at once when it is complete with a four-digit year. An impossible
// date is refused with a message, and the field shows the date it had.
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    DateEdit(Prompter& prompter, Language lang, QWidget* parent = nullptr);

    QDate date() const { return date_; }
    // Shows the date; emits dateChanged() when it differs from the one held.
    void setDate(const QDate& date);
    // Takes what is typed. Returns false when it was refused (the old date stands again).
    bool commit();

Q_SIGNALS:
    void dateChanged(const QDate& date);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void typed(const QString& text);
    void showCalendar();
    void take(const QDate& date);

    Prompter& prompter_;
    Language lang_;
    QDate date_;
    bool refusing_ = false;
    QCalendarWidget* calendar_ = nullptr;
};

} // namespace kolbrix::widgets
