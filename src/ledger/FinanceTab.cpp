#include "ledger/FinanceTab.h"

#include "core/Captions.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "ledger/ChartCaptions.h"
#include "store/ActiveSet.h"
#include "store/BusyFlag.h"
#include "store/SettingsFile.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kolbrix::ledger
{

namespace
{

constexpr const MessageText* kColumnTitles[kChartColumnCount] = {
    &caption::ColKontonummer, &caption::ColKontonavn,    &caption::ColMoms,
    &caption::ColFormel,      &caption::ColSaldokode,    &caption::ColTypekode,
    &caption::ColMomskode,    &caption::ColStandardkonto};

// Numbers are stored as floats but always shown as whole numbers.
QString cellText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::floor(d) == d)
            return QString::number(qint64(d));
    }
    return v.toString();
}

} // namespace

// The chart rows of the grid, and at most one new row at the end that has no account yet.
// Changes go to ChartEditor; the row shows what the table holds afterwards.
class ChartGridModel : public QAbstractTableModel
{
public:
    ChartGridModel(ChartEditor& editor, store::Connection& conn, Language lang, QObject* parent)
        : QAbstractTableModel(parent), editor_(editor), conn_(conn), lang_(lang)
    {
    }

    // Asked for after a change that can move rows (a new or renumbered account).
    std::function<void()> reorder;

    void load(NumberSystem system)
    {
        beginResetModel();
        rows_ = loadChart(conn_, system);
        pending_ = false;
        pendingNumber_.clear();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows_.size()) + (pending_ ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : kChartColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const auto column = ChartColumn(index.column());
        if (role == Qt::ToolTipRole)
            return hint(column);
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        if (isPending(index.row()))
            return index.column() == int(ChartColumn::Kontonummer) ? pendingNumber_ : QString();
        return cellText(rows_[index.row()].value(column));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= kChartColumnCount)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole)
            return kolbrix::tr(*kColumnTitles[section], lang_);
        if (role == Qt::ToolTipRole)
            return hint(ChartColumn(section));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

    // Leaving a changed cell: the controlled edit.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        const auto column = ChartColumn(index.column());
        const QString typed = value.toString();
        const int r = index.row();
        if (isPending(r)) {
            // The number is only checked; the account is stored once it has its name.
            if (column == ChartColumn::Kontonummer) {
                if (typed.isEmpty() || !editor_.checkNewNumber(typed))
                    return false;
                pendingNumber_ = typed.trimmed();
                Q_EMIT dataChanged(index, index);
                return true;
            }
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
            const std::optional<qint64> id = editor_.createNamedAccount(pendingNumber_, typed);
            if (!id)
                return false;
            pending_ = false;
            pendingNumber_.clear();
            ChartRow created;
            created.id = *id;
            rows_.push_back(loadChartRow(conn_, *id).value_or(created));
            Q_EMIT dataChanged(this->index(r, 0), this->index(r, kChartColumnCount - 1));
            askReorder();
            return true;
        }
        const ChartRow& row = rows_[r];
        const QString old = cellText(row.value(column));
        if (old == typed)
            return false;
        const bool stored = editor_.edit(row.id, column, old, typed);
        if (std::optional<ChartRow> fresh = loadChartRow(conn_, row.id))
            rows_[r] = *fresh;
        Q_EMIT dataChanged(this->index(r, 0), this->index(r, kChartColumnCount - 1));
        if (stored && column == ChartColumn::Kontonummer)
            askReorder();
        return stored;
    }

    bool isPending(int row) const { return pending_ && row == int(rows_.size()); }
    bool hasPending() const { return pending_; }
    // The new row has its number but not yet its name.
    bool pendingWantsName() const { return pending_ && !pendingNumber_.isEmpty(); }
    const ChartRow* rowAt(int row) const
    {
        return row >= 0 && row < int(rows_.size()) ? &rows_[row] : nullptr;
    }
    int rowOf(qint64 id) const
    {
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].id == id)
                return int(i);
        return -1;
    }
    int addPending()
    {
        if (!pending_) {
            beginInsertRows({}, int(rows_.size()), int(rows_.size()));
            pending_ = true;
            endInsertRows();
        }
        return int(rows_.size());
    }
    void discardPending()
    {
        if (!pending_)
            return;
        beginRemoveRows({}, int(rows_.size()), int(rows_.size()));
        pending_ = false;
        pendingNumber_.clear();
        endRemoveRows();
    }

