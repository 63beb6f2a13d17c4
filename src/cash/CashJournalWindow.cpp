#include "cash/CashJournalWindow.h"

#include "cash/CashCaptions.h"
#include "cash/CashEntry.h"
#include "core/DateText.h"
#include "widgets/MainHost.h"
#include "core/MessageCatalog.h"
#include "core/NumberInput.h"
#include "core/Prompter.h"
#include "ledger/Chart.h"
#include "ledger/VoucherCaptions.h"
#include "ledger/Vouchers.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/StoreError.h"
#include "widgets/DateEdit.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kolbrix::cash
{

namespace vouchers = ledger::vouchers;

namespace
{

// Kind radio buttons, in the order of `IndtaegtUdgift`.
constexpr Kind kRadioKinds[] = {Kind::Income, Kind::Expense, Kind::Transfer};

int radioOf(Kind k)
{
    for (int i = 0; i < 3; ++i)
        if (kRadioKinds[i] == k)
            return i;
    return -1;
}

QString sideText(const char* s)
{
    return QString::fromLatin1(s);
}

} // namespace

struct CashJournalWindow::Data {
    PostingSetup setup;
    Holdings holdings;
    vat::GeneralRates rates;
    std::vector<CashLine> lines;
    std::vector<AccountChoice> accounts;
    Entry entry;
    AmountKeyCheck keyCheck;
};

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
    return d_->entry;
}

const std::vector<CashLine>& CashJournalWindow::lines() const
{
    return d_->lines;
}

