/*
 * Drives the chart-of-accounts window. The date fields and the month box feed beregn(), which runs
 * PeriodCalculation over the range and then records it in computed_; every overview, card,
 * rows-behind list, print and export is then taken from computed_ rather than from the date
 * fields. Every list reaches the grid through showRows, which keeps the filter in shown_ for the
 * export, while current_ keeps the overview's name, from which listTitle derives the title.
 * Opening the journal table disables the window's other enabled controls and records them in
 * lockedWhileEditing_. Closing it re-enables exactly those and shows the overview afresh.
 */
#include "ledger/AccountOverviewWindow.h"
#include "ledger/Chart.h"

#include "printing/ListPrints.h"
#include "printing/PageOutput.h"
#include "printing/PrintWindowCaptions.h"

#include "core/DateText.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "ledger/JournalEditPanel.h"
#include "ledger/JournalEditing.h"
#include "ledger/OverviewCaptions.h"
#include "ledger/PeriodCalculation.h"
#include "ledger/PeriodClosingRow.h"
#include "ledger/VatReturnBox.h"
#include "sets/Backup.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/StoreError.h"
#include "vat/VatReturn.h"
#include "widgets/DateEdit.h"
#include "widgets/MainHost.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kolbrix::ledger
{

namespace cap = caption;

// --- the window ------------------------------------------------------------------------

AccountOverviewWindow::AccountOverviewWindow(store::ActiveSet& set, Session& session,
                                             Prompter& prompter, QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter)
{
    setObjectName(QStringLiteral("TkontiForm"));
    // Captions are translated once, with session_.language as it is at construction; only the
    // window titles set later are translated again when they are set.
    setWindowTitle(t(cap::OversigtTitle));
    build();
}

QString AccountOverviewWindow::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

AccountOverviewWindow::~AccountOverviewWindow() = default;

void AccountOverviewWindow::setPageOutput(std::unique_ptr<printing::PageOutput> output)
{
    // printOverview dereferences output_, so the replacement must not be empty; build() installs
    // the default one.
    output_ = std::move(output);
}

QString AccountOverviewWindow::listTitle() const
{
    namespace pc = caption::printui;
    // The lists by the names their buttons give them.
    const std::pair<const char*, const MessageText*> titles[] = {
        {"AlleSumKonti", &pc::ListeSaldobalance},  {"AlleKontoKort", &pc::ListeKontokort},
        {"AlleHovedKonti", &pc::ListeHovedkonti},  {"Kunder", &pc::ListeKunder},
        {"Leverandører", &pc::ListeLeverandoerer}, {"Finans", &pc::ListeFinans},
        {"Momsoversigt", &pc::ListeMoms},
    };
    // A name with no entry in the table keeps itself as title. For example, "PosteringslisteB"
    // matches nothing here and is then replaced by the journal-list title below.
    QString title = current_;
    for (const auto& [name, text] : titles)
        if (current_ == QString::fromUtf8(name))
            title = t(*text);
    // The prefix match covers all four journal lists, A to D.
    if (current_.startsWith(QStringLiteral("Posteringsliste")))
        title = t(pc::ListePosteringer);
    // A single account's or case's card.
    if (current_.startsWith(QStringLiteral("Enkelt"))) {
        // Customer, supplier, finance and case cards all take the account-card title; a name is
        // added only while the name box shows one.
        title = t(pc::ListeKontokort);
        if (name_ && !name_->currentText().isEmpty())
            title += QStringLiteral(": ") + name_->currentText();
    }
    return title;
}

void AccountOverviewWindow::showRows(const JournalFilter& filter)
{
    // shown_ is what exportOverview sends, so a list that reached the model without passing here
    // would be left out of the export.
    shown_ = filter;
    model_->show(filter);
}

void AccountOverviewWindow::setExport(ExportRows save)
{
    export_ = std::move(save);
    // An empty function disables the button again.
    exportButton_->setEnabled(bool(export_));
}

void AccountOverviewWindow::exportOverview()
{
    // Nothing happens before a first list is shown or while no export is set. The period sent is
    // that of the last successful Beregn.
    if (export_ && shown_)
        export_(*shown_, listTitle(), computed_);
}

void AccountOverviewWindow::printOverview()
{
    const QString title = listTitle();
    // The period line is filled only after a successful Beregn has made computed_ valid; before
    // that it is empty.
    printing::PrintList list = printing::listOfModel(
        *model_, title,
        computed_.from.isValid()
            ? printing::periodText(computed_.from, computed_.to, session_.language)
            : QString(),
        printing::companyName(set_.connection()), session_.language);
    // The figures of the account or case shown close the list.
    if (figures_ && figures_->isVisible())
        for (QLabel* l : {in_, out_, saldo_})
            if (l && !l->text().isEmpty())
                list.footer << l->text();
    output_->preview(this, printing::layoutList(list));
}

void AccountOverviewWindow::build()
{
    // The column holds three rows of controls, then the grid with its side boxes.
    auto* col = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    col->addLayout(top);
    // Each button is appended to the top row as it is made, so the order of the calls below is the
    // left-to-right order.
    auto button = [&](const MessageText& text, const char* name, auto&& slot) {
        auto* b = new QPushButton(t(text), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        top->addWidget(b);
        return b;
    };
    // Without a callback set by the host, these two buttons do nothing.
    button(cap::KartotekMenuSB, "KartotekSB", [this] {
        if (back_)
            back_();
    });
    button(cap::KasserapportOvSB, "KasserapportSB", [this] {
        if (cash_)
            cash_();
    });
    top->addWidget(new QLabel(t(cap::FraLabel), this));
    from_ = new widgets::DateEdit(prompter_, session_.language, this);
    from_->setObjectName(QStringLiteral("DateTimePicker2"));
    top->addWidget(from_);
    top->addWidget(new QLabel(t(cap::TilLabel), this));
    to_ = new widgets::DateEdit(prompter_, session_.language, this);
    to_->setObjectName(QStringLiteral("DateTimePicker1"));
    top->addWidget(to_);
    // beregn_ is kept so that startDateChanged can colour it red and beregn can clear that.
    beregn_ = button(cap::BeregnSB, "OdaterSB", [this] { beregn(); });
    // A changed start date waits for "Beregn", shown in red; a changed end date computes.
    connect(from_, &widgets::DateEdit::dateChanged, this, [this] { startDateChanged(); });
    connect(to_, &widgets::DateEdit::dateChanged, this, [this] { endDateChanged(); });
    top->addWidget(new QLabel(t(cap::VisBogfoeringerFor), this));
    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("ComboBox1"));
    for (const MessageText& m : cap::MonthChoices)
        month_->addItem(t(m));
    // activated fires only on a user's choice and not on setCurrentIndex, so open() can reset the
    // box without moving the dates.
    connect(month_, &QComboBox::activated, this, [this](int i) { chooseMonth(i); });
    top->addWidget(month_);
    button(cap::StandardPeriodeSB, "StandardPeriodeSB", [this] { useAsStandardPeriod(); });
    lockedWhileEditing_ << button(caption::printui::UdskrivOversigt, "UdskrivOversigtSB",
                                  [this] { printOverview(); });
    output_ = std::make_unique<printing::PageOutput>();
    exportButton_ = button(cap::RegnearkSB, "Excel_Open", [this] { exportOverview(); });
    // Disabled until setExport supplies a function.
    exportButton_->setEnabled(false);
    top->addStretch(1);
    openJournal_ = button(cap::AabnBogtabSB, "RedigerBogTab", [this] { openJournalTable(); });
    closeJournal_ = button(cap::LukBogtabSB, "LukBogTab", [this] { closeJournalTable(); });
    // Enabled only while the journal table is open.
    closeJournal_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    col->addLayout(buttons);
    const std::tuple<const MessageText*, const char*, Overview> overviews[] = {
        {&cap::OversigtSB, "AlleSumKontiSB3", Overview::AlleSumKonti},
        {&cap::AlleKontoKortSB, "AlleKontoKortSB3", Overview::AlleKontoKort},
        {&cap::AlleHovedKontiSB, "HovedOverskrifterSB", Overview::AlleHovedKonti},
        {&cap::KunderSB, "KunderSB3", Overview::Kunder},
        {&cap::LeverandoererSB, "LeverandoerSB4", Overview::Leverandoerer},
        {&cap::FinansOversigtSB, "FinansSB6", Overview::Finans},
        {&cap::MomsoversigtSB, "MomsSBn3", Overview::Momsoversigt},
    };
    for (const auto& [text, name, which] : overviews) {
        auto* b = new QPushButton(t(*text), this);
        b->setObjectName(QString::fromLatin1(name));
        // The enum is copied into the capture because C++17 lambdas cannot capture structured
        // bindings.
        connect(b, &QPushButton::clicked, this, [this, w = which] { showOverview(w); });
        buttons->addWidget(b);
    }
    const std::tuple<char, const char*, Overview> lists[] = {
        {'A', "PosteringslisteSB", Overview::PosteringslisteA},
        {'B', "PosteringslisteSBB", Overview::PosteringslisteB},
        {'C', "PosteringslisteSBC", Overview::PosteringslisteC},
        {'D', "PosteringslisteSBD", Overview::PosteringslisteD},
    };
    for (const auto& [letter, name, which] : lists) {
        // The caption's placeholder takes the letter, so one text gives the four buttons.
        auto* b = new QPushButton(t(cap::PosteringslisteSB).arg(QChar::fromLatin1(letter)), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, w = which] { showOverview(w); });
        buttons->addWidget(b);
    }
    buttons->addStretch(1);

    auto* choice = new QHBoxLayout;
    col->addLayout(choice);
    choice->addWidget(new QLabel(t(cap::KontoTypeSag), this));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("ComboBox2"));
    // The index order matters: 0 blank, 1 customers, 2 suppliers, 3 finance, 4 cases. kindChosen
    // and nameChosen test these numbers.
    kind_->addItems({QString(), t(cap::KindKunder), t(cap::KindLeverandoerer), t(cap::KindFinans),
                     t(cap::KindSag)});
    choice->addWidget(kind_);
    choice->addWidget(new QLabel(t(cap::KontonavnKortSag), this));
    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    name_->setEditable(true); // the search box: typing finds a name
    // Typed text never becomes an item, so every item keeps the account data that kindChosen gave
    // it.
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->setMinimumWidth(260);
    choice->addWidget(name_);
    choice->addStretch(1);
    // The journal table's buttons end this row rather than the first, which keeps the
    // window narrow enough for a screen of 1366 dots.
    for (QPushButton* b : {openJournal_, closeJournal_}) {
        // The buttons already exist in the top row, so they are taken out there before being added
        // to this one.
        top->removeWidget(b);
        choice->addWidget(b);
    }
    connect(kind_, &QComboBox::activated, this, [this](int i) { kindChosen(i); });
    connect(name_, &QComboBox::activated, this, [this](int i) { nameChosen(i); });

    auto* middle = new QHBoxLayout;
    middle_ = middle;
    col->addLayout(middle, 1);
    // The model uses the set's connection and the session's language and number format for the
    // cells it shows.
    model_ = new JournalModel(set_.connection(), session_.language, session_.numberFormat, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid3"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    // Rows are six pixels taller than the font.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // These are pixel widths for the model's first nine columns, in column order.
    const int widths[] = {80, 187, 90, 87, 100, 100, 100, 200, 80};
    for (int c = 0; c < 9; ++c)
        grid_->setColumnWidth(c, widths[c]);
    // Double-clicking a header row replaces the list with the rows behind its figure; see
    // rowActivated.
    connect(grid_, &QTableView::doubleClicked, this, &AccountOverviewWindow::rowActivated);
    middle->addWidget(grid_, 1);

    auto* side = new QVBoxLayout;
    middle->addLayout(side);
    figures_ = new QGroupBox(this);
    figures_->setObjectName(QStringLiteral("SagPanel"));
    auto* form = new QFormLayout(figures_);
    // The form is kept so that showFigures and kindChosen can show or hide the cover and margin
    // rows.
    figureForm_ = form;
    auto figure = [&](const MessageText& label, const char* name) {
        auto* l = new QLabel(figures_);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(t(label), l);
        return l;
    };
    in_ = figure(cap::IndIalt, "IndIalt");
    out_ = figure(cap::UdIalt, "UdIalt");
    saldo_ = figure(cap::SaldoLabel, "SaldoIalt");
    coverage_ = figure(cap::DaekningPct, "Daekning");
    margin_ = figure(cap::AvancePct, "Avance");
    // The box stays hidden until a card, a rows-behind list or the choice of the case kind shows
    // it.
    figures_->hide();
    side->addWidget(figures_);

    vatBox_ = new VatReturnBox(session_.language, this);
    // The VAT box is shown only by the VAT overview.
    vatBox_->hide();
    side->addWidget(vatBox_);
    // The closed period, and the offer to close the period of the return just made.
    closingRow_ = new PeriodClosingRow(set_, session_, prompter_, this);
    closingRow_->hide();
    side->addWidget(closingRow_);
    side->addStretch(1);
    resize(1100, 650);
}

