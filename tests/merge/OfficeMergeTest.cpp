/*
 * GoogleTest checks for merging data into office packages: word-processor templates (Docx, Odt)
 * through mergeText, spreadsheets (Xlsx, Ods) through mergeSheet and Sheet, and the limits
 * Package::read and parseXml put on hostile or broken input. Helpers build templates and
 * MergeData, flatten the merged XML into marked text with shownText, and turn a thrown MergeError
 * into its Danish message with refusal. Most tests merge, write and read the package again so that
 * the result must survive a round trip, then compare shown text, cell values or the refusal
 * message. The last test runs soffice only when it is found on the path.
 */
#include "merge/OfficeMerge.h"
#include "core/MessageCatalog.h"
#include "merge/Archive.h"
#include "merge/MergeError.h"
#include "merge/Sheet.h"
#include "merge/Templates.h"
#include "merge/Xml.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

using namespace kolbrix;
using namespace kolbrix::merge;

namespace
{

// The message a refusal gives, in Danish, or "" when nothing was refused.
template <typename F> QString refusal(F&& f)
{
    // Only MergeError is caught, so any other exception still fails the test; a call that throws
    // nothing gives "", which the tests read as accepted.
    try {
        f();
    } catch (const MergeError& e) {
        return e.text(Language::DK);
    }
    return {};
}

// A word-processor template as a word processor leaves it: the customer placeholder split
// over two runs (a spelling mark between them), a line table of a heading row and one row
// of line placeholders, and the total under it.
Package invoiceTemplate(OfficeFormat format)
{
    // The Docx form splits the customer placeholder into "#!Kunde", a proofErr mark and a bold
    // "Navn" run, so the merge must join runs to match #!KundeNavn. Its table has a heading row
    // and one row whose three cells hold the line keys.
    if (format == OfficeFormat::Docx) {
        const auto cell = [](const QString& t) {
            return QStringLiteral("<w:tc><w:p><w:r><w:t>%1</w:t></w:r></w:p></w:tc>").arg(t);
        };
        return wordPackage(
            QStringLiteral(
                "<w:p><w:r><w:t>Til: #!Kunde</w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
                "<w:r><w:rPr><w:b/></w:rPr><w:t>Navn</w:t></w:r><w:r><w:t> (kunde)</w:t>"
                "</w:r></w:p><w:tbl><w:tr>%1%2%3</w:tr><w:tr>%4%5%6</w:tr></w:tbl>"
                "<w:p><w:r><w:t>I alt #!Total</w:t></w:r></w:p>"
                "<w:p><w:r><w:t>#!InfoTekst</w:t></w:r></w:p>")
                .arg(cell(QStringLiteral("Tekst")), cell(QStringLiteral("Antal")),
                     cell(QStringLiteral("Beløb")), cell(QStringLiteral("#!Tekst")),
                     cell(QStringLiteral("#!Antal")), cell(QStringLiteral("#!NettoPost"))));
    }
    const auto cell = [](const QString& t) {
        return QStringLiteral("<table:table-cell><text:p>%1</text:p></table:table-cell>").arg(t);
    };
    // The Odt form splits the same placeholder as "#!Kun", a styled span "de" and a span "Navn",
    // and keeps the headings inside table-header-rows.
    return writerPackage(
        QStringLiteral("<text:p>Til: #!Kun<text:span text:style-name=\"T1\">de</text:span>"
                       "<text:span>Navn</text:span> (kunde)</text:p><table:table>"
                       "<table:table-column table:number-columns-repeated=\"3\"/>"
                       "<table:table-header-rows><table:table-row>%1%2%3</table:table-row>"
                       "</table:table-header-rows><table:table-row>%4%5%6</table:table-row>"
                       "</table:table><text:p>I alt #!Total</text:p><text:p>#!InfoTekst</text:p>")
            .arg(cell(QStringLiteral("Tekst")), cell(QStringLiteral("Antal")),
                 cell(QStringLiteral("Beløb")), cell(QStringLiteral("#!Tekst")),
                 cell(QStringLiteral("#!Antal")), cell(QStringLiteral("#!NettoPost"))));
}

// Two lines whose amounts add up to the total, 250,00 + 1.000,00 = 1.250,00. The customer name
// holds &, < and > to test escaping, and InfoTekst holds a newline that must come out as a line
// break.
MergeData twoLineInvoice()
{
    MergeData d;
    d.fields = {{QStringLiteral("#!KundeNavn"), QStringLiteral("Smed & Søn <ApS>")},
                {QStringLiteral("#!Total"), QStringLiteral("1.250,00")},
                {QStringLiteral("#!InfoTekst"), QStringLiteral("Første linje\nAnden linje")}};
    // lineKeys names the placeholders that repeat per line; each entry of lines maps every key to
    // that line's value.
    d.lineKeys = {QStringLiteral("#!Tekst"), QStringLiteral("#!Antal"),
                  QStringLiteral("#!NettoPost")};
    d.lines = {{{QStringLiteral("#!Tekst"), QStringLiteral("Skruer")},
                {QStringLiteral("#!Antal"), QStringLiteral("2")},
                {QStringLiteral("#!NettoPost"), QStringLiteral("250,00")}},
               {{QStringLiteral("#!Tekst"), QStringLiteral("Møtrikker")},
                {QStringLiteral("#!Antal"), QStringLiteral("10")},
                {QStringLiteral("#!NettoPost"), QStringLiteral("1.000,00")}}};
    return d;
}

// The text of the main part, rows ended by "|" and paragraphs by "/", so that a test can
// see where each value landed.
QString shownText(const Package& pkg, OfficeFormat format)
{
    pugi::xml_document doc;
    const QString part = format == OfficeFormat::Docx ? QStringLiteral("word/document.xml")
                                                      : QStringLiteral("content.xml");
    // Parsed through parseXml so that the same limits apply to the result the test reads.
    parseXml(doc, *pkg.find(part), QStringLiteral("t"), part);
    QString out;
    // Recursive walk: text is appended, a line break becomes "~", and the "/" or "|" of a
    // paragraph or row is added after its content, so a table cell gives "Skruer/" and its row
    // then adds "|".
    std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node n) {
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            const QByteArray name = c.name();
            if (c.type() == pugi::node_pcdata)
                out += qText(c.value());
            else if (name == "w:br" || name == "text:line-break")
                out += u'~';
            else
                walk(c);
            if (name == "w:p" || name == "text:p")
                out += u'/';
            if (name == "w:tr" || name == "table:table-row")
                out += u'|';
        }
    };
    walk(doc);
    return out;
}

