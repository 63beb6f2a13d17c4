/*
 * Shows the cash journal: a period bar, the line grid, the current line's files, the entry panel,
 * a grid of buttons and the holdings row, stacked top to bottom. open() reads the set-up,
 * holdings, VAT rates, sort order, account lists and cases, then starts browsing and calls
 * reload(). Each handler passes the entry or the selected ids to free functions of the cash logic
 * and then calls reload(), which rereads the period's lines and refreshes the grid, panel,
 * buttons, figures and files. The flag entering_ decides whether the grid, the sum timer and drops
 * react and which buttons are enabled. The entry panel keeps a reference to d_->books, so the
 * books must stay in place for the window's life.
 */
#include "cash/CashJournalWindow.h"

#include "cash/CashCaptions.h"
#include "cash/CashEntry.h"
#include "cash/CashEntryPanel.h"
#include "cash/CashLineGrid.h"
#include "cash/CashPeriodBar.h"
#include "cash/HoldingsRow.h"
#include "cash/LineFilesRow.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "ledger/Chart.h"
#include "ledger/VoucherCaptions.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "widgets/MainHost.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kolbrix::cash
{

// books is filled by open() and read through a reference by the entry panel; lines holds the
// period's lines as reload() last loaded them, and currentLine() searches them by id.
struct CashJournalWindow::Data {
    JournalBooks books;
    std::vector<CashLine> lines;
};

// d_ is created in the initialiser list, before build() hands d_->books to the entry panel, so
// that reference is valid from the start; the books stay empty until open().
CashJournalWindow::CashJournalWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
                                     QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter),
      d_(std::make_unique<Data>())
{
    setObjectName(QStringLiteral("kasserapportForm"));
    setWindowTitle(t(caption::KasseTitle));
    build();
}

CashJournalWindow::~CashJournalWindow() = default;

const Entry& CashJournalWindow::entry() const
{
    return entryPanel_->entry();
}

const std::vector<CashLine>& CashJournalWindow::lines() const
{
    return d_->lines;
}

QString CashJournalWindow::t(const MessageText& text) const
{
    // The language is read from the session at each call, so a change of language shows in
    // captions made afterwards.
    return kolbrix::tr(text, session_.language);
}

void CashJournalWindow::say(const MessageText& text)
{
    prompter_.information(QString(), t(text));
}

// --- building ----------------------------------------------------------------------------

