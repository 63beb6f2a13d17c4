/*
 * Fills "#!" placeholders in office templates with a document's merge data. Word-processor
 * packages are parsed part by part: each paragraph is gathered as a list of its text nodes so that
 * a placeholder split across runs is still found, table rows that mention a line key are copied
 * once per document line, and whatever remains is replaced with field values or with all lines
 * stacked. Spreadsheet packages go through Sheet, where each text cell that is exactly a
 * placeholder becomes a value, with line keys taking successive lines. placeholdersIn scans a
 * template for placeholder names without changing the package it is given.
 */
#include "merge/OfficeMerge.h"

#include "core/MessageCatalog.h"
#include "merge/MergeError.h"
#include "merge/Sheet.h"
#include "merge/Xml.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace kolbrix::merge
{

// Only the lower-cased suffix after the last dot counts, so report.DOCX is Docx; any other
// extension gives nothing.
std::optional<OfficeFormat> formatOfFile(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"docx")
        return OfficeFormat::Docx;
    if (ext == u"odt")
        return OfficeFormat::Odt;
    if (ext == u"xlsx")
        return OfficeFormat::Xlsx;
    if (ext == u"ods")
        return OfficeFormat::Ods;
    return std::nullopt;
}

QString extensionOf(OfficeFormat f)
{
    switch (f) {
    case OfficeFormat::Docx:
        return QStringLiteral(".docx");
    case OfficeFormat::Odt:
        return QStringLiteral(".odt");
    case OfficeFormat::Xlsx:
        return QStringLiteral(".xlsx");
    case OfficeFormat::Ods:
        return QStringLiteral(".ods");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

namespace
{

// The text-bearing parts of a word-processor package.
QStringList textParts(const Package& pkg, OfficeFormat format)
{
    // Docx contributes the main document and every header and footer part under word/; ODF
    // contributes content.xml and styles.xml, in the order the package lists its members.
    QStringList parts;
    for (const auto& m : pkg.members()) {
        const QString& n = m.first;
        if (format == OfficeFormat::Docx) {
            if (n == u"word/document.xml" ||
                (n.startsWith(QStringLiteral("word/header")) && n.endsWith(u".xml")) ||
                (n.startsWith(QStringLiteral("word/footer")) && n.endsWith(u".xml")))
                parts << n;
        } else if (n == u"content.xml" || n == u"styles.xml") {
            parts << n;
        }
    }
    return parts;
}

QString mainPart(OfficeFormat format)
{
    // The part a package must contain to be merged at all.
    return format == OfficeFormat::Docx ? QStringLiteral("word/document.xml")
                                        : QStringLiteral("content.xml");
}

// One paragraph's text as the runs hold it: the text nodes in order. A placeholder may
// begin in one run and end in another.
using Paragraph = std::vector<pugi::xml_node>;

bool isParagraph(OfficeFormat format, const char* name)
{
    if (format == OfficeFormat::Docx)
        return std::strcmp(name, "w:p") == 0;
    // ODF headings (text:h) count as paragraphs too, so placeholders in headings are replaced.
    return std::strcmp(name, "text:p") == 0 || std::strcmp(name, "text:h") == 0;
}

// Walks the tree in document order. A paragraph element starts a fresh list that collects its own
// text and is appended after its contents, so a paragraph nested inside another comes before its
// container in out. With current null (outside any paragraph) text is ignored.
void collectParagraphs(OfficeFormat format, pugi::xml_node node, std::vector<Paragraph>& out,
                       Paragraph* current)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            if (isParagraph(format, child.name())) {
                Paragraph p;
                collectParagraphs(format, child, out, &p);
                out.push_back(std::move(p));
            } else if (format == OfficeFormat::Docx && std::strcmp(child.name(), "w:t") == 0) {
                if (current)
                    for (pugi::xml_node t = child.first_child(); t; t = t.next_sibling())
                        if (t.type() == pugi::node_pcdata)
                            current->push_back(t);
            } else if (format == OfficeFormat::Docx &&
                       (std::strcmp(child.name(), "w:instrText") == 0 ||
                        std::strcmp(child.name(), "w:delText") == 0)) {
                // field codes and deleted text are not shown text
            } else {
                collectParagraphs(format, child, out, current);
            }
        } else if (format == OfficeFormat::Odt && current &&
                   (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)) {
            current->push_back(child);
        }
    }
}

