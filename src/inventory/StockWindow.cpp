#include "inventory/StockWindow.h"

#include "widgets/MainHost.h"
#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/NumberInput.h"
#include "core/Prompter.h"
#include "inventory/StockCaptions.h"
#include "inventory/StockPrices.h"
#include "inventory/StockRegister.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/StoreError.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace kolbrix::inventory
{

namespace
{

// A drop-down that tells when its list opens and closes, so that it can be filled afresh.
class PopupCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> aboutToShow;
    std::function<void()> hidden;

    void showPopup() override
    {
        if (aboutToShow)
            aboutToShow();
        open_ = true;
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (std::exchange(open_, false) && hidden)
            hidden();
    }
    void forget()
    {
        aboutToShow = nullptr;
        hidden = nullptr;
    }

private:
    bool open_ = false;
};

struct FieldDef {
    StockWindow::Field field;
    const char* name; // the table's field, also the widget's object name
    const MessageText* caption;
};
const FieldDef kFields[] = {
    {StockWindow::Number, "Varenummer", &caption::LagerVarenummer},
    {StockWindow::Description, "Varebeskrivelse", &caption::LagerVarebeskrivelse},
    {StockWindow::Purchase, "Nr1", &caption::LagerIndkoebspris},
    {StockWindow::Markup, "Nr2", &caption::LagerMarkup},
    {StockWindow::Net, "StkPris", &caption::LagerNettopris},
    {StockWindow::InclVat, "Nr3", &caption::LagerSalgspris},
    {StockWindow::FirstPurchase, "Nr4", &caption::LagerFoersteIndkoeb},
    {StockWindow::Change, "Nr5", &caption::LagerAendring},
    {StockWindow::Bought, "Nr6", &caption::LagerIndkoebtAntal},
    {StockWindow::LowAt, "Nr7", &caption::LagerLavVed},
    {StockWindow::InStock, "Nr8", &caption::LagerAntalNu},
    {StockWindow::Quick, "Nr10", &caption::LagerQuick},
    {StockWindow::Unit, "A2", &caption::LagerEnhed},
};

const char* const kTierNames[10] = {"Rabat", "Rabatprocent", "Nr13", "Nr14", "Nr15",
                                    "Nr16",  "Nr17",         "Nr18", "Nr19", "Nr20"};

PriceField priceFieldOf(StockWindow::Field f)
{
    switch (f) {
    case StockWindow::Purchase:
        return PriceField::Purchase;
    case StockWindow::Markup:
        return PriceField::Markup;
    case StockWindow::Net:
        return PriceField::Net;
    case StockWindow::FirstPurchase:
        return PriceField::FirstPurchase;
    default:
        return PriceField::InclVat;
    }
}

} // namespace

// --- the stock window ----------------------------------------------------------------------

StockWindow::StockWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
                         QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter)
{
    setObjectName(QStringLiteral("VarelagerForm"));
    setWindowTitle(t(caption::LagerTitle));
    build();
    setEditing(false);
}

StockWindow::~StockWindow()
{
    // The drop-downs may close while the widgets go; the window's data is gone by then.
    for (QComboBox* box : {searchNumber_, searchText_, supplier_, salesAccount_, purchaseAccount_})
        static_cast<PopupCombo*>(box)->forget();
}

QString StockWindow::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void StockWindow::say(const MessageText& text)
{
    prompter_.information(QString(), t(text));
}

QString StockWindow::numberText(const std::optional<Amount>& a, bool price) const
{
    if (!a)
        return {};
    if (price)
        return formatAmount(*a, session_.numberFormat, false);
    // Quantities, percentages and quick numbers as short as they are.
    QString s = formatAmount(*a, session_.numberFormat, false);
    if (a->tenThousandths() % Amount::Scale == 0)
        return s.left(s.size() - 3);
    const QString four = QString::number(a->toDouble(), 'f', 4);
    QString trimmed = four;
    while (trimmed.endsWith(u'0'))
        trimmed.chop(1);
    return trimmed.replace(u'.', decimalSeparator(session_.numberFormat));
}