void CashJournalWindow::build()
{
    auto* layout = new QVBoxLayout(this);

    // Period and sort.
    periodBar_ = new CashPeriodBar(prompter_, session_, this);
    layout->addWidget(periodBar_);

    // The line list.
    grid_ = new CashLineGrid(session_, this);
    // Stretch factor 1 gives the grid all spare height; the other rows keep their natural size.
    layout->addWidget(grid_, 1);

    // The current line's files, with a picture's thumbnail; a file dropped on the window
    // joins them.
    filesRow_ = new LineFilesRow(set_.connection(), session_, prompter_, this);
    layout->addWidget(filesRow_);
    // Needed for dragEnterEvent and dropEvent below to be called at all.
    setAcceptDrops(true);
    // The chooser set by setFileChooser replaces the dialog when present; a cancelled dialog gives
    // an empty list, which still goes to attachToCurrent.
    connect(filesRow_, &LineFilesRow::attachClicked, this, [this] {
        if (!currentLine()) {
            say(caption::bilag::IngenLinje);
            return;
        }
        const QStringList paths =
            chooseFiles_ ? chooseFiles_()
                         : QFileDialog::getOpenFileNames(this, t(caption::bilag::VaelgBilag),
                                                         QString(), t(caption::bilag::BilagFilter));
        attachToCurrent(paths);
    });

    // The panel receives books that are still empty; they are filled in open() before anything is
    // entered.
    entryPanel_ = new CashEntryPanel(set_.connection(), session_, prompter_, d_->books, this);
    layout->addWidget(entryPanel_);
    // A second after the voucher number changes outside an entry, the sum is brought up to
    // date (another workstation may have posted meanwhile).
    sumTimer_ = new QTimer(this);
    // Being single-shot and restarted on every voucher change, a quick run of changes gives one
    // refresh: three changes within a second refresh once, a second after the last.
    sumTimer_->setSingleShot(true);
    sumTimer_->setInterval(1000);
    // entering_ is checked again at timeout because an entry may have started while the timer ran.
    connect(sumTimer_, &QTimer::timeout, this, [this] {
        if (!entering_)
            refreshFigures();
    });
    connect(entryPanel_, &CashEntryPanel::voucherTextChanged, this, [this] {
        if (!entering_)
            sumTimer_->start();
    });

    // Buttons.
    auto* buttons = new QGridLayout;
    // The object name given here is the key refreshButtons uses to find each button, so the names
    // there must match these.
    auto button = [&](const MessageText& text, const char* name, int row, int col,
                      std::function<void()> slot) {
        auto* b = new QPushButton(t(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, std::move(slot));
        buttons->addWidget(b, row, col);
        return b;
    };
    button(caption::KasseOpretNy, "KasseOpretSB", 0, 0, [this] { createLine(); });
    button(caption::KasseRediger, "KasseRedigerSB", 0, 1, [this] { editLine(); });
    // A new multi-leg entry is closed through finishLegs, which saves a pending leg and ends the
    // voucher; anything else is a single save.
    button(caption::KasseGem, "KasseGemSB", 0, 2, [this] {
        if (entryPanel_->entry().multiLeg && entryPanel_->entry().isNew)
            finishLegs();
        else
            saveLine();
    });
    button(caption::KasseAnnuller, "KasseAnnullerSB", 0, 3, [this] { cancelLine(); });
    button(caption::KasseSlet, "KasseSletSB", 0, 4, [this] { deleteCurrent(); });
    button(caption::KasseForrige, "KasseForrigeSB", 0, 5, [this] { grid_->step(-1); });
    button(caption::KasseNaeste, "KasseNaesteSB", 0, 6, [this] { grid_->step(1); });
    button(caption::KasseBogfoer, "BogfoerKasseSB", 1, 0, [this] { postSelected(); });
    button(caption::KasseKunMoms, "BogfoerKUNmomsSB", 1, 1, [this] { postVatOnly(); });
    button(caption::KasseBogfoerAlle, "BogfoerAlleSB", 1, 2, [this] { postAll(); });
    // The shortcut functions have the signature shortcut() expects and fill the entry in place.
    button(caption::KasseBetalMoms, "BetalMomsSB", 1, 3, [this] { shortcut(&payVat); });
    button(caption::KasseModtagMoms, "ModtagMoms", 1, 4, [this] { shortcut(&receiveVat); });
    button(caption::KasseReturTilKunde, "TilKundeSB", 1, 5, [this] { refundShortcut(true); });
    button(caption::KasseReturFraLeverandoer, "FraLeverandorSB", 1, 6,
           [this] { refundShortcut(false); });
    button(caption::KasseFlerOpret, "FlerbenetNyLinieSB", 2, 0, [this] { createMultiLeg(); });
    button(caption::KasseFlerAdd, "FlerbenetNyLinieAddSB", 2, 1, [this] { addLeg(); });
    button(caption::KasseFlerGem, "FlerbenetGemSB", 2, 2, [this] { finishLegs(); });
    // back_, overview_ and quit_ may be empty; the click then does nothing.
    button(caption::KasseKartotek, "KartotekSB", 2, 4, [this] {
        if (back_)
            back_();
    });
    button(caption::KasseKontooversigt, "KontooversigtSB", 2, 5, [this] {
        if (overview_)
            overview_();
    });
    button(caption::KasseAfslut, "AfslutKasse", 2, 6, [this] {
        if (quit_)
            quit_();
    });
    layout->addLayout(buttons);

    // Holdings.
    holdingsRow_ = new HoldingsRow(session_, this);
    // The checkbox belongs to the holdings row; the window keeps a pointer so open() can set it
    // and its toggle can be saved.
    noQuestions_ = holdingsRow_->noQuestions();
    layout->addWidget(holdingsRow_);

    connect(periodBar_, &CashPeriodBar::periodChanged, this, [this] { reload(); });
    connect(periodBar_, &CashPeriodBar::standardPeriodAsked, this, [this] {
        saveStandardPeriod(set_.paths(), periodBar_->from(), periodBar_->to(), prompter_,
                           session_.language);
    });
    connect(periodBar_, &CashPeriodBar::sortAsked, this, &CashJournalWindow::sortChosen);
    connect(noQuestions_, &QCheckBox::toggled, this, &CashJournalWindow::questionsToggled);
    // While a line is entered, moving in the grid is ignored so the panel keeps the entry being
    // typed.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (entering_)
            return;
        if (std::optional<CashLine> l = currentLine())
            entryPanel_->showLine(*l);
        refreshButtons();
        showFiles();
    });
}