QString CashJournalWindow::t(const MessageText& text) const
{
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
    auto* top = new QHBoxLayout;
    period_ = new QComboBox(this);
    period_->setObjectName(QStringLiteral("ComboBox1"));
    for (const MessageText& p : caption::KassePerioder)
        period_->addItem(t(p));
    from_ = new widgets::DateEdit(prompter_, session_.language, this);
    from_->setObjectName(QStringLiteral("DateTimePicker2"));
    to_ = new widgets::DateEdit(prompter_, session_.language, this);
    to_->setObjectName(QStringLiteral("DateTimePicker1"));
    auto* standard = new QPushButton(t(caption::KasseStandardPeriode), this);
    standard->setObjectName(QStringLiteral("KassePeriodeSB"));
    auto* sort = new QToolButton(this);
    sort->setObjectName(QStringLiteral("Sortr1"));
    sort->setText(t(caption::KasseSorter));
    sort->setPopupMode(QToolButton::InstantPopup);
    auto* sortMenu = new QMenu(sort);
    sortByNumber_ = sortMenu->addAction(t(caption::KasseSorterNummer));
    sortByNumber_->setObjectName(QStringLiteral("SortrogsgpKontonummer1"));
    sortByName_ = sortMenu->addAction(t(caption::KasseSorterNavn));
    sortByName_->setObjectName(QStringLiteral("Sortrogsgpkontonavn1"));
    sortByNumber_->setCheckable(true);
    sortByName_->setCheckable(true);
    sort->setMenu(sortMenu);
    top->addWidget(period_);
    top->addWidget(from_);
    top->addWidget(to_);
    top->addWidget(standard);
    top->addStretch();
    top->addWidget(sort);
    layout->addLayout(top);

    // The line list.
    model_ = new QStandardItemModel(this);
    model_->setHorizontalHeaderLabels({t(caption::KasseColNr), t(caption::KasseColDato),
                                       t(caption::KasseColFraNr), t(caption::KasseColFraNavn),
                                       t(caption::KasseColTilNr), t(caption::KasseColTilNavn),
                                       t(caption::KasseColSum), t(caption::KasseColInfo)});
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    layout->addWidget(grid_, 1);

    // The current line's files, with a picture's thumbnail; a file dropped on the window
    // joins them.
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(t(caption::bilag::BilagFiler), this));
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("BilagListe"));
    files_->setFlow(QListView::LeftToRight);
    files_->setIconSize(QSize(32, 32));
    files_->setMaximumHeight(56);
    fileRow->addWidget(files_, 1);
    auto* attachButton = new QPushButton(t(caption::bilag::BilagSB), this);
    attachButton->setObjectName(QStringLiteral("BilagSB"));
    attachButton->setAutoDefault(false);
    fileRow->addWidget(attachButton);
    auto* removeButton = new QPushButton(t(caption::bilag::FjernBilag), this);
    removeButton->setObjectName(QStringLiteral("FjernBilagSB"));
    removeButton->setAutoDefault(false);
    fileRow->addWidget(removeButton);
    layout->addLayout(fileRow);
    setAcceptDrops(true);
    connect(attachButton, &QPushButton::clicked, this, [this] {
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
    connect(removeButton, &QPushButton::clicked, this, &CashJournalWindow::removeFile);

    layout->addWidget(buildEntryPanel());

    // Buttons.
    auto* buttons = new QGridLayout;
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
    button(caption::KasseGem, "KasseGemSB", 0, 2, [this] {
        if (d_->entry.multiLeg && d_->entry.isNew)
            finishLegs();
        else
            saveLine();
    });
    button(caption::KasseAnnuller, "KasseAnnullerSB", 0, 3, [this] { cancelLine(); });
    button(caption::KasseSlet, "KasseSletSB", 0, 4, [this] { deleteCurrent(); });
    button(caption::KasseForrige, "KasseForrigeSB", 0, 5, [this] {
        const int r = grid_->currentIndex().row();
        if (r > 0)
            grid_->selectRow(r - 1);
    });
    button(caption::KasseNaeste, "KasseNaesteSB", 0, 6, [this] {
        const int r = grid_->currentIndex().row();
        if (r + 1 < model_->rowCount())
            grid_->selectRow(r + 1);
    });
    button(caption::KasseBogfoer, "BogfoerKasseSB", 1, 0, [this] { postSelected(); });
    button(caption::KasseKunMoms, "BogfoerKUNmomsSB", 1, 1, [this] { postVatOnly(); });
    button(caption::KasseBogfoerAlle, "BogfoerAlleSB", 1, 2, [this] { postAll(); });
    button(caption::KasseBetalMoms, "BetalMomsSB", 1, 3, [this] { shortcut(&payVat); });
    button(caption::KasseModtagMoms, "ModtagMoms", 1, 4, [this] { shortcut(&receiveVat); });
    button(caption::KasseReturTilKunde, "TilKundeSB", 1, 5, [this] { refundShortcut(true); });
    button(caption::KasseReturFraLeverandoer, "FraLeverandorSB", 1, 6,
           [this] { refundShortcut(false); });
    button(caption::KasseFlerOpret, "FlerbenetNyLinieSB", 2, 0, [this] { createMultiLeg(); });
    button(caption::KasseFlerAdd, "FlerbenetNyLinieAddSB", 2, 1, [this] { addLeg(); });
    button(caption::KasseFlerGem, "FlerbenetGemSB", 2, 2, [this] { finishLegs(); });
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
    auto* figures = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        holdingNames_[i] = new QLabel(this);
        holdingNames_[i]->setObjectName(QStringLiteral("Behold%1").arg(i + 1));
        holdingFigures_[i] = new QLabel(this);
        holdingFigures_[i]->setObjectName(QStringLiteral("Behold%1Real").arg(i + 1));
        holdingFigures_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figures->addWidget(holdingNames_[i], 0, 2 * i);
        figures->addWidget(holdingFigures_[i], 0, 2 * i + 1);
    }
    holdingSum_ = new QLabel(this);
    holdingSum_->setObjectName(QStringLiteral("BeholdSumReal"));
    afterPosting_ = new QLabel(this);
    afterPosting_->setObjectName(QStringLiteral("BeholdbReal"));
    figures->addWidget(new QLabel(t(caption::KasseBeholdSum), this), 1, 0);
    figures->addWidget(holdingSum_, 1, 1);
    figures->addWidget(new QLabel(t(caption::KasseSumEfter), this), 1, 2);
    figures->addWidget(afterPosting_, 1, 3);
    noQuestions_ = new QCheckBox(t(caption::KasseFjernDialog), this);
    noQuestions_->setObjectName(QStringLiteral("FjernDialogCB"));
    figures->addWidget(noQuestions_, 1, 5);
    layout->addLayout(figures);

    connect(period_, &QComboBox::activated, this, &CashJournalWindow::periodChosen);
    connect(from_, &widgets::DateEdit::dateChanged, this, &CashJournalWindow::datesChanged);
    connect(to_, &widgets::DateEdit::dateChanged, this, &CashJournalWindow::datesChanged);
    connect(standard, &QPushButton::clicked, this, &CashJournalWindow::standardPeriod);
    connect(sortByNumber_, &QAction::triggered, this, [this] { sortChosen(true); });
    connect(sortByName_, &QAction::triggered, this, [this] { sortChosen(false); });
    connect(noQuestions_, &QCheckBox::toggled, this, &CashJournalWindow::questionsToggled);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (entering_)
            return;
        if (std::optional<CashLine> l = currentLine())
            showLine(*l);
        refreshButtons();
        showFiles();
    });
}

