#pragma once

#include "core/Messages.h"
#include "ledger/Chart.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <vector>

namespace kolbrix::ledger
{

// The chart rows of the finance page's grid, and at most one new row at the end that has no
// account yet. Changes go to ChartEditor; the row shows what the table holds afterwards.
class ChartGridModel : public QAbstractTableModel
{
public:
    ChartGridModel(ChartEditor& editor, store::Connection& conn, Language lang, QObject* parent);

    // Asked for after a change that can move rows (a new or renumbered account).
    std::function<void()> reorder;

    void load(NumberSystem system);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Leaving a changed cell: the controlled edit.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    bool isPending(int row) const { return pending_ && row == int(rows_.size()); }
    bool hasPending() const { return pending_; }
    // The new row has its number but not yet its name.
    bool pendingWantsName() const { return pending_ && !pendingNumber_.isEmpty(); }
    const ChartRow* rowAt(int row) const;
    int rowOf(qint64 id) const;
    int addPending();
    void discardPending();

private:
    QVariant hint(ChartColumn column) const;
    void askReorder();

    ChartEditor& editor_;
    store::Connection& conn_;
    Language lang_;
    std::vector<ChartRow> rows_;
    bool pending_ = false;
    QString pendingNumber_;
};

// The grid's keys: Enter moves to the next cell, Insert starts a new row, Delete deletes.
class ChartGrid : public QTableView
{
public:
    using QTableView::edit;
    using QTableView::QTableView;

    std::function<void()> onInsert, onDelete, onStateChanged;

    bool editing() const { return state() == EditingState; }
    void moveNext();
    // Commits the open editor as leaving the cell would.
    void commitOpenEditor();
    void discardOpenEditor();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

} // namespace kolbrix::ledger