// --- reading the set -----------------------------------------------------------------------

void CashJournalWindow::open(const QDate& today)
{
    // The set-up is read first because Holdings::read needs it; missing rates fall back to
    // default-constructed GeneralRates.
    store::Connection& conn = set_.connection();
    d_->books.setup = PostingSetup::read(conn, session_.netto, set_.dataFolder());
    d_->books.holdings = Holdings::read(conn, d_->books.setup);
    d_->books.rates = vat::readRates(conn).value_or(vat::GeneralRates{});
    byNumber_ = readSortByNumber(conn);
    periodBar_->showSort(byNumber_);
    // Example: a stored name equal to the caption's Danish text is shown in the session language;
    // any other name is shown as stored.
    for (int i = 0; i < 3; ++i) {
        // The standard name is a caption; a name the user gave stays as it is.
        const QString name =
            d_->books.holdings.names[i] == QLatin1String(caption::KasseHoldingCash.dk)
                ? t(caption::KasseHoldingCash)
                : d_->books.holdings.names[i];
        entryPanel_->setHoldingName(i, name);
        holdingsRow_->setName(i, name);
    }
    fillAccountLists();
    entryPanel_->fillCases(ledger::caseNames(conn, true));

    // filling_ keeps the toggled signal from setChecked from being written back by
    // questionsToggled; checked means the questions are not shown.
    filling_ = true;
    noQuestions_->setChecked(!questionsShown(set_.paths()));
    filling_ = false;
    periodBar_->showMonth(today);
    // The journal always opens browsing with an empty entry, before reload() shows the period's
    // lines.
    entering_ = false;
    entryPanel_->setEntering(false);
    entryPanel_->startEntry(Entry{});
    reload();
}

void CashJournalWindow::fillAccountLists()
{
    // The second argument is true when the initialisation uses the AlternativeNumber system, the
    // third is the inverse of byNumber_; the books' list is replaced before the panel is asked to
    // fill its lists.
    d_->books.accounts = accountList(set_.connection(),
                                     ledger::readNumberSystem(set_.initialisation()) ==
                                         ledger::NumberSystem::AlternativeNumber,
                                     !byNumber_);
    entryPanel_->fillAccountLists(byNumber_);
}

void CashJournalWindow::reload(std::optional<qint64> select)
{
    // showLines returns the row it made current, preferring the line with id select, or a negative
    // row when there is none; an empty period therefore shows a blank CashLine in the panel.
    d_->lines = loadLines(set_.connection(), periodBar_->from(), periodBar_->to());
    const int row = grid_->showLines(d_->lines, select);
    entryPanel_->showLine(row >= 0 ? d_->lines[size_t(row)] : CashLine{});
    // Headings and figures are read whole, in every language.
    grid_->resizeColumnsToContents();
    refreshButtons();
    refreshFigures();
    showFiles();
}

void CashJournalWindow::refreshFigures()
{
    // The figures are computed from d_->lines, so this must follow any reload of the lines.
    const HoldingFigures f =
        holdingFigures(set_.connection(), d_->books.holdings, d_->books.setup, d_->lines);
    holdingsRow_->showFigures(f);
}

// Entering takes precedence: a new line started in an empty period gives Entering, not Empty.
JournalState CashJournalWindow::state() const
{
    if (entering_)
        return JournalState::Entering;
    return d_->lines.empty() ? JournalState::Empty : JournalState::Browse;
}