void AccountOverviewWindow::open(const QDate& today)
{
    // Left through the window frame with the journal table open: it opens as the overview.
    closeJournalTable();
    // The kind and name boxes are cleared so that no card choice from an earlier visit lingers.
    kind_->setCurrentIndex(0);
    name_->clear();
    // The standard period when one is kept, else the whole year.
    const Period p = standardPeriod(set_.paths()).value_or(monthPeriod(0, today));
    // Blocking the signals keeps startDateChanged and endDateChanged from running while the dates
    // are set. Without it, setting the end date would already compute, and the beregn below would
    // compute a second time.
    const QSignalBlocker a(from_), b(to_), c(month_);
    month_->setCurrentIndex(0);
    from_->setDate(p.from);
    to_->setDate(p.to);
    beregn();
}

void AccountOverviewWindow::beregn()
{
    const Period p{from_->date(), to_->date()};
    // With either date invalid nothing is computed, and computed_ and the list shown stay as they
    // were.
    if (!p.from.isValid() || !p.to.isValid())
        return;
    // A failed calculation is reported and leaves computed_, the closing row and a red Beregn
    // button as they were.
    try {
        PeriodCalculation(set_.connection(), session_.numberFormat).run(p.from, p.to);
    } catch (const ChartError& e) {
        prompter_.error(QString(), e.text(session_.language));
        return;
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
        return;
    }
    // computed_ changes only after a successful run, so every list below is filtered by figures
    // that exist.
    computed_ = p;
    closingRow_->setPeriod(p);
    beregn_->setStyleSheet(QString());
    // Each successful Beregn returns to the main overview, dropping any card or list shown before.
    showOverview(Overview::AlleSumKonti);
}

