/*
 * Builds the invoice window's two rows of controls: the command buttons, the kind list, the layout
 * stepper and the default-account field. It turns their clicks into the toolbar's signals and
 * leaves the window to decide what each does. The kind list holds "[Ingen]" at row 0, followed by
 * kListKinds. So list row and kind position differ by one in both listIndexOf and kindActivated.
 * showKind remembers the shown kind so a rejected choice can be put back. refresh enables,
 * disables or hides every control from one ToolbarState snapshot.
 */
#include "invoicing/InvoiceToolbar.h"

#include "invoicing/EInvoiceCaptions.h"
#include "invoicing/EInvoiceImportCaptions.h"
#include "invoicing/InvoiceCaptions.h"
#include "invoicing/InvoicePosting.h"
#include "ledger/VoucherCaptions.h"
#include "printing/PrintWindowCaptions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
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

// The list row of a kind is its position in kListKinds plus one, so Order gives 4. A kind not in
// the array gives 0, the "[Ingen]" row.
int listIndexOf(DocumentKind kind)
{
    // The bound 6 must stay equal to the size of kListKinds and to the upper bound checked in
    // kindActivated.
    for (int i = 0; i < 6; ++i)
        if (kListKinds[i] == kind)
            return i + 1;
    return 0;
}

} // namespace

QPushButton* InvoiceToolbar::button(const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

InvoiceToolbar::InvoiceToolbar(Language language, QWidget* parent)
    : QWidget(parent), language_(language)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    auto make = [this](const MessageText& text, const char* name) {
        return button(kolbrix::tr(text, language_), name);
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
    find_ = make(cap::FindSoeg, "FindSB");
    back_ = make(cap::KartotekMenu, "KartotekMenuSB");
    for (QPushButton* b : {create_, edit_, save_, cancel_, remove_, prior_, next_, post_, print_})
        row1->addWidget(b);
    row1->addStretch(1);
    merge_ = make(cap::FlettDokument, "Word_Open_FakturaSB");
    row1->addWidget(merge_);
    row1->addWidget(find_);
    row1->addWidget(back_);
    {
        namespace pc = caption::printui;
        // The print button opens this menu instead of sending a click signal of its own. Each
        // entry emits printChosen with its mode.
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
            QAction* a = menu->addAction(kolbrix::tr(*text, language_));
            // The mode is copied into the lambda, because the entries array ends with this block.
            connect(a, &QAction::triggered, this, [this, m = mode] { Q_EMIT printChosen(m); });
        }
        print_->setMenu(menu);
    }
    toInvoice_ = make(cap::OmdanTilFaktura, "OmdanTilFakturaSB");
    toOrder_ = make(cap::OmdanTilOrdre, "OmdanTilOrdreSB");
    toCredit_ = make(cap::OpretKreditnota, "OpretKreditnotaSB");
    sendEInvoice_ = make(caption::einv::SendSomEFaktura, "SendEFakturaSB");

    kindList_ = new QComboBox(this);
    kindList_->setObjectName(QStringLiteral("VisComboBox"));
    for (const MessageText& k : cap::KindList)
        kindList_->addItem(kolbrix::tr(k, language_));
    unlockNumber_ = make(cap::RetFakturanummer, "RetFakturanrSB");
    newSeries_ = make(cap::BrugSomNyRaekkefoelge, "NyRaekkefoelgeSB");
    newSeries_->setToolTip(kolbrix::tr(cap::NyRaekkefoelgeHint, language_));
    // Stays hidden until setSeriesVisible shows it.
    newSeries_->hide();
    auto* layoutLabel = new QLabel(kolbrix::tr(cap::Layout, language_), this);
    layoutPrior_ = button(QStringLiteral("<"), "LanguiForrigeSB");
    layoutNext_ = button(QStringLiteral(">"), "LanguiNaesteSB");
    for (QPushButton* b : {layoutPrior_, layoutNext_})
        b->setFixedWidth(28);
    layoutName_ = new QLabel(this);
    layoutName_->setObjectName(QStringLiteral("LanguiLabel"));
    layoutName_->setMinimumWidth(110);
    auto* accountLabel = new QLabel(kolbrix::tr(cap::Kontonr, language_), this);
    defaultAccount_ = new QLineEdit(this);
    defaultAccount_->setObjectName(QStringLiteral("MomskontoEdit"));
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
    files_ = new QLabel(this);
    files_->setObjectName(QStringLiteral("FakBilagLabel"));
    row2->addWidget(attach_);
    row2->addWidget(files_);
    // Beside the document commands, where the toolbar has room.
    importEInvoice_ = make(caption::einvin::IndlaesSB, "IndlaesEFakturaSB");
    // Placed right after the print button in the first row, which is already filled by now.
    row1->insertWidget(row1->indexOf(print_) + 1, importEInvoice_);
    rows->addLayout(row1);
    rows->addLayout(row2);

    // Each of these buttons forwards its click straight to a parameterless signal. Print, the kind
    // list, the layout steppers and the account field are wired separately below.
    const std::pair<QPushButton*, void (InvoiceToolbar::*)()> plain[] = {
        {importEInvoice_, &InvoiceToolbar::importClicked},
        {create_, &InvoiceToolbar::createClicked},
        {attach_, &InvoiceToolbar::attachClicked},
        {post_, &InvoiceToolbar::postClicked},
        {toInvoice_, &InvoiceToolbar::toInvoiceClicked},
        {toOrder_, &InvoiceToolbar::toOrderClicked},
        {toCredit_, &InvoiceToolbar::toCreditClicked},
        {sendEInvoice_, &InvoiceToolbar::sendEInvoiceClicked},
        {edit_, &InvoiceToolbar::editClicked},
        {save_, &InvoiceToolbar::saveClicked},
        {cancel_, &InvoiceToolbar::cancelClicked},
        {remove_, &InvoiceToolbar::removeClicked},
        {prior_, &InvoiceToolbar::priorClicked},
        {next_, &InvoiceToolbar::nextClicked},
        {unlockNumber_, &InvoiceToolbar::unlockNumberClicked},
        {newSeries_, &InvoiceToolbar::newSeriesClicked},
        {stock_, &InvoiceToolbar::stockClicked},
        {find_, &InvoiceToolbar::findClicked},
        {merge_, &InvoiceToolbar::mergeClicked},
        {back_, &InvoiceToolbar::backClicked},
    };
    for (const auto& [b, signal] : plain)
        connect(b, &QPushButton::clicked, this, signal);
    // activated fires only on a user's choice, never on setCurrentIndex, so showKind cannot
    // re-enter this slot.
    connect(kindList_, &QComboBox::activated, this, &InvoiceToolbar::kindActivated);
    connect(layoutPrior_, &QPushButton::clicked, this, [this] { Q_EMIT layoutStepped(-1); });
    connect(layoutNext_, &QPushButton::clicked, this, [this] { Q_EMIT layoutStepped(1); });
    connect(defaultAccount_, &QLineEdit::editingFinished, this,
            &InvoiceToolbar::defaultAccountEdited);
}

