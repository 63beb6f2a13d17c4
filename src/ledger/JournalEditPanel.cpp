/*
 * Shows the raw journal in a grid that loads kPage rows at a time as the view asks, and lets one
 * row at a time be edited, saved, cancelled or deleted. The panel's buttons only call
 * RawJournalModel, which holds the loaded rows, the row being edited and its typed but unsaved
 * cells, and passes writes and deletions to the JournalEditor. A failed write or delete is shown
 * through the Prompter, and the model is then read again from the start. setData and save do
 * nothing until beginEdit has chosen a row.
 */
#include "ledger/JournalEditPanel.h"

#include "core/DateText.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "ledger/OverviewCaptions.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kolbrix::ledger
{

namespace
{

// The grid, with a way to take in a cell still being typed when "Gem" is pressed.
class RawGrid : public QTableView
{
public:
    using QTableView::QTableView;
    // Writes the cell editor that still has focus into the model and closes it, so a value typed
    // but not yet confirmed is part of what save writes. Outside EditingState there is nothing to
    // take.
    void commitOpenEditor()
    {
        if (state() != EditingState)
            return;
        QWidget* editor = QApplication::focusWidget();
        if (editor && isAncestorOf(editor)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

// These columns are right-aligned and formatted as amounts; Bogpostnr and Div2 are treated as
// amounts here too.
bool isAmount(const QString& column)
{
    return column == u"Bdebet" || column == u"Bkredit" || column == u"Bsaldo" ||
           column == u"Bogpostnr" || column == u"Div2";
}

} // namespace

// --- the model -------------------------------------------------------------------------

RawJournalModel::RawJournalModel(JournalEditor& editor, Prompter& prompter, const Session& session,
                                 QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), prompter_(prompter), session_(session)
{
}

// Drops the edit in progress and its typed cells, then reads the first page again. Rows fetched
// earlier are discarded.
void RawJournalModel::reload()
{
    beginResetModel();
    editing_ = -1;
    pending_.clear();
    rows_ = editor_.page(0, kPage);
    // A page shorter than kPage means the journal has no more rows, so canFetchMore stops asking.
    atEnd_ = int(rows_.size()) < kPage;
    endResetModel();
}

qint64 RawJournalModel::bogIdAt(int row) const
{
    return row >= 0 && row < int(rows_.size())
               ? rows_[size_t(row)].value(QStringLiteral("BogID")).toLongLong()
               : 0;
}

void RawJournalModel::beginEdit(int row)
{
    if (row < 0 || row >= int(rows_.size()))
        return;
    // Starting an edit discards any cells typed for a row edited before.
    editing_ = row;
    pending_.clear();
    // Repaints the whole row because flags and the shown values depend on editing_.
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void RawJournalModel::refuse(const QString& text)
{
    prompter_.error(QString(), text);
}

bool RawJournalModel::save()
{
    if (editing_ < 0)
        return false;
    const int row = editing_;
    JournalValues& values = rows_[size_t(row)];
    try {
        // The editor gets the row's BogID, its stored values and the typed cells, and the values
        // it returns replace the row.
        values = editor_.save(bogIdAt(row), values, pending_);
    } catch (const store::StoreError& e) {
        refuse(e.text(session_.language));
        // reload also ends the edit, so the typed cells are lost after a failed write.
        reload(); // show the journal as it now is
        return false;
    }
    editing_ = -1;
    pending_.clear();
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

void RawJournalModel::cancel()
{
    // The row is kept before editing_ is cleared so it can still be repainted. With no edit in
    // progress, nothing is emitted.
    const int row = editing_;
    editing_ = -1;
    pending_.clear();
    if (row >= 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

bool RawJournalModel::removeAt(int row)
{
    if (row < 0 || row >= int(rows_.size()))
        return false;
    try {
        editor_.remove(bogIdAt(row), rows_[size_t(row)]);
    } catch (const store::StoreError& e) {
        refuse(e.text(session_.language));
        reload();
        return false;
    }
    // The row leaves the model only after the editor's remove has succeeded.
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    return true;
}

int RawJournalModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int RawJournalModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(journalGridColumns().size());
}

QString RawJournalModel::shown(const QString& column, const QVariant& value) const
{
    if (value.isNull())
        return {};
    if (column == u"Bdato") {
        // Dates are stored as ISO text; one that does not parse is shown as it stands.
        const QDate d = QDate::fromString(value.toString(), Qt::ISODate);
        return d.isValid() ? formatDate(d, session_.language) : value.toString();
    }
    if (isAmount(column))
        return formatAmount(Amount::fromDouble(value.toDouble()), session_.numberFormat, false);
    if (column == u"Kontonummer" || column == u"Posteringsnr" || column == u"BogID" ||
        column == u"Medtag")
        return QString::number(qint64(value.toDouble()));
    return value.toString();
}

QVariant RawJournalModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const QString column = journalGridColumns().value(index.column());
    if (role == Qt::TextAlignmentRole)
        return isAmount(column) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The row being edited shows its typed cells in place of the stored ones. The edit role
    // returns the same text, so a cell editor opens with the formatted value.
    if (index.row() == editing_ && pending_.contains(column))
        return shown(column, pending_.value(column));
    return shown(column, rows_[size_t(index.row())].value(column));
}

bool RawJournalModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only cells of the row being edited take input, and column 0 never does.
    if (role != Qt::EditRole || index.row() != editing_ || index.column() == 0)
        return false;
    const QString column = journalGridColumns().value(index.column());
    const std::optional<QVariant> read =
        readJournalCell(column, value.toString(), session_.numberFormat);
    // An unreadable cell is refused with the text and the column name, and pending_ keeps its
    // earlier value for that column.
    if (!read) {
        refuse(kolbrix::tr(msg::JournalEditCellUnreadable, session_.language)
                   .arg(value.toString(), column));
        return false;
    }
    pending_.insert(column, *read);
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags RawJournalModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.row() == editing_ && index.column() > 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RawJournalModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return journalGridColumns().value(section);
    return QAbstractTableModel::headerData(section, o, role);
}

bool RawJournalModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !atEnd_;
}

void RawJournalModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // The next page is asked for after the BogID of the last loaded row, or after 0 when no row is
    // loaded, as reload does.
    const qint64 last = rows_.empty() ? 0 : bogIdAt(int(rows_.size()) - 1);
    std::vector<JournalValues> more = editor_.page(last, kPage);
    // With kPage at 200, a full page of 200 rows leaves atEnd_ false. A later fetch that returns
    // no rows sets it and inserts nothing.
    atEnd_ = int(more.size()) < kPage;
    if (more.empty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + more.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
    endInsertRows();
}

// --- the panel -------------------------------------------------------------------------

JournalEditPanel::JournalEditPanel(store::Connection& conn, Prompter& prompter,
                                   const Session& session, QWidget* parent)
    : QWidget(parent), editor_(conn, session.numberFormat), prompter_(prompter), session_(session)
{
    setObjectName(QStringLiteral("BogtabPanel"));
    auto t = [this](const MessageText& text) { return kolbrix::tr(text, session_.language); };
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* warning = new QLabel(t(caption::BogtabWarning), this);
    warning->setObjectName(QStringLiteral("AdvarselLabel"));
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    col->addWidget(warning);

    model_ = new RawJournalModel(editor_, prompter_, session_, this);
    grid_ = new RawGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid12"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts a cell editor, but flags allow one only in the row being edited.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->hide();
    col->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    col->addLayout(buttons);
    auto button = [&](const MessageText& text, const char* name, void (JournalEditPanel::*slot)()) {
        auto* b = new QPushButton(t(text), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    edit_ = button(caption::RedigerSB, "RedigerSB", &JournalEditPanel::edit);
    save_ = button(caption::GemSB, "GemSB", &JournalEditPanel::save);
    cancel_ = button(caption::AnnullerSB, "AnnullerSB", &JournalEditPanel::cancel);
    delete_ = button(caption::SletSB, "SletSB", &JournalEditPanel::remove);
    buttons->addStretch(1);
    // A reset, as after a failed save or delete, clears the edit, so the buttons must follow it.
    connect(model_, &QAbstractItemModel::modelReset, this, &JournalEditPanel::updateButtons);
    updateButtons();
}

JournalEditPanel::~JournalEditPanel() = default;

void JournalEditPanel::reload()
{
    model_->reload();
    if (model_->rowCount() > 0)
        grid_->selectRow(0);
}

int JournalEditPanel::currentRow() const
{
    return grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
}

void JournalEditPanel::updateButtons()
{
    // Edit and delete are offered only while no row is being edited, and save and cancel only
    // while one is.
    const bool editing = model_->editingRow() >= 0;
    edit_->setEnabled(!editing);
    delete_->setEnabled(!editing);
    save_->setEnabled(editing);
    cancel_->setEnabled(editing);
}

void JournalEditPanel::edit()
{
    const int row = currentRow();
    if (row < 0)
        return;
    model_->beginEdit(row);
    updateButtons();
    grid_->setFocus();
}

void JournalEditPanel::save()
{
    // The open cell editor is committed first; otherwise the cell being typed would not reach
    // pending_ before the model writes.
    static_cast<RawGrid*>(grid_)->commitOpenEditor();
    model_->save();
    updateButtons();
}

void JournalEditPanel::cancel()
{
    model_->cancel();
    updateButtons();
}

void JournalEditPanel::remove()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The question comes before anything is removed, and answering no leaves the row as it is.
    if (!prompter_.yesNo(QString(), kolbrix::tr(msg::JournalEditDeleteQuestion, session_.language)))
        return;
    model_->removeAt(row);
    updateButtons();
}

} // namespace kolbrix::ledger
