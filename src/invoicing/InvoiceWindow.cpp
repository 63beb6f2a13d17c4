#include "invoicing/InvoiceWindow.h"

#include "widgets/MainHost.h"
#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/NumberInput.h"
#include "core/Prompter.h"
#include "invoicing/EInvoice.h"
#include "invoicing/EInvoiceCaptions.h"
#include "invoicing/EInvoiceImportCaptions.h"
#include "invoicing/InvoiceCaptions.h"
#include "invoicing/Payment.h"
#include "invoicing/SalesSums.h"
#include "ledger/VoucherCaptions.h"
#include "ledger/Vouchers.h"
#include "printing/PageOutput.h"
#include "printing/PageRenderer.h"
#include "printing/PrintDocument.h"
#include "printing/PrintSettings.h"
#include "printing/PrintWindowCaptions.h"
#include "register/Accounts.h"
#include "register/DueDate.h"
#include "register/DueInvoices.h"
#include "register/RegisterCursor.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/StoreError.h"
#include "widgets/DateEdit.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace kolbrix::invoicing
{

namespace cap = caption::inv;

namespace
{

// The kind list's entries after "[Ingen]", in its order.
constexpr DocumentKind kListKinds[] = {
    DocumentKind::SalesInvoice, DocumentKind::Offer,           DocumentKind::CreditNote,
    DocumentKind::Order,        DocumentKind::PurchaseInvoice, DocumentKind::PurchaseCreditNote,
};

int listIndexOf(DocumentKind kind)
{
    for (int i = 0; i < 6; ++i)
        if (kListKinds[i] == kind)
            return i + 1;
    return 0;
}

const MessageText& kindCaption(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::SalesInvoice:
        return cap::KindSalgsfaktura;
    case DocumentKind::Offer:
        return cap::KindTilbud;
    case DocumentKind::Order:
        return cap::KindOrdre;
    case DocumentKind::CreditNote:
        return cap::KindKreditnota;
    case DocumentKind::PurchaseInvoice:
        return cap::KindKoebsfaktura;
    case DocumentKind::PurchaseCreditNote:
        break;
    }
    return cap::KindKoebskreditnota;
}

// The message of the kind list when the account is of the other side.
const MessageText& listRefusal(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::SalesInvoice:
        return msg::ChooseCustomerToSeeInvoices;
    case DocumentKind::Offer:
        return msg::ChooseCustomerToSeeOffers;
    case DocumentKind::CreditNote:
        return msg::ChooseCustomerToSeeCreditNotes;
    case DocumentKind::Order:
        return msg::ChooseCustomerToSeeOrders;
    case DocumentKind::PurchaseInvoice:
        return msg::ChooseSupplierToSeePurchaseInvoices;
    case DocumentKind::PurchaseCreditNote:
        break;
    }
    return msg::ChooseSupplierToSeePurchaseCreditNotes;
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// Enter in a cell being edited takes the value and moves on to the next cell, as Tab does.
class LineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* w = qobject_cast<QWidget*>(editor);
                Q_EMIT commitData(w);
                Q_EMIT closeEditor(w, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

QString& lineValue(InvoiceLine& line, int column)
{
    switch (static_cast<LineColumn>(column)) {
    case LineColumn::Text:
        return line.text;
    case LineColumn::Quantity:
        return line.quantity;
    case LineColumn::Unit:
        return line.unit;
    case LineColumn::Price:
        return line.price;
    case LineColumn::Discount:
        return line.discount;
    case LineColumn::Amount:
        return line.amount;
    case LineColumn::Account:
        return line.account;
    case LineColumn::VatRate:
        return line.vatRate;
    case LineColumn::Item:
        break;
    }
    return line.item;
}

} // namespace

InvoiceWindow::InvoiceWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
                             QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter)
{
    setObjectName(QStringLiteral("FakturaForm1"));
    setWindowTitle(t(cap::Title));
    openFile_ = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    build();
    setState(WindowState::Browse);
}

InvoiceWindow::~InvoiceWindow() = default;

QString InvoiceWindow::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void InvoiceWindow::setStockPicker(Hook pick)
{
    pickStock_ = std::move(pick);
    refreshButtons();
}

void InvoiceWindow::setFinder(Hook find)
{
    find_ = std::move(find);
    refreshButtons();
}

void InvoiceWindow::setMerger(Hook merge)
{
    merge_ = std::move(merge);
    refreshButtons();
}

void InvoiceWindow::setFileOpener(std::function<void(const QString&)> open)
{
    openFile_ = std::move(open);
    if (editor_)
        editor_->setFileOpener(openFile_);
}

std::optional<qint64> InvoiceWindow::currentId() const
{
    if (draft_)
        return draft_->doc.id ? std::optional<qint64>(draft_->doc.id) : std::nullopt;
    if (pos_ >= 0 && pos_ < int(list_.size()))
        return list_[size_t(pos_)].id;
    return std::nullopt;
}

int InvoiceWindow::caretLine() const
{
    return grid_->currentRow();
}

// --- building ----------------------------------------------------------------------------

QLineEdit* InvoiceWindow::field(const char* objectName, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    return e;
}

void InvoiceWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());

    auto* who = new QHBoxLayout;
    kindLabel_ = new QLabel(this);
    kindLabel_->setObjectName(QStringLiteral("KindLabel"));
    QFont f = kindLabel_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    kindLabel_->setFont(f);
    counterpartLabel_ = new QLabel(t(cap::Kunde), this);
    counterpartLabel_->setObjectName(QStringLiteral("KundeLabel"));
    accountLabel_ = new QLabel(this);
    accountLabel_->setObjectName(QStringLiteral("KontoLabel"));
    who->addWidget(kindLabel_);
    who->addSpacing(20);
    who->addWidget(counterpartLabel_);
    who->addWidget(accountLabel_, 1);
    layout->addLayout(who);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("FakturaPages"));
    pages_->addTab(buildHeaderPage(), t(cap::PageStamdata));
    pages_->addTab(buildLinesPage(), t(cap::PageBeskrivelse));
    listPage_ = buildListPage();
    pages_->addTab(listPage_, t(cap::PageOversigt));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        if (pages_->widget(i) == listPage_)
            showSums();
    });
    layout->addWidget(pages_, 1);
    resize(1000, 680);
}