void InvoiceToolbar::kindActivated(int index)
{
    // "[Ingen]" leaves the list as it is.
    if (index <= 0 || index > 6) {
        showKind(shownKind_);
        return;
    }
    // shownKind_ is not changed here; it changes only when showKind is called.
    Q_EMIT kindChosen(kListKinds[index - 1]);
}

void InvoiceToolbar::showKind(DocumentKind kind)
{
    shownKind_ = kind;
    const QSignalBlocker quiet(kindList_);
    // Signals are blocked for the change, so the window gets no kindChosen from its own update.
    kindList_->setCurrentIndex(listIndexOf(kind));
}

void InvoiceToolbar::setLayoutName(const QString& name)
{
    layoutName_->setText(name);
}

QString InvoiceToolbar::defaultAccount() const
{
    return defaultAccount_->text();
}

void InvoiceToolbar::setDefaultAccount(const QString& account)
{
    defaultAccount_->setText(account);
}

// Reports once whether the user typed in the account field since the last call. Clearing the
// modified flag makes a second call return false until the next edit. QLineEdit::setText also
// clears the flag, so setDefaultAccount never counts as typing.
bool InvoiceToolbar::takeDefaultAccountTyped()
{
    if (!defaultAccount_->isModified())
        return false;
    defaultAccount_->setModified(false);
    return true;
}

void InvoiceToolbar::setEditable(bool on)
{
    // The field is made read-only rather than disabled, so the account stays readable while
    // browsing.
    defaultAccount_->setReadOnly(!on);
}

void InvoiceToolbar::setSeriesVisible(bool on)
{
    newSeries_->setVisible(on);
}

void InvoiceToolbar::setFiles(const QString& text)
{
    files_->setText(text);
}

void InvoiceToolbar::refresh(const ToolbarState& s)
{
    const bool browsing = s.browsing;
    const bool hasDocument = s.hasDocument;
    const DocumentKind kind = s.kind;
    // Browsing is the not-editing state: save and cancel work only outside it, and picking from
    // stock likewise.
    create_->setEnabled(browsing && s.hasAccount);
    edit_->setEnabled(browsing && hasDocument);
    remove_->setEnabled(browsing && hasDocument);
    save_->setEnabled(!browsing);
    cancel_->setEnabled(!browsing);
    prior_->setEnabled(browsing && s.hasPrior);
    next_->setEnabled(browsing && s.hasNext);
    kindList_->setEnabled(browsing && s.hasAccount);
    find_->setEnabled(browsing && s.canFind);
    merge_->setEnabled(hasDocument && s.canMerge);
    back_->setEnabled(browsing);
    // Unlike print, posting does not require browsing. It stays off for kinds isPostable rejects
    // and for a document already shown as posted.
    post_->setEnabled(hasDocument && isPostable(kind) && !s.shownPosted);
    print_->setEnabled(browsing && hasDocument);
    // The conversions appear only for their source kinds: an offer to an invoice or order, an
    // order to an invoice, a sales invoice to a credit note. Once visible, they need only a
    // document to be enabled.
    toInvoice_->setVisible(kind == DocumentKind::Offer || kind == DocumentKind::Order);
    toInvoice_->setEnabled(hasDocument);
    toOrder_->setVisible(kind == DocumentKind::Offer);
    toOrder_->setEnabled(hasDocument);
    toCredit_->setVisible(kind == DocumentKind::SalesInvoice);
    toCredit_->setEnabled(hasDocument);
    sendEInvoice_->setVisible(kind == DocumentKind::SalesInvoice ||
                              kind == DocumentKind::CreditNote);
    sendEInvoice_->setEnabled(hasDocument);
    unlockNumber_->setEnabled(s.canUnlockNumber);
    stock_->setEnabled(!browsing && s.canPickStock);
    attach_->setEnabled(hasDocument);
    // Import is shown only for kinds isSalesKind rejects, and it works only while browsing.
    importEInvoice_->setVisible(!isSalesKind(kind));
    importEInvoice_->setEnabled(browsing);
}

} // namespace kolbrix::invoicing