// Which buttons are enabled comes from journalButtons, given the state and whether the current
// line's VAT is posted.
void CashJournalWindow::refreshButtons()
{
    const std::optional<CashLine> current = currentLine();
    const JournalButtons b = journalButtons(state(), current && current->vatPosted);
    // findChild searches all descendants, so buttons inside the period bar or files row are
    // reached by name as well; a name with no match is skipped.
    auto set = [this](const char* name, bool on) {
        if (auto* w = findChild<QPushButton*>(QString::fromLatin1(name)))
            w->setEnabled(on);
    };
    set("KasseOpretSB", b.create);
    set("KasseRedigerSB", b.edit);
    set("KasseGemSB", b.save);
    set("KasseAnnullerSB", b.cancel);
    set("KasseSletSB", b.remove);
    set("KasseForrigeSB", b.prior);
    set("KasseNaesteSB", b.next);
    set("BogfoerKasseSB", b.post);
    set("BogfoerKUNmomsSB", b.vatOnly);
    set("BogfoerAlleSB", b.postAll);
    for (const char* name : {"KartotekSB", "BetalMomsSB", "ModtagMoms", "TilKundeSB",
                             "FraLeverandorSB", "FlerbenetNyLinieSB", "KassePeriodeSB"})
        set(name, b.browsing);
    set("KontooversigtSB", b.browsing && overview_);
    // The leg buttons are enabled only while a new multi-leg entry is being entered.
    const bool legs = entering_ && entryPanel_->entry().multiLeg && entryPanel_->entry().isNew;
    set("FlerbenetNyLinieAddSB", legs);
    set("FlerbenetGemSB", legs);
    set("BilagSB", b.browsing && current);
    set("FjernBilagSB", b.browsing && current);
    grid_->setEnabled(b.browsing);
    periodBar_->setBrowsing(b.browsing);
    // The entry panel is enabled only while entering; a child named KassePanel must exist, as the
    // result is used without a check.
    findChild<QWidget*>(QStringLiteral("KassePanel"))->setEnabled(entering_);
}

// Returns a copy of the loaded line whose id the grid reports as current; nullopt when nothing is
// current or the id is not among the loaded lines.
std::optional<CashLine> CashJournalWindow::currentLine() const
{
    const std::optional<qint64> id = grid_->currentId();
    if (!id)
        return std::nullopt;
    for (const CashLine& l : d_->lines)
        if (l.id == *id)
            return l;
    return std::nullopt;
}

std::vector<qint64> CashJournalWindow::selectedIds() const
{
    return grid_->selectedIds();
}

void CashJournalWindow::setEntering(bool entering)
{
    entering_ = entering;
    entryPanel_->setEntering(entering);
    refreshButtons();
}

// --- handlers ----------------------------------------------------------------------------

void CashJournalWindow::createLine()
{
    // The last argument false marks a single line; createMultiLeg passes true. The date is the
    // system's today, not the date given to open().
    entryPanel_->startEntry(
        newEntry(set_.connection(), QDate::currentDate(), d_->books.holdings, false));
    setEntering(true);
    entryPanel_->showEntry();
    entryPanel_->focusOn(CashEntryPanel::Focus::Date);
}

void CashJournalWindow::createMultiLeg()
{
    entryPanel_->startEntry(
        newEntry(set_.connection(), QDate::currentDate(), d_->books.holdings, true));
    setEntering(true);
    entryPanel_->showEntry();
    entryPanel_->focusOn(CashEntryPanel::Focus::FromAccount);
}

void CashJournalWindow::addLeg()
{
    // saveLine leaves entering_ true when the save is refused, so the open leg stays; on success
    // it has already reloaded, and the next leg is built from the saved entry.
    saveLine();
    if (entering_)
        return; // refused: the leg stays open
    entryPanel_->startEntry(nextLeg(entryPanel_->entry()));
    setEntering(true);
    entryPanel_->showEntry();
    entryPanel_->focusOn(CashEntryPanel::Focus::ToAccountList);
}

