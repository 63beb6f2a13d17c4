/*
 * Builds the "2. Beskrivelse" page: a table of the invoice lines, with one column for each
 * LineColumn, and below it the two fee fields, the VAT and discount-column check boxes, price
 * adjustment, and a second set of totals. showLines, showLine and showNewLines write the cells
 * with filling_ set, so only the user's edits reach the owner through lineEdited. Enter moves on
 * to the next cell both while a cell is edited (LineDelegate) and when it is not (eventFilter).
 * The fees are read back through takeTypedFee, and the check boxes and price adjustment through
 * collect.
 */
#include "invoicing/InvoiceLinesPanel.h"

#include "invoicing/Calculation.h"
#include "invoicing/InvoiceCaptions.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kolbrix::invoicing
{

namespace cap = caption::inv;

namespace
{

// Enter in a cell being edited takes the value and moves on to the next cell, as Tab does.
class LineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // commitData first writes the editor's text into the item, which can emit cellChanged.
    // closeEditor with EditNextItem then moves to the next cell and opens it for editing.
    // Returning true stops the default handling of Enter.
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* w = qobject_cast<QWidget*>(editor);
                Q_EMIT commitData(w);
                Q_EMIT closeEditor(w, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

} // namespace

InvoiceLinesPanel::InvoiceLinesPanel(Language language)
{
    auto t = [language](const MessageText& text) { return kolbrix::tr(text, language); };
    auto field = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    setObjectName(QStringLiteral("TabBeskrivelse"));
    auto* col = new QVBoxLayout(this);
    // The table starts with no rows; showLines sets how many there are.
    grid_ = new QTableWidget(0, kLineColumnCount, this);
    grid_->setObjectName(QStringLiteral("LinjeGrid"));
    QStringList headers;
    // Headers are taken in the order of cap::LineColumns, so that order has to match the
    // LineColumn values used as column indexes everywhere else.
    for (const MessageText& c : cap::LineColumns)
        headers << t(c);
    grid_->setHorizontalHeaderLabels(headers);
    grid_->setItemDelegate(new LineDelegate(grid_));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->verticalHeader()->setDefaultSectionSize(22);
    // The text column takes all the width left over; the columns listed below get fixed widths.
    grid_->horizontalHeader()->setSectionResizeMode(int(LineColumn::Text), QHeaderView::Stretch);
    const std::pair<LineColumn, int> widths[] = {
        {LineColumn::Quantity, 80}, {LineColumn::Unit, 60},    {LineColumn::Price, 90},
        {LineColumn::Discount, 45}, {LineColumn::Amount, 100}, {LineColumn::Account, 70},
        {LineColumn::VatRate, 55}};
    for (const auto& [c, w] : widths)
        grid_->setColumnWidth(int(c), w);
    // The item number is stored with the line; the stock pick list writes it.
    grid_->setColumnHidden(int(LineColumn::Item), true);
    // With the filter on the table itself, eventFilter sees the key presses that reach the table
    // while no cell editor is open.
    grid_->installEventFilter(this);
    col->addWidget(grid_, 1);

    auto* below = new QGridLayout;
    vatFee_ = field("Ekspomk");
    vatFreeFee_ = field("Fragt");
    for (QLineEdit* e : {vatFee_, vatFreeFee_}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(110);
    }
    calculateVat_ = new QCheckBox(t(cap::BeregnMoms), this);
    calculateVat_->setObjectName(QStringLiteral("BeregnMoms"));
    discountColumn_ = new QCheckBox(t(cap::RabatKolonne), this);
    discountColumn_->setObjectName(QStringLiteral("RabatEnhed"));
    priceAdjust_ = field("PrisjusterEdit");
    priceAdjust_->setMaximumWidth(60);
    adjust_ = new QPushButton(t(cap::PrisjusterPct), this);
    adjust_->setObjectName(QStringLiteral("PrisjusterSB"));
    auto* feeLabel = new QLabel(t(cap::FragtEksp), this);
    feeLabel->setBuddy(vatFee_);
    auto* freeLabel = new QLabel(t(cap::MomsfritTillaeg), this);
    freeLabel->setBuddy(vatFreeFee_);
    below->addWidget(feeLabel, 0, 0);
    below->addWidget(vatFee_, 0, 1);
    below->addWidget(freeLabel, 1, 0);
    below->addWidget(vatFreeFee_, 1, 1);
    below->addWidget(calculateVat_, 0, 2);
    below->addWidget(discountColumn_, 1, 2);
    auto* adjustRow = new QHBoxLayout;
    adjustRow->addWidget(adjust_);
    adjustRow->addWidget(priceAdjust_);
    below->addLayout(adjustRow, 2, 0, 1, 3, Qt::AlignLeft);
    below->setColumnStretch(3, 1);
    const std::pair<const MessageText*, QLabel**> figures[] = {
        {&cap::Netto, &net_}, {&cap::Moms, &vat_}, {&cap::Total, &total_}};
    int r = 0;
    for (const auto& [text, target] : figures) {
        below->addWidget(new QLabel(t(*text), this), r, 4);
        *target = new QLabel(this);
        (*target)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*target)->setMinimumWidth(100);
        below->addWidget(*target, r, 5);
        ++r;
    }
    net_->setObjectName(QStringLiteral("NettoLabel2"));
    vat_->setObjectName(QStringLiteral("MomsLabel2"));
    total_->setObjectName(QStringLiteral("TotalLabel2"));
    col->addLayout(below);

    // cellChanged also fires when code sets an item's text, and filling_ keeps those writes from
    // showing up as user edits.
    connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!filling_)
            Q_EMIT lineEdited(row, LineColumn(column));
    });
    connect(vatFee_, &QLineEdit::editingFinished, this, [this] { Q_EMIT feeEdited(Fee::Vat); });
    connect(vatFreeFee_, &QLineEdit::editingFinished, this,
            [this] { Q_EMIT feeEdited(Fee::VatFree); });
    connect(calculateVat_, &QCheckBox::toggled, this, &InvoiceLinesPanel::calculateVatToggled);
    // toggled also fires on setChecked from showDocument, but only when the state changes.
    connect(discountColumn_, &QCheckBox::toggled, this, [this](bool on) {
        grid_->setColumnHidden(int(LineColumn::Discount), !on);
        Q_EMIT discountColumnToggled(on);
    });
    connect(adjust_, &QPushButton::clicked, this, &InvoiceLinesPanel::adjustClicked);
}