void AccountOverviewWindow::startDateChanged()
{
    // If the dates were moved back to the computed period, nothing is marked.
    if (from_->date() == computed_.from && to_->date() == computed_.to)
        return;
    // The end follows a start moved past it to the same day. It is blocked so that endDateChanged
    // does not compute at once.
    if (to_->date() < from_->date()) {
        const QSignalBlocker quiet(to_);
        to_->setDate(from_->date());
    }
    // Red marks that the figures shown belong to another period than the date fields.
    beregn_->setStyleSheet(QStringLiteral("color: red"));
}

void AccountOverviewWindow::chooseMonth(int choice, const QDate& today)
{
    const Period p = monthPeriod(choice, today);
    {
        // Both setDate calls are blocked, because the end-date change alone would otherwise run
        // beregn.
        const QSignalBlocker a(from_), b(to_);
        from_->setDate(p.from);
        to_->setDate(p.to);
    }
    // A month only sets the dates; the figures keep their period until "Beregn".
    startDateChanged();
}

void AccountOverviewWindow::useAsStandardPeriod()
{
    // Answering no leaves both files as they were.
    if (!prompter_.yesNo(QString(), t(msg::StandardPeriodQuestion)))
        return;
    // The date fields are saved, not computed_, so a period not yet computed can become the
    // standard. The error names the file that failed.
    if (const std::optional<QString> failed =
            saveStandardPeriod(set_.paths(), {from_->date(), to_->date()}, session_.language))
        prompter_.error(QString(), t(msg::StandardPeriodNotWritten).arg(*failed));
}