// Example: a new leg with a gross amount and a from-account typed is saved first; a refused save
// returns and keeps the entry open.
void CashJournalWindow::finishLegs()
{
    // A leg typed but not added yet is kept rather than lost.
    if (entryPanel_->entry().isNew && entryPanel_->entry().line.gross &&
        (entryPanel_->entry().line.toNo || entryPanel_->entry().line.fromNo)) {
        saveLine();
        if (entering_)
            return;
    }
    // The next proposal moves on only when the voucher has legs.
    if (!loadVoucher(set_.connection(), entryPanel_->entry().line.voucher).empty())
        finishMultiLeg(set_.connection(), entryPanel_->entry());
    entryPanel_->startEntry(Entry{});
    setEntering(false);
    reload();
}

// A line whose VAT is posted is not opened for editing.
void CashJournalWindow::editLine()
{
    const std::optional<CashLine> l = currentLine();
    if (!l || l->vatPosted)
        return;
    entryPanel_->showLine(*l);
    setEntering(true);
    // Marked after setEntering(true), since per the panel a new entering state forgets a typed
    // rate.
    entryPanel_->setRateTyped(!l->rate.isEmpty());
    entryPanel_->focusOn(CashEntryPanel::Focus::Date);
}

// A refused collect (date or decimal-comma amount) keeps the entry as it is; whether questions are
// shown is read from the set's paths at each save.
void CashJournalWindow::saveLine()
{
    if (!entryPanel_->collect())
        return;
    const SaveResult r =
        saveEntry(set_.connection(), entryPanel_->entry(), d_->books.holdings, prompter_,
                  session_.language, questionsShown(set_.paths()), session_.numberFormat);
    // Called whatever the result, because saving may have raised a voucher number already in use.
    entryPanel_->showVoucher(); // a used number was raised
    // FillInfoText keeps the entry open and puts the cursor in the text field to be filled.
    if (r == SaveResult::FillInfoText) {
        entryPanel_->focusOn(CashEntryPanel::Focus::Text);
        return;
    }
    if (r != SaveResult::Saved)
        return;
    // The saved id is read before reload so the grid can make the saved line current.
    const qint64 saved = entryPanel_->entry().line.id;
    setEntering(false);
    reload(saved);
}

void CashJournalWindow::cancelLine()
{
    // Whether the entry is a new multi-leg one is passed so the question can differ; a "no" keeps
    // entering.
    if (!cancelAsked(entryPanel_->entry().multiLeg && entryPanel_->entry().isNew, prompter_,
                     session_.language))
        return;
    entryPanel_->startEntry(Entry{});
    setEntering(false);
    reload();
}

void CashJournalWindow::deleteCurrent()
{
    const std::optional<CashLine> l = currentLine();
    // The line list is reloaded only when deleteAsked returns true.
    if (l && deleteAsked(set_.connection(), l->id, prompter_, session_.language))
        reload();
}

void CashJournalWindow::postSelected()
{
    CashPoster poster(set_.connection(), d_->books.setup, session_.numberFormat, prompter_,
                      session_.language);
    const CashPoster::Outcome out = poster.post(selectedIds());
    // A refused line is preferred to a failed one as the row to select; with neither, reload picks
    // its default row.
    afterPosting(out.refusedLine ? out.refusedLine : out.failedLine);
}

void CashJournalWindow::postAll()
{
    // The grid is selected whole, but the ids posted are those of d_->lines, in their loaded
    // order.
    grid_->selectAll();
    std::vector<qint64> ids;
    for (const CashLine& l : d_->lines)
        ids.push_back(l.id);
    CashPoster poster(set_.connection(), d_->books.setup, session_.numberFormat, prompter_,
                      session_.language);
    const CashPoster::Outcome out = poster.post(ids);
    afterPosting(out.refusedLine ? out.refusedLine : out.failedLine);
}

void CashJournalWindow::postVatOnly()
{
    CashPoster poster(set_.connection(), d_->books.setup, session_.numberFormat, prompter_,
                      session_.language);
    const CashPoster::Outcome out = poster.postVatOnly(selectedIds());
    afterPosting(out.refusedLine ? out.refusedLine : out.failedLine);
}