QWidget* InvoiceWindow::buildToolbar()
{
    auto* bar = new QWidget(this);
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    auto button = [bar](const MessageText& text, const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, bar);
        b->setObjectName(QString::fromLatin1(name));
        (void)text;
        return b;
    };
    auto make = [&](const MessageText& text, const char* name) {
        return button(text, name, t(text));
    };
    create_ = make(cap::OpretNy, "FakOpretNySB");
    edit_ = make(cap::Rediger, "FakRedigerSB");
    save_ = make(cap::Gem, "FakGemSB");
    cancel_ = make(cap::Annuller, "FakAnnullerSB");
    remove_ = make(cap::Slet, "FakSletSB");
    prior_ = make(cap::Forrige, "FakForrigeSB");
    next_ = make(cap::Naeste, "FakNaesteSB");
    post_ = make(cap::Bogfoer, "BogfoerFakturaSB");
    print_ = make(cap::Udskriv, "UdskrivFakturaSB");
    findButton_ = make(cap::FindSoeg, "FindSB");
    backButton_ = make(cap::KartotekMenu, "KartotekMenuSB");
    for (QPushButton* b : {create_, edit_, save_, cancel_, remove_, prior_, next_, post_, print_})
        row1->addWidget(b);
    row1->addStretch(1);
    mergeButton_ = make(cap::FlettDokument, "Word_Open_FakturaSB");
    row1->addWidget(mergeButton_);
    row1->addWidget(findButton_);
    row1->addWidget(backButton_);
    {
        namespace pc = caption::printui;
        auto* menu = new QMenu(print_);
        menu->setObjectName(QStringLiteral("UdskrivMenu"));
        const std::pair<const MessageText*, PrintMode> entries[] = {
            {&pc::UdskrivDialog, PrintMode::Dialog},
            {&pc::VisUdskrift, PrintMode::Preview},
            {&pc::GemPdf, PrintMode::Pdf},
            {&pc::HurtigPrint, PrintMode::Quick},
            {&pc::Foelgeseddel, PrintMode::DeliveryNote},
        };
        for (const auto& [text, mode] : entries) {
            QAction* a = menu->addAction(t(*text));
            connect(a, &QAction::triggered, this, [this, m = mode] { printCurrent(m); });
        }
        print_->setMenu(menu);
        output_ = std::make_unique<printing::PageOutput>();
    }
    toInvoice_ = make(cap::OmdanTilFaktura, "OmdanTilFakturaSB");
    toOrder_ = make(cap::OmdanTilOrdre, "OmdanTilOrdreSB");
    toCredit_ = make(cap::OpretKreditnota, "OpretKreditnotaSB");
    sendEInvoice_ = make(caption::einv::SendSomEFaktura, "SendEFakturaSB");

    kindList_ = new QComboBox(bar);
    kindList_->setObjectName(QStringLiteral("VisComboBox"));
    for (const MessageText& k : cap::KindList)
        kindList_->addItem(t(k));
    unlockNumber_ = make(cap::RetFakturanummer, "RetFakturanrSB");
    newSeries_ = make(cap::BrugSomNyRaekkefoelge, "NyRaekkefoelgeSB");
    newSeries_->setToolTip(t(cap::NyRaekkefoelgeHint));
    newSeries_->hide();
    auto* layoutLabel = new QLabel(t(cap::Layout), bar);
    layoutPrior_ = button(cap::Layout, "LanguiForrigeSB", QStringLiteral("<"));
    layoutNext_ = button(cap::Layout, "LanguiNaesteSB", QStringLiteral(">"));
    for (QPushButton* b : {layoutPrior_, layoutNext_})
        b->setFixedWidth(28);
    layoutName_ = new QLabel(bar);
    layoutName_->setObjectName(QStringLiteral("LanguiLabel"));
    layoutName_->setMinimumWidth(110);
    auto* accountLabel = new QLabel(t(cap::Kontonr), bar);
    defaultAccount_ = field("MomskontoEdit", bar);
    defaultAccount_->setFixedWidth(70);
    accountLabel->setBuddy(defaultAccount_);
    stock_ = make(cap::HentFraVarelager, "HentVareSB");
    row2->addWidget(kindList_);
    row2->addWidget(unlockNumber_);
    row2->addWidget(newSeries_);
    row2->addSpacing(12);
    row2->addWidget(layoutLabel);
    row2->addWidget(layoutPrior_);
    row2->addWidget(layoutName_);
    row2->addWidget(layoutNext_);
    row2->addSpacing(12);
    row2->addWidget(accountLabel);
    row2->addWidget(defaultAccount_);
    row2->addStretch(1);
    row2->addWidget(toInvoice_);
    row2->addWidget(toOrder_);
    row2->addWidget(toCredit_);
    row2->addWidget(sendEInvoice_);
    row2->addWidget(stock_);
    attach_ = make(caption::bilag::BilagSB, "FakBilagSB");
    files_ = new QLabel(bar);
    files_->setObjectName(QStringLiteral("FakBilagLabel"));
    row2->addWidget(attach_);
    row2->addWidget(files_);
    // Beside the document commands, where the toolbar has room.
    importEInvoice_ = make(caption::einvin::IndlaesSB, "IndlaesEFakturaSB");
    row1->insertWidget(row1->indexOf(print_) + 1, importEInvoice_);
    connect(importEInvoice_, &QPushButton::clicked, this, [this] {
        const QString path =
            chooseEInvoiceImport_
                ? chooseEInvoiceImport_()
                : QFileDialog::getOpenFileName(this, t(caption::einvin::VaelgFil), QString(),
                                               t(caption::einvin::FilFilter));
        if (!path.isEmpty())
            importEInvoice(path);
    });
    rows->addLayout(row1);
    rows->addLayout(row2);

    connect(create_, &QPushButton::clicked, this, &InvoiceWindow::createDocument);
    connect(attach_, &QPushButton::clicked, this, [this] {
        const QStringList paths =
            chooseFiles_ ? chooseFiles_()
                         : QFileDialog::getOpenFileNames(this, t(caption::bilag::VaelgBilag),
                                                         QString(), t(caption::bilag::BilagFilter));
        attachToShown(paths);
    });
    connect(post_, &QPushButton::clicked, this, &InvoiceWindow::postDocument);
    connect(toInvoice_, &QPushButton::clicked, this, [this] {
        convert(kind_ == DocumentKind::Order ? Conversion::OrderToInvoice
                                             : Conversion::OfferToInvoice);
    });
    connect(toOrder_, &QPushButton::clicked, this, [this] { convert(Conversion::OfferToOrder); });
    connect(toCredit_, &QPushButton::clicked, this, [this] {
        if (const std::optional<qint64> id = currentId())
            createCreditNote(*id);
    });
    connect(sendEInvoice_, &QPushButton::clicked, this, &InvoiceWindow::sendShownAsEInvoice);
    connect(edit_, &QPushButton::clicked, this, &InvoiceWindow::editDocument);
    connect(save_, &QPushButton::clicked, this, &InvoiceWindow::saveDocument);
    connect(cancel_, &QPushButton::clicked, this, &InvoiceWindow::cancelDocument);
    connect(remove_, &QPushButton::clicked, this, &InvoiceWindow::deleteDocument);
    connect(prior_, &QPushButton::clicked, this, &InvoiceWindow::prior);
    connect(next_, &QPushButton::clicked, this, &InvoiceWindow::next);
    connect(kindList_, &QComboBox::activated, this, &InvoiceWindow::kindChosen);
    connect(unlockNumber_, &QPushButton::clicked, this, &InvoiceWindow::unlockNumber);
    connect(newSeries_, &QPushButton::clicked, this, &InvoiceWindow::startSeries);
    connect(layoutPrior_, &QPushButton::clicked, this, [this] { stepLayout(-1); });
    connect(layoutNext_, &QPushButton::clicked, this, [this] { stepLayout(1); });
    connect(defaultAccount_, &QLineEdit::editingFinished, this,
            &InvoiceWindow::defaultAccountEdited);
    connect(stock_, &QPushButton::clicked, this, [this] {
        if (pickStock_ && draft_)
            pickStock_(*this);
    });
    connect(findButton_, &QPushButton::clicked, this, [this] {
        if (find_ && state_ == WindowState::Browse)
            find_(*this);
    });
    connect(mergeButton_, &QPushButton::clicked, this, [this] {
        if (merge_ && state_ == WindowState::Browse && currentId())
            merge_(*this);
    });
    connect(backButton_, &QPushButton::clicked, this, &InvoiceWindow::goBack);
    return bar;
}

