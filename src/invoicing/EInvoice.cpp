/*
 * Builds an invoice or credit note as UBL XML from a stored sales document, writes it to a new
 * file and, when sending, attaches it to the document as a voucher. loadEInvoiceSource gathers the
 * document, the seller profile, the buyer account, the VAT rates and the ledger VAT-code lookup
 * into an EInvoiceSource. composeEInvoice reruns the program's own totals calculation, derives
 * party identifiers, line VAT categories, charges and the VAT breakdown, and writes the XML.
 * writeEInvoice chains these with writeNewFile, and sendEInvoice adds the attachment, removing the
 * file again when the store fails. Each failure comes back as translated refusal text in the
 * outcome, never as a message box.
 */
#include "invoicing/EInvoice.h"

#include "core/Prompter.h"
#include "invoicing/Calculation.h"
#include "invoicing/EInvoiceCaptions.h"
#include "invoicing/PaymentReference.h"
#include "ledger/Vouchers.h"
#include "store/Connection.h"
#include "store/StoreError.h"
#include "vat/VatRates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <map>
#include <vector>

namespace kolbrix::invoicing
{

namespace cap = caption::einv;

namespace
{

QString t(const MessageText& m, Language lang)
{
    return tr(m, lang);
}

// Keeps the calculation's one error instead of showing it.
class KeepingPrompter : public Prompter
{
public:
    // Each message overwrites said, so only the last one survives. A yes/no question is answered
    // No, and anything else Ok.
    Answer ask(const QString&, const QString& text, MessageIcon, Buttons buttons) override
    {
        said = text.trimmed();
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        // Declines every input request.
        return std::nullopt;
    }
    QString said;
};

// Two decimals, a full stop, no grouping: the amounts of the document.
QString money(Amount a)
{
    return formatAmount(a.roundedToCents(), NumberFormat::US, false);
}

// Quantities, prices and rates with the decimals they have (at most four), no trailing zeros.
QString decimal(Amount a)
{
    // Works on the value in ten-thousandths, with the sign handled apart. Example: -0.5 is -5000,
    // giving whole 0 and fraction 5000, padded to "5000" and trimmed to "5", so the result is
    // "-0.5".
    const std::int64_t v = a.tenThousandths();
    const std::int64_t whole = (v < 0 ? -v : v) / Amount::Scale;
    std::int64_t frac = (v < 0 ? -v : v) % Amount::Scale;
    QString s = (v < 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (frac != 0) {
        // Zero-padding to four digits keeps the leading zeros. For example, a fraction of 50
        // becomes "0050", then "005", giving x.005.
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(u'0'))
            f.chop(1);
        s += u'.' + f;
    }
    return s;
}

// --- countries and identifiers -------------------------------------------------------------

// The ISO code of a country as the register holds it: a two-letter code, or one of the
// names Danish users write. Nothing for a name not known.
std::optional<QString> countryCode(const QString& text)
{
    const QString s = text.trimmed().toUpper();
    static const QRegularExpression twoLetters(QStringLiteral("^[A-Z]{2}$"));
    // Any two capital letters pass as a code without being checked; only UK is mapped, to GB.
    if (twoLetters.match(s).hasMatch())
        return s == u"UK" ? QStringLiteral("GB") : s;
    static const std::map<QString, const char*> names = {
        {QStringLiteral("DANMARK"), "DK"},        {QStringLiteral("DENMARK"), "DK"},
        {QStringLiteral("SVERIGE"), "SE"},        {QStringLiteral("SWEDEN"), "SE"},
        {QStringLiteral("NORGE"), "NO"},          {QStringLiteral("NORWAY"), "NO"},
        {QStringLiteral("TYSKLAND"), "DE"},       {QStringLiteral("GERMANY"), "DE"},
        {QStringLiteral("DEUTSCHLAND"), "DE"},    {QStringLiteral("FINLAND"), "FI"},
        {QStringLiteral("HOLLAND"), "NL"},        {QStringLiteral("NEDERLANDENE"), "NL"},
        {QStringLiteral("NETHERLANDS"), "NL"},    {QStringLiteral("FRANKRIG"), "FR"},
        {QStringLiteral("FRANCE"), "FR"},         {QStringLiteral("POLEN"), "PL"},
        {QStringLiteral("POLAND"), "PL"},         {QStringLiteral("BELGIEN"), "BE"},
        {QStringLiteral("BELGIUM"), "BE"},        {QStringLiteral("SPANIEN"), "ES"},
        {QStringLiteral("SPAIN"), "ES"},          {QStringLiteral("ITALIEN"), "IT"},
        {QStringLiteral("ITALY"), "IT"},          {QStringLiteral("ØSTRIG"), "AT"},
        {QStringLiteral("AUSTRIA"), "AT"},        {QStringLiteral("ISLAND"), "IS"},
        {QStringLiteral("ICELAND"), "IS"},        {QStringLiteral("ENGLAND"), "GB"},
        {QStringLiteral("STORBRITANNIEN"), "GB"}, {QStringLiteral("UNITED KINGDOM"), "GB"},
    };
    // Names are matched on the trimmed, upper-cased text, so case does not matter but spelling
    // must be exact.
    const auto it = names.find(s);
    if (it == names.end())
        return std::nullopt;
    return QString::fromLatin1(it->second);
}

// A VAT number without blanks, dots and dashes, upper case.
QString compact(const QString& text)
{
    QString s = text.toUpper();
    // Whitespace, dots and hyphens are removed, so "dk 12.34-56" becomes "DK123456".
    s.remove(QRegularExpression(QStringLiteral("[\\s.\\-]")));
    return s;
}

// The electronic address schemes of buyers by the country of their VAT number.
const std::map<QString, const char*>& vatSchemes()
{
    // Keyed by VAT prefix, so Greece appears under both EL and GR. DK, NO and SE are handled in
    // buyerIds before this lookup.
    static const std::map<QString, const char*> m = {
        {QStringLiteral("AT"), "9914"}, {QStringLiteral("BE"), "9925"},
        {QStringLiteral("BG"), "9926"}, {QStringLiteral("CY"), "9928"},
        {QStringLiteral("CZ"), "9929"}, {QStringLiteral("DE"), "9930"},
        {QStringLiteral("EE"), "9931"}, {QStringLiteral("GB"), "9932"},
        {QStringLiteral("EL"), "9933"}, {QStringLiteral("GR"), "9933"},
        {QStringLiteral("HR"), "9934"}, {QStringLiteral("IE"), "9935"},
        {QStringLiteral("LT"), "9937"}, {QStringLiteral("LU"), "9938"},
        {QStringLiteral("LV"), "9939"}, {QStringLiteral("MT"), "9943"},
        {QStringLiteral("NL"), "9944"}, {QStringLiteral("PL"), "9945"},
        {QStringLiteral("PT"), "9946"}, {QStringLiteral("RO"), "9947"},
        {QStringLiteral("SI"), "9949"}, {QStringLiteral("SK"), "9950"},
        {QStringLiteral("ES"), "9920"}, {QStringLiteral("FR"), "9957"},
        {QStringLiteral("HU"), "9910"}, {QStringLiteral("IT"), "0211"},
        {QStringLiteral("FI"), "0213"}, {QStringLiteral("CH"), "9927"},
    };
    return m;
}

struct PartyIds {
    QString country;
    QString endpointScheme, endpoint;
    QString vatId;                // with its country prefix; empty when none
    QString legalScheme, legalId; // the CVR of a Danish party
};

// The buyer's address and identifiers from its VAT number and country. Nothing, with the
// refusal set, when the customer cannot be addressed.
std::optional<PartyIds> buyerIds(const QString& vatNumber, const QString& countryText,
                                 const QString& name, Language lang, QString& refusal)
{
    PartyIds ids;
    const QString vat = compact(vatNumber);
    // A compacted VAT number that begins with two letters is read as a country prefix followed by
    // the rest.
    static const QRegularExpression prefixed(QStringLiteral("^([A-Z]{2})([0-9A-Z]+)$"));
    const QRegularExpressionMatch pm = prefixed.match(vat);
    // The country text takes precedence over the VAT prefix, and with neither one the buyer is
    // taken as Danish. A prefix of EL becomes GR for the address.
    if (!countryText.trimmed().isEmpty()) {
        const std::optional<QString> c = countryCode(countryText);
        if (!c) {
            refusal = t(cap::UkendtLand, lang).arg(countryText.trimmed());
            return std::nullopt;
        }
        ids.country = *c;
    } else if (pm.hasMatch()) {
        ids.country = pm.captured(1) == u"EL" ? QStringLiteral("GR") : pm.captured(1);
    } else {
        ids.country = QStringLiteral("DK"); // the register's customers are Danish by default
    }
    // A buyer without a VAT number cannot be given an electronic address in any country. An
    // unknown country text is reported before this check.
    if (vat.isEmpty()) {
        refusal = t(cap::IntetKundenummer, lang).arg(name);
        return std::nullopt;
    }
    if (ids.country == u"DK") {
        // The untreated VAT text is handed to reg::cvrNumber. The CVR it yields serves as the
        // endpoint, as the legal ID and, with DK before it, as the VAT ID.
        const std::optional<QString> cvr = reg::cvrNumber(vatNumber);
        if (!cvr) {
            refusal = t(cap::ForkertCvr, lang).arg(vatNumber.trimmed());
            return std::nullopt;
        }
        ids.endpointScheme = ids.legalScheme = QStringLiteral("0184");
        ids.endpoint = ids.legalId = *cvr;
        ids.vatId = QStringLiteral("DK") + *cvr;
        return ids;
    }
    // The VAT ID and the scheme lookup use EL for Greece, while the address uses GR. Without a
    // prefix, the country's prefix is put in front: for example, "123" with country DE gives
    // DE123.
    const QString vatCountry = ids.country == u"GR" ? QStringLiteral("EL") : ids.country;
    const QString digits = pm.hasMatch() ? pm.captured(2) : vat;
    ids.vatId = pm.hasMatch() ? vat : vatCountry + vat;
    if (ids.country == u"NO") {
        // A Norwegian VAT number is the organisation number with "MVA" after it.
        QString org = digits;
        // Example: "NO123MVA" gives the digits "123MVA", the endpoint "123" and the VAT ID rebuilt
        // as "NO123MVA". A number typed without MVA has it added.
        org.remove(QStringLiteral("MVA"));
        ids.endpointScheme = QStringLiteral("0192");
        ids.endpoint = org;
        ids.vatId = QStringLiteral("NO") + org + QStringLiteral("MVA");
        return ids;
    }
    if (ids.country == u"SE") {
        // The Swedish VAT number is the organisation number with "01" after it.
        ids.endpointScheme = QStringLiteral("0007");
        // Only a 12-character number ending in 01 is cut to its first 10 characters; any other
        // form is used whole. The VAT ID set above is kept.
        ids.endpoint =
            digits.size() == 12 && digits.endsWith(QStringLiteral("01")) ? digits.left(10) : digits;
        return ids;
    }
    const auto scheme = vatSchemes().find(vatCountry);
    if (scheme == vatSchemes().end()) {
        refusal = t(cap::IngenAdresseordning, lang).arg(ids.country);
        return std::nullopt;
    }
    // Every other country uses its full VAT ID, prefix included, as the endpoint. A country with
    // no entry in the scheme table is refused above.
    ids.endpointScheme = QString::fromLatin1(scheme->second);
    ids.endpoint = ids.vatId;
    return ids;
}

// --- the figures of the document -----------------------------------------------------------

struct Category {
    VatCategory code = VatCategory::S;
    Amount rate;
    // Ordering by code, then by rate, makes the breakdown map gather every line with the same
    // category and rate into one subtotal.
    bool operator<(const Category& o) const
    {
        return code != o.code ? code < o.code : rate < o.rate;
    }
};

struct Line {
    int number = 0; // the line's place in the document, for refusals
    QString name, unit, item;
    Amount quantity, price, amount;
    Amount adjustment; // amount less quantity × price: a discount (below 0) or a surcharge
    QString discountText;
    Category category;
};

struct Charge {
    QString reason;
    Amount amount;
    Category category;
};

// Only E, K, AE and G get a reason text; every other category gets an empty one, so no reason
// element is written.
QString exemptionReason(VatCategory c, Language lang)
{
    switch (c) {
    case VatCategory::E:
        return t(cap::Momsfritaget, lang);
    case VatCategory::K:
        return t(cap::EuLevering, lang);
    case VatCategory::AE:
        return t(cap::OmvendtBetalingspligt, lang);
    case VatCategory::G:
        return t(cap::Eksport, lang);
    default:
        return {};
    }
}

// E has a reason text but no code here, so only the reason is written for it.
QString exemptionCode(VatCategory c)
{
    switch (c) {
    case VatCategory::K:
        return QStringLiteral("VATEX-EU-IC");
    case VatCategory::AE:
        return QStringLiteral("VATEX-EU-AE");
    case VatCategory::G:
        return QStringLiteral("VATEX-EU-G");
    default:
        return {};
    }
}

// The unit codes of the usual Danish unit words; a piece for anything else.
QString unitCode(const QString& unit)
{
    // The unit is lower-cased and its dots are removed, so "Stk." and "STK" both match "stk". An
    // unknown or empty unit falls back to H87, the same code stk gets.
    const QString u = unit.trimmed().toLower().remove(u'.');
    static const std::map<QString, const char*> codes = {
        {QStringLiteral("stk"), "H87"},   {QStringLiteral("styk"), "H87"},
        {QStringLiteral("pcs"), "H87"},   {QStringLiteral("t"), "HUR"},
        {QStringLiteral("time"), "HUR"},  {QStringLiteral("timer"), "HUR"},
        {QStringLiteral("hours"), "HUR"}, {QStringLiteral("dag"), "DAY"},
        {QStringLiteral("dage"), "DAY"},  {QStringLiteral("m"), "MTR"},
        {QStringLiteral("meter"), "MTR"}, {QStringLiteral("m2"), "MTK"},
        {QStringLiteral("km"), "KMT"},    {QStringLiteral("kg"), "KGM"},
        {QStringLiteral("l"), "LTR"},     {QStringLiteral("liter"), "LTR"},
        {QStringLiteral("md"), "MON"},    {QStringLiteral("måned"), "MON"},
    };
    const auto it = codes.find(u);
    return QString::fromLatin1(it == codes.end() ? "H87" : it->second);
}

// --- writing -----------------------------------------------------------------------------

class Writer
{
public:
    Writer(QByteArray& out, QString currency) : w_(&out), currency_(std::move(currency))
    {
        // The output is indented by two spaces per level.
        w_.setAutoFormatting(true);
        w_.setAutoFormattingIndent(2);
    }
    QXmlStreamWriter& xml() { return w_; }
    // open() starts an element in the kUblCacNs namespace, and text() writes a leaf in kUblCbcNs.
    // Each open needs a matching close().
    void open(const char* name)
    {
        w_.writeStartElement(QLatin1String(kUblCacNs), QLatin1String(name));
    }
    void close() { w_.writeEndElement(); }
    void text(const char* name, const QString& value)
    {
        w_.writeTextElement(QLatin1String(kUblCbcNs), QLatin1String(name), value);
    }
    void textIf(const char* name, const QString& value)
    {
        // Blank values are left out, and the rest are written trimmed.
        if (!value.trimmed().isEmpty())
            text(name, value.trimmed());
    }
    void withAttr(const char* name, const char* attr, const QString& attrValue,
                  const QString& value)
    {
        w_.writeStartElement(QLatin1String(kUblCbcNs), QLatin1String(name));
        w_.writeAttribute(QLatin1String(attr), attrValue);
        w_.writeCharacters(value);
        w_.writeEndElement();
    }
    // Every amount carries the document currency as its currencyID and is written with two
    // decimals.
    void amount(const char* name, Amount a) { withAttr(name, "currencyID", currency_, money(a)); }
    // The exemption code and reason are written only when withReason is set, which only the tax
    // subtotals pass. Line and charge categories carry just the ID, the percent and the scheme.
    void taxCategory(const char* element, const Category& c, Language lang, bool withReason)
    {
        open(element);
        text("ID", vatCategoryCode(c.code));
        text("Percent", decimal(c.rate));
        if (withReason) {
            if (const QString code = exemptionCode(c.code); !code.isEmpty())
                text("TaxExemptionReasonCode", code);
            if (const QString why = exemptionReason(c.code, lang); !why.isEmpty())
                text("TaxExemptionReason", why);
        }
        open("TaxScheme");
        text("ID", QStringLiteral("VAT"));
        close();
        close();
    }

private:
    QXmlStreamWriter w_;
    QString currency_;
};

struct PartyText {
    QString name, street, postCode, city, country;
    QString phone, email;
    PartyIds ids;
};

void writeParty(Writer& w, const char* role, const PartyText& p)
{
    w.open(role);
    w.open("Party");
    // composeEInvoice fills the endpoint of both parties before they are written.
    w.withAttr("EndpointID", "schemeID", p.ids.endpointScheme, p.ids.endpoint);
    w.open("PartyName");
    w.text("Name", p.name);
    w.close();
    w.open("PostalAddress");
    w.textIf("StreetName", p.street);
    w.textIf("CityName", p.city);
    w.textIf("PostalZone", p.postCode);
    w.open("Country");
    w.text("IdentificationCode", p.ids.country);
    w.close();
    w.close();
    // Only a party with a VAT ID gets a tax scheme. The legal ID follows only where one is set,
    // which is for the seller and for a Danish buyer.
    if (!p.ids.vatId.isEmpty()) {
        w.open("PartyTaxScheme");
        w.text("CompanyID", p.ids.vatId);
        w.open("TaxScheme");
        w.text("ID", QStringLiteral("VAT"));
        w.close();
        w.close();
    }
    w.open("PartyLegalEntity");
    w.text("RegistrationName", p.name);
    if (!p.ids.legalId.isEmpty())
        w.withAttr("CompanyID", "schemeID", p.ids.legalScheme, p.ids.legalId);
    w.close();
    if (!p.phone.trimmed().isEmpty() || !p.email.trimmed().isEmpty()) {
        w.open("Contact");
        w.textIf("Telephone", p.phone);
        w.textIf("ElectronicMail", p.email);
        w.close();
    }
    w.close();
    w.close();
}

// The FI payment identifier when the document has one: card type, identifier, creditor.
struct FiPayment {
    QString cardType, identifier, creditor;
};
std::optional<FiPayment> fiPayment(const EInvoiceSource& src)
{
    const Document& d = src.doc;
    // Only the digits of the card type count, and an empty type means 71. For example, "+71" gives
    // "71", while "FI 73" gives "73" and is turned down below.
    QString type = d.giroType;
    type.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (type.isEmpty())
        type = QStringLiteral("71");
    // Only the card types that carry an identifier can be matched by the bank.
    if (type != u"71" && type != u"75")
        return std::nullopt;
    QString id = d.giroReference.trimmed();
    // Without a typed reference, the identifier is built from the document number and the account
    // number. One that cannot be built becomes empty and then fails the digit check.
    if (id.isEmpty())
        id = paymentIdentifier(QString::number(d.number), d.accountNumber).value_or(QString());
    // A creditor typed on the document is used when it passes reg::isCreditorNumber; otherwise the
    // seller profile's creditor is used.
    const QString creditor = reg::isCreditorNumber(d.giroCreditor.trimmed())
                                 ? d.giroCreditor.trimmed()
                                 : src.seller.creditorNumber.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{15,16}$"));
    // The identifier must be 15 or 16 digits and the creditor must be valid. Otherwise there is no
    // FI payment, and the caller falls back to a bank transfer or a plain payment means.
    if (!digits.match(id).hasMatch() || !reg::isCreditorNumber(creditor))
        return std::nullopt;
    return FiPayment{type, id, creditor};
}

// A Danish bank account written as registration number and account number ("1234 5678901").
std::optional<std::pair<QString, QString>> bankAccount(const QString& text)
{
    // Expects four digits, then a gap of non-digits, then 6 to 10 digits, with other characters
    // allowed around them. For example, "Reg 1234 konto 0012345678" yields 1234 and 0012345678.
    static const QRegularExpression re(QStringLiteral("^\\D*(\\d{4})\\D+(\\d{6,10})\\D*$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return std::make_pair(m.captured(1), m.captured(2));
}

} // namespace

QString vatCategoryCode(VatCategory c)
{
    switch (c) {
    case VatCategory::S:
        return QStringLiteral("S");
    case VatCategory::Z:
        return QStringLiteral("Z");
    case VatCategory::E:
        return QStringLiteral("E");
    case VatCategory::K:
        return QStringLiteral("K");
    case VatCategory::AE:
        return QStringLiteral("AE");
    case VatCategory::G:
        return QStringLiteral("G");
    }
    // Returns an empty code for a value outside the listed categories.
    return {};
}

// Accepts only a sales invoice or a credit note. The outcome holds either the XML with its totals
// or a refusal text.
EInvoiceOutcome composeEInvoice(const EInvoiceSource& src, NumberFormat fmt, Language lang)
{
    const Document& doc = src.doc;
    EInvoiceOutcome outcome;
    // Each refusal returns the outcome with only the refusal set and no invoice.
    auto refuse = [&](const QString& why) {
        outcome.refusal = why;
        return outcome;
    };
    if (doc.kind != DocumentKind::SalesInvoice && doc.kind != DocumentKind::CreditNote)
        return refuse(t(cap::IkkeSalgsdokument, lang));
    const bool credit = doc.kind == DocumentKind::CreditNote;

    // The program's own figures, as the document calculation makes them.
    InvoiceDocument in;
    in.lines = doc.lines;
    // The fees are turned back into text in the user's format, because calculateDocument reads its
    // figures as text.
    in.vatFee = doc.vatFee ? amountText(*doc.vatFee, fmt) : QString();
    in.vatFreeFee = doc.vatFreeFee ? amountText(*doc.vatFreeFee, fmt) : QString();
    in.calculateVat = doc.calculateVat;
    in.discountColumn = doc.discountColumn;
    in.salesRate = src.salesRate;
    in.accountVatText = src.defaultAccountVatText;
    // The calculation's messages go to keep; on failure, the last one is put into the refusal.
    KeepingPrompter keep;
    const std::optional<InvoiceTotals> totals = calculateDocument(in, {fmt, lang, &keep});
    if (!totals)
        return refuse(t(cap::TotalerUlaeselige, lang).arg(keep.said));

    // Seller.
    PartyText seller;
    // The seller needs a readable CVR and a company name. Its identifiers are always Danish
    // (scheme 0184, DK VAT ID), whatever its address country is.
    const std::optional<QString> cvr = reg::cvrNumber(src.seller.cvr);
    if (!cvr)
        return refuse(t(cap::IntetCvr, lang));
    seller.name = src.seller.companyName.trimmed();
    if (seller.name.isEmpty())
        return refuse(t(cap::IntetFirmanavn, lang));
    seller.street = src.seller.address;
    seller.postCode = src.seller.postCode;
    seller.city = src.seller.city;
    seller.phone = src.seller.phone;
    seller.email = src.seller.email;
    if (src.seller.country.trimmed().isEmpty()) {
        seller.ids.country = QStringLiteral("DK");
    } else if (const auto c = countryCode(src.seller.country)) {
        seller.ids.country = *c;
    } else {
        return refuse(t(cap::UkendtLand, lang).arg(src.seller.country.trimmed()));
    }
    seller.ids.endpointScheme = seller.ids.legalScheme = QStringLiteral("0184");
    seller.ids.endpoint = seller.ids.legalId = *cvr;
    seller.ids.vatId = QStringLiteral("DK") + *cvr;

    // Buyer: the name and address the document carries, the identifiers of its account.
    PartyText buyer;
    const reg::AccountRow& acc = src.buyer;
    // The name comes from the document's invoice name, then the account's company name, then the
    // account name copied onto the document.
    buyer.name = !doc.invoiceName.trimmed().isEmpty()   ? doc.invoiceName.trimmed()
                 : !acc.companyName.trimmed().isEmpty() ? acc.companyName.trimmed()
                                                        : doc.accountName.trimmed();
    // The document's address replaces the account's only as a whole, when its street is filled.
    // Its country is used only in that case, and only when it is set.
    const bool docAddress = !doc.invoiceAddress.trimmed().isEmpty();
    buyer.street = docAddress ? doc.invoiceAddress : acc.address;
    buyer.postCode = docAddress ? doc.invoicePostCode : acc.postCode;
    buyer.city = docAddress ? doc.invoiceCity : acc.city;
    const QString buyerCountry =
        docAddress && !doc.invoiceCountry.trimmed().isEmpty() ? doc.invoiceCountry : acc.country;
    buyer.email = acc.email;
    QString why;
    // The identifiers always come from the account's VAT number, whatever name and address the
    // document carries.
    const std::optional<PartyIds> ids =
        buyerIds(acc.vatNumber, buyerCountry, buyer.name, lang, why);
    if (!ids)
        return refuse(why);
    buyer.ids = *ids;

    // Lines: text lines without an amount carry nothing and are left out.
    std::vector<Line> lines;
    const Amount standardRate = src.salesRate.value_or(Amount());
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const InvoiceLine& l = doc.lines[i];
        const int number = int(i) + 1;
        const NumberText a = readNumberText(l.amount, fmt);
        const NumberText q = readNumberText(l.quantity, fmt);
        const NumberText p = readNumberText(l.price, fmt);
        const NumberText r = readNumberText(l.vatRate, fmt);
        // Any of the four numbers that is present but unreadable refuses the whole invoice, naming
        // the line number and its text.
        for (const auto& [n, text] : {std::pair{a, l.amount}, std::pair{q, l.quantity},
                                      std::pair{p, l.price}, std::pair{r, l.vatRate}})
            if (n.bad())
                return refuse(t(cap::LinjeUlaeselig, lang).arg(number).arg(text.trimmed()));
        // Lines without an amount are skipped. The XML line IDs therefore count only the kept
        // lines, while refusals use the document's own line number.
        if (!a.given())
            continue;
        Line line;
        line.number = number;
        // The amount is rounded to cents before every later sum and comparison.
        line.amount = a.value.roundedToCents();
        line.name = !l.text.trimmed().isEmpty()   ? l.text.trimmed()
                    : !l.item.trimmed().isEmpty() ? l.item.trimmed()
                                                  : t(cap::Linje, lang).arg(number);
        line.unit = l.unit;
        line.item = l.item.trimmed();
        if (q.given() && p.given()) {
            line.quantity = q.value;
            line.price = p.value;
            // Example: 3 × 100.00 with an amount of 270.00 gives an adjustment of -30.00, which is
            // written later as a discount of 30.00.
            line.adjustment = line.amount - q.value.mulRate(p.value).roundedToCents();
            line.discountText = l.discount.trimmed();
        } else {
            // An amount typed by hand: one unit of it (a credit line as minus one, since a
            // price is never below zero).
            line.quantity = line.amount.isNegative() ? Amount(-1, 0) : Amount(1, 0);
            // Example: an amount of -50.00 gives quantity -1, price 50.00 and no adjustment.
            line.price = line.amount.isNegative() ? -line.amount : line.amount;
        }
        // With VAT calculation off, every line has rate zero. Otherwise a missing line rate falls
        // back to the calculation's default rate.
        const Amount rate =
            doc.calculateVat ? (r.given() ? r.value : totals->defaultRate) : Amount();
        // A positive rate is standard-rated. Zero or below takes its category from the VAT code of
        // the line's account, or of the document's default account when the line names none.
        if (!rate.isZero() && !rate.isNegative()) {
            line.category = {VatCategory::S, rate};
        } else {
            bool ok = false;
            const QString account =
                l.account.trimmed().isEmpty() ? doc.vatAccount.trimmed() : l.account.trimmed();
            const qint64 accountNo = account.toLongLong(&ok);
            const std::optional<ledger::VatCode> code =
                ok && src.vatCodeOf ? src.vatCodeOf(accountNo) : std::nullopt;
            // Stays Z when the account is empty or not numeric, when vatCodeOf is unset, or when
            // the code is none of those listed.
            VatCategory c = VatCategory::Z;
            if (code == ledger::VatCode::EuGoodsSale)
                c = VatCategory::K;
            else if (code == ledger::VatCode::EuServicesSale)
                c = VatCategory::AE;
            else if (code == ledger::VatCode::Export)
                c = VatCategory::G;
            else if (code == ledger::VatCode::EuGoodsSaleUnlisted || code == ledger::VatCode::Free)
                c = VatCategory::E;
            line.category = {c, Amount()};
        }
        lines.push_back(line);
    }

    // A document with no line that carries an amount has nothing to invoice.
    if (lines.empty())
        return refuse(t(cap::IngenLinjer, lang));

    // Document-level charges: the VAT-liable fee at the standard rate, the VAT-free
    // surcharge exempt.
    std::vector<Charge> charges;
    // The fees use the amounts the calculation produced, not the document's raw values.
    if (!totals->vatFee.isZero()) {
        // The taxed fee uses the standard sales rate. When VAT calculation is off or no rate was
        // read, the fee goes as Z at zero.
        const bool taxed = doc.calculateVat && !standardRate.isZero();
        charges.push_back(
            {t(cap::Gebyr, lang), totals->vatFee,
             taxed ? Category{VatCategory::S, standardRate} : Category{VatCategory::Z, Amount()}});
    }
    if (!totals->vatFreeFee.isZero())
        charges.push_back(
            {t(cap::MomsfritTillaeg, lang), totals->vatFreeFee, {VatCategory::E, Amount()}});

    // The VAT breakdown: each category's VAT on its taxable amount.
    std::map<Category, Amount> taxable;
    Amount lineTotal, chargeTotal;
    for (const Line& l : lines) {
        taxable[l.category] += l.amount;
        lineTotal += l.amount;
    }
    for (const Charge& c : charges) {
        taxable[c.category] += c.amount;
        chargeTotal += c.amount;
    }
    std::map<Category, Amount> tax;
    Amount taxTotal;
    // VAT is rounded per category and rate, not per line. Example: a taxable 1,000.00 at 25 gives
    // 250.00, and taxTotal sums these rounded amounts.
    for (const auto& [c, base] : taxable) {
        tax[c] = base.mulPercent(c.rate).roundedToCents();
        taxTotal += tax[c];
    }
    EInvoice e;
    e.lineTotal = lineTotal;
    // The tax-exclusive amount is the lines plus the document charges; charges here are always
    // additions.
    e.taxExclusive = lineTotal + chargeTotal;
    e.tax = taxTotal;
    // The payable amount is the program's own total, so any difference from the XML's
    // tax-inclusive sum becomes PayableRoundingAmount.
    e.payable = totals->total.roundedToCents();
    // A credit note that comes to less than nothing is an invoice; Danish buyers refuse it.
    if (credit && e.payable.isNegative())
        return refuse(t(cap::NegativKreditnota, lang));
    // Example: lines of 1,000.00 at 25 % give a tax-inclusive 1,250.00; a program total of
    // 1,250.25 leaves a rounding of 0.25.
    const Amount taxInclusive = e.taxExclusive + taxTotal;
    const Amount rounding = e.payable - taxInclusive;

    QString currency = compact(acc.currency);
    // The account's currency is used only when it compacts to three capital letters; otherwise DKK
    // is used.
    if (!QRegularExpression(QStringLiteral("^[A-Z]{3}$")).match(currency).hasMatch())
        currency = QStringLiteral("DKK");

    // The Writer writes into e.xml, so the bytes travel with the invoice that is moved into the
    // outcome at the end.
    Writer w(e.xml, currency);
    QXmlStreamWriter& x = w.xml();
    x.writeStartDocument();
    x.writeNamespace(QLatin1String(kUblCacNs), QStringLiteral("cac"));
    x.writeNamespace(QLatin1String(kUblCbcNs), QStringLiteral("cbc"));
    // A credit note uses its own root element and namespace. The two shared namespaces get the cac
    // and cbc prefixes.
    const QLatin1String rootNs(credit ? kUblCreditNoteNs : kUblInvoiceNs);
    x.writeDefaultNamespace(rootNs);
    x.writeStartElement(rootNs, credit ? QStringLiteral("CreditNote") : QStringLiteral("Invoice"));
    w.text("CustomizationID", QLatin1String(kEInvoiceCustomization));
    w.text("ProfileID", QLatin1String(kEInvoiceProfile));
    w.text("ID", QString::number(doc.number));
    w.text("IssueDate", doc.date.toString(Qt::ISODate));
    // A credit note gets no due date.
    if (!credit && doc.dueDate.isValid())
        w.text("DueDate", doc.dueDate.toString(Qt::ISODate));
    w.text(credit ? "CreditNoteTypeCode" : "InvoiceTypeCode",
           credit ? QStringLiteral("381") : QStringLiteral("380"));
    w.textIf("Note", doc.infoText);
    w.text("DocumentCurrencyCode", currency);
    // The buyer's reference, else its account number with the seller: a reference is required.
    const QString reference = !doc.customerRef.trimmed().isEmpty() ? doc.customerRef.trimmed()
                                                                   : doc.accountNumber.trimmed();
    w.text("BuyerReference", reference);
    if (!doc.requisition.trimmed().isEmpty()) {
        w.open("OrderReference");
        w.text("ID", doc.requisition.trimmed());
        w.close();
    }
    // The credited invoice is referenced by its number. Its date is added only when
    // loadEInvoiceSource found that invoice.
    if (credit && doc.creditedInvoice > 0) {
        w.open("BillingReference");
        w.open("InvoiceDocumentReference");
        w.text("ID", QString::number(doc.creditedInvoice));
        if (src.creditedInvoiceDate.isValid())
            w.text("IssueDate", src.creditedInvoiceDate.toString(Qt::ISODate));
        w.close();
        w.close();
    }
    writeParty(w, "AccountingSupplierParty", seller);
    writeParty(w, "AccountingCustomerParty", buyer);
    // Where the goods go: an EU sale without VAT must name the country of delivery.
    w.open("Delivery");
    // Without a delivery date, the document date is used.
    w.text("ActualDeliveryDate",
           (doc.deliveryDate.isValid() ? doc.deliveryDate : doc.date).toString(Qt::ISODate));
    {
        const bool own = !acc.deliveryAddress.trimmed().isEmpty();
        // The account's delivery address is used when its street is set. Its country then comes
        // from the delivery country text; an unknown or blank one, or no delivery address at all,
        // falls back to the buyer's country.
        const std::optional<QString> deliveryCountry =
            own && !acc.deliveryCountry.trimmed().isEmpty() ? countryCode(acc.deliveryCountry)
                                                            : std::optional(buyer.ids.country);
        w.open("DeliveryLocation");
        w.open("Address");
        if (own) {
            w.textIf("StreetName", acc.deliveryAddress);
            w.textIf("CityName", acc.deliveryCity);
            w.textIf("PostalZone", acc.deliveryPostCode);
        }
        w.open("Country");
        w.text("IdentificationCode", deliveryCountry.value_or(buyer.ids.country));
        w.close();
        w.close();
        w.close();
    }
    w.close();
    if (!credit) {
        // Only invoices get payment means. FI payment is used when its identifier and creditor
        // check out; otherwise a bank transfer when the seller's bank account parses; otherwise a
        // plain means with the document number as its payment ID.
        if (const std::optional<FiPayment> fi = fiPayment(src)) {
            w.open("PaymentMeans");
            w.text("PaymentMeansCode", QStringLiteral("93"));
            // The card type and the identifier are joined with '#', as in 71# followed by the
            // identifier.
            w.text("PaymentID", fi->cardType + u'#' + fi->identifier);
            w.open("PayeeFinancialAccount");
            w.text("ID", fi->creditor);
            w.close();
            w.close();
        } else if (const auto bank = bankAccount(src.seller.bankAccount)) {
            w.open("PaymentMeans");
            w.text("PaymentMeansCode", QStringLiteral("42"));
            w.text("PaymentID", QString::number(doc.number));
            w.open("PayeeFinancialAccount");
            // The account number becomes the account ID, and the four-digit registration number
            // becomes the branch ID.
            w.text("ID", bank->second);
            w.open("FinancialInstitutionBranch");
            w.text("ID", bank->first);
            w.close();
            w.close();
            w.close();
        } else {
            w.open("PaymentMeans");
            w.text("PaymentMeansCode", QStringLiteral("1"));
            w.text("PaymentID", QString::number(doc.number));
            w.close();
        }
    }
    if (!doc.terms.trimmed().isEmpty()) {
        w.open("PaymentTerms");
        w.text("Note", doc.terms.trimmed());
        w.close();
    }
    // Document charges are always written as charges, never as allowances, and their tax category
    // carries no exemption reason.
    for (const Charge& c : charges) {
        w.open("AllowanceCharge");
        w.text("ChargeIndicator", QStringLiteral("true"));
        w.text("AllowanceChargeReason", c.reason);
        w.amount("Amount", c.amount);
        w.taxCategory("TaxCategory", c.category, lang, false);
        w.close();
    }
    w.open("TaxTotal");
    w.amount("TaxAmount", taxTotal);
    // Writes one subtotal per category and rate, in the map's order.
    for (const auto& [c, base] : taxable) {
        w.open("TaxSubtotal");
        w.amount("TaxableAmount", base);
        w.amount("TaxAmount", tax[c]);
        w.taxCategory("TaxCategory", c, lang, true);
        w.close();
    }
    w.close();
    w.open("LegalMonetaryTotal");
    w.amount("LineExtensionAmount", lineTotal);
    w.amount("TaxExclusiveAmount", e.taxExclusive);
    w.amount("TaxInclusiveAmount", taxInclusive);
    // ChargeTotalAmount and PayableRoundingAmount are written only when they are not zero.
    if (!chargeTotal.isZero())
        w.amount("ChargeTotalAmount", chargeTotal);
    if (!rounding.isZero())
        w.amount("PayableRoundingAmount", rounding);
    w.amount("PayableAmount", e.payable);
    w.close();

    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        w.open(credit ? "CreditNoteLine" : "InvoiceLine");
        // Line IDs are numbered from 1 over the kept lines only.
        w.text("ID", QString::number(i + 1));
        w.withAttr(credit ? "CreditedQuantity" : "InvoicedQuantity", "unitCode", unitCode(l.unit),
                   decimal(l.quantity));
        w.amount("LineExtensionAmount", l.amount);
        if (!l.adjustment.isZero()) {
            // A positive adjustment is a surcharge. A negative one is a discount, written as a
            // positive allowance. Example: an adjustment of -30.00 with discount text 10 writes
            // the discount caption followed by "10 %", with an amount of 30.00.
            const bool charge = !l.adjustment.isNegative();
            w.open("AllowanceCharge");
            w.text("ChargeIndicator", charge ? QStringLiteral("true") : QStringLiteral("false"));
            QString reason = t(charge ? cap::Tillaeg : cap::Rabat, lang);
            if (!charge && !l.discountText.isEmpty())
                reason += u' ' + l.discountText + QStringLiteral(" %");
            w.text("AllowanceChargeReason", reason);
            w.amount("Amount", charge ? l.adjustment : -l.adjustment);
            w.close();
        }
        w.open("Item");
        w.text("Name", l.name);
        if (!l.item.isEmpty()) {
            w.open("SellersItemIdentification");
            w.text("ID", l.item);
            w.close();
        }
        w.taxCategory("ClassifiedTaxCategory", l.category, lang, false);
        w.close();
        w.open("Price");
        // The price keeps up to four decimals and is not rounded to cents like the other amounts.
        w.withAttr("PriceAmount", "currencyID", currency, decimal(l.price));
        w.close();
        w.close();
    }
    // Closes the root element; every open() above has been matched by its close().
    x.writeEndElement();
    x.writeEndDocument();
    outcome.invoice = std::move(e);
    return outcome;
}

EInvoiceSourceOutcome loadEInvoiceSource(store::Connection& conn, qint64 documentId, Language lang)
{
    EInvoiceSourceOutcome r;
    // The store is used here only to load, so it gets a silent prompter and no data folder.
    KeepingPrompter quiet;
    DocumentStore documents(conn, QString(), quiet, lang);
    const std::optional<Document> doc = documents.load(documentId);
    if (!doc) {
        r.refusal = t(cap::IntetDokument, lang);
        return r;
    }
    if (doc->kind != DocumentKind::SalesInvoice && doc->kind != DocumentKind::CreditNote) {
        r.refusal = t(cap::IkkeSalgsdokument, lang);
        return r;
    }
    EInvoiceSource src;
    src.doc = *doc;
    // A missing profile or account row becomes an empty one, so composeEInvoice refuses later for
    // the missing CVR or VAT number.
    src.seller = reg::loadProfile(conn).value_or(reg::ProfileRow{});
    src.buyer = reg::loadAccount(conn, doc->parentId).value_or(reg::AccountRow{});
    // Without readable VAT rates, salesRate stays unset.
    if (const auto rates = vat::readRates(conn))
        src.salesRate = rates->sales;
    bool ok = false;
    const qint64 defaultAccount = doc->vatAccount.trimmed().toLongLong(&ok);
    // A numeric default account has its Moms text read from Finans for the calculation; a
    // non-numeric one leaves the text empty.
    if (ok)
        src.defaultAccountVatText =
            store::Sql(conn, QStringLiteral("SELECT Moms FROM Finans WHERE Kontonummer = :N"))
                .bind(QStringLiteral(":N"), defaultAccount)
                .scalar()
                .toString()
                .trimmed();
    // The lookup captures conn by reference, so the source must not outlive the connection. Each
    // call runs one query.
    src.vatCodeOf = [&conn](qint64 account) {
        return ledger::vatCodeOf(
            store::Sql(conn, QStringLiteral("SELECT Momskode FROM Finans WHERE Kontonummer = :nr"))
                .bind(QStringLiteral(":nr"), account)
                .scalar());
    };
    // The credited invoice is looked up by number among the sales invoices. If it is not found,
    // the date stays invalid and is left out of the XML.
    if (doc->kind == DocumentKind::CreditNote && doc->creditedInvoice > 0)
        if (const auto id =
                documentWithNumber(conn, DocumentKind::SalesInvoice, doc->creditedInvoice))
            if (const auto invoice = documents.load(*id))
                src.creditedInvoiceDate = invoice->date;
    r.source = std::move(src);
    return r;
}

QString eInvoiceFileName(DocumentKind kind, qint64 number)
{
    // Example: credit note 17 gives kreditnota-17.xml, and any other kind gives faktura-17.xml.
    return (kind == DocumentKind::CreditNote ? QStringLiteral("kreditnota-")
                                             : QStringLiteral("faktura-")) +
           QString::number(number) + QStringLiteral(".xml");
}

QString unitWord(const QString& unitCode)
{
    // The reverse of unitCode for display, also reading EA and C62 as pieces. An unknown code is
    // returned trimmed, as it was.
    static const std::map<QString, const char*> words = {
        {QStringLiteral("H87"), "stk"},  {QStringLiteral("EA"), "stk"},
        {QStringLiteral("C62"), "stk"},  {QStringLiteral("HUR"), "timer"},
        {QStringLiteral("DAY"), "dage"}, {QStringLiteral("MTR"), "m"},
        {QStringLiteral("MTK"), "m2"},   {QStringLiteral("KMT"), "km"},
        {QStringLiteral("KGM"), "kg"},   {QStringLiteral("LTR"), "l"},
        {QStringLiteral("MON"), "md"},
    };
    const auto it = words.find(unitCode.trimmed().toUpper());
    return it == words.end() ? unitCode.trimmed() : QString::fromUtf8(it->second);
}

QString writeNewFile(const QString& path, const QByteArray& content, Language lang)
{
    QFile f(path);
    // NewOnly refuses a file that exists, even one made between a check and the open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // An existing file is taken as the reason the open failed; otherwise the device's error is
        // reported.
        if (QFileInfo::exists(path))
            return t(cap::FilFindes, lang).arg(QDir::toNativeSeparators(path));
        return t(cap::FilKanIkkeSkrives, lang).arg(QDir::toNativeSeparators(path), f.errorString());
    }
    // On a short write or a failed flush, the error is read before the file is closed and removed.
    if (f.write(content) != content.size() || !f.flush()) {
        const QString why = f.errorString();
        f.close();
        f.remove(); // our own half-written file
        return t(cap::FilKanIkkeSkrives, lang).arg(QDir::toNativeSeparators(path), why);
    }
    f.close();
    // An empty text means success.
    return {};
}