QWidget* CashJournalWindow::buildEntryPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("KassePanel"));
    auto* grid = new QGridLayout(panel);

    kindBox_ = new QGroupBox(t(caption::KasseVaelg), panel);
    kindBox_->setObjectName(QStringLiteral("IndtaegtUdgift"));
    auto* kindLayout = new QVBoxLayout(kindBox_);
    kinds_ = new QButtonGroup(this);
    const MessageText* kindCaptions[] = {&caption::KasseIndtaegt, &caption::KasseUdgift,
                                         &caption::KasseMomsfriOverfoersel};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(t(*kindCaptions[i]), kindBox_);
        r->setObjectName(QStringLiteral("Art%1").arg(i));
        kinds_->addButton(r, i);
        kindLayout->addWidget(r);
    }
    refundKind_ = new QLabel(kindBox_);
    refundKind_->setObjectName(QStringLiteral("ReturArt"));
    kindLayout->addWidget(refundKind_);
    grid->addWidget(kindBox_, 0, 0, 4, 1);

    holdingBox_ = new QGroupBox(panel);
    holdingBox_->setObjectName(QStringLiteral("BankGiroKasse"));
    auto* holdingLayout = new QVBoxLayout(holdingBox_);
    holdingChoices_ = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        holdingButtons_[i] = new QRadioButton(holdingBox_);
        holdingButtons_[i]->setObjectName(QStringLiteral("Beholdning%1").arg(i));
        holdingChoices_->addButton(holdingButtons_[i], i);
        holdingLayout->addWidget(holdingButtons_[i]);
    }
    holdingButtons_[kOtherAccount]->setText(t(caption::KasseAndenKonto));
    grid->addWidget(holdingBox_, 0, 1, 4, 1);

    auto label = [&](const MessageText& text, int row, int col) {
        auto* l = new QLabel(t(text), panel);
        grid->addWidget(l, row, col);
        return l;
    };
    auto edit = [&](const char* name, int row, int col, int span = 1) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        grid->addWidget(e, row, col, 1, span);
        return e;
    };
    label(caption::KasseDato, 0, 2);
    date_ = new widgets::DateEdit(prompter_, session_.language, panel);
    date_->setObjectName(QStringLiteral("DateTimePicker3"));
    grid->addWidget(date_, 0, 3);
    label(caption::KasseBilag, 0, 4);
    voucher_ = edit("BilagsNr", 0, 5);
    voucher_->setMaxLength(10);

    fromLabel_ = label(caption::KasseHaevFra, 1, 2);
    fromNumber_ = edit("Edit2", 1, 3);
    fromAccount_ = new QComboBox(panel);
    fromAccount_->setObjectName(QStringLiteral("DBLookupComboBox2"));
    grid->addWidget(fromAccount_, 1, 4, 1, 2);
    fromSide_ = new QComboBox(panel);
    fromSide_->setObjectName(QStringLiteral("ComboBox3"));
    grid->addWidget(fromSide_, 1, 6);

    toLabel_ = label(caption::KasseUdgiftTil, 2, 2);
    toNumber_ = edit("Edit1", 2, 3);
    toAccount_ = new QComboBox(panel);
    toAccount_->setObjectName(QStringLiteral("DBLookupComboBox3"));
    grid->addWidget(toAccount_, 2, 4, 1, 2);
    toSide_ = new QComboBox(panel);
    toSide_->setObjectName(QStringLiteral("ComboBox2"));
    grid->addWidget(toSide_, 2, 6);
    for (QComboBox* side : {fromSide_, toSide_})
        side->addItems({sideText(kCredit), sideText(kDebit), sideText(kNoCounterAccount)});

    label(caption::KasseBeloeb, 3, 2);
    amount_ = edit("Belb", 3, 3);
    amount_->installEventFilter(this);
    netLabel_ = label(caption::KasseNetto, 3, 4);
    net_ = edit("NettoN", 3, 5);
    net_->setReadOnly(true);
    vatLabel_ = label(caption::KasseMoms, 4, 4);
    vat_ = edit("MomsN", 4, 5);
    vat_->setReadOnly(true);
    label(caption::KasseMomssats, 4, 2);
    rate_ = edit("MomsA", 4, 3);
    label(caption::KasseInfoTekst, 5, 2);
    text_ = edit("Infotekst", 5, 3, 3);
    text_->setMaxLength(80);
    label(caption::KasseSag, 5, 6);
    case_ = new QComboBox(panel);
    case_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    grid->addWidget(case_, 5, 7);

    connect(kinds_, &QButtonGroup::idClicked, this, &CashJournalWindow::kindChosen);
    connect(holdingChoices_, &QButtonGroup::idClicked, this, &CashJournalWindow::holdingChosen);
    connect(toAccount_, &QComboBox::activated, this, [this] { accountChosen(true); });
    connect(fromAccount_, &QComboBox::activated, this, [this] { accountChosen(false); });
    connect(toNumber_, &QLineEdit::textEdited, this,
            [this](const QString& s) { numberTyped(true, s); });
    connect(fromNumber_, &QLineEdit::textEdited, this,
            [this](const QString& s) { numberTyped(false, s); });
    connect(amount_, &QLineEdit::textEdited, this, &CashJournalWindow::amountEdited);
    connect(rate_, &QLineEdit::textEdited, this, &CashJournalWindow::rateEdited);
    connect(voucher_, &QLineEdit::textEdited, this, &CashJournalWindow::voucherEdited);
    // A second after the voucher number changes outside an entry, the sum is brought up to
    // date (another workstation may have posted meanwhile).
    sumTimer_ = new QTimer(this);
    sumTimer_->setSingleShot(true);
    sumTimer_->setInterval(1000);
    connect(sumTimer_, &QTimer::timeout, this, [this] {
        if (!entering_)
            refreshFigures();
    });
    connect(voucher_, &QLineEdit::textChanged, this, [this] {
        if (!entering_)
            sumTimer_->start();
    });
    // A typed date belongs to the line at once, so choosing an account (which shows the
    // line afresh) keeps it.
    connect(date_, &widgets::DateEdit::dateChanged, this, [this](const QDate& d) {
        if (entering_ && !filling_)
            d_->entry.line.date = d;
    });
    connect(toSide_, &QComboBox::activated, this,
            [this] { d_->entry.line.toSide = toSide_->currentText(); });
    connect(fromSide_, &QComboBox::activated, this,
            [this] { d_->entry.line.fromSide = fromSide_->currentText(); });
    return panel;
}