std::vector<Paragraph> paragraphsOf(OfficeFormat format, pugi::xml_node root)
{
    std::vector<Paragraph> out;
    // A root that is itself a paragraph becomes one list; otherwise only the paragraphs below it
    // are found.
    if (root.type() == pugi::node_element && isParagraph(format, root.name())) {
        Paragraph p;
        collectParagraphs(format, root, out, &p);
        out.push_back(std::move(p));
    } else {
        collectParagraphs(format, root, out, nullptr);
    }
    return out;
}

QString joined(const Paragraph& p)
{
    QString s;
    for (const pugi::xml_node& n : p)
        s += qText(n.value());
    return s;
}

// Letters and digits only: a hyphen or space after a key ends it as a whole word.
bool wordChar(QChar c)
{
    return c.isLetterOrNumber();
}

using Lookup = std::function<std::optional<QString>(const QString& key)>;

// Offsets into the joined paragraph text; start is inclusive and end exclusive.
struct Match {
    qsizetype start, end;
    QString value;
};

// The placeholders of `text` that `lookup` knows, longest key first, each only as a whole
// word (Word's "whole words": "#!T1" is not found inside "#!T10").
std::vector<Match> findPlaceholders(const QString& text, const QStringList& keysLongestFirst,
                                    const Lookup& lookup)
{
    // At each "#!" the keys are tried longest first; the first that matches, passes the whole-word
    // test and gets a value from lookup wins, and the scan resumes after it. Example: in "#!T10
    // x", #!T10 matches 0..5 followed by a space and wins; were only #!T1 known, its end at 4 is
    // followed by '0', so it would be skipped and the scan would move on by 2.
    std::vector<Match> found;
    qsizetype i = 0;
    while ((i = text.indexOf(QStringLiteral("#!"), i)) >= 0) {
        bool matched = false;
        for (const QString& key : keysLongestFirst) {
            const qsizetype end = i + key.size();
            if (text.mid(i, key.size()) != key)
                continue;
            // The whole-word test applies only to keys ending in a letter or digit.
            if (end < text.size() && wordChar(text.at(end)) && wordChar(key.back()))
                continue;
            // A key the lookup declines lets a shorter key be tried at the same place.
            if (std::optional<QString> v = lookup(key)) {
                found.push_back({i, end, *v});
                i = end;
                matched = true;
                break;
            }
        }
        if (!matched)
            i += 2;
    }
    return found;
}

void setNodeText(OfficeFormat format, pugi::xml_node node, const QString& text)
{
    // The text goes through xmlText. In Docx the node's parent is the w:t, which gets
    // xml:space="preserve" so leading and trailing spaces of the new text are kept.
    node.set_value(xmlText(text).c_str());
    if (format == OfficeFormat::Docx) {
        pugi::xml_node t = node.parent();
        if (!t.attribute("xml:space"))
            t.append_attribute("xml:space") = "preserve";
    }
}