QWidget* InvoiceWindow::buildHeaderPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabStamdata"));
    auto* grid = new QGridLayout(page);
    auto label = [&](const MessageText& text, QWidget* buddy, int row, int col) {
        auto* l = new QLabel(t(text), page);
        l->setBuddy(buddy);
        grid->addWidget(l, row, col);
    };

    // Left: the number, the dates and the terms.
    number_ = field("FakturanrEdit", page);
    date_ = new widgets::DateEdit(prompter_, session_.language, page);
    date_->setObjectName(QStringLiteral("DatoDateEdit"));
    terms_ = new QComboBox(page);
    terms_->setObjectName(QStringLiteral("BetalingsBet"));
    terms_->addItem(QString());
    terms_->addItems(reg::termsTexts());
    days_ = field("A4Edit", page);
    due_ = new widgets::DateEdit(prompter_, session_.language, page);
    due_->setObjectName(QStringLiteral("ForfaldDateEdit"));
    customerRef_ = field("Kunderef", page);
    infoText_ = field("Infotekst", page);
    case_ = field("Sag", page);
    requisition_ = field("Rekv", page);
    text1_ = field("A6", page);
    text2_ = field("A7", page);
    label(cap::Nr, number_, 0, 0);
    grid->addWidget(number_, 0, 1);
    label(cap::Dato, date_, 1, 0);
    grid->addWidget(date_, 1, 1);
    label(cap::Betalingsbetingelser, terms_, 2, 0);
    grid->addWidget(terms_, 2, 1);
    label(cap::AntalDage, days_, 3, 0);
    grid->addWidget(days_, 3, 1);
    label(cap::Forfaldsdato, due_, 4, 0);
    grid->addWidget(due_, 4, 1);
    label(cap::KundeRef, customerRef_, 5, 0);
    grid->addWidget(customerRef_, 5, 1);
    label(cap::InfoTekst, infoText_, 6, 0);
    grid->addWidget(infoText_, 6, 1);
    label(cap::Sag, case_, 7, 0);
    grid->addWidget(case_, 7, 1);
    label(cap::Rekv, requisition_, 8, 0);
    grid->addWidget(requisition_, 8, 1);
    label(cap::Txt1, text1_, 9, 0);
    grid->addWidget(text1_, 9, 1);
    label(cap::Txt2, text2_, 10, 0);
    grid->addWidget(text2_, 10, 1);
    // When the goods or services were delivered, where that is another day than the
    // document's; empty is the document's date.
    delivery_ = new widgets::DateEdit(prompter_, session_.language, page);
    delivery_->setObjectName(QStringLiteral("LeveringsdatoEdit"));
    label(cap::Leveringsdato, delivery_, 11, 0);
    grid->addWidget(delivery_, 11, 1);

    // Right: where the document goes, the remark and the totals.
    invoiceName_ = field("NavnFaktura", page);
    address_ = field("AdresseFaktura", page);
    postCode_ = field("PostnummerFaktura", page);
    city_ = field("ByFaktura", page);
    country_ = field("LandFaktura", page);
    phone_ = field("TlfFirma", page);
    remark_ = new QPlainTextEdit(page);
    remark_->setObjectName(QStringLiteral("Bemrkningerfaktura"));
    remark_->setTabChangesFocus(true);
    remark_->setMaximumHeight(70);
    discountAgreement_ = new QCheckBox(t(cap::Rabataftale), page);
    discountAgreement_->setObjectName(QStringLiteral("Rabataftale"));
    grid->setColumnMinimumWidth(2, 24);
    label(cap::Navn, invoiceName_, 0, 3);
    grid->addWidget(invoiceName_, 0, 4);
    label(cap::Adresse, address_, 1, 3);
    grid->addWidget(address_, 1, 4);
    label(cap::Postnr, postCode_, 2, 3);
    grid->addWidget(postCode_, 2, 4);
    label(cap::By, city_, 3, 3);
    grid->addWidget(city_, 3, 4);
    label(cap::Land, country_, 4, 3);
    grid->addWidget(country_, 4, 4);
    label(cap::Tlf, phone_, 5, 3);
    grid->addWidget(phone_, 5, 4);
    label(cap::InternBemaerkning, remark_, 6, 3);
    grid->addWidget(remark_, 6, 4, 2, 1);
    grid->addWidget(discountAgreement_, 8, 3, 1, 2);

    auto* totals = new QGridLayout;
    const std::pair<const MessageText*, QLabel**> figures[] = {
        {&cap::Netto, &net_[0]}, {&cap::Moms, &vat_[0]}, {&cap::Total, &total_[0]}};
    int r = 0;
    for (const auto& [text, target] : figures) {
        totals->addWidget(new QLabel(t(*text), page), r, 0);
        *target = new QLabel(page);
        (*target)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*target)->setMinimumWidth(100);
        totals->addWidget(*target, r, 1);
        ++r;
    }
    net_[0]->setObjectName(QStringLiteral("NettoLabel1"));
    vat_[0]->setObjectName(QStringLiteral("MomsLabel1"));
    total_[0]->setObjectName(QStringLiteral("TotalLabel1"));
    grid->addLayout(totals, 9, 4, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(12, 1);

    // The order of Tab: down the left column, then down the right one.
    QWidget* order[] = {number_,      date_,     terms_,       days_,        due_,
                        customerRef_, infoText_, case_,        requisition_, text1_,
                        text2_,       delivery_, invoiceName_, address_,     postCode_,
                        city_,        country_,  phone_,       remark_,      discountAgreement_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(terms_, &QComboBox::activated, this, [this] { termsChosen(); });
    connect(date_, &widgets::DateEdit::dateChanged, this, [this] { dateChosen(); });
    connect(days_, &QLineEdit::editingFinished, this, &InvoiceWindow::daysEdited);
    connect(number_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (draft_)
            draft_->numberText = text;
    });
    return page;
}

QWidget* InvoiceWindow::buildLinesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabBeskrivelse"));
    auto* col = new QVBoxLayout(page);
    grid_ = new QTableWidget(0, kGridColumns, page);
    grid_->setObjectName(QStringLiteral("LinjeGrid"));
    QStringList headers;
    for (const MessageText& c : cap::LineColumns)
        headers << t(c);
    grid_->setHorizontalHeaderLabels(headers);
    grid_->setItemDelegate(new LineDelegate(grid_));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->verticalHeader()->setDefaultSectionSize(22);
    grid_->horizontalHeader()->setSectionResizeMode(int(LineColumn::Text), QHeaderView::Stretch);
    const std::pair<LineColumn, int> widths[] = {
        {LineColumn::Quantity, 80}, {LineColumn::Unit, 60},    {LineColumn::Price, 90},
        {LineColumn::Discount, 45}, {LineColumn::Amount, 100}, {LineColumn::Account, 70},
        {LineColumn::VatRate, 55}};
    for (const auto& [c, w] : widths)
        grid_->setColumnWidth(int(c), w);
    // The item number is stored with the line; the stock pick list writes it.
    grid_->setColumnHidden(int(LineColumn::Item), true);
    grid_->installEventFilter(this);
    col->addWidget(grid_, 1);

    auto* below = new QGridLayout;
    vatFee_ = field("Ekspomk", page);
    vatFreeFee_ = field("Fragt", page);
    for (QLineEdit* e : {vatFee_, vatFreeFee_}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(110);
    }
    calculateVat_ = new QCheckBox(t(cap::BeregnMoms), page);
    calculateVat_->setObjectName(QStringLiteral("BeregnMoms"));
    discountColumn_ = new QCheckBox(t(cap::RabatKolonne), page);
    discountColumn_->setObjectName(QStringLiteral("RabatEnhed"));
    priceAdjust_ = field("PrisjusterEdit", page);
    priceAdjust_->setMaximumWidth(60);
    adjust_ = new QPushButton(t(cap::PrisjusterPct), page);
    adjust_->setObjectName(QStringLiteral("PrisjusterSB"));
    auto* feeLabel = new QLabel(t(cap::FragtEksp), page);
    feeLabel->setBuddy(vatFee_);
    auto* freeLabel = new QLabel(t(cap::MomsfritTillaeg), page);
    freeLabel->setBuddy(vatFreeFee_);
    below->addWidget(feeLabel, 0, 0);
    below->addWidget(vatFee_, 0, 1);
    below->addWidget(freeLabel, 1, 0);
    below->addWidget(vatFreeFee_, 1, 1);
    below->addWidget(calculateVat_, 0, 2);
    below->addWidget(discountColumn_, 1, 2);
    auto* adjustRow = new QHBoxLayout;
    adjustRow->addWidget(adjust_);
    adjustRow->addWidget(priceAdjust_);
    below->addLayout(adjustRow, 2, 0, 1, 3, Qt::AlignLeft);
    below->setColumnStretch(3, 1);
    const std::pair<const MessageText*, QLabel**> figures[] = {
        {&cap::Netto, &net_[1]}, {&cap::Moms, &vat_[1]}, {&cap::Total, &total_[1]}};
    int r = 0;
    for (const auto& [text, target] : figures) {
        below->addWidget(new QLabel(t(*text), page), r, 4);
        *target = new QLabel(page);
        (*target)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*target)->setMinimumWidth(100);
        below->addWidget(*target, r, 5);
        ++r;
    }
    net_[1]->setObjectName(QStringLiteral("NettoLabel2"));
    vat_[1]->setObjectName(QStringLiteral("MomsLabel2"));
    total_[1]->setObjectName(QStringLiteral("TotalLabel2"));
    col->addLayout(below);

    connect(grid_, &QTableWidget::cellChanged, this, &InvoiceWindow::lineEdited);
    connect(vatFee_, &QLineEdit::editingFinished, this,
            [this] { feeEdited(vatFee_, &Document::vatFee); });
    connect(vatFreeFee_, &QLineEdit::editingFinished, this,
            [this] { feeEdited(vatFreeFee_, &Document::vatFreeFee); });
    connect(calculateVat_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_ || !draft_)
            return;
        draft_->doc.calculateVat = on;
        calculateDocument();
    });
    connect(discountColumn_, &QCheckBox::toggled, this, &InvoiceWindow::discountColumnToggled);
    connect(adjust_, &QPushButton::clicked, this, &InvoiceWindow::adjustPrices);
    return page;
}