void AccountOverviewWindow::endDateChanged()
{
    // Only the end date is compared. A start date changed earlier stays uncomputed, and red, until
    // the end date moves or Beregn is pressed.
    if (to_->date() == computed_.to)
        return;
    // The start is pulled back to the end and blocked, so that startDateChanged does not colour
    // the button just before beregn clears it.
    if (from_->date() > to_->date()) {
        const QSignalBlocker quiet(from_);
        from_->setDate(to_->date());
    }
    beregn();
}

void AccountOverviewWindow::showOverview(Overview overview)
{
    // current_ is set before the rows so that listTitle names this overview.
    current_ = overviewName(overview);
    kind_->setCurrentIndex(0);
    name_->clear();
    // Overview rows have no card totals, so the figures box goes.
    figures_->hide();
    showRows(overviewFilter(set_.connection(), overview, computed_));
    if (overview == Overview::Momsoversigt) {
        // The VAT return is computed from computed_ each time the VAT overview is shown.
        vatBox_->showReturn(
            vat::vatReturn(set_.connection(), set_.dataFolder(), computed_.from, computed_.to),
            session_.numberFormat);
        vatBox_->show();
    } else
        vatBox_->hide();
    // The closing row is visible only with the VAT overview; showLock runs for every overview.
    closingRow_->setVisible(overview == Overview::Momsoversigt);
    closingRow_->showLock();
}