// --- reading the set -----------------------------------------------------------------------

void CashJournalWindow::open(const QDate& today)
{
    store::Connection& conn = set_.connection();
    d_->setup = PostingSetup::read(conn, session_.netto, set_.dataFolder());
    d_->holdings = Holdings::read(conn, d_->setup);
    d_->rates = vat::readRates(conn).value_or(vat::GeneralRates{});
    byNumber_ = readSortByNumber(conn);
    sortByNumber_->setChecked(byNumber_);
    sortByName_->setChecked(!byNumber_);
    for (int i = 0; i < 3; ++i) {
        // The standard name is a caption; a name the user gave stays as it is.
        const QString name = d_->holdings.names[i] == QLatin1String(caption::KasseHoldingCash.dk)
                                 ? t(caption::KasseHoldingCash)
                                 : d_->holdings.names[i];
        holdingButtons_[i]->setText(name);
        holdingNames_[i]->setText(name);
    }
    fillAccountLists();
    case_->clear();
    case_->addItem(QString());
    case_->addItems(ledger::caseNames(conn, true));

    filling_ = true;
    noQuestions_->setChecked(!questionsShown(set_.paths()));
    period_->setCurrentIndex(today.month());
    const auto [first, last] = periodOf(today.month(), today.year());
    from_->setDate(first);
    to_->setDate(last);
    filling_ = false;
    entering_ = false;
    d_->entry = Entry{};
    reload();
}

void CashJournalWindow::fillAccountLists()
{
    d_->accounts = accountList(set_.connection(),
                               ledger::readNumberSystem(set_.initialisation()) ==
                                   ledger::NumberSystem::AlternativeNumber,
                               !byNumber_);
    for (QComboBox* box : {toAccount_, fromAccount_}) {
        box->clear();
        box->addItem(QString(), QVariant());
        for (const AccountChoice& a : d_->accounts)
            box->addItem(byNumber_ ? QStringLiteral("%1  %2").arg(a.shownNumber).arg(a.name)
                                   : QStringLiteral("%1  (%2)").arg(a.name).arg(a.shownNumber),
                         a.number);
    }
    toNumber_->setVisible(byNumber_);
    fromNumber_->setVisible(byNumber_);
}

void CashJournalWindow::reload(std::optional<qint64> select)
{
    d_->lines = loadLines(set_.connection(), from_->date(), to_->date());
    model_->removeRows(0, model_->rowCount());
    const NumberFormat fmt = session_.numberFormat;
    int selectRow = int(d_->lines.size()) - 1; // the last line, as on opening
    for (size_t i = 0; i < d_->lines.size(); ++i) {
        const CashLine& l = d_->lines[i];
        QList<QStandardItem*> row;
        row << new QStandardItem(l.voucher)
            << new QStandardItem(formatDate(l.date, session_.language))
            << new QStandardItem(l.fromNo ? QString::number(l.fromNo) : QString())
            << new QStandardItem(l.fromName)
            << new QStandardItem(l.toNo ? QString::number(l.toNo) : QString())
            << new QStandardItem(l.toName)
            << new QStandardItem(l.gross ? formatAmount(*l.gross, fmt, true) : QString())
            << new QStandardItem(l.text);
        row.front()->setData(l.id, Qt::UserRole);
        row[6]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model_->appendRow(row);
        if (select && l.id == *select)
            selectRow = int(i);
    }
    if (selectRow >= 0) {
        grid_->selectRow(selectRow);
        showLine(d_->lines[selectRow]);
    } else {
        showLine(CashLine{});
    }
    // Headings and figures are read whole, in every language.
    grid_->resizeColumnsToContents();
    refreshButtons();
    refreshFigures();
    showFiles();
}

void CashJournalWindow::refreshFigures()
{
    const HoldingFigures f = holdingFigures(set_.connection(), d_->holdings, d_->setup, d_->lines);
    const NumberFormat fmt = session_.numberFormat;
    for (int i = 0; i < 3; ++i)
        holdingFigures_[i]->setText(formatAmount(f.holdings[i], fmt, true));
    holdingSum_->setText(formatAmount(f.total, fmt, true));
    afterPosting_->setText(formatAmount(f.afterPosting, fmt, true));
}

JournalState CashJournalWindow::state() const
{
    if (entering_)
        return JournalState::Entering;
    return d_->lines.empty() ? JournalState::Empty : JournalState::Browse;
}

void CashJournalWindow::refreshButtons()
{
    const std::optional<CashLine> current = currentLine();
    const JournalButtons b = journalButtons(state(), current && current->vatPosted);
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
    const bool legs = entering_ && d_->entry.multiLeg && d_->entry.isNew;
    set("FlerbenetNyLinieAddSB", legs);
    set("FlerbenetGemSB", legs);
    set("BilagSB", b.browsing && current);
    set("FjernBilagSB", b.browsing && current);
    grid_->setEnabled(b.browsing);
    period_->setEnabled(b.browsing);
    from_->setEnabled(b.browsing);
    to_->setEnabled(b.browsing);
    findChild<QWidget*>(QStringLiteral("KassePanel"))->setEnabled(entering_);
}

