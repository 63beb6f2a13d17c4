/*
 * Builds the bulk adjustment dialog on top of the stock window as a tab widget. Three tabs of the
 * same shape each hold a label, a line edit and two buttons, and a fourth holds only a
 * word-wrapped help text. On any tab the mark-all button calls the stock window's markAll. Its
 * execute button hands the edit's text, unparsed, to adjustPurchase, adjustMarkup or adjustUnit of
 * that window, which works on the marked items.
 */
#include "inventory/StockAdjustDialog.h"

#include "inventory/StockCaptions.h"
#include "inventory/StockWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kolbrix::inventory
{

// Parented to the stock window, so Qt deletes the dialog with it, and the captured stock reference
// outlives every button slot.
StockAdjustDialog::StockAdjustDialog(StockWindow& stock, Language lang) : QDialog(&stock)
{
    auto t = [lang](const MessageText& m) { return kolbrix::tr(m, lang); };
    setObjectName(QStringLiteral("LagerIniForm"));
    setWindowTitle(t(caption::JusteringTitle));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    // The page lambda captures tabs, t and this by reference and is called only within the
    // constructor; the run function is copied into the execute slot, so it outlives this call.
    auto page = [&](const MessageText& title, const MessageText& text, const char* name,
                    const std::function<void(const QString&)>& run) {
        auto* w = new QWidget(tabs);
        auto* l = new QGridLayout(w);
        auto* label = new QLabel(t(text), w);
        auto* edit = new QLineEdit(w);
        edit->setObjectName(QString::fromLatin1(name));
        label->setBuddy(edit);
        auto* all = new QPushButton(t(caption::JusteringMarkerAlt), w);
        // Names are built from the given name; for example "IndkoebEdit" gives the buttons
        // "IndkoebEditMarkerAlt" and "IndkoebEditUdfoer".
        all->setObjectName(QString::fromLatin1(name) + QStringLiteral("MarkerAlt"));
        auto* go = new QPushButton(t(caption::LagerUdfoer), w);
        go->setObjectName(QString::fromLatin1(name) + QStringLiteral("Udfoer"));
        connect(all, &QPushButton::clicked, this, [&stock] { stock.markAll(); });
        // The edit's text goes as typed; any parsing or checking of it happens in the stock
        // window's method.
        connect(go, &QPushButton::clicked, this, [edit, run] { run(edit->text()); });
        l->addWidget(label, 0, 0, 1, 2);
        l->addWidget(edit, 1, 0, 1, 2);
        l->addWidget(all, 2, 0);
        l->addWidget(go, 2, 1);
        l->setRowStretch(3, 1);
        tabs->addTab(w, t(title));
    };
    page(caption::JusteringIndkoeb, caption::JusteringIndkoebTekst, "IndkoebEdit",
         [&stock](const QString& s) { stock.adjustPurchase(s); });
    page(caption::JusteringFortjeneste, caption::JusteringFortjenesteTekst, "FortjenesteEdit",
         [&stock](const QString& s) { stock.adjustMarkup(s); });
    page(caption::JusteringEnhed, caption::JusteringEnhedTekst, "EnhedEdit",
         [&stock](const QString& s) { stock.adjustUnit(s); });
    auto* help = new QLabel(t(caption::JusteringHjaelpTekst), tabs);
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    help->setMargin(8);
    tabs->addTab(help, t(caption::JusteringHjaelp));
    layout->addWidget(tabs);
    resize(420, 200);
}

} // namespace kolbrix::inventory