void AccountOverviewWindow::setUploadFileChooser(FileChooser choose)
{
    closingRow_->setUploadFileChooser(std::move(choose));
}

void AccountOverviewWindow::saveEuSalesList()
{
    closingRow_->saveEuSalesList();
}

void AccountOverviewWindow::showAccountCard(qint64 account)
{
    // The account number alone picks the card name. For example, 100250 gives Enkeltkunde, 85000
    // gives Enkeltleverandoer and 4000 gives Enkeltfinans. The kind and name boxes are not
    // touched.
    current_ = account >= 100000  ? overviewName(Overview::Enkeltkunde)
               : account >= 80000 ? overviewName(Overview::Enkeltleverandoer)
                                  : overviewName(Overview::Enkeltfinans);
    vatBox_->hide();
    const JournalFilter f = accountCardFilter(account, computed_);
    showRows(f);
    // Grid and box get the same filter, so the figures sum exactly the rows shown.
    showFigures(f);
}

void AccountOverviewWindow::showCaseCard(const QString& caseName)
{
    current_ = overviewName(Overview::Enkeltsag);
    vatBox_->hide();
    const JournalFilter f = caseCardFilter(caseName, computed_);
    showRows(f);
    showFigures(f);
}

// The argument is optional so that rowActivated's result can pass as it is; an empty one hides the
// box.
void AccountOverviewWindow::showFigures(const std::optional<JournalFilter>& filter)
{
    if (!filter) {
        figures_->hide();
        return;
    }
    // The box takes the sign of the card beside it: an account's balance is what came into
    // it less what went out, debit minus credit, as its running balance; a case's is its
    // income less its costs. Cover and margin belong to a case only.
    const bool isCase = filter->running == RunningBalance::CreditLessDebit;
    const PostingSums sums = postingSums(set_.connection(), *filter);
    const Figures f = isCase ? figuresOf(sums) : accountFiguresOf(sums);
    const NumberFormat fmt = session_.numberFormat;
    figures_->setTitle(t(isCase ? cap::FiguresSag : cap::FiguresKonto));
    in_->setText(formatAmount(f.in, fmt, true));
    out_->setText(formatAmount(f.out, fmt, true));
    saldo_->setText(formatAmount(f.saldo, fmt, true));
    // On an account card the cover and margin texts are emptied and their rows hidden.
    coverage_->setText(isCase ? percentText(f.coverage, fmt) : QString());
    margin_->setText(isCase ? percentText(f.margin, fmt) : QString());
    figureForm_->setRowVisible(coverage_, isCase);
    figureForm_->setRowVisible(margin_, isCase);
    figures_->show();
}

void AccountOverviewWindow::kindChosen(int index)
{
    // Any kind change empties the names; only the case kind (4) shows the box, blank, with the
    // cover and margin rows.
    name_->clear();
    figures_->setVisible(index == 4);
    if (index == 4) {
        for (QLabel* l : {in_, out_, saldo_, coverage_, margin_})
            l->clear();
        figures_->setTitle(t(cap::FiguresSag));
        figureForm_->setRowVisible(coverage_, true);
        figureForm_->setRowVisible(margin_, true);
    }
    // Cases are added without item data; nameChosen recognises them by the kind index instead.
    if (index == 4) {
        for (const QString& c : caseNames(set_.connection(), false))
            name_->addItem(c, QVariant());
        // No item is selected, so a card opens only when the user actually picks a name.
        name_->setCurrentIndex(-1);
        return;
    }
    // The blank kind leaves the name list empty.
    if (index < 1 || index > 3)
        return;
    const CardList list = index == 1   ? CardList::Customers
                          : index == 2 ? CardList::Suppliers
                                       : CardList::FinanceGroups;
    for (const CardChoice& c : cardChoices(set_.connection(), list))
        name_->addItem(c.name, c.account);
    name_->setCurrentIndex(-1);
}