// Puts lines 2.. of a value after the node that holds line 1, each after a line break.
void insertFollowingLines(OfficeFormat format, pugi::xml_node node, const QStringList& lines,
                          const QString& suffix)
{
    // In Docx each further line becomes a w:br and then a new w:t in the same run, each chained
    // after the previous so the lines keep their order; the suffix goes on the last line only.
    // Example: value "A\nB\nC" with prefix "x" and suffix ")" gives "xA", break, "B", break, "C)".
    if (format == OfficeFormat::Docx) {
        pugi::xml_node anchor = node.parent(); // w:t
        pugi::xml_node run = anchor.parent();
        for (qsizetype k = 1; k < lines.size(); ++k) {
            pugi::xml_node br = run.insert_child_after("w:br", anchor);
            pugi::xml_node t = run.insert_child_after("w:t", br);
            t.append_attribute("xml:space") = "preserve";
            const QString line = lines.at(k) + (k + 1 == lines.size() ? suffix : QString());
            t.append_child(pugi::node_pcdata).set_value(xmlText(line).c_str());
            anchor = t;
        }
    } else {
        // In ODF the line-break elements and text nodes go directly beside the node, into its
        // parent.
        pugi::xml_node parent = node.parent();
        pugi::xml_node anchor = node;
        for (qsizetype k = 1; k < lines.size(); ++k) {
            pugi::xml_node br = parent.insert_child_after("text:line-break", anchor);
            pugi::xml_node t = parent.insert_child_after(pugi::node_pcdata, br);
            const QString line = lines.at(k) + (k + 1 == lines.size() ? suffix : QString());
            t.set_value(xmlText(line).c_str());
            anchor = t;
        }
    }
}

void replaceInParagraph(OfficeFormat format, const Paragraph& p, const QStringList& keys,
                        const Lookup& lookup)
{
    if (p.empty())
        return;
    // The paragraph's text nodes are joined into one string, and each node's start offset and
    // length are recorded, so a match can be mapped back to the nodes it spans.
    std::vector<qsizetype> starts, lengths;
    QString all;
    for (const pugi::xml_node& n : p) {
        const QString t = qText(n.value());
        starts.push_back(all.size());
        lengths.push_back(t.size());
        all += t;
    }
    // A paragraph without "#!" needs no search.
    if (!all.contains(QStringLiteral("#!")))
        return;
    const std::vector<Match> matches = findPlaceholders(all, keys, lookup);
    // Gives the index of the node holding an offset; empty nodes hold none, and an offset in no
    // range falls back to the last node.
    const auto nodeAt = [&](qsizetype pos) {
        for (size_t k = 0; k < p.size(); ++k)
            if (pos >= starts[k] && pos < starts[k] + lengths[k])
                return k;
        return p.size() - 1;
    };
    // From the last match back, so earlier offsets stay true.
    for (size_t i = matches.size(); i-- > 0;) {
        const Match& m = matches[i];
        // a holds the match's first character and b its last, end being exclusive.
        const size_t a = nodeAt(m.start);
        const size_t b = nodeAt(m.end - 1);
        const QString aText = qText(p[a].value());
        const QString prefix = aText.left(m.start - starts[a]);
        QString suffix;
        // Within one node the text after the match stays in node a as suffix. Across nodes, the
        // middle nodes are emptied, b keeps only what follows the match, and a gets prefix and
        // value. Example: runs "#!Fak" and "turaNr x" with match 0..11 give a=0, b=1; node 1
        // becomes " x" and node 0 the value.
        if (a == b) {
            suffix = aText.mid(m.end - starts[a]);
        } else {
            for (size_t k = a + 1; k < b; ++k)
                setNodeText(format, p[k], QString());
            setNodeText(format, p[b], qText(p[b].value()).mid(m.end - starts[b]));
        }
        // Carriage returns are dropped and the value is split on newlines; more than one line
        // means line breaks are inserted after node a.
        const QStringList lines = QString(m.value).remove(u'\r').split(u'\n');
        if (lines.size() == 1) {
            setNodeText(format, p[a], prefix + lines.first() + suffix);
        } else {
            setNodeText(format, p[a], prefix + lines.first());
            insertFollowingLines(format, p[a], lines, suffix);
        }
    }
}

void replaceIn(OfficeFormat format, pugi::xml_node root, const QStringList& keys,
               const Lookup& lookup)
{
    for (const Paragraph& p : paragraphsOf(format, root))
        replaceInParagraph(format, p, keys, lookup);
}

// Collects the outermost elements with the name, in document order, because the recursion stops at
// a match.
void collectElements(pugi::xml_node node, const char* name, std::vector<pugi::xml_node>& out)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (std::strcmp(c.name(), name) == 0)
            out.push_back(c); // a row inside a row is the nested table's, left to that row
        else
            collectElements(c, name, out);
    }
}