private:
    QVariant hint(ChartColumn column) const
    {
        if (column == ChartColumn::Typekode)
            return kolbrix::tr(caption::HintTypekode, lang_);
        if (column == ChartColumn::Momskode)
            return kolbrix::tr(caption::HintMomskode, lang_);
        if (column == ChartColumn::Standardkonto)
            return kolbrix::tr(caption::HintStandardkonto, lang_);
        return {};
    }
    void askReorder()
    {
        if (reorder)
            QMetaObject::invokeMethod(
                this, [this] { reorder(); }, Qt::QueuedConnection);
    }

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

    void moveNext()
    {
        const QModelIndex cur = currentIndex();
        if (!cur.isValid())
            return;
        const int cols = model()->columnCount();
        if (cur.column() + 1 < cols)
            setCurrentIndex(cur.siblingAtColumn(cur.column() + 1));
        else if (cur.row() + 1 < model()->rowCount())
            setCurrentIndex(model()->index(cur.row() + 1, 0));
    }

    // Commits the open editor as leaving the cell would.
    void commitOpenEditor()
    {
        if (QWidget* e = indexWidget(currentIndex()); e && editing()) {
            commitData(e);
            closeEditor(e, QAbstractItemDelegate::NoHint);
        }
    }
    void discardOpenEditor()
    {
        if (QWidget* e = indexWidget(currentIndex()); e && editing())
            closeEditor(e, QAbstractItemDelegate::RevertModelCache);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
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
                moveNext();
                return;
            default:
                break;
            }
        }
        QTableView::keyPressEvent(event);
    }

    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        const bool opened = QTableView::edit(index, trigger, event);
        if (opened && onStateChanged)
            onStateChanged();
        return opened;
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
        QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
        if (enter)
            moveNext();
        if (onStateChanged)
            onStateChanged();
    }
};

// --- the tab -------------------------------------------------------------------------------

FinanceTab::FinanceTab(store::ActiveSet& set, Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter),
      editor_(set.connection(), prompter, session.language),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("TabShFinans"));
    auto* columns = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    columns->addLayout(main, 3);

    // The toolbar of the page: the register's buttons as they act on the chart.
    auto* bar = new QHBoxLayout;
    auto button = [&](const MessageText& text, const char* name) {
        auto* b = new QPushButton(t(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // The grid keeps the focus, so an open cell is still open when save or cancel runs.
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    insert_ = button(caption::OpretNy, "FinansInsertSB");
    edit_ = button(caption::Rediger, "FinansEditSB");
    save_ = button(caption::Gem, "FinansPostSB");
    cancel_ = button(caption::Annuller, "FinansCancelSB");
    delete_ = button(caption::Slet, "FinansDeleteSB");
    prior_ = button(caption::Forrige, "FinansPriorSB");
    next_ = button(caption::Naeste, "FinansNextSB");
    connect(insert_, &QPushButton::clicked, this, &FinanceTab::insertRow);
    connect(edit_, &QPushButton::clicked, this, &FinanceTab::editRow);
    connect(save_, &QPushButton::clicked, this, &FinanceTab::saveRow);
    connect(cancel_, &QPushButton::clicked, this, &FinanceTab::cancelRow);
    connect(delete_, &QPushButton::clicked, this, &FinanceTab::deleteRow);
    connect(prior_, &QPushButton::clicked, this, &FinanceTab::prior);
    connect(next_, &QPushButton::clicked, this, &FinanceTab::next);

    auto* special = new QToolButton(this);
    special->setObjectName(QStringLiteral("SpecielKontiTB"));
    special->setText(t(caption::Speciel));
    special->setPopupMode(QToolButton::InstantPopup);
    special->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(special);
    menu->setObjectName(QStringLiteral("SpecielKonti"));
    zeroAccounts_ = menu->addAction(t(caption::FjernNulKonti));
    zeroAccounts_->setObjectName(QStringLiteral("Fjernalle0konti1"));
    zeroAccounts_->setCheckable(true);
    zeroAccounts_->setChecked(zeroAccountsHidden(set_.paths()));
    connect(zeroAccounts_, &QAction::toggled, this, &FinanceTab::toggleZeroAccounts);
    special->setMenu(menu);
    bar->addWidget(special);
    bar->addStretch(1);
    main->addLayout(bar);

    buildGrid();
    main->addWidget(grid_, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("FinansStatus"));
    main->addWidget(status_);

    auto* side = new QVBoxLayout;
    columns->addLayout(side, 1);
    buildSide(side);

    refresh();
}

FinanceTab::~FinanceTab() = default;

QString FinanceTab::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

QTableView* FinanceTab::grid() const
{
    return grid_;
}

void FinanceTab::buildGrid()
{
    grid_ = new ChartGrid(this);
    grid_->setObjectName(QStringLiteral("NewEditDBGrid19"));
    model_ = new ChartGridModel(editor_, set_.connection(), session_.language, grid_);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(int(ChartColumn::Kontonavn), 260);
    // No heading is cut off, in any language; the short code columns take no more than
    // their heading, so the standard account is in sight beside them.
    for (int c = 0; c < kChartColumnCount; ++c)
        if (c != int(ChartColumn::Kontonavn))
            grid_->setColumnWidth(c, std::max(60, grid_->horizontalHeader()->sectionSizeHint(c)));
    model_->reorder = [this] { refresh(); };
    grid_->onInsert = [this] { insertRow(); };
    grid_->onDelete = [this] { deleteFromGrid(); };
    grid_->onStateChanged = [this] { updateToolbar(); };
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        updateToolbar();
        showCurrent();
    });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { updateToolbar(); });
}

