/*
 * Supplies the template files the merge fills, and builds a built-in one when the user's folder
 * lacks it. Text templates are first described as a list of format-neutral blocks (paragraph,
 * heading, one-row table) holding "#!Name" fields. These blocks are then rendered to
 * WordprocessingML or OpenDocument text and wrapped in a minimal package. Spreadsheet templates
 * are a title row and a heading row, written through Sheet into an empty workbook. ensureTemplate
 * is the entry point: an existing file wins; otherwise the built package is written to the folder
 * and its path returned.
 */
#include "merge/Templates.h"

#include "core/MessageCatalog.h"
#include "merge/MergeError.h"
#include "merge/Sheet.h"
#include "store/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kolbrix::merge
{

namespace
{

// Prepended by utf8 to every XML part; the plain-text mimetype entries are set without it.
const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

QByteArray utf8(const QString& s)
{
    return QByteArray(kXmlHead) + s.toUtf8();
}

// Escapes &, <, > and double quotes, which covers the text and the double-quoted attribute values
// in these parts.
QString esc(const QString& s)
{
    return s.toHtmlEscaped();
}

// Spliced into each OpenDocument root element; the renderers and kOdtStyles use only these
// prefixes.
const char* kOdfNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\" office:version=\"1.2\"";

// Lists the package root with its media type and content.xml, the only other part the built
// packages hold.
QByteArray odfManifest(const char* mediaType)
{
    return utf8(
        QStringLiteral("<manifest:manifest "
                       "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                       "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" "
                       "manifest:version=\"1.2\" manifest:media-type=\"%1\"/><manifest:file-entry "
                       "manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
                       "</manifest:manifest>")
            .arg(QString::fromLatin1(mediaType)));
}

// --- a neutral description of a text template, rendered to either format ----------------

struct Block {
    // A table has one heading row and one line row; the renderers read cells.at(i) for each
    // heading, so cells needs at least as many entries as headers.
    enum class Kind { Para, Heading, Table } kind;
    QString text;               // Para, Heading
    QStringList headers, cells; // Table: the heading row and the line row
};

Block para(const QString& t)
{
    return {Block::Kind::Para, t, {}, {}};
}
Block heading(const QString& t)
{
    return {Block::Kind::Heading, t, {}, {}};
}
Block table(QStringList headers, QStringList cells)
{
    return {Block::Kind::Table, {}, std::move(headers), std::move(cells)};
}

// Headings are the only bold runs and are also set larger; xml:space keeps the runs of spaces in
// texts such as "Nummer: #!FakturaNr    Dato" as written.
QString docxRun(const QString& text, bool bold)
{
    return QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>")
        .arg(bold ? QStringLiteral("<w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>") : QString(),
             esc(text));
}

// An empty text gives a paragraph with no run, used as a blank spacer line; right aligns the cells
// after a table's first column.
QString docxParagraph(const QString& text, bool bold = false, bool right = false)
{
    return QStringLiteral("<w:p>%1%2</w:p>")
        .arg(right ? QStringLiteral("<w:pPr><w:jc w:val=\"right\"/></w:pPr>") : QString(),
             text.isEmpty() ? QString() : docxRun(text, bold));
}

QString renderDocx(const std::vector<Block>& blocks)
{
    QString body;
    for (const Block& b : blocks) {
        if (b.kind == Block::Kind::Para) {
            body += docxParagraph(b.text);
        } else if (b.kind == Block::Kind::Heading) {
            body += docxParagraph(b.text, true);
        } else {
            const int n = int(b.headers.size());
            // Every column gets the same share by integer division: four columns get 9638 / 4 =
            // 2409 each, and six get 1606.
            const int width = 9638 / n;
            // grid declares the column widths; head and line build the two rows.
            QString grid, head, line;
            for (int i = 0; i < n; ++i) {
                // The text column gets the room the others leave.
                grid += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(width);
                const QString tc = QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"%1\" "
                                                  "w:type=\"dxa\"/></w:tcPr>%2</w:tc>");
                head += tc.arg(width).arg(docxParagraph(b.headers.at(i), false, i > 0));
                line += tc.arg(width).arg(docxParagraph(b.cells.at(i), false, i > 0));
            }
            // tblHeader marks the heading row so it repeats when the table runs onto another page.
            body += QStringLiteral(
                        "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/><w:tblBorders>"
                        "<w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                        "<w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
                        "<w:insideH w:val=\"single\" w:sz=\"2\" w:space=\"0\" w:color=\"auto\"/>"
                        "</w:tblBorders></w:tblPr><w:tblGrid>%1</w:tblGrid>"
                        "<w:tr><w:trPr><w:tblHeader/></w:trPr>%2</w:tr><w:tr>%3</w:tr></w:tbl>")
                        .arg(grid, head, line);
            // Separates the table from the block that follows with a blank line.
            body += docxParagraph(QString());
        }
    }
    return body;
}

QString odtParagraph(const QString& text, const char* style = "P")
{
    return QStringLiteral("<text:p text:style-name=\"%1\">%2</text:p>")
        .arg(QString::fromLatin1(style), esc(text));
}

QString renderOdt(const std::vector<Block>& blocks)
{
    QString body;
    // Counts tables so that each gets its own name: Linjer1, Linjer2 and so on.
    int tables = 0;
    for (const Block& b : blocks) {
        if (b.kind == Block::Kind::Para) {
            body += odtParagraph(b.text);
        } else if (b.kind == Block::Kind::Heading) {
            body += odtParagraph(b.text, "Title");
        } else {
            // Builds one row; the first cell uses paragraph style P and the rest the right-aligned
            // Right, as in the Word rendering.
            const auto row = [](const QStringList& cells) {
                QString r = QStringLiteral("<table:table-row>");
                for (int i = 0; i < cells.size(); ++i)
                    r += QStringLiteral("<table:table-cell table:style-name=\"Cell\" "
                                        "office:value-type=\"string\">%1</table:table-cell>")
                             .arg(odtParagraph(cells.at(i), i > 0 ? "Right" : "P"));
                return r + QStringLiteral("</table:table-row>");
            };
            // The column count comes from the headings and is declared once with
            // number-columns-repeated.
            body += QStringLiteral("<table:table table:name=\"Linjer%1\" "
                                   "table:style-name=\"Lines\"><table:table-column "
                                   "table:number-columns-repeated=\"%2\"/>"
                                   "<table:table-header-rows>%3</table:table-header-rows>%4"
                                   "</table:table>")
                        .arg(++tables)
                        .arg(b.headers.size())
                        .arg(row(b.headers), row(b.cells));
            body += odtParagraph(QString());
        }
    }
    return body;
}

// Defines every style name the ODT renderers refer to (Title, P, Right, Lines, Cell); a style
// renamed here must be renamed there too.
const char* kOdtStyles =
    "<style:style style:name=\"Title\" style:family=\"paragraph\"><style:text-properties "
    "fo:font-size=\"16pt\" fo:font-weight=\"bold\"/></style:style>"
    "<style:style style:name=\"P\" style:family=\"paragraph\"/>"
    "<style:style style:name=\"Right\" style:family=\"paragraph\"><style:paragraph-properties "
    "fo:text-align=\"end\"/></style:style>"
    "<style:style style:name=\"Lines\" style:family=\"table\"><style:table-properties "
    "style:width=\"17cm\" table:align=\"left\"/></style:style>"
    "<style:style style:name=\"Cell\" style:family=\"table-cell\"><style:table-cell-properties "
    "fo:padding=\"0.05cm\" fo:border-bottom=\"0.5pt solid #000000\"/></style:style>";

// --- the document templates ------------------------------------------------------------

struct KindTitle {
    // Matched case-insensitively against the kind part of a template name, and used to spell the
    // names builtInTextTemplates lists.
    const char* name; // as in the file name
    const char* dk;
    const char* gb;
};
constexpr KindTitle kKinds[] = {
    {"Faktura", "FAKTURA", "INVOICE"},
    {"Tilbud", "TILBUD", "OFFER"},
    {"Ordre", "ORDREBEKRÆFTELSE", "ORDER CONFIRMATION"},
    {"Kreditnota", "KREDITNOTA", "CREDIT NOTE"},
    {"KFaktura", "KØBSFAKTURA", "PURCHASE INVOICE"},
    {"KKreditnota", "KØBSKREDITNOTA", "PURCHASE CREDIT NOTE"},
};

// Danish for DK and English for every other language; the literals are UTF-8, so Æ and Ø survive.
QString L(Language lang, const char* dk, const char* gb)
{
    return QString::fromUtf8(lang == Language::DK ? dk : gb);
}

// The company header that every text template starts with, ending in a blank spacer paragraph.
std::vector<Block> companyBlock(Language lang)
{
    return {
        heading(QStringLiteral("#!FirmaNavn")),
        para(QStringLiteral("#!FirmaAdresse, #!FirmaPostNr #!FirmaPostBy, #!FirmaLand")),
        para(L(lang,
               "Telefon #!FirmaTelefon · Fax #!FirmaFax · E-mail #!FirmaEmail · #!FirmaInternet",
               "Phone #!FirmaTelefon · Fax #!FirmaFax · E-mail #!FirmaEmail · #!FirmaInternet")),
        para(QString()),
    };
}

// Variant 'f' makes a delivery note, with its own title and a four-column table that starts with
// the item number and has no prices. 'r' adds a discount column before the amount, 'k' appends a
// copy mark to the title, and a null QChar gives the plain document. E.g. an invoice with 'r' gets
// six columns: Tekst, Antal, Enhed, á pris, Rabat %, Beløb.
std::vector<Block> documentBlocks(const KindTitle& kind, QChar variant, Language lang)
{
    std::vector<Block> b = companyBlock(lang);
    const bool delivery = variant == u'f';
    const bool discount = variant == u'r';
    QString title = delivery ? L(lang, "FØLGESEDDEL", "DELIVERY NOTE") : L(lang, kind.dk, kind.gb);
    if (variant == u'k')
        title += L(lang, " - KOPI", " - COPY");
    b.push_back(para(QStringLiteral("#!KundeNavn")));
    b.push_back(para(L(lang, "Att.: #!KundeAtt", "Attn.: #!KundeAtt")));
    b.push_back(para(QStringLiteral("#!KundeAdresse")));
    b.push_back(para(QStringLiteral("#!KundePostNr #!KundePostBy")));
    b.push_back(para(QStringLiteral("#!KundeLand")));
    b.push_back(para(QString()));
    b.push_back(heading(title));
    b.push_back(para(L(lang, "Nummer: #!FakturaNr    Dato: #!Dato    Kundenr.: #!InternNr",
                       "Number: #!FakturaNr    Date: #!Dato    Customer no.: #!InternNr")));
    b.push_back(para(L(lang, "Rekv.: #!Rekv    Sag: #!Sag", "Requisition: #!Rekv    Case: #!Sag")));
    b.push_back(para(L(lang,
                       "Leveringsadresse: #!LeveringNavn, #!LeveringAdresse, "
                       "#!LeveringPostNr #!LeveringPostBy, #!LeveringLand",
                       "Delivery address: #!LeveringNavn, #!LeveringAdresse, "
                       "#!LeveringPostNr #!LeveringPostBy, #!LeveringLand")));
    b.push_back(para(QString()));
    if (delivery) {
        b.push_back(table({L(lang, "Varenr.", "Item no."), L(lang, "Tekst", "Text"),
                           L(lang, "Antal", "Quantity"), L(lang, "Enhed", "Unit")},
                          {QStringLiteral("#!Kontonr"), QStringLiteral("#!Tekst"),
                           QStringLiteral("#!Antal"), QStringLiteral("#!Enhed")}));
    } else {
        QStringList headers = {L(lang, "Tekst", "Text"), L(lang, "Antal", "Quantity"),
                               L(lang, "Enhed", "Unit"), L(lang, "á pris", "Unit price")};
        QStringList cells = {QStringLiteral("#!Tekst"), QStringLiteral("#!Antal"),
                             QStringLiteral("#!Enhed"), QStringLiteral("#!aPris")};
        if (discount) {
            headers << L(lang, "Rabat %", "Discount %");
            cells << QStringLiteral("#!Rabat");
        }
        headers << L(lang, "Beløb", "Amount");
        cells << QStringLiteral("#!NettoPost");
        b.push_back(table(headers, cells));
        // Totals and payment terms follow the lines table; a delivery note gets none of them.
        b.push_back(para(L(lang, "Momsfrit: #!Momsfrit    Gebyr: #!Fragt-Eksp",
                           "VAT free: #!Momsfrit    Fee: #!Fragt-Eksp")));
        b.push_back(
            para(L(lang, "Netto: #!NettoSum    Moms: #!Moms", "Net: #!NettoSum    VAT: #!Moms")));
        b.push_back(heading(L(lang, "I alt: #!Total", "Total: #!Total")));
        b.push_back(para(QString()));
        b.push_back(para(L(lang, "Betalingsbetingelser: #!BetalBet    Forfald: #!Forfald",
                           "Terms of payment: #!BetalBet    Due: #!Forfald")));
    }
    // The info text and bank details close every document, delivery notes included.
    b.push_back(para(QStringLiteral("#!InfoTekst")));
    b.push_back(para(QString()));
    b.push_back(para(L(lang,
                       "Bank: #!FirmaTekst1 · Giro: #!FirmaTekst2 · PBS: #!FirmaTekst3 · "
                       "CVR/SE: #!FirmaTekst4",
                       "Bank: #!FirmaTekst1 · Giro: #!FirmaTekst2 · PBS: #!FirmaTekst3 · "
                       "VAT no.: #!FirmaTekst4")));
    b.push_back(para(QStringLiteral("#!FirmaTekst5")));
    return b;
}

// A letter holds the company header, the recipient, place and date, one #!Tekst field and the
// closing.
std::vector<Block> letterBlocks(Language lang, OfficeFormat format)
{
    std::vector<Block> b = companyBlock(lang);
    // Word letters have always spelt the name with a small "n"; OpenOffice ones with a
    // capital one. Both are filled.
    b.push_back(para(format == OfficeFormat::Docx ? QStringLiteral("#!Kundenavn")
                                                  : QStringLiteral("#!KundeNavn")));
    b.push_back(para(L(lang, "Att.: #!KundeAtt", "Attn.: #!KundeAtt")));
    b.push_back(para(QStringLiteral("#!KundeAdresse")));
    b.push_back(para(QStringLiteral("#!KundePostNr #!KundePostBy")));
    b.push_back(para(QStringLiteral("#!KundeLand")));
    b.push_back(para(QString()));
    b.push_back(para(QStringLiteral("#!FirmaPostBy, #!Dato")));
    b.push_back(para(QString()));
    b.push_back(para(QStringLiteral("#!Tekst")));
    b.push_back(para(QString()));
    b.push_back(para(L(lang, "Med venlig hilsen", "Kind regards")));
    b.push_back(para(QStringLiteral("#!FirmaNavn")));
    return b;
}

std::optional<std::vector<Block>> textBlocks(const QString& baseName, OfficeFormat format,
                                             Language lang)
{
    // The bare base name, in any case, is the letter template.
    if (baseName.compare(QStringLiteral("Moradel-Basic"), Qt::CaseInsensitive) == 0)
        return letterBlocks(lang, format);
    // Matches kind letters, a design from 01 to 05 and an optional variant; e.g.
    // "moradel-basic-tilbud-01K" gives Tilbud, design 1 and variant k after lower-casing.
    static const QRegularExpression re(
        QStringLiteral("^Moradel-Basic-([A-Za-z]+)-0([1-5])([kfr]?)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(baseName);
    if (!m.hasMatch())
        return std::nullopt;
    // E.g. "Moradel-Basic-Tilbud-02" fails the design check below and returns nothing, as an
    // unknown kind does.
    for (const KindTitle& k : kKinds)
        if (m.captured(1).compare(QString::fromLatin1(k.name), Qt::CaseInsensitive) == 0) {
            // Only invoices come in five designs.
            if (m.captured(2) != u"1" && QByteArray(k.name) != "Faktura")
                return std::nullopt;
            // The design number takes part only in the check above, so all five invoice designs
            // get the same blocks; an empty capture gives a null QChar, the plain variant.
            const QString v = m.captured(3).toLower();
            return documentBlocks(k, v.isEmpty() ? QChar() : v.at(0), lang);
        }
    return std::nullopt;
}

// --- the spreadsheet templates ---------------------------------------------------------

std::optional<std::vector<QStringList>> sheetHeadings(const QString& baseName, Language lang)
{
    // Names compare case-insensitively, as the text template names do.
    const auto is = [&](const char* n) {
        return baseName.compare(QString::fromLatin1(n), Qt::CaseInsensitive) == 0;
    };
    // Each list is a title row and then a heading row, which leaves the list writers to start at
    // row 2 (kFirstListRow).
    if (is("Moradel-Basic-Lager"))
        return std::vector<QStringList>{
            {L(lang, "Lagerliste", "Stock list")},
            {L(lang, "Varenr.", "Item no."), L(lang, "Beskrivelse", "Description"),
             L(lang, "Nettopris", "Net price"), L(lang, "Pris inkl. moms", "Price incl. VAT"),
             L(lang, "Antal nu", "In stock"), L(lang, "Min. antal", "Low-stock level"),
             L(lang, "Leverandør", "Supplier"), L(lang, "Bemærkning", "Remark")}};
    // Seven headings, columns A to G; stockListRows also fills column N, which has no heading.
    if (is("Moradel-Basic-LagerV"))
        return std::vector<QStringList>{
            {L(lang, "Lagerværdi", "Stock value")},
            {L(lang, "Varenr.", "Item no."), L(lang, "Beskrivelse", "Description"),
             L(lang, "Nettopris", "Net price"), L(lang, "Pris inkl. moms", "Price incl. VAT"),
             L(lang, "Antal nu", "In stock"), L(lang, "Leverandør", "Supplier"),
             L(lang, "Værdi", "Value")}};
    // Three names share the account overview headings.
    if (is("Moradel-Basic-List00") || is("Moradel-Basic-Account00") || is("Moradel-Basic-Regnskab"))
        return std::vector<QStringList>{
            {L(lang, "Kontooversigt", "Account overview")},
            {L(lang, "Kontonr.", "Account no."), L(lang, "Kontonavn", "Account name"),
             L(lang, "Debet", "Debit"), L(lang, "Kredit", "Credit"), L(lang, "Saldo", "Balance")}};
    if (is("Moradel-Basic-List01"))
        return std::vector<QStringList>{
            {L(lang, "Posteringer", "Postings")},
            {L(lang, "Kontonr.", "Account no."), L(lang, "Dato", "Date"),
             L(lang, "Bilag", "Voucher"), L(lang, "Tekst", "Text"), L(lang, "Debet", "Debit"),
             L(lang, "Kredit", "Credit"), L(lang, "Saldo", "Balance"), L(lang, "Info", "Info")}};
    return std::nullopt;
}

} // namespace

// The package holds three parts: the content types, the root relationship to word/document.xml,
// and the document itself. bodyXml is inserted as given, so it must already be escaped XML, as
// renderDocx produces.
Package wordPackage(const QString& bodyXml)
{
    Package p;
    p.set(QStringLiteral("[Content_Types].xml"),
          utf8(QStringLiteral(
              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" "
              "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
              "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>")));
    p.set(QStringLiteral("_rels/.rels"),
          utf8(QStringLiteral(
              "<Relationships "
              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
              "officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
              "</Relationships>")));
    // The body is followed by the section properties that set page size and margins.
    p.set(QStringLiteral("word/document.xml"),
          utf8(QStringLiteral(
                   "<w:document "
                   "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                   "<w:body>%1<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar "
                   "w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" "
                   "w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/></w:sectPr></w:body>"
                   "</w:document>")
                   .arg(bodyXml)));
    return p;
}

// automaticStyles go into the content part's own style section, since no styles.xml is written.
Package writerPackage(const QString& bodyXml, const QString& automaticStyles)
{
    Package p;
    // The mimetype entry holds the media type as plain bytes, without the XML declaration.
    p.set(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    p.set(QStringLiteral("META-INF/manifest.xml"),
          odfManifest("application/vnd.oasis.opendocument.text"));
    p.set(QStringLiteral("content.xml"),
          utf8(QStringLiteral("<office:document-content %1><office:automatic-styles>%2"
                              "</office:automatic-styles><office:body><office:text>%3"
                              "</office:text></office:body></office:document-content>")
                   .arg(QString::fromLatin1(kOdfNamespaces), automaticStyles, bodyXml)));
    return p;
}

Package spreadsheetPackage(OfficeFormat format)
{
    Package p;
    // The OpenDocument sheet is one table, Ark1, with eight columns declared and one empty cell,
    // for Sheet to unfold and fill.
    if (format == OfficeFormat::Ods) {
        p.set(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
        p.set(QStringLiteral("META-INF/manifest.xml"),
              odfManifest("application/vnd.oasis.opendocument.spreadsheet"));
        p.set(QStringLiteral("content.xml"),
              utf8(QStringLiteral("<office:document-content %1><office:body><office:spreadsheet>"
                                  "<table:table table:name=\"Ark1\"><table:table-column "
                                  "table:number-columns-repeated=\"8\"/><table:table-row>"
                                  "<table:table-cell/></table:table-row></table:table>"
                                  "</office:spreadsheet></office:body></office:document-content>")
                       .arg(QString::fromLatin1(kOdfNamespaces))));
        return p;
    }
    // The OOXML workbook has one sheet, Ark1, at xl/worksheets/sheet1.xml, with empty sheetData
    // for Sheet to fill.
    p.set(QStringLiteral("[Content_Types].xml"),
          utf8(QStringLiteral(
              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" "
              "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
              "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
              "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
              "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>")));
    p.set(QStringLiteral("_rels/.rels"),
          utf8(QStringLiteral(
              "<Relationships "
              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
              "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
              "</Relationships>")));
    p.set(QStringLiteral("xl/workbook.xml"),
          utf8(QStringLiteral(
              "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              "<sheets><sheet name=\"Ark1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")));
    p.set(QStringLiteral("xl/_rels/workbook.xml.rels"),
          utf8(QStringLiteral(
              "<Relationships "
              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
              "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
              "</Relationships>")));
    p.set(QStringLiteral("xl/worksheets/sheet1.xml"),
          utf8(QStringLiteral(
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
              "<sheetData/></worksheet>")));
    return p;
}

// Danish templates live in MSWordDoc and all others in MSWordDocs under the data root, so each
// language keeps its own copies.
QString templateFolder(const store::Paths& paths, Language lang)
{
    return store::Paths::child(paths.dataRoot(), lang == Language::DK
                                                     ? QStringLiteral("MSWordDoc")
                                                     : QStringLiteral("MSWordDocs"));
}

std::optional<Package> builtInTemplate(const QString& baseName, OfficeFormat format, Language lang)
{
    // Both text formats render the same blocks, apart from the letter's customer-name field; the
    // format picks the renderer and the package.
    if (!isSpreadsheet(format)) {
        const std::optional<std::vector<Block>> blocks = textBlocks(baseName, format, lang);
        if (!blocks)
            return std::nullopt;
        return format == OfficeFormat::Docx
                   ? wordPackage(renderDocx(*blocks))
                   : writerPackage(renderOdt(*blocks), QString::fromLatin1(kOdtStyles));
    }
    const std::optional<std::vector<QStringList>> rows = sheetHeadings(baseName, lang);
    if (!rows)
        return std::nullopt;
    // Writes the headings cell by cell; save must come before the package is returned, or the
    // package keeps the empty sheet.
    Package p = spreadsheetPackage(format);
    Sheet sheet(p, format, baseName);
    for (size_t r = 0; r < rows->size(); ++r)
        for (int c = 0; c < rows->at(r).size(); ++c)
            sheet.setCell(int(r), c, Cell::text(rows->at(r).at(c)));
    sheet.save();
    return p;
}

QStringList builtInTextTemplates()
{
    // Produces 1 letter + 5 invoice designs × 4 variants + 5 other kinds × 4 variants = 41 names,
    // e.g. "Moradel-Basic-Faktura-03k"; the design is zero-padded to two digits to match the
    // pattern in textBlocks.
    QStringList names{QStringLiteral("Moradel-Basic")};
    for (const KindTitle& k : kKinds)
        for (int design = 1; design <= (QByteArray(k.name) == "Faktura" ? 5 : 1); ++design)
            for (const char* v : {"", "k", "f", "r"})
                names << QStringLiteral("Moradel-Basic-%1-%2%3")
                             .arg(QString::fromLatin1(k.name))
                             .arg(design, 2, 10, QChar(u'0'))
                             .arg(QString::fromLatin1(v));
    return names;
}

QStringList builtInSheetTemplates()
{
    // Each of these names is one that sheetHeadings recognises.
    return {QStringLiteral("Moradel-Basic-Lager"),     QStringLiteral("Moradel-Basic-LagerV"),
            QStringLiteral("Moradel-Basic-List00"),    QStringLiteral("Moradel-Basic-List01"),
            QStringLiteral("Moradel-Basic-Account00"), QStringLiteral("Moradel-Basic-Regnskab")};
}

QString ensureTemplate(const store::Paths& paths, Language lang, const QString& baseName,
                       OfficeFormat format)
{
    const QString folder = templateFolder(paths, lang);
    const QString path = store::Paths::child(folder, baseName + extensionOf(format));
    // An existing file always wins, including one the user has edited; the built-in layout is
    // written only when the file is absent.
    if (QFileInfo::exists(path))
        return path;
    const std::optional<Package> built = builtInTemplate(baseName, format, lang);
    // A name with no built-in layout is reported with the path that was looked for.
    if (!built)
        throw MergeError(msg::MergeTemplateMissing, {QDir::toNativeSeparators(path)});
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw MergeError(msg::MergeFileNotWritten, {folder, QString()});
    // The built template is stored, so later calls find the file and take the first branch.
    built->writeFile(path);
    return path;
}

} // namespace kolbrix::merge
