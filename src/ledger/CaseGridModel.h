#pragma once

#include "core/Language.h"
#include "ledger/Chart.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

namespace kolbrix::ledger
{

// The cases beside the chart, one editable column "Sag", and at most one new row at the end
// that is stored once it has a name. Each change is written at once through the case logic.
class CaseGridModel : public QAbstractTableModel
{
public:
    CaseGridModel(store::Connection& conn, Language lang, QObject* parent);

    void reload();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The new row's place.
    int addPending();
    void discardPending();
    // The stored case of that row; nothing for the new row.
    std::optional<qint64> idAt(int row) const;

private:
    store::Connection& conn_;
    Language lang_;
    std::vector<CaseRow> rows_;
    bool pending_ = false;
};

} // namespace kolbrix::ledger
