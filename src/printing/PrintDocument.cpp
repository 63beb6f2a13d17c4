/*
 * Builds the PrintDocument that page layout prints from a stored invoicing document.
 * composeDocument merges default captions with a layout row's own, takes the buyer and delivery
 * addresses from the register and the document, adds notes the law asks for, and formats lines and
 * per-rate VAT from the calculated totals or, without them, the stored ones. loadPrintDocument
 * loads a document and recalculates it with a prompter that declines everything, then hands the
 * stored document and the totals to composeDocument. sampleDocument picks the newest saved invoice
 * copy or a small fixed document, and missingRequiredContent and markedAsDraft check or mark a
 * finished document.
 */
#include "printing/PrintDocument.h"

#include "core/NumberFormat.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "invoicing/Calculation.h"
#include "invoicing/Document.h"
#include "invoicing/InvoiceEditor.h"
#include "invoicing/PaymentReference.h"
#include "ledger/Chart.h"
#include "printing/PrintCaptions.h"
#include "register/CompanyProfile.h"
#include "store/Connection.h"

#include <QVariant>

namespace kolbrix::printing
{

namespace cap = caption::print;
using invoicing::DocumentKind;
using store::Sql;

// Looks a caption up by its layout column name, such as "V6"; a column without one gives an empty
// string, not a default text.
QString PrintDocument::caption(const char* column) const
{
    const auto it = captions.find(QString::fromLatin1(column));
    return it == captions.end() ? QString() : it->second;
}

Seller sellerOf(const reg::ProfileRow& p)
{
    Seller s;
    // Every text field is trimmed, so blanks typed into the profile count as empty in
    // missingRequiredContent.
    s.name = p.companyName.trimmed();
    s.ved = p.ved.trimmed();
    s.address = p.address.trimmed();
    s.postCode = p.postCode.trimmed();
    s.city = p.city.trimmed();
    s.country = p.country.trimmed();
    s.phone = p.phone.trimmed();
    s.mobile = p.mobile.trimmed();
    s.fax = p.fax.trimmed();
    s.email = p.email.trimmed();
    s.seNumber = p.seNumber.trimmed();
    // The CVR is kept only when reg::cvrNumber accepts it; otherwise it stays empty and is then
    // reported as missing.
    s.cvr = reg::cvrNumber(p.cvr).value_or(QString());
    s.bankAccount = p.bankAccount.trimmed();
    s.pbs = p.pbs.trimmed();
    s.giro = p.giro.trimmed();
    s.footnote = p.footnote.trimmed();
    s.logo = p.logo.trimmed();
    // Logo position and size come from text; text that is not a number gives 0.
    s.logoTop = p.logoTop.toDouble();
    s.logoLeft = p.logoLeft.toDouble();
    s.logoHeight = p.logoHeight.toDouble();
    s.logoWidth = p.logoWidth.toDouble();
    s.logoFit = p.logoFit;
    return s;
}

QStringList missingRequiredContent(const PrintDocument& doc)
{
    QStringList missing;
    // Only invoices and credit notes are checked; every other kind returns an empty list.
    const bool fullInvoice = doc.kind == PrintKind::Invoice || doc.kind == PrintKind::CreditNote;
    if (!fullInvoice)
        return missing;
    const Seller& s = doc.seller;
    if (s.name.isEmpty())
        missing << tr(cap::SellerName, doc.language);
    // Any one of address, post code or city is enough for the address to count as present.
    if (s.address.isEmpty() && s.postCode.isEmpty() && s.city.isEmpty())
        missing << tr(cap::SellerAddress, doc.language);
    if (s.cvr.isEmpty())
        missing << tr(cap::SellerCvr, doc.language);
    return missing;
}

PrintDocument markedAsDraft(PrintDocument doc)
{
    // A Danish title "Faktura" becomes "Faktura - KLADDE".
    doc.title += QStringLiteral(" - ") + tr(cap::Kladde, doc.language);
    return doc;
}

namespace
{

PrintKind printKindOf(DocumentKind kind, bool deliveryNote)
{
    // The delivery-note flag wins over the document's kind, so any kind can print as a delivery
    // note.
    if (deliveryNote)
        return PrintKind::DeliveryNote;
    switch (kind) {
    case DocumentKind::SalesInvoice:
        return PrintKind::Invoice;
    case DocumentKind::CreditNote:
        return PrintKind::CreditNote;
    case DocumentKind::Offer:
        return PrintKind::Offer;
    case DocumentKind::Order:
        return PrintKind::Order;
    case DocumentKind::PurchaseInvoice:
        return PrintKind::PurchaseInvoice;
    case DocumentKind::PurchaseCreditNote:
        return PrintKind::PurchaseCreditNote;
    }
    // A kind not handled above prints as an invoice.
    return PrintKind::Invoice;
}

const MessageText& titleOf(PrintKind kind)
{
    switch (kind) {
    case PrintKind::Invoice:
        return cap::Faktura;
    case PrintKind::CreditNote:
        return cap::Kreditnota;
    case PrintKind::Offer:
        return cap::Tilbud;
    case PrintKind::Order:
        return cap::Ordre;
    case PrintKind::DeliveryNote:
        return cap::Foelgeseddel;
    case PrintKind::PurchaseInvoice:
        return cap::Koebsfaktura;
    case PrintKind::PurchaseCreditNote:
        return cap::Koebskreditnota;
    }
    return cap::Faktura;
}

// The captions a page prints where the layout row leaves one empty, numbered as the layout
// rows number them: 2 number, 3 date, 4 customer, 5 page, 6 reference, 7 case,
// 8 requisition, 9 terms, 10 due date, 11 currency; 12-18 the columns (19 the VAT rate, which
// the rows leave empty); V1 net, V2 fee, V3 VAT-free surcharge, V4 taxable amount, V5 VAT,
// V6 total, V7 "pay by", V8 a closing line. A credit note's row has its corrected invoice
// at 9 and its terms at 10.
std::map<QString, QString> defaultCaptions(Language lang, PrintKind kind)
{
    // Slot 1 (the title), V6 and V8 have no entry here: composeDocument builds V6 from the
    // currency, and V8 stays empty unless a layout row sets it.
    const bool credit = kind == PrintKind::CreditNote;
    const std::pair<const char*, const MessageText*> table[] = {
        {"2", &cap::Nummer},
        {"3", &cap::Dato},
        {"4", &cap::Kundenr},
        {"5", &cap::Side},
        {"6", &cap::DeresRef},
        {"7", &cap::Sag},
        {"8", &cap::Rekv},
        {"9", credit ? &cap::VedrFaktura : &cap::Betaling},
        {"10", credit ? &cap::Betaling : &cap::Forfald},
        {"11", &cap::Valuta},
        {"12", &cap::Varenr},
        {"13", &cap::Beskrivelse},
        {"14", &cap::Antal},
        {"15", &cap::Enhed},
        {"16", &cap::StkPris},
        {"17", &cap::Rabat},
        {"18", &cap::Beloeb},
        {"19", &cap::MomsPct},
        {"V1", &cap::Netto},
        {"V2", &cap::Gebyr},
        {"V3", &cap::Fragt},
        {"V4", &cap::Momsgrundlag},
        {"V5", &cap::Moms},
        {"V7", &cap::BetalesSenest},
    };
    std::map<QString, QString> m;
    for (const auto& [column, text] : table)
        m[QString::fromLatin1(column)] = tr(*text, lang);
    return m;
}

struct LayoutCaptions {
    std::map<QString, QString> texts;
    QString currency;
};

// The layout row the document names (`FakType`), else the kind's usual row, else none.
LayoutCaptions layoutCaptions(store::Connection& conn, const invoicing::Document& doc)
{
    // With no row named or found, the result is empty, with no texts and no currency, and the
    // caller keeps all of its defaults.
    LayoutCaptions c;
    QString name = doc.layout.trimmed();
    if (name.isEmpty()) {
        // defaultLayout chooses among all layout rows by the document's kind and may find none.
        const auto row = invoicing::defaultLayout(invoicing::layoutRows(conn), doc.kind);
        if (row)
            name = row->name;
    }
    if (name.isEmpty())
        return c;
    // When several rows share a name, ORDER BY Id LIMIT 1 takes the one with the lowest Id.
    Sql q(conn, QStringLiteral("SELECT * FROM Langui WHERE Navn = :N ORDER BY Id LIMIT 1"));
    q.bind(QStringLiteral(":N"), name).exec();
    if (!q.next())
        return c;
    // Columns are named "1" to "19" and "V1" to "V8"; blank values are skipped so the matching
    // defaults stay in place.
    for (int i = 1; i <= 19; ++i) {
        const QString column = QString::number(i);
        const QString v = q.value(column).toString().trimmed();
        if (!v.isEmpty())
            c.texts[column] = v;
    }
    for (int i = 1; i <= 8; ++i) {
        const QString column = QStringLiteral("V%1").arg(i);
        const QString v = q.value(column).toString().trimmed();
        if (!v.isEmpty())
            c.texts[column] = v;
    }
    // An empty A2 later becomes DKK.
    c.currency = q.value(QStringLiteral("A2")).toString().trimmed();
    return c;
}

QString dateText(const QDate& d)
{
    // Dates print as day-month-year with dashes; an invalid or null date prints as nothing.
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

} // namespace

PrintDocument composeDocument(store::Connection& conn, const invoicing::Document& doc,
                              const std::optional<invoicing::InvoiceTotals>& totals,
                              const Session& session, bool deliveryNote)
{
    const NumberFormat fmt = session.numberFormat;
    // money reformats a typed amount in the session's number format; text that does not read as a
    // number is printed as typed, only trimmed.
    auto money = [&](const QString& typed) {
        const auto a = readNumberValue(typed, fmt);
        return a ? formatAmount(*a, fmt, true) : typed.trimmed();
    };
    auto moneyOf = [&](Amount a) { return formatAmount(a, fmt, true); };

    PrintDocument p;
    p.language = session.language;
    p.format = fmt;
    p.kind = printKindOf(doc.kind, deliveryNote);
    p.captions = defaultCaptions(session.language, p.kind);
    const LayoutCaptions layout = layoutCaptions(conn, doc);
    // The layout's texts replace the defaults column by column, leaving the other defaults in
    // place.
    for (const auto& [column, text] : layout.texts)
        p.captions[column] = text;
    // A layout row carries the title of an invoice or a credit note; the other kinds keep
    // their own, so that an offer does not print as an invoice.
    const auto own = layout.texts.find(QStringLiteral("1"));
    // A layout title is used only for invoices and credit notes; every other kind gets its own
    // title in the session language.
    p.title = own != layout.texts.end() &&
                      (p.kind == PrintKind::Invoice || p.kind == PrintKind::CreditNote)
                  ? own->second
                  : tr(titleOf(p.kind), session.language);
    p.currency = layout.currency.isEmpty() ? QStringLiteral("DKK") : layout.currency;
    // V6 is built only when neither the defaults nor the layout row gave it, e.g. "Total EUR" when
    // the row's currency is EUR.
    if (p.captions.find(QStringLiteral("V6")) == p.captions.end())
        p.captions[QStringLiteral("V6")] = tr(cap::Total, session.language) + u' ' + p.currency;

    // A number of 0 or less marks an unnumbered document and prints as empty.
    p.number = doc.number > 0 ? QString::number(doc.number) : QString();
    p.date = dateText(doc.date);
    p.dueDate = dateText(doc.dueDate);
    p.customerNumber = doc.accountNumber.trimmed();
    p.terms = doc.terms.trimmed();
    p.customerRef = doc.customerRef.trimmed();
    // "<Ingen>" is the chooser's way of saying no case; it is nothing to print.
    p.caseName = doc.caseName.trimmed() == QLatin1String(ledger::kNoCase) ? QString()
                                                                          : doc.caseName.trimmed();
    p.requisition = doc.requisition.trimmed();
    p.infoText = doc.infoText.trimmed();
    p.accountName = doc.accountName.trimmed();
    // The buyer is the register's account at its main address; the document's own address
    // (copied from the account's delivery address, editable) is where the goods go.
    QString buyer, mainAddress, mainTown, mainCountry, buyerVat;
    // A parentId of 0 or less, or one with no register row, leaves every buyer field empty, so the
    // fallbacks below apply.
    if (doc.parentId > 0) {
        store::Sql q(conn, QStringLiteral("SELECT Firmanavn, Adressehoved, "
                                          "Postnummerhovedadresse, Byhovedadresse, "
                                          "Landhovedadresse, \"Se-nummer\" FROM Kartotek "
                                          "WHERE ID = :id"));
        q.bind(QStringLiteral(":id"), doc.parentId).exec();
        if (q.next()) {
            buyer = q.value(0).toString().trimmed();
            mainAddress = q.value(1).toString().trimmed();
            // Post code and city are joined by a space and trimmed, so a missing city leaves just
            // "8000" with no stray space.
            mainTown = (q.value(2).toString().trimmed() + u' ' + q.value(3).toString().trimmed())
                           .trimmed();
            mainCountry = q.value(4).toString().trimmed();
            buyerVat = q.value(5).toString().trimmed();
        }
    }
    const QString deliveryName = doc.invoiceName.trimmed();
    const QString deliveryAddress = doc.invoiceAddress.trimmed();
    const QString deliveryTown =
        (doc.invoicePostCode.trimmed() + u' ' + doc.invoiceCity.trimmed()).trimmed();
    const QString deliveryCountry = doc.invoiceCountry.trimmed();
    // The buyer's name falls back from the register name to the document's name, then to the
    // account name.
    if (buyer.isEmpty())
        buyer = deliveryName.isEmpty() ? p.accountName : deliveryName;
    p.customerName = buyer;
    // lines drops carriage returns, splits on newlines and skips blank parts, so "A\r\n\nB" gives
    // the two lines "A" and "B".
    const auto lines = [](const QString& name, const QString& address, const QString& town,
                          const QString& country) {
        QStringList out;
        for (const QString& l : {name, address, town, country})
            for (const QString& part : QString(l).remove(u'\r').split(u'\n'))
                if (!part.trimmed().isEmpty())
                    out << part.trimmed();
        return out;
    };
    const bool hasMain = !mainAddress.isEmpty() || !mainTown.isEmpty();
    const bool hasDelivery = !deliveryAddress.isEmpty() || !deliveryTown.isEmpty();
    // The main address is used when the account has one, and also when neither address exists,
    // which leaves just the name and country.
    if (hasMain || !hasDelivery) {
        p.customerAddress = lines(buyer, mainAddress, mainTown, mainCountry);
        const auto same = [](const QString& a, const QString& b) {
            return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
        };
        // A separate delivery address prints only when its address or town differs from the main
        // one, ignoring case and spacing; its name is left off when empty or the same as the
        // buyer's.
        if (hasDelivery && (!same(deliveryAddress, mainAddress) || !same(deliveryTown, mainTown)))
            p.deliveryAddress = lines(
                deliveryName.isEmpty() || same(deliveryName, buyer) ? QString() : deliveryName,
                deliveryAddress, deliveryTown, deliveryCountry);
    } else {
        // An account with no main address: the document's address is all there is.
        p.customerAddress = lines(buyer, deliveryAddress, deliveryTown, deliveryCountry);
    }
    // What the law asks of the invoice beyond its lines: a delivery date that differs from
    // the document's, the invoice a credit note corrects, and on a sale without Danish VAT
    // to a business in another EU country the buyer's VAT number and why no VAT is charged.
    QStringList notes;
    // A delivery date on the same day as the document date adds no note.
    if (doc.deliveryDate.isValid() && doc.deliveryDate != doc.date)
        notes << tr(cap::Leveringsdato, session.language).arg(dateText(doc.deliveryDate));
    if (doc.kind == invoicing::DocumentKind::CreditNote && doc.creditedInvoice > 0) {
        // The credited invoice's date is taken from the oldest saved invoice copy with that
        // number; only the first ten characters are read, as an ISO date.
        const QVariant invoiceDate =
            store::Sql(conn, QStringLiteral("SELECT \"Dato for kasserapport\" FROM Kartotek "
                                            "WHERE N3 = :n AND ID <> 1 AND FakturaKopi = 1 AND ") +
                                 invoicing::kindCondition(invoicing::DocumentKind::SalesInvoice) +
                                 QStringLiteral(" ORDER BY ID LIMIT 1"))
                .bind(QStringLiteral(":n"), doc.creditedInvoice)
                .scalar();
        const QString when =
            dateText(QDate::fromString(invoiceDate.toString().left(10), Qt::ISODate));
        const QString number = QString::number(doc.creditedInvoice);
        p.correctsInvoice =
            when.isEmpty() ? number : tr(cap::FakturaAf, session.language).arg(number, when);
        notes << tr(cap::KreditnotaTil, session.language).arg(number, when).trimmed();
    }
    // An empty country counts as Danish, so a buyer without a country never gets the EU note.
    const auto danish = [](const QString& country) {
        return country.isEmpty() || QStringList{QStringLiteral("DK"), QStringLiteral("Danmark"),
                                                QStringLiteral("Denmark")}
                                        .contains(country, Qt::CaseInsensitive);
    };
    // No VAT means the document does not calculate VAT, or its calculated VAT is zero, or, without
    // totals, its stored VAT is absent or zero.
    const bool noVat = !doc.calculateVat || (totals && totals->vat.isZero()) ||
                       (!totals && doc.vat.value_or(Amount()).isZero());
    // The note needs all four: a buyer VAT number, a main country not counted as Danish, no VAT,
    // and a sales kind.
    if (!buyerVat.isEmpty() && !danish(mainCountry) && noVat && invoicing::isSalesKind(doc.kind)) {
        p.buyerVatNumber = buyerVat;
        notes << tr(cap::EuSalgNote, session.language);
    }
    if (!notes.isEmpty())
        p.infoText = (notes.join(u'\n') + u'\n' + p.infoText).trimmed();
    p.discountColumn = doc.discountColumn;
    p.paymentId = doc.giroReference.trimmed();
    p.cardType = doc.giroType.trimmed();
    p.creditor = doc.giroCreditor.trimmed();
    // A sales invoice saved before its payment reference was kept gets it as saving would.
    if (p.kind == PrintKind::Invoice && p.paymentId.isEmpty() && doc.number > 0)
        if (const auto id = invoicing::paymentIdentifier(p.number, doc.accountNumber))
            p.paymentId = *id;
    // A document with no card type gets the fixed default below.
    if (p.cardType.isEmpty())
        p.cardType = QStringLiteral("+71<");

    // The VAT per rate from the calculation: each line's VAT at its own rate; the VAT fee
    // is charged at the default rate.
    std::map<Amount, std::pair<Amount, Amount>> shares; // rate -> (base, VAT)
    // Blank lines are skipped, but i still counts them, so lineVat[i] stays matched to
    // doc.lines[i].
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const invoicing::InvoiceLine& l = doc.lines[i];
        if (l.text.trimmed().isEmpty() && l.quantity.trimmed().isEmpty() &&
            l.price.trimmed().isEmpty() && l.amount.trimmed().isEmpty() &&
            l.item.trimmed().isEmpty())
            continue;
        PrintLine pl;
        pl.item = l.item.trimmed();
        pl.text = l.text.trimmed();
        pl.quantity = l.quantity.trimmed();
        pl.unit = l.unit.trimmed();
        pl.price = money(l.price);
        pl.discount = l.discount.trimmed();
        pl.amount = money(l.amount);
        pl.value = readNumberValue(l.amount, fmt);
        if (totals && doc.calculateVat) {
            // An empty rate means the default rate; a rate or amount that does not read as a
            // number keeps the line out of shares and leaves its rate column empty.
            const auto rate = l.vatRate.trimmed().isEmpty()
                                  ? std::optional<Amount>(totals->defaultRate)
                                  : readNumberValue(l.vatRate, fmt);
            const auto amount = readNumberValue(l.amount, fmt);
            if (rate && amount) {
                pl.vatRate = formatAmount(*rate, fmt, false);
                auto& s = shares[*rate];
                s.first += *amount;
                // The guard keeps a lineVat list shorter than the lines from being read past its
                // end.
                if (i < totals->lineVat.size())
                    s.second += totals->lineVat[i];
            }
        }
        p.lines.push_back(pl);
    }
    if (totals) {
        // The VAT fee joins the share at the default rate, adding both its base and its VAT.
        if (doc.calculateVat && totals->vatFee != Amount()) {
            auto& s = shares[totals->defaultRate];
            s.first += totals->vatFee;
            s.second += totals->feeVat;
        }
        Amount base;
        // std::map orders shares by rate, so the VAT summary lists the lowest rate first; vatBase
        // is the sum of every share's base, e.g. 800 at 25 % plus 200 at 0 % gives 1000.
        for (const auto& [rate, s] : shares) {
            p.vatShares.push_back(
                {formatAmount(rate, fmt, false), moneyOf(s.first), moneyOf(s.second)});
            base += s.first;
        }
        p.vatBase = moneyOf(base);
        p.defaultVatRate = formatAmount(totals->defaultRate, fmt, false);
        p.net = moneyOf(totals->net);
        p.vat = moneyOf(totals->vat);
        p.total = moneyOf(totals->total);
        if (totals->vatFee != Amount())
            p.vatFee = moneyOf(totals->vatFee);
        if (totals->vatFreeFee != Amount())
            p.vatFreeFee = moneyOf(totals->vatFreeFee);
    } else {
        // Without totals, stored amounts are formatted when present; otherwise their stored text
        // prints as it is.
        p.net = doc.net ? moneyOf(*doc.net) : doc.netText;
        p.vat = doc.vat ? moneyOf(*doc.vat) : doc.vatText;
        p.total = doc.total ? moneyOf(*doc.total) : doc.totalText;
    }

