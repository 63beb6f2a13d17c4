/*
 * Builds the finance page: a toolbar and the chart grid on the left, and on the right the chart
 * setup, the number-system choice, the current account's system flag and notes, and the case list.
 * The toolbar and the grid share one ChartEditor, and every stored change goes through it. refresh
 * reloads the grid in the chosen number system and reselects the same account by Id. The buttons
 * follow editState: a new row means insert, an open editor means edit, anything else means browse.
 * The notes field belongs to one account at a time and is saved when it loses focus.
 */
#include "ledger/FinanceTab.h"

#include "core/Captions.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "ledger/CaseGridModel.h"
#include "ledger/ChartCaptions.h"
#include "ledger/ChartGrid.h"
#include "store/ActiveSet.h"
#include "store/BusyFlag.h"
#include "store/SettingsFile.h"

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
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kolbrix::ledger
{

// --- the tab -------------------------------------------------------------------------------

FinanceTab::FinanceTab(store::ActiveSet& set, Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter),
      editor_(set.connection(), prompter, session.language),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("TabShFinans"));
    auto* columns = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    // The grid side takes three parts of the width and the side column one.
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
    // Each button calls the same handler the grid's keys or its cell editing use, so both paths
    // behave alike.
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
    // The check is set before toggled is connected, so reading the saved switch does not write it
    // back.
    zeroAccounts_->setChecked(zeroAccountsHidden(set_.paths()));
    connect(zeroAccounts_, &QAction::toggled, this, &FinanceTab::toggleZeroAccounts);
    special->setMenu(menu);
    bar->addWidget(special);
    bar->addStretch(1);
    main->addLayout(bar);

    // The grid must exist before it is added; buildGrid creates grid_ and model_.
    buildGrid();
    main->addWidget(grid_, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("FinansStatus"));
    main->addWidget(status_);

    auto* side = new QVBoxLayout;
    columns->addLayout(side, 1);
    buildSide(side);

    // Runs last, because it touches the grid, the buttons and the side fields made above.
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
    // The model is a child of the grid and is deleted with it; it keeps references to editor_ and
    // the connection.
    model_ = new ChartGridModel(editor_, set_.connection(), session_.language, grid_);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing any key opens an editor. ChartGrid catches Insert, Delete and Enter first, but only
    // while no editor is open.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The name column is fixed at 260. Every other column gets its heading's width, at least 60.
    grid_->setColumnWidth(int(ChartColumn::Kontonavn), 260);
    // No heading is cut off, in any language; the short code columns take no more than
    // their heading, so the standard account is in sight beside them.
    for (int c = 0; c < kChartColumnCount; ++c)
        if (c != int(ChartColumn::Kontonavn))
            grid_->setColumnWidth(c, std::max(60, grid_->horizontalHeader()->sectionSizeHint(c)));
    // After a new or renumbered account, the page reloads so the row lands in its place, and
    // refresh finds it again by Id.
    model_->reorder = [this] { refresh(); };
    grid_->onInsert = [this] { insertRow(); };
    grid_->onDelete = [this] { deleteFromGrid(); };
    grid_->onStateChanged = [this] { updateToolbar(); };
    // A new current cell can mean a new account, so both the buttons and the side fields follow
    // it.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        updateToolbar();
        showCurrent();
    });
    // discardPending emits rowsRemoved, so dropping the new row also takes the toolbar out of
    // insert.
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { updateToolbar(); });
}

QPushButton* FinanceTab::addSetupButton(const QString& objectName, const QString& text,
                                        std::function<void()> action)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(objectName);
    // The button is added to setupButtons_, which buildSide creates; the constructor has already
    // run it.
    connect(b, &QPushButton::clicked, this, std::move(action));
    setupButtons_->addWidget(b);
    return b;
}

void FinanceTab::setChartImport(std::function<void()> import)
{
    chartImport_ = std::move(import);
    // The import button works only once a non-empty handler is given, and then it loses the "comes
    // later" tooltip.
    importChart_->setEnabled(bool(chartImport_));
    importChart_->setToolTip(QString());
}

void FinanceTab::setSalesRateText(const QString& text)
{
    salesRate_->setText(text);
}

void FinanceTab::buildSide(QVBoxLayout* side)
{
    // A button that is not ready is made disabled and shows the "comes later" tooltip.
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
        // An import is refused as soon as the chart holds any row; the full chart is loaded only
        // to count it.
        if (ledger::loadChart(set_.connection(), NumberSystem::AccountNumber).size() > 0) {
            prompter_.information(QString(),
                                  kolbrix::tr(msg::ChartExistsAlready, session_.language));
            return;
        }
        // After the import the grid reloads to show the new chart.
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
    // The filter catches the notes field losing focus; see eventFilter.
    notes_->installEventFilter(this);
    side->addWidget(notes_, 1);

    side->addWidget(new QLabel(t(caption::Sager), this));
    cases_ = new CaseGridModel(set_.connection(), session_.language, this);
    cases_->reload();
    caseGrid_ = new QTableView(this);
    caseGrid_->setObjectName(QStringLiteral("DBGrid3"));
    caseGrid_->setModel(cases_);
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
    connect(newCase, &QPushButton::clicked, this, [this] {
        // The new case row gets its editor at once, so the name can be typed.
        const int row = cases_->addPending();
        caseGrid_->setCurrentIndex(cases_->index(row, 0));
        caseGrid_->edit(caseGrid_->currentIndex());
    });
    connect(deleteCaseButton, &QPushButton::clicked, this, [this] {
        const QModelIndex cur = caseGrid_->currentIndex();
        if (!cur.isValid())
            return;
        const std::optional<qint64> id = cases_->idAt(cur.row());
        // The current row has no Id: it was typed but never stored, so it is only dropped.
        if (!id) { // typed but never stored
            cases_->discardPending();
            return;
        }
        // Reloaded only when the case was really deleted; deleteCase asks first and refuses
        // "<Ingen>".
        if (deleteCase(set_.connection(), prompter_, session_.language, *id))
            cases_->reload();
    });
}