class WordProcessorMerge : public ::testing::TestWithParam<OfficeFormat>
{
};

} // namespace

TEST_P(WordProcessorMerge, TwoLineInvoiceRepeatsTheLineRowAndLeavesNoPlaceholder)
{
    const OfficeFormat format = GetParam();
    Package pkg = invoiceTemplate(format);
    mergeText(pkg, format, twoLineInvoice(), QStringLiteral("skabelon"));

    // The result is a package the reader takes again, with valid XML in it.
    const Package again = Package::read(pkg.write(), QStringLiteral("resultat"));
    EXPECT_TRUE(placeholdersIn(again, format).isEmpty())
        << placeholdersIn(again, format).join(u' ').toStdString();
    // The line row appears once per line after the headings; "&" and "<ApS>" come back as plain
    // text, so they were escaped, and the newline became "~".
    EXPECT_EQ(shownText(again, format),
              QStringLiteral("Til: Smed & Søn <ApS> (kunde)/"
                             "Tekst/Antal/Beløb/|Skruer/2/250,00/|Møtrikker/10/1.000,00/|"
                             "I alt 1.250,00/Første linje~Anden linje/"));
}

TEST_P(WordProcessorMerge, NoLinesLeaveOneEmptyRowAndUnknownPlaceholdersStay)
{
    const OfficeFormat format = GetParam();
    Package pkg = invoiceTemplate(format);
    MergeData d = twoLineInvoice();
    // No lines: the line row stays as one row with its three cells emptied, shown as "///|". A
    // field missing from fields leaves its placeholder as it was.
    d.lines.clear();
    d.fields.erase(QStringLiteral("#!InfoTekst"));
    mergeText(pkg, format, d, QStringLiteral("skabelon"));
    EXPECT_EQ(shownText(pkg, format), QStringLiteral("Til: Smed & Søn <ApS> (kunde)/"
                                                     "Tekst/Antal/Beløb/|///|I alt 1.250,00/"
                                                     "#!InfoTekst/"));
}

