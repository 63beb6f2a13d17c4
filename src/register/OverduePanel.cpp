/*
 * Shows the overdue-invoice notice above the register: a warning picture and a red label that take
 * turns each second while DueNotice is blinking, a link that opens the list panel, and a statement
 * button. check() looks up the invoices and starts the notice. showList fills the table from a
 * fresh query and keeps the rows in shown_, so shownAt can turn a double-clicked row index back
 * into its invoice. showNotice runs after every state change and keeps the timer running only
 * while blinking.
 */
#include "register/OverduePanel.h"

#include "register/RegisterCaptions.h"
#include "store/Connection.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kolbrix::reg
{

namespace cap = caption::reg;

OverduePanel::OverduePanel(store::Connection& conn, Session& session, std::function<bool()> editing,
                           QWidget* parent)
    : QWidget(parent), conn_(conn), session_(session), editing_(std::move(editing))
{
    blink_ = new QTimer(this);
    blink_->setObjectName(QStringLiteral("Timer1"));
    blink_->setInterval(1000);
    // Each timeout flips the turn and reapplies visibility, so the picture shows for one second
    // and the label for the next.
    connect(blink_, &QTimer::timeout, this, [this] {
        notice_.tick();
        showNotice();
    });

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image2"));
    picture_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(20, 20));
    picture_->setFixedSize(24, 24);
    // With this filter, a click on the picture or the label opens the list (see eventFilter).
    picture_->installEventFilter(this);
    label_ = new QLabel(t(cap::NyInfo), this);
    label_->setObjectName(QStringLiteral("Label10"));
    label_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    label_->installEventFilter(this);
    auto* showList = new QPushButton(t(cap::VisForfaldende), this);
    showList->setObjectName(QStringLiteral("Label166"));
    showList->setFlat(true);
    auto* statement = new QPushButton(t(cap::Kontoudtog), this);
    statement->setObjectName(QStringLiteral("KontoudtogSB"));
    row->addWidget(picture_);
    row->addWidget(label_);
    row->addWidget(showList);
    row->addStretch(1);
    row->addWidget(statement);
    col->addLayout(row);

    listPanel_ = new QWidget(this);
    listPanel_->setObjectName(QStringLiteral("Panel8"));
    auto* panel = new QVBoxLayout(listPanel_);
    panel->addWidget(new QLabel(t(cap::ForfaldOverskrift), listPanel_));
    grid_ = new QTableWidget(0, 5, listPanel_);
    grid_->setObjectName(QStringLiteral("ForfaldDBGrid14"));
    grid_->setHorizontalHeaderLabels({t(cap::ColFakturanr), t(cap::ColFirmanavn),
                                      t(cap::ColKontonavn), t(cap::ColForfaldsdato),
                                      t(cap::ColNettobeloeb)});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    panel->addWidget(grid_);
    auto* closeButton = new QPushButton(t(cap::LukInformation), listPanel_);
    closeButton->setObjectName(QStringLiteral("LukForfaldsDatoSB"));
    panel->addWidget(closeButton);
    listPanel_->hide();
    col->addWidget(listPanel_);

    connect(showList, &QPushButton::clicked, this, &OverduePanel::showList);
    connect(closeButton, &QPushButton::clicked, this, &OverduePanel::closeList);
    connect(statement, &QPushButton::clicked, this, &OverduePanel::statementRequested);
    // The row index matches shown_ because the table is filled in shown_'s order with no sorting.
    connect(grid_, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int) { Q_EMIT rowActivated(r); });
}

QString OverduePanel::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

const OverdueInvoice* OverduePanel::shownAt(int row) const
{
    // Returns null for a row out of range, such as -1 or the row count.
    return row >= 0 && row < int(shown_.size()) ? &shown_[size_t(row)] : nullptr;
}

void OverduePanel::showNotice()
{
    // editing_ is asked on every call, so the notice hides while an account is edited and
    // reappears on the next tick once editing ends.
    const bool editing = editing_();
    picture_->setVisible(notice_.pictureVisible(editing));
    label_->setVisible(notice_.labelVisible(editing));
    // The timer is started only when inactive, because start() on a running QTimer restarts its
    // period and would break the one-second rhythm.
    if (notice_.state() == DueNotice::State::Blinking && !blink_->isActive())
        blink_->start();
    if (notice_.state() != DueNotice::State::Blinking)
        blink_->stop();
}

void OverduePanel::check()
{
    notice_.checked(overdueInvoices(conn_, QDate::currentDate()));
    showNotice();
}

void OverduePanel::showList()
{
    // The invoices are queried again for today's date, so the list can differ from what check()
    // found.
    shown_ = overdueInvoices(conn_, QDate::currentDate());
    grid_->setRowCount(int(shown_.size()));
    for (int r = 0; r < int(shown_.size()); ++r) {
        const OverdueInvoice& i = shown_[size_t(r)];
        const QString cells[] = {QString::number(i.number), i.companyName, i.accountName,
                                 i.due.toString(QStringLiteral("dd-MM-yyyy")), i.net};
        for (int c = 0; c < 5; ++c)
            grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Showing the list ends the blinking: with the state ListShown, showNotice hides both picture
    // and label and stops the timer.
    notice_.listShown();
    showNotice();
    listPanel_->show();
}

void OverduePanel::closeList()
{
    // Closing turns the notice off; it blinks again only after a later check() finds overdue
    // invoices.
    notice_.close();
    showNotice();
    listPanel_->hide();
}

bool OverduePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts on mouse release and consumes the event, so the picture and label do nothing further
    // with it.
    if ((watched == picture_ || watched == label_) && event->type() == QEvent::MouseButtonRelease) {
        showList();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kolbrix::reg