QWidget* InvoiceWindow::buildListPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabOversigt"));
    auto* col = new QVBoxLayout(page);

    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(new QLabel(t(cap::Sorter), page));
    const std::tuple<int, DocumentOrder, const char*> sorts[] = {
        {0, DocumentOrder::AccountNumber, "SortKundenrSB"},
        {1, DocumentOrder::Number, "SortFaktnrSB"},
        {2, DocumentOrder::Date, "SortDatoSB"},
        {6, DocumentOrder::DueDate, "SortForfaldSB"}};
    for (const auto& [captionIndex, order, name] : sorts) {
        auto* b = new QPushButton(t(cap::ListColumns[size_t(captionIndex)]), page);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, o = order] { orderChosen(o); });
        sortRow->addWidget(b);
    }
    sortRow->addStretch(1);
    allDocuments_ = new QPushButton(t(cap::AlleFakturaer), page);
    allDocuments_->setObjectName(QStringLiteral("AlleFakSB"));
    allDocuments_->setCheckable(true);
    paid_ = new QPushButton(t(cap::BetaltOK), page);
    paid_->setObjectName(QStringLiteral("BetaltOKSB"));
    unpaid_ = new QPushButton(t(cap::BetaltNOK), page);
    unpaid_->setObjectName(QStringLiteral("BetaltNOKSB"));
    payCash_ = new QPushButton(t(cap::BetaltKasserapport), page);
    payCash_->setObjectName(QStringLiteral("BetaltKasserapportSB"));
    sortRow->addWidget(allDocuments_);
    // The date a payment or paid mark is registered on; today unless the user picks another.
    auto* payDateLabel = new QLabel(t(cap::Betalingsdato), page);
    payDate_ = new widgets::DateEdit(prompter_, session_.language, page);
    payDate_->setObjectName(QStringLiteral("BetalingsdatoEdit"));
    payDate_->setDate(QDate::currentDate());
    payDateLabel->setBuddy(payDate_);
    sortRow->addWidget(payDateLabel);
    sortRow->addWidget(payDate_);
    sortRow->addWidget(paid_);
    sortRow->addWidget(unpaid_);
    sortRow->addWidget(payCash_);
    col->addLayout(sortRow);

    listGrid_ = new QTableWidget(0, int(cap::ListColumns.size()), page);
    listGrid_->setObjectName(QStringLiteral("DBGrid1"));
    QStringList headers;
    for (const MessageText& c : cap::ListColumns)
        headers << t(c);
    listGrid_->setHorizontalHeaderLabels(headers);
    listGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    listGrid_->verticalHeader()->hide();
    listGrid_->verticalHeader()->setDefaultSectionSize(22);
    listGrid_->horizontalHeader()->setStretchLastSection(true);
    col->addWidget(listGrid_, 1);

    auto* sums = new QGridLayout;
    thisCustomer_ = new QLabel(t(cap::DenneKunde), page);
    thisCustomer_->setObjectName(QStringLiteral("DenneKundeLabel"));
    thisCustomerKr_ = new QLabel(t(cap::Kr), page);
    thisCustomerKr_->setObjectName(QStringLiteral("DenneKundeKr"));
    auto value = [page](const char* name) {
        auto* l = new QLabel(page);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        return l;
    };
    salesThis_ = value("SalgDenneKunde");
    vatThis_ = value("SalgsmomsDenneKunde");
    salesAll_ = value("SalgAlleKunder");
    vatAll_ = value("SalgsmomsAlleKunder");
    sums->addWidget(thisCustomer_, 0, 1);
    sums->addWidget(thisCustomerKr_, 0, 2);
    sums->addWidget(new QLabel(t(cap::AlleKunder), page), 0, 3);
    sums->addWidget(new QLabel(t(cap::Kr), page), 0, 4);
    sums->addWidget(new QLabel(t(cap::Salg), page), 1, 0);
    sums->addWidget(salesThis_, 1, 2);
    sums->addWidget(salesAll_, 1, 4);
    sums->addWidget(new QLabel(t(cap::Salgsmoms), page), 2, 0);
    sums->addWidget(vatThis_, 2, 2);
    sums->addWidget(vatAll_, 2, 4);
    sums->setColumnStretch(5, 1);
    col->addLayout(sums);
    auto* note = new QLabel(t(cap::OversigtNote), page);
    note->setWordWrap(true);
    col->addWidget(note);

    connect(listGrid_, &QTableWidget::cellClicked, this,
            [this](int row, int) { listRowChosen(row); });
    connect(listGrid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        listRowChosen(row);
        pages_->setCurrentIndex(0);
    });
    connect(allDocuments_, &QPushButton::toggled, this, [this](bool on) {
        allAccounts_ = on;
        reload(currentId());
        showSums();
    });
    connect(paid_, &QPushButton::clicked, this, [this] { markPaid(true); });
    connect(unpaid_, &QPushButton::clicked, this, [this] { markPaid(false); });
    connect(payCash_, &QPushButton::clicked, this, &InvoiceWindow::payDocument);
    return page;
}

// --- the editor and the store ------------------------------------------------------------

void InvoiceWindow::ensureEditor()
{
    // The editor belongs to the set it was made for; a set switch makes a new one.
    if (editor_ && editorFolder_ == set_.dataFolder())
        return;
    editor_ = std::make_unique<InvoiceEditor>(set_.connection(), set_.paths(), set_.dataFolder(),
                                              prompter_, session_);
    editor_->setFileOpener(openFile_);
    if (tiers_)
        editor_->setTierLookup(tiers_);
    editorFolder_ = set_.dataFolder();
}

DocumentStore& InvoiceWindow::store()
{
    ensureEditor();
    return editor_->documents();
}

std::optional<MessageText> InvoiceWindow::sideRefusal(qint64 accountId, DocumentKind kind,
                                                      bool fromKindList) const
{
    const std::optional<reg::AccountRow> account = reg::loadAccount(set_.connection(), accountId);
    if (account && !account->systemAccount && accountFitsKind(account->dkStatus, kind))
        return std::nullopt;
    return fromKindList ? listRefusal(kind) : chooseAccountMessage(kind);
}

// --- opening and showing -----------------------------------------------------------------

bool InvoiceWindow::openDocument(qint64 accountId, DocumentKind kind,
                                 std::optional<qint64> documentId)
{
    if (state_ != WindowState::Browse)
        return false;
    if (const std::optional<MessageText> refusal = sideRefusal(accountId, kind, false)) {
        prompter_.information(QString(), t(*refusal));
        return false;
    }
    ensureEditor();
    accountId_ = accountId;
    kind_ = kind;
    layouts_ = layoutRows(set_.connection());
    const std::optional<reg::AccountRow> account = reg::loadAccount(set_.connection(), accountId);
    accountLabel_->setText(account ? account->number + QStringLiteral("  ") + account->accountName
                                   : QString());
    counterpartLabel_->setText(t(isSalesKind(kind) ? cap::Kunde : cap::Leverandoer));
    showKindCaption();
    {
        const QSignalBlocker quiet(kindList_);
        kindList_->setCurrentIndex(listIndexOf(kind));
    }
    reload(documentId);
    if (!documentId)
        pos_ = int(list_.size()) - 1;
    showCurrent();
    pages_->setCurrentIndex(0);
    return true;
}

void InvoiceWindow::showKindCaption()
{
    kindLabel_->setText(t(kindCaption(kind_)));
    setWindowTitle(t(cap::Title) + QStringLiteral(" - ") + t(kindCaption(kind_)));
}

void InvoiceWindow::reload(std::optional<qint64> select)
{
    list_.clear();
    pos_ = -1;
    if (accountId_) {
        list_ = store().list(kind_, allAccounts_ ? std::nullopt : accountId_, order_);
        for (int i = 0; i < int(list_.size()); ++i)
            if (select && list_[size_t(i)].id == *select)
                pos_ = i;
        if (pos_ < 0 && !list_.empty())
            pos_ = int(list_.size()) - 1;
    }
    showList();
}

void InvoiceWindow::showList()
{
    const QSignalBlocker quiet(listGrid_);
    listGrid_->setRowCount(int(list_.size()));
    const QString yes = t(cap::Ja);
    // The stored amounts as the printouts show them; a text that is no number as it stands.
    auto amount = [this](const QString& stored) {
        const std::optional<Amount> a = readNumberValue(stored, session_.numberFormat);
        return a ? formatAmount(*a, session_.numberFormat, true) : stored;
    };
    for (int r = 0; r < int(list_.size()); ++r) {
        const DocumentListEntry& e = list_[size_t(r)];
        const QString net = amount(e.netText), vat = amount(e.vatText), total = amount(e.totalText);
        const QString cells[] = {e.accountNumber,
                                 e.numberText,
                                 dateText(e.date),
                                 net,
                                 vat,
                                 total,
                                 dateText(e.dueDate),
                                 e.posted ? yes : QString(),
                                 e.paid ? yes : QString(),
                                 e.infoText};
        for (int c = 0; c < int(std::size(cells)); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 3 && c <= 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Where the document stands for its payment shows in the whole row.
            if (e.status() == PaymentStatus::Paid)
                item->setBackground(QColor(0xdf, 0xf0, 0xd8));
            else if (e.status() == PaymentStatus::Posted)
                item->setBackground(QColor(0xfc, 0xf3, 0xcf));
            listGrid_->setItem(r, c, item);
        }
    }
    if (pos_ >= 0)
        listGrid_->selectRow(pos_);
}

