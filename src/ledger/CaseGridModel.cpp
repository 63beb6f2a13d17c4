/*
 * Keeps a one-column table of the set's case names, loaded by reload(), plus at most one blank row
 * after them for a case being added. addPending appends that row and discardPending drops it
 * unstored. setData stores the blank row through addCase once it has a non-blank name, and renames
 * existing rows through renameCase. While pending_ is set, the row count is rows_.size() plus one.
 */
#include "ledger/CaseGridModel.h"

#include "ledger/ChartCaptions.h"
#include "store/StoreError.h"

namespace kolbrix::ledger
{

CaseGridModel::CaseGridModel(store::Connection& conn, Language lang, QObject* parent)
    : QAbstractTableModel(parent), conn_(conn), lang_(lang)
{
}

void CaseGridModel::reload()
{
    beginResetModel();
    rows_ = loadCases(conn_);
    pending_ = false;
    endResetModel();
}

int CaseGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size()) + (pending_ ? 1 : 0);
}

int CaseGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant CaseGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The pending row reads as empty text.
    return index.row() < int(rows_.size()) ? rows_[size_t(index.row())].name : QString();
}

QVariant CaseGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return kolbrix::tr(caption::ColSag, lang_);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags CaseGridModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool CaseGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString typed = value.toString();
    const int r = index.row();
    // A change the set refuses is not shown as made.
    try {
        // The row just past the stored cases can only be the pending one.
        if (r == int(rows_.size())) {
            if (typed.trimmed().isEmpty())
                return false; // a new row stays unstored until it has a name
            addCase(conn_, typed);
            // The new row takes its place in the list as stored, the last one made.
            const std::vector<CaseRow> stored = loadCases(conn_);
            if (stored.empty())
                return false;
            rows_.push_back(stored.back());
            pending_ = false;
            Q_EMIT dataChanged(index, index);
            return true;
        }
        CaseRow& row = rows_[size_t(r)];
        // Retyping the same name writes nothing.
        if (row.name == typed)
            return false;
        renameCase(conn_, row.id, typed);
        row.name = typed;
    } catch (const store::StoreError&) {
        return false;
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

int CaseGridModel::addPending()
{
    if (!pending_) {
        beginInsertRows({}, int(rows_.size()), int(rows_.size()));
        pending_ = true;
        endInsertRows();
    }
    // The pending row's index is the count of stored cases, for example 3 when three cases are
    // stored.
    return int(rows_.size());
}

void CaseGridModel::discardPending()
{
    if (!pending_)
        return;
    beginRemoveRows({}, int(rows_.size()), int(rows_.size()));
    pending_ = false;
    endRemoveRows();
}

std::optional<qint64> CaseGridModel::idAt(int row) const
{
    // The pending row has no id.
    if (row < 0 || row >= int(rows_.size()))
        return std::nullopt;
    return rows_[size_t(row)].id;
}

} // namespace kolbrix::ledger
