/*
 * Reads a UBL 2.1 invoice or credit note from a file or from bytes and books it as a purchase
 * invoice or purchase credit note with the XML attached as its voucher. parse refuses oversized
 * content and hands the rest to UblReader, which walks the XML tokens once, keeps the path of open
 * aggregates and collects the header, supplier, line, allowance and charge, and total texts into
 * an Invoice, converting them when each aggregate closes. Importer::importContent then checks the
 * currency and the voucher file, finds or creates the supplier by CVR number (asking the user
 * before the transaction begins), refuses content or supplier numbers seen before, and fills a
 * draft through InvoiceEditor. It saves the draft only when the editor's totals agree with the
 * e-invoice's totals, then attaches the file and commits. The counter file is settled only after
 * the commit.
 */
#include "invoicing/EInvoiceImport.h"
#include "invoicing/EInvoice.h"

#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/Prompter.h"
#include "invoicing/EInvoiceImportCaptions.h"
#include "invoicing/InvoiceCaptions.h"
#include "invoicing/InvoiceEditor.h"
#include "invoicing/InvoicePosting.h"
#include "ledger/Vouchers.h"
#include "register/Accounts.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace kolbrix::invoicing::einvoice
{

namespace cap = caption::einvin;
using store::Sql;

namespace
{

// QString copies of the shared namespace names, built once so that each element's namespace can be
// compared directly.
const QString kInvoiceNs = QLatin1String(kUblInvoiceNs);
const QString kCreditNoteNs = QLatin1String(kUblCreditNoteNs);
const QString kCac = QLatin1String(kUblCacNs);
const QString kCbc = QLatin1String(kUblCbcNs);

// A 128-bit integer so that products of two ten-thousandth amounts, up to 10⁸ per unit, cannot
// overflow before they are divided back down; __extension__ lets pedantic builds accept the type.
__extension__ using Wide = __int128;

// n / d rounded to the nearest integer, with halves rounded away from zero; d must not be zero.
// For example, 15 / 10 gives q 1 and r 5, and twice 10 ≥ 10 gives 2; -15 / 10 truncates to -1 with
// r -5, and because the signs differ the result is -2.
Wide divRound(Wide n, Wide d)
{
    const Wide q = n / d;
    const Wide r = n % d;
    const Wide twice = (r < 0 ? -r : r) * 2;
    if (twice >= (d < 0 ? -d : d))
        return q + ((n < 0) != (d < 0) ? -1 : 1);
    return q;
}

// An xs:decimal as the XML writes it ("1300", "-3", "25.0", ".5"). `exact` tells whether it
// has at most four decimals that are not 0; otherwise the value is rounded to four.
std::optional<Amount> decimal(const QString& text, bool* exact = nullptr)
{
    // An optional sign, integer digits and an optional fraction; either digit run may be empty on
    // its own, so "." or "-" alone is refused below.
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    // Leading zeros are stripped, keeping one, so the 14-digit limit counts only significant
    // digits; at most 14 digits times 10⁴ stays well inside qint64.
    QString units = m.captured(2);
    while (units.size() > 1 && units.startsWith(u'0'))
        units.remove(0, 1);
    if (units.size() > 14)
        return std::nullopt;
    // Trailing zeros of the fraction are dropped first, so "25.0" and "25.0000" both count as
    // exact.
    QString decimals = m.captured(3);
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    if (exact)
        *exact = decimals.size() <= 4;
    Wide v = units.isEmpty() ? 0 : units.toLongLong();
    // Four decimals, the fifth rounding half away from zero.
    const QString four = (decimals + QStringLiteral("00000")).left(5);
    v = v * 100000 + four.toLongLong();
    v = divRound(v, 10);
    // The sign is applied after rounding, so negative values round away from zero exactly as
    // positive ones do.
    if (m.captured(1) == u"-")
        v = -v;
    return Amount::fromTenThousandths(qint64(v));
}

// A number as the line columns hold it: the format's decimal separator, no thousands
// separator, at least `minDecimals` decimals and no trailing zeros beyond them.
QString numberText(Amount a, NumberFormat fmt, int minDecimals)
{
    // The magnitude is taken as -(v+1)+1 in unsigned arithmetic, so the most negative qint64 does
    // not overflow.
    const qint64 v = a.tenThousandths();
    const quint64 u = v < 0 ? quint64(-(v + 1)) + 1 : quint64(v);
    // The four decimal digits are kept with leading zeros, and trailing zeros are trimmed down to
    // minDecimals. For 12.5 with minDecimals 2 the result is "12" + separator + "50"; with 0 it is
    // "12" + separator + "5"; 3.0000 with 0 gives "3".
    QString decimals = QStringLiteral("%1").arg(u % 10000, 4, 10, QChar(u'0'));
    while (decimals.size() > minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    QString s = QString::number(u / 10000);
    if (!decimals.isEmpty())
        s += decimalSeparator(fmt) + decimals;
    return v < 0 ? u'-' + s : s;
}

// quantity × price in whole cents, rounded once as the line calculation rounds.
Amount centsOf(Amount quantity, Amount price)
{
    // The product is in 10⁻⁸ units, and dividing by 10⁶ gives cents. For 3 × 12.345, 30000 ×
    // 123450 = 3,703,500,000, which divided by 10⁶ is 3703.5 and rounds to 3704 cents, 37.04.
    const Wide qp = Wide(quantity.tenThousandths()) * price.tenThousandths(); // 10⁸
    return Amount::fromCents(qint64(divRound(qp, 1'000'000)));
}

// The tax categories that carry no VAT: zero rated, exempt, reverse charge, intra-community,
// export and outside the scope.
bool zeroCategory(const QString& id)
{
    // Compared case-insensitively after trimming; S is deliberately absent, so a standard-rated
    // category only has a rate when its percent is given.
    static const QStringList zero{QStringLiteral("Z"),         QStringLiteral("E"),
                                  QStringLiteral("AE"),        QStringLiteral("K"),
                                  QStringLiteral("G"),         QStringLiteral("O"),
                                  QStringLiteral("ZeroRated"), QStringLiteral("ReverseCharge")};
    return zero.contains(id.trimmed(), Qt::CaseInsensitive);
}

// A line while it is read.
struct LineInput {
    // Texts as read, converted only when the line's aggregate closes, so the elements may come in
    // any order within the line.
    QString name, description, unit, quantity, amount, price, baseQuantity;
    QString itemPercent, itemCategory, taxPercent, taxCategory;
};
// An allowance or charge at document level; an indicator of "true" makes it a charge, and anything
// else an allowance.
struct ChargeInput {
    QString indicator, reason, amount, percent, category;
};

// The reader of the UBL elements this import takes; everything else is passed over.
class UblReader
{
public:
    // file_ is the bare file name that every refusal quotes.
    UblReader(const QString& fileName, Language lang) : file_(fileName), lang_(lang) {}

    Parsed read(const QByteArray& content)
    {
        QXmlStreamReader xml(content);
        // Entities are never expanded: a document type declaration is refused before
        // anything it declares could be used.
        xml.setEntityResolver(nullptr);
        // Each handler may set refusal_; the loop stops at the first one, so later elements are
        // never read after a problem.
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            // Any document type declaration or entity reference refuses the whole file, whatever
            // it declares.
            if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
                return refuse(tr(cap::HarDtd, lang_).arg(file_));
            if (token == QXmlStreamReader::StartElement) {
                // Only the first start element meets an empty path, so only the root is checked
                // for being a UBL Invoice or CreditNote.
                if (path_.isEmpty() && !root(xml))
                    return refuse(
                        tr(cap::IkkeUbl, lang_).arg(file_, xml.qualifiedName().toString()));
                start(xml);
            } else if (token == QXmlStreamReader::EndElement) {
                end();
            }
            if (!refusal_.isEmpty())
                return refuse(refusal_);
        }
        // Errors are reported with the parser's line and column.
        if (xml.hasError()) {
            // A DTD that stops the parser early is still told as a DTD.
            if (content.contains("<!DOCTYPE") || content.contains("<!ENTITY"))
                return refuse(tr(cap::HarDtd, lang_).arg(file_));
            return refuse(tr(cap::IkkeXml, lang_)
                              .arg(file_, QString::number(xml.lineNumber()),
                                   QString::number(xml.columnNumber()), xml.errorString()));
        }
        return finish();
    }

private:
    // Also marks a credit note, which decides the purchase document kind later.
    bool root(const QXmlStreamReader& xml)
    {
        const QStringView ns = xml.namespaceUri();
        const QStringView name = xml.name();
        if (ns == kInvoiceNs && name == u"Invoice")
            return true;
        if (ns == kCreditNoteNs && name == u"CreditNote") {
            inv_.creditNote = true;
            return true;
        }
        return false;
    }

    Parsed refuse(const QString& why) { return {std::nullopt, why}; }

    // Where the reader stands below the root, each step an aggregate's name.
    bool at(std::initializer_list<const char*> steps, int from = 0) const
    {
        // path_[0] is the root, and `from` skips that many aggregates below it, so at({"Item"}, 1)
        // matches Invoice/InvoiceLine/Item. The length must match exactly, so a deeper element
        // never matches a shallower path; at({"TaxTotal"}) holds only for the document's TaxTotal,
        // not a line's.
        if (path_.size() != qsizetype(steps.size()) + 1 + from)
            return false;
        int i = 1 + from;
        for (const char* s : steps)
            if (path_[i++] != QLatin1String(s))
                return false;
        return true;
    }
    bool inSupplier() const
    {
        // Unlike at, this holds at any depth below the supplier's Party.
        return path_.size() >= 3 && path_[1] == u"AccountingSupplierParty" && path_[2] == u"Party";
    }

    // Only the root and cac aggregates enter path_: cbc elements are read whole and other
    // namespaces are skipped whole, and both consume their own end tag, so end() sees only the
    // closing of what start pushed.
    void start(QXmlStreamReader& xml)
    {
        const QString ns = xml.namespaceUri().toString();
        const QString name = xml.name().toString();
        if (path_.isEmpty()) {
            path_ << name;
            return;
        }
        if (ns == kCbc) {
            const QXmlStreamAttributes attrs = xml.attributes();
            // Child elements' text is folded into the value; a read error here surfaces through
            // hasError after the loop.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!xml.hasError())
                basic(name, attrs, text.trimmed());
            return;
        }
        if (ns != kCac) {
            // Extensions and signatures of other vocabularies.
            xml.skipCurrentElement();
            return;
        }
        path_ << name;
        // A line or allowance/charge starts only directly below the root; one met inside a line
        // stays part of that line and is not collected.
        if (path_.size() == 2 && (name == u"InvoiceLine" || name == u"CreditNoteLine"))
            line_ = LineInput{};
        if (path_.size() == 2 && name == u"AllowanceCharge")
            charge_ = ChargeInput{};
    }

    void end()
    {
        // path_ still holds the closing aggregate, so size 2 means a direct child of the root is
        // closing; line_ and charge_ are set only at that depth, so at most one of them is ever
        // open.
        if (path_.size() == 2 && line_) {
            takeLine(*line_);
            line_.reset();
        }
        if (path_.size() == 2 && charge_) {
            takeCharge(*charge_);
            charge_.reset();
        }
        if (!path_.isEmpty())
            path_.removeLast();
    }

    // scheme comes from schemeID and is only used for supplier identifiers.
    void basic(const QString& name, const QXmlStreamAttributes& attrs, const QString& text)
    {
        const QString scheme = attrs.value(QStringLiteral("schemeID")).toString().trimmed();
        // Header fields directly below the root; an unreadable date becomes invalid and is then
        // reported as missing by finish.
        if (path_.size() == 1) {
            if (name == u"ID")
                inv_.number = text;
            else if (name == u"IssueDate")
                inv_.issueDate = QDate::fromString(text, Qt::ISODate);
            else if (name == u"DueDate")
                inv_.dueDate = QDate::fromString(text, Qt::ISODate);
            else if (name == u"DocumentCurrencyCode")
                inv_.currency = text;
            return;
        }
        // The first payment due date wins; it is used only when the header has no DueDate.
        if (at({"PaymentMeans"}) && name == u"PaymentDueDate") {
            if (!paymentDue_.isValid())
                paymentDue_ = QDate::fromString(text, Qt::ISODate);
            return;
        }
        if (at({"TaxTotal"}) && name == u"TaxAmount") {
            // A second TaxTotal gives the VAT in the tax currency.
            const QString currency = attrs.value(QStringLiteral("currencyID")).toString();
            // The first TaxAmount is taken; a later one replaces it only when it is in the
            // document currency and the held one is not. For example, with DKK as the document
            // currency, an EUR TaxTotal followed by a DKK one leaves the DKK amount.
            if (taxText_.isNull() || (!inv_.currency.isEmpty() && currency == inv_.currency &&
                                      taxCurrency_ != inv_.currency)) {
                taxText_ = text;
                taxCurrency_ = currency;
            }
            return;
        }
        if (at({"LegalMonetaryTotal"})) {
            if (name == u"TaxExclusiveAmount")
                exclusiveText_ = text;
            else if (name == u"TaxInclusiveAmount")
                inclusiveText_ = text;
            else if (name == u"PayableAmount")
                payableText_ = text;
            return;
        }
        if (inSupplier()) {
            supplier(name, scheme, text);
            return;
        }
        // Elements outside these places, and outside any open line or charge, are dropped.
        if (line_)
            lineElement(name, attrs, text);
        else if (charge_)
            chargeElement(name, text);
    }

    void supplier(const QString& name, const QString& scheme, const QString& text)
    {
        // Identifiers with scheme 0184 or DK:CVR are taken as CVR numbers at any of the places
        // below.
        const bool cvrScheme =
            scheme == u"0184" || scheme.compare(u"DK:CVR", Qt::CaseInsensitive) == 0;
        // Ranks are offered as follows: the endpoint and a CVR-schemed or DK-prefixed legal entity
        // ID 0, a party identification 1, an unschemed Danish legal entity ID 2, and the VAT
        // number 3.
        if (at({"AccountingSupplierParty", "Party"})) {
            if (name == u"EndpointID" && cvrScheme)
                offerCvr(text, 0);
        } else if (at({"AccountingSupplierParty", "Party", "PartyIdentification"})) {
            if (name == u"ID" && cvrScheme)
                offerCvr(text, 1);
        } else if (at({"AccountingSupplierParty", "Party", "PartyName"})) {
            if (name == u"Name" && partyName_.isEmpty())
                partyName_ = text;
        } else if (at({"AccountingSupplierParty", "Party", "PostalAddress"})) {
            if (name == u"StreetName")
                inv_.street = text;
            else if (name == u"BuildingNumber")
                building_ = text;
            else if (name == u"CityName")
                inv_.city = text;
            else if (name == u"PostalZone")
                inv_.postCode = text;
        } else if (at({"AccountingSupplierParty", "Party", "PostalAddress", "Country"})) {
            if (name == u"IdentificationCode")
                inv_.country = text;
        } else if (at({"AccountingSupplierParty", "Party", "PartyTaxScheme"})) {
            // A Danish VAT number is "DK" and the CVR number.
            if (name == u"CompanyID" && text.trimmed().startsWith(u"DK", Qt::CaseInsensitive))
                offerCvr(text, 3);
        } else if (at({"AccountingSupplierParty", "Party", "PartyLegalEntity"})) {
            if (name == u"RegistrationName")
                legalName_ = text;
            else if (name == u"CompanyID" &&
                     (cvrScheme || text.trimmed().startsWith(u"DK", Qt::CaseInsensitive)))
                offerCvr(text, 0);
            // A Danish company's registration number without a scheme is its CVR number.
            else if (name == u"CompanyID" && scheme.isEmpty() && inv_.country == u"DK")
                offerCvr(text, 2);
        } else if (at({"AccountingSupplierParty", "Party", "Contact"})) {
            if (name == u"Telephone")
                inv_.phone = text;
            else if (name == u"ElectronicMail")
                inv_.email = text;
        }
    }

    // The CVR number from the most telling place: the legal entity and the endpoint first,
    // the VAT number last.
    void offerCvr(const QString& text, int rank)
    {
        // cvrDigits returns an empty string for anything but eight digits, so such a text is never
        // offered. Ranks must be strictly better to replace the held one, so among equal ranks the
        // first one stays.
        const QString digits = cvrDigits(text);
        if (!digits.isEmpty() && rank < cvrRank_) {
            inv_.cvr = digits;
            cvrRank_ = rank;
        }
    }

    void lineElement(const QString& name, const QXmlStreamAttributes& attrs, const QString& text)
    {
        LineInput& l = *line_;
        // Size 2 here means the cbc element sits directly in the line, since the line itself is
        // path_[1].
        if (path_.size() == 2) {
            if (name == u"InvoicedQuantity" || name == u"CreditedQuantity") {
                l.quantity = text;
                // unitWord turns the unit code into its Danish word, and an unknown code is kept
                // as it stands.
                l.unit = unitWord(attrs.value(QStringLiteral("unitCode")).toString());
            } else if (name == u"LineExtensionAmount") {
                l.amount = text;
            }
        } else if (at({"Item"}, 1)) {
            if (name == u"Name")
                l.name = text;
            else if (name == u"Description" && l.description.isEmpty())
                l.description = text;
        } else if (at({"Item", "ClassifiedTaxCategory"}, 1)) {
            if (name == u"Percent")
                l.itemPercent = text;
            else if (name == u"ID")
                l.itemCategory = text;
        } else if (at({"TaxTotal", "TaxSubtotal", "TaxCategory"}, 1)) {
            if (name == u"Percent")
                l.taxPercent = text;
            else if (name == u"ID")
                l.taxCategory = text;
        } else if (at({"Price"}, 1)) {
            if (name == u"PriceAmount")
                l.price = text;
            else if (name == u"BaseQuantity")
                l.baseQuantity = text;
        }
    }

    void chargeElement(const QString& name, const QString& text)
    {
        ChargeInput& c = *charge_;
        // Only elements directly in the document-level AllowanceCharge and in its TaxCategory are
        // collected.
        if (path_.size() == 2) {
            if (name == u"ChargeIndicator")
                c.indicator = text;
            else if (name == u"AllowanceChargeReason")
                c.reason = text;
            else if (name == u"Amount")
                c.amount = text;
        } else if (at({"TaxCategory"}, 1)) {
            if (name == u"Percent")
                c.percent = text;
            else if (name == u"ID")
                c.category = text;
        }
    }

    std::optional<Amount> amountOf(const QString& element, const QString& text)
    {
        bool exact = false;
        const std::optional<Amount> a = decimal(text, &exact);
        // The value is refused when it is not a decimal, has more than four significant decimals,
        // or does not fit the amount column; only the first refusal is kept.
        if (!a || !exact || !fitsAmountColumn(*a)) {
            if (refusal_.isEmpty())
                refusal_ = tr(cap::IkkeTal, lang_).arg(file_, element, text);
            return std::nullopt;
        }
        return a;
    }

    std::optional<Amount> rateOf(const QString& percent, const QString& category)
    {
        // Reverse charge and intra-community supply: the buyer owes the VAT.
        const QString c = category.trimmed();
        // The reverse-charge mark is set from the category alone, even when a percent is also
        // given.
        if (c.compare(u"AE", Qt::CaseInsensitive) == 0 ||
            c.compare(u"K", Qt::CaseInsensitive) == 0 ||
            c.compare(u"ReverseCharge", Qt::CaseInsensitive) == 0)
            inv_.reverseCharge = true;
        if (!percent.isEmpty()) {
            const std::optional<Amount> r = amountOf(QStringLiteral("cbc:Percent"), percent);
            // A percent below 0 or above 100 is refused.
            if (r && (r->isNegative() || *r > Amount(100, 0))) {
                refusal_ =
                    tr(cap::IkkeTal, lang_).arg(file_, QStringLiteral("cbc:Percent"), percent);
                return std::nullopt;
            }
            return r;
        }
        // Without a percent, a no-VAT category is rated 0, and any other category, or none at all,
        // has no rate.
        if (zeroCategory(category))
            return Amount();
        return std::nullopt;
    }

    void takeLine(const LineInput& in)
    {
        // The 1-based position among the lines read so far, quoted in refusals; charges are not
        // counted.
        const int number = int(inv_.lines.size()) + 1;
        Line l;
        l.text = in.name.isEmpty() ? in.description : in.name;
        l.unit = in.unit;
        const std::optional<Amount> amount =
            amountOf(QStringLiteral("cbc:LineExtensionAmount"), in.amount);
        if (!amount)
            return;
        l.amount = *amount;
        std::optional<Amount> rate = rateOf(in.itemPercent, in.itemCategory);
        if (!rate && refusal_.isEmpty())
            rate = rateOf(in.taxPercent, in.taxCategory);
        // A line whose VAT cannot be settled refuses the file, rather than being booked at a
        // guessed rate.
        if (!rate) {
            if (refusal_.isEmpty())
                refusal_ = tr(cap::LinjeUdenMoms, lang_).arg(file_, QString::number(number));
            return;
        }
        l.vatRate = *rate;
        bool exact = false;
        l.quantity = decimal(in.quantity, &exact);
        // A quantity with more than four decimals is dropped, and the line then books only its
        // amount.
        if (!exact)
            l.quantity.reset();
        // The price of one unit, when the base quantity divides it in four decimals.
        std::optional<Amount> price = decimal(in.price, &exact);
        // `exact` is reused, so from here on it holds the price's exactness, or the base
        // quantity's once that is read. Both must be exact for the price to survive. For price 100
        // and base 4, 10¹⁰ / 40000 = 250000, which is 25.0000; for base 3 the division leaves a
        // remainder and the price is dropped.
        if (price && exact && !in.baseQuantity.isEmpty()) {
            const std::optional<Amount> base = decimal(in.baseQuantity, &exact);
            if (!base || !exact || base->isZero()) {
                price.reset();
            } else {
                const Wide scaled = Wide(price->tenThousandths()) * Amount::Scale;
                if (scaled % base->tenThousandths() != 0)
                    price.reset();
                else
                    price = Amount::fromTenThousandths(qint64(scaled / base->tenThousandths()));
            }
        }
        // A negative unit price is never kept.
        if (price && exact && !price->isNegative())
            l.price = price;
        inv_.lines.push_back(std::move(l));
    }

    void takeCharge(const ChargeInput& in)
    {
        // Any indicator other than "true" is an allowance, whose amount is then negated.
        const bool charge = in.indicator.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
        const std::optional<Amount> amount = amountOf(QStringLiteral("cbc:Amount"), in.amount);
        if (!amount)
            return;
        const std::optional<Amount> rate = rateOf(in.percent, in.category);
        if (!rate) {
            if (refusal_.isEmpty())
                refusal_ = tr(cap::LinjeUdenMoms, lang_).arg(file_, in.reason);
            return;
        }
        Line l;
        // Without a reason the line is named by its kind; the reason also names the charge in a
        // missing-VAT refusal.
        l.text = !in.reason.isEmpty() ? in.reason
                 : charge             ? tr(cap::Tillaeg, lang_)
                                      : tr(cap::Fradrag, lang_);
        l.amount = charge ? *amount : -*amount;
        l.vatRate = *rate;
        charges_.push_back(std::move(l));
    }

    Parsed finish()
    {
        // The checks run in this order, so the first missing part is the one reported.
        auto missing = [&](const MessageText& part) {
            return refuse(tr(cap::Mangler, lang_).arg(file_, tr(part, lang_)));
        };
        if (inv_.number.isEmpty())
            return missing(cap::DelNummer);
        if (!inv_.issueDate.isValid())
            return missing(cap::DelDato);
        // The trading name is preferred over the registration name.
        inv_.supplierName = !partyName_.isEmpty() ? partyName_ : legalName_;
        if (inv_.supplierName.isEmpty())
            return missing(cap::DelLeverandoer);
        if (inv_.cvr.isEmpty())
            return missing(cap::DelCvr);
        if (inv_.lines.empty())
            return missing(cap::DelLinjer);
        // All four totals must be present before any of them is converted.
        if (exclusiveText_.isEmpty() || inclusiveText_.isEmpty() || payableText_.isEmpty() ||
            taxText_.isEmpty())
            return missing(cap::DelTotaler);
        const std::optional<Amount> exclusive =
            amountOf(QStringLiteral("cbc:TaxExclusiveAmount"), exclusiveText_);
        const std::optional<Amount> inclusive =
            amountOf(QStringLiteral("cbc:TaxInclusiveAmount"), inclusiveText_);
        const std::optional<Amount> payable =
            amountOf(QStringLiteral("cbc:PayableAmount"), payableText_);
        const std::optional<Amount> tax = amountOf(QStringLiteral("cbc:TaxAmount"), taxText_);
        // amountOf has set refusal_ for whichever total failed.
        if (!exclusive || !inclusive || !payable || !tax)
            return refuse(refusal_);
        inv_.taxExclusive = *exclusive;
        inv_.taxInclusive = *inclusive;
        inv_.payable = *payable;
        inv_.tax = *tax;
        // Building numbers are joined onto the street here, since the two elements may come in
        // either order.
        if (!building_.isEmpty())
            inv_.street = (inv_.street + u' ' + building_).trimmed();
        if (!inv_.dueDate.isValid())
            inv_.dueDate = paymentDue_;
        // A document without a currency code is taken to be in DKK.
        if (inv_.currency.isEmpty())
            inv_.currency = QStringLiteral("DKK");
        // Allowances and charges follow the lines, so line numbers in refusals match the
        // e-invoice's own lines.
        for (Line& c : charges_)
            inv_.lines.push_back(std::move(c));
        return {inv_, QString()};
    }

    QString file_;
    Language lang_;
    QStringList path_; // the root and the aggregates open below it
    Invoice inv_;
    std::optional<LineInput> line_;
    std::optional<ChargeInput> charge_;
    std::vector<Line> charges_; // after the lines
    QString partyName_, legalName_, building_;
    // Above every rank offered, so the first CVR found is always taken.
    int cvrRank_ = 99;
    QDate paymentDue_;
    QString taxText_, taxCurrency_, exclusiveText_, inclusiveText_, payableText_;
    QString refusal_;
};

QString megabytes(qint64 bytes)
{
    // One decimal with a point, for example 15728640 bytes gives "15.0".
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

QString kindCaption(DocumentKind kind, Language lang)
{
    // Every kind other than a purchase credit note gets the purchase invoice caption.
    return tr(kind == DocumentKind::PurchaseCreditNote ? caption::inv::KindKoebskreditnota
                                                       : caption::inv::KindKoebsfaktura,
              lang);
}

} // namespace

Parsed parse(const QString& fileName, const QByteArray& content, Language lang)
{
    // Refusals quote only the file name, not its folder.
    const QString name = QFileInfo(fileName).fileName();
    if (content.size() > kMaxBytes)
        return {std::nullopt, tr(cap::ForStor, lang).arg(name, megabytes(content.size()))};
    return UblReader(name, lang).read(content);
}

QString cvrDigits(const QString& text)
{
    QString s = text.trimmed();
    // For example, "DK 12 34 56 78" becomes "12345678", while "DK123" or a dashed number becomes
    // empty. Only spaces are removed, and only after the prefix.
    if (s.startsWith(u"DK", Qt::CaseInsensitive))
        s = s.mid(2);
    s.remove(u' ');
    static const QRegularExpression eight(QStringLiteral("^\\d{8}$"));
    return eight.match(s).hasMatch() ? s : QString();
}

std::optional<qint64> findSupplier(store::Connection& conn, const QString& cvr)
{
    // An empty CVR never matches, even against a row with no number.
    if (cvr.isEmpty())
        return std::nullopt;
    // Numbers are compared after normalising each row with cvrDigits rather than in SQL, so
    // "DK12345678" and "12 34 56 78" match the same supplier; the lowest ID wins.
    Sql q(conn, QStringLiteral("SELECT ID, \"Se-nummer\" FROM Kartotek WHERE Original = 1 AND "
                               "ID <> 1 AND Dkstatus = 'Kreditor' AND COALESCE(\"Se-nummer\", "
                               "'') <> '' ORDER BY ID"));
    q.exec();
    while (q.next())
        if (cvrDigits(q.value(1).toString()) == cvr)
            return q.value(0).toLongLong();
    return std::nullopt;
}

Importer::Importer(store::Connection& conn, const store::Paths& paths, QString dataFolder,
                   Prompter& prompter, const Session& session)
    : conn_(conn), paths_(paths), dataFolder_(std::move(dataFolder)), prompter_(prompter),
      session_(session)
{
}

QString Importer::t(const MessageText& text) const
{
    return tr(text, session_.language);
}

// The size is checked from the file information before opening, and again by parse on the bytes
// actually read.
Outcome Importer::importFile(const QString& path, MissingSupplier missing, QDate today)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    Outcome o;
    // Told before anything is read.
    if (info.isFile() && info.size() > kMaxBytes) {
        o.refusal = t(cap::ForStor).arg(name, megabytes(info.size()));
        return o;
    }
    QFile f(path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
        o.refusal = t(cap::KanIkkeLaese)
                        .arg(name, info.isFile() ? f.errorString() : QStringLiteral("ikke en fil"));
        return o;
    }
    // One byte past the limit, in case the file grew since it was looked at.
    const QByteArray content = f.read(kMaxBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        o.refusal = t(cap::KanIkkeLaese).arg(name, f.errorString());
        return o;
    }
    return importContent(name, content, missing, today);
}

namespace
{

// The purchase document the same content is linked to already, as "Købsfaktura 7".
std::optional<QString> importedBefore(store::Connection& conn, const QString& sha256, Language lang)
{
    // Without the link table nothing can have been imported before.
    if (!conn.tableExists(QStringLiteral("Bilagslink")))
        return std::nullopt;
    Sql q(conn, QStringLiteral(
                    "SELECT COALESCE(l.Infonr, ''), k.ID, COALESCE(k.B5, 0), k.\"Fakturanr-A\" "
                    "FROM Bilagslink l LEFT JOIN Kartotek k ON k.ID = l.DokumentID AND "
                    "k.Original = 0 WHERE l.SHA256 = :h AND (COALESCE(k.B4, 0) = 1 OR "
                    "COALESCE(k.B5, 0) = 1 OR l.Infonr LIKE 'KFak.%' OR l.Infonr LIKE "
                    "'KKrd.%') ORDER BY l.Id LIMIT 1"));
    q.bind(QStringLiteral(":h"), sha256).exec();
    if (!q.next())
        return std::nullopt;
    // When the linked document exists, its kind and invoice number are shown. Otherwise the kind
    // and number are read from the voucher text by its prefix.
    if (!q.value(1).isNull())
        return kindCaption(q.value(2).toInt() == 1 ? DocumentKind::PurchaseCreditNote
                                                   : DocumentKind::PurchaseInvoice,
                           lang) +
               u' ' + q.value(3).toString();
    const QString voucher = q.value(0).toString();
    const bool credit = voucher.startsWith(voucherPrefix(DocumentKind::PurchaseCreditNote));
    const DocumentKind kind =
        credit ? DocumentKind::PurchaseCreditNote : DocumentKind::PurchaseInvoice;
    return kindCaption(kind, lang) + u' ' + voucher.mid(voucherPrefix(kind).size());
}

// The supplier's document of the kind that carries the same number of the supplier.
std::optional<QString> sameNumber(store::Connection& conn, qint64 supplierId, DocumentKind kind,
                                  const QString& number, Language lang)
{
    // The column is chosen from a fixed pair by kind, never taken from the input. A6 is the column
    // fill checks the supplier's number against.
    const QVariant found =
        Sql(conn, QStringLiteral("SELECT \"Fakturanr-A\" FROM Kartotek WHERE Original = 0 AND "
                                 "FakturaKopi = 1 AND ParentID = :p AND COALESCE(%1, 0) = 1 AND "
                                 "A6 = :n ORDER BY ID LIMIT 1")
                      .arg(kind == DocumentKind::PurchaseCreditNote ? QStringLiteral("B5")
                                                                    : QStringLiteral("B4")))
            .bind(QStringLiteral(":p"), supplierId)
            .bind(QStringLiteral(":n"), number)
            .scalar();
    if (!found.isValid())
        return std::nullopt;
    return kindCaption(kind, lang) + u' ' + found.toString();
}

// Account names of the register and of the chart are both checked with reg::sameAccountName, by
// scanning every row.
bool nameTaken(store::Connection& conn, const QString& name)
{
    for (const char* sql :
         {"SELECT Kontonavn FROM Kartotek WHERE Original = 1", "SELECT Kontonavn FROM Finans"}) {
        Sql q(conn, QString::fromLatin1(sql));
        q.exec();
        while (q.next())
            if (reg::sameAccountName(q.value(0).toString(), name))
                return true;
    }
    return false;
}

QString fitted(const QString& text, const char* column)
{
    // Text is cut to the column's width when that width is known, and otherwise left whole.
    const std::optional<int> width = store::textWidth(u"Kartotek", QString::fromLatin1(column));
    return width ? text.left(*width) : text;
}

} // namespace

Outcome Importer::importContent(const QString& fileName, const QByteArray& content,
                                MissingSupplier missing, QDate today)
{
    const Language lang = session_.language;
    const QString name = QFileInfo(fileName).fileName();
    Outcome o;
    auto refuse = [&o](const QString& why) {
        o.refusal = why;
        return o;
    };
    const Parsed parsed = parse(name, content, lang);
    if (!parsed.invoice)
        return refuse(parsed.refusal);
    const Invoice& inv = *parsed.invoice;
    // Only DKK documents are booked; the currency code is compared case-insensitively.
    if (inv.currency.compare(u"DKK", Qt::CaseInsensitive) != 0)
        return refuse(t(cap::Valuta).arg(name, inv.currency));
    // The XML is kept as it is kept when attached by hand.
    ledger::vouchers::VoucherFile file;
    // The voucher file is checked before anything is written, so a file the voucher store would
    // refuse never starts a transaction.
    try {
        file = ledger::vouchers::checkVoucherFile(name, content);
    } catch (const store::StoreError& e) {
        return refuse(e.text(lang));
    }
    o.kind = inv.creditNote ? DocumentKind::PurchaseCreditNote : DocumentKind::PurchaseInvoice;

    // Asked before the write begins, so that no other workstation waits on the answer.
    bool mayCreate = missing == MissingSupplier::Create;
    // mayCreate becomes true for Create, or after the user answers yes. Refuse, or a no, stops
    // here with supplierMissing set.
    if (!findSupplier(conn_, inv.cvr)) {
        o.supplierMissing =
            missing == MissingSupplier::Refuse ||
            (missing == MissingSupplier::Ask &&
             !prompter_.yesNo(QString(), t(cap::OpretLeverandoer).arg(inv.supplierName, inv.cvr)));
        if (o.supplierMissing)
            return refuse(t(cap::UkendtLeverandoer).arg(inv.supplierName, inv.cvr));
        mayCreate = true;
    }

    qint64 number = 0;
    try {
        // Every early return inside the block leaves the transaction uncommitted.
        store::Transaction tx(conn_);
        if (const std::optional<QString> before = importedBefore(conn_, file.sha256, lang))
            return refuse(t(cap::AlleredeIndlaest).arg(*before));
        // The supplier is looked up again inside the transaction. If it has appeared since the
        // question, it is used and nothing is created; if it existed before and is gone now,
        // creation was never allowed, so the import is refused.
        std::optional<qint64> supplier = findSupplier(conn_, inv.cvr);
        if (!supplier) {
            if (!mayCreate) {
                o.supplierMissing = true;
                return refuse(t(cap::UkendtLeverandoer).arg(inv.supplierName, inv.cvr));
            }
            QString why;
            supplier = createSupplier(inv, why);
            if (!supplier)
                return refuse(why);
            o.supplierCreated = true;
        } else if (const std::optional<QString> same =
                       sameNumber(conn_, *supplier, o.kind, inv.number, lang)) {
            return refuse(t(cap::SammeNummer).arg(inv.number, inv.supplierName, *same));
        }
        o.supplierId = *supplier;

        InvoiceEditor editor(conn_, paths_, dataFolder_, prompter_, session_);
        std::optional<Draft> draft = editor.create(o.kind, *supplier, today);
        if (!draft)
            return refuse(t(cap::IkkeGemt));
        // fill writes its own refusal into o.refusal.
        if (!fill(editor, *draft, inv, name, o.notes, o.refusal))
            return o;
        if (o.supplierCreated)
            o.notes << t(cap::LeverandoerOprettet)
                           .arg(draft->doc.accountName, draft->doc.accountNumber);
        const SaveReply saved = editor.save(*draft, today);
        if (saved.status != SaveStatus::Saved)
            return refuse(t(cap::IkkeGemt));
        const Document& doc = draft->doc;
        ledger::vouchers::Target target;
        target.documentId = doc.id;
        // The voucher name is the kind's prefix and the new document number, and the XML is
        // attached under it.
        target.voucher = voucherPrefix(doc.kind) + QString::number(doc.number);
        ledger::vouchers::attach(conn_, target, file);
        tx.commit();
        number = doc.number;
        o.documentId = doc.id;
    } catch (const store::StoreError& e) {
        return refuse(e.text(lang));
    }
    // The counter file follows the commit, as after any new document.
    Numbering(conn_, dataFolder_).settle(Numbering::Drawn{o.kind, number, false});
    o.number = number;
    o.imported = true;
    return o;
}

std::optional<qint64> Importer::createSupplier(const Invoice& inv, QString& why)
{
    reg::AccountRow row;
    row.status = reg::kSupplier;
    // Each text is cut to its register column's width; the VAT number is the normalised CVR.
    row.companyName = fitted(inv.supplierName.trimmed(), "Firmanavn");
    row.vatNumber = inv.cvr;
    row.address = fitted(inv.street, "Adressehoved");
    row.postCode = fitted(inv.postCode, "Postnummerhovedadresse");
    row.city = fitted(inv.city, "Byhovedadresse");
    row.country = fitted(inv.country, "Landhovedadresse");
    row.phone = fitted(inv.phone, "Tlf. firma");
    row.email = fitted(inv.email, "Email");
    row.terms = reg::readTermsDefault(paths_).value_or(QString());
    // The account name is the company's; a firm that is a customer as well is told apart by
    // the suffix the register suggests.
    const int width = store::textWidth(u"Kartotek", u"Kontonavn").value_or(50);
    const QString base = inv.supplierName.trimmed().left(width).trimmed();
    // Candidates are the bare name, then " - Leverandør", then " - L", with the name shortened so
    // the suffix fits. At width 50, the 13-character " - Leverandør" keeps 37 characters of the
    // name. The first free candidate is used.
    const QString suffixes[] = {QString(), QStringLiteral(" - Leverandør"), QStringLiteral(" - L")};
    for (const QString& suffix : suffixes) {
        const QString candidate = base.left(width - int(suffix.size())).trimmed() + suffix;
        if (!nameTaken(conn_, candidate)) {
            row.accountName = candidate;
            break;
        }
    }
    if (row.accountName.isEmpty()) {
        why = t(cap::NavnOptaget).arg(base);
        return std::nullopt;
    }
    // The same field checks a supplier entered by hand goes through; the rate they yield is stored
    // with the account.
    const reg::FieldCheck check = reg::checkAccountFields(row, session_.numberFormat);
    if (check.refusal) {
        why = t(cap::LeverandoerAfvist).arg(base, t(*check.refusal));
        return std::nullopt;
    }
    // The register's own numbering: the next number no account has.
    store::Counters counters(conn_);
    // The proposed number is settled as both bounds, so a number taken meanwhile refuses the
    // import instead of moving on to another number.
    const qint64 proposed = counters.proposeAccountNumber(store::Counters::AccountKind::Supplier);
    const std::optional<qint64> number =
        counters.settleAccountNumber(store::Counters::AccountKind::Supplier, proposed, proposed);
    if (!number) {
        why = t(cap::LeverandoerAfvist).arg(base, t(msg::RegisterNumberTaken).arg(proposed));
        return std::nullopt;
    }
    reg::storeNewAccount(conn_, session_.numberFormat, row, *number, check.rate);
    // row.id is read after storing, so storeNewAccount must set it.
    return row.id;
}

bool Importer::fill(InvoiceEditor& editor, Draft& draft, const Invoice& inv,
                    const QString& fileName, QStringList& notes, QString& refusal)
{
    const NumberFormat fmt = session_.numberFormat;
    Document& doc = draft.doc;
    // The supplier's prices stand as invoiced: the account's fixed discount is not offered.
    draft.accountDiscount.reset();
    draft.fixedDiscountAsked = true;
    doc.date = inv.issueDate;
    draft.datePicked = true;
    // The supplier's due date; without one the supplier account's terms count from the
    // document date, and without terms the document is due on its date.
    doc.dueDate = doc.date;
    if (inv.dueDate.isValid())
        doc.dueDate = inv.dueDate;
    else
        editor.applyTerms(draft);
    if (!doc.dueDate.isValid() || doc.dueDate < doc.date)
        doc.dueDate = doc.date;
    // The supplier's number is what a second import of the same invoice is known by.
    store::checkFits(u"Kartotek", u"A6", inv.number);
    doc.text1 = inv.number;
    // The info text is cut to its column's width, or to 80 when the width is unknown.
    doc.infoText = t(inv.creditNote ? cap::InfoKreditnota : cap::InfoFaktura)
                       .arg(inv.number)
                       .left(store::textWidth(u"Kartotek", u"Infotekst").value_or(80));
    // The editor calculates the VAT, and both fees are cleared, so the lines alone (charges
    // included) make up the totals compared below.
    doc.calculateVat = true;
    doc.vatFee.reset();
    doc.vatFreeFee.reset();
    doc.discountColumn = true;

    std::vector<InvoiceLine> lines;
    for (const Line& l : inv.lines) {
        InvoiceLine il;
        il.text = memoValue(l.text);
        il.unit = memoValue(l.unit);
        // Rates are written without trailing decimals, so 25 becomes "25".
        il.vatRate = numberText(l.vatRate, fmt, 0);
        il.amount = amountText(l.amount, fmt);
        // Quantity and price go into their columns only when they give back the amount in whole
        // cents. For example, 3 at 12.345 gives 37.04, which is kept as "3" and "12" + separator +
        // "345".
        if (l.quantity && l.price && centsOf(*l.quantity, *l.price) == l.amount) {
            il.quantity = numberText(*l.quantity, fmt, 0);
            il.price = numberText(*l.price, fmt, 2);
        } else if (l.quantity) {
            // The amount stands as invoiced (an allowance on the line, a price that does not
            // give it): quantity and price are told in the text, and the calculation leaves a
            // line without them as it is.
            QString told = numberText(*l.quantity, fmt, 0);
            if (!l.unit.isEmpty())
                told += u' ' + l.unit;
            if (l.price)
                told += QStringLiteral(" á ") + numberText(*l.price, fmt, 2);
            il.text = memoValue(l.text + QStringLiteral(" (") + told + u')');
        }
        lines.push_back(std::move(il));
    }
    // Padded with blank lines to the length of a new document.
    if (lines.size() < size_t(kNewDocumentLines))
        lines.resize(kNewDocumentLines);
    doc.lines = std::move(lines);

    if (!editor.calculate(draft) || !draft.totals) {
        refusal = t(cap::IkkeGemt);
        return false;
    }
    const InvoiceTotals& totals = *draft.totals;
    // The net amount must match exactly, since the lines are booked with the e-invoice's own
    // amounts.
    if (totals.net != inv.taxExclusive) {
        refusal = t(cap::NettoAfviger)
                      .arg(amountText(totals.net, fmt), amountText(inv.taxExclusive, fmt));
        return false;
    }
    // The lines' VAT is rounded line by line, the e-invoice's per rate: they may differ by
    // half a cent a line.
    const Amount tolerance = Amount::fromTenThousandths(50 * (qint64(inv.lines.size()) + 1));
    auto off = [&](Amount a, Amount b) {
        const Amount d = a - b;
        return d.isNegative() ? -d : d;
    };
    if (off(totals.vat, inv.tax) > tolerance) {
        refusal = t(cap::MomsAfviger).arg(amountText(totals.vat, fmt), amountText(inv.tax, fmt));
        return false;
    }
    if (off(totals.total, inv.taxInclusive) > tolerance) {
        refusal = t(cap::TotalAfviger)
                      .arg(amountText(totals.total, fmt), amountText(inv.taxInclusive, fmt));
        return false;
    }
    // Differences within the tolerance are accepted but recorded in the notes.
    if (totals.vat != inv.tax)
        notes << t(cap::MomsAfrunding).arg(amountText(totals.vat, fmt), amountText(inv.tax, fmt));
    if (inv.reverseCharge)
        notes << t(cap::OmvendtBetalingspligt);
    // A payable amount that differs from the total is only noted, never refused.
    if (totals.total != inv.payable)
        notes << t(cap::BetalingAfviger)
                     .arg(amountText(inv.payable, fmt), amountText(totals.total, fmt));
    // The remark names the file and then the notes, joined with spaces.
    doc.internalRemark = (QStringList{t(cap::Bemaerkning).arg(fileName)} + notes).join(u' ');
    return true;
}

} // namespace kolbrix::invoicing::einvoice