EInvoiceWritten writeEInvoice(store::Connection& conn, qint64 documentId, const QString& path,
                              NumberFormat fmt, Language lang)
{
    // Loading, composing and writing stop at the first refusal, and the invoice is returned only
    // once the file has been written.
    EInvoiceWritten r;
    const EInvoiceSourceOutcome src = loadEInvoiceSource(conn, documentId, lang);
    if (!src.source) {
        r.refusal = src.refusal;
        return r;
    }
    EInvoiceOutcome made = composeEInvoice(*src.source, fmt, lang);
    if (!made.invoice) {
        r.refusal = made.refusal;
        return r;
    }
    if (const QString why = writeNewFile(path, made.invoice->xml, lang); !why.isEmpty()) {
        r.refusal = why;
        return r;
    }
    r.invoice = std::move(made.invoice);
    return r;
}

EInvoiceWritten sendEInvoice(store::Connection& conn, qint64 documentId, const QString& path,
                             NumberFormat fmt, Language lang)
{
    // Attaching only follows a file that was actually written.
    EInvoiceWritten r = writeEInvoice(conn, documentId, path, fmt, lang);
    if (!r.invoice)
        return r;
    try {
        // The written XML is checked as a voucher file under its file name, then attached to the
        // document. A voucher name is set only when the document has a number above zero.
        const ledger::vouchers::VoucherFile file =
            ledger::vouchers::checkVoucherFile(QFileInfo(path).fileName(), r.invoice->xml);
        ledger::vouchers::Target target;
        target.documentId = documentId;
        KeepingPrompter quiet;
        if (const auto doc = DocumentStore(conn, QString(), quiet, lang).load(documentId);
            doc && doc->number > 0)
            target.voucher = voucherPrefix(doc->kind) + QString::number(doc->number);
        ledger::vouchers::attach(conn, target, file);
    } catch (const store::StoreError& e) {
        QFile::remove(path); // the file this action wrote, so nothing is left half done
        r.invoice.reset();
        r.refusal = e.text(lang);
    }
    return r;
}

} // namespace kolbrix::invoicing
