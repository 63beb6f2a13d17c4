#include "ledger/AccountOverviewWindow.h"

#include "printing/ListPrints.h"
#include "printing/PageOutput.h"
#include "printing/PrintWindowCaptions.h"

#include "core/DateText.h"
#include "widgets/MainHost.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "ledger/JournalEditPanel.h"
#include "ledger/JournalEditing.h"
#include "ledger/LockCaptions.h"
#include "ledger/OverviewCaptions.h"
#include "ledger/PeriodCalculation.h"
#include "ledger/PeriodLock.h"
#include "register/CompanyProfile.h"
#include "sets/Backup.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/StoreError.h"
#include "vat/EuSalesCaptions.h"
#include "vat/EuSalesUpload.h"
#include "vat/VatReturn.h"
#include "widgets/DateEdit.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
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

// --- the model -------------------------------------------------------------------------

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

// --- the window ------------------------------------------------------------------------

AccountOverviewWindow::AccountOverviewWindow(store::ActiveSet& set, Session& session,
                                             Prompter& prompter, QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter)
{
    setObjectName(QStringLiteral("TkontiForm"));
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
    QString title = current_;
    for (const auto& [name, text] : titles)
        if (current_ == QString::fromUtf8(name))
            title = t(*text);
    if (current_.startsWith(QStringLiteral("Posteringsliste")))
        title = t(pc::ListePosteringer);
    // A single account's or case's card.
    if (current_.startsWith(QStringLiteral("Enkelt"))) {
        title = t(pc::ListeKontokort);
        if (name_ && !name_->currentText().isEmpty())
            title += QStringLiteral(": ") + name_->currentText();
    }
    return title;
}

void AccountOverviewWindow::showRows(const JournalFilter& filter)
{
    shown_ = filter;
    model_->show(filter);
}

void AccountOverviewWindow::setExport(ExportRows save)
{
    export_ = std::move(save);
    exportButton_->setEnabled(bool(export_));
}

void AccountOverviewWindow::exportOverview()
{
    if (export_ && shown_)
        export_(*shown_, listTitle(), computed_);
}

