/*
 * Builds and runs the stock window: a grid of all stock items, the StockItemPanel for one item
 * below it, three rows of command buttons and a "Speciel" menu. The window switches between
 * browsing and editing: setEditing enables one widget group and disables the other, and while
 * editing the grid's current row no longer drives the panel. Commands call the register functions,
 * then rebuild the grid with reload, which loads items_ in order_ and reselects an item by ID;
 * items_ and the grid rows share their indexes, so a grid row is read through items_. Callbacks
 * are set from outside, installStockWindow wiring going back, quitting and, when given, the
 * supplier view.
 */
#include "inventory/StockWindow.h"

#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/NumberInput.h"
#include "core/Prompter.h"
#include "inventory/PopupCombo.h"
#include "inventory/StockCaptions.h"
#include "inventory/StockItemPanel.h"
#include "inventory/StockPrices.h"
#include "inventory/StockRegister.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/StoreError.h"
#include "widgets/MainHost.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace kolbrix::inventory
{

// --- the stock window ----------------------------------------------------------------------

StockWindow::StockWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
                         QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter)
{
    setObjectName(QStringLiteral("VarelagerForm"));
    setWindowTitle(t(caption::LagerTitle));
    // build must run before setEditing, which walks the widget lists build fills.
    build();
    setEditing(false);
}

StockWindow::~StockWindow()
{
    // The drop-downs may close while the widgets go; the window's data is gone by then.
    for (PopupCombo* box : {searchNumber_, searchText_})
        box->forget();
}

QString StockWindow::t(const MessageText& text) const
{
    // The session's language is read on every call, so each text follows the language current at
    // that moment.
    return kolbrix::tr(text, session_.language);
}

void StockWindow::say(const MessageText& text)
{
    prompter_.information(QString(), t(text));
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
    // The flag is stored first, then the optional listener learns the new state.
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
    // Stays disabled until setStartImport supplies a starter.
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
    // Nine fixed headers plus a threshold and percent pair for tiers 2 to 5 give 17 columns,
    // matching the cells stockListCells produces; example: the tier 2 pair is headed "2 " followed
    // by each caption.
    for (int k = 2; k <= 5; ++k)
        headers << QString::number(k) + u' ' + t(caption::LagerColRabatVed)
                << QString::number(k) + u' ' + t(caption::LagerColRabatprocent);
    model_->setHorizontalHeaderLabels(headers);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets the user mark several rows, which markedIds hands to the bulk
    // updates.
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->setColumnWidth(1, 220);
    // Moving the current row shows that item in the panel, unless the grid is being refilled or an
    // item is being edited.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrent(); });
    connect(grid_, &QTableView::doubleClicked, this, [this] { editCurrent(); });
    layout->addWidget(grid_, 1);

    // The fields.
    item_ = new StockItemPanel(set_, session_, prompter_, this);
    layout->addWidget(item_);

    // Commands.
    QHBoxLayout* rows[3] = {new QHBoxLayout, new QHBoxLayout, new QHBoxLayout};
    // The column argument is accepted but not used; buttons are placed in order within their row.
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
        // Opening a drop-down fills it in its own order.
        box->aboutToShow = [this, box, order] { fillSearch(box, order); };
        // When the list closes without a pick, the grid is rebuilt in the stored order with the
        // current item kept.
        box->hidden = [this] {
            reload(currentItem() ? std::optional(currentItem()->id) : std::nullopt);
        };
        // Each entry carries the item's ID as its data, so picking one reselects that item after
        // the reload.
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
    // Disabled with a "coming later" tooltip until setStockList installs a list.
    listB->setEnabled(false);
    listB->setToolTip(t(caption::LagerKommerSenere));
    listButton_ = listB;
    for (QHBoxLayout* r : rows)
        layout->addLayout(r);

    // setEditing disables this group while editing and enables the save and cancel pair in its
    // place.
    browseOnly_ = {create,  edit,   del,      prior,     next,  backButton_,   all,        run,
                   updateB, sortNr, sortText, supplierB, grid_, searchNumber_, searchText_};
    editOnly_ = {saveB, cancelB};
}

