/*
 * Keeps a QDate behind a line edit and writes the text from it with formatDate in the field's
 * language. Typed text becomes the date at once when it is a full date with a four-digit year.
 * Otherwise it is read on Enter or when focus leaves, and a calendar popup sets the date directly.
 * dateChanged fires only when the held date actually changes. A refused entry is reported through
 * the Prompter, and the text goes back to the held date.
 */
#include "widgets/DateEdit.h"

#include "core/DateText.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"

#include <QAction>
#include <QCalendarWidget>
#include <QIcon>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace kolbrix::widgets
{

namespace
{

// The year is typed in full: only then is the date complete while still typing.
bool completeWithFullYear(const QString& text)
{
    // The backreference demands one separator throughout. "1.2.2026" and "01-02-2026" match, while
    // "1.2-2026" and "1.2.26" do not, so a two-digit year waits for commit.
    static const QRegularExpression full(QStringLiteral("^\\d{1,2}([./-])\\d{1,2}\\1\\d{4}$"));
    return full.match(text.trimmed()).hasMatch();
}

} // namespace

DateEdit::DateEdit(Prompter& prompter, Language lang, QWidget* parent)
    : QLineEdit(parent), prompter_(prompter), lang_(lang)
{
    // Digits and separators only; whether they make a date is judged when the field is left.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9./-]{0,10}")), this));
    setPlaceholderText(dateHint(lang));
    const QFontMetrics fm(font());
    // The width is that of the widest text the validator allows, plus 40 for the trailing calendar
    // action.
    setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00.00.00000")) + 40);
    QAction* pick = addAction(QIcon::fromTheme(QStringLiteral("x-office-calendar"),
                                               style()->standardIcon(QStyle::SP_ArrowDown)),
                              QLineEdit::TrailingPosition);
    pick->setObjectName(QStringLiteral("calendar"));
    connect(pick, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::textEdited, this, &DateEdit::typed);
}

void DateEdit::setDate(const QDate& date)
{
    // The text is rewritten even when the date is the same, so a half-typed field is reset.
    setText(formatDate(date, lang_));
    if (date != date_) {
        date_ = date;
        Q_EMIT dateChanged(date_);
    }
}

// Leaves the text as typed, so a date taken while typing does not rewrite the field.
void DateEdit::take(const QDate& date)
{
    if (date == date_)
        return;
    date_ = date;
    Q_EMIT dateChanged(date_);
}

void DateEdit::typed(const QString& text)
{
    if (!completeWithFullYear(text))
        return;
    if (const std::optional<QDate> d = readTypedDate(text))
        take(*d);
}

bool DateEdit::commit()
{
    if (refusing_)
        return false;
    const QString text = this->text().trimmed();
    // Unchanged text is taken as it is, with no parsing and no message.
    if (text == formatDate(date_, lang_))
        return true;
    if (const std::optional<QDate> d = readTypedDate(text)) {
        setText(formatDate(*d, lang_));
        take(*d);
        return true;
    }
    // An emptied field simply gets its date back; anything else is told.
    if (!text.isEmpty()) {
        // Asking may take focus from the field. The focus-out then calls commit again, and the
        // flag makes that call return false instead of asking a second time.
        refusing_ = true;
        prompter_.ask(QString(), kolbrix::tr(msg::DateImpossible, lang_).arg(text, dateHint(lang_)),
                      MessageIcon::Warning, Buttons::Ok);
        refusing_ = false;
    }
    setText(formatDate(date_, lang_));
    return false;
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    commit();
    QLineEdit::focusOutEvent(event);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        commit();
        // Enter is taken here, so a dialog's default button does not act on a refused date.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::showCalendar()
{
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlag(Qt::Popup);
        calendar_->setObjectName(QStringLiteral("calendarPopup"));
        connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            calendar_->hide();
            setDate(d);
        });
    }
    if (date_.isValid())
        calendar_->setSelectedDate(date_);
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
}

} // namespace kolbrix::widgets
