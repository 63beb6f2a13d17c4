#pragma once

#include "core/Session.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::inventory
{

// The item pick list of the invoice window: every item as "Varenummer; Varebeskrivelse;
// StkPris", or by description first when the list sorts by description; purchase documents
// show the purchase price instead. Typing filters the list; Enter or a double click picks.
class ItemPickDialog : public QDialog
{
    Q_OBJECT
public:
    ItemPickDialog(store::Connection& conn, const Session& session, bool purchase,
                   QWidget* parent = nullptr);
    std::optional<QString> chosen() const { return chosen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick();

    QLineEdit* filter_ = nullptr;
    QTableView* list_ = nullptr;
    QSortFilterProxyModel* proxy_ = nullptr;
    std::optional<QString> chosen_;
};

// Shows the pick list modally; the chosen item number, or nothing when cancelled.
std::optional<QString> pickItem(QWidget* parent, store::Connection& conn, const Session& session,
                                bool purchase);

} // namespace kolbrix::inventory
