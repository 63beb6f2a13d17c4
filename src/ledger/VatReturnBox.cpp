/*
 * Lays out one grid row per field of the return, with its caption, its right-aligned amount and
 * the accounts it came from. showReturn fills the rows from vatReturnFields in the same order. A
 * field without a line is shown with the to-pay or to-get-back caption in place of accounts.
 */
#include "ledger/VatReturnBox.h"

#include "ledger/OverviewCaptions.h"
#include "vat/VatReturn.h"

#include <QGridLayout>
#include <QLabel>

namespace kolbrix::ledger
{

namespace cap = caption;

VatReturnBox::VatReturnBox(Language lang, QWidget* parent) : QGroupBox(parent), lang_(lang)
{
    setTitle(t(cap::Momsangivelse));
    setObjectName(QStringLiteral("MomsangivelsePanel"));
    auto* form = new QGridLayout(this);
    // In the order of the form. The first four keep the names they had before the boxes.
    const MessageText* captions[kFields] = {
        &cap::Salgsmoms,      &cap::MomsUdland,     &cap::MomsYdelserUdland,
        &cap::Koebsmoms,      &cap::Momstilsvar,    &cap::RubrikAVarer,
        &cap::RubrikAYdelser, &cap::RubrikBVarerEu, &cap::RubrikBVarerIkkeEu,
        &cap::RubrikBYdelser, &cap::RubrikC};
    // The number in each row's object names, in row order: the fourth row, Koebsmoms, is named
    // MomsLinie2 and MomsKonti2.
    const int labelNumbers[kFields] = {1, 3, 5, 2, 4, 6, 7, 8, 9, 10, 11};
    for (int i = 0; i < kFields; ++i) {
        form->addWidget(new QLabel(t(*captions[i]), this), i, 0);
        lines_[i] = new QLabel(this);
        lines_[i]->setObjectName(QStringLiteral("MomsLinie%1").arg(labelNumbers[i]));
        lines_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lines_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addWidget(lines_[i], i, 1);
        accounts_[i] = new QLabel(this);
        accounts_[i]->setObjectName(QStringLiteral("MomsKonti%1").arg(labelNumbers[i]));
        form->addWidget(accounts_[i], i, 2);
    }
}

QString VatReturnBox::t(const MessageText& text) const
{
    return kolbrix::tr(text, lang_);
}

void VatReturnBox::showReturn(const vat::VatReturn& r, NumberFormat format)
{
    const std::vector<vat::VatReturnField> fields = vat::vatReturnFields(r);
    // Bounded by both counts: extra fields are ignored, and rows past the end of the list keep
    // their old text.
    for (int i = 0; i < kFields && i < int(fields.size()); ++i) {
        const vat::VatReturnField& f = fields[size_t(i)];
        lines_[i]->setText(formatAmount(f.amount, format, true));
        if (!f.line) {
            // A negative amount reads as money to get back; zero and above read as money to pay.
            accounts_[i]->setText(t(f.amount.isNegative() ? cap::MomsTilGode : cap::MomsAtBetale));
            continue;
        }
        // The accounts the field was read from; all of them in the tip when there are many.
        QStringList from;
        for (const vat::VatAccount& a : f.line->accounts)
            from << QStringLiteral("%1 %2").arg(a.number).arg(a.name);
        accounts_[i]->setToolTip(from.join(QStringLiteral("\n")));
        // Example: three accounts show as the first two followed by ", ...", while two or fewer
        // are all shown.
        accounts_[i]->setText(from.size() > 2 ? from.mid(0, 2).join(QStringLiteral(", ")) +
                                                    QStringLiteral(", ...")
                                              : from.join(QStringLiteral(", ")));
    }
}

} // namespace kolbrix::ledger