void AccountOverviewWindow::printOverview()
{
    const QString title = listTitle();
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
    auto* col = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    col->addLayout(top);
    auto button = [&](const MessageText& text, const char* name, auto&& slot) {
        auto* b = new QPushButton(t(text), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        top->addWidget(b);
        return b;
    };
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
    beregn_ = button(cap::BeregnSB, "OdaterSB", [this] { beregn(); });
    // A changed start date waits for "Beregn", shown in red; a changed end date computes.
    connect(from_, &widgets::DateEdit::dateChanged, this, [this] { startDateChanged(); });
    connect(to_, &widgets::DateEdit::dateChanged, this, [this] { endDateChanged(); });
    top->addWidget(new QLabel(t(cap::VisBogfoeringerFor), this));
    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("ComboBox1"));
    for (const MessageText& m : cap::MonthChoices)
        month_->addItem(t(m));
    connect(month_, &QComboBox::activated, this, [this](int i) { chooseMonth(i); });
    top->addWidget(month_);
    button(cap::StandardPeriodeSB, "StandardPeriodeSB", [this] { useAsStandardPeriod(); });
    lockedWhileEditing_ << button(caption::printui::UdskrivOversigt, "UdskrivOversigtSB",
                                  [this] { printOverview(); });
    output_ = std::make_unique<printing::PageOutput>();
    exportButton_ = button(cap::RegnearkSB, "Excel_Open", [this] { exportOverview(); });
    exportButton_->setEnabled(false);
    top->addStretch(1);
    openJournal_ = button(cap::AabnBogtabSB, "RedigerBogTab", [this] { openJournalTable(); });
    closeJournal_ = button(cap::LukBogtabSB, "LukBogTab", [this] { closeJournalTable(); });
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
    kind_->addItems({QString(), t(cap::KindKunder), t(cap::KindLeverandoerer), t(cap::KindFinans),
                     t(cap::KindSag)});
    choice->addWidget(kind_);
    choice->addWidget(new QLabel(t(cap::KontonavnKortSag), this));
    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    name_->setEditable(true); // the search box: typing finds a name
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->setMinimumWidth(260);
    choice->addWidget(name_);
    choice->addStretch(1);
    // The journal table's buttons end this row rather than the first, which keeps the
    // window narrow enough for a screen of 1366 dots.
    for (QPushButton* b : {openJournal_, closeJournal_}) {
        top->removeWidget(b);
        choice->addWidget(b);
    }
    connect(kind_, &QComboBox::activated, this, [this](int i) { kindChosen(i); });
    connect(name_, &QComboBox::activated, this, [this](int i) { nameChosen(i); });

    auto* middle = new QHBoxLayout;
    middle_ = middle;
    col->addLayout(middle, 1);
    model_ = new JournalModel(set_.connection(), session_.language, session_.numberFormat, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid3"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    const int widths[] = {80, 187, 90, 87, 100, 100, 100, 200, 80};
    for (int c = 0; c < 9; ++c)
        grid_->setColumnWidth(c, widths[c]);
    connect(grid_, &QTableView::doubleClicked, this, &AccountOverviewWindow::rowActivated);
    middle->addWidget(grid_, 1);

    auto* side = new QVBoxLayout;
    middle->addLayout(side);
    figures_ = new QGroupBox(this);
    figures_->setObjectName(QStringLiteral("SagPanel"));
    auto* form = new QFormLayout(figures_);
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
    figures_->hide();
    side->addWidget(figures_);

    vatBox_ = new QGroupBox(t(cap::Momsangivelse), this);
    vatBox_->setObjectName(QStringLiteral("MomsangivelsePanel"));
    auto* vatForm = new QGridLayout(vatBox_);
    // In the order of the form. The first four keep the names they had before the boxes.
    const MessageText* vatCaptions[kVatFields] = {
        &cap::Salgsmoms,      &cap::MomsUdland,     &cap::MomsYdelserUdland,
        &cap::Koebsmoms,      &cap::Momstilsvar,    &cap::RubrikAVarer,
        &cap::RubrikAYdelser, &cap::RubrikBVarerEu, &cap::RubrikBVarerIkkeEu,
        &cap::RubrikBYdelser, &cap::RubrikC};
    const int labelNumbers[kVatFields] = {1, 3, 5, 2, 4, 6, 7, 8, 9, 10, 11};
    for (int i = 0; i < kVatFields; ++i) {
        vatForm->addWidget(new QLabel(t(*vatCaptions[i]), vatBox_), i, 0);
        vatLines_[i] = new QLabel(vatBox_);
        vatLines_[i]->setObjectName(QStringLiteral("MomsLinie%1").arg(labelNumbers[i]));
        vatLines_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        vatLines_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        vatForm->addWidget(vatLines_[i], i, 1);
        vatAccounts_[i] = new QLabel(vatBox_);
        vatAccounts_[i]->setObjectName(QStringLiteral("MomsKonti%1").arg(labelNumbers[i]));
        vatForm->addWidget(vatAccounts_[i], i, 2);
    }
    vatBox_->hide();
    side->addWidget(vatBox_);
    // The closed period, and the offer to close the period of the return just made.
    auto* lockBox = new QHBoxLayout;
    lockLabel_ = new QLabel(this);
    lockLabel_->setObjectName(QStringLiteral("BogfoertTilOgMed"));
    lockButton_ = new QPushButton(t(caption::lock::LaasPeriodenSB), this);
    lockButton_->setObjectName(QStringLiteral("LaasPeriodenSB"));
    connect(lockButton_, &QPushButton::clicked, this, [this] { lockPeriod(); });
    auto* euSales = new QPushButton(t(caption::eusales::EuSalgUdenMomsSB), this);
    euSales->setObjectName(QStringLiteral("EuSalgSB"));
    connect(euSales, &QPushButton::clicked, this, [this] { saveEuSalesList(); });
    lockBox->addWidget(lockLabel_, 1);
    lockBox->addWidget(euSales);
    lockBox->addWidget(lockButton_);
    lockRow_ = new QWidget(this);
    lockRow_->setLayout(lockBox);
    lockRow_->hide();
    side->addWidget(lockRow_);
    side->addStretch(1);
    resize(1100, 650);
}

void AccountOverviewWindow::open(const QDate& today)
{
    // Left through the window frame with the journal table open: it opens as the overview.
    closeJournalTable();
    kind_->setCurrentIndex(0);
    name_->clear();
    // The standard period when one is kept, else the whole year.
    const Period p = standardPeriod(set_.paths()).value_or(monthPeriod(0, today));
    const QSignalBlocker a(from_), b(to_), c(month_);
    month_->setCurrentIndex(0);
    from_->setDate(p.from);
    to_->setDate(p.to);
    beregn();
}

void AccountOverviewWindow::beregn()
{
    const Period p{from_->date(), to_->date()};
    if (!p.from.isValid() || !p.to.isValid())
        return;
    try {
        PeriodCalculation(set_.connection(), session_.numberFormat).run(p.from, p.to);
    } catch (const ChartError& e) {
        prompter_.error(QString(), e.text(session_.language));
        return;
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
        return;
    }
    computed_ = p;
    beregn_->setStyleSheet(QString());
    showOverview(Overview::AlleSumKonti);
}

void AccountOverviewWindow::startDateChanged()
{
    if (from_->date() == computed_.from && to_->date() == computed_.to)
        return;
    if (to_->date() < from_->date()) {
        const QSignalBlocker quiet(to_);
        to_->setDate(from_->date());
    }
    beregn_->setStyleSheet(QStringLiteral("color: red"));
}

void AccountOverviewWindow::chooseMonth(int choice, const QDate& today)
{
    const Period p = monthPeriod(choice, today);
    {
        const QSignalBlocker a(from_), b(to_);
        from_->setDate(p.from);
        to_->setDate(p.to);
    }
    // A month only sets the dates; the figures keep their period until "Beregn".
    startDateChanged();
}

void AccountOverviewWindow::useAsStandardPeriod()
{
    if (!prompter_.yesNo(QString(), t(msg::StandardPeriodQuestion)))
        return;
    if (const std::optional<QString> failed =
            saveStandardPeriod(set_.paths(), {from_->date(), to_->date()}, session_.language))
        prompter_.error(QString(), t(msg::StandardPeriodNotWritten).arg(*failed));
}

void AccountOverviewWindow::endDateChanged()
{
    if (to_->date() == computed_.to)
        return;
    if (from_->date() > to_->date()) {
        const QSignalBlocker quiet(from_);
        from_->setDate(to_->date());
    }
    beregn();
}

void AccountOverviewWindow::showOverview(Overview overview)
{
    current_ = overviewName(overview);
    kind_->setCurrentIndex(0);
    name_->clear();
    figures_->hide();
    showRows(overviewFilter(set_.connection(), overview, computed_));
    if (overview == Overview::Momsoversigt)
        showVatReturn();
    else
        vatBox_->hide();
    lockRow_->setVisible(overview == Overview::Momsoversigt);
    showLock();
}

void AccountOverviewWindow::showLock()
{
    const std::optional<QDate> until = lockedUntil(set_.connection());
    lockLabel_->setText(
        until
            ? t(caption::lock::BogfoertTilOgMed).arg(until->toString(QStringLiteral("dd-MM-yyyy")))
            : t(caption::lock::IngenLaas));
}

void AccountOverviewWindow::lockPeriod()
{
    const QDate until = computed_.to;
    if (!until.isValid() ||
        !prompter_.yesNo(
            QString(),
            t(caption::lock::LaasSpoergsmaal).arg(until.toString(QStringLiteral("dd-MM-yyyy")))))
        return;
    try {
        lockUntil(set_.connection(), until);
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
    }
    showLock();
}

void AccountOverviewWindow::saveEuSalesList()
{
    if (!computed_.from.isValid())
        return;
    namespace cap = caption::eusales;
    try {
        store::Connection& conn = set_.connection();
        const reg::ProfileRow profile = reg::loadProfile(conn).value_or(reg::ProfileRow{});
        const vat::EuSalesUpload up = vat::euSalesUpload(
            vat::euSalesList(conn, computed_.from, computed_.to),
            reg::cvrNumber(profile.cvr).value_or(QString()), computed_.to, session_.language);
        // Said before a file is asked for: nothing to choose a name for.
        if (!up.refusals.isEmpty()) {
            prompter_.error(t(cap::EuSalgUdenMoms),
                            t(cap::ListenIkkeLavet) + u'\n' + up.refusals.join(u'\n'));
            return;
        }
        const QString suggested =
            QDir(QDir::homePath())
                .filePath(QStringLiteral("EU-salg-%1.csv").arg(computed_.to.toString(Qt::ISODate)));
        const QString file =
            chooseUploadFile_
                ? chooseUploadFile_(suggested)
                : QFileDialog::getSaveFileName(this, t(cap::EuSalgUdenMoms), suggested,
                                               QStringLiteral("CSV (*.csv *.txt)"), nullptr,
                                               QFileDialog::DontConfirmOverwrite);
        if (file.isEmpty())
            return;
        if (const std::optional<QString> failed =
                vat::writeEuSalesUpload(up, file, session_.language)) {
            prompter_.error(t(cap::EuSalgUdenMoms), *failed);
            return;
        }
        // What was written, buyer by buyer, as the records hold it.
        const auto kroner = [&](qint64 v) {
            return formatAmount(Amount(v, 0), session_.numberFormat, true);
        };
        QStringList lines;
        for (const vat::EuSalesUpload::Buyer& b : up.lines)
            lines << t(cap::ListeLinje)
                         .arg(b.country, b.vatNumber, kroner(b.goods), kroner(b.triangular),
                              kroner(b.services));
        prompter_.information(
            t(cap::EuSalgUdenMoms),
            t(cap::ListeSkrevet)
                    .arg(up.buyers)
                    .arg(kroner(up.goods), kroner(up.services), QDir::toNativeSeparators(file)) +
                u'\n' + lines.join(u'\n'));
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
    }
}

void AccountOverviewWindow::showAccountCard(qint64 account)
{
    current_ = account >= 100000  ? overviewName(Overview::Enkeltkunde)
               : account >= 80000 ? overviewName(Overview::Enkeltleverandoer)
                                  : overviewName(Overview::Enkeltfinans);
    vatBox_->hide();
    const JournalFilter f = accountCardFilter(account, computed_);
    showRows(f);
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
    coverage_->setText(isCase ? percentText(f.coverage, fmt) : QString());
    margin_->setText(isCase ? percentText(f.margin, fmt) : QString());
    figureForm_->setRowVisible(coverage_, isCase);
    figureForm_->setRowVisible(margin_, isCase);
    figures_->show();
}

void AccountOverviewWindow::showVatReturn()
{
    const vat::VatReturn r =
        vat::vatReturn(set_.connection(), set_.dataFolder(), computed_.from, computed_.to);
    const NumberFormat fmt = session_.numberFormat;
    const std::vector<vat::VatReturnField> fields = vat::vatReturnFields(r);
    for (int i = 0; i < kVatFields && i < int(fields.size()); ++i) {
        const vat::VatReturnField& f = fields[size_t(i)];
        vatLines_[i]->setText(formatAmount(f.amount, fmt, true));
        if (!f.line) {
            vatAccounts_[i]->setText(
                t(f.amount.isNegative() ? cap::MomsTilGode : cap::MomsAtBetale));
            continue;
        }
        // The accounts the field was read from; all of them in the tip when there are many.
        QStringList from;
        for (const vat::VatAccount& a : f.line->accounts)
            from << QStringLiteral("%1 %2").arg(a.number).arg(a.name);
        vatAccounts_[i]->setToolTip(from.join(QStringLiteral("\n")));
        vatAccounts_[i]->setText(from.size() > 2 ? from.mid(0, 2).join(QStringLiteral(", ")) +
                                                       QStringLiteral(", ...")
                                                 : from.join(QStringLiteral(", ")));
    }
    vatBox_->show();
}

void AccountOverviewWindow::kindChosen(int index)
{
    name_->clear();
    figures_->setVisible(index == 4);
    if (index == 4) {
        for (QLabel* l : {in_, out_, saldo_, coverage_, margin_})
            l->clear();
        figures_->setTitle(t(cap::FiguresSag));
        figureForm_->setRowVisible(coverage_, true);
        figureForm_->setRowVisible(margin_, true);
    }
    store::Connection& conn = set_.connection();
    QString sql;
    switch (index) {
    case 1:
    case 2:
        sql = QStringLiteral("SELECT KontonummerN, Kontonavn FROM Kartotek WHERE Original = 1 "
                             "AND KundeLevStatus = :status ORDER BY ") +
              conn.danishOrder(QStringLiteral("Kontonavn"));
        break;
    case 3:
        sql = QStringLiteral("SELECT Kontonummer, Kontogruppe FROM Finans WHERE Kontogruppe <> "
                             "'' ORDER BY Kontonummer");
        break;
    case 4:
        for (const QString& c : caseNames(conn, false))
            name_->addItem(c, QVariant());
        name_->setCurrentIndex(-1);
        return;
    default:
        return;
    }
    store::Sql q(conn, sql);
    if (index <= 2)
        q.bind(QStringLiteral(":status"),
               index == 1 ? QStringLiteral("Kunde") : QStringLiteral("Leverandør"));
    q.exec();
    while (q.next())
        name_->addItem(q.value(1).toString(), q.value(0));
    q.query().finish();
    name_->setCurrentIndex(-1);
}

void AccountOverviewWindow::nameChosen(int index)
{
    if (index < 0)
        return;
    if (kind_->currentIndex() == 4)
        showCaseCard(name_->itemText(index));
    else if (name_->itemData(index).isValid())
        showAccountCard(qint64(name_->itemData(index).toDouble()));
}

void AccountOverviewWindow::rowActivated(const QModelIndex& index)
{
    const JournalRow* r = model_->rowAt(index.row());
    if (!r || !r->isHeader())
        return;
    const std::optional<JournalFilter> behind =
        rowsBehind(set_.connection(), r->account, computed_);
    if (!behind)
        return;
    showRows(*behind);
    showFigures(behind);
}

void AccountOverviewWindow::openJournalTable()
{
    if (journalPanel_ && journalPanel_->isVisible())
        return;
    const std::optional<QString> backup = openJournalEditing(prompter_, session_.language, [this] {
        return sets::makeDatedBackup(set_, session_.errorLogged, QDate::currentDate());
    });
    if (!backup)
        return;
    if (!journalPanel_) {
        journalPanel_ = new JournalEditPanel(set_.connection(), prompter_, session_, this);
        middle_->insertWidget(0, journalPanel_, 1);
    }
    journalPanel_->setToolTip(t(msg::JournalEditBackupMade).arg(*backup));
    // Nothing else of the window may act while the journal is open.
    lockedWhileEditing_.clear();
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
    closeJournal_->setEnabled(true);
    grid_->hide();
    figures_->hide();
    vatBox_->hide();
    journalPanel_->show();
    journalPanel_->reload();
    setWindowTitle(t(cap::BogtabTitle));
}

void AccountOverviewWindow::closeJournalTable()
{
    if (!journalPanel_ || !journalPanel_->isVisible())
        return;
    journalPanel_->model()->cancel();
    journalPanel_->hide();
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
    auto* window = new AccountOverviewWindow(set, session, prompter, main.widget());
    window->setWindowFlag(Qt::Window);
    window->setBackToMain([&main, window] { main.backToMain(window); });
    main.setSideAction(QStringLiteral("KontooversigtSB"), [&main, window] {
        window->open();
        main.showInstead(window);
    });
    main.setSideAction(QStringLiteral("MomsSB"), [&main, window] {
        window->open();
        window->showOverview(Overview::Momsoversigt);
        main.showInstead(window);
    });
    return window;
}

} // namespace kolbrix::ledger