void InvoiceLinesPanel::showDocument(const Document& doc, const QString& priceAdjust,
                                     NumberFormat fmt)
{
    // A fee the document lacks shows as an empty field; a fee it has is formatted with fmt.
    vatFee_->setText(doc.vatFee ? amountText(*doc.vatFee, fmt) : QString());
    vatFreeFee_->setText(doc.vatFreeFee ? amountText(*doc.vatFreeFee, fmt) : QString());
    calculateVat_->setChecked(doc.calculateVat);
    discountColumn_->setChecked(doc.discountColumn);
    // This is set here as well as by the toggled handler, because toggled does not fire when the
    // box already had the document's state.
    grid_->setColumnHidden(int(LineColumn::Discount), !doc.discountColumn);
    priceAdjust_->setText(priceAdjust);
}

// The fees are not read here; the owner takes them through takeTypedFee.
void InvoiceLinesPanel::collect(Document& doc, QString& priceAdjust) const
{
    doc.calculateVat = calculateVat_->isChecked();
    doc.discountColumn = discountColumn_->isChecked();
    priceAdjust = priceAdjust_->text();
}

void InvoiceLinesPanel::showTotals(const Document* doc)
{
    net_->setText(doc ? doc->netText : QString());
    vat_->setText(doc ? doc->vatText : QString());
    total_->setText(doc ? doc->totalText : QString());
}

void InvoiceLinesPanel::setEditable(bool on)
{
    for (QLineEdit* e : {vatFee_, vatFreeFee_, priceAdjust_})
        e->setReadOnly(!on);
    // The casts give the initializer list a single element type for the three different widget
    // classes.
    for (QWidget* w : {static_cast<QWidget*>(calculateVat_), static_cast<QWidget*>(discountColumn_),
                       static_cast<QWidget*>(adjust_)})
        w->setEnabled(on);
    // While editing, a cell opens on a double click, the edit key, any typed key, or a click on
    // the selected cell; otherwise cells never open.
    grid_->setEditTriggers(
        on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                 QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
           : QAbstractItemView::NoEditTriggers);
}