std::optional<CashLine> CashJournalWindow::currentLine() const
{
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    const qint64 id = model_->item(current.row(), 0)->data(Qt::UserRole).toLongLong();
    for (const CashLine& l : d_->lines)
        if (l.id == id)
            return l;
    return std::nullopt;
}

std::vector<qint64> CashJournalWindow::selectedIds() const
{
    std::vector<qint64> ids;
    const QModelIndexList rows = grid_->selectionModel()->selectedRows();
    if (rows.size() <= 1) {
        if (std::optional<CashLine> l = currentLine())
            ids.push_back(l->id);
        return ids;
    }
    // In list order, whatever order they were picked in.
    for (int r = 0; r < model_->rowCount(); ++r)
        if (grid_->selectionModel()->isRowSelected(r, QModelIndex()))
            ids.push_back(model_->item(r, 0)->data(Qt::UserRole).toLongLong());
    return ids;
}

// --- showing a line ------------------------------------------------------------------------

void CashJournalWindow::showLine(const CashLine& line)
{
    Entry shown;
    shown.line = line;
    shown.isNew = false;
    shown.multiLeg = !line.multiLegVoucher.isEmpty();
    const qint64 holdingSide =
        actsAsIncome(line.kind) || line.kind == Kind::Transfer ? line.toNo : line.fromNo;
    for (int i = 0; i < 3; ++i)
        if (holdingSide != 0 && d_->holdings.numbers[i] == holdingSide)
            shown.holdingChoice = i;
    if (shown.holdingChoice < 0 && (!line.toSide.isEmpty() || !line.fromSide.isEmpty()) &&
        line.kind != Kind::Transfer)
        shown.holdingChoice = kOtherAccount;
    const Entry keep = d_->entry;
    d_->entry = shown;
    showEntry();
    if (entering_)
        d_->entry = keep;
}

void CashJournalWindow::showEntry()
{
    filling_ = true;
    const CashLine& l = d_->entry.line;
    const NumberFormat fmt = session_.numberFormat;
    const int radio = radioOf(l.kind);
    kinds_->setExclusive(false);
    for (QAbstractButton* b : kinds_->buttons())
        b->setChecked(false);
    kinds_->setExclusive(true);
    if (radio >= 0)
        kinds_->button(radio)->setChecked(true);
    refundKind_->setText(l.kind == Kind::RefundToCustomer     ? t(caption::KasseReturTilKunde)
                         : l.kind == Kind::RefundFromSupplier ? t(caption::KasseReturFraLeverandoer)
                                                              : QString());
    holdingChoices_->setExclusive(false);
    for (QAbstractButton* b : holdingChoices_->buttons())
        b->setChecked(false);
    holdingChoices_->setExclusive(true);
    if (d_->entry.holdingChoice >= 0)
        holdingButtons_[d_->entry.holdingChoice]->setChecked(true);
    date_->setDate(l.date.isValid() ? l.date : QDate::currentDate());
    voucher_->setText(l.voucher);
    toAccount_->setCurrentIndex(std::max(0, l.toNo ? toAccount_->findData(l.toNo) : 0));
    fromAccount_->setCurrentIndex(std::max(0, l.fromNo ? fromAccount_->findData(l.fromNo) : 0));
    toNumber_->setText(l.toNo ? QString::number(l.toNo) : QString());
    fromNumber_->setText(l.fromNo ? QString::number(l.fromNo) : QString());
    toSide_->setCurrentIndex(std::max(0, toSide_->findText(l.toSide)));
    fromSide_->setCurrentIndex(std::max(0, fromSide_->findText(l.fromSide)));
    amount_->setText(l.gross ? formatAmount(*l.gross, fmt, false) : QString());
    lastAmountText_ = amount_->text();
    net_->setText(formatAmount(l.net, fmt, false));
    vat_->setText(formatAmount(l.vat, fmt, false));
    rate_->setText(l.rate);
    text_->setText(l.text);
    case_->setCurrentIndex(std::max(0, case_->findText(l.caseName)));
    filling_ = false;
    layOut();
}

void CashJournalWindow::layOut()
{
    const Layout l = layoutFor(d_->entry.line.kind, d_->entry.multiLeg, d_->entry.holdingChoice);
    holdingBox_->setTitle(t(l.holdingCaption));
    toLabel_->setText(t(l.toLabel));
    fromLabel_->setText(t(l.fromLabel));
    toSide_->setVisible(l.sideChoices);
    fromSide_->setVisible(l.sideChoices);
    const qint64 account =
        actsAsIncome(d_->entry.line.kind) ? d_->entry.line.fromNo : d_->entry.line.toNo;
    const bool vatShown =
        l.vatFields && vatFieldsShown(d_->entry.line, accountVatFree(set_.connection(), account),
                                      d_->setup.settlesVat(d_->entry.line));
    for (QWidget* w : std::initializer_list<QWidget*>{net_, vat_, netLabel_, vatLabel_})
        w->setVisible(vatShown);
    // A refund offers its own kind only.
    const bool refund = d_->entry.line.kind == Kind::RefundToCustomer ||
                        d_->entry.line.kind == Kind::RefundFromSupplier;
    for (QAbstractButton* b : kinds_->buttons())
        b->setEnabled(!refund);
}

