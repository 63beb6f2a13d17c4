/*
 * Shows the chart of accounts as an editable table and turns each edit into a ChartEditor call.
 * ChartGridModel keeps the rows loaded in number-system order, plus at most one new row at the
 * end. After every edit the model reloads the row from the table, so the grid shows what was
 * really stored. A new row first takes a number, which is checked and only kept in memory; the
 * account is created once the name cell is filled. ChartGrid adds the keys (Insert, Delete, Enter)
 * and tells its owner through callbacks when an editor opens or closes.
 */
#include "ledger/ChartGrid.h"

#include "ledger/ChartCaptions.h"

#include <QKeyEvent>
#include <cmath>

namespace kolbrix::ledger
{

namespace
{

// Indexed by the ChartColumn value, so column 3 (DivA1) is titled "Formel" and column 4 (DivA2)
// "Saldokode".
constexpr const MessageText* kColumnTitles[kChartColumnCount] = {
    &caption::ColKontonummer, &caption::ColKontonavn,    &caption::ColMoms,
    &caption::ColFormel,      &caption::ColSaldokode,    &caption::ColTypekode,
    &caption::ColMomskode,    &caption::ColStandardkonto};

// Numbers are stored as floats but always shown as whole numbers.
QString cellText(const QVariant& v)
{
    // A null value, such as an empty column, shows as an empty cell.
    if (v.isNull())
        return {};
    // A whole double such as 1010.0 shows as "1010". A value such as 1010.5, or any value that is
    // not a double, goes through toString unchanged.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::floor(d) == d)
            return QString::number(qint64(d));
    }
    return v.toString();
}

} // namespace

ChartGridModel::ChartGridModel(ChartEditor& editor, store::Connection& conn, Language lang,
                               QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), conn_(conn), lang_(lang)
{
}

// The reset also drops the new row and its checked number, so a reload throws away an account that
// was not stored yet.
void ChartGridModel::load(NumberSystem system)
{
    beginResetModel();
    rows_ = loadChart(conn_, system);
    pending_ = false;
    pendingNumber_.clear();
    endResetModel();
}

int ChartGridModel::rowCount(const QModelIndex& parent) const
{
    // The new row, when there is one, sits at index rows_.size(), just after the loaded rows.
    return parent.isValid() ? 0 : int(rows_.size()) + (pending_ ? 1 : 0);
}

int ChartGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kChartColumnCount;
}

QVariant ChartGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The cast is safe to index with because columnCount limits columns to 0-7.
    const auto column = ChartColumn(index.column());
    // The column's hint is given on every row, the new one included.
    if (role == Qt::ToolTipRole)
        return hint(column);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // Until the account exists, the new row shows only its checked number, and every other cell is
    // empty.
    if (isPending(index.row()))
        return index.column() == int(ChartColumn::Kontonummer) ? pendingNumber_ : QString();
    // Display and edit share this text, so an editor opens on "1010" and not on "1010.0".
    return cellText(rows_[index.row()].value(column));
}

QVariant ChartGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections outside the eight columns get Qt's default.
    if (orientation != Qt::Horizontal || section < 0 || section >= kChartColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return kolbrix::tr(*kColumnTitles[section], lang_);
    if (role == Qt::ToolTipRole)
        return hint(ChartColumn(section));
    return {};
}

Qt::ItemFlags ChartGridModel::flags(const QModelIndex& index) const
{
    // Every cell accepts an editor; setData decides what is actually stored.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ChartGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the committed edit role changes anything.
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const auto column = ChartColumn(index.column());
    // Cells are compared and passed on as typed text, numbers included.
    const QString typed = value.toString();
    const int r = index.row();
    if (isPending(r)) {
        // The number is only checked; the account is stored once it has its name.
        if (column == ChartColumn::Kontonummer) {
            // An empty or refused number returns false and the cell stays empty. checkNewNumber
            // stores nothing, so nothing needs undoing.
            if (typed.isEmpty() || !editor_.checkNewNumber(typed))
                return false;
            pendingNumber_ = typed.trimmed();
            Q_EMIT dataChanged(index, index);
            return true;
        }
        // The new row must start with its number. Any other cell goes to createAccount, which
        // refuses it with a message. The row is removed through a queued call, so it goes only
        // after the view has finished closing its editor on that row.
        if (pendingNumber_.isEmpty()) {
            if (typed.isEmpty())
                return false;
            editor_.createAccount(column, typed); // "Start altid med Kontonummer"
            QMetaObject::invokeMethod(
                this, [this] { discardPending(); }, Qt::QueuedConnection);
            return false;
        }
        // An emptied name cell is told by the save, which also leads back to it.
        if (column != ChartColumn::Kontonavn || typed.trimmed().isEmpty())
            return false;
        // The number and name are checked again inside the write transaction, so a number taken in
        // the meantime is still refused.
        const std::optional<qint64> id = editor_.createNamedAccount(pendingNumber_, typed);
        if (!id)
            return false;
        // The new row turns into a stored row at the same index r, so the row count does not
        // change and no insert or remove signal is needed.
        pending_ = false;
        pendingNumber_.clear();
        ChartRow created;
        created.id = *id;
        // If the fresh row cannot be read back, a row with only its Id stands in until the next
        // reload.
        rows_.push_back(loadChartRow(conn_, *id).value_or(created));
        Q_EMIT dataChanged(this->index(r, 0), this->index(r, kChartColumnCount - 1));
        // A new account may belong elsewhere in the chart's order.
        askReorder();
        return true;
    }
    const ChartRow& row = rows_[r];
    const QString old = cellText(row.value(column));
    // Compared with the shown text, so typing "1010" over a stored 1010.0 stores nothing.
    if (old == typed)
        return false;
    const bool stored = editor_.edit(row.id, column, old, typed);
    // The row is reloaded even when the edit was refused, so the cell goes back to what the table
    // holds. If the row is gone, the old copy stays.
    if (std::optional<ChartRow> fresh = loadChartRow(conn_, row.id))
        rows_[r] = *fresh;
    Q_EMIT dataChanged(this->index(r, 0), this->index(r, kChartColumnCount - 1));
    // Only a stored renumbering can move the row; a changed name or code leaves it in place.
    if (stored && column == ChartColumn::Kontonummer)
        askReorder();
    return stored;
}

