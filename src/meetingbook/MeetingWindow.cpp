/*
 * Builds the appointments window and keeps it in step with AppointmentBook. A day is loaded with
 * book_.day into slots_, and the grid's rows mirror slots_ one for one. A text typed in column 1
 * is stored through commitText, and a remark is stored when the remark editor loses focus. After
 * every save the day is read back from the book, so the window shows what is stored rather than
 * what was typed. date_, slots_ and remarkRow_ tie the widgets to the stored day, and filling_
 * stops the grid's own refills from being taken as edits.
 */
#include "meetingbook/MeetingWindow.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "meetingbook/MeetingCaptions.h"
#include "store/StoreError.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace kolbrix::meetingbook
{

MeetingWindow::MeetingWindow(AppointmentBook& book, const Session& session, Prompter& prompter,
                             QWidget* parent)
    : QMainWindow(parent), book_(book), session_(session), prompter_(prompter)
{
    setWindowTitle(t(caption::MeetingTitle));
    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);

    auto* side = new QVBoxLayout;
    auto* close = new QPushButton(t(caption::MeetingClose));
    startBox_ = new QLineEdit;
    // The mask allows only digits around a fixed colon, with '_' shown for unfilled places;
    // setStartTime checks what was typed.
    startBox_->setInputMask(QStringLiteral("90:00;_"));
    auto* setStart = new QPushButton(t(caption::MeetingSetStart));
    auto* deleteAll = new QPushButton(t(caption::MeetingDeleteAll));
    side->addWidget(close);
    side->addSpacing(20);
    side->addWidget(startBox_);
    side->addWidget(setStart);
    side->addSpacing(20);
    side->addWidget(deleteAll);
    side->addStretch();
    outer->addLayout(side);

    auto* main = new QVBoxLayout;
    prompt_ = new QLabel(t(caption::MeetingPromptStart));
    main->addWidget(prompt_);
    auto* top = new QHBoxLayout;
    calendar_ = new QCalendarWidget;
    dateBox_ = new QDateEdit;
    // The date box uses the locale's long date format.
    dateBox_->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    dateBox_->setCalendarPopup(true);
    top->addWidget(calendar_);
    top->addWidget(dateBox_, 0, Qt::AlignTop);
    main->addLayout(top);
    grid_ = new QTableWidget(0, 2);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setStyleSheet(QStringLiteral("QTableWidget { background: #ffffe0; }"));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    main->addWidget(grid_, 2);
    auto* remarkLabel = new QLabel(t(caption::MeetingRemark));
    remark_ = new QPlainTextEdit;
    remarkLabel->setBuddy(remark_);
    main->addWidget(remarkLabel);
    main->addWidget(remark_, 1);
    outer->addLayout(main, 1);
    setCentralWidget(central);

    // eventFilter gets the focus events of these two widgets: leaving the remark editor saves the
    // remark, and focus on either widget changes the prompt.
    calendar_->installEventFilter(this);
    remark_->installEventFilter(this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(setStart, &QPushButton::clicked, this, [this] { setStartTime(); });
    connect(deleteAll, &QPushButton::clicked, this, [this] {
        if (prompter_.yesNo(t(caption::MeetingDeleteCaption), t(caption::MeetingDeleteText)))
            this->deleteAll();
    });
    // showDay sets date_ before it selects the date in the calendar, so the selectionChanged that
    // call emits matches date_ here and does not reload the day a second time.
    connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] {
        if (calendar_->selectedDate() != date_) {
            showDay(calendar_->selectedDate());
            prompt_->setText(t(caption::MeetingPromptDay));
        }
    });
    // Paging to another month re-marks the days of the month now shown.
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this] { markDays(); });
    // The same guard as for the calendar, because showDay also sets the date box.
    connect(dateBox_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (d != date_)
            showDay(d);
    });
    // fillGrid sets the text of every cell while filling_ is true, so only the user's edits in the
    // text column get saved. The time column is read-only.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item->column() == 1)
            commitText(item->row(), item->text());
    });
    // Only the new current row is used, and it becomes the slot the remark editor belongs to.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) { slotChosen(row); });

    // The stored start time is shown as HH:mm, for example 08:30.
    startBox_->setText(book_.startTime().toString(QStringLiteral("HH:mm")));
    showDay(QDate::currentDate());
}

QString MeetingWindow::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void MeetingWindow::showDay(const QDate& date)
{
    // date_ must be set before the widgets are updated, because the signal guards in the
    // constructor compare against it.
    date_ = date;
    calendar_->setSelectedDate(date);
    dateBox_->setDate(date);
    slots_ = book_.day(date);
    fillGrid();
    markDays();
    int row = 0;
    bool any = false;
    for (const Slot& s : slots_)
        any = any || s.appointment;
    if (!any) {
        // An empty day opens at the start time.
        const QTime start = book_.startTime();
        // When no slot has the start time, the row stays 0, so the empty day opens at its first
        // slot.
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].time == start)
                row = int(i);
    }
    // Setting the current cell to a row that is already current emits no signal, so slotChosen is
    // called directly. With no slots the current row is -1, and slotChosen then clears the remark
    // editor.
    if (!slots_.empty())
        grid_->setCurrentCell(row, 1);
    slotChosen(grid_->currentRow());
}

