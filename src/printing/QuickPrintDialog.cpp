/*
 * Sets up quick print: a modal dialog shows the three stored counts, originals, copies and
 * delivery notes, each in a line edit, and writes them back only when all three pass the check.
 * The counts are read once, when the dialog is built, so a later change in the store does not show
 * until the dialog is built again. A free function beside it lets the user pick a colour for a
 * numbered field and stores that colour.
 */
#include "printing/QuickPrintDialog.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "printing/PrintSettings.h"
#include "printing/PrintWindowCaptions.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolbrix::printing
{

namespace pc = caption::printui;

QuickPrintDialog::QuickPrintDialog(store::Connection& conn, Prompter& prompter, Language lang,
                                   QWidget* parent)
    : QDialog(parent), conn_(conn), prompter_(prompter), lang_(lang)
{
    setObjectName(QStringLiteral("HurtigPrintDialog"));
    setWindowTitle(kolbrix::tr(pc::OpsaetningHurtigPrint, lang));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    auto* explain = new QLabel(kolbrix::tr(pc::HurtigPrintForklaring, lang));
    explain->setWordWrap(true);
    l->addWidget(explain);
    const QuickPrintCounts c = readQuickPrintCounts(conn);
    // The three arrays and counts_ share one index, so entry i of each belongs to the same count;
    // the object names are the same in every language.
    const MessageText* prompts[3] = {&pc::AntalOriginaler, &pc::AntalKopier,
                                     &pc::AntalFoelgesedler};
    const int values[3] = {c.originals, c.copies, c.deliveryNotes};
    const char* names[3] = {"Originaler", "Kopier", "Foelgesedler"};
    for (int i = 0; i < 3; ++i) {
        l->addWidget(new QLabel(kolbrix::tr(*prompts[i], lang)));
        counts_[i] = new QLineEdit(QString::number(values[i]));
        counts_[i]->setObjectName(QString::fromLatin1(names[i]));
        l->addWidget(counts_[i]);
    }
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(kolbrix::tr(pc::GemOgLuk, lang));
    save->setObjectName(QStringLiteral("GemOgLuk"));
    auto* cancel = new QPushButton(kolbrix::tr(pc::Annuller, lang));
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    l->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { saveAndClose(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool QuickPrintDialog::saveAndClose()
{
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // The text is trimmed, so " 7 " passes; an empty or non-numeric field leaves ok false, and
        // "100" or "-1" fail the range check. The first bad field ends the loop, so nothing is
        // saved.
        values[i] = counts_[i]->text().trimmed().toInt(&ok);
        if (!ok || values[i] < 0 || values[i] > 99) {
            prompter_.warning(QString(), kolbrix::tr(msg::PrintNotANumber, lang_));
            counts_[i]->setFocus();
            return false;
        }
    }
    saveQuickPrintCounts(conn_, {values[0], values[1], values[2]});
    accept();
    return true;
}

void chooseFieldColour(store::Connection& conn, int index, QWidget* parent)
{
    // White is the starting colour when no value is stored for the index.
    QColor current = Qt::white;
    if (const std::optional<int> stored = fieldColour(conn, index))
        current = colorOfValue(*stored);
    const QColor c = QColorDialog::getColor(current, parent);
    // A cancelled colour dialog returns an invalid colour, so nothing is stored.
    if (c.isValid())
        saveColour(conn, index, valueOfColor(c));
}

} // namespace kolbrix::printing
