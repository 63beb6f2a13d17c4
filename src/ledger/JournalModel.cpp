#include "ledger/JournalModel.h"

#include "core/DateText.h"
#include "ledger/LockCaptions.h"
#include "ledger/OverviewCaptions.h"

namespace kolbrix::ledger
{

namespace cap = caption;

JournalModel::JournalModel(store::Connection& conn, Language lang, const NumberFormat& format,
                           QObject* parent)
    : QAbstractTableModel(parent), conn_(conn), lang_(lang), format_(format)
{
}

void JournalModel::show(JournalFilter filter)
{
    beginResetModel();
    rows_.clear();
    // One sign in the window: every account's balance is debit minus credit, so that a sum
    // account shows the sum of the accounts it adds up. A case keeps in minus out.
    caseCard_ = filter.running == RunningBalance::CreditLessDebit;
    if (filter.running == RunningBalance::PerAccount)
        filter.running = RunningBalance::DebitLessCredit;
    pager_ = std::make_unique<JournalPager>(conn_, std::move(filter));
    rows_ = pager_->next(kPage);
    endResetModel();
}

void JournalModel::clear()
{
    beginResetModel();
    rows_.clear();
    pager_.reset();
    endResetModel();
}

const JournalRow* JournalModel::rowAt(int row) const
{
    return row >= 0 && row < int(rows_.size()) ? &rows_[size_t(row)] : nullptr;
}

int JournalModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int JournalModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 9;
}

QVariant JournalModel::data(const QModelIndex& index, int role) const
{
    const JournalRow* r = rowAt(index.row());
    if (!r)
        return {};
    // Who registered a posting row and when, on every cell of the row.
    if (role == Qt::ToolTipRole) {
        if (r->isHeader() || r->registered.isEmpty())
            return {};
        return QStringLiteral("%1: %2 UTC\n%3: %4")
            .arg(kolbrix::tr(caption::lock::Registreret, lang_),
                 QString(r->registered).replace(u'T', u' ').remove(u'Z'),
                 kolbrix::tr(caption::lock::Bruger, lang_), r->registeredBy);
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() >= 4 && index.column() <= 6
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
               : index.column() == 3 ? QVariant(int(Qt::AlignCenter))
                                     : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return r->account;
    case 1:
        return r->accountName;
    case 2:
        return r->date.isValid() ? formatDate(r->date, lang_) : QString();
    case 3:
        return r->voucher;
    case 4:
        return amountText(r->debit, r->debitText);
    case 5:
        return amountText(r->credit, r->creditText);
    case 6:
        // The header row shows the figure of "Beregn"; a posting row the balance after it.
        if (r->isHeader()) {
            if (r->debitText.isEmpty() && r->creditText.isEmpty() && r->saldoText.isEmpty())
                return QString(); // a heading, or an account "Beregn" has not reached
            return caseCard_ ? amountText(r->saldo, r->saldoText)
                             : formatAmount(debitLessCredit(*r), format_, true);
        }
        if (!r->running)
            return amountText(r->saldo, r->saldoText);
        return formatAmount(*r->running, format_, true);
    case 7:
        return r->text;
    case 8:
        return r->caseName;
    }
    return {};
}

QString JournalModel::amountText(Amount amount, const QString& twin) const
{
    // Formatted afresh, as the printouts are, in the number format of the run; a column
    // the row leaves empty stays empty.
    if (twin.trimmed().isEmpty() && amount.isZero())
        return QString();
    return formatAmount(amount, format_, true);
}

QVariant JournalModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    // The titles say the sign: an account's columns are debit and credit and its balance
    // debit minus credit; a case's are out and in and its balance in minus out.
    static const MessageText* accounts[] = {&cap::ColKontonr, &cap::ColOvKontonavn, &cap::ColDato,
                                            &cap::ColInfonr,  &cap::ColDebet,       &cap::ColKredit,
                                            &cap::ColSaldoDK, &cap::ColInfotekst,   &cap::ColSag};
    static const MessageText* cases[] = {&cap::ColKontonr, &cap::ColOvKontonavn, &cap::ColDato,
                                         &cap::ColInfonr,  &cap::ColUd,          &cap::ColInd,
                                         &cap::ColSaldoIU, &cap::ColInfotekst,   &cap::ColSag};
    if (section < 0 || section >= 9)
        return QString();
    return kolbrix::tr(caseCard_ ? *cases[section] : *accounts[section], lang_);
}

bool JournalModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && pager_ && !pager_->atEnd();
}

void JournalModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<JournalRow> more = pager_->next(kPage);
    if (more.empty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + more.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
    endInsertRows();
}

} // namespace kolbrix::ledger