    // When no profile loads, the seller stays empty, and missingRequiredContent then reports every
    // seller field.
    if (const auto profile = reg::loadProfile(conn))
        p.seller = sellerOf(*profile);
    return p;
}

namespace
{
// The calculation's questions are not asked when printing: a document that does not
// calculate prints with its stored totals.
class SilentPrompter : public Prompter
{
public:
    // Every question is answered No and every request for input gets nothing, so printing never
    // stops to ask.
    Answer ask(const QString&, const QString&, MessageIcon, Buttons) override { return Answer::No; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};
} // namespace

std::optional<PrintDocument> loadPrintDocument(store::Connection& conn, const store::Paths& paths,
                                               const QString& dataFolder, const Session& session,
                                               qint64 id, bool deliveryNote)
{
    SilentPrompter silent;
    invoicing::InvoiceEditor editor(conn, paths, dataFolder, silent, session);
    // An id that does not load gives no document.
    std::optional<invoicing::Document> doc = editor.documents().load(id);
    if (!doc)
        return std::nullopt;
    invoicing::Draft draft;
    draft.isNew = false;
    draft.doc = *doc;
    draft.numberText = QString::number(doc->number);
    std::optional<invoicing::InvoiceTotals> totals;
    // When calculate fails, totals stay empty and composeDocument falls back to the document's
    // stored amounts.
    if (editor.calculate(draft))
        totals = draft.totals;
    // The calculation rewrites the line amounts as it reads them; the stored document is
    // what prints, so only the totals are taken from it.
    return composeDocument(conn, *doc, totals, session, deliveryNote);
}

PrintDocument sampleDocument(store::Connection& conn, const store::Paths& paths,
                             const Session& session)
{
    // The newest saved invoice copy, leaving out ID 1, serves as the sample.
    const QVariant last =
        Sql(conn, QStringLiteral("SELECT ID FROM Kartotek WHERE FakturaKopi = 1 AND ID <> 1 "
                                 "ORDER BY ID DESC LIMIT 1"))
            .scalar();
    if (last.isValid())
        if (std::optional<PrintDocument> doc =
                loadPrintDocument(conn, paths, QString(), session, last.toLongLong()))
            return *doc;
    PrintDocument doc;
    // The fallback's texts are fixed in Danish whatever the session's language.
    doc.title = QStringLiteral("Faktura");
    doc.number = QStringLiteral("1");
    doc.net = doc.vat = doc.total = QStringLiteral("0,00");
    doc.captions = {{"V1", "Subtotal"}, {"V5", "Moms"}, {"V6", "Total DKK"}};
    return doc;
}

} // namespace kolbrix::printing