QPushButton* FinanceTab::addSetupButton(const QString& objectName, const QString& text,
                                        std::function<void()> action)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(objectName);
    connect(b, &QPushButton::clicked, this, std::move(action));
    setupButtons_->addWidget(b);
    return b;
}

void FinanceTab::setChartImport(std::function<void()> import)
{
    chartImport_ = std::move(import);
    importChart_->setEnabled(bool(chartImport_));
    importChart_->setToolTip(QString());
}

void FinanceTab::setSalesRateText(const QString& text)
{
    salesRate_->setText(text);
}

void FinanceTab::buildSide(QVBoxLayout* side)
{
    auto sideButton = [&](const MessageText& text, const char* name, bool ready) {
        auto* b = new QPushButton(t(text), this);
        b->setObjectName(QString::fromLatin1(name));
        if (!ready) {
            b->setEnabled(false);
            b->setToolTip(t(caption::ComesLater));
        }
        side->addWidget(b);
        return b;
    };
    importChart_ = sideButton(caption::HentNyKontoplan, "FinansOpretSB", false);
    connect(importChart_, &QPushButton::clicked, this, [this] {
        if (!chartImport_)
            return;
        if (ledger::loadChart(set_.connection(), NumberSystem::AccountNumber).size() > 0) {
            prompter_.information(QString(),
                                  kolbrix::tr(msg::ChartExistsAlready, session_.language));
            return;
        }
        chartImport_();
        refresh();
    });
    QPushButton* describe = sideButton(caption::RedigerKontoplan, "FinansRedigerSB", true);
    connect(describe, &QPushButton::clicked, this, &FinanceTab::editChartDescription);
    sideButton(caption::SletKontoplan, "FinansSletSB", false);
    setupButtons_ = new QVBoxLayout;
    side->addLayout(setupButtons_);
    salesRate_ = new QLabel(this);
    salesRate_->setObjectName(QStringLiteral("MomsLabel"));
    salesRate_->setWordWrap(true);
    side->addWidget(salesRate_);

    auto* use = new QGroupBox(t(caption::Anvend), this);
    use->setObjectName(QStringLiteral("GroupBoxAnvend"));
    auto* useRows = new QVBoxLayout(use);
    system1_ = new QRadioButton(t(caption::Nummersystem1), use);
    system1_->setObjectName(QStringLiteral("RadioButton1"));
    system2_ = new QRadioButton(t(caption::Nummersystem2), use);
    system2_->setObjectName(QStringLiteral("RadioButton2"));
    useRows->addWidget(system1_);
    useRows->addWidget(system2_);
    (readNumberSystem(set_.initialisation()) == NumberSystem::AlternativeNumber ? system2_
                                                                                : system1_)
        ->setChecked(true);
    connect(system1_, &QRadioButton::clicked, this,
            [this] { chooseNumberSystem(NumberSystem::AccountNumber); });
    connect(system2_, &QRadioButton::clicked, this,
            [this] { chooseNumberSystem(NumberSystem::AlternativeNumber); });
    side->addWidget(use);

    side->addWidget(new QLabel(t(caption::Systemkonto), this));
    systemAccount_ = new QLineEdit(this);
    systemAccount_->setObjectName(QStringLiteral("DBEdit56"));
    systemAccount_->setReadOnly(true);
    side->addWidget(systemAccount_);

    side->addWidget(new QLabel(t(caption::Bemaerkninger), this));
    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("DBMemo6"));
    notes_->installEventFilter(this);
    side->addWidget(notes_, 1);

    side->addWidget(new QLabel(t(caption::Sager), this));
    cases_ = new QSqlTableModel(this, set_.connection().db());
    cases_->setTable(QStringLiteral("Sag"));
    cases_->setEditStrategy(QSqlTableModel::OnFieldChange);
    cases_->select();
    caseGrid_ = new QTableView(this);
    caseGrid_->setObjectName(QStringLiteral("DBGrid3"));
    caseGrid_->setModel(cases_);
    const int sagColumn = cases_->record().indexOf(QStringLiteral("Sag"));
    for (int c = 0; c < cases_->columnCount(); ++c)
        caseGrid_->setColumnHidden(c, c != sagColumn);
    cases_->setHeaderData(sagColumn, Qt::Horizontal, t(caption::ColSag));
    caseGrid_->horizontalHeader()->setStretchLastSection(true);
    caseGrid_->verticalHeader()->hide();
    side->addWidget(caseGrid_, 1);

    auto* caseButtons = new QHBoxLayout;
    auto* newCase = new QPushButton(t(caption::NySag), this);
    newCase->setObjectName(QStringLiteral("NySagSB"));
    auto* deleteCaseButton = new QPushButton(t(caption::SletSag), this);
    deleteCaseButton->setObjectName(QStringLiteral("SletSagSB1"));
    caseButtons->addWidget(newCase);
    caseButtons->addWidget(deleteCaseButton);
    side->addLayout(caseButtons);
    connect(newCase, &QPushButton::clicked, this, [this, sagColumn] {
        const int row = cases_->rowCount();
        cases_->insertRow(row);
        caseGrid_->setCurrentIndex(cases_->index(row, sagColumn));
        caseGrid_->edit(caseGrid_->currentIndex());
    });
    connect(deleteCaseButton, &QPushButton::clicked, this, [this] {
        const QModelIndex cur = caseGrid_->currentIndex();
        if (!cur.isValid())
            return;
        const QVariant id = cases_->record(cur.row()).value(QStringLiteral("Id"));
        if (id.isNull()) { // typed but never stored
            cases_->revertAll();
            return;
        }
        if (deleteCase(set_.connection(), prompter_, session_.language, id.toLongLong()))
            cases_->select();
    });
}

void FinanceTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
    cases_->select();
    grid_->setFocus();
}

void FinanceTab::refresh()
{
    const QModelIndex cur = grid_->currentIndex();
    const ChartRow* row = cur.isValid() ? model_->rowAt(cur.row()) : nullptr;
    const qint64 id = row ? row->id : 0;
    const int column = cur.isValid() ? cur.column() : 0;
    model_->load(readNumberSystem(set_.initialisation()));
    const int r = id ? model_->rowOf(id) : -1;
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(r >= 0 ? r : 0, column));
    updateToolbar();
    showCurrent();
}

EditState FinanceTab::editState() const
{
    if (model_->hasPending())
        return EditState::Insert;
    return grid_->editing() ? EditState::Edit : EditState::Browse;
}

void FinanceTab::updateToolbar()
{
    const QModelIndex cur = grid_->currentIndex();
    const ToolbarState s =
        toolbarState(editState(), model_->rowCount(), cur.isValid() ? cur.row() : -1);
    insert_->setEnabled(s.insert);
    edit_->setEnabled(s.edit);
    delete_->setEnabled(s.remove);
    prior_->setEnabled(s.prior);
    next_->setEnabled(s.next);
    save_->setEnabled(s.save);
    cancel_->setEnabled(s.cancel);
}

void FinanceTab::showCurrent()
{
    const QModelIndex cur = grid_->currentIndex();
    const ChartRow* row = cur.isValid() ? model_->rowAt(cur.row()) : nullptr;
    if (row && row->id == notesId_)
        return;
    systemAccount_->setText(row ? t(row->systemAccount ? caption::Ja : caption::Nej) : QString());
    notes_->setPlainText(row ? row->notes : QString());
    notes_->setReadOnly(!row);
    notesId_ = row ? row->id : 0;
}