INSTANTIATE_TEST_SUITE_P(Formats, WordProcessorMerge,
                         ::testing::Values(OfficeFormat::Docx, OfficeFormat::Odt));

// #!T1 does not take the start of #!T10, and case matters, so #!Kundenavn stays, because only
// #!KundeNavn is given.
TEST(Placeholders, FoundOnlyAsWholeWordsLongestFirst)
{
    Package pkg =
        wordPackage(QStringLiteral("<w:p><w:r><w:t>#!T1 #!T10 #!FirmaTekst1 #!FirmaTekst5 #!Tekst "
                                   "#!Kundenavn</w:t></w:r></w:p>"));
    MergeData d;
    d.fields = {{QStringLiteral("#!T1"), QStringLiteral("a")},
                {QStringLiteral("#!FirmaTekst1"), QStringLiteral("b")},
                {QStringLiteral("#!FirmaTekst5"), QStringLiteral("c")},
                {QStringLiteral("#!Tekst"), QStringLiteral("d")},
                {QStringLiteral("#!KundeNavn"), QStringLiteral("wrong case")}};
    mergeText(pkg, OfficeFormat::Docx, d, QStringLiteral("t"));
    EXPECT_EQ(shownText(pkg, OfficeFormat::Docx), QStringLiteral("a #!T10 b c d #!Kundenavn/"));
}

namespace
{

// A zip whose one member has the given name, written without Package's own care.
QByteArray zipWithMember(const char* name)
{
    // Builds the archive in memory with libzip. zip_source_keep keeps the buffer source alive
    // through zip_close, which writes the archive into it; the source is then reopened and read
    // out in 4 KB chunks. The member holds the four bytes "<x/>", and its name is added exactly as
    // given.
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    zip_source_keep(src);
    static const char data[] = "<x/>";
    zip_file_add(za, name, zip_source_buffer(za, data, 4, 0), 0);
    zip_close(za);
    zip_source_open(src);
    QByteArray out;
    char buf[4096];
    zip_int64_t n;
    while ((n = zip_source_read(src, buf, sizeof buf)) > 0)
        out.append(buf, int(n));
    zip_source_close(src);
    zip_source_free(src);
    return out;
}

} // namespace

TEST(PackageSafety, MemberNamesThatLeaveThePackageAreRefused)
{
    // Parent steps, an absolute path, a Windows drive path, backslash parent steps and a
    // drive-relative name; each must be refused with the invalid-name message.
    const char* bad[] = {"../evil.xml",
                         "/etc/passwd",
                         "word/../../evil.xml",
                         "C:\\Windows\\evil.xml",
                         "word\\..\\..\\evil.xml",
                         "c:evil.xml"};
    for (const char* name : bad) {
        const QString why =
            refusal([&] { Package::read(zipWithMember(name), QStringLiteral("skabelon.docx")); });
        EXPECT_TRUE(why.startsWith(
            QStringLiteral("Filen skabelon.docx bruges ikke: den indeholder et ugyldigt filnavn")))
            << name << " -> " << why.toStdString();
    }
    // ".." inside a segment name such as "..name" is not a parent step and is taken, so names are
    // judged by whole segments.
    const Package ok = Package::read(zipWithMember("word/..name/x.xml"), QStringLiteral("ok"));
    EXPECT_TRUE(ok.contains(QStringLiteral("word/..name/x.xml")));
}