void InvoiceWindow::showSums()
{
    if (!accountId_)
        return;
    const NumberFormat fmt = session_.numberFormat;
    // "Denne kunde" walks the list as it stands; "Alle kunder" every account's documents.
    const SalesSums mine =
        salesSums(set_.connection(), kind_, allAccounts_ ? std::nullopt : accountId_);
    const SalesSums all = salesSums(set_.connection(), kind_, std::nullopt);
    salesThis_->setText(formatAmount(mine.net, fmt, true));
    vatThis_->setText(formatAmount(mine.vat, fmt, true));
    salesAll_->setText(formatAmount(all.net, fmt, true));
    vatAll_->setText(formatAmount(all.vat, fmt, true));
    for (QWidget* w : {static_cast<QWidget*>(thisCustomer_), static_cast<QWidget*>(thisCustomerKr_),
                       static_cast<QWidget*>(salesThis_), static_cast<QWidget*>(vatThis_)})
        w->setVisible(!allAccounts_);
}

void InvoiceWindow::showCurrent()
{
    shown_.reset();
    if (pos_ >= 0 && pos_ < int(list_.size()))
        shown_ = store().load(list_[size_t(pos_)].id);
    if (shown_)
        showDocument(*shown_, QString::number(shown_->number));
    else
        showDocument(Document{}, QString());
    showFiles();
    {
        const QSignalBlocker quiet(listGrid_);
        if (pos_ >= 0)
            listGrid_->selectRow(pos_);
        else
            listGrid_->clearSelection();
    }
    refreshButtons();
}

void InvoiceWindow::showDocument(const Document& doc, const QString& numberText)
{
    filling_ = true;
    const NumberFormat fmt = session_.numberFormat;
    number_->setText(numberText);
    date_->setDate(doc.date);
    due_->setDate(doc.dueDate);
    delivery_->setDate(doc.deliveryDate);
    const int terms = terms_->findText(doc.terms);
    terms_->setCurrentIndex(terms < 0 ? 0 : terms);
    days_->setText(doc.days);
    invoiceName_->setText(doc.invoiceName);
    address_->setText(doc.invoiceAddress);
    postCode_->setText(doc.invoicePostCode);
    city_->setText(doc.invoiceCity);
    country_->setText(doc.invoiceCountry);
    phone_->setText(doc.phone);
    customerRef_->setText(doc.customerRef);
    infoText_->setText(doc.infoText);
    remark_->setPlainText(doc.internalRemark);
    case_->setText(doc.caseName);
    requisition_->setText(doc.requisition);
    text1_->setText(doc.text1);
    text2_->setText(doc.text2);
    discountAgreement_->setChecked(doc.discountAgreement);
    vatFee_->setText(doc.vatFee ? amountText(*doc.vatFee, fmt) : QString());
    vatFreeFee_->setText(doc.vatFreeFee ? amountText(*doc.vatFreeFee, fmt) : QString());
    calculateVat_->setChecked(doc.calculateVat);
    discountColumn_->setChecked(doc.discountColumn);
    grid_->setColumnHidden(int(LineColumn::Discount), !doc.discountColumn);
    defaultAccount_->setText(doc.vatAccount);
    priceAdjust_->setText(draft_ ? draft_->priceAdjust : QString());
    layoutName_->setText(draft_ ? draft_->layoutName : doc.layout);
    filling_ = false;
    showLines(doc.lines);
    showTotals();
}

void InvoiceWindow::showLines(const std::vector<InvoiceLine>& lines)
{
    filling_ = true;
    grid_->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r)
        showLine(r, lines[size_t(r)]);
    filling_ = false;
}

void InvoiceWindow::showLine(int row, const InvoiceLine& line)
{
    const bool was = filling_;
    filling_ = true;
    InvoiceLine copy = line;
    for (int c = 0; c < kGridColumns; ++c) {
        QTableWidgetItem* item = grid_->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            const auto col = static_cast<LineColumn>(c);
            if (col != LineColumn::Text && col != LineColumn::Unit)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, c, item);
        }
        item->setText(lineValue(copy, c));
    }
    filling_ = was;
}

void InvoiceWindow::showTotals()
{
    const Document* doc = draft_ ? &draft_->doc : shown_ ? &*shown_ : nullptr;
    for (int i = 0; i < 2; ++i) {
        net_[i]->setText(doc ? doc->netText : QString());
        vat_[i]->setText(doc ? doc->vatText : QString());
        total_[i]->setText(doc ? doc->totalText : QString());
    }
}

// --- states ------------------------------------------------------------------------------

void InvoiceWindow::setState(WindowState state)
{
    state_ = state;
    const bool editing = state != WindowState::Browse;
    setEditable(editing);
    // The list is no place to go while a document is open for editing.
    pages_->setTabVisible(pages_->indexOf(listPage_), !editing);
    newSeries_->setVisible(editing && draft_ && draft_->numberUnlocked);
    refreshButtons();
}

void InvoiceWindow::setEditable(bool on)
{
    for (QLineEdit* e : {days_, invoiceName_, address_, postCode_, city_, country_, phone_,
                         customerRef_, infoText_, case_, requisition_, text1_, text2_, vatFee_,
                         vatFreeFee_, priceAdjust_, defaultAccount_})
        e->setReadOnly(!on);
    number_->setReadOnly(!(on && draft_ && draft_->numberUnlocked));
    date_->setReadOnly(!on);
    due_->setReadOnly(!on);
    delivery_->setReadOnly(!on);
    remark_->setReadOnly(!on);
    for (QWidget* w : {static_cast<QWidget*>(terms_), static_cast<QWidget*>(discountAgreement_),
                       static_cast<QWidget*>(calculateVat_), static_cast<QWidget*>(discountColumn_),
                       static_cast<QWidget*>(adjust_)})
        w->setEnabled(on);
    grid_->setEditTriggers(
        on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                 QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
           : QAbstractItemView::NoEditTriggers);
}

// --- voucher files ---------------------------------------------------------------------------

void InvoiceWindow::attachToShown(const QStringList& paths)
{
    if (state_ != WindowState::Browse || !shown_ || shown_->id == 0) {
        prompter_.information(QString(), t(caption::bilag::IntetDokument));
        return;
    }
    if (paths.isEmpty())
        return;
    ledger::vouchers::Target target;
    target.documentId = shown_->id;
    // A postable document is the voucher its posting names; an offer or order is not.
    if (isPostable(shown_->kind) && shown_->number > 0)
        target.voucher = voucherPrefix(shown_->kind) + QString::number(shown_->number);
    const QStringList refused =
        ledger::vouchers::attachFiles(set_.connection(), target, paths, session_.language);
    if (!refused.isEmpty())
        prompter_.warning(QString(), refused.join(u'\n'));
    showFiles();
}