void StockWindow::build()
{
    auto* layout = new QVBoxLayout(this);

    // The menu "Speciel".
    auto* bar = new QMenuBar(this);
    QMenu* special = bar->addMenu(t(caption::LagerSpeciel));
    special->setObjectName(QStringLiteral("Speciel1"));
    autoStock_ = special->addAction(t(caption::LagerAutoStyring));
    autoStock_->setObjectName(QStringLiteral("Brugautomatisklagerstyring1"));
    autoStock_->setCheckable(true);
    connect(autoStock_, &QAction::triggered, this, [this](bool on) {
        setAutomaticStockControl(set_.connection(), on);
        if (autoStockChanged_)
            autoStockChanged_(on);
    });
    special->addSeparator();
    sortNumber_ = special->addAction(t(caption::LagerSortNummer));
    sortNumber_->setObjectName(QStringLiteral("Sortrefternummer1"));
    sortText_ = special->addAction(t(caption::LagerSortBeskrivelse));
    sortText_->setObjectName(QStringLiteral("Sortrefterbeskrivelse1"));
    for (QAction* a : {sortNumber_, sortText_})
        a->setCheckable(true);
    connect(sortNumber_, &QAction::triggered, this, [this] { sortBy(StockOrder::ByNumber); });
    connect(sortText_, &QAction::triggered, this, [this] { sortBy(StockOrder::ByDescription); });
    special->addSeparator();
    QAction* adjust = special->addAction(t(caption::LagerJuster));
    adjust->setObjectName(QStringLiteral("Justerindkbspris1"));
    connect(adjust, &QAction::triggered, this, [this] { openAdjustWindow(); });
    importAction_ = special->addAction(t(caption::LagerImporterVarelager));
    importAction_->setObjectName(QStringLiteral("Importervarelager1"));
    importAction_->setEnabled(false); // until the import tool can be started
    connect(importAction_, &QAction::triggered, this, [this] {
        if (startImport_)
            startImport_();
    });
    QAction* update = special->addAction(t(caption::LagerOpdaterImportMenu));
    update->setObjectName(QStringLiteral("Opdaterimport1"));
    connect(update, &QAction::triggered, this, [this] { refreshImport(); });
    QAction* wipe = special->addAction(t(caption::LagerSletHele));
    wipe->setObjectName(QStringLiteral("Slethelevarelageret1"));
    connect(wipe, &QAction::triggered, this, [this] { deleteAll(); });
    layout->setMenuBar(bar);

    // The list.
    model_ = new QStandardItemModel(this);
    QStringList headers{t(caption::LagerVarenummer),     t(caption::LagerVarebeskrivelse),
                        t(caption::LagerNettopris),      t(caption::LagerColInclMoms),
                        t(caption::LagerAntalNu),        t(caption::LagerColLavVed),
                        t(caption::LagerLeverandoer),    t(caption::LagerColRabatVed),
                        t(caption::LagerColRabatprocent)};
    for (int k = 2; k <= 5; ++k)
        headers << QString::number(k) + u' ' + t(caption::LagerColRabatVed)
                << QString::number(k) + u' ' + t(caption::LagerColRabatprocent);
    model_->setHorizontalHeaderLabels(headers);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->setColumnWidth(1, 220);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrent(); });
    connect(grid_, &QTableView::doubleClicked, this, [this] { editCurrent(); });
    layout->addWidget(grid_, 1);

    // The fields.
    auto* form = new QGridLayout;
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
    form->addWidget(fields_[Description], row, 3, 1, 3);
    ++row;
    addField(kFields[Purchase], row, 0);
    addField(kFields[Markup], row, 2);
    auto* markupDefault = new QPushButton(t(caption::LagerStandardMarkup), this);
    markupDefault->setObjectName(QStringLiteral("AvanceSB"));
    markupDefault->setToolTip(t(caption::LagerStandardMarkupTip));
    connect(markupDefault, &QPushButton::clicked, this, [this] { storeMarkupDefault(); });
    form->addWidget(markupDefault, row, 4);
    ++row;
    addField(kFields[Net], row, 0);
    addField(kFields[InclVat], row, 2);
    ++row;
    addField(kFields[FirstPurchase], row, 0);
    addField(kFields[Change], row, 2);
    ++row;
    addField(kFields[Bought], row, 0);
    lowAtLabel_ = addField(kFields[LowAt], row, 2);
    ++row;
    addField(kFields[InStock], row, 0);
    auto* up = new QToolButton(this);
    up->setObjectName(QStringLiteral("OpSB"));
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(this);
    down->setObjectName(QStringLiteral("NedSB"));
    down->setArrowType(Qt::DownArrow);
    connect(up, &QToolButton::clicked, this, [this] { stepStock(1); });
    connect(down, &QToolButton::clicked, this, [this] { stepStock(-1); });
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(up);
    arrows->addWidget(down);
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
        box->setInsertPolicy(QComboBox::NoInsert);
        auto* label = new QLabel(t(text), this);
        label->setBuddy(box);
        form->addWidget(label, row, col);
        form->addWidget(box, row, col + 1);
        return box;
    };
    auto* supplier = combo(caption::LagerLeverandoer, "A1", 0);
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
    layout->addLayout(middle);
    layout->addWidget(tiersBox);

    for (Field f : {Purchase, Markup, Net, InclVat, FirstPurchase}) {
        fields_[f]->installEventFilter(this);
        connect(fields_[f], &QLineEdit::textEdited, this,
                [this, f](const QString& text) { priceEdited(f, text); });
    }
    connect(fields_[Net], &QLineEdit::textEdited, this, [this] { netDerived_ = false; });

    // Commands.
    QHBoxLayout* rows[3] = {new QHBoxLayout, new QHBoxLayout, new QHBoxLayout};
    auto button = [&](const MessageText& text, const char* name, int r, int c,
                      std::function<void()> slot) {
        auto* b = new QPushButton(t(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, std::move(slot));
        (void)c;
        rows[r]->addWidget(b);
        return b;
    };
    auto* create = button(caption::LagerOpretNy, "OpretSB", 0, 0, [this] { createNew(); });
    auto* edit = button(caption::LagerRediger, "RedigerSB", 0, 1, [this] { editCurrent(); });
    auto* saveB = button(caption::LagerGem, "GemSB", 0, 2, [this] { save(); });
    auto* cancelB = button(caption::LagerAnnuller, "AnnullerSB", 0, 3, [this] { cancel(); });
    auto* del = button(caption::LagerSlet, "SletSB", 0, 4, [this] { deleteCurrent(); });
    auto* prior = button(caption::LagerForrige, "ForrigeSB", 0, 5, [this] { step(-1); });
    auto* next = button(caption::LagerNaeste, "NaesteSB", 0, 6, [this] { step(1); });
    backButton_ = button(caption::LagerKartotek, "KartotekSB", 0, 7, [this] {
        if (back_)
            back_();
    });
    auto* all = button(caption::LagerMarkerAlt, "MarkerAltSB", 1, 0, [this] { markAll(); });
    auto* percentLabel = new QLabel(t(caption::LagerProcentaendring), this);
    percent_ = new QLineEdit(this);
    percent_->setObjectName(QStringLiteral("ProcentEdit"));
    percentLabel->setBuddy(percent_);
    percent_->setMaximumWidth(90);
    rows[1]->addWidget(percentLabel);
    rows[1]->addWidget(percent_);
    auto* run = button(caption::LagerUdfoer, "UdfoerSB", 1, 3,
                       [this] { adjustPurchase(percent_->text()); });
    importButton_ = button(caption::LagerImporter, "ImporterSB", 1, 4, [this] {
        if (startImport_)
            startImport_();
    });
    importButton_->setEnabled(false);
    auto* updateB =
        button(caption::LagerOpdaterImport, "OpdaterImportSB", 1, 5, [this] { refreshImport(); });
    auto* sortNr = button(caption::LagerSorterNr, "SorterNrSB", 1, 6,
                          [this] { sortBy(StockOrder::ByNumber); });
    auto* sortText = button(caption::LagerSorterBeskriv, "SorterBeskrivSB", 1, 7,
                            [this] { sortBy(StockOrder::ByDescription); });
    auto* supplierB =
        button(caption::LagerVisLeverandoer, "VisLeverandoerSB", 2, 0, [this] { showSupplier(); });

    auto searchBox = [&](const MessageText& text, const char* name, int col, StockOrder order) {
        auto* label = new QLabel(t(text), this);
        auto* box = new PopupCombo(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMinimumWidth(160);
        label->setBuddy(box);
        (void)col;
        rows[2]->addWidget(label);
        rows[2]->addWidget(box, 1);
        box->aboutToShow = [this, box, order] { fillSearch(box, order); };
        box->hidden = [this] {
            reload(currentItem() ? std::optional(currentItem()->id) : std::nullopt);
        };
        connect(box, &QComboBox::activated, this, [this, box](int i) {
            const qint64 id = box->itemData(i).toLongLong();
            reload(id);
        });
        return box;
    };
    searchNumber_ = searchBox(caption::LagerSoegNummer, "SoegNummer", 1, StockOrder::ByNumber);
    searchText_ =
        searchBox(caption::LagerSoegBeskrivelse, "SoegBeskrivelse", 4, StockOrder::ByDescription);
    rows[2]->addStretch();
    auto* listB = button(caption::LagerLagerliste, "LagerlisteSB", 2, 7, [this] {
        if (stockList_)
            stockList_();
    });
    listB->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    listB->setEnabled(false);
    listB->setToolTip(t(caption::LagerKommerSenere));
    listButton_ = listB;
    for (QHBoxLayout* r : rows)
        layout->addLayout(r);

    browseOnly_ = {create,  edit,   del,      prior,     next,  backButton_,   all,        run,
                   updateB, sortNr, sortText, supplierB, grid_, searchNumber_, searchText_};
    editOnly_ = {saveB, cancelB, up, down};
}

void StockWindow::open()
{
    store::Connection& conn = set_.connection();
    autoStock_->setChecked(automaticStockControl(conn));
    reload(rememberedId_, stockOrder(conn));
}

std::optional<StockItem> StockWindow::currentItem() const
{
    const QModelIndex i = grid_->currentIndex();
    if (!i.isValid() || i.row() >= int(items_.size()))
        return std::nullopt;
    return items_[size_t(i.row())];
}

void StockWindow::reload(std::optional<qint64> select, std::optional<StockOrder> order)
{
    if (order)
        order_ = *order;
    sortNumber_->setChecked(order_ == StockOrder::ByNumber);
    sortText_->setChecked(order_ == StockOrder::ByDescription);
    items_ = loadItems(set_.connection(), order_);
    filling_ = true;
    model_->removeRows(0, model_->rowCount());
    for (const StockItem& item : items_) {
        QList<QStandardItem*> cells;
        auto cell = [&](const QString& s) { cells << new QStandardItem(s); };
        cell(item.number);
        cell(item.description);
        // Prices as the stock list prints them, with thousands separators.
        for (const std::optional<Amount>& price : {item.netPrice, item.priceInclVat})
            cell(price ? formatAmount(*price, session_.numberFormat, true) : QString());
        cell(numberText(item.inStock, false));
        cell(numberText(item.lowThreshold, false));
        cell(item.supplier);
        for (const QuantityDiscount& tier : item.tiers) {
            cell(numberText(tier.threshold, false));
            cell(numberText(tier.percent, false));
        }
        model_->appendRow(cells);
    }
    filling_ = false;
    int row = items_.empty() ? -1 : 0;
    for (size_t i = 0; select && i < items_.size(); ++i)
        if (items_[i].id == *select)
            row = int(i);
    if (row >= 0) {
        grid_->setCurrentIndex(model_->index(row, 0));
        grid_->scrollTo(model_->index(row, 0));
    }
    showCurrent();
}

void StockWindow::showCurrent()
{
    if (filling_ || editing_)
        return;
    const std::optional<StockItem> item = currentItem();
    showItem(item ? *item : StockItem{});
    if (item)
        rememberedId_ = item->id;
    updateLowStock(item ? *item : StockItem{});
}

void StockWindow::showItem(const StockItem& item)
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

std::optional<StockItem> StockWindow::collect()
{
    StockItem item;
    item.id = editedId_;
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

void StockWindow::setEditing(bool on)
{
    editing_ = on;
    for (QWidget* w : browseOnly_)
        w->setEnabled(!on);
    for (QWidget* w : editOnly_)
        w->setEnabled(on);
    if (adjust_ && adjust_->isVisible())
        backButton_->setEnabled(false);
    for (QLineEdit* e : fields_)
        e->setReadOnly(!on);
    for (QLineEdit* e : tiers_)
        e->setReadOnly(!on);
    for (QComboBox* c : {supplier_, salesAccount_, purchaseAccount_})
        c->setEnabled(on);
    // Fields the window computes stay the window's.
    fields_[Change]->setReadOnly(true);
    if (on)
        lowStock_->hide();
    addLabel_->setVisible(on);
    add_->setVisible(on);
    if (!on)
        add_->clear();
}

void StockWindow::updateLowStock(const StockItem& item)
{
    if (editing_)
        return;
    if (const std::optional<bool> low = lowStock(item))
        lowStock_->setVisible(*low);
}

std::vector<qint64> StockWindow::markedIds() const
{
    std::vector<qint64> ids;
    for (const QModelIndex& i : grid_->selectionModel()->selectedRows())
        if (i.row() < int(items_.size()))
            ids.push_back(items_[size_t(i.row())].id);
    return ids;
}

// --- handlers ------------------------------------------------------------------------------

void StockWindow::createNew()
{
    before_ = currentItem() ? std::optional(currentItem()->id) : std::nullopt;
    editedId_ = 0;
    setEditing(true);
    showItem(newItem(set_.paths()));
    netDerived_ = false;
    fields_[Purchase]->setFocus();
}

void StockWindow::editCurrent()
{
    if (editing_)
        return;
    const std::optional<StockItem> item = currentItem();
    if (!item || isBlank(*item)) {
        say(msg::StockNothingToEdit);
        return;
    }
    before_ = item->id;
    editedId_ = item->id;
    setEditing(true);
    netDerived_ = false;
    fields_[Number]->setFocus();
}

void StockWindow::save()
{
    std::optional<StockItem> item = collect();
    if (!item)
        return;
    if (saveItem(set_.connection(), *item, prompter_, session_.language, add_->text()) !=
        SaveOutcome::Saved)
        return;
    setEditing(false);
    reload(item->id);
}

void StockWindow::cancel()
{
    if (!prompter_.yesNo(QString(), t(msg::StockCancelQuestion)))
        return;
    setEditing(false);
    reload(before_);
}

void StockWindow::deleteAll()
{
    if (editing_)
        return;
    try {
        deleteAllItems(set_.connection(), prompter_, session_.language);
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
    }
    reload(std::nullopt);
    showCurrent();
}

void StockWindow::deleteCurrent()
{
    const std::optional<StockItem> item = currentItem();
    const int row = grid_->currentIndex().row();
    if (!deleteItem(set_.connection(), item, prompter_, session_.language) && item)
        return reload(item->id);
    reload(std::nullopt);
    if (row >= 0 && model_->rowCount() > 0) {
        grid_->setCurrentIndex(model_->index(std::min(row, model_->rowCount() - 1), 0));
        showCurrent();
    }
}

void StockWindow::step(int by)
{
    const int row = grid_->currentIndex().row() + by;
    if (row >= 0 && row < model_->rowCount())
        grid_->setCurrentIndex(model_->index(row, 0));
}

void StockWindow::sortBy(StockOrder order)
{
    setStockOrder(set_.connection(), order);
    const std::optional<StockItem> item = currentItem();
    reload(item ? std::optional(item->id) : std::nullopt, order);
}

void StockWindow::showSupplier()
{
    const std::optional<StockItem> item = currentItem();
    if (!item || item->supplier.trimmed().isEmpty()) {
        say(msg::StockSupplierMissing);
        return;
    }
    rememberedId_ = item->id;
    if (showSupplier_)
        showSupplier_(item->supplier);
}

void StockWindow::stepStock(int by)
{
    if (!editing_)
        return;
    std::optional<Amount> n;
    const QString text = fields_[InStock]->text().trimmed();
    if (!text.isEmpty())
        n = readNumberValue(text, session_.numberFormat);
    if (!text.isEmpty() && !n) {
        say(msg::StockWrongCharacters);
        return;
    }
    fields_[InStock]->setText(numberText(n.value_or(Amount()) + Amount(by, 0), false));
}

void StockWindow::addTyped()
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

void StockWindow::storeMarkupDefault()
{
    storeDefaultMarkup(set_.paths(), fields_[Markup]->text(), prompter_, session_.language);
}

void StockWindow::priceEdited(Field field, const QString& text)
{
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

void StockWindow::priceKeyReleased(Field field)
{
    if (!editing_)
        return;
    QLineEdit* edit = fields_[field];
    const QString typed = edit->text().trimmed();
    // A number still being typed ("-", "1.2") is not yet wrong, and nothing is derived
    // from it; what can never be a number was said when it was typed.
    if (!typed.isEmpty() && !readNumberValue(typed, session_.numberFormat))
        return;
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
    if (item.netPrice != before.netPrice || (netDerived_ && item.netPrice)) {
        fields_[Net]->setText(numberText(item.netPrice, true));
        lastPrice_[Net] = fields_[Net]->text();
        netDerived_ = true;
    }
    if (item.priceInclVat != before.priceInclVat) {
        fields_[InclVat]->setText(numberText(item.priceInclVat, true));
        lastPrice_[InclVat] = fields_[InclVat]->text();
    }
    if (item.purchaseChange != before.purchaseChange)
        fields_[Change]->setText(numberText(item.purchaseChange, true));
}

void StockWindow::fillAccounts(QComboBox* box)
{
    const QString typed = box->currentText();
    box->clear();
    for (const AccountChoice& c : accountChoices(set_.connection()))
        box->addItem(c.number + QStringLiteral("  ") + c.name, c.number);
    box->setEditText(typed);
}

void StockWindow::fillSearch(QComboBox* box, StockOrder order)
{
    const std::optional<StockItem> current = currentItem();
    // The list switches the window to its own order while it is open.
    reload(current ? std::optional(current->id) : std::nullopt, order);
    order_ = stockOrder(set_.connection());
    box->clear();
    for (const StockItem& item : items_) {
        const QString price = numberText(item.netPrice, true);
        box->addItem(order == StockOrder::ByNumber
                         ? item.number + QStringLiteral("  ") + item.description + u' ' + price
                         : item.description + QStringLiteral("  ") + item.number + u' ' + price,
                     item.id);
    }
}

void StockWindow::markAll()
{
    if (!editing_)
        grid_->selectAll();
}

void StockWindow::adjustPurchase(const QString& percentText)
{
    const std::optional<Amount> p = readNumberValue(percentText, session_.numberFormat);
    if (!p) {
        say(msg::StockWrongCharacters);
        return;
    }
    const std::vector<qint64> ids = markedIds();
    const std::optional<StockItem> item = currentItem();
    if (adjustPurchasePrices(set_.connection(), ids, *p, standardSalesVat(set_.connection()),
                             prompter_, session_.language))
        reload(item ? std::optional(item->id) : std::nullopt);
}

void StockWindow::adjustMarkup(const QString& percentText)
{
    const std::optional<Amount> m = readNumberValue(percentText, session_.numberFormat);
    if (!m) {
        say(msg::StockWrongCharacters);
        return;
    }
    const std::optional<StockItem> item = currentItem();
    if (setMarkup(set_.connection(), markedIds(), *m, standardSalesVat(set_.connection()),
                  prompter_, session_.language))
        reload(item ? std::optional(item->id) : std::nullopt);
}

void StockWindow::adjustUnit(const QString& unit)
{
    const std::optional<StockItem> item = currentItem();
    if (setUnit(set_.connection(), markedIds(), unit.trimmed(), prompter_, session_.language))
        reload(item ? std::optional(item->id) : std::nullopt);
}

void StockWindow::refreshImport()
{
    if (editing_)
        return;
    const std::optional<StockItem> item = currentItem();
    if (!refreshDerivedPrices(set_.connection(), standardSalesVat(set_.connection()), prompter_,
                              session_.language))
        return;
    reload(item ? std::optional(item->id) : std::nullopt);
    grid_->selectAll();
    percent_->clear();
}

void StockWindow::openAdjustWindow()
{
    if (!adjust_)
        adjust_ = new StockAdjustDialog(*this, session_.language);
    adjust_->show();
    adjust_->raise();
    backButton_->setEnabled(false);
    connect(
        adjust_, &QDialog::finished, this, [this] { backButton_->setEnabled(!editing_); },
        Qt::UniqueConnection);
}

bool StockWindow::eventFilter(QObject* watched, QEvent* event)
{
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
                if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
                    priceKeyReleased(f);
            }
    }
    return QWidget::eventFilter(watched, event);
}

void StockWindow::closeEvent(QCloseEvent* event)
{
    // Closing by the frame ends the program, as the main window's exit does.
    if (quit_) {
        event->ignore();
        quit_();
        return;
    }
    QWidget::closeEvent(event);
}

// --- the bulk window -----------------------------------------------------------------------

StockAdjustDialog::StockAdjustDialog(StockWindow& stock, Language lang) : QDialog(&stock)
{
    auto t = [lang](const MessageText& m) { return kolbrix::tr(m, lang); };
    setObjectName(QStringLiteral("LagerIniForm"));
    setWindowTitle(t(caption::JusteringTitle));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    auto page = [&](const MessageText& title, const MessageText& text, const char* name,
                    std::function<void(const QString&)> run) {
        auto* w = new QWidget(tabs);
        auto* l = new QGridLayout(w);
        auto* label = new QLabel(t(text), w);
        auto* edit = new QLineEdit(w);
        edit->setObjectName(QString::fromLatin1(name));
        label->setBuddy(edit);
        auto* all = new QPushButton(t(caption::JusteringMarkerAlt), w);
        all->setObjectName(QString::fromLatin1(name) + QStringLiteral("MarkerAlt"));
        auto* go = new QPushButton(t(caption::LagerUdfoer), w);
        go->setObjectName(QString::fromLatin1(name) + QStringLiteral("Udfoer"));
        connect(all, &QPushButton::clicked, this, [&stock] { stock.markAll(); });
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

// --- the item pick list --------------------------------------------------------------------

ItemPickDialog::ItemPickDialog(store::Connection& conn, const Session& session, bool purchase,
                               QWidget* parent)
    : QDialog(parent)
{
    auto t = [&](const MessageText& m) { return kolbrix::tr(m, session.language); };
    setObjectName(QStringLiteral("VarePickDialog"));
    setWindowTitle(t(caption::VareValgTitle));
    const StockOrder order = purchase ? StockOrder::ByNumber : stockOrder(conn);
    const bool textFirst = order == StockOrder::ByDescription;

    auto* model = new QStandardItemModel(this);
    const QString priceCaption =
        purchase ? t(caption::LagerIndkoebspris) : t(caption::VareValgStkPris);
    model->setHorizontalHeaderLabels(
        textFirst ? QStringList{t(caption::LagerVarebeskrivelse), t(caption::LagerVarenummer),
                                priceCaption}
                  : QStringList{t(caption::LagerVarenummer), t(caption::LagerVarebeskrivelse),
                                priceCaption});
    for (const StockItem& item : loadItems(conn, order)) {
        const std::optional<Amount> price = purchase ? item.purchasePrice : item.netPrice;
        auto* number = new QStandardItem(item.number);
        auto* text = new QStandardItem(item.description);
        auto* p =
            new QStandardItem(price ? formatAmount(*price, session.numberFormat, true) : QString());
        p->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setData(item.number, Qt::UserRole);
        text->setData(item.number, Qt::UserRole);
        model->appendRow(textFirst ? QList<QStandardItem*>{text, number, p}
                                   : QList<QStandardItem*>{number, text, p});
    }
    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(model);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy_->setFilterKeyColumn(-1);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(t(caption::VareValgSoeg), this);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("VareFilter"));
    label->setBuddy(filter_);
    top->addWidget(label);
    top->addWidget(filter_, 1);
    layout->addLayout(top);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("VareListe"));
    list_->setModel(proxy_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(textFirst ? 0 : 1, 260);
    layout->addWidget(list_, 1);
    if (proxy_->rowCount() > 0)
        list_->setCurrentIndex(proxy_->index(0, 0));

    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        proxy_->setFilterFixedString(text.trimmed());
        if (proxy_->rowCount() > 0)
            list_->setCurrentIndex(proxy_->index(0, 0));
    });
    connect(list_, &QTableView::activated, this, [this] { pick(); });
    filter_->installEventFilter(this);
    list_->installEventFilter(this);
    resize(560, 420);
}