// Each paragraph is followed by a newline; the text serves only to test which line keys the row
// mentions.
QString rowText(OfficeFormat format, pugi::xml_node row)
{
    QString s;
    for (const Paragraph& p : paragraphsOf(format, row))
        s += joined(p) + u'\n';
    return s;
}

// The sort is not stable, but keys of equal length cannot both match at one position, so their
// relative order does not change results.
QStringList longestFirst(QStringList keys)
{
    std::sort(keys.begin(), keys.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return keys;
}

} // namespace

void mergeText(Package& pkg, OfficeFormat format, const MergeData& data, const QString& shownName)
{
    // Spreadsheets are refused here because mergeSheet handles them.
    if (isSpreadsheet(format))
        throw MergeError(msg::MergeFormatUnknown, {shownName});
    if (!pkg.contains(mainPart(format)))
        throw MergeError(msg::MergeMemberMissing, {shownName, mainPart(format)});
    // The keys are all field keys plus the line keys not already among them.
    QStringList keys;
    for (const auto& [k, v] : data.fields)
        keys << k;
    for (const QString& k : data.lineKeys)
        if (!keys.contains(k))
            keys << k;
    keys = longestFirst(keys);

    const auto fieldLookup = [&](const QString& key) -> std::optional<QString> {
        const auto it = data.fields.find(key);
        if (it != data.fields.end())
            return it->second;
        return std::nullopt;
    };
    // Outside a line row a line placeholder takes all lines, one under the other.
    const auto allLines = [&](const QString& key) -> std::optional<QString> {
        if (std::optional<QString> v = fieldLookup(key))
            return v;
        if (!data.lineKeys.contains(key))
            return std::nullopt;
        // A line lacking the key contributes an empty line, so the lines of different keys stay
        // aligned; with no lines at all the value is the empty string.
        QStringList values;
        for (const auto& line : data.lines) {
            const auto it = line.find(key);
            values << (it == line.end() ? QString() : it->second);
        }
        return values.join(u'\n');
    };
    // The table-row element name of the format; rows are found in each part anew.
    const char* rowName = format == OfficeFormat::Docx ? "w:tr" : "table:table-row";

    for (const QString& part : textParts(pkg, format)) {
        pugi::xml_document doc;
        parseXml(doc, *pkg.find(part), shownName, part);
        std::vector<pugi::xml_node> rows;
        collectElements(doc, rowName, rows);
        for (pugi::xml_node row : rows) {
            const QString text = rowText(format, row);
            // A row counts as a line row when its text contains any line key as a substring.
            const bool lineRow = std::any_of(data.lineKeys.begin(), data.lineKeys.end(),
                                             [&](const QString& k) { return text.contains(k); });
            if (!lineRow) {
                continue;
            }
            pugi::xml_node parent = row.parent();
            for (const auto& line : data.lines) {
                // Each line's copy is inserted before the template row, so the copies keep the
                // lines' order. Inside a copy a key takes that line's value, other line keys
                // become empty, and anything else falls back to the fields.
                pugi::xml_node copy = parent.insert_copy_before(row, row);
                replaceIn(format, copy, keys, [&](const QString& key) -> std::optional<QString> {
                    const auto it = line.find(key);
                    if (it != line.end())
                        return it->second;
                    if (data.lineKeys.contains(key))
                        return QString();
                    return fieldLookup(key);
                });
            }
            if (data.lines.empty()) {
                // A table keeps one (empty) row rather than none.
                replaceIn(format, row, keys, [&](const QString& key) -> std::optional<QString> {
                    if (data.lineKeys.contains(key))
                        return QString();
                    return fieldLookup(key);
                });
            } else {
                // The template row goes only after all copies exist, because each copy is inserted
                // relative to it.
                parent.remove_child(row);
            }
        }
        // The whole part is then searched again, so fields and line keys outside line rows are
        // replaced, the latter with all lines stacked.
        replaceIn(format, doc, keys, allLines);
        // Each part is serialized and put back into the package, replacing the template's version.
        pkg.set(part, writeXml(doc));
    }
}

