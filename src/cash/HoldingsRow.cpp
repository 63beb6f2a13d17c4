/*
 * Builds the row of labels under the cash journal. The first grid row holds a name and a
 * right-aligned figure for each of three holdings. The second holds the total, the total after
 * posting and the check box. Names are set one at a time through setName, while showFigures fills
 * all five figures at once in the session's number format.
 */
#include "cash/HoldingsRow.h"

#include "cash/CashCaptions.h"
#include "cash/CashEntry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace kolbrix::cash
{

HoldingsRow::HoldingsRow(const Session& session, QWidget* parent)
    : QWidget(parent), session_(session)
{
    // The captions are set once here, in the session's language at construction; they are not set
    // again later.
    const auto t = [&](const MessageText& text) { return kolbrix::tr(text, session_.language); };
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        names_[i] = new QLabel(this);
        names_[i]->setObjectName(QStringLiteral("Behold%1").arg(i + 1));
        figures_[i] = new QLabel(this);
        figures_[i]->setObjectName(QStringLiteral("Behold%1Real").arg(i + 1));
        figures_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each holding takes two grid columns: holding i has its name in column 2i and its figure
        // in 2i+1, so the third holding ends in column 5.
        grid->addWidget(names_[i], 0, 2 * i);
        grid->addWidget(figures_[i], 0, 2 * i + 1);
    }
    sum_ = new QLabel(this);
    sum_->setObjectName(QStringLiteral("BeholdSumReal"));
    afterPosting_ = new QLabel(this);
    afterPosting_->setObjectName(QStringLiteral("BeholdbReal"));
    grid->addWidget(new QLabel(t(caption::KasseBeholdSum), this), 1, 0);
    grid->addWidget(sum_, 1, 1);
    grid->addWidget(new QLabel(t(caption::KasseSumEfter), this), 1, 2);
    grid->addWidget(afterPosting_, 1, 3);
    noQuestions_ = new QCheckBox(t(caption::KasseFjernDialog), this);
    noQuestions_->setObjectName(QStringLiteral("FjernDialogCB"));
    // Column 4 of the second row is left empty, so the check box stands under the third holding's
    // figure.
    grid->addWidget(noQuestions_, 1, 5);
}

void HoldingsRow::setName(int i, const QString& name)
{
    // i must be 0, 1 or 2, the index of a holding label.
    names_[i]->setText(name);
}

void HoldingsRow::showFigures(const HoldingFigures& f)
{
    const NumberFormat fmt = session_.numberFormat;
    for (int i = 0; i < 3; ++i)
        figures_[i]->setText(formatAmount(f.holdings[i], fmt, true));
    sum_->setText(formatAmount(f.total, fmt, true));
    afterPosting_->setText(formatAmount(f.afterPosting, fmt, true));
}

} // namespace kolbrix::cash
