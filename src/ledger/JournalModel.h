#pragma once

#include "core/Messages.h"
#include "ledger/AccountOverview.h"

#include <QAbstractTableModel>
#include <memory>
#include <vector>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::ledger
{

// A view on the journal that reads its rows as they are shown: a page at first, the next
// page when the view scrolls near the end. The journal is never copied whole.
class JournalModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The format is the session's, followed as the user changes it.
    JournalModel(store::Connection& conn, Language lang, const NumberFormat& format,
                 QObject* parent = nullptr);
    static constexpr int kPage = 200;

    void show(JournalFilter filter);
    void clear();
    const JournalRow* rowAt(int row) const;
    // A case's card, shown in minus out; every other overview shows debit minus credit.
    bool caseCard() const { return caseCard_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QString amountText(Amount amount, const QString& twin) const;

    store::Connection& conn_;
    bool caseCard_ = false;
    Language lang_;
    const NumberFormat& format_;
    std::unique_ptr<JournalPager> pager_;
    std::vector<JournalRow> rows_;
};

} // namespace kolbrix::ledger