void InvoiceWindow::sendShownAsEInvoice()
{
    if (state_ != WindowState::Browse || !shown_ || shown_->id == 0) {
        prompter_.information(QString(), t(caption::einv::IntetDokument));
        return;
    }
    const QString proposed = eInvoiceFileName(shown_->kind, shown_->number);
    // The dialog does not confirm an overwrite: an existing file is refused below instead.
    const QString path =
        chooseEInvoiceFile_
            ? chooseEInvoiceFile_(proposed)
            : QFileDialog::getSaveFileName(this, t(caption::einv::GemEFaktura), proposed,
                                           t(caption::einv::EFakturaFilter), nullptr,
                                           QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    const EInvoiceWritten r =
        sendEInvoice(set_.connection(), shown_->id, path, session_.numberFormat, session_.language);
    if (!r.invoice) {
        prompter_.warning(QString(), r.refusal);
        return;
    }
    showFiles();
    prompter_.information(QString(),
                          t(caption::einv::EFakturaGemt).arg(QDir::toNativeSeparators(path)));
}

void InvoiceWindow::showFiles()
{
    shownFiles_.clear();
    if (shown_ && shown_->id > 0)
        for (const ledger::vouchers::Attachment& a :
             ledger::vouchers::ofDocument(set_.connection(), shown_->id))
            shownFiles_ << a.fileName;
    files_->setText(shownFiles_.isEmpty() ? QString()
                                          : t(caption::bilag::BilagFiler) + u' ' +
                                                shownFiles_.join(QStringLiteral(", ")));
}

void InvoiceWindow::refreshButtons()
{
    const bool browsing = state_ == WindowState::Browse;
    const bool hasAccount = accountId_.has_value();
    const bool hasDocument = browsing && pos_ >= 0 && pos_ < int(list_.size());
    create_->setEnabled(browsing && hasAccount);
    edit_->setEnabled(browsing && hasDocument);
    remove_->setEnabled(browsing && hasDocument);
    save_->setEnabled(!browsing);
    cancel_->setEnabled(!browsing);
    prior_->setEnabled(browsing && pos_ > 0);
    next_->setEnabled(browsing && pos_ >= 0 && pos_ + 1 < int(list_.size()));
    kindList_->setEnabled(browsing && hasAccount);
    findButton_->setEnabled(browsing && bool(find_));
    mergeButton_->setEnabled(hasDocument && bool(merge_));
    backButton_->setEnabled(browsing);
    const bool shownPosted = hasDocument && list_[size_t(pos_)].posted;
    post_->setEnabled(hasDocument && isPostable(kind_) && !shownPosted);
    print_->setEnabled(browsing && hasDocument);
    toInvoice_->setVisible(kind_ == DocumentKind::Offer || kind_ == DocumentKind::Order);
    toInvoice_->setEnabled(hasDocument);
    toOrder_->setVisible(kind_ == DocumentKind::Offer);
    toOrder_->setEnabled(hasDocument);
    toCredit_->setVisible(kind_ == DocumentKind::SalesInvoice);
    toCredit_->setEnabled(hasDocument);
    sendEInvoice_->setVisible(kind_ == DocumentKind::SalesInvoice ||
                              kind_ == DocumentKind::CreditNote);
    sendEInvoice_->setEnabled(hasDocument);
    payCash_->setEnabled(hasDocument && isPostable(kind_) && !list_[size_t(pos_)].paid);
    unlockNumber_->setEnabled(!browsing && draft_ && !draft_->numberUnlocked);
    stock_->setEnabled(!browsing && bool(pickStock_));
    paid_->setEnabled(hasDocument);
    unpaid_->setEnabled(hasDocument);
    attach_->setEnabled(hasDocument);
    importEInvoice_->setVisible(!isSalesKind(kind_));
    importEInvoice_->setEnabled(browsing);
    allDocuments_->setEnabled(browsing && hasAccount);
}

void InvoiceWindow::closeEvent(QCloseEvent* event)
{
    // Closing waits until the document is saved or cancelled.
    if (state_ != WindowState::Browse) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool InvoiceWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a cell that is not being edited moves on, as it does while editing.
    // (While a cell is edited its editor has the keys; LineDelegate takes Enter there.)
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            int row = grid_->currentRow(), col = grid_->currentColumn();
            do {
                if (++col >= kGridColumns) {
                    col = 0;
                    ++row;
                }
            } while (col < kGridColumns && grid_->isColumnHidden(col));
            if (row < grid_->rowCount())
                grid_->setCurrentCell(row, col);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- navigation and the list -------------------------------------------------------------

void InvoiceWindow::prior()
{
    if (state_ != WindowState::Browse || pos_ <= 0)
        return;
    --pos_;
    showCurrent();
}

void InvoiceWindow::next()
{
    if (state_ != WindowState::Browse || pos_ + 1 >= int(list_.size()))
        return;
    ++pos_;
    showCurrent();
}

void InvoiceWindow::listRowChosen(int row)
{
    if (state_ != WindowState::Browse || row < 0 || row >= int(list_.size()))
        return;
    pos_ = row;
    showCurrent();
}

void InvoiceWindow::orderChosen(DocumentOrder order)
{
    if (state_ != WindowState::Browse)
        return;
    order_ = order;
    reload(currentId());
    showCurrent();
}

void InvoiceWindow::kindChosen(int index)
{
    if (state_ != WindowState::Browse || !accountId_)
        return;
    // "[Ingen]" leaves the list as it is.
    if (index <= 0 || index > 6) {
        const QSignalBlocker quiet(kindList_);
        kindList_->setCurrentIndex(listIndexOf(kind_));
        return;
    }
    const DocumentKind kind = kListKinds[index - 1];
    if (const std::optional<MessageText> refusal = sideRefusal(*accountId_, kind, true)) {
        prompter_.information(QString(), t(*refusal));
        const QSignalBlocker quiet(kindList_);
        kindList_->setCurrentIndex(listIndexOf(kind_));
        return;
    }
    kind_ = kind;
    showKindCaption();
    reload(std::nullopt);
    showCurrent();
    if (pages_->currentWidget() == listPage_)
        showSums();
}

void InvoiceWindow::markPaid(bool paid)
{
    const std::optional<qint64> id = state_ == WindowState::Browse ? currentId() : std::nullopt;
    if (!id) {
        prompter_.information(QString(), t(msg::NothingToRegister));
        return;
    }
    if (!prompter_.yesNo(QString(), t(paid ? msg::MarkPaidQuestion : msg::MarkUnpaidQuestion)))
        return;
    try {
        // A posted document's open item follows the mark, by settling rows dated today.
        InvoicePoster poster(set_.connection(), set_.dataFolder(), prompter_, session_);
        if (!poster.setPaidMark(*id, paid, paymentDate())) {
            // The row is no document any more (deleted meanwhile).
            prompter_.information(QString(), t(msg::NothingToRegister));
        }
    } catch (const store::StoreError& e) {
        // The mark stays as it was; the user is told why (a closed period, a busy set...).
        prompter_.error(QString(), e.text(session_.language));
    } catch (const PostingRefusal& e) {
        prompter_.error(QString(), t(msg::PostFailed).arg(e.text));
    }
    reload(id);
    showCurrent();
}

QDate InvoiceWindow::paymentDate() const
{
    const QDate d = payDate_ ? payDate_->date() : QDate();
    return d.isValid() ? d : QDate::currentDate();
}

void InvoiceWindow::setPageOutput(std::unique_ptr<printing::PageOutput> output)
{
    output_ = std::move(output);
}

bool InvoiceWindow::printCurrent(PrintMode mode)
{
    const std::optional<qint64> id = state_ == WindowState::Browse ? currentId() : std::nullopt;
    store::Connection& conn = set_.connection();
    const bool deliveryNote = mode == PrintMode::DeliveryNote;
    std::optional<printing::PrintDocument> doc =
        id ? printing::loadPrintDocument(conn, set_.paths(), set_.dataFolder(), session_, *id,
                                         deliveryNote)
           : std::nullopt;
    if (!doc) {
        prompter_.information(QString(), t(msg::PrintChooseDocument));
        return false;
    }
    // An invoice without its seller's name, address and CVR/SE number goes out only as a
    // draft.
    if (const QStringList missing = printing::missingRequiredContent(*doc); !missing.isEmpty()) {
        if (!prompter_.yesNo(QString(),
                             t(msg::PrintAsDraftQuestion).arg(missing.join(QStringLiteral(", ")))))
            return false;
        doc = printing::markedAsDraft(*doc);
    }
    const printing::PrintSettings settings = printing::loadPrintSettings(conn, set_.paths());
    const QString job = doc->title + u' ' + doc->number;
    if (!deliveryNote && printing::paymentLineLacksCreditor(*doc, settings))
        prompter_.warning(QString(), t(msg::PrintNoCreditorNumber).arg(job));
    switch (mode) {
    case PrintMode::Preview:
        output_->preview(this, printing::layoutDocument(*doc, settings));
        return true;
    case PrintMode::Pdf: {
        const std::optional<QString> file =
            output_->pdfFile(this, doc->title + u'-' + doc->number + QStringLiteral(".pdf"));
        if (!file)
            return false;
        if (!printing::writePdf(*file, printing::layoutDocument(*doc, settings), job)) {
            prompter_.error(QString(), t(msg::PrintFileNotWritten).arg(*file));
            return false;
        }
        return true;
    }
    case PrintMode::Quick: {
        const auto pages =
            printing::quickPrintPages(*doc, settings, printing::readQuickPrintCounts(conn));
        if (pages.empty())
            return false;
        if (!output_->print(this, pages, job, false)) {
            prompter_.warning(QString(), t(msg::PrintNoPrinter));
            return false;
        }
        return true;
    }
    case PrintMode::Dialog:
    case PrintMode::DeliveryNote:
        break;
    }
    if (!output_->print(this, printing::layoutDocument(*doc, settings), job, true)) {
        if (!output_->hasPrinter())
            prompter_.warning(QString(), t(msg::PrintNoPrinter));
        return false;
    }
    return true;
}

void InvoiceWindow::postDocument()
{
    const std::optional<qint64> id = state_ == WindowState::Browse ? currentId() : std::nullopt;
    InvoicePoster poster(set_.connection(), set_.dataFolder(), prompter_, session_);
    if (stockMover_)
        poster.setStockMover(stockMover_());
    if (!poster.post(id).posted)
        return;
    reload(id);
    showCurrent();
}

void InvoiceWindow::payDocument()
{
    const std::optional<qint64> id = state_ == WindowState::Browse ? currentId() : std::nullopt;
    InvoicePoster poster(set_.connection(), set_.dataFolder(), prompter_, session_);
    if (stockMover_)
        poster.setStockMover(stockMover_());
    PaymentRegistration payment(set_.connection(), poster, prompter_, session_);
    const PaymentRegistration::Outcome paid = payment.pay(id, paymentDate());
    if (!paid.paid && !paid.postedFirst)
        return;
    reload(id);
    showCurrent();
}

void InvoiceWindow::convert(Conversion conversion)
{
    ensureEditor();
    if (state_ != WindowState::Browse)
        return;
    std::optional<Draft> draft = startConversion(
        *editor_, conversion, currentId(), QDate::currentDate(), prompter_, session_.language);
    if (!draft)
        return;
    draft_ = std::move(draft);
    showDocument(draft_->doc, draft_->numberText);
    setState(draft_->isNew ? WindowState::Insert : WindowState::Edit);
    pages_->setCurrentIndex(1);
}

void InvoiceWindow::deleteDocument()
{
    if (state_ != WindowState::Browse)
        return;
    const std::optional<qint64> id = currentId();
    const int oldPos = pos_;
    if (!store().remove(id))
        return;
    reload(std::nullopt);
    // Stay near where the deleted document stood.
    pos_ = list_.empty() ? -1 : std::min(oldPos, int(list_.size()) - 1);
    showCurrent();
}

// --- creating, editing, saving -----------------------------------------------------------

void InvoiceWindow::createDocument()
{
    ensureEditor();
    if (state_ != WindowState::Browse || !accountId_)
        return;
    std::optional<Draft> draft = editor_->create(kind_, *accountId_, QDate::currentDate());
    if (!draft)
        return;
    draft_ = std::move(draft);
    showDocument(draft_->doc, draft_->numberText);
    setState(WindowState::Insert);
    pages_->setCurrentIndex(0);
    customerRef_->setFocus();
}

bool InvoiceWindow::createCopy(qint64 invoiceId)
{
    ensureEditor();
    if (state_ != WindowState::Browse || !accountId_ || kind_ != DocumentKind::SalesInvoice)
        return false;
    std::optional<Draft> draft = editor_->copyInvoice(invoiceId, *accountId_, QDate::currentDate());
    if (!draft)
        return false;
    draft_ = std::move(draft);
    showDocument(draft_->doc, draft_->numberText);
    setState(WindowState::Insert);
    pages_->setCurrentIndex(1);
    return true;
}

bool InvoiceWindow::createCreditNote(qint64 invoiceId)
{
    ensureEditor();
    if (state_ != WindowState::Browse || !accountId_)
        return false;
    std::optional<Draft> draft = editor_->creditNote(invoiceId, QDate::currentDate());
    if (!draft)
        return false;
    // The window turns to the account's credit notes, where the new one is made.
    if (!openDocument(draft->doc.parentId, DocumentKind::CreditNote))
        return false;
    draft_ = std::move(draft);
    showDocument(draft_->doc, draft_->numberText);
    setState(WindowState::Insert);
    pages_->setCurrentIndex(1);
    return true;
}

void InvoiceWindow::editDocument()
{
    ensureEditor();
    if (state_ != WindowState::Browse)
        return;
    std::optional<Draft> draft = editor_->edit(currentId());
    if (!draft)
        return;
    draft_ = std::move(draft);
    showDocument(draft_->doc, draft_->numberText);
    setState(WindowState::Edit);
}

void InvoiceWindow::cancelDocument()
{
    if (state_ == WindowState::Browse)
        return;
    draft_.reset();
    setState(WindowState::Browse);
    showCurrent();
}

void InvoiceWindow::saveDocument()
{
    if (!draft_)
        return;
    // A cell still being typed in belongs to the document.
    if (QWidget* w = QApplication::focusWidget(); w && w != grid_ && grid_->isAncestorOf(w)) {
        Q_EMIT grid_->itemDelegate()->commitData(w);
        Q_EMIT grid_->itemDelegate()->closeEditor(w, QAbstractItemDelegate::NoHint);
    }
    collectHeader();
    const SaveReply reply = editor_->save(*draft_, QDate::currentDate());
    switch (reply.status) {
    case SaveStatus::Saved: {
        const qint64 id = draft_->doc.id;
        // A converted document is shown in the list of its new kind.
        const DocumentKind savedKind = draft_->doc.kind;
        draft_.reset();
        setState(WindowState::Browse);
        if (savedKind != kind_) {
            kind_ = savedKind;
            const QSignalBlocker quiet(kindList_);
            kindList_->setCurrentIndex(listIndexOf(kind_));
            showKindCaption();
        }
        reload(id);
        showCurrent();
        return;
    }
    case SaveStatus::ShowLines:
        showDocument(draft_->doc, draft_->numberText);
        pages_->setCurrentIndex(1);
        grid_->setFocus();
        grid_->setCurrentCell(std::max(reply.line, 0), int(LineColumn::Amount));
        break;
    case SaveStatus::ShowInfoText:
        showDocument(draft_->doc, draft_->numberText);
        pages_->setCurrentIndex(0);
        infoText_->setFocus();
        break;
    case SaveStatus::Refused:
    case SaveStatus::ShowAccount:
        // The number may have been put back; what was typed stays.
        showDocument(draft_->doc, draft_->numberText);
        break;
    }
    setState(state_);
}

void InvoiceWindow::collectHeader()
{
    if (!draft_)
        return;
    Document& d = draft_->doc;
    d.date = date_->date();
    d.dueDate = due_->date();
    d.deliveryDate = delivery_->date();
    d.terms = terms_->currentText();
    d.days = days_->text();
    d.invoiceName = invoiceName_->text();
    d.invoiceAddress = address_->text();
    d.invoicePostCode = postCode_->text();
    d.invoiceCity = city_->text();
    d.invoiceCountry = country_->text();
    d.phone = phone_->text();
    d.customerRef = customerRef_->text();
    d.infoText = infoText_->text();
    d.internalRemark = remark_->toPlainText();
    d.caseName = case_->text();
    d.requisition = requisition_->text();
    d.text1 = text1_->text();
    d.text2 = text2_->text();
    d.discountAgreement = discountAgreement_->isChecked();
    d.calculateVat = calculateVat_->isChecked();
    d.discountColumn = discountColumn_->isChecked();
    draft_->priceAdjust = priceAdjust_->text();
    if (draft_->numberUnlocked)
        draft_->numberText = number_->text();
}

bool InvoiceWindow::calculateDocument()
{
    if (!draft_)
        return false;
    const bool ok = editor_->calculate(*draft_);
    showTotals();
    return ok;
}

void InvoiceWindow::ensureSpareLine(int row)
{
    // Typing into the last line gives the document one more.
    std::vector<InvoiceLine>& lines = draft_->doc.lines;
    if (row + 1 < int(lines.size()))
        return;
    lines.resize(size_t(row) + 2);
    const bool was = filling_;
    filling_ = true;
    const int old = grid_->rowCount();
    grid_->setRowCount(int(lines.size()));
    for (int r = old; r < int(lines.size()); ++r)
        showLine(r, lines[size_t(r)]);
    filling_ = was;
}

void InvoiceWindow::lineEdited(int row, int column)
{
    if (filling_ || !draft_ || row < 0)
        return;
    if (row >= int(draft_->doc.lines.size()))
        draft_->doc.lines.resize(size_t(row) + 1);
    InvoiceLine& line = draft_->doc.lines[size_t(row)];
    lineValue(line, column) = memoValue(grid_->item(row, column)->text());
    ensureSpareLine(row);
    switch (static_cast<LineColumn>(column)) {
    case LineColumn::Quantity:
    case LineColumn::Price:
    case LineColumn::Discount: {
        const CaretColumn caret = column == int(LineColumn::Quantity)   ? CaretColumn::Quantity
                                  : column == int(LineColumn::Discount) ? CaretColumn::Discount
                                                                        : CaretColumn::Other;
        if (editor_->calculateLine(*draft_, row, caret))
            calculateDocument();
        break;
    }
    case LineColumn::Amount:
    case LineColumn::VatRate:
        calculateDocument();
        break;
    default:
        break;
    }
    // The calculation may have written the amount or the discount.
    showLine(row, draft_->doc.lines[size_t(row)]);
}

void InvoiceWindow::setTierLookup(TierLookup tiers)
{
    tiers_ = std::move(tiers);
    if (editor_)
        editor_->setTierLookup(tiers_);
}

const LayoutRow* InvoiceWindow::currentLayout() const
{
    if (!draft_)
        return nullptr;
    for (const LayoutRow& row : layouts_)
        if (row.name == draft_->layoutName)
            return &row;
    return nullptr;
}

bool InvoiceWindow::setLines(std::vector<InvoiceLine> lines, int caret)
{
    if (!draft_ || caret < 0 || caret >= int(lines.size()))
        return false;
    draft_->doc.lines = std::move(lines);
    ensureSpareLine(caret);
    calculateDocument();
    showLines(draft_->doc.lines);
    pages_->setCurrentIndex(1);
    grid_->setFocus();
    grid_->setCurrentCell(caret, int(LineColumn::Quantity));
    return true;
}

bool InvoiceWindow::setLine(int line, const InvoiceLine& values)
{
    if (!draft_ || line < 0 || line >= int(draft_->doc.lines.size()))
        return false;
    draft_->doc.lines[size_t(line)] = values;
    ensureSpareLine(line);
    if (editor_->calculateLine(*draft_, line, CaretColumn::Other))
        calculateDocument();
    showLine(line, draft_->doc.lines[size_t(line)]);
    pages_->setCurrentIndex(1);
    grid_->setFocus();
    grid_->setCurrentCell(line, int(LineColumn::Quantity));
    return true;
}

void InvoiceWindow::feeEdited(QLineEdit* edit, std::optional<Amount> Document::*fee)
{
    if (filling_ || !draft_ || !edit->isModified())
        return;
    edit->setModified(false);
    const QString typed = edit->text().trimmed();
    if (typed.isEmpty()) {
        draft_->doc.*fee = std::nullopt;
    } else {
        const std::optional<Amount> value = readNumberValue(typed, session_.numberFormat);
        if (!value) {
            prompter_.error(QString(), t(msg::InvoiceTotalsEntryInvalid));
            edit->setFocus();
            return;
        }
        draft_->doc.*fee = value;
    }
    calculateDocument();
}

void InvoiceWindow::termsChosen()
{
    if (filling_ || !draft_)
        return;
    collectHeader();
    editor_->applyTerms(*draft_);
    const bool was = filling_;
    filling_ = true;
    due_->setDate(draft_->doc.dueDate);
    filling_ = was;
}

void InvoiceWindow::dateChosen()
{
    if (filling_ || !draft_)
        return;
    draft_->datePicked = true;
    termsChosen();
}

void InvoiceWindow::daysEdited()
{
    if (filling_ || !draft_ || !days_->isModified())
        return;
    days_->setModified(false);
    termsChosen();
}

void InvoiceWindow::discountColumnToggled(bool on)
{
    grid_->setColumnHidden(int(LineColumn::Discount), !on);
    if (filling_ || !draft_)
        return;
    draft_->doc.discountColumn = on;
    // Every line's amount follows the column.
    for (int i = 0; i < int(draft_->doc.lines.size()); ++i) {
        const InvoiceLine& l = draft_->doc.lines[size_t(i)];
        if (l.quantity.isEmpty() && l.price.isEmpty())
            continue;
        if (!editor_->calculateLine(*draft_, i, CaretColumn::Other))
            break;
    }
    calculateDocument();
    showLines(draft_->doc.lines);
}

void InvoiceWindow::adjustPrices()
{
    if (!draft_)
        return;
    collectHeader();
    // The adjustment calculates the document itself.
    if (editor_->adjustPrices(*draft_)) {
        showLines(draft_->doc.lines);
        showTotals();
    }
}

void InvoiceWindow::defaultAccountEdited()
{
    if (filling_ || !draft_ || !defaultAccount_->isModified())
        return;
    defaultAccount_->setModified(false);
    editor_->setDefaultAccount(*draft_, defaultAccount_->text().trimmed());
    const bool was = filling_;
    filling_ = true;
    defaultAccount_->setText(draft_->doc.vatAccount);
    filling_ = was;
    showTotals();
}

void InvoiceWindow::unlockNumber()
{
    if (!draft_)
        return;
    collectHeader();
    editor_->unlockNumber(*draft_);
    setState(state_);
    number_->setFocus();
    number_->selectAll();
}

void InvoiceWindow::startSeries()
{
    if (!draft_)
        return;
    collectHeader();
    editor_->startSeries(*draft_);
    const bool was = filling_;
    filling_ = true;
    number_->setText(draft_->numberText);
    filling_ = was;
    setState(state_);
}

void InvoiceWindow::stepLayout(int step)
{
    if (!draft_) {
        prompter_.information(QString(), t(msg::OnlyWhileCreatingOrEditing));
        return;
    }
    if (layouts_.empty())
        return;
    int i = 0;
    for (int k = 0; k < int(layouts_.size()); ++k)
        if (layouts_[size_t(k)].name == draft_->layoutName)
            i = k;
    i = std::clamp(i + step, 0, int(layouts_.size()) - 1);
    editor_->setLayout(*draft_, layouts_[size_t(i)]);
    layoutName_->setText(draft_->layoutName);
}

void InvoiceWindow::goBack()
{
    if (state_ != WindowState::Browse)
        return;
    if (back_)
        back_();
}

// --- opening from the main window --------------------------------------------------------

bool openForCurrentAccount(InvoiceWindow& window, reg::RegisterCursor* cursor, DocumentKind kind)
{
    const std::optional<reg::CursorRow> row = cursor ? cursor->current() : std::nullopt;
    if (!row || !row->accountRow) {
        // The same refusal as an account of the other side.
        return window.openDocument(0, kind);
    }
    return window.openDocument(row->id, kind);
}

bool openOverdueInvoice(InvoiceWindow& window, const reg::OverdueInvoice& invoice)
{
    const DocumentKind kind = invoice.purchaseInvoice      ? DocumentKind::PurchaseInvoice
                              : invoice.purchaseCreditNote ? DocumentKind::PurchaseCreditNote
                                                           : DocumentKind::SalesInvoice;
    if (!window.openDocument(invoice.parentId, kind, invoice.id))
        return false;
    window.showInPlace();
    return true;
}

InvoiceWindow* installInvoicing(MainHost& main, store::ActiveSet& set, Session& session,
                                Prompter& prompter, std::function<reg::RegisterCursor*()> cursor)
{
    auto* window = new InvoiceWindow(set, session, prompter, main.widget());
    window->setWindowFlag(Qt::Window);
    window->setBackToMain([&main, &session, window] {
        session.windowMarker = reg::markerText(reg::WindowMarker::Register);
        main.backToMain(window);
    });
    window->setShowInPlace([&main, &session, window] {
        session.windowMarker = reg::markerText(reg::WindowMarker::Invoice);
        main.showInstead(window);
    });
    auto open = [window, cursor](DocumentKind kind) {
        if (openForCurrentAccount(*window, cursor(), kind))
            window->showInPlace();
    };

    const Language lang = session.language;
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("SalgsPanel6"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(6, 4, 6, 4);
    auto heading = [&](const MessageText& text) {
        auto* l = new QLabel(kolbrix::tr(text, lang), panel);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        col->addWidget(l);
    };
    auto button = [&](const MessageText& text, const char* name, DocumentKind kind) {
        auto* b = new QPushButton(kolbrix::tr(text, lang), panel);
        b->setObjectName(QString::fromLatin1(name));
        QObject::connect(b, &QPushButton::clicked, window, [open, kind] { open(kind); });
        col->addWidget(b);
    };
    heading(cap::PanelSalg);
    button(cap::PanelFaktura, "SalgEllerKoebsFaktura", DocumentKind::SalesInvoice);
    button(cap::PanelTilbud, "VisKundesTilbudSB", DocumentKind::Offer);
    button(cap::PanelOrdrer, "OrdreNySB", DocumentKind::Order);
    button(cap::PanelKreditnota, "KreditNotaSB", DocumentKind::CreditNote);
    heading(cap::PanelKoeb);
    button(cap::PanelOrdrer, "KoebsFaktura", DocumentKind::PurchaseInvoice);
    button(cap::PanelKreditnota, "KoebsKreditNotaSB", DocumentKind::PurchaseCreditNote);
    main.setSidePanel(QStringLiteral("SalgSB"), panel);
    main.setSideAction(QStringLiteral("KreditNotaSBold"),
                       [open] { open(DocumentKind::CreditNote); });
    return window;
}

} // namespace kolbrix::invoicing
