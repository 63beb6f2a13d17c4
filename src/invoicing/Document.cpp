/*
 * Reads and writes documents as rows of the Kartotek register, where a document row is one with
 * FakturaKopi = 1 and an ID other than 1. Each of the nine line columns is stored as one memo
 * text, with one value per line separated by CRLF. encodeLines and decodeLines convert between
 * those memos and InvoiceLine vectors through the kMembers member pointers, and five flag columns
 * carry the kind. saveNew copies the account's original row under a new ID inside the numbering's
 * save; saveEdit and saveConverted first check the row again inside a transaction. All three then
 * call writeDocument, which throws Refusal to abandon the save, and the caller turns it into a
 * SaveOutcome and a message.
 */
#include "invoicing/Document.h"

#include "invoicing/PaymentReference.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "ledger/Vouchers.h"
#include "store/Connection.h"
#include "store/Counters.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace kolbrix::invoicing
{

using store::Connection;
using store::Sql;

namespace
{

// Must follow the order of the columns in lineColumnName, because load and writeDocument pair
// kMembers[c] with lineColumnName(LineColumn(c)) for the same c.
constexpr std::array<QString InvoiceLine::*, kLineColumnCount> kMembers{
    &InvoiceLine::text,    &InvoiceLine::quantity, &InvoiceLine::unit,
    &InvoiceLine::price,   &InvoiceLine::discount, &InvoiceLine::amount,
    &InvoiceLine::account, &InvoiceLine::vatRate,  &InvoiceLine::item,
};

// Separates one line's value from the next inside a memo column.
const QString kLineBreak = QStringLiteral("\r\n");

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}
// NULL and 0 are false; any other integer is true.
bool flag(const QVariant& v)
{
    return !v.isNull() && v.toInt() != 0;
}
// Dates are stored as ISO text; NULL or unreadable text gives an invalid QDate.
QDate date(const QVariant& v)
{
    return QDate::fromString(text(v), Qt::ISODate);
}
// An invalid date is written as NULL, so load reads it back as invalid.
QVariant dateValue(const QDate& d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}
// NULL stays distinct from 0, so an unset fee or total survives a load and save unchanged.
std::optional<Amount> amount(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return Amount::fromDouble(v.toDouble());
}
QVariant amountValue(const std::optional<Amount>& a)
{
    return a ? QVariant(a->toDouble()) : QVariant();
}

// The flag columns of the kinds, in the order the register names them.
const std::array<QString, 5> kFlagColumns{QStringLiteral("NytTilbud"), QStringLiteral("B2"),
                                          QStringLiteral("B3"), QStringLiteral("B4"),
                                          QStringLiteral("B5")};
// Follows the order of kFlagColumns. A sales invoice sets all five flags to false; every other
// kind sets exactly one.
std::array<bool, 5> flagsOf(DocumentKind kind)
{
    using K = DocumentKind;
    return {kind == K::Offer, kind == K::CreditNote, kind == K::Order, kind == K::PurchaseInvoice,
            kind == K::PurchaseCreditNote};
}

// A row that is a document: never the register's reserved row.
const QString kDocumentRow = QStringLiteral("ID <> 1 AND FakturaKopi = 1");

// A refusal found inside a save's transaction; thrown to roll it back.
struct Refusal {
    // The outcome the save reports once the refusal has been caught.
    SaveOutcome outcome;
};

} // namespace

QString lineColumnName(LineColumn column)
{
    switch (column) {
    case LineColumn::Text:
        return QStringLiteral("Fakturatekst");
    case LineColumn::Quantity:
        return QStringLiteral("Antal");
    case LineColumn::Unit:
        return QStringLiteral("Enhed");
    case LineColumn::Price:
        return QStringLiteral("StkPris");
    case LineColumn::Discount:
        return QStringLiteral("Rabat");
    case LineColumn::Amount:
        return QStringLiteral("Fakturabelb");
    case LineColumn::Account:
        return QStringLiteral("M2");
    case LineColumn::VatRate:
        return QStringLiteral("Varememomomssats");
    case LineColumn::Item:
        return QStringLiteral("Varememokontonummer");
    }
    // Reached only for a value outside the enum, which gets an empty column name.
    return {};
}

