/*
 * Builds, recalculates and saves invoice drafts for every document kind, working on a Draft that
 * carries the Document plus the editing state around it (number text, layout, price adjustment,
 * totals). A draft starts from create, edit, copyInvoice or creditNote; the last two build on
 * create and then copy the source's lines and address. Field changes go through applyTerms,
 * calculateLine, adjustPrices, setDefaultAccount, setLayout and the unlockNumber/startSeries pair;
 * adjustPrices and setDefaultAccount end in calculate, which refreshes the draft's totals and
 * amount texts. The invoice options are read once, when the editor is built. save checks the draft
 * in a fixed order, stops at the first refusal, and only then hands it to the DocumentStore with a
 * callback run inside that save.
 */
#include "invoicing/InvoiceEditor.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "invoicing/InvoiceCaptions.h"
#include "invoicing/PaymentReference.h"
#include "register/Accounts.h"
#include "register/DueDate.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "vat/VatRates.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace kolbrix::invoicing
{

using store::Sql;

namespace
{

QString text(const QVariant& v)
{
    // Null columns read as an empty string, so callers can trim and compare without checking for
    // null first.
    return v.isNull() ? QString() : v.toString();
}

// The lines the account column is checked on.
constexpr int kCheckedAccountLines = 201;
// A document's default account when the choice is empty.
const QString kFallbackAccount = QStringLiteral("1100");

const MessageText& kindCaption(DocumentKind kind)
{
    // SalesInvoice leaves the switch and takes the caption after it, so every path returns a
    // reference.
    switch (kind) {
    case DocumentKind::Offer:
        return caption::inv::KindTilbud;
    case DocumentKind::Order:
        return caption::inv::KindOrdre;
    case DocumentKind::CreditNote:
        return caption::inv::KindKreditnota;
    case DocumentKind::PurchaseInvoice:
        return caption::inv::KindKoebsfaktura;
    case DocumentKind::PurchaseCreditNote:
        return caption::inv::KindKoebskreditnota;
    case DocumentKind::SalesInvoice:
        break;
    }
    return caption::inv::KindSalgsfaktura;
}

bool anyAmount(const std::vector<InvoiceLine>& lines)
{
    // A line counts when its amount text has anything but whitespace. The text is not parsed here,
    // so "0" counts as an amount.
    for (const InvoiceLine& l : lines)
        if (!l.amount.trimmed().isEmpty())
            return true;
    return false;
}

} // namespace

// --- layout rows -----------------------------------------------------------------------------

std::vector<LayoutRow> layoutRows(store::Connection& conn)
{
    std::vector<LayoutRow> rows;
    // Rows come ordered by Id, so the first row, which defaultLayout falls back on, is the one
    // with the lowest Id.
    Sql q(conn, QStringLiteral("SELECT Id, Navn, Kurs, L1, L2, L3, L4, L5, L6, L7, L8, L9 FROM "
                               "Langui ORDER BY Id"));
    q.exec();
    while (q.next()) {
        LayoutRow r;
        r.id = q.value(0).toLongLong();
        r.name = text(q.value(1)).trimmed();
        // A null Kurs leaves rate at the LayoutRow default.
        if (!q.value(2).isNull())
            r.rate = q.value(2).toDouble();
        for (int i = 0; i < 9; ++i)
            r.flags[size_t(i)] = !q.value(3 + i).isNull() && q.value(3 + i).toInt() != 0;
        rows.push_back(std::move(r));
    }
    return rows;
}

std::optional<LayoutRow> defaultLayout(const std::vector<LayoutRow>& rows, DocumentKind kind)
{
    // With no layout rows there is no layout, and create then leaves the draft's layout as it was.
    if (rows.empty())
        return std::nullopt;
    QString wanted;
    switch (kind) {
    case DocumentKind::SalesInvoice:
        wanted = QStringLiteral("Dansk faktura");
        break;
    case DocumentKind::CreditNote:
        wanted = QStringLiteral("kreditnota");
        break;
    case DocumentKind::Order:
        wanted = QStringLiteral("Ordrer");
        break;
    // Offers and both purchase kinds have no wanted name and take the first row.
    default:
        break;
    }
    // The name match ignores case, so a row named "Kreditnota" serves a credit note. The first
    // match in Id order wins; with none, the first row is used.
    for (const LayoutRow& r : rows)
        if (!wanted.isEmpty() && r.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return r;
    return rows.front();
}

InvoiceOptions readInvoiceOptions(const store::Paths& paths)
{
    InvoiceOptions o;
    // Each switch is read from its own file under accFontFile, with the field's current default
    // passed in as the value to fall back on.
    o.numberAsCase = store::settings::readSwitch(paths.accFontFile(QStringLiteral("numsag.inf")),
                                                 o.numberAsCase);
    o.itemNumberCheck = store::settings::readSwitch(paths.accFontFile(QStringLiteral("numkon.inf")),
                                                    o.itemNumberCheck);
    o.quickFind = store::settings::readSwitch(paths.accFontFile(QStringLiteral("quickfind.inf")),
                                              o.quickFind);
    return o;
}

bool accountFitsKind(const QString& dkStatus, DocumentKind kind)
{
    const QString wanted = isSalesKind(kind) ? reg::kDebtor : reg::kCreditor;
    // Sales kinds need the debtor status and the others the creditor status; the stored status is
    // trimmed and compared without case.
    return dkStatus.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
}

const MessageText& chooseAccountMessage(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Offer:
        return msg::ChooseCustomerBeforeOffer;
    case DocumentKind::PurchaseInvoice:
        return msg::ChooseSupplierBeforePurchaseInvoice;
    case DocumentKind::PurchaseCreditNote:
        return msg::ChooseSupplierBeforePurchaseCredit;
    default:
        return msg::ChooseCustomerBeforeInvoice;
    }
}

std::optional<MessageText> accountRefusal(store::Connection& conn, qint64 accountId,
                                          DocumentKind kind, bool fromKindList)
{
    const std::optional<reg::AccountRow> account = reg::loadAccount(conn, accountId);
    // A missing account, a system account, or one on the wrong side of the kind refuses; nullopt
    // means the account may be used.
    if (account && !account->systemAccount && accountFitsKind(account->dkStatus, kind))
        return std::nullopt;
    // Outside a kind's list the general "choose before" message is given; from a list, the message
    // names what the user wanted to see.
    if (!fromKindList)
        return chooseAccountMessage(kind);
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

// --- the editor ------------------------------------------------------------------------------

InvoiceEditor::InvoiceEditor(store::Connection& conn, const store::Paths& paths, QString dataFolder,
                             Prompter& prompter, const Session& session)
    : conn_(conn), paths_(paths), dataFolder_(std::move(dataFolder)), prompter_(prompter),
      session_(session), options_(readInvoiceOptions(paths)),
      documents_(std::make_unique<DocumentStore>(conn, dataFolder_, prompter, session.language))
{
}

InvoiceEditor::~InvoiceEditor() = default;

QString InvoiceEditor::t(const MessageText& text) const
{
    return tr(text, session_.language);
}

CalculationContext InvoiceEditor::context() const
{
    // Every calculation gets the session's number format and language, and a pointer to this
    // editor's prompter for its messages.
    return {session_.numberFormat, session_.language, &prompter_};
}

void InvoiceEditor::setTierLookup(TierLookup tiers)
{
    tiers_ = std::move(tiers);
}

void InvoiceEditor::setFileOpener(std::function<void(const QString&)> opener)
{
    openFile_ = std::move(opener);
}

QString InvoiceEditor::accountVatText(const QString& account) const
{
    // A default account that is not a whole number, empty included, gives an empty VAT text
    // without a query; an unknown number also yields empty through text().
    bool ok = false;
    const qint64 number = account.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return text(Sql(conn_, QStringLiteral("SELECT Moms FROM Finans WHERE Kontonummer = :N"))
                    .bind(QStringLiteral(":N"), number)
                    .scalar())
        .trimmed();
}

std::optional<Draft> InvoiceEditor::create(DocumentKind kind, qint64 accountId, QDate today)
{
    const std::optional<reg::AccountRow> account = reg::loadAccount(conn_, accountId);
    // The same three refusals as accountRefusal, told with the form's message.
    if (!account || account->systemAccount || !accountFitsKind(account->dkStatus, kind)) {
        prompter_.information(QString(), t(chooseAccountMessage(kind)));
        return std::nullopt;
    }

    Draft d;
    d.isNew = true;
    Document& doc = d.doc;
    doc.kind = kind;
    doc.parentId = accountId;
    doc.accountName = account->accountName;
    doc.accountNumber = account->number;
    doc.date = today;
    doc.dueDate = today;
    doc.customerRef = account->att;
    doc.terms = account->terms;
    doc.days = account->days;
    doc.invoiceAddress = account->deliveryAddress;
    doc.invoicePostCode = account->deliveryPostCode;
    doc.invoiceCity = account->deliveryCity;
    doc.invoiceCountry = account->deliveryCountry;
    doc.phone = account->phone;
    doc.caseName = account->caseName;
    doc.discountAgreement = false;
    doc.discountColumn = true;
    doc.calculateVat = true;
    // Every new draft starts with kNewDocumentLines empty lines.
    doc.lines.assign(kNewDocumentLines, InvoiceLine{});
    {
        Sql q(conn_, QStringLiteral("SELECT NavnFaktura, Infotekst, Bemrkningerfaktura, Rekv, A6, "
                                    "A7 FROM Kartotek WHERE ID = :ID"));
        q.bind(QStringLiteral(":ID"), accountId).exec();
        // Without a Kartotek row these six fields keep their defaults.
        if (q.next()) {
            doc.invoiceName = text(q.value(0));
            doc.infoText = text(q.value(1));
            doc.internalRemark = text(q.value(2));
            doc.requisition = text(q.value(3));
            doc.text1 = text(q.value(4));
            doc.text2 = text(q.value(5));
        }
    }

    // The account's fixed discount is offered as the price adjustment.
    const QString discount = account->discountRate.trimmed();
    // The discount is read with the session's number format, and an empty text leaves
    // accountDiscount unset. fixedDiscountPreset is called either way.
    if (!discount.isEmpty())
        d.accountDiscount = readNumberValue(discount, session_.numberFormat);
    d.priceAdjust = fixedDiscountPreset(d.accountDiscount, session_.numberFormat);

    // numberText mirrors the proposed number, so the field and the giro line below start from the
    // same value.
    const NumberDraw drawn =
        Numbering(conn_, dataFolder_).propose(kind, prompter_, session_.language);
    doc.number = drawn.number;
    d.numberText = QString::number(drawn.number);

    // Runs after the account's terms and days were copied. A refusal only tells the user, and the
    // due date stays at today.
    applyTerms(d);

    // The default account of the kind's side.
    {
        Sql q(conn_, QStringLiteral("SELECT Fakturasalgsnr, LeverandoerNr FROM FakFin LIMIT 1"));
        q.exec();
        if (q.next()) {
            // Column 0 is used for sales kinds and column 1 for the others; a null or 0 leaves
            // vatAccount unchanged.
            const QVariant v = q.value(isSalesKind(kind) ? 0 : 1);
            if (!v.isNull() && v.toLongLong() != 0)
                doc.vatAccount = QString::number(v.toLongLong());
        }
    }

    if (isSalesKind(kind)) {
        const QString creditor =
            text(Sql(conn_, QStringLiteral("SELECT B10 FROM Udskrift LIMIT 1")).scalar());
        bool whole = false;
        // A creditor stored as a number loses its decimals: "12345.0" becomes "12345" and "123.9"
        // becomes "123". Zero or non-numeric text is only trimmed.
        const double c = creditor.toDouble(&whole);
        const QString creditorText =
            whole && c != 0 ? QString::number(qint64(c)) : creditor.trimmed();
        // Without a payment line the giro fields stay as they were.
        if (const auto line = paymentLine(d.numberText, doc.accountNumber, creditorText)) {
            doc.giroType = line->cardType;
            doc.giroReference = line->identifier;
            doc.giroCreditor = line->creditor;
        }
    }
    // With numberAsCase on, the proposed number replaces the account's case name; save keeps the
    // two in step if the number changes.
    if (options_.numberAsCase)
        doc.caseName = d.numberText;

    if (const auto layout = defaultLayout(layoutRows(conn_), kind))
        setLayout(d, *layout);
    // Runs last, so the totals use the default account's VAT text set above.
    calculate(d);
    return d;
}

std::optional<Draft> InvoiceEditor::edit(std::optional<qint64> documentId)
{
    // A missing id and an id with no stored document are told the same way.
    std::optional<Document> doc = documentId ? documents_->load(*documentId) : std::nullopt;
    if (!doc) {
        prompter_.information(QString(), t(msg::NothingToEdit));
        return std::nullopt;
    }
    // A posted document is in the books; changing it would part it from its postings.
    if (doc->posted) {
        prompter_.warning(QString(), t(msg::DocumentPostedNotEditable));
        return std::nullopt;
    }
    Draft d;
    d.isNew = false;
    d.doc = std::move(*doc);
    d.numberText = QString::number(d.doc.number);
    // The layout name and rate come from the stored document, not from the layout rows.
    d.layoutName = d.doc.layout;
    d.layoutRate = d.doc.exchangeRate;
    // The fixed discount was offered when the document was first saved; offering it again
    // would take it off twice.
    d.fixedDiscountAsked = true;
    // The price adjustment starts at zero. accountDiscount is still loaded from the account,
    // though it is not offered again.
    d.priceAdjust = QStringLiteral("0");
    if (const auto account = reg::loadAccount(conn_, d.doc.parentId)) {
        const QString discount = account->discountRate.trimmed();
        if (!discount.isEmpty())
            d.accountDiscount = readNumberValue(discount, session_.numberFormat);
    }
    // Short stored documents are padded to kNewDocumentLines, while longer ones keep all their
    // lines.
    if (d.doc.lines.size() < size_t(kNewDocumentLines))
        d.doc.lines.resize(kNewDocumentLines);
    // A text stored by an older version that no longer reads as a number is named, never
    // read as something else; the save refuses it until it is mended.
    if (const std::optional<LineRefusal> bad =
            checkLineNumbers(d.doc.lines, d.doc.discountColumn, session_.numberFormat))
        prompter_.warning(QString(), QStringLiteral("%1 %2: %3")
                                         .arg(t(kindCaption(d.doc.kind)))
                                         .arg(d.doc.number)
                                         .arg(lineRefusalText(*bad, session_.language)));
    return d;
}

namespace
{

// What a copy and a credit note take over from their invoice: the lines, the reference and
// where the document goes.
void takeLinesAndAddress(const Document& from, Document& to)
{
    to.lines = from.lines;
    // Padding matches what create gives a new document, so the copy has at least as many lines.
    if (to.lines.size() < size_t(kNewDocumentLines))
        to.lines.resize(kNewDocumentLines);
    to.customerRef = from.customerRef;
    to.invoiceName = from.invoiceName;
    to.invoiceAddress = from.invoiceAddress;
    to.invoicePostCode = from.invoicePostCode;
    to.invoiceCity = from.invoiceCity;
    to.invoiceCountry = from.invoiceCountry;
}

} // namespace

std::optional<Draft> InvoiceEditor::copyInvoice(qint64 invoiceId, qint64 accountId, QDate today)
{
    const std::optional<Document> source = documents_->load(invoiceId);
    // Only a sales invoice can be copied; anything else reads as nothing to edit.
    if (!source || source->kind != DocumentKind::SalesInvoice) {
        prompter_.information(QString(), t(msg::NothingToEdit));
        return std::nullopt;
    }
    // The copy is a fresh draft on the chosen account, so its number, terms and giro come from
    // create. Days are taken after create ran applyTerms, so the due date still comes from the
    // account's days until terms are applied again.
    std::optional<Draft> d = create(DocumentKind::SalesInvoice, accountId, today);
    if (!d)
        return std::nullopt;
    Document& doc = d->doc;
    takeLinesAndAddress(*source, doc);
    doc.infoText = source->infoText;
    doc.days = source->days;
    calculate(*d);
    return d;
}

std::optional<Draft> InvoiceEditor::creditNote(qint64 invoiceId, QDate today)
{
    const std::optional<Document> source = documents_->load(invoiceId);
    if (!source || source->kind != DocumentKind::SalesInvoice) {
        prompter_.information(QString(), t(msg::NothingToEdit));
        return std::nullopt;
    }
    // The credit note goes to the invoice's own account, and creditedInvoice keeps the invoice's
    // number.
    std::optional<Draft> d = create(DocumentKind::CreditNote, source->parentId, today);
    if (!d)
        return std::nullopt;
    Document& doc = d->doc;
    takeLinesAndAddress(*source, doc);
    doc.vatFee = source->vatFee;
    doc.vatFreeFee = source->vatFreeFee;
    doc.calculateVat = source->calculateVat;
    doc.caseName = source->caseName;
    doc.requisition = source->requisition;
    doc.creditedInvoice = source->number;
    calculate(*d);
    return d;
}

bool InvoiceEditor::applyTerms(Draft& draft)
{
    const reg::DueDateResult r = reg::dueDate(draft.doc.date, draft.doc.terms, draft.doc.days);
    // Terms that need a day count without one refuse, and the due date is left as it was.
    if (r.askForDays) {
        prompter_.information(QString(), t(msg::FillInDays));
        return false;
    }
    if (r.due)
        draft.doc.dueDate = *r.due;
    // Terms that give no date leave the due date; it never falls before the document.
    else if (draft.doc.date.isValid() && draft.doc.dueDate < draft.doc.date)
        draft.doc.dueDate = draft.doc.date;
    return true;
}

bool InvoiceEditor::calculate(Draft& draft)
{
    Document& doc = draft.doc;
    InvoiceDocument in;
    in.lines = doc.lines;
    // Fees are passed as formatted text; an unset fee is an empty text.
    in.vatFee = doc.vatFee ? amountText(*doc.vatFee, session_.numberFormat) : QString();
    in.vatFreeFee = doc.vatFreeFee ? amountText(*doc.vatFreeFee, session_.numberFormat) : QString();
    in.calculateVat = doc.calculateVat;
    in.discountColumn = doc.discountColumn;
    in.purchase = !isSalesKind(doc.kind);
    // Without stored rates, InvoiceDocument's own rate defaults stand.
    if (const auto rates = vat::readRates(conn_)) {
        in.salesRate = rates->sales;
        in.purchaseRate = rates->purchase;
    }
    in.accountVatText = accountVatText(doc.vatAccount);
    const std::optional<InvoiceTotals> totals = calculateDocument(in, context());
    // On failure the draft's totals and amount texts keep their previous values.
    if (!totals)
        return false;
    draft.totals = totals;
    const NumberFormat fmt = session_.numberFormat;
    doc.netText = amountText(totals->net, fmt);
    doc.vatText = amountText(totals->vat, fmt);
    doc.totalText = amountText(totals->total, fmt);
    // Net and total are stored rounded to cents while vat keeps full precision; the texts are made
    // from the unrounded figures.
    doc.net = totals->net.roundedToCents();
    doc.vat = totals->vat;
    doc.total = totals->total.roundedToCents();
    return true;
}

bool InvoiceEditor::calculateLine(Draft& draft, int line, CaretColumn caret)
{
    // An out-of-range line index changes nothing and reports failure.
    if (line < 0 || size_t(line) >= draft.doc.lines.size())
        return false;
    const TierLookup none = [](const QString&) -> std::optional<DiscountTiers> {
        return std::nullopt;
    };
    // Quantity discounts are the item's sales terms; a purchase document takes none.
    const bool tiered = tiers_ && isSalesKind(draft.doc.kind);
    return invoicing::calculateLine(draft.doc.lines[size_t(line)], draft.doc.discountColumn, caret,
                                    tiered ? tiers_ : none, context());
}

bool InvoiceEditor::adjustPrices(Draft& draft)
{
    if (!invoicing::adjustPrices(draft.doc.lines, draft.priceAdjust, draft.doc.discountColumn,
                                 context()))
        return false;
    return calculate(draft);
}

void InvoiceEditor::setDefaultAccount(Draft& draft, const QString& number)
{
    const QString chosen = number.trimmed();
    // A blank number falls back on kFallbackAccount. Totals are recomputed because the account's
    // VAT text feeds the calculation.
    draft.doc.vatAccount = chosen.isEmpty() ? kFallbackAccount : chosen;
    calculate(draft);
}

void InvoiceEditor::setLayout(Draft& draft, const LayoutRow& row)
{
    // Draft and document both get the name and rate, and save writes the draft's pair back into
    // the document.
    draft.layoutName = row.name;
    draft.layoutRate = row.rate;
    draft.doc.layout = row.name;
    draft.doc.exchangeRate = row.rate;
}

void InvoiceEditor::unlockNumber(Draft& draft)
{
    draft.numberUnlocked = true;
    // The number held at unlock time is what startSeries and save fall back on when the typed one
    // fails or is emptied.
    draft.rememberedNumber = draft.numberText;
}

bool InvoiceEditor::startSeries(Draft& draft)
{
    const std::optional<NumberDraw> drawn =
        Numbering(conn_, dataFolder_)
            .startSeries(draft.doc.kind, draft.numberText, prompter_, session_.language);
    // A refused series restores the remembered number and leaves the field unlocked.
    if (!drawn) {
        draft.numberText = draft.rememberedNumber;
        return false;
    }
    draft.numberUnlocked = false;
    draft.numberText = QString::number(drawn->number);
    draft.doc.number = drawn->number;
    // Only a sales draft with a giro type gets a new reference; its creditor and type stay.
    if (isSalesKind(draft.doc.kind) && !draft.doc.giroType.isEmpty()) {
        if (const auto line =
                paymentLine(draft.numberText, draft.doc.accountNumber, draft.doc.giroCreditor))
            draft.doc.giroReference = line->identifier;
    }
    return true;
}

SaveReply InvoiceEditor::save(Draft& draft, QDate today)
{
    Q_UNUSED(today);
    // The checks run in this order, and the first to fail ends the save. A returned line index
    // lets the form point at the offending line.
    Document& doc = draft.doc;

    // The number columns are read as posting reads them; nothing is saved that it cannot.
    if (const std::optional<LineRefusal> bad =
            checkLineNumbers(doc.lines, doc.discountColumn, session_.numberFormat)) {
        prompter_.warning(QString(), lineRefusalText(*bad, session_.language));
        return {SaveStatus::Refused, bad->line};
    }
    // A negative fee would lower the price; that is what a credit note is for.
    for (const auto& [fee, caption] : {std::pair{doc.vatFee, &caption::inv::FragtEksp},
                                       std::pair{doc.vatFreeFee, &caption::inv::MomsfritTillaeg}}) {
        // An unset fee is skipped, and zero is allowed.
        if (fee && fee->isNegative()) {
            prompter_.warning(QString(), t(msg::DocumentFeeNegative)
                                             .arg(tr(*caption, session_.language))
                                             .arg(amountText(*fee, session_.numberFormat)));
            return {SaveStatus::Refused};
        }
    }

    // The account column: whole numbers of chart accounts that take postings. A heading,
    // a sum account or a register account would end on the default account at posting.
    const size_t checked = std::min(doc.lines.size(), size_t(kCheckedAccountLines));
    // Only the first kCheckedAccountLines lines are checked, and blank account entries are
    // skipped.
    for (size_t i = 0; i < checked; ++i) {
        const QString entry = doc.lines[i].account.trimmed();
        if (entry.isEmpty())
            continue;
        bool ok = false;
        const qint64 number = entry.toLongLong(&ok);
        // Text such as "1100a" is refused together with its line index.
        if (!ok) {
            prompter_.warning(QString(), t(msg::LineAccountNotNumber));
            return {SaveStatus::Refused, int(i)};
        }
        // COALESCE makes a found row give a valid value even when Type is null, so an invalid
        // result is read as no chart row.
        const QVariant type =
            Sql(conn_, QStringLiteral("SELECT COALESCE(Type, '') FROM Finans WHERE Kontonummer = "
                                      ":N LIMIT 1"))
                .bind(QStringLiteral(":N"), number)
                .scalar();
        // The register is looked up only when the chart has no such number.
        const bool inRegister =
            !type.isValid() &&
            Sql(conn_, QStringLiteral("SELECT 1 FROM Kartotek WHERE KontonummerN = :N AND "
                                      "Original = 1 LIMIT 1"))
                .bind(QStringLiteral(":N"), number)
                .scalar()
                .isValid();
        const QString kind = type.toString().trimmed();
        // A chart account of any type other than the two excluded ones passes.
        if (type.isValid() && kind != u"TopOskr" && kind != u"Oskr")
            continue;
        // An excluded chart type, or a number found only in the register, is refused outright.
        if (type.isValid() || inRegister) {
            prompter_.warning(QString(), t(msg::LineAccountNotPostable).arg(entry).arg(i + 1));
            return {SaveStatus::Refused, int(i)};
        }
        // The number is in neither place: the user either sees it, through a note file that is
        // written and opened, or the save is refused.
        if (!prompter_.yesNo(QString(), t(msg::LineAccountNotInChartShow))) {
            prompter_.warning(QString(), t(msg::LineAccountMissing).arg(entry).arg(i + 1));
            return {SaveStatus::Refused, int(i)};
        }
        {
            const QString file = paths_.accFontFile(QStringLiteral("InvoiceAccountError.txt"));
            QSaveFile out(file);
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failed write leaves any earlier note in place.
            if (out.open(QIODevice::WriteOnly | QIODevice::Text)) {
                QTextStream s(&out);
                s << t(msg::LineAccountNotInChart) << '\n'
                  << t(msg::LineAccountExamine) << '\n'
                  << '\n'
                  << entry << "\n\n\n\n";
                s.flush();
            }
            if (!out.isOpen() || !out.commit()) {
                prompter_.error(QString(), t(msg::LineAccountFileNotWritten).arg(file));
                return {SaveStatus::Refused, int(i)};
            }
            if (openFile_)
                openFile_(file);
            // ShowAccount ends the save at the first unknown number, so later lines are not
            // checked.
            return {SaveStatus::ShowAccount, int(i)};
        }
    }

    // The number field.
    if (draft.numberText.trimmed().isEmpty())
        draft.numberText = draft.rememberedNumber;
    {
        // A blank field takes the remembered number. "0", "-3" or "12a" are refused, and the field
        // is restored.
        bool ok = false;
        const qint64 n = draft.numberText.trimmed().toLongLong(&ok);
        if (!ok || n < 1) {
            prompter_.warning(QString(), t(msg::WrongEncoding));
            draft.numberText = draft.rememberedNumber;
            return {SaveStatus::Refused};
        }
        // A new sales invoice always takes the counter's next number; a number typed
        // without a new series does not stand.
        if (!(draft.isNew && doc.kind == DocumentKind::SalesInvoice))
            doc.number = n;
        // The field is locked again, also when a new sales invoice kept its drawn number instead
        // of the typed one.
        draft.numberUnlocked = false;
    }

    // The giro line carries the number in eight digits.
    if (doc.kind == DocumentKind::SalesInvoice && !fitsPaymentIdentifier(doc.number)) {
        prompter_.warning(QString(), t(msg::DocumentNumberTooLongForGiro).arg(doc.number));
        return {SaveStatus::Refused};
    }
    // Terms without a date of their own never put the due date before the document.
    if (doc.date.isValid() && doc.dueDate.isValid() && doc.dueDate < doc.date) {
        // The order matters: due date and date are checked only when both are valid.
        prompter_.warning(QString(), t(msg::DocumentDueBeforeDate));
        return {SaveStatus::Refused};
    }

    // The fixed customer discount, once per document.
    if (draft.accountDiscount && !draft.accountDiscount->isZero() &&
        !offerFixedDiscount(doc.lines, draft.priceAdjust, doc.discountColumn,
                            draft.fixedDiscountAsked, context()))
        return {SaveStatus::Refused};

    // The figures the checks look at are those of the lines as they stand now.
    if (!calculateAllLines(doc.lines, doc.discountColumn, context()) || !calculate(draft))
        return {SaveStatus::ShowLines};
    // A draft with no amount text on any line is an error, whereas a net of zero only needs
    // confirming.
    if (!anyAmount(doc.lines)) {
        prompter_.error(QString(), t(msg::DocumentNetMissing));
        return {SaveStatus::ShowLines};
    }
    if (draft.totals->net.isZero() && !prompter_.yesNo(QString(), t(msg::DocumentNetZeroQuestion)))
        return {SaveStatus::ShowLines};
    // A negative total is refused even with non-negative fees, as when line amounts are negative.
    if (draft.totals->total.isNegative()) {
        prompter_.warning(QString(), t(msg::DocumentTotalNegative));
        return {SaveStatus::Refused};
    }

    // The information text is recommended, unless the layout row says not to ask.
    bool skipInfo = false;
    // The last layout row with the draft's layout name decides; with no match, the question is
    // asked.
    for (const LayoutRow& r : layoutRows(conn_))
        if (r.name == draft.layoutName)
            skipInfo = r.skipInfoQuestion();
    // Answering yes sends the user to the info text instead of saving, and no goes on.
    if (!skipInfo && doc.infoText.trimmed().isEmpty() &&
        prompter_.yesNo(QString(), t(msg::CashInfoTextQuestion)))
        return {SaveStatus::ShowInfoText};

    // The draft's layout choice is written into the document just before saving.
    doc.layout = draft.layoutName;
    doc.exchangeRate = draft.layoutRate;

    // Inside the transaction: a case named after the document number follows the number the
    // document is saved under, and a case not yet in the list is added to it.
    const QString proposed = draft.numberText;
    // Decided before saving, since the stored number may differ from the typed one. With
    // numberAsCase on, case "1042" with number text "1042", saved as 1043, becomes case "1043".
    const bool caseIsNumber = options_.numberAsCase && doc.caseName == proposed;
    const DocumentStore::WithinSave within = [&](Document& stored) {
        if (caseIsNumber)
            stored.caseName = QString::number(stored.number);
        const QString caseName = stored.caseName.trimmed();
        if (caseName.isEmpty())
            return;
        // A case name already in Sag is left alone, so each name is inserted once.
        const bool known = Sql(conn_, QStringLiteral("SELECT 1 FROM Sag WHERE Sag = :S LIMIT 1"))
                               .bind(QStringLiteral(":S"), caseName)
                               .scalar()
                               .isValid();
        if (!known)
            Sql(conn_, QStringLiteral("INSERT INTO Sag (Sag) VALUES (:S)"))
                .bind(QStringLiteral(":S"), caseName)
                .exec();
    };

    // A converted document is a new one of its kind in the books: a copy of a kept source
    // draws its number as any new document does and takes the next posting sequence number
    // as well; a converted source row is saved by its own path, which changes its kind.
    const bool converted = draft.convertedFrom.has_value();
    const DocumentStore::WithinSave withinConversion = [&](Document& stored) {
        within(stored);
        // Only a new document from a conversion that is not a sales invoice draws a posting
        // sequence number here.
        if (converted && draft.isNew && stored.kind != DocumentKind::SalesInvoice)
            store::Counters(conn_).nextPostingSequence();
    };
    // saveConverted handles a converted existing row, saveNew any new draft, and saveEdit the
    // rest; only saveNew gets the sequence-drawing callback.
    const SaveResult r =
        converted && !draft.isNew
            ? documents_->saveConverted(doc, *draft.convertedFrom, options_.minimumLines, within)
        : draft.isNew ? documents_->saveNew(doc, options_.minimumLines, withinConversion)
                      : documents_->saveEdit(doc, options_.minimumLines, within);
    // Any outcome but Saved leaves the draft's flags as they were, still new or converted.
    if (r.outcome != SaveOutcome::Saved)
        return {SaveStatus::Refused};
    draft.convertedFrom.reset();
    draft.isNew = false;
    // numberText is read back from doc, so the field shows the number the document carries once
    // the store returns.
    draft.numberText = QString::number(doc.number);
    return {SaveStatus::Saved};
}

} // namespace kolbrix::invoicing