void FinanceTab::saveNotes()
{
    if (notesId_ != 0)
        editor_.setNotes(notesId_, notes_->toPlainText());
}

bool FinanceTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == notes_ && event->type() == QEvent::FocusOut)
        saveNotes();
    return QWidget::eventFilter(watched, event);
}

void FinanceTab::setStatus(const MessageText& text)
{
    status_->setText(t(text));
    Q_EMIT statusMessage(status_->text());
}

void FinanceTab::insertRow()
{
    if (grid_->editing())
        return;
    const int row = model_->addPending();
    grid_->setCurrentIndex(model_->index(row, int(ChartColumn::Kontonummer)));
    grid_->setFocus();
    setStatus(caption::StatusOpretNy);
    updateToolbar();
}

void FinanceTab::editRow()
{
    const QModelIndex cur = grid_->currentIndex();
    if (!cur.isValid())
        return;
    setStatus(caption::StatusRediger);
    grid_->setFocus();
    grid_->edit(cur);
}

void FinanceTab::saveRow()
{
    if (editState() == EditState::Browse || !editor_.confirmSave())
        return;
    // Saves of the shared tables wait for another workstation's save to finish.
    store::BusyFlag(set_.connection())
        .runLocked([this] { grid_->commitOpenEditor(); }, prompter_, session_.language);
    // A new account is not stored without its name: say so and go to its cell.
    if (model_->pendingWantsName()) {
        prompter_.warning(QString(), t(msg::AccountNameMissing));
        const int row = model_->rowCount() - 1;
        grid_->setCurrentIndex(model_->index(row, int(ChartColumn::Kontonavn)));
        grid_->setFocus();
    }
    updateToolbar();
}

void FinanceTab::cancelRow()
{
    const EditState state = editState();
    if (state == EditState::Browse || !editor_.confirmCancel(state == EditState::Insert))
        return;
    grid_->discardOpenEditor();
    model_->discardPending();
    updateToolbar();
}

void FinanceTab::deleteRow()
{
    const QModelIndex cur = grid_->currentIndex();
    const ChartRow* row = cur.isValid() ? model_->rowAt(cur.row()) : nullptr;
    if (!row)
        return;
    setStatus(caption::StatusSlet);
    if (editor_.deleteFromToolbar(row->id))
        refresh();
}

void FinanceTab::deleteFromGrid()
{
    const QModelIndex cur = grid_->currentIndex();
    if (!cur.isValid())
        return;
    if (model_->isPending(cur.row())) {
        model_->discardPending();
        return;
    }
    const ChartRow* row = model_->rowAt(cur.row());
    if (row && editor_.deleteFromGrid(row->id))
        refresh();
}

void FinanceTab::prior()
{
    const QModelIndex cur = grid_->currentIndex();
    if (cur.isValid() && cur.row() > 0)
        grid_->setCurrentIndex(cur.siblingAtRow(cur.row() - 1));
}

void FinanceTab::next()
{
    const QModelIndex cur = grid_->currentIndex();
    if (cur.isValid() && cur.row() + 1 < model_->rowCount())
        grid_->setCurrentIndex(cur.siblingAtRow(cur.row() + 1));
}

void FinanceTab::editChartDescription()
{
    // Whatever the file holds is the user's; an empty one is made so there is something
    // to open.
    const QString file = set_.paths().accFontFile(QStringLiteral("accounttxt.inf"));
    if (!QFile::exists(file)) {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
    }
    if (!openUrl_(QUrl::fromLocalFile(file)))
        prompter_.warning(QString(), t(msg::ChartFileNotOpened).arg(file));
}

void FinanceTab::chooseNumberSystem(NumberSystem system)
{
    storeNumberSystem(set_.initialisation(), system);
    refresh();
}

void FinanceTab::toggleZeroAccounts(bool hide)
{
    const QString file = set_.paths().accFontFile(QStringLiteral("okonti.inf"));
    if (!setZeroAccountsHidden(set_.connection(), set_.paths(), hide))
        prompter_.warning(QString(), t(msg::ZeroAccountsFileNotWritten).arg(file));
}

} // namespace kolbrix::ledger