TEST(PackageSafety, AZipBombIsRefusedBeforeItIsUnpacked)
{
    Package bomb;
    // One member of kMaxUnpackedBytes + 1 spaces packs to under 1 MB yet is refused because of its
    // unpacked size.
    bomb.set(QStringLiteral("content.xml"), QByteArray(kMaxUnpackedBytes + 1, ' '));
    const QByteArray packed = bomb.write();
    ASSERT_LT(packed.size(), 1024 * 1024); // small on disk, huge unpacked
    EXPECT_EQ(refusal([&] { Package::read(packed, QStringLiteral("bombe.odt")); }),
              QStringLiteral("Filen bombe.odt bruges ikke: den fylder mere end 64 MB udpakket."));

    // Many members that each stay under the limit still add up.
    Package many;
    // Five members of a quarter of the limit each come to 1.25 times the limit in all, so the
    // sizes must be summed across members.
    for (int i = 0; i < 5; ++i)
        many.set(QStringLiteral("part%1.xml").arg(i), QByteArray(kMaxUnpackedBytes / 4, ' '));
    EXPECT_FALSE(
        refusal([&] { Package::read(many.write(), QStringLiteral("mange.ods")); }).isEmpty());
}

TEST(PackageSafety, ExternalEntitiesAndDoctypesAreRefused)
{
    Package pkg = wordPackage(QString());
    // A DOCTYPE declaring an external entity: mergeText must refuse it, and the message names the
    // part.
    pkg.set(QStringLiteral("word/document.xml"),
            "<?xml version=\"1.0\"?>\n<!DOCTYPE w:document [<!ENTITY xxe SYSTEM "
            "\"file:///etc/passwd\">]><w:document xmlns:w=\"x\"><w:body><w:p><w:r><w:t>&xxe;"
            "#!KundeNavn</w:t></w:r></w:p></w:body></w:document>");
    MergeData d;
    d.fields = {{QStringLiteral("#!KundeNavn"), QStringLiteral("x")}};
    EXPECT_EQ(refusal([&] { mergeText(pkg, OfficeFormat::Docx, d, QStringLiteral("xxe.docx")); }),
              QStringLiteral("Filen xxe.docx bruges ikke: delen word/document.xml indeholder en "
                             "DOCTYPE eller eksterne entiteter."));

    Package sheet = spreadsheetPackage(OfficeFormat::Ods);
    // Nested internal entities (b expands to four a's) are refused as well, here when a Sheet is
    // built.
    sheet.set(QStringLiteral("content.xml"),
              "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><x>&b;</x>");
    EXPECT_FALSE(
        refusal([&] { Sheet(sheet, OfficeFormat::Ods, QStringLiteral("s.ods")); }).isEmpty());
}

// A part nested without end, or with more elements than any document has, is refused with
// a message before any reader walks it (a recursive walk would run out of stack).
TEST(PackageSafety, NestingAndElementCountsAreLimited)
{
    // 100000 nested paragraphs, all closed, so the XML is well formed and only the depth limit can
    // refuse it, both in the text merge and in Sheet.
    QByteArray closed = "<w:document xmlns:w=\"x\"><w:body>";
    for (int i = 0; i < 100000; ++i)
        closed += "<w:p>";
    for (int i = 0; i < 100000; ++i)
        closed += "</w:p>";
    closed += "</w:body></w:document>";
    Package pkg = wordPackage(QString());
    pkg.set(QStringLiteral("word/document.xml"), closed);
    EXPECT_TRUE(refusal([&] {
                    // {} is an empty MergeData; the refusal comes while the part is read, whatever
                    // the data.
                    mergeText(pkg, OfficeFormat::Docx, {}, QStringLiteral("d.docx"));
                }).contains(QStringLiteral("for dybt indlejret")));
    Package sheet = spreadsheetPackage(OfficeFormat::Ods);
    sheet.set(QStringLiteral("content.xml"), closed);
    EXPECT_TRUE(refusal([&] {
                    Sheet(sheet, OfficeFormat::Ods, QStringLiteral("s.ods"));
                }).contains(QStringLiteral("for dybt indlejret")));

    // Just within the limit is read.
    QByteArray fine = "<a>";
    // <a> plus kMaxXmlDepth - 2 levels of <b> is kMaxXmlDepth - 1 elements deep, which parseXml
    // must still accept.
    for (int i = 0; i < kMaxXmlDepth - 2; ++i)
        fine += "<b>";
    for (int i = 0; i < kMaxXmlDepth - 2; ++i)
        fine += "</b>";
    fine += "</a>";
    pugi::xml_document doc;
    parseXml(doc, fine, QStringLiteral("t"), QStringLiteral("p"));
    EXPECT_TRUE(doc.first_child());
}