void CashJournalWindow::resplit()
{
    applySplit(set_.connection(), d_->entry.line, d_->rates, d_->setup, rateTyped_,
               session_.numberFormat);
    filling_ = true;
    net_->setText(formatAmount(d_->entry.line.net, session_.numberFormat, false));
    vat_->setText(formatAmount(d_->entry.line.vat, session_.numberFormat, false));
    if (!rateTyped_)
        rate_->setText(d_->entry.line.rate);
    filling_ = false;
}

void CashJournalWindow::setEntering(bool entering)
{
    entering_ = entering;
    rateTyped_ = false;
    d_->keyCheck = AmountKeyCheck();
    refreshButtons();
}

// --- handlers ----------------------------------------------------------------------------

void CashJournalWindow::createLine()
{
    d_->entry = newEntry(set_.connection(), QDate::currentDate(), d_->holdings, false);
    setEntering(true);
    showEntry();
    date_->setFocus();
}

void CashJournalWindow::createMultiLeg()
{
    d_->entry = newEntry(set_.connection(), QDate::currentDate(), d_->holdings, true);
    setEntering(true);
    showEntry();
    fromAccount_->setFocus();
}

void CashJournalWindow::addLeg()
{
    saveLine();
    if (entering_)
        return; // refused: the leg stays open
    Entry next = nextLeg(d_->entry);
    d_->entry = next;
    setEntering(true);
    showEntry();
    toAccount_->setFocus();
    toAccount_->showPopup();
}

void CashJournalWindow::finishLegs()
{
    // A leg typed but not added yet is kept rather than lost.
    if (d_->entry.isNew && d_->entry.line.gross && (d_->entry.line.toNo || d_->entry.line.fromNo)) {
        saveLine();
        if (entering_)
            return;
    }
    // The next proposal moves on only when the voucher has legs.
    if (!loadVoucher(set_.connection(), d_->entry.line.voucher).empty())
        finishMultiLeg(set_.connection(), d_->entry);
    d_->entry = Entry{};
    setEntering(false);
    reload();
}

void CashJournalWindow::editLine()
{
    const std::optional<CashLine> l = currentLine();
    if (!l || l->vatPosted)
        return;
    showLine(*l);
    setEntering(true);
    rateTyped_ = !l->rate.isEmpty();
    date_->setFocus();
}

void CashJournalWindow::saveLine()
{
    if (!date_->commit() || !confirmDecimalComma())
        return;
    d_->entry.line.date = date_->date();
    d_->entry.line.voucher = voucher_->text();
    d_->entry.line.text = text_->text();
    d_->entry.line.caseName = case_->currentText();
    if (toSide_->isVisible())
        d_->entry.line.toSide = toSide_->currentText();
    if (fromSide_->isVisible())
        d_->entry.line.fromSide = fromSide_->currentText();
    const SaveResult r =
        saveEntry(set_.connection(), d_->entry, d_->holdings, prompter_, session_.language,
                  questionsShown(set_.paths()), session_.numberFormat);
    voucher_->setText(d_->entry.line.voucher); // a used number was raised
    if (r == SaveResult::FillInfoText) {
        text_->setFocus();
        return;
    }
    if (r != SaveResult::Saved)
        return;
    const qint64 saved = d_->entry.line.id;
    setEntering(false);
    reload(saved);
}

void CashJournalWindow::cancelLine()
{
    if (!cancelAsked(d_->entry.multiLeg && d_->entry.isNew, prompter_, session_.language))
        return;
    d_->entry = Entry{};
    setEntering(false);
    reload();
}

void CashJournalWindow::deleteCurrent()
{
    const std::optional<CashLine> l = currentLine();
    if (l && deleteAsked(set_.connection(), l->id, prompter_, session_.language))
        reload();
}

void CashJournalWindow::postSelected()
{
    CashPoster poster(set_.connection(), d_->setup, session_.numberFormat, prompter_,
                      session_.language);
    const CashPoster::Outcome out = poster.post(selectedIds());
    afterPosting(out.refusedLine ? out.refusedLine : out.failedLine);
}

void CashJournalWindow::postAll()
{
    grid_->selectAll();
    std::vector<qint64> ids;
    for (const CashLine& l : d_->lines)
        ids.push_back(l.id);
    CashPoster poster(set_.connection(), d_->setup, session_.numberFormat, prompter_,
                      session_.language);
    const CashPoster::Outcome out = poster.post(ids);
    afterPosting(out.refusedLine ? out.refusedLine : out.failedLine);
}

void CashJournalWindow::postVatOnly()
{
    CashPoster poster(set_.connection(), d_->setup, session_.numberFormat, prompter_,
                      session_.language);
    const CashPoster::Outcome out = poster.postVatOnly(selectedIds());
    afterPosting(out.refusedLine ? out.refusedLine : out.failedLine);
}

void CashJournalWindow::afterPosting(std::optional<qint64> select)
{
    reload(select);
}