// A line break inside a value would split it into an extra line when decoded. CRLF is replaced
// first so that it becomes one space: "a\r\nb" gives "a b", not "a  b".
QString memoValue(const QString& value)
{
    if (!value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString v = value;
    v.replace(kLineBreak, QStringLiteral(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

// Maps a grid column to its member through kMembers, so the column's value can be read or assigned
// in place.
QString& lineValue(InvoiceLine& line, LineColumn column)
{
    return line.*kMembers[size_t(column)];
}

const QString& lineValue(const InvoiceLine& line, LineColumn column)
{
    return line.*kMembers[size_t(column)];
}

// Trailing empty values are dropped per column, but never below the floor. For example, with three
// lines, a quantity column of "2", "", "" and minimumLines 0 keeps one value, "2". With
// minimumLines 5, clamped to 3, it gives "2\r\n\r\n".
LineMemos encodeLines(const std::vector<InvoiceLine>& lines, int minimumLines)
{
    LineMemos memos;
    const int count = int(lines.size());
    // Clamping keeps the floor at or below the line count, because the trimming loop reads
    // lines[keep - 1].
    const int floor = std::clamp(minimumLines, 0, count);
    for (int c = 0; c < kLineColumnCount; ++c) {
        const auto member = kMembers[size_t(c)];
        int keep = count;
        // Each column is trimmed on its own, so the memos can hold different numbers of values;
        // decodeLines pads the shorter ones.
        while (keep > floor && (lines[size_t(keep - 1)].*member).isEmpty())
            --keep;
        QStringList values;
        values.reserve(keep);
        for (int i = 0; i < keep; ++i)
            values << memoValue(lines[size_t(i)].*member);
        memos[size_t(c)] = values.join(kLineBreak);
    }
    return memos;
}

// The line count is the length of the longest column; lines beyond a shorter column's end keep an
// empty value for that member. For example, three text values and two amount values give three
// lines, the third with an empty amount.
std::vector<InvoiceLine> decodeLines(const LineMemos& memos)
{
    // Accepts CRLF, a lone CR or a lone LF as the end of a line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    std::array<QStringList, kLineColumnCount> columns;
    size_t count = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        // Splitting an empty string gives one empty element, so an empty memo is skipped to avoid
        // an extra blank line.
        if (!memos[c].isEmpty())
            columns[c] = memos[c].split(lineEnd);
        count = std::max(count, size_t(columns[c].size()));
    }
    std::vector<InvoiceLine> lines(count);
    for (size_t c = 0; c < columns.size(); ++c)
        for (qsizetype i = 0; i < columns[c].size(); ++i)
            lines[size_t(i)].*kMembers[c] = columns[c][i];
    return lines;
}

// When more than one flag is set, the first match wins: offer, then order (B3), then credit note
// (B2), then the two purchase kinds. This order differs from the column order, and no flag at all
// means a sales invoice.
DocumentKind kindOfFlags(bool offer, bool b2, bool b3, bool b4, bool b5)
{
    if (offer)
        return DocumentKind::Offer;
    if (b3)
        return DocumentKind::Order;
    if (b2)
        return DocumentKind::CreditNote;
    if (b4)
        return DocumentKind::PurchaseInvoice;
    if (b5)
        return DocumentKind::PurchaseCreditNote;
    return DocumentKind::SalesInvoice;
}

DocumentStore::DocumentStore(store::Connection& conn, QString dataFolder, Prompter& prompter,
                             Language lang)
    : conn_(conn), dataFolder_(std::move(dataFolder)), prompter_(prompter), lang_(lang)
{
}

QString DocumentStore::t(const MessageText& text) const
{
    return tr(text, lang_);
}

// Gives nothing for an unknown ID, an account row or the reserved row, since only document rows
// match.
std::optional<Document> DocumentStore::load(qint64 id) const
{
    Sql q(conn_, QStringLiteral("SELECT * FROM Kartotek WHERE ID = :ID AND ") + kDocumentRow);
    q.bind(QStringLiteral(":ID"), id).exec();
    if (!q.next())
        return std::nullopt;
    const auto v = [&](const char* column) { return q.value(QString::fromUtf8(column)); };
    Document d;
    d.id = v("ID").toLongLong();
    d.kind = kindOfFlags(flag(v("NytTilbud")), flag(v("B2")), flag(v("B3")), flag(v("B4")),
                         flag(v("B5")));
    d.parentId = v("ParentID").toLongLong();
    d.number = v("N3").toLongLong();
    d.accountName = text(v("Kontonavn"));
    d.accountNumber = text(v("Kontonummer-A"));
    d.date = date(v("Dato for kasserapport"));
    d.dueDate = date(v("Forfaldsdato"));
    d.terms = text(v("Betalingsbetingelser"));
    d.days = text(v("A4"));
    d.customerRef = text(v("Kunderef"));
    d.invoiceName = text(v("NavnFaktura"));
    d.invoiceAddress = text(v("Adresse-faktura"));
    d.invoicePostCode = text(v("Postnummerfakturanew"));
    // When the text post code is empty, the older numeric column is used if it is set.
    if (d.invoicePostCode.isEmpty() && !v("Postnummer-faktura").isNull())
        d.invoicePostCode = QString::number(v("Postnummer-faktura").toLongLong());
    d.invoiceCity = text(v("By-faktura"));
    d.invoiceCountry = text(v("Land-faktura"));
    d.phone = text(v("Tlf. firma"));
    d.infoText = text(v("Infotekst"));
    d.internalRemark = text(v("Bemrkningerfaktura"));
    d.discountAgreement = flag(v("Rabataftale"));
    d.discountColumn = flag(v("RabatEnhed"));
    d.calculateVat = flag(v("BeregnMoms"));
    d.vatFee = amount(v("Ekspomk"));
    d.vatFreeFee = amount(v("Fragt"));
    d.netText = text(v("Nettobelb"));
    d.vatText = text(v("Moms"));
    d.totalText = text(v("Total"));
    d.net = amount(v("NettoN"));
    d.vat = amount(v("MomsN"));
    d.total = amount(v("TotalN"));
    d.vatAccount = text(v("Momskonto"));
    d.layout = text(v("FakType"));
    // A NULL rate leaves exchangeRate unset instead of storing 0.
    if (!v("N1").isNull())
        d.exchangeRate = v("N1").toDouble();
    d.caseName = text(v("Sag"));
    d.requisition = text(v("Rekv"));
    d.text1 = text(v("A6"));
    d.text2 = text(v("A7"));
    d.giroType = text(v("A1"));
    d.giroReference = text(v("A2"));
    d.giroCreditor = text(v("A3"));
    d.paid = flag(v("B1"));
    d.posted = flag(v("Bogfoert"));
    // Columns a set gets with its first document that has them.
    const QSqlRecord rec = q.query().record();
    // Checked against the result's columns, because a set lacks these two columns until a save
    // adds them.
    if (rec.indexOf(QStringLiteral("Leveringsdato")) >= 0)
        d.deliveryDate = date(v("Leveringsdato"));
    if (rec.indexOf(QStringLiteral("KrediteretFaktura")) >= 0)
        d.creditedInvoice = v("KrediteretFaktura").toLongLong();
    // The memo columns are read by name and turned into lines in a single pass.
    LineMemos memos;
    for (int c = 0; c < kLineColumnCount; ++c)
        memos[size_t(c)] = text(q.value(lineColumnName(LineColumn(c))));
    d.lines = decodeLines(memos);
    return d;
}

// Lists the document rows of one kind, optionally only those of one account (ParentID). ID comes
// last in each ordering, so rows with equal keys keep the order in which they were stored.
std::vector<DocumentListEntry>
DocumentStore::list(DocumentKind kind, std::optional<qint64> accountId, DocumentOrder order) const
{
    QString orderBy;
    switch (order) {
    case DocumentOrder::Stored:
        orderBy = QStringLiteral("ID");
        break;
    case DocumentOrder::AccountNumber:
        orderBy = conn_.danishOrder(QStringLiteral("Kontonummer-A")) + QStringLiteral(", ID");
        break;
    case DocumentOrder::Number:
        orderBy = QStringLiteral("N3, ID");
        break;
    case DocumentOrder::Date:
        orderBy = QStringLiteral("\"Dato for kasserapport\", ID");
        break;
    case DocumentOrder::DueDate:
        orderBy = QStringLiteral("Forfaldsdato, ID");
        break;
    }
    // The selected columns are read by position below, so the two lists must stay in the same
    // order.
    Sql q(conn_,
          QStringLiteral("SELECT ID, \"Kontonummer-A\", \"Fakturanr-A\", N3, \"Dato for "
                         "kasserapport\", Nettobelb, Moms, Total, Forfaldsdato, Bogfoert, B1, "
                         "Infotekst FROM Kartotek WHERE %1 AND (%2)%3 ORDER BY %4")
              .arg(kDocumentRow, kindCondition(kind),
                   accountId ? QStringLiteral(" AND ParentID = :Parent") : QString(),
                   conn_.nullsFirst(orderBy)));
    if (accountId)
        q.bind(QStringLiteral(":Parent"), *accountId);
    q.exec();
    std::vector<DocumentListEntry> entries;
    while (q.next()) {
        DocumentListEntry e;
        e.id = q.value(0).toLongLong();
        e.accountNumber = text(q.value(1));
        e.numberText = text(q.value(2));
        e.number = q.value(3).toLongLong();
        e.date = date(q.value(4));
        e.netText = text(q.value(5));
        e.vatText = text(q.value(6));
        e.totalText = text(q.value(7));
        e.dueDate = date(q.value(8));
        e.posted = flag(q.value(9));
        e.paid = flag(q.value(10));
        e.infoText = text(q.value(11));
        entries.push_back(std::move(e));
    }
    return entries;
}

// Writes every field of the document into row id with one UPDATE and throws Refusal unless exactly
// one row changes. It relies on the caller's transaction or numbered save to undo the partial
// work. A new sales invoice advances the posting sequence; any other save only records where the
// sequence stands.
void DocumentStore::writeDocument(const Document& doc, qint64 id, bool isNew, int minimumLines)
{
    const LineMemos memos = encodeLines(doc.lines, minimumLines);
    // The line count is that of the encoded memos, not doc.lines.size(). For example, five lines
    // whose last two are entirely empty, with minimumLines 0, store N2 = 3.
    const qint64 lineCount = qint64(decodeLines(memos).size());
    bool postCodeNumber = false;
    // The numeric copy is set only when the whole trimmed text is an integer: "8000" gives 8000,
    // while "DK-8000" gives NULL.
    const qint64 postCode = doc.invoicePostCode.trimmed().toLongLong(&postCodeNumber);
    const QDateTime now = QDateTime::currentDateTime();
    // A new sales invoice takes the next posting sequence number; every save records where
    // the sequence stands.
    store::Counters counters(conn_);
    const qint64 postingNumber = isNew && doc.kind == DocumentKind::SalesInvoice
                                     ? counters.nextPostingSequence()
                                     : counters.read().sidstePosteringsnr;

    // Several values go to two columns at once: the number as text and as a number, the net to
    // Debet, the VAT to Salgsmoms, and the address to A5. MomsN is written as 0 when no VAT is
    // set, while NettoN and TotalN become NULL.
    std::vector<std::pair<QString, QVariant>> fields{
        {QStringLiteral("Fakturanr-A"), QString::number(doc.number)},
        {QStringLiteral("Fakturanr-N"), doc.number},
        {QStringLiteral("N3"), doc.number},
        {QStringLiteral("Dato for kasserapport"), dateValue(doc.date)},
        {QStringLiteral("Forfaldsdato"), dateValue(doc.dueDate)},
        {QStringLiteral("FilterMd"), doc.date.isValid() ? QVariant(doc.date.month()) : QVariant()},
        {QStringLiteral("Betalingsbetingelser"), doc.terms},
        {QStringLiteral("A4"), doc.days},
        {QStringLiteral("Kunderef"), doc.customerRef},
        {QStringLiteral("Samlefelt2"),
         doc.customerRef.isEmpty() ? QString() : QStringLiteral("Att.: ") + doc.customerRef},
        {QStringLiteral("NavnFaktura"), doc.invoiceName},
        {QStringLiteral("Adresse-faktura"), doc.invoiceAddress},
        {QStringLiteral("A5"), doc.invoiceAddress},
        {QStringLiteral("Postnummerfakturanew"), doc.invoicePostCode},
        {QStringLiteral("Postnummer-faktura"), postCodeNumber ? QVariant(postCode) : QVariant()},
        {QStringLiteral("By-faktura"), doc.invoiceCity},
        {QStringLiteral("Land-faktura"), doc.invoiceCountry},
        {QStringLiteral("Tlf. firma"), doc.phone},
        {QStringLiteral("Infotekst"), doc.infoText},
        {QStringLiteral("Bemrkningerfaktura"), doc.internalRemark},
        {QStringLiteral("Rabataftale"), doc.discountAgreement ? 1 : 0},
        {QStringLiteral("RabatEnhed"), doc.discountColumn ? 1 : 0},
        {QStringLiteral("BeregnMoms"), doc.calculateVat ? 1 : 0},
        {QStringLiteral("Ekspomk"), amountValue(doc.vatFee)},
        {QStringLiteral("Fragt"), amountValue(doc.vatFreeFee)},
        {QStringLiteral("Nettobelb"), doc.netText},
        {QStringLiteral("Moms"), doc.vatText},
        {QStringLiteral("Total"), doc.totalText},
        {QStringLiteral("Debet"), doc.netText},
        {QStringLiteral("Salgsmoms"), doc.vatText},
        {QStringLiteral("NettoN"), amountValue(doc.net)},
        {QStringLiteral("MomsN"), doc.vat.value_or(Amount()).toDouble()},
        {QStringLiteral("TotalN"), amountValue(doc.total)},
        {QStringLiteral("Momskonto"), doc.vatAccount},
        {QStringLiteral("FakType"), doc.layout},
        {QStringLiteral("N1"), doc.exchangeRate ? QVariant(*doc.exchangeRate) : QVariant()},
        {QStringLiteral("Sag"), doc.caseName},
        {QStringLiteral("Rekv"), doc.requisition},
        {QStringLiteral("A6"), doc.text1},
        {QStringLiteral("A7"), doc.text2},
        {QStringLiteral("A1"), doc.giroType},
        {QStringLiteral("A2"), doc.giroReference},
        {QStringLiteral("A3"), doc.giroCreditor},
        {QStringLiteral("GemmeDato"), now.date().toString(Qt::ISODate)},
        {QStringLiteral("GemmeTid"), now.time().toString(QStringLiteral("HH:mm:ss"))},
        {QStringLiteral("Posteringsnr"), postingNumber},
        {QStringLiteral("N2"), lineCount},
    };
    for (int c = 0; c < kLineColumnCount; ++c)
        fields.emplace_back(lineColumnName(LineColumn(c)), memos[size_t(c)]);
    // The delivery date and the credited invoice: columns an older set gets now, inside the
    // save's transaction.
    if (doc.deliveryDate.isValid() || doc.creditedInvoice > 0 ||
        conn_.columnExists(QStringLiteral("Kartotek"), QStringLiteral("Leveringsdato"))) {
        const store::TableDef* kartotek = store::findSetTable(u"Kartotek");
        for (const char* c : {"Leveringsdato", "KrediteretFaktura"})
            conn_.addColumn(*kartotek, *kartotek->field(QString::fromLatin1(c)));
        fields.emplace_back(QStringLiteral("Leveringsdato"), dateValue(doc.deliveryDate));
        fields.emplace_back(QStringLiteral("KrediteretFaktura"),
                            doc.creditedInvoice > 0 ? QVariant(doc.creditedInvoice) : QVariant());
    }
    // Kind flags and the row markers are written only for a new row; saveConverted sets the flags
    // of an existing row itself.
    if (isNew) {
        // What makes the copied account row a document.
        const std::array<bool, 5> flags = flagsOf(doc.kind);
        for (size_t i = 0; i < flags.size(); ++i)
            fields.emplace_back(kFlagColumns[i], flags[i] ? 1 : 0);
        fields.emplace_back(QStringLiteral("Original"), 0);
        fields.emplace_back(QStringLiteral("FakturaKopi"), 1);
        fields.emplace_back(QStringLiteral("ParentID"), doc.parentId);
        fields.emplace_back(QStringLiteral("Postering"), 0);
        fields.emplace_back(QStringLiteral("Posteringssaldo"), 0);
        fields.emplace_back(QStringLiteral("Bogfoert"), 0);
        fields.emplace_back(QStringLiteral("B1"), 0);
    }

    // Parameters are named :p0, :p1 and so on by position in fields, and column names are quoted
    // because many contain spaces or dashes.
    QStringList sets;
    for (size_t i = 0; i < fields.size(); ++i)
        sets << QStringLiteral("%1 = :p%2").arg(Connection::quote(fields[i].first)).arg(i);
    // The new row is still the account's copy; an edit must not overwrite a document posted
    // since it was read.
    Sql q(conn_,
          QStringLiteral("UPDATE Kartotek SET %1 WHERE ID = :ID%2")
              .arg(sets.join(QStringLiteral(", ")),
                   isNew ? QString()
                         : QStringLiteral(" AND COALESCE(Bogfoert, 0) = 0 AND ") + kDocumentRow));
    for (size_t i = 0; i < fields.size(); ++i)
        q.bind(QStringLiteral(":p%1").arg(i), fields[i].second);
    q.bind(QStringLiteral(":ID"), id).exec();
    // No matching row means the copied row or the edited document is gone or posted; the throw
    // abandons the enclosing save.
    if (q.rowsAffected() != 1)
        throw Refusal{isNew ? SaveOutcome::AccountGone : SaveOutcome::RowGone};
}

// Creates the document as a copy of its account's original row, then writes it with the number
// that Numbering draws. On success doc takes the stored values, the new ID and the drawn number;
// on refusal doc is left as the caller passed it.
SaveResult DocumentStore::saveNew(Document& doc, int minimumLines, const WithinSave& withinSave)
{
    // Every kind except a sales invoice must already have a number of at least 1.
    if (doc.kind != DocumentKind::SalesInvoice && doc.number < 1) {
        prompter_.warning(QString(), t(msg::WrongEncoding));
        return {SaveOutcome::BadNumber};
    }
    // Every column of the account row that this set has, so that the document starts as
    // its copy.
    // The table's columns are read once: asking for each of its many fields apart costs more
    // than the whole save.
    QSet<QString> present;
    // Names are lowercased so that the schema's field names match this table's columns regardless
    // of case.
    const QSqlRecord record = conn_.record(QStringLiteral("Kartotek"));
    for (int i = 0; i < record.count(); ++i)
        present.insert(record.fieldName(i).toLower());
    QStringList copied;
    // Copies only the columns that are both defined in the schema and present in this table,
    // leaving out ID, which the INSERT supplies.
    for (const store::FieldDef& f : store::findSetTable(u"Kartotek")->fields) {
        const QString name = QString::fromUtf8(f.name);
        if (name != QLatin1String("ID") && present.contains(name.toLower()))
            copied << Connection::quote(name);
    }
    const QString columns = copied.join(QStringLiteral(", "));

    Numbering numbering(conn_, dataFolder_);
    qint64 id = 0;
    Document stored = doc;
    std::optional<Numbering::Drawn> drawn;
    try {
        // Numbering calls the callback with the number it drew and returns nothing when no number
        // could be drawn.
        drawn = numbering.saveNew(doc.kind, doc.number, [&](qint64 number) {
            id = store::Counters(conn_).insertRegisterRow([&](qint64 newId) {
                // Copies the account's original row, never the reserved row 1, under the
                // register's new ID.
                Sql q(conn_, QStringLiteral("INSERT INTO Kartotek (ID, %1) SELECT :ID, %1 FROM "
                                            "Kartotek WHERE ID = :Parent AND Original = 1 AND "
                                            "ID <> 1")
                                 .arg(columns));
                q.bind(QStringLiteral(":ID"), newId).bind(QStringLiteral(":Parent"), doc.parentId);
                // A duplicate ID returns false instead of throwing, leaving the next step to
                // insertRegisterRow.
                if (!q.execUnlessDuplicate())
                    return false;
                // No copied row means the account no longer exists as an original row.
                if (q.rowsAffected() != 1)
                    throw Refusal{SaveOutcome::AccountGone};
                return true;
            });
            // stored is rebuilt from doc inside the callback, so it carries the number actually
            // drawn.
            stored = doc;
            stored.number = number;
            // The giro line carries the number: it follows a number moved at the save.
            if (isSalesKind(doc.kind) && !doc.giroType.isEmpty() && doc.giroType.size() > 2) {
                const auto line =
                    paymentLine(QString::number(number), doc.accountNumber, doc.giroCreditor,
                                doc.giroType.mid(1, doc.giroType.size() - 2));
                // Never the identifier of the number first proposed.
                stored.giroReference = line ? line->identifier : QString();
            }
            // Runs on the values about to be written, inside the same save, so its changes are
            // stored with the row.
            if (withinSave)
                withinSave(stored);
            writeDocument(stored, id, true, minimumLines);
        });
    } catch (const Refusal& r) {
        // Within this save writeDocument throws only AccountGone, so the one message fits every
        // refusal caught here.
        prompter_.warning(QString(), t(msg::DocumentAccountGone));
        return {r.outcome};
    }
    if (!drawn) {
        prompter_.information(QString(), t(msg::DocumentNumberThousandInUse));
        return {SaveOutcome::NoNumber};
    }
    // The skip was told when the number was proposed; it is told again only when the save
    // had to move past the number the user saw.
    const qint64 shown = doc.number;
    if (drawn->skipped && drawn->number != shown)
        prompter_.information(QString(), t(msg::DocumentNumberInUse));
    // doc takes the stored values only after the whole save has succeeded.
    doc = stored;
    doc.id = id;
    doc.number = drawn->number;
    doc.posted = false;
    doc.paid = false;
    return {SaveOutcome::Saved, id, drawn->number, drawn->skipped};
}

// Re-reads the row inside a transaction and refuses it when it is gone, posted, or moved to a
// number already in use. Nothing is committed unless the write succeeds, and the message is shown
// only after the transaction has closed.
SaveResult DocumentStore::saveEdit(Document& doc, int minimumLines, const WithinSave& withinSave)
{
    if (doc.number < 1) {
        prompter_.warning(QString(), t(msg::WrongEncoding));
        return {SaveOutcome::BadNumber};
    }
    SaveOutcome outcome = SaveOutcome::Saved;
    {
        store::Transaction tx(conn_);
        Sql q(conn_, QStringLiteral("SELECT N3, Bogfoert FROM Kartotek WHERE ID = :ID AND ") +
                         kDocumentRow);
        q.bind(QStringLiteral(":ID"), doc.id).exec();
        if (!q.next())
            outcome = SaveOutcome::RowGone;
        else if (flag(q.value(1)))
            outcome = SaveOutcome::Posted;
        else if (q.value(0).toLongLong() != doc.number &&
                 Numbering(conn_, dataFolder_).inUse(doc.kind, doc.number))
            outcome = SaveOutcome::NumberTaken;
        if (outcome == SaveOutcome::Saved) {
            try {
                Document stored = doc;
                if (withinSave)
                    withinSave(stored);
                writeDocument(stored, doc.id, false, minimumLines);
                // doc is replaced only after the write, so a refused save leaves the caller's
                // values as they were.
                doc = stored;
            } catch (const Refusal& r) {
                outcome = r.outcome;
            }
        }
        if (outcome == SaveOutcome::Saved)
            tx.commit();
    }
    switch (outcome) {
    case SaveOutcome::Saved:
        return {outcome, doc.id, doc.number};
    case SaveOutcome::RowGone:
        prompter_.warning(QString(), t(msg::RowDeletedElsewhere));
        break;
    case SaveOutcome::Posted:
        prompter_.warning(QString(), t(msg::DocumentPostedMeanwhile));
        break;
    case SaveOutcome::NumberTaken:
        prompter_.warning(QString(), t(msg::DocumentNumberTaken));
        break;
    default:
        break;
    }
    return {outcome};
}

// Turns the source row itself into the new kind. The source must still exist, be unposted and
// still be of kind `from`; any of these failures is reported as a changed source. The number is
// drawn inside the transaction and settle is called only after the commit.
SaveResult DocumentStore::saveConverted(Document& doc, DocumentKind from, int minimumLines,
                                        const WithinSave& withinSave)
{
    Numbering numbering(conn_, dataFolder_);
    std::optional<Numbering::Drawn> drawn;
    Document stored = doc;
    SaveOutcome outcome = SaveOutcome::Saved;
    {
        store::Transaction tx(conn_);
        Sql q(conn_, QStringLiteral("SELECT NytTilbud, B2, B3, B4, B5, Bogfoert FROM Kartotek "
                                    "WHERE ID = :ID AND ") +
                         kDocumentRow);
        q.bind(QStringLiteral(":ID"), doc.id).exec();
        if (!q.next() || flag(q.value(5)) ||
            kindOfFlags(flag(q.value(0)), flag(q.value(1)), flag(q.value(2)), flag(q.value(3)),
                        flag(q.value(4))) != from) {
            outcome = SaveOutcome::RowGone;
        } else {
            drawn = numbering.drawForSave(doc.kind, doc.number);
            if (!drawn)
                outcome = SaveOutcome::NoNumber;
        }
        if (outcome == SaveOutcome::Saved) {
            try {
                // drawn is set here, because the outcome stays Saved only when a number was drawn.
                stored.number = drawn->number;
                if (withinSave)
                    withinSave(stored);
                // The sequence advances first, so writeDocument, called as an edit, reads and
                // stores the advanced value.
                store::Counters(conn_).nextPostingSequence();
                writeDocument(stored, doc.id, false, minimumLines);
                // writeDocument sets kind flags only for new rows, so the converted row's flags
                // are rewritten here.
                const std::array<bool, 5> flags = flagsOf(stored.kind);
                QStringList sets;
                for (size_t i = 0; i < flags.size(); ++i)
                    sets << QStringLiteral("%1 = %2").arg(kFlagColumns[i]).arg(flags[i] ? 1 : 0);
                Sql(conn_, QStringLiteral("UPDATE Kartotek SET %1 WHERE ID = :ID")
                               .arg(sets.join(QStringLiteral(", "))))
                    .bind(QStringLiteral(":ID"), doc.id)
                    .exec();
            } catch (const Refusal& r) {
                outcome = r.outcome;
            }
        }
        if (outcome == SaveOutcome::Saved)
            tx.commit();
    }
    switch (outcome) {
    case SaveOutcome::Saved:
        numbering.settle(*drawn);
        doc = stored;
        return {outcome, doc.id, doc.number, drawn->skipped};
    case SaveOutcome::NoNumber:
        prompter_.information(QString(), t(msg::DocumentNumberThousandInUse));
        break;
    default:
        prompter_.warning(QString(), t(msg::ConvertSourceChanged));
        break;
    }
    return {outcome};
}

// Returns false without a message when the ID is not a document row; nothing is committed then.
bool DocumentStore::setPaid(qint64 id, bool paid)
{
    store::Transaction tx(conn_);
    Sql q(conn_, QStringLiteral("UPDATE Kartotek SET B1 = :B1 WHERE ID = :ID AND ") + kDocumentRow);
    q.bind(QStringLiteral(":B1"), paid ? 1 : 0).bind(QStringLiteral(":ID"), id).exec();
    if (q.rowsAffected() != 1)
        return false;
    tx.commit();
    return true;
}

// Asks two confirmations, then checks the row again and deletes it in one transaction. The
// document's voucher files are dropped before the commit.
bool DocumentStore::remove(std::optional<qint64> id)
{
    const std::optional<Document> doc = id ? load(*id) : std::nullopt;
    if (!doc) {
        prompter_.information(QString(), t(msg::NothingToDelete));
        return false;
    }
    if (doc->posted) {
        prompter_.warning(QString(), t(msg::DocumentPostedNotDeletable));
        return false;
    }
    if (!prompter_.yesNo(QString(), t(msg::CaseDeleteQuestion)))
        return false;
    if (prompter_.ask(QString(), t(msg::DeletePermanently), MessageIcon::Warning,
                      Buttons::OkCancel) != Answer::Ok)
        return false;

    // While the questions were open another workstation may have posted or deleted it.
    store::Transaction tx(conn_);
    const QVariant posted =
        Sql(conn_,
            QStringLiteral("SELECT COALESCE(Bogfoert, 0) FROM Kartotek WHERE ID = :ID AND ") +
                kDocumentRow)
            .bind(QStringLiteral(":ID"), doc->id)
            .scalar();
    // An invalid value means no document row matched, so it was deleted while the questions were
    // open.
    if (!posted.isValid()) {
        prompter_.information(QString(), t(msg::NothingToDelete));
        return false;
    }
    if (flag(posted)) {
        prompter_.warning(QString(), t(msg::DocumentPostedNotDeletable));
        return false;
    }
    Sql del(conn_, QStringLiteral("DELETE FROM Kartotek WHERE ID = :ID AND "
                                  "COALESCE(Bogfoert, 0) = 0 AND ") +
                       kDocumentRow);
    del.bind(QStringLiteral(":ID"), doc->id).exec();
    // Zero rows leaves the transaction uncommitted and returns false without a message.
    if (del.rowsAffected() != 1)
        return false;
    ledger::vouchers::dropDocumentFiles(conn_, doc->id);
    tx.commit();
    return true;
}

} // namespace kolbrix::invoicing