TEST(PackageSafety, BrokenInputGivesAMessageNotACrash)
{
    // Bytes that are not a zip give the "kan ikke læses" message and not a crash.
    EXPECT_TRUE(refusal([] {
                    Package::read("not a zip at all", QStringLiteral("x.docx"));
                }).startsWith(QStringLiteral("Filen x.docx kan ikke læses")));
    Package pkg = wordPackage(QString());
    // Tags that are never closed: the message names the part that failed.
    pkg.set(QStringLiteral("word/document.xml"), "<w:document><w:body>");
    EXPECT_TRUE(
        refusal([&] {
            mergeText(pkg, OfficeFormat::Docx, {}, QStringLiteral("y.docx"));
        }).startsWith(QStringLiteral("Filen y.docx kan ikke læses: delen word/document.xml")));
    Package empty;
    // An empty package has no content.xml, and the message says that it is missing.
    EXPECT_EQ(refusal([&] { mergeText(empty, OfficeFormat::Odt, {}, QStringLiteral("z.odt")); }),
              QStringLiteral("Filen z.odt er ikke et gyldigt dokument: content.xml mangler."));
}

namespace
{

class SpreadsheetMerge : public ::testing::TestWithParam<OfficeFormat>
{
};

} // namespace

// A design with ten "#!Tekst" cells and a document of three lines fills three and empties
// seven; the total goes in as a number.
TEST_P(SpreadsheetMerge, LineCellsTakeTheNextLineAndTheRestAreEmptied)
{
    const OfficeFormat format = GetParam();
    Package pkg = spreadsheetPackage(format);
    {
        // The design is built and saved in its own scope, so this Sheet is gone before mergeSheet
        // works on the same package.
        Sheet s(pkg, format, QStringLiteral("design"));
        s.setCell(0, 0, Cell::text(QStringLiteral("#!FirmaNavn")));
        for (int r = 2; r < 12; ++r)
            s.setCell(r, 1, Cell::text(QStringLiteral("#!Tekst")));
        // Row 12 is left empty; the total sits below it at row 13, column 3.
        s.setCell(13, 3, Cell::text(QStringLiteral("#!Total")));
        s.save();
    }
    MergeData d;
    d.fields = {{QStringLiteral("#!FirmaNavn"), QStringLiteral("Kolbrix & Co")},
                {QStringLiteral("#!Total"), QStringLiteral("1.250,50")}};
    // numeric marks #!Total to be stored as a number: "1.250,50" reads back as "1250.5".
    d.numeric = {QStringLiteral("#!Total")};
    d.lineKeys = {QStringLiteral("#!Tekst")};
    // Three lines fill rows 2 to 4 in order, and the seven remaining #!Tekst cells in rows 5 to 11
    // are emptied.
    for (const char* t : {"én", "to", "tre"})
        d.lines.push_back({{QStringLiteral("#!Tekst"), QString::fromUtf8(t)}});
    mergeSheet(pkg, format, d, QStringLiteral("design"));

    Package again = Package::read(pkg.write(), QStringLiteral("resultat"));
    Sheet s(again, format, QStringLiteral("resultat"));
    // Asking for up to 20 rows by 5 columns gives 14 rows, ending with the total's row 13.
    const std::vector<QStringList> rows = s.read(20, 5);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0][0], QStringLiteral("Kolbrix & Co"));
    QStringList column;
    for (int r = 2; r < 12; ++r)
        column << rows[size_t(r)][1];
    EXPECT_EQ(column, QStringList({QStringLiteral("én"),
                                   QStringLiteral("to"),
                                   QStringLiteral("tre"),
                                   {},
                                   {},
                                   {},
                                   {},
                                   {},
                                   {},
                                   {}}));
    EXPECT_EQ(rows[13][3], QStringLiteral("1250.5"));
    EXPECT_TRUE(placeholdersIn(again, format).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Formats, SpreadsheetMerge,
                         ::testing::Values(OfficeFormat::Xlsx, OfficeFormat::Ods));