void CashJournalWindow::kindChosen(int id)
{
    if (filling_ || id < 0 || id > 2)
        return;
    d_->entry.line.kind = kRadioKinds[id];
    // The holding stands on the other side now.
    if (d_->entry.holdingChoice >= 0 && d_->entry.holdingChoice <= 2) {
        d_->entry.line.toNo = d_->entry.line.fromNo = 0;
        d_->entry.line.toName.clear();
        d_->entry.line.fromName.clear();
        chooseHolding(d_->entry.line, d_->entry.holdingChoice, d_->holdings);
    }
    if (d_->entry.line.kind == Kind::Transfer) {
        d_->entry.line.toSide = sideText(kDebit);
        d_->entry.line.fromSide = sideText(kCredit);
    }
    resplit();
    showEntry();
}

void CashJournalWindow::holdingChosen(int id)
{
    if (filling_)
        return;
    d_->entry.holdingChoice = id;
    chooseHolding(d_->entry.line, id, d_->holdings);
    resplit();
    showEntry();
}

void CashJournalWindow::accountChosen(bool toSide)
{
    if (filling_)
        return;
    QComboBox* box = toSide ? toAccount_ : fromAccount_;
    const QVariant number = box->currentData();
    AccountChoice chosen;
    if (!number.isNull())
        for (const AccountChoice& a : d_->accounts)
            if (a.number == number.toLongLong())
                chosen = a;
    const std::optional<MessageText> switched = toSide ? chooseToAccount(d_->entry.line, chosen)
                                                       : chooseFromAccount(d_->entry.line, chosen);
    if (switched)
        say(*switched);
    resplit();
    showEntry();
}

void CashJournalWindow::numberTyped(bool toSide, const QString& digits)
{
    if (filling_)
        return;
    const std::optional<AccountChoice> found = findTypedNumber(d_->accounts, digits);
    if (!found)
        return;
    QComboBox* box = toSide ? toAccount_ : fromAccount_;
    box->setCurrentIndex(std::max(0, box->findData(found->number)));
    const std::optional<MessageText> switched = toSide ? chooseToAccount(d_->entry.line, *found)
                                                       : chooseFromAccount(d_->entry.line, *found);
    if (switched)
        say(*switched);
    resplit();
    showEntry();
    // The box keeps what is being typed.
    filling_ = true;
    (toSide ? toNumber_ : fromNumber_)->setText(digits);
    filling_ = false;
}

void CashJournalWindow::amountEdited(const QString& text)
{
    if (filling_)
        return;
    const AmountField f = readAmountField(text, session_.numberFormat);
    if (f.tooLarge) {
        prompter_.information(
            QString(), t(msg::AmountTooLarge)
                           .arg(formatAmount(kLargestStoredAmount, session_.numberFormat, true)));
        filling_ = true;
        amount_->setText(lastAmountText_);
        filling_ = false;
        return;
    }
    if (f.decimalComma) {
        // Not read until the user confirms it; nothing half-read stands meanwhile.
        d_->entry.line.gross.reset();
        resplit();
        return;
    }
    // A text that cannot be a number is said once, not again at every further key.
    if (f.message && !amountRefused_)
        prompter_.information(QString(), t(*f.message));
    amountRefused_ = f.message.has_value();
    if (f.keepTyped) {
        // Nothing read before stands while the field holds no number.
        if (!f.amount && d_->entry.line.gross) {
            d_->entry.line.gross.reset();
            resplit();
        }
        return;
    }
    if (amount_->text() != f.text) {
        filling_ = true;
        amount_->setText(f.text);
        filling_ = false;
    }
    lastAmountText_ = f.text;
    d_->entry.line.gross = f.amount;
    resplit();
}

bool CashJournalWindow::confirmDecimalComma()
{
    // The field itself tells whether a decimal comma waits for the user's word: once
    // confirmed it holds the number in the format's own form.
    const QString typed = amount_->text();
    const AmountField f = readAmountField(typed, session_.numberFormat);
    if (!f.decimalComma || !f.amount)
        return true;
    const Answer a =
        prompter_.ask(QString(),
                      t(msg::DecimalCommaInUsFormat)
                          .arg(typed, formatAmount(*f.amount, session_.numberFormat, true)),
                      MessageIcon::Warning, Buttons::YesNo);
    if (a != Answer::Yes) {
        amount_->setFocus();
        return false;
    }
    const NumberReadResult r = normalizeTypedNumber(typed, session_.numberFormat);
    filling_ = true;
    amount_->setText(r.clean);
    filling_ = false;
    lastAmountText_ = r.clean;
    d_->entry.line.gross = f.amount;
    resplit();
    return true;
}

// --- voucher files ---------------------------------------------------------------------------

void CashJournalWindow::attachToCurrent(const QStringList& paths)
{
    const std::optional<CashLine> line = currentLine();
    if (!line) {
        say(caption::bilag::IngenLinje);
        return;
    }
    if (paths.isEmpty())
        return;
    vouchers::Target target;
    target.cashLineId = line->id;
    const QStringList refused =
        vouchers::attachFiles(set_.connection(), target, paths, session_.language);
    if (!refused.isEmpty())
        prompter_.warning(QString(), refused.join(u'\n'));
    showFiles();
}