const ChartRow* ChartGridModel::rowAt(int row) const
{
    // Null for the new row and for any index out of range, so callers can tell a stored account
    // from the row being typed.
    return row >= 0 && row < int(rows_.size()) ? &rows_[row] : nullptr;
}

int ChartGridModel::rowOf(qint64 id) const
{
    // A linear search. It gives -1 when the Id is not loaded, for example after a delete.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == id)
            return int(i);
    return -1;
}

int ChartGridModel::addPending()
{
    // A second call while the new row exists adds nothing and returns the same index.
    if (!pending_) {
        beginInsertRows({}, int(rows_.size()), int(rows_.size()));
        pending_ = true;
        endInsertRows();
    }
    return int(rows_.size());
}

void ChartGridModel::discardPending()
{
    if (!pending_)
        return;
    // The new row is always the last one, at index rows_.size().
    beginRemoveRows({}, int(rows_.size()), int(rows_.size()));
    pending_ = false;
    pendingNumber_.clear();
    endRemoveRows();
}

QVariant ChartGridModel::hint(ChartColumn column) const
{
    // Only these three columns have hints; the others get no tooltip.
    if (column == ChartColumn::Typekode)
        return kolbrix::tr(caption::HintTypekode, lang_);
    if (column == ChartColumn::Momskode)
        return kolbrix::tr(caption::HintMomskode, lang_);
    if (column == ChartColumn::Standardkonto)
        return kolbrix::tr(caption::HintStandardkonto, lang_);
    return {};
}

void ChartGridModel::askReorder()
{
    // Queued, so the reload that reorders the rows runs only after setData and the view's commit
    // have returned. It never resets the model while a cell is being written.
    if (reorder)
        QMetaObject::invokeMethod(
            this, [this] { reorder(); }, Qt::QueuedConnection);
}

// --- the grid --------------------------------------------------------------------------------

void ChartGrid::moveNext()
{
    // Moves right along the row, then to the first column of the next row. On the last cell of the
    // last row it stays put.
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    const int cols = model()->columnCount();
    if (cur.column() + 1 < cols)
        setCurrentIndex(cur.siblingAtColumn(cur.column() + 1));
    else if (cur.row() + 1 < model()->rowCount())
        setCurrentIndex(model()->index(cur.row() + 1, 0));
}

void ChartGrid::commitOpenEditor()
{
    // commitData writes the text through setData, as leaving the cell would. The editor is then
    // closed with NoHint, so the current cell does not move.
    if (QWidget* e = indexWidget(currentIndex()); e && editing()) {
        commitData(e);
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

void ChartGrid::discardOpenEditor()
{
    // RevertModelCache closes the editor without calling setData, so the typed text is lost.
    if (QWidget* e = indexWidget(currentIndex()); e && editing())
        closeEditor(e, QAbstractItemDelegate::RevertModelCache);
}

void ChartGrid::keyPressEvent(QKeyEvent* event)
{
    // These keys act only when no editor is open. Inside an editor, Delete and Enter work on the
    // text.
    if (!editing()) {
        switch (event->key()) {
        case Qt::Key_Insert:
            if (onInsert)
                onInsert();
            return;
        case Qt::Key_Delete:
            if (onDelete)
                onDelete();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // In browse mode, Enter walks to the next cell instead of opening an editor.
            moveNext();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

bool ChartGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Reported only when an editor really opened, so the toolbar switches to save and cancel.
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && onStateChanged)
        onStateChanged();
    return opened;
}

void ChartGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in an editor arrives as SubmitModelCache. Qt's handling of that hint is replaced by a
    // move to the next cell, as Enter does in browse mode.
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
    if (enter)
        moveNext();
    // Called after every close, Escape included, so the toolbar goes back to browse.
    if (onStateChanged)
        onStateChanged();
}

} // namespace kolbrix::ledger