void ItemPickDialog::pick()
{
    const QModelIndex i = list_->currentIndex();
    if (!i.isValid())
        return;
    chosen_ = proxy_->index(i.row(), 0).data(Qt::UserRole).toString();
    accept();
}

bool ItemPickDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pick();
            return true;
        }
        // Up and down in the filter move in the list.
        if (watched == filter_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const int row = list_->currentIndex().row() + (key->key() == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < proxy_->rowCount())
                list_->setCurrentIndex(proxy_->index(row, 0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> pickItem(QWidget* parent, store::Connection& conn, const Session& session,
                                bool purchase)
{
    ItemPickDialog dialog(conn, session, purchase, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

// --- installation --------------------------------------------------------------------------

void StockWindow::setStockList(std::function<void()> list)
{
    stockList_ = std::move(list);
    listButton_->setEnabled(bool(stockList_));
    listButton_->setToolTip(QString());
}

void StockWindow::setStartImport(std::function<void()> start)
{
    startImport_ = std::move(start);
    importButton_->setEnabled(bool(startImport_));
    importAction_->setEnabled(bool(startImport_));
}

StockWindow* installStockWindow(MainHost& main, store::ActiveSet& set, Session& session,
                                Prompter& prompter,
                                std::function<void(const QString&)> showSupplier)
{
    auto* stock = new StockWindow(set, session, prompter, main.widget());
    stock->setWindowFlag(Qt::Window);
    stock->setBackToMain([&main, stock] { main.backToMain(stock); });
    stock->setQuit([&main, stock] {
        main.backToMain(stock);
        main.widget()->close(); // asks "Skal Moradel afsluttes?"
    });
    if (showSupplier)
        stock->setShowSupplier([&main, stock, showSupplier](const QString& name) {
            main.backToMain(stock);
            showSupplier(name);
        });
    main.setSideAction(QStringLiteral("VarelagerSB"), [&main, stock] {
        stock->open();
        main.showInstead(stock);
    });
    return stock;
}

} // namespace kolbrix::inventory