void InvoiceLinesPanel::showLines(const std::vector<InvoiceLine>& lines)
{
    // Saving and restoring filling_ lets these calls nest: showLine, called from here, must not
    // reset the flag to false partway through.
    const bool was = filling_;
    filling_ = true;
    // Rows beyond lines.size() are dropped and missing ones added; then every row is rewritten.
    grid_->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r)
        showLine(r, lines[size_t(r)]);
    filling_ = was;
}

void InvoiceLinesPanel::showLine(int row, const InvoiceLine& line)
{
    const bool was = filling_;
    filling_ = true;
    for (int c = 0; c < kLineColumnCount; ++c) {
        QTableWidgetItem* item = grid_->item(row, c);
        // Items are made the first time a cell is shown. Text and unit stay aligned left, and
        // every other column is aligned right.
        if (!item) {
            item = new QTableWidgetItem;
            const auto col = static_cast<LineColumn>(c);
            if (col != LineColumn::Text && col != LineColumn::Unit)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, c, item);
        }
        item->setText(lineValue(line, LineColumn(c)));
    }
    filling_ = was;
}

void InvoiceLinesPanel::showNewLines(const std::vector<InvoiceLine>& lines)
{
    const bool was = filling_;
    filling_ = true;
    // Only rows from the old count onward are filled. For example, 21 rows shown and 23 lines fill
    // rows 21 and 22 and leave rows 0 to 20 as they are; with fewer lines, rows are only cut.
    const int old = grid_->rowCount();
    grid_->setRowCount(int(lines.size()));
    for (int r = old; r < int(lines.size()); ++r)
        showLine(r, lines[size_t(r)]);
    filling_ = was;
}

QString InvoiceLinesPanel::cellText(int row, LineColumn column) const
{
    const QTableWidgetItem* item = grid_->item(row, int(column));
    // A cell that has never been shown has no item and reads as empty.
    return item ? item->text() : QString();
}

int InvoiceLinesPanel::caretLine() const
{
    // This is -1 when the table has no current cell.
    return grid_->currentRow();
}

void InvoiceLinesPanel::setCaret(int row, LineColumn column)
{
    grid_->setFocus();
    grid_->setCurrentCell(row, int(column));
}

void InvoiceLinesPanel::takeOpenCell()
{
    // An open cell editor is a focused child of the table. Committing it writes its text into the
    // item, and NoHint closes it without moving the caret. When no editor has focus, nothing
    // happens.
    if (QWidget* w = QApplication::focusWidget(); w && w != grid_ && grid_->isAncestorOf(w)) {
        Q_EMIT grid_->itemDelegate()->commitData(w);
        Q_EMIT grid_->itemDelegate()->closeEditor(w, QAbstractItemDelegate::NoHint);
    }
}

QLineEdit* InvoiceLinesPanel::feeEdit(Fee fee) const
{
    return fee == Fee::Vat ? vatFee_ : vatFreeFee_;
}

std::optional<QString> InvoiceLinesPanel::takeTypedFee(Fee fee)
{
    QLineEdit* edit = feeEdit(fee);
    // This only returns text typed since the last take. setText in showDocument clears the flag,
    // so shown values give nothing.
    if (!edit->isModified())
        return std::nullopt;
    edit->setModified(false);
    return edit->text();
}

void InvoiceLinesPanel::focusFee(Fee fee)
{
    feeEdit(fee)->setFocus();
}

bool InvoiceLinesPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a cell that is not being edited moves on, as it does while editing.
    // (While a cell is edited its editor has the keys; LineDelegate takes Enter there.)
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Steps to the next column, wrapping to column 0 of the next row after the last one,
            // and skips hidden columns such as the item number and, when switched off, the
            // discount.
            int row = grid_->currentRow(), col = grid_->currentColumn();
            do {
                if (++col >= kLineColumnCount) {
                    col = 0;
                    ++row;
                }
            } while (col < kLineColumnCount && grid_->isColumnHidden(col));
            // On the last row the step runs past rowCount and the caret stays where it is, but
            // Enter is still consumed.
            if (row < grid_->rowCount())
                grid_->setCurrentCell(row, col);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kolbrix::invoicing
