/*
 * A read-only table view of cash lines backed by its own QStandardItemModel. showLines refills the
 * model and selects a row. Column 0 of each row carries the line Id under Qt::UserRole, which
 * currentId and selectedIds read back, so callers deal in Ids rather than row numbers.
 */
#include "cash/CashLineGrid.h"

#include "cash/CashCaptions.h"
#include "cash/CashLine.h"
#include "core/DateText.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace kolbrix::cash
{

CashLineGrid::CashLineGrid(const Session& session, QWidget* parent)
    : QTableView(parent), session_(session)
{
    // Headers are translated once, here, in the session's language at construction.
    const auto t = [&](const MessageText& text) { return kolbrix::tr(text, session_.language); };
    model_ = new QStandardItemModel(this);
    model_->setHorizontalHeaderLabels({t(caption::KasseColNr), t(caption::KasseColDato),
                                       t(caption::KasseColFraNr), t(caption::KasseColFraNavn),
                                       t(caption::KasseColTilNr), t(caption::KasseColTilNavn),
                                       t(caption::KasseColSum), t(caption::KasseColInfo)});
    setObjectName(QStringLiteral("DBGrid1"));
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
}

int CashLineGrid::showLines(const std::vector<CashLine>& lines, std::optional<qint64> select)
{
    // All old rows go first, so the model holds exactly the given lines.
    model_->removeRows(0, model_->rowCount());
    const NumberFormat fmt = session_.numberFormat;
    // For 5 lines with no match, chosen stays 4; for an empty list it stays -1 and nothing is
    // selected.
    int chosen = int(lines.size()) - 1; // the last line, as on opening
    for (size_t i = 0; i < lines.size(); ++i) {
        const CashLine& l = lines[i];
        QList<QStandardItem*> row;
        row << new QStandardItem(l.voucher)
            << new QStandardItem(formatDate(l.date, session_.language))
            << new QStandardItem(l.fromNo ? QString::number(l.fromNo) : QString())
            << new QStandardItem(l.fromName)
            << new QStandardItem(l.toNo ? QString::number(l.toNo) : QString())
            << new QStandardItem(l.toName)
            << new QStandardItem(l.gross ? formatAmount(*l.gross, fmt, true) : QString())
            << new QStandardItem(l.text);
        // The Id rides on the first cell and is read back by currentId and selectedIds.
        row.front()->setData(l.id, Qt::UserRole);
        // Column 6 is the sum, right-aligned for figures.
        row[6]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model_->appendRow(row);
        if (select && l.id == *select)
            chosen = int(i);
    }
    if (chosen >= 0)
        selectRow(chosen);
    return chosen;
}

std::optional<qint64> CashLineGrid::currentId() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return model_->item(current.row(), 0)->data(Qt::UserRole).toLongLong();
}

std::vector<qint64> CashLineGrid::selectedIds() const
{
    std::vector<qint64> ids;
    // With one or no selected row, the current row decides. With several, rows are walked in model
    // order, so the Ids come out in list order.
    if (selectionModel()->selectedRows().size() <= 1) {
        if (const std::optional<qint64> id = currentId())
            ids.push_back(*id);
        return ids;
    }
    for (int r = 0; r < model_->rowCount(); ++r)
        if (selectionModel()->isRowSelected(r, QModelIndex()))
            ids.push_back(model_->item(r, 0)->data(Qt::UserRole).toLongLong());
    return ids;
}

void CashLineGrid::step(int by)
{
    // With no current index the row is -1, so +1 lands on row 0. Targets outside the list are
    // ignored.
    const int r = currentIndex().row() + by;
    if (r >= 0 && r < model_->rowCount())
        selectRow(r);
}

} // namespace kolbrix::cash