void AccountOverviewWindow::nameChosen(int index)
{
    if (index < 0)
        return;
    // For cases the item text is the case name; other items open the card of the account stored
    // with them.
    if (kind_->currentIndex() == 4)
        showCaseCard(name_->itemText(index));
    else if (name_->itemData(index).isValid())
        showAccountCard(qint64(name_->itemData(index).toDouble()));
}

void AccountOverviewWindow::rowActivated(const QModelIndex& index)
{
    // Rows outside the model give null. Only header rows have rows behind them.
    const JournalRow* r = model_->rowAt(index.row());
    if (!r || !r->isHeader())
        return;
    const std::optional<JournalFilter> behind =
        rowsBehind(set_.connection(), r->account, computed_);
    // A heading has nothing behind it, so the grid stays as it was.
    if (!behind)
        return;
    // current_ is left unchanged, so the title and the export still name the list the row came
    // from.
    showRows(*behind);
    showFigures(behind);
}

void AccountOverviewWindow::openJournalTable()
{
    // A second call while the table is open does nothing.
    if (journalPanel_ && journalPanel_->isVisible())
        return;
    // The backup is made with today's date. An empty result stops here with nothing in the window
    // changed.
    const std::optional<QString> backup = openJournalEditing(prompter_, session_.language, [this] {
        return sets::makeDatedBackup(set_, session_.errorLogged, QDate::currentDate());
    });
    if (!backup)
        return;
    // The panel is made on the first opening only and put left of the grid in the middle row;
    // later openings reuse it.
    if (!journalPanel_) {
        journalPanel_ = new JournalEditPanel(set_.connection(), prompter_, session_, this);
        middle_->insertWidget(0, journalPanel_, 1);
    }
    // The tooltip names the backup just made.
    journalPanel_->setToolTip(t(msg::JournalEditBackupMade).arg(*backup));
    // Nothing else of the window may act while the journal is open.
    lockedWhileEditing_.clear();
    // findChildren searches all descendants. Controls that are already disabled are skipped, so
    // closing does not wrongly enable them; an export button with no export set, for example,
    // stays disabled. Widgets inside the panel stay usable.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == closeJournal_ || w == journalPanel_ || journalPanel_->isAncestorOf(w) ||
            !w->isEnabled())
            continue;
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<widgets::DateEdit*>(w)) {
            w->setEnabled(false);
            lockedWhileEditing_ << w;
        }
    }
    // The close button was skipped above, so it is the one control left to enable.
    closeJournal_->setEnabled(true);
    grid_->hide();
    figures_->hide();
    vatBox_->hide();
    journalPanel_->show();
    // The panel loads the journal afresh on every opening.
    journalPanel_->reload();
    setWindowTitle(t(cap::BogtabTitle));
}

void AccountOverviewWindow::closeJournalTable()
{
    if (!journalPanel_ || !journalPanel_->isVisible())
        return;
    journalPanel_->model()->cancel();
    journalPanel_->hide();
    // Only the controls disabled on opening are enabled again.
    for (QWidget* w : lockedWhileEditing_)
        w->setEnabled(true);
    lockedWhileEditing_.clear();
    closeJournal_->setEnabled(false);
    grid_->show();
    setWindowTitle(t(cap::KontooversigtTitle));
    // The journal may have changed under the overview: show it afresh.
    showOverview(Overview::AlleSumKonti);
}

AccountOverviewWindow* installAccountOverview(MainHost& main, store::ActiveSet& set,
                                              Session& session, Prompter& prompter)
{
    // As a child with the Window flag it gets a frame of its own, yet is deleted together with the
    // main widget.
    auto* window = new AccountOverviewWindow(set, session, prompter, main.widget());
    window->setWindowFlag(Qt::Window);
    // main is captured by reference, so the host must outlive the window.
    window->setBackToMain([&main, window] { main.backToMain(window); });
    main.setSideAction(QStringLiteral("KontooversigtSB"), [&main, window] {
        // Each opening from the side menu resets the period and runs Beregn again.
        window->open();
        main.showInstead(window);
    });
    main.setSideAction(QStringLiteral("MomsSB"), [&main, window] {
        window->open();
        // open() has already computed and shown the main overview; this then switches to the VAT
        // overview without a second Beregn.
        window->showOverview(Overview::Momsoversigt);
        main.showInstead(window);
    });
    return window;
}

} // namespace kolbrix::ledger