void CashJournalWindow::afterPosting(std::optional<qint64> select)
{
    reload(select);
}

// --- voucher files ---------------------------------------------------------------------------

void CashJournalWindow::attachToCurrent(const QStringList& paths)
{
    const std::optional<CashLine> line = currentLine();
    if (!line) {
        say(caption::bilag::IngenLinje);
        return;
    }
    // The files row is switched to the line before attaching, so the files go to that line.
    filesRow_->showLine(line->id);
    filesRow_->attach(paths);
}

QStringList CashJournalWindow::shownFiles() const
{
    return filesRow_->shownNames();
}

void CashJournalWindow::showFiles()
{
    const std::optional<CashLine> line = currentLine();
    filesRow_->showLine(line ? std::optional<qint64>(line->id) : std::nullopt);
}

void CashJournalWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Not accepting the drag means dropEvent is never called: a drop needs URLs, a current line
    // and browsing.
    if (event->mimeData()->hasUrls() && currentLine() && !entering_)
        event->acceptProposedAction();
}

void CashJournalWindow::dropEvent(QDropEvent* event)
{
    QStringList paths;
    // Example: a web link and a local file dropped together pass only the file; all non-local URLs
    // give an empty list.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    attachToCurrent(paths);
}

void CashJournalWindow::sortChosen(bool byNumber)
{
    // chooseSort decides, knowing whether a line is entered, whether the new order takes effect;
    // on success the lists are refilled and, when browsing, the current line is shown again with
    // its accounts in the new order.
    if (chooseSort(set_.connection(), byNumber, entering_, prompter_, session_.language)) {
        byNumber_ = byNumber;
        fillAccountLists();
        if (!entering_)
            if (std::optional<CashLine> l = currentLine())
                entryPanel_->showLine(*l);
    }
    // Always shown afterwards, so a refused choice puts the bar back to the order in effect.
    periodBar_->showSort(byNumber_);
}

void CashJournalWindow::questionsToggled(bool removed)
{
    if (!filling_)
        setQuestionsRemoved(set_.paths(), removed, prompter_, session_.language);
}

// Outside an entry a new line is started first; inside one the current entry is filled. The split
// is made again because the fill changed the entry without the panel's fields.
void CashJournalWindow::shortcut(void (*fill)(Entry&, const Holdings&, const PostingSetup&))
{
    if (!entering_)
        createLine();
    fill(entryPanel_->entry(), d_->books.holdings, d_->books.setup);
    entryPanel_->resplit();
    entryPanel_->showEntry();
    entryPanel_->focusOn(CashEntryPanel::Focus::Amount);
}

// As shortcut(), but the refund functions may ask through the prompter and the focus is left where
// it is.
void CashJournalWindow::refundShortcut(bool toCustomer)
{
    if (!entering_)
        createLine();
    if (toCustomer)
        refundToCustomer(entryPanel_->entry(), d_->books.holdings, prompter_, session_.language);
    else
        refundFromSupplier(entryPanel_->entry(), d_->books.holdings, prompter_, session_.language);
    entryPanel_->resplit();
    entryPanel_->showEntry();
}

void installCashJournal(MainHost& main, store::ActiveSet& set, Session& session, Prompter& prompter)
{
    // The main widget is the parent, so it owns the journal, while Qt::Window makes the journal a
    // window of its own.
    auto* journal = new CashJournalWindow(set, session, prompter, main.widget());
    journal->setWindowFlag(Qt::Window);
    // The lambdas hold main and session by reference, so both must outlive the journal.
    journal->setBackToMain([&main, &session, journal] {
        session.windowMarker = QStringLiteral("KartotekUnit");
        main.backToMain(journal);
    });
    journal->setQuit([&main, journal] {
        main.backToMain(journal);
        main.widget()->close(); // asks "Skal Moradel afsluttes?"
    });
    main.setSideAction(QStringLiteral("KasserapportSB"), [&main, &session, journal] {
        session.windowMarker = QStringLiteral("KasserapportUnit");
        // Every press of the side button rereads the whole set through open() before the journal
        // is shown.
        journal->open();
        main.showInstead(journal);
    });
}

} // namespace kolbrix::cash