// LibreOffice keeps equal neighbouring rows and cells as one repeated element.
TEST(SpreadsheetMerge, RepeatedOdsRowsAreUnfoldedForEachLine)
{
    Package pkg = spreadsheetPackage(OfficeFormat::Ods);
    // A row repeated 4 times, each with a cell repeated 2 times, holds 8 #!Antal cells; the
    // 1048570-row filler below stands for the rest of the sheet.
    pkg.set(QStringLiteral("content.xml"),
            QByteArray("<office:document-content xmlns:office=\"o\" xmlns:table=\"t\" "
                       "xmlns:text=\"x\"><office:body><office:spreadsheet><table:table>"
                       "<table:table-row table:number-rows-repeated=\"4\"><table:table-cell "
                       "table:number-columns-repeated=\"2\" office:value-type=\"string\">"
                       "<text:p>#!Antal</text:p></table:table-cell></table:table-row>"
                       "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell/>"
                       "</table:table-row></table:table></office:spreadsheet></office:body>"
                       "</office:document-content>"));
    MergeData d;
    d.lineKeys = {QStringLiteral("#!Antal")};
    for (int i = 1; i <= 5; ++i)
        d.lines.push_back({{QStringLiteral("#!Antal"), QString::number(i)}});
    // Five lines fill the unfolded cells row by row, left to right: 1,2 / 3,4 / 5 and an empty
    // cell; the rest are emptied, so only three rows are read back.
    mergeSheet(pkg, OfficeFormat::Ods, d, QStringLiteral("d"));
    Sheet s(pkg, OfficeFormat::Ods, QStringLiteral("d"));
    const std::vector<QStringList> rows = s.read(10, 2);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(rows[1], QStringList({QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(rows[2], QStringList({QStringLiteral("5"), QString()}));
}

TEST(Templates, EveryBuiltInTemplateIsAValidPackageInBothLanguages)
{
    // For each language, each text template in both text formats must survive a round trip and
    // still hold placeholders, and each sheet template must read back exactly two rows within 5 by
    // 8 cells.
    for (Language lang : {Language::DK, Language::GB}) {
        for (const QString& name : builtInTextTemplates())
            for (OfficeFormat f : {OfficeFormat::Docx, OfficeFormat::Odt}) {
                std::optional<Package> p = builtInTemplate(name, f, lang);
                ASSERT_TRUE(p) << name.toStdString();
                Package again = Package::read(p->write(), name);
                EXPECT_FALSE(placeholdersIn(again, f).isEmpty()) << name.toStdString();
            }
        for (const QString& name : builtInSheetTemplates())
            for (OfficeFormat f : {OfficeFormat::Xlsx, OfficeFormat::Ods}) {
                std::optional<Package> p = builtInTemplate(name, f, lang);
                ASSERT_TRUE(p) << name.toStdString();
                Package again = Package::read(p->write(), name);
                EXPECT_EQ(Sheet(again, f, name).read(5, 8).size(), 2u) << name.toStdString();
            }
    }
    // A name that is not built in gives no template.
    EXPECT_FALSE(builtInTemplate(QStringLiteral("Moradel-Basic-Tilbud-02"), OfficeFormat::Docx,
                                 Language::DK));
}

// Only where LibreOffice is installed: the merged document must be one it converts.
TEST(Templates, MergedInvoiceConvertsToPdfWithLibreOffice)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Skipped, not failed, when soffice cannot be found.
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    for (OfficeFormat f : {OfficeFormat::Docx, OfficeFormat::Odt}) {
        Package pkg = invoiceTemplate(f);
        mergeText(pkg, f, twoLineInvoice(), QStringLiteral("t"));
        const QString path = dir.filePath(QStringLiteral("faktura") + extensionOf(f));
        pkg.writeFile(path);
        QProcess p;
        p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                          QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), path});
        // Waits up to 120000 ms, two minutes, for the conversion.
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("faktura.pdf"))));
        // The PDF is removed so that the next format's check cannot pass on the file left by the
        // previous one.
        QFile::remove(dir.filePath(QStringLiteral("faktura.pdf")));
    }
}
