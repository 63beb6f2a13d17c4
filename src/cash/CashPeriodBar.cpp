/*
 * The period row above the journal: a period combo, from and to date editors, a standard-period
 * button and a sort menu. User actions become periodChanged, standardPeriodAsked and sortAsked.
 * Choosing a period fills both dates through periodOf, and typing a date clears the combo.
 * filling_ is raised while the bar writes its own dates, so the dateChanged signals this causes
 * neither clear the combo nor emit periodChanged.
 */
#include "cash/CashPeriodBar.h"

#include "cash/CashCaptions.h"
#include "cash/CashEntry.h"
#include "widgets/DateEdit.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace kolbrix::cash
{

CashPeriodBar::CashPeriodBar(Prompter& prompter, const Session& session, QWidget* parent)
    : QWidget(parent)
{
    const auto t = [&](const MessageText& text) { return kolbrix::tr(text, session.language); };
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    period_ = new QComboBox(this);
    period_->setObjectName(QStringLiteral("ComboBox1"));
    // The combo index is passed to periodOf as the period, and showMonth selects the index equal
    // to the month number, so item order must match what periodOf expects.
    for (const MessageText& p : caption::KassePerioder)
        period_->addItem(t(p));
    from_ = new widgets::DateEdit(prompter, session.language, this);
    from_->setObjectName(QStringLiteral("DateTimePicker2"));
    to_ = new widgets::DateEdit(prompter, session.language, this);
    to_->setObjectName(QStringLiteral("DateTimePicker1"));
    auto* standard = new QPushButton(t(caption::KasseStandardPeriode), this);
    standard->setObjectName(QStringLiteral("KassePeriodeSB"));
    auto* sort = new QToolButton(this);
    sort->setObjectName(QStringLiteral("Sortr1"));
    sort->setText(t(caption::KasseSorter));
    sort->setPopupMode(QToolButton::InstantPopup);
    auto* sortMenu = new QMenu(sort);
    sortByNumber_ = sortMenu->addAction(t(caption::KasseSorterNummer));
    sortByNumber_->setObjectName(QStringLiteral("SortrogsgpKontonummer1"));
    sortByName_ = sortMenu->addAction(t(caption::KasseSorterNavn));
    sortByName_->setObjectName(QStringLiteral("Sortrogsgpkontonavn1"));
    // Triggering an action only emits sortAsked; the check marks change through showSort, which
    // keeps exactly one checked.
    sortByNumber_->setCheckable(true);
    sortByName_->setCheckable(true);
    sort->setMenu(sortMenu);
    top->addWidget(period_);
    top->addWidget(from_);
    top->addWidget(to_);
    top->addWidget(standard);
    top->addStretch();
    top->addWidget(sort);

    // activated fires on user choice only, not on setCurrentIndex, so showMonth does not re-enter
    // periodChosen.
    connect(period_, &QComboBox::activated, this, &CashPeriodBar::periodChosen);
    connect(from_, &widgets::DateEdit::dateChanged, this, &CashPeriodBar::datesChanged);
    connect(to_, &widgets::DateEdit::dateChanged, this, &CashPeriodBar::datesChanged);
    connect(standard, &QPushButton::clicked, this, &CashPeriodBar::standardPeriodAsked);
    connect(sortByNumber_, &QAction::triggered, this, [this] { Q_EMIT sortAsked(true); });
    connect(sortByName_, &QAction::triggered, this, [this] { Q_EMIT sortAsked(false); });
}

QDate CashPeriodBar::from() const
{
    return from_->date();
}

QDate CashPeriodBar::to() const
{
    return to_->date();
}

void CashPeriodBar::showMonth(const QDate& today)
{
    // Guards datesChanged, so this opening fill emits no periodChanged.
    filling_ = true;
    period_->setCurrentIndex(today.month());
    const auto [first, last] = periodOf(today.month(), today.year());
    from_->setDate(first);
    to_->setDate(last);
    filling_ = false;
}

void CashPeriodBar::showSort(bool byNumber)
{
    sortByNumber_->setChecked(byNumber);
    sortByName_->setChecked(!byNumber);
}

void CashPeriodBar::setBrowsing(bool on)
{
    period_->setEnabled(on);
    from_->setEnabled(on);
    to_->setEnabled(on);
}

void CashPeriodBar::periodChosen(int index)
{
    // The year is taken from the current from-date, so switching months stays within the shown
    // year.
    const auto [first, last] = periodOf(index, from_->date().year());
    // The guard swallows both dateChanged signals, and one periodChanged follows instead of two.
    filling_ = true;
    from_->setDate(first);
    to_->setDate(last);
    filling_ = false;
    Q_EMIT periodChanged();
}

void CashPeriodBar::datesChanged()
{
    if (filling_)
        return;
    // -1 shows no period, since the typed dates may no longer match one.
    period_->setCurrentIndex(-1);
    Q_EMIT periodChanged();
}

} // namespace kolbrix::cash
