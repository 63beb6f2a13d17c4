#pragma once

#include "core/Messages.h"
#include "core/Session.h"

#include <QTableView>
#include <optional>
#include <vector>

class QStandardItemModel;

namespace kolbrix::cash
{

struct CashLine;

// The journal's list of cash lines (`DBGrid1`): one row a line, several may be chosen.
class CashLineGrid : public QTableView
{
    Q_OBJECT
public:
    CashLineGrid(const Session& session, QWidget* parent = nullptr);

    // Lists the lines and chooses the row of `select`, else the last; returns that row, or
    // -1 when the list is empty.
    int showLines(const std::vector<CashLine>& lines, std::optional<qint64> select);
    std::optional<qint64> currentId() const;
    // The chosen lines in list order, whatever order they were picked in; the current line
    // alone when no more than one row is chosen.
    std::vector<qint64> selectedIds() const;
    // Moves the current row by one up (-1) or down (+1) where there is a row.
    void step(int by);

private:
    const Session& session_;
    QStandardItemModel* model_ = nullptr;
};

} // namespace kolbrix::cash