void StockWindow::open()
{
    store::Connection& conn = set_.connection();
    autoStock_->setChecked(automaticStockControl(conn));
    // The stored order replaces order_, and the item seen last is reselected when it still exists.
    reload(rememberedId_, stockOrder(conn));
}

std::optional<StockItem> StockWindow::currentItem() const
{
    const QModelIndex i = grid_->currentIndex();
    // Guards against a current index past items_, for example while the model is being refilled.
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
    // filling_ keeps showCurrent from reacting to the current-row changes that removing and
    // appending rows cause.
    filling_ = true;
    model_->removeRows(0, model_->rowCount());
    for (const StockItem& item : items_) {
        QList<QStandardItem*> cells;
        for (const QString& text : stockListCells(item, session_.numberFormat))
            cells << new QStandardItem(text);
        model_->appendRow(cells);
    }
    filling_ = false;
    // The first row is the fallback when the requested ID is absent; with no items no row is made
    // current and the panel shows an empty item.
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
    // While editing, the panel keeps the user's entries instead of being overwritten by the grid's
    // row.
    if (filling_ || editing_)
        return;
    const std::optional<StockItem> item = currentItem();
    item_->showItem(item ? *item : StockItem{});
    if (item)
        rememberedId_ = item->id;
    // The empty StockItem also covers the low-stock label when no row is current.
    item_->updateLowStock(item ? *item : StockItem{});
}

void StockWindow::setEditing(bool on)
{
    editing_ = on;
    for (QWidget* w : browseOnly_)
        w->setEnabled(!on);
    for (QWidget* w : editOnly_)
        w->setEnabled(on);
    // The back button stays off while the adjust dialog is open, whatever the editing state.
    if (adjust_ && adjust_->isVisible())
        backButton_->setEnabled(false);
    item_->setEditing(on);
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
    // before_ is the row reselected when the new item is cancelled; an editedId_ of 0 tells
    // collect and saveItem that the item is new.
    before_ = currentItem() ? std::optional(currentItem()->id) : std::nullopt;
    editedId_ = 0;
    setEditing(true);
    item_->showItem(newItem(set_.paths()));
    item_->beginEdit(StockItemPanel::Purchase);
}

void StockWindow::editCurrent()
{
    if (editing_)
        return;
    const std::optional<StockItem> item = currentItem();
    // A blank row is as good as none: there is nothing to edit.
    if (!item || isBlank(*item)) {
        say(msg::StockNothingToEdit);
        return;
    }
    before_ = item->id;
    editedId_ = item->id;
    setEditing(true);
    item_->beginEdit(StockItemPanel::Number);
}

