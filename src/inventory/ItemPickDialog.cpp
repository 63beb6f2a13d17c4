/*
 * Builds the modal item pick list. The constructor loads every stock item into a three-column
 * standard model and wraps it in a case-insensitive proxy that filters on all columns. It shows
 * that proxy in a single-selection table under a filter field. Each edit of the filter filters
 * again and makes the first remaining row current. Enter in either widget, or activating a row,
 * runs pick, which reads the item number stored under Qt::UserRole in the row's first cell and
 * accepts; pickItem runs the dialog and returns that number.
 */
#include "inventory/ItemPickDialog.h"

#include "core/NumberFormat.h"
#include "inventory/StockCaptions.h"
#include "inventory/StockItem.h"
#include "inventory/StockRegister.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace kolbrix::inventory
{

ItemPickDialog::ItemPickDialog(store::Connection& conn, const Session& session, bool purchase,
                               QWidget* parent)
    : QDialog(parent)
{
    // Captures session by reference, so it is used only while the constructor runs; every caption
    // comes out in the session's language.
    auto t = [&](const MessageText& m) { return kolbrix::tr(m, session.language); };
    setObjectName(QStringLiteral("VarePickDialog"));
    setWindowTitle(t(caption::VareValgTitle));
    // Purchase lists always come by number; sales lists follow the register's stored order, and a
    // description order puts the description column first.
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
        // Purchase documents show purchasePrice and others netPrice; an item without that price
        // gets an empty cell rather than a zero.
        const std::optional<Amount> price = purchase ? item.purchasePrice : item.netPrice;
        auto* number = new QStandardItem(item.number);
        auto* text = new QStandardItem(item.description);
        auto* p =
            new QStandardItem(price ? formatAmount(*price, session.numberFormat, true) : QString());
        p->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Both the number cell and the text cell carry the item number under Qt::UserRole, so pick
        // finds it in column 0 whichever of the two comes first.
        number->setData(item.number, Qt::UserRole);
        text->setData(item.number, Qt::UserRole);
        model->appendRow(textFirst ? QList<QStandardItem*>{text, number, p}
                                   : QList<QStandardItem*>{number, text, p});
    }
    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(model);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Column -1 filters on every column, so the typed text can match the number, the description
    // or the formatted price.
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
    // Widens the description column, which is column 0 or 1 depending on the order.
    list_->setColumnWidth(textFirst ? 0 : 1, 260);
    layout->addWidget(list_, 1);
    // Starting on the first row lets Enter pick at once; an empty register leaves no current
    // index, and pick then does nothing.
    if (proxy_->rowCount() > 0)
        list_->setCurrentIndex(proxy_->index(0, 0));

    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Blanks around the filter text are ignored, and the top remaining row becomes current so
        // that Enter picks the first match.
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
    // Reads column 0 of the current row, whatever cell the caret is in.
    chosen_ = proxy_->index(i.row(), 0).data(Qt::UserRole).toString();
    accept();
}

bool ItemPickDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true stops the key here, so Enter picks in both the filter and the list
        // instead of going on to the widget.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pick();
            return true;
        }
        // Up and down in the filter move in the list.
        if (watched == filter_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // One row from the current one; with no current index row() is -1, so Down gives row 0
            // and Up gives -2, which the range check refuses.
            const int row = list_->currentIndex().row() + (key->key() == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < proxy_->rowCount())
                list_->setCurrentIndex(proxy_->index(row, 0));
            // Up and Down are consumed even when the new row would fall outside the list.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> pickItem(QWidget* parent, store::Connection& conn, const Session& session,
                                bool purchase)
{
    // The dialog lives on the stack; exec blocks until pick accepts or the user cancels.
    ItemPickDialog dialog(conn, session, purchase, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

} // namespace kolbrix::inventory
