/*
 * Builds the stock window's form for one item and runs its live arithmetic while it is edited. The
 * constructor lays out one line edit per Field, the arrow buttons and "Tilføj antal" edit beside
 * the stock count, three popup combos that refill from the database each time they open, and a
 * group of ten tier edits. showItem writes an item into the widgets and collect reads them back,
 * stopping at the first figure that cannot be read. In the five price fields, textEdited runs
 * priceEdited while a key is pressed, which keeps the text readable and remembers it in
 * lastPrice_; the key's release then reaches eventFilter and priceKeyReleased. priceKeyReleased
 * rebuilds a scratch StockItem from the fields and lets deriveAfterKey fill in the net price, the
 * price incl. VAT and the change. Enter in "Tilføj antal" calls addTyped, and the arrows call
 * stepStock; both act only while editing_ is set by setEditing.
 */
#include "inventory/StockItemPanel.h"

#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/NumberInput.h"
#include "core/Prompter.h"
#include "inventory/PopupCombo.h"
#include "inventory/StockCaptions.h"
#include "inventory/StockPrices.h"
#include "inventory/StockRegister.h"
#include "store/ActiveSet.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kolbrix::inventory
{

namespace
{

using Field = StockItemPanel::Field;

// Ties a Field to its table field and caption; kFields is indexed by Field, so its entries must
// stay in the enum's order (Number first, Unit last).
struct FieldDef {
    Field field;
    const char* name; // the table's field, also the widget's object name
    const MessageText* caption;
};
const FieldDef kFields[] = {
    {StockItemPanel::Number, "Varenummer", &caption::LagerVarenummer},
    {StockItemPanel::Description, "Varebeskrivelse", &caption::LagerVarebeskrivelse},
    {StockItemPanel::Purchase, "Nr1", &caption::LagerIndkoebspris},
    {StockItemPanel::Markup, "Nr2", &caption::LagerMarkup},
    {StockItemPanel::Net, "StkPris", &caption::LagerNettopris},
    {StockItemPanel::InclVat, "Nr3", &caption::LagerSalgspris},
    {StockItemPanel::FirstPurchase, "Nr4", &caption::LagerFoersteIndkoeb},
    {StockItemPanel::Change, "Nr5", &caption::LagerAendring},
    {StockItemPanel::Bought, "Nr6", &caption::LagerIndkoebtAntal},
    {StockItemPanel::LowAt, "Nr7", &caption::LagerLavVed},
    {StockItemPanel::InStock, "Nr8", &caption::LagerAntalNu},
    {StockItemPanel::Quick, "Nr10", &caption::LagerQuick},
    {StockItemPanel::Unit, "A2", &caption::LagerEnhed},
};

// Tier k's threshold sits at 2k and its percent at 2k+1, the same layout tiers_ uses; e.g. the
// second tier (k = 1) is Nr13 at 2 and Nr14 at 3.
const char* const kTierNames[10] = {"Rabat", "Rabatprocent", "Nr13", "Nr14", "Nr15",
                                    "Nr16",  "Nr17",         "Nr18", "Nr19", "Nr20"};

// Only the five price fields are passed in; any other Field falls to PriceField::InclVat, for
// which deriveAfterKey derives nothing.
PriceField priceFieldOf(Field f)
{
    switch (f) {
    case StockItemPanel::Purchase:
        return PriceField::Purchase;
    case StockItemPanel::Markup:
        return PriceField::Markup;
    case StockItemPanel::Net:
        return PriceField::Net;
    case StockItemPanel::FirstPurchase:
        return PriceField::FirstPurchase;
    default:
        return PriceField::InclVat;
    }
}

} // namespace

StockItemPanel::StockItemPanel(store::ActiveSet& set, const Session& session, Prompter& prompter,
                               QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* form = new QGridLayout;
    // Each field gets a label with the edit as its buddy, so the caption's accelerator moves the
    // caret into it; the edit is named after the table field and stored under its Field in
    // fields_.
    auto addField = [&](const FieldDef& d, int row, int col) {
        auto* label = new QLabel(t(*d.caption), this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(d.name));
        label->setBuddy(edit);
        form->addWidget(label, row, col);
        form->addWidget(edit, row, col + 1);
        fields_[d.field] = edit;
        return label;
    };
    int row = 0;
    addField(kFields[Number], row, 0);
    addField(kFields[Description], row, 2);
    // Adds the description edit again over columns 3 to 5, so it runs to the form's right edge
    // instead of filling one column.
    form->addWidget(fields_[Description], row, 3, 1, 3);
    ++row;
    addField(kFields[Purchase], row, 0);
    addField(kFields[Markup], row, 2);
    auto* markupDefault = new QPushButton(t(caption::LagerStandardMarkup), this);
    markupDefault->setObjectName(QStringLiteral("AvanceSB"));
    markupDefault->setToolTip(t(caption::LagerStandardMarkupTip));
    // Hands the markup field's text, exactly as typed, to storeDefaultMarkup with the active set's
    // paths.
    connect(markupDefault, &QPushButton::clicked, this, [this] {
        storeDefaultMarkup(set_.paths(), fields_[Markup]->text(), prompter_, session_.language);
    });
    form->addWidget(markupDefault, row, 4);
    ++row;
    addField(kFields[Net], row, 0);
    addField(kFields[InclVat], row, 2);
    ++row;
    addField(kFields[FirstPurchase], row, 0);
    addField(kFields[Change], row, 2);
    ++row;
    addField(kFields[Bought], row, 0);
    addField(kFields[LowAt], row, 2);
    ++row;
    addField(kFields[InStock], row, 0);
    up_ = new QToolButton(this);
    up_->setObjectName(QStringLiteral("OpSB"));
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setObjectName(QStringLiteral("NedSB"));
    down_->setArrowType(Qt::DownArrow);
    // The arrows change the count by one; stepStock ignores them outside editing, and setEditing
    // also disables them then.
    connect(up_, &QToolButton::clicked, this, [this] { stepStock(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepStock(-1); });
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    // Starts hidden; only updateLowStock shows it, and only for the item shown when not editing.
    lowStock_ = new QLabel(t(caption::LagerLavBeholdning), this);
    lowStock_->setObjectName(QStringLiteral("LavLabel"));
    lowStock_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    lowStock_->hide();
    arrows->addWidget(lowStock_);
    arrows->addStretch();
    form->addLayout(arrows, row, 2, 1, 2);
    addLabel_ = new QLabel(t(caption::LagerTilfoejAntal), this);
    add_ = new QLineEdit(this);
    add_->setObjectName(QStringLiteral("TilfoejAntal"));
    addLabel_->setBuddy(add_);
    // The filter catches Enter here so it adds the typed quantity (see eventFilter).
    add_->installEventFilter(this);
    form->addWidget(addLabel_, row, 4);
    form->addWidget(add_, row, 5);
    ++row;
    addField(kFields[Quick], row, 0);
    addField(kFields[Unit], row, 2);
    ++row;
    auto combo = [&](const MessageText& text, const char* name, int col) {
        auto* box = new PopupCombo(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        // NoInsert keeps text typed into the combo out of its list, so the list holds only what
        // was loaded when it opened.
        box->setInsertPolicy(QComboBox::NoInsert);
        auto* label = new QLabel(t(text), this);
        label->setBuddy(box);
        form->addWidget(label, row, col);
        form->addWidget(box, row, col + 1);
        return box;
    };
    auto* supplier = combo(caption::LagerLeverandoer, "A1", 0);
    // The list is rebuilt from the database each time it opens, so new suppliers appear; the typed
    // text is saved first because clear() also empties the edit.
    supplier->aboutToShow = [this, supplier] {
        const QString typed = supplier->currentText();
        supplier->clear();
        supplier->addItems(supplierNames(set_.connection()));
        supplier->setEditText(typed);
    };
    supplier_ = supplier;
    auto* sales = combo(caption::LagerKontoSalg, "A3", 2);
    auto* purchase = combo(caption::LagerKontoKoeb, "A4", 4);
    for (PopupCombo* box : {sales, purchase}) {
        box->aboutToShow = [this, box] { fillAccounts(box); };
        // The list shows number and name; the field keeps the number.
        connect(box, &QComboBox::activated, this, [box](int i) {
            const QString nr = box->itemData(i).toString();
            // The number is set through the event loop, so it lands after the combo has finished
            // its own handling of the chosen row.
            QMetaObject::invokeMethod(
                box, [box, nr] { box->setEditText(nr); }, Qt::QueuedConnection);
        });
    }
    salesAccount_ = sales;
    purchaseAccount_ = purchase;
    ++row;

    // The quantity-discount tiers.
    auto* tiersBox = new QGroupBox(t(caption::LagerFlereRabat), this);
    auto* tiers = new QGridLayout(tiersBox);
    // Row 0 holds the thresholds and row 1 the percents; tier k takes columns 2k (label) and 2k+1
    // (edit), stored at tiers_[2k + j].
    for (int k = 0; k < kTierCount; ++k) {
        for (int j = 0; j < 2; ++j) {
            auto* label =
                new QLabel(t(j == 0 ? caption::LagerRabatVed : caption::LagerRabatPct), tiersBox);
            auto* edit = new QLineEdit(tiersBox);
            edit->setObjectName(QString::fromLatin1(kTierNames[2 * k + j]));
            label->setBuddy(edit);
            tiers->addWidget(label, j, 2 * k);
            tiers->addWidget(edit, j, 2 * k + 1);
            tiers_[2 * k + j] = edit;
        }
    }
    for (int c : {1, 3, 5})
        form->setColumnStretch(c, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(form, 3);
    col->addLayout(middle);
    col->addWidget(tiersBox);

    // The event filter sees the key releases that drive derivation; textEdited fires only on the
    // user's typing, not on setText, so the writes made below do not start priceEdited again.
    for (Field f : {Purchase, Markup, Net, InclVat, FirstPurchase}) {
        fields_[f]->installEventFilter(this);
        connect(fields_[f], &QLineEdit::textEdited, this,
                [this, f](const QString& text) { priceEdited(f, text); });
    }
    // A net price typed by the user is no longer derived, so later edits of purchase price or
    // markup keep it instead of recomputing it.
    connect(fields_[Net], &QLineEdit::textEdited, this, [this] { netDerived_ = false; });
}

StockItemPanel::~StockItemPanel()
{
    for (PopupCombo* box : {supplier_, salesAccount_, purchaseAccount_})
        box->forget();
}

QString StockItemPanel::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void StockItemPanel::say(const MessageText& text)
{
    prompter_.information(QString(), t(text));
}

QString StockItemPanel::numberText(const std::optional<Amount>& a, bool price) const
{
    return stockNumberText(a, price, session_.numberFormat);
}

// Change is shown in price form although it is a percent. The price fields' texts are recorded in
// lastPrice_ after they are set, so a rejected keystroke goes back to the text shown.
void StockItemPanel::showItem(const StockItem& item)
{
    fields_[Number]->setText(item.number);
    fields_[Description]->setText(item.description);
    fields_[Purchase]->setText(numberText(item.purchasePrice, true));
    fields_[Markup]->setText(numberText(item.markup, false));
    fields_[Net]->setText(numberText(item.netPrice, true));
    fields_[InclVat]->setText(numberText(item.priceInclVat, true));
    fields_[FirstPurchase]->setText(numberText(item.firstPurchasePrice, true));
    fields_[Change]->setText(numberText(item.purchaseChange, true));
    fields_[Bought]->setText(numberText(item.bought, false));
    fields_[LowAt]->setText(numberText(item.lowThreshold, false));
    fields_[InStock]->setText(numberText(item.inStock, false));
    fields_[Quick]->setText(numberText(item.quickNumber, false));
    fields_[Unit]->setText(item.unit);
    supplier_->setEditText(item.supplier);
    salesAccount_->setEditText(item.salesAccount);
    purchaseAccount_->setEditText(item.purchaseAccount);
    for (Field f : {Purchase, Markup, Net, InclVat, FirstPurchase})
        lastPrice_[f] = fields_[f]->text();
    for (int k = 0; k < kTierCount; ++k) {
        tiers_[2 * k]->setText(numberText(item.tiers[k].threshold, false));
        tiers_[2 * k + 1]->setText(numberText(item.tiers[k].percent, false));
    }
}

// Numeric fields that are empty stay nothing rather than 0. Once one figure fails, `ok` makes
// every later read return at once, so only one message is shown, the caret stays in the failing
// field (now cleared), and the fields are checked in the order of the reads.
std::optional<StockItem> StockItemPanel::collect(qint64 id)
{
    StockItem item;
    item.id = id;
    item.number = fields_[Number]->text().trimmed();
    item.description = fields_[Description]->text().trimmed();
    item.unit = fields_[Unit]->text().trimmed();
    item.supplier = supplier_->currentText().trimmed();
    item.salesAccount = salesAccount_->currentText().trimmed();
    item.purchaseAccount = purchaseAccount_->currentText().trimmed();
    bool ok = true;
    auto read = [&](QLineEdit* edit, std::optional<Amount>& into) {
        const QString text = edit->text().trimmed();
        if (!ok || text.isEmpty())
            return;
        into = readNumberValue(text, session_.numberFormat);
        if (!into) {
            say(msg::StockWrongCharacters);
            edit->clear();
            edit->setFocus();
            ok = false;
        }
    };
    read(fields_[Purchase], item.purchasePrice);
    read(fields_[Markup], item.markup);
    read(fields_[Net], item.netPrice);
    read(fields_[InclVat], item.priceInclVat);
    read(fields_[FirstPurchase], item.firstPurchasePrice);
    read(fields_[Change], item.purchaseChange);
    read(fields_[Bought], item.bought);
    read(fields_[LowAt], item.lowThreshold);
    read(fields_[InStock], item.inStock);
    read(fields_[Quick], item.quickNumber);
    for (int k = 0; k < kTierCount; ++k) {
        read(tiers_[2 * k], item.tiers[k].threshold);
        read(tiers_[2 * k + 1], item.tiers[k].percent);
    }
    if (!ok)
        return std::nullopt;
    return item;
}

// Number and Description become editable too; the combos are disabled rather than read-only.
void StockItemPanel::setEditing(bool on)
{
    editing_ = on;
    for (QWidget* w : {up_, down_})
        w->setEnabled(on);
    for (QLineEdit* e : fields_)
        e->setReadOnly(!on);
    for (QLineEdit* e : tiers_)
        e->setReadOnly(!on);
    for (QComboBox* c : {supplier_, salesAccount_, purchaseAccount_})
        c->setEnabled(on);
    // Fields the window computes stay the window's.
    fields_[Change]->setReadOnly(true);
    // Entering an edit hides the low-stock label; updateLowStock returns early while editing, so
    // it stays hidden until editing ends and the caller updates it.
    if (on)
        lowStock_->hide();
    addLabel_->setVisible(on);
    add_->setVisible(on);
    // Leaving editing drops any quantity still typed in "Tilføj antal".
    if (!on)
        add_->clear();
}

void StockItemPanel::beginEdit(Field focus)
{
    // A net price shown from the stored item counts as typed, so purchase or markup changes do not
    // overwrite it until a net price is derived in this edit.
    netDerived_ = false;
    fields_[focus]->setFocus();
}

void StockItemPanel::updateLowStock(const StockItem& item)
{
    if (editing_)
        return;
    // Nothing from lowStock (a missing or fractional threshold or count) leaves the label as it
    // was; e.g. threshold 5 and 5 in stock shows it, 6 in stock hides it.
    if (const std::optional<bool> low = lowStock(item))
        lowStock_->setVisible(*low);
}

QString StockItemPanel::addedQuantity() const
{
    return add_->text();
}

// An empty stock field counts as 0, so the up arrow turns it into 1; "3" with the down arrow
// becomes "2". Text that is no number is reported and left as it is.
void StockItemPanel::stepStock(int by)
{
    if (!editing_)
        return;
    StockItem counts;
    const QString text = fields_[InStock]->text().trimmed();
    if (!text.isEmpty())
        counts.inStock = readNumberValue(text, session_.numberFormat);
    if (!text.isEmpty() && !counts.inStock) {
        say(msg::StockWrongCharacters);
        return;
    }
    stepInStock(counts, by);
    fields_[InStock]->setText(numberText(counts.inStock, false));
}

// addQuantity refuses anything but a whole number and then changes nothing, with no message; e.g.
// bought 10, in stock 4 and "5" typed give 15 and 9, and the field is cleared.
void StockItemPanel::addTyped()
{
    if (!editing_)
        return;
    StockItem counts;
    counts.bought = readNumberValue(fields_[Bought]->text(), session_.numberFormat);
    counts.inStock = readNumberValue(fields_[InStock]->text(), session_.numberFormat);
    if (!addQuantity(counts, add_->text()))
        return;
    fields_[Bought]->setText(numberText(counts.bought, false));
    fields_[InStock]->setText(numberText(counts.inStock, false));
    add_->clear();
}

void StockItemPanel::priceEdited(Field field, const QString& text)
{
    // On a warning the edit is undone by restoring lastPrice_; otherwise the field shows r.clean
    // when that differs from what was typed, and r.clean becomes the text to restore.
    const NumberReadResult r = normalizeTypedNumber(text, session_.numberFormat);
    if (r.warning) {
        // The field goes back to its text before the second separator, which stays readable.
        prompter_.warning(QString(), t(*r.warning));
        fields_[field]->setText(lastPrice_[field]);
        return;
    }
    if (r.clean != text)
        fields_[field]->setText(r.clean);
    lastPrice_[field] = r.clean;
}

// The scratch item carries only the price fields and the change, so deriveAfterKey sees the prices
// as currently shown.
void StockItemPanel::priceKeyReleased(Field field)
{
    if (!editing_)
        return;
    QLineEdit* edit = fields_[field];
    const QString typed = edit->text().trimmed();
    // A number still being typed ("-", "1.2") is not yet wrong, and nothing is derived
    // from it; what can never be a number was said when it was typed.
    if (!typed.isEmpty() && !readNumberValue(typed, session_.numberFormat))
        return;
    // A typed price incl. VAT derives nothing, neither net nor change.
    if (field == InclVat)
        return;
    auto value = [&](Field f) {
        return readNumberValue(fields_[f]->text(), session_.numberFormat);
    };
    StockItem item;
    item.purchasePrice = value(Purchase);
    item.markup = value(Markup);
    item.netPrice = value(Net);
    item.priceInclVat = value(InclVat);
    item.firstPurchasePrice = value(FirstPurchase);
    item.purchaseChange = value(Change);
    // A net price this edit derived follows purchase price and markup until one is typed.
    if (netDerived_ && (field == Purchase || field == Markup))
        item.netPrice.reset();
    const StockItem before = item;
    deriveAfterKey(item, priceFieldOf(field), standardSalesVat(set_.connection()));
    // A typed net price is not rewritten, since Net's textEdited cleared netDerived_ and the value
    // does not change; a derived one is written even when equal, and the flag marks it as derived.
    if (item.netPrice != before.netPrice || (netDerived_ && item.netPrice)) {
        fields_[Net]->setText(numberText(item.netPrice, true));
        lastPrice_[Net] = fields_[Net]->text();
        netDerived_ = true;
    }
    if (item.priceInclVat != before.priceInclVat) {
        fields_[InclVat]->setText(numberText(item.priceInclVat, true));
        lastPrice_[InclVat] = fields_[InclVat]->text();
    }
    // Change is read-only and does not pass through priceEdited, so lastPrice_ is not kept for it.
    if (item.purchaseChange != before.purchaseChange)
        fields_[Change]->setText(numberText(item.purchaseChange, true));
}

// Each row shows number and name with the number as its data; the typed text survives the refill
// as in the supplier list.
void StockItemPanel::fillAccounts(PopupCombo* box)
{
    const QString typed = box->currentText();
    box->clear();
    for (const AccountChoice& c : accountChoices(set_.connection()))
        box->addItem(c.number + QStringLiteral("  ") + c.name, c.number);
    box->setEditText(typed);
}

bool StockItemPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps Enter from going on to the field or the window, so it only adds the
    // quantity.
    if (event->type() == QEvent::KeyPress && watched == add_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            addTyped();
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        for (Field f : {Purchase, Markup, Net, InclVat, FirstPurchase})
            if (watched == fields_[f]) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // A Tab release arrives at the field focus has just moved into, where nothing was
                // typed, so it derives nothing.
                if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
                    priceKeyReleased(f);
            }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kolbrix::inventory