void StockWindow::save()
{
    std::optional<StockItem> item = item_->collect(editedId_);
    // When collect gives nothing, or the save does not succeed, the window stays in editing so the
    // entries are kept.
    if (!item)
        return;
    if (saveItem(set_.connection(), *item, prompter_, session_.language, item_->addedQuantity()) !=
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
    // Back to the row that was current before editing began.
    reload(before_);
}

void StockWindow::deleteAll()
{
    if (editing_)
        return;
    try {
        // The outcome is not needed here; the reload below shows whatever is left.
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
    // When nothing was deleted the same item stays selected; after a delete the same row position
    // is reselected, clamped to the last row: deleting row 4 of rows 0 to 4 leaves rows 0 to 3 and
    // selects row 3.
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
    // A step past either end does nothing; a step that moves the current row shows the item
    // through the current-row signal.
    if (row >= 0 && row < model_->rowCount())
        grid_->setCurrentIndex(model_->index(row, 0));
}

void StockWindow::sortBy(StockOrder order)
{
    // The order is stored before reloading, so the pick lists and later sessions sort the same
    // way.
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
    // Remembered so that the window reselects this item when it is opened again.
    rememberedId_ = item->id;
    if (showSupplier_)
        showSupplier_(item->supplier);
}

void StockWindow::fillSearch(PopupCombo* box, StockOrder order)
{
    const std::optional<StockItem> current = currentItem();
    // The list switches the window to its own order while it is open.
    reload(current ? std::optional(current->id) : std::nullopt, order);
    // order_ goes back to the stored order while the grid still shows the list's order, so the
    // reload when the list closes returns the grid to the stored order.
    order_ = stockOrder(set_.connection());
    box->clear();
    for (const StockItem& item : items_) {
        const QString price = stockNumberText(item.netPrice, true, session_.numberFormat);
        box->addItem(order == StockOrder::ByNumber
                         ? item.number + QStringLiteral("  ") + item.description + u' ' + price
                         : item.description + QStringLiteral("  ") + item.number + u' ' + price,
                     item.id);
    }
}

void StockWindow::markAll()
{
    // Selecting all is refused while editing, when the grid is disabled anyway.
    if (!editing_)
        grid_->selectAll();
}

void StockWindow::adjustPurchase(const QString& percentText)
{
    // Text that is not a number stops here, before any question is asked.
    const std::optional<Amount> p = readNumberValue(percentText, session_.numberFormat);
    if (!p) {
        say(msg::StockWrongCharacters);
        return;
    }
    const std::vector<qint64> ids = markedIds();
    const std::optional<StockItem> item = currentItem();
    // With no marked rows the walk has nothing to change but still returns a count of 0, which
    // reloads the grid.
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
    // The unit is trimmed before its length is checked and stored.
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
    // After the refresh every row is marked and the percentage field emptied.
    grid_->selectAll();
    percent_->clear();
}

void StockWindow::openAdjustWindow()
{
    // Created once and reused on each later open.
    if (!adjust_)
        adjust_ = new StockAdjustDialog(*this, session_.language);
    adjust_->show();
    adjust_->raise();
    backButton_->setEnabled(false);
    // UniqueConnection keeps repeated opens from adding the same handler again; when the dialog
    // closes, the back button follows the editing state.
    connect(
        adjust_, &QDialog::finished, this, [this] { backButton_->setEnabled(!editing_); },
        Qt::UniqueConnection);
}

void StockWindow::closeEvent(QCloseEvent* event)
{
    // Closing by the frame ends the program, as the main window's exit does.
    if (quit_) {
        // The close is ignored and handed to the quit callback, which leaves the decision to the
        // main window.
        event->ignore();
        quit_();
        return;
    }
    QWidget::closeEvent(event);
}

// --- installation --------------------------------------------------------------------------

void StockWindow::setStockList(std::function<void()> list)
{
    stockList_ = std::move(list);
    listButton_->setEnabled(bool(stockList_));
    // Clears the "coming later" tooltip whether or not a list was given.
    listButton_->setToolTip(QString());
}

void StockWindow::setStartImport(std::function<void()> start)
{
    startImport_ = std::move(start);
    importButton_->setEnabled(bool(startImport_));
    // The button and the menu entry follow the same starter, so both are enabled or disabled
    // together.
    importAction_->setEnabled(bool(startImport_));
}

StockWindow* installStockWindow(MainHost& main, store::ActiveSet& set, Session& session,
                                Prompter& prompter,
                                const std::function<void(const QString&)>& showSupplier)
{
    auto* stock = new StockWindow(set, session, prompter, main.widget());
    // The window is a top-level window while keeping the main widget as its parent.
    stock->setWindowFlag(Qt::Window);
    // The callbacks hold main by reference, so the main host must outlive this window.
    stock->setBackToMain([&main, stock] { main.backToMain(stock); });
    stock->setQuit([&main, stock] {
        main.backToMain(stock);
        // Going back first, then closing the main widget, which asks whether the program should
        // end.
        main.widget()->close(); // asks "Skal Moradel afsluttes?"
    });
    if (showSupplier)
        stock->setShowSupplier([&main, stock, showSupplier](const QString& name) {
            main.backToMain(stock);
            showSupplier(name);
        });
    main.setSideAction(QStringLiteral("VarelagerSB"), [&main, stock] {
        // Each press of the side button reloads the data before the window replaces the main view.
        stock->open();
        main.showInstead(stock);
    });
    return stock;
}

} // namespace kolbrix::inventory