void FinanceTab::showEvent(QShowEvent* event)
{
    // Changes made on other pages since the last visit show each time the page comes back.
    QWidget::showEvent(event);
    refresh();
    cases_->reload();
    grid_->setFocus();
}

void FinanceTab::refresh()
{
    // The current account's Id and column are taken before the reload. For example, after
    // renumbering 1010 to 5010 the row may move, and it is found again by Id. An account that is
    // gone falls back to the first row.
    const QModelIndex cur = grid_->currentIndex();
    const ChartRow* row = cur.isValid() ? model_->rowAt(cur.row()) : nullptr;
    const qint64 id = row ? row->id : 0;
    const int column = cur.isValid() ? cur.column() : 0;
    model_->load(readNumberSystem(set_.initialisation()));
    const int r = id ? model_->rowOf(id) : -1;
    // An empty chart gets no current cell, so the buttons are worked out with current -1.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(r >= 0 ? r : 0, column));
    updateToolbar();
    showCurrent();
}

EditState FinanceTab::editState() const
{
    // A new row counts as insert even while none of its cells is open.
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
    // The same account as before is left as it is, so a refresh does not overwrite notes still
    // being typed.
    if (row && row->id == notesId_)
        return;
    // With no stored row current (empty chart or the new row), the fields are cleared.
    systemAccount_->setText(row ? t(row->systemAccount ? caption::Ja : caption::Nej) : QString());
    notes_->setPlainText(row ? row->notes : QString());
    // Notes can only be typed for a stored account.
    notes_->setReadOnly(!row);
    notesId_ = row ? row->id : 0;
}

void FinanceTab::saveNotes()
{
    // notesId_ is 0 when no account is shown, and then nothing is written.
    if (notesId_ != 0)
        editor_.setNotes(notesId_, notes_->toPlainText());
}

bool FinanceTab::eventFilter(QObject* watched, QEvent* event)
{
    // Notes are saved on focus-out only; the event still goes on to the normal filter.
    if (watched == notes_ && event->type() == QEvent::FocusOut)
        saveNotes();
    return QWidget::eventFilter(watched, event);
}

void FinanceTab::setStatus(const MessageText& text)
{
    status_->setText(t(text));
    // The same text is shown here and sent to whoever listens to the page.
    Q_EMIT statusMessage(status_->text());
}

void FinanceTab::insertRow()
{
    // While a cell is open, no new row is started.
    if (grid_->editing())
        return;
    const int row = model_->addPending();
    // The new row starts in its number cell, the only column that may start an account.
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
    // Opens the editor on the current cell, so edits go through setData like any other.
    grid_->edit(cur);
}

void FinanceTab::saveRow()
{
    // Saving means something only in insert or edit, and only after the user confirms.
    if (editState() == EditState::Browse || !editor_.confirmSave())
        return;
    // Saves of the shared tables wait for another workstation's save to finish.
    store::BusyFlag(set_.connection())
        .runLocked([this] { grid_->commitOpenEditor(); }, prompter_, session_.language);
    // A new account is not stored without its name: say so and go to its cell.
    if (model_->pendingWantsName()) {
        // Here the number is checked but the account is not stored, so the user is led to the name
        // cell of the new row, which is always the last.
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
    // confirmCancel is told whether a new row would be lost.
    if (state == EditState::Browse || !editor_.confirmCancel(state == EditState::Insert))
        return;
    // The open editor is closed without committing before the new row is removed, so no text is
    // written into a row that is going away.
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
    // The grid reloads only when the account was actually deleted.
    if (editor_.deleteFromToolbar(row->id))
        refresh();
}

void FinanceTab::deleteFromGrid()
{
    const QModelIndex cur = grid_->currentIndex();
    if (!cur.isValid())
        return;
    // The new row is not stored, so Delete just drops it without a question.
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
    // Moves one row up and keeps the column; the first row stays put.
    if (cur.isValid() && cur.row() > 0)
        grid_->setCurrentIndex(cur.siblingAtRow(cur.row() - 1));
}

void FinanceTab::next()
{
    const QModelIndex cur = grid_->currentIndex();
    // Next can reach the new row, which is the last one.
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
        // Opening for writing creates the empty file; it is closed when f goes out of scope.
        f.open(QIODevice::WriteOnly);
    }
    // If no program opens the file, the user is warned and told its path.
    if (!openUrl_(QUrl::fromLocalFile(file)))
        prompter_.warning(QString(), t(msg::ChartFileNotOpened).arg(file));
}

void FinanceTab::chooseNumberSystem(NumberSystem system)
{
    // The choice is stored first, then refresh reloads the grid in the new order.
    storeNumberSystem(set_.initialisation(), system);
    refresh();
}

void FinanceTab::toggleZeroAccounts(bool hide)
{
    // The path is built only for the warning text.
    const QString file = set_.paths().accFontFile(QStringLiteral("okonti.inf"));
    // A failed write only warns; the menu check stays as the user set it.
    if (!setZeroAccountsHidden(set_.connection(), set_.paths(), hide))
        prompter_.warning(QString(), t(msg::ZeroAccountsFileNotWritten).arg(file));
}

} // namespace kolbrix::ledger