void MeetingWindow::fillGrid()
{
    // Items are changed in place: the grid may be refilled from inside an item's own signal.
    filling_ = true;
    // Rows are reused: setRowCount drops the extra rows or adds empty ones. Only a new row gets
    // its items, a centred read-only time cell and an editable text cell.
    grid_->setRowCount(int(slots_.size()));
    for (size_t i = 0; i < slots_.size(); ++i) {
        const int row = int(i);
        if (!grid_->item(row, 0)) {
            auto* time = new QTableWidgetItem;
            time->setFlags(time->flags() & ~Qt::ItemIsEditable);
            time->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(row, 0, time);
            grid_->setItem(row, 1, new QTableWidgetItem);
        }
        grid_->item(row, 0)->setText(slots_[i].time.toString(QStringLiteral("HH:mm")));
        grid_->item(row, 1)->setText(slots_[i].text);
    }
    filling_ = false;
}

void MeetingWindow::markDays()
{
    // A null QDate clears the formats of every date, so days from an earlier month or an earlier
    // load lose their marking before the current month's days are marked bold on a light
    // background.
    calendar_->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat marked;
    marked.setFontWeight(QFont::Bold);
    marked.setBackground(QColor(255, 230, 150));
    for (const QDate& d :
         book_.daysWithAppointments(calendar_->yearShown(), calendar_->monthShown()))
        calendar_->setDateTextFormat(d, marked);
}

void MeetingWindow::slotChosen(int row)
{
    // The row is remembered so that commitRemark stores the remark on the slot it was written for,
    // even when focus leaves the editor because another cell was chosen.
    remarkRow_ = row;
    const bool valid = row >= 0 && row < int(slots_.size());
    remark_->setPlainText(valid ? slots_[size_t(row)].remark : QString());
    if (valid)
        prompt_->setText(t(slots_[size_t(row)].text.isEmpty() ? caption::MeetingPromptInsert
                                                              : caption::MeetingPromptEdit));
}

void MeetingWindow::commitText(int row, const QString& text)
{
    if (row < 0 || row >= int(slots_.size()))
        return;
    // The slot is copied because slots_ is replaced below. Its text is passed as `seen`, the text
    // the cell showed before the edit, so that saveText can notice a write from another
    // workstation.
    const Slot slot = slots_[size_t(row)];
    try {
        book_.saveText(date_, slot.time, slot.text, text, prompter_, session_.language);
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
    }
    // Shows what is stored now, whichever text won.
    slots_ = book_.day(date_);
    fillGrid();
    markDays();
    // Puts the cursor back on the edited row after the grid has been refilled.
    grid_->setCurrentCell(row, 1);
    slotChosen(row);
}

void MeetingWindow::commitRemark()
{
    if (remarkRow_ < 0 || remarkRow_ >= int(slots_.size()))
        return;
    const Slot slot = slots_[size_t(remarkRow_)];
    const QString remark = remark_->toPlainText();
    // An unchanged remark is not written, so simply moving focus away does not touch the store.
    if (remark == slot.remark)
        return;
    try {
        // A remark typed on a slot with no appointment is not stored; the user is told so, and the
        // reload below empties the editor again.
        if (book_.saveRemark(date_, slot.time, slot.remark, remark, prompter_, session_.language) ==
            SaveOutcome::NoAppointment)
            prompter_.information(QString(), t(msg::AppointmentNoAppointmentForRemark));
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
    }
    // The row is kept before the reload, because slotChosen could change remarkRow_ while the grid
    // is refilled.
    const int row = remarkRow_;
    slots_ = book_.day(date_);
    fillGrid();
    markDays();
    remark_->setPlainText(slots_[size_t(row)].remark);
}

void MeetingWindow::deleteAll()
{
    try {
        book_.deleteAll();
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
    }
    // Shows the day again whether or not the delete failed, so the grid shows what the store still
    // holds.
    showDay(date_);
}

void MeetingWindow::setStartTime()
{
    // On success the day is shown again, so an empty day moves to the new start time. A refused
    // time puts the stored one back in the box.
    if (book_.setStartTime(startBox_->text(), prompter_, session_.language))
        showDay(date_);
    else
        startBox_->setText(book_.startTime().toString(QStringLiteral("HH:mm")));
}

bool MeetingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == remark_ && event->type() == QEvent::FocusOut)
        commitRemark();
    else if (watched == remark_ && event->type() == QEvent::FocusIn)
        prompt_->setText(t(caption::MeetingPromptRemark));
    else if (watched == calendar_ && event->type() == QEvent::FocusIn)
        prompt_->setText(t(caption::MeetingPromptStart));
    // Events are always passed on, so the watched widgets still get their focus events.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kolbrix::meetingbook
