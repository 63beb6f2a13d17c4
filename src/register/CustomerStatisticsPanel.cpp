/*
 * Builds a group box of nine labelled figures for one register page and fills them from a
 * StatisticsView. The constructor names each value label after its key plus the page number and
 * stores it in values_ under the bare key. showView finds the labels by the same keys, so the two
 * key lists must stay identical.
 */
#include "register/CustomerStatisticsPanel.h"

#include "register/RegisterCaptions.h"

#include <QGridLayout>
#include <QLabel>

namespace kolbrix::reg
{

namespace cap = caption::reg;

CustomerStatisticsPanel::CustomerStatisticsPanel(int page, Language lang, QWidget* parent)
    : QGroupBox(parent)
{
    // Page 1 gets the name Panel6; any other page value gets Panel7.
    setObjectName(page == 1 ? QStringLiteral("Panel6") : QStringLiteral("Panel7"));
    auto* grid = new QGridLayout(this);
    const std::pair<const char*, const MessageText*> rows[] = {
        {"AntalTilbud", &cap::AntalTilbud},
        {"AntalFakturaer", &cap::AntalFakturaer},
        {"AntalOrdrer", &cap::AntalOrdrer},
        {"AntalKreditnota", &cap::AntalKreditnota},
        {"AntalBogfoer", &cap::AntalBogfoeringer},
        {"AntalUbe", &cap::AntalUbetalte},
        {"CV", &cap::AntalBetalte},
        {"NettoFak", &cap::Nettobeloeb},
        {"NettoFakBE", &cap::Nettobeloeb},
    };
    int i = 0;
    for (const auto& [key, caption] : rows) {
        auto* value = new QLabel(QStringLiteral("0"), this);
        value->setObjectName(QString::fromLatin1(key) + QString::number(page));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The grid holds five rows per column pair. Indexes 0 to 4 fill columns 0 and 1, and 5 to
        // 8 fill columns 2 and 3. For example, i = 7 ("NettoFak") lands at row 2, with its caption
        // in column 2 and its value in column 3.
        const int r = i % 5, c = (i / 5) * 2;
        grid->addWidget(new QLabel(kolbrix::tr(*caption, lang), this), r, c);
        grid->addWidget(value, r, c + 1);
        values_.insert(QString::fromLatin1(key), value);
        ++i;
    }
}

void CustomerStatisticsPanel::showView(const StatisticsView& view, NumberFormat format)
{
    // Visibility follows view.visible even when there are no figures; the labels then keep their
    // previous texts, which start as "0".
    setVisible(view.visible);
    if (!view.figures)
        return;
    const CustomerFigures& f = *view.figures;
    const std::pair<const char*, QString> values[] = {
        {"AntalTilbud", QString::number(f.offers)},
        {"AntalFakturaer", QString::number(f.invoices)},
        {"AntalOrdrer", QString::number(f.orders)},
        {"AntalKreditnota", QString::number(f.creditNotes)},
        {"AntalBogfoer", QString::number(f.posted)},
        {"AntalUbe", QString::number(f.unpaid)},
        {"CV", QString::number(f.paid)},
        {"NettoFak", formatAmount(f.unpaidNet, format, true)},
        {"NettoFakBE", formatAmount(f.paidNet, format, true)},
    };
    // value() returns a null pointer for a key that is not in values_, so every key here must be
    // one the constructor inserted.
    for (const auto& [key, value] : values)
        values_.value(QString::fromLatin1(key))->setText(value);
}

} // namespace kolbrix::reg
