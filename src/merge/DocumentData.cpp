/*
 * Builds the placeholder maps that a template merge fills in: each key is a field name prefixed by
 * "#!", mapped to the text to write. documentData loads the document through the invoicing store
 * with a prompter that asks nothing. It then reads the Kartotek row with the same ID and adds
 * company fields, header values, totals and one map per item line. letterData does the same for a
 * letter row, with the body and date it is given. documentTemplateName picks the template to merge
 * into, and freeOutputPath picks a result file name that does not overwrite an earlier one.
 */
#include "merge/DocumentData.h"

#include "core/DateText.h"
#include "core/Prompter.h"
#include "invoicing/Document.h"
#include "store/Connection.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace kolbrix::merge
{

using store::Sql;

namespace
{

// Null reads as an empty string; any other value is trimmed, so a column holding only blanks also
// counts as empty.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Every placeholder key is built here, so all maps agree on the "#!" prefix; key("Dato") gives
// "#!Dato".
QString key(const char* name)
{
    return QStringLiteral("#!") + QString::fromLatin1(name);
}

// A null or blank column gives an empty text, so a missing amount leaves its placeholder blank
// instead of printing zero; otherwise the value goes through double into Amount and is formatted
// with the same flag as shownText.
QString shownAmount(const QVariant& v, NumberFormat fmt)
{
    if (v.isNull() || text(v).isEmpty())
        return {};
    return formatAmount(Amount::fromDouble(v.toDouble()), fmt, true);
}

// A stored amount text as the printout shows it (thousands separators); a text that is no
// number stays as it stands.
QString shownText(const QString& stored, NumberFormat fmt)
{
    const std::optional<Amount> a = readNumberValue(stored, fmt);
    return a ? formatAmount(*a, fmt, true) : stored.trimmed();
}

// Answers nothing: loading a document asks no questions.
class SilentPrompter : public Prompter
{
public:
    // Every question gets No and every input request gets no text, so nothing the loader asks can
    // open a dialog.
    Answer ask(const QString&, const QString&, MessageIcon, Buttons) override { return Answer::No; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

} // namespace

std::map<QString, QString> companyFields(store::Connection& conn)
{
    // The profile tab shows `Mobil` under "evt.: Email", `Fax` under "evt.: Internet" and
    // `Email` under "evt.: fax"; the placeholders follow what the user sees.
    static const std::pair<const char*, const char*> kFields[] = {
        {"FirmaNavn", "Firmanavn"},   {"FirmaAdresse", "Adresse"}, {"FirmaPostNr", "Postnr"},
        {"FirmaPostBy", "By"},        {"FirmaLand", "Land"},       {"FirmaTelefon", "Telefon"},
        {"FirmaEmail", "Mobil"},      {"FirmaInternet", "Fax"},    {"FirmaFax", "Email"},
        {"FirmaTekst1", "Bankkonto"}, {"FirmaTekst2", "Gironr"},   {"FirmaTekst3", "PBSnr"},
        {"FirmaTekst4", "SEnr"},      {"FirmaTekst5", "Fodnote"},
    };
    std::map<QString, QString> fields;
    // Only the first profile row by rowid counts; with no row at all, each of the fourteen keys is
    // still written, mapped to an empty text.
    Sql q(conn, QStringLiteral("SELECT * FROM Firma ORDER BY rowid LIMIT 1"));
    q.exec();
    const bool found = q.next();
    for (const auto& [placeholder, column] : kFields)
        fields[key(placeholder)] = found ? text(q.value(QString::fromLatin1(column))) : QString();
    return fields;
}

QStringList documentLineKeys()
{
    return {key("Tekst"), key("Antal"),     key("Enhed"),  key("aPris"),
            key("Rabat"), key("NettoPost"), key("Kontonr")};
}

// Returns nothing unless both reads succeed: the invoicing store must load the id, and a Kartotek
// row with that ID must exist.
std::optional<MergeData> documentData(store::Connection& conn, qint64 documentId, Language lang,
                                      NumberFormat fmt, const DocumentMergeOptions& options)
{
    SilentPrompter quiet;
    const invoicing::DocumentStore docs(conn, QString(), quiet, lang);
    const std::optional<invoicing::Document> doc = docs.load(documentId);
    if (!doc)
        return std::nullopt;
    // The same ID is read again for the columns the loaded Document does not carry: customer
    // address, contact names, the invoice number text and the Fragt and Ekspomk amounts.
    Sql q(conn, QStringLiteral("SELECT * FROM Kartotek WHERE ID = :ID"));
    q.bind(QStringLiteral(":ID"), documentId).exec();
    if (!q.next())
        return std::nullopt;
    // v gives the trimmed text of a named column, empty when it is null.
    const auto v = [&](const char* column) { return text(q.value(QString::fromUtf8(column))); };

    MergeData d;
    d.numberFormat = fmt;
    d.fields = companyFields(conn);
    // These keys are written after the company fields, so a name shared with companyFields would
    // replace it. FakturaNr prefers the text column Fakturanr-A; only when that is blank does the
    // numeric number appear, e.g. a blank text and number 1001 give "1001".
    const std::pair<const char*, QString> header[] = {
        {"KundeNavn", v("Firmanavn")},
        {"KundeAdresse", v("Adressehoved")},
        {"KundePostNr", v("Postnummerhovedadresse")},
        {"KundePostBy", v("Byhovedadresse")},
        {"KundeLand", v("Landhovedadresse")},
        {"KundeAtt", doc->customerRef},
        {"LeveringNavn", doc->invoiceName},
        {"LeveringAdresse", doc->invoiceAddress},
        {"LeveringPostNr", doc->invoicePostCode},
        {"LeveringPostBy", doc->invoiceCity},
        {"LeveringLand", doc->invoiceCountry},
        {"FakturaNr", v("Fakturanr-A").isEmpty() ? QString::number(doc->number) : v("Fakturanr-A")},
        {"KontoNavn", doc->accountName},
        {"InternNr", doc->accountNumber},
        {"Rekv", doc->requisition},
        {"InfoTekst", doc->infoText},
        {"Sag", doc->caseName},
        {"T1", v("Stilling")},
        {"T2", v("Fornavn")},
        {"T3", v("Mellemnavn")},
        {"T4", v("Efternavn")},
        {"I1", doc->text1},
        {"I2", doc->text2},
        {"Dato", formatDate(doc->date, lang)},
        {"Forfald", formatDate(doc->dueDate, lang)},
        {"BetalBet", doc->terms},
        {"OcrArt", doc->giroType},
        {"OcrId", doc->giroReference},
        {"OcrKreditor", doc->giroCreditor},
        {"Momsfrit", shownAmount(q.value(QStringLiteral("Fragt")), fmt)},
        {"Fragt-Eksp", shownAmount(q.value(QStringLiteral("Ekspomk")), fmt)},
        {"NettoSum", shownText(doc->netText, fmt)},
        {"Moms", shownText(doc->vatText, fmt)},
        {"Total", shownText(doc->totalText, fmt)},
    };
    for (const auto& [name, value] : header)
        d.fields[key(name)] = value;
    // The share the consumer pays himself after the subsidy, with two decimals.
    QString consumer;
    // Only with the option on and a known total: a total of 1000 and subsidyRate 40 give 1000 × 60
    // / 100 = 600. Otherwise the key is still written, empty.
    if (options.consumerPayment && doc->total) {
        const Amount share =
            Amount::fromDouble(doc->total->toDouble() * (100.0 - options.subsidyRate) / 100.0);
        consumer = formatAmount(share, fmt, true);
    }
    d.fields[key("Forbrugerbetaling")] = consumer;
    // Keys in numeric go into spreadsheet templates as numbers; the line keys aPris, NettoPost and
    // Rabat are included alongside the totals.
    for (const char* n : {"Momsfrit", "Fragt-Eksp", "NettoSum", "Moms", "Total",
                          "Forbrugerbetaling", "aPris", "NettoPost", "Rabat"})
        d.numeric.insert(key(n));

    d.lineKeys = documentLineKeys();
    std::vector<invoicing::InvoiceLine> lines = doc->lines;
    // Saving pads the columns to a page of lines; the padding is no line of the document.
    while (!lines.empty() && lines.back() == invoicing::InvoiceLine{})
        lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i) {
        const invoicing::InvoiceLine& l = lines[i];
        // The discount flag turns on once any line's discount reads as a given, nonzero number,
        // and only when the document has a discount column; a blank or "0" discount leaves it as
        // it was.
        if (doc->discountColumn) {
            const NumberText discount = readNumberText(l.discount, fmt);
            d.discount = d.discount || (discount.given() && !discount.value.isZero());
        }
        QString lineText = l.text;
        // With the one-line option, the first line carries the single text and each later line
        // keeps its other columns with an empty text.
        if (options.oneLineText)
            lineText = i == 0 ? *options.oneLineText : QString();
        // Price and line amount are reformatted for display; quantity, unit, discount and item go
        // in as stored.
        d.lines.push_back({{key("Tekst"), lineText},
                           {key("Antal"), l.quantity},
                           {key("Enhed"), l.unit},
                           {key("aPris"), shownText(l.price, fmt)},
                           {key("Rabat"), l.discount},
                           {key("NettoPost"), shownText(l.amount, fmt)},
                           {key("Kontonr"), l.item}});
    }
    return d;
}

MergeData letterData(store::Connection& conn, qint64 letterId, const QString& body,
                     const QDate& date, Language lang)
{
    // numberFormat and numeric keep their defaults here, so no letter field is marked as a number.
    MergeData d;
    d.fields = companyFields(conn);
    Sql q(conn, QStringLiteral("SELECT Firmanavn, Adressehoved, Postnummerhovedadresse, "
                               "Byhovedadresse, Landhovedadresse, Att FROM Brev WHERE Id = :Id"));
    q.bind(QStringLiteral(":Id"), letterId).exec();
    const bool found = q.next();
    // Columns are read by position, in the order of the SELECT above; a missing letter row leaves
    // every customer field empty instead of failing.
    const auto v = [&](int i) { return found ? text(q.value(i)) : QString(); };
    d.fields[key("Kundenavn")] = v(0);
    d.fields[key("KundeNavn")] = v(0);
    d.fields[key("KundeAdresse")] = v(1);
    d.fields[key("KundePostNr")] = v(2);
    d.fields[key("KundePostBy")] = v(3);
    d.fields[key("KundeLand")] = v(4);
    d.fields[key("KundeAtt")] = v(5);
    d.fields[key("Tekst")] = body;
    d.fields[key("Dato")] = formatDate(date, lang);
    return d;
}

QString documentTemplateName(invoicing::DocumentKind kind, TemplateVariant variant, int design)
{
    using invoicing::DocumentKind;
    QString name;
    switch (kind) {
    case DocumentKind::SalesInvoice:
        name = QStringLiteral("Faktura");
        break;
    case DocumentKind::Offer:
        name = QStringLiteral("Tilbud");
        break;
    case DocumentKind::Order:
        name = QStringLiteral("Ordre");
        break;
    case DocumentKind::CreditNote:
        name = QStringLiteral("Kreditnota");
        break;
    case DocumentKind::PurchaseInvoice:
        name = QStringLiteral("KFaktura");
        break;
    case DocumentKind::PurchaseCreditNote:
        name = QStringLiteral("KKreditnota");
        break;
    }
    // The design changes the name only for sales invoices; any other kind, or a design outside
    // 1-5, uses 1. For example, a CreditNote with design 3 and the Copy variant ends in
    // "-Kreditnota-01k".
    if (kind != DocumentKind::SalesInvoice || design < 1 || design > 5)
        design = 1;
    const char* suffix = variant == TemplateVariant::Copy           ? "k"
                         : variant == TemplateVariant::DeliveryNote ? "f"
                         : variant == TemplateVariant::Discount     ? "r"
                                                                    : "";
    // The design is padded with zeros to two digits, so 3 becomes "03".
    return QStringLiteral("Moradel-Basic-%1-%2%3")
        .arg(name)
        .arg(design, 2, 10, QChar(u'0'))
        .arg(QString::fromLatin1(suffix));
}

QString outputFolder(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("Dokumenter"));
}

QString freeOutputPath(const QString& folder, const QString& stem, OfficeFormat format)
{
    // Slash, backslash, colon and control characters become "_", so a stem like "A/S 12" becomes
    // "A_S 12" and stays a single name inside the folder.
    QString clean = stem;
    // The name comes partly from typed data; keep it a plain file name.
    for (QChar& c : clean)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            c = u'_';
    const QDir dir(folder);
    QString path = dir.filePath(clean + extensionOf(format));
    // Tries "stem (2)", "stem (3)" and so on, until no existing file has the name.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(clean).arg(n).arg(extensionOf(format)));
    return path;
}

} // namespace kolbrix::merge