QStringList CashJournalWindow::shownFiles() const
{
    QStringList names;
    for (int i = 0; i < files_->count(); ++i)
        names << files_->item(i)->text();
    return names;
}

void CashJournalWindow::showFiles()
{
    files_->clear();
    const std::optional<CashLine> line = currentLine();
    if (!line)
        return;
    for (const vouchers::Attachment& a : vouchers::ofCashLine(set_.connection(), line->id)) {
        auto* item = new QListWidgetItem(a.fileName, files_);
        item->setData(Qt::UserRole, a.id);
        item->setToolTip(QStringLiteral("%1, %2 bytes, %3 %4")
                             .arg(vouchers::kindText(a.kind))
                             .arg(a.size)
                             .arg(a.attached, a.user));
        if (a.kind == vouchers::FileKind::Png || a.kind == vouchers::FileKind::Jpeg) {
            try {
                const QImage image = QImage::fromData(vouchers::content(set_.connection(), a));
                if (!image.isNull())
                    item->setIcon(QIcon(QPixmap::fromImage(
                        image.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
            } catch (const store::StoreError&) {
                // A damaged picture is listed without its thumbnail; getting it says why.
            }
        }
    }
}

void CashJournalWindow::removeFile()
{
    QListWidgetItem* item = files_->currentItem();
    if (!item)
        return;
    if (!prompter_.yesNo(t(caption::bilag::FjernBilag),
                         t(caption::bilag::FjernSpoergsmaal).arg(item->text())))
        return;
    try {
        vouchers::remove(set_.connection(), item->data(Qt::UserRole).toLongLong(),
                         QDate::currentDate());
    } catch (const store::StoreError& e) {
        prompter_.warning(QString(), e.text(session_.language));
    }
    showFiles();
}

void CashJournalWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && currentLine() && !entering_)
        event->acceptProposedAction();
}

void CashJournalWindow::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    attachToCurrent(paths);
}

bool CashJournalWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == amount_ && event->type() == QEvent::KeyRelease && entering_) {
        const AmountKeyCheckResult r = d_->keyCheck.check(amount_->text());
        if (r.warning)
            prompter_.ask(QString(), t(*r.warning), MessageIcon::Warning, r.buttons);
        if (r.replacement && *r.replacement != amount_->text()) {
            amount_->setText(*r.replacement);
            amountEdited(*r.replacement);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CashJournalWindow::rateEdited(const QString& text)
{
    if (filling_)
        return;
    if (!typedRateAccepted(text, session_.numberFormat)) {
        say(msg::VatRateOutOfRange);
        rate_->setText(d_->entry.line.rate);
        return;
    }
    rateTyped_ = true;
    d_->entry.line.rate = text;
    resplit();
}

void CashJournalWindow::voucherEdited(const QString& text)
{
    if (filling_)
        return;
    if (!voucherTextValid(text)) {
        say(msg::CashVoucherWrongCharacters);
        voucher_->clear();
        d_->entry.line.voucher.clear();
        return;
    }
    d_->entry.line.voucher = text;
}

void CashJournalWindow::periodChosen(int index)
{
    const auto [first, last] = periodOf(index, from_->date().year());
    filling_ = true;
    from_->setDate(first);
    to_->setDate(last);
    filling_ = false;
    reload();
}

void CashJournalWindow::datesChanged()
{
    if (filling_)
        return;
    period_->setCurrentIndex(-1);
    reload();
}

void CashJournalWindow::standardPeriod()
{
    saveStandardPeriod(set_.paths(), from_->date(), to_->date(), prompter_, session_.language);
}

void CashJournalWindow::sortChosen(bool byNumber)
{
    if (chooseSort(set_.connection(), byNumber, entering_, prompter_, session_.language)) {
        byNumber_ = byNumber;
        fillAccountLists();
        if (!entering_)
            if (std::optional<CashLine> l = currentLine())
                showLine(*l);
    }
    sortByNumber_->setChecked(byNumber_);
    sortByName_->setChecked(!byNumber_);
}

void CashJournalWindow::questionsToggled(bool removed)
{
    if (!filling_)
        setQuestionsRemoved(set_.paths(), removed, prompter_, session_.language);
}

void CashJournalWindow::shortcut(void (*fill)(Entry&, const Holdings&, const PostingSetup&))
{
    if (!entering_)
        createLine();
    fill(d_->entry, d_->holdings, d_->setup);
    resplit();
    showEntry();
    amount_->setFocus();
}

void CashJournalWindow::refundShortcut(bool toCustomer)
{
    if (!entering_)
        createLine();
    if (toCustomer)
        refundToCustomer(d_->entry, d_->holdings, prompter_, session_.language);
    else
        refundFromSupplier(d_->entry, d_->holdings, prompter_, session_.language);
    resplit();
    showEntry();
}

void installCashJournal(MainHost& main, store::ActiveSet& set, Session& session, Prompter& prompter)
{
    auto* journal = new CashJournalWindow(set, session, prompter, main.widget());
    journal->setWindowFlag(Qt::Window);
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
        journal->open();
        main.showInstead(journal);
    });
}

} // namespace kolbrix::cash