void mergeSheet(Package& pkg, OfficeFormat format, const MergeData& data, const QString& shownName)
{
    if (!isSpreadsheet(format))
        throw MergeError(msg::MergeFormatUnknown, {shownName});
    Sheet sheet(pkg, format, shownName);
    // Counts, per line key, how many cells have taken it, so the n-th cell holding #!X in
    // forEachTextCell's order gets line n's value; cells past the last line get empty text.
    // Example: with two lines, the third #!X cell is emptied.
    std::map<QString, size_t> nextLine;
    sheet.forEachTextCell([&](const QString& text) -> std::optional<Cell> {
        // The cell must hold just the placeholder, apart from surrounding spaces.
        const QString key = text.trimmed();
        if (!key.startsWith(QStringLiteral("#!")))
            return std::nullopt;
        std::optional<QString> value;
        const auto f = data.fields.find(key);
        if (f != data.fields.end()) {
            value = f->second;
        } else if (data.lineKeys.contains(key)) {
            const size_t i = nextLine[key]++;
            value = QString();
            if (i < data.lines.size()) {
                const auto it = data.lines[i].find(key);
                if (it != data.lines[i].end())
                    value = it->second;
            }
        }
        // A key that is neither a field nor a line key gets no replacement.
        if (!value)
            return std::nullopt;
        // A numeric key's value that reads as a number in the data's format becomes a number cell;
        // an empty or unreadable value stays text.
        if (data.numeric.count(key) && !value->isEmpty()) {
            if (const std::optional<Amount> a = readNumberValue(*value, data.numberFormat))
                return Cell::number(a->toDouble());
        }
        return Cell::text(*value);
    });
    // The sheet is written back into the package before mergeFile writes the file.
    sheet.save();
}

void mergeFile(const QString& templatePath, const QString& outPath, const MergeData& data)
{
    // The template's file name is the name shown in any refusal.
    const QString shown = QFileInfo(templatePath).fileName();
    const std::optional<OfficeFormat> format = formatOfFile(templatePath);
    if (!format)
        throw MergeError(msg::MergeFormatUnknown, {shown});
    // The format comes from the template's extension, so the output is written in the template's
    // format regardless of outPath's extension.
    Package pkg = Package::readFile(templatePath);
    if (isSpreadsheet(*format))
        mergeSheet(pkg, *format, data, shown);
    else
        mergeText(pkg, *format, data, shown);
    pkg.writeFile(outPath);
}

QStringList placeholdersIn(const Package& pkg, OfficeFormat format)
{
    // Matches "#!" followed by a letter, then letters, digits and hyphens; every occurrence is
    // reported, duplicates included, in scan order.
    static const QRegularExpression re(QStringLiteral("#![A-Za-z][A-Za-z0-9-]*"));
    QStringList found;
    const auto scan = [&](const QString& text) {
        auto it = re.globalMatch(text);
        while (it.hasNext())
            found << it.next().captured(0);
    };
    if (isSpreadsheet(format)) {
        // Sheet takes a modifiable package and pkg is const, so spreadsheets are scanned through a
        // copy; "check" is the name shown in any refusal.
        Package copy = pkg;
        Sheet sheet(copy, format, QStringLiteral("check"));
        sheet.forEachTextCell([&](const QString& text) -> std::optional<Cell> {
            scan(text);
            return std::nullopt;
        });
        return found;
    }
    // Text parts are scanned paragraph by paragraph, so a placeholder split across runs is still
    // reported.
    for (const QString& part : textParts(pkg, format)) {
        pugi::xml_document doc;
        parseXml(doc, *pkg.find(part), QStringLiteral("check"), part);
        for (const Paragraph& p : paragraphsOf(format, doc))
            scan(joined(p));
    }
    return found;
}

} // namespace kolbrix::merge
