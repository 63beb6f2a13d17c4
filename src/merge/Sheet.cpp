/*
 * Reads and edits one worksheet of an xlsx or ods spreadsheet held in a Package, as a pugixml tree
 * kept in Impl. The constructor picks the worksheet part, which is the first sheet listed in the
 * workbook for xlsx and the first table in content.xml for ods. It parses that part, and for xlsx
 * it gives every row and cell an explicit reference. read, forEachTextCell, setCell and
 * replaceRowsFrom then work on that tree by zero-based row and column, unfolding ods repeated rows
 * and cells wherever one position must change alone. The package sees none of this until save
 * writes the tree back under the same part name.
 */
#include "merge/Sheet.h"

#include "core/MessageCatalog.h"
#include "merge/MergeError.h"
#include "merge/Xml.h"

#include <cstring>
#include <map>

namespace kolbrix::merge
{

// Formats with six decimals, then strips trailing zeros and a bare point: 2.5 gives "2.500000" and
// then "2.5", and 3.0 gives "3". A tiny negative such as -0.0000001 gives "-0.000000", which
// strips to "-0" and is then turned into "0". Anything past six decimals is rounded away.
QString storedNumber(double d)
{
    QString s = QString::number(d, 'f', 6);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s == u"-0")
        s = QStringLiteral("0");
    return s;
}

namespace
{

// A repetition count as stored; a damaged or absent one counts once.
int repeatOf(pugi::xml_node n, const char* attr)
{
    // An absent attribute yields 1 through the default, and zero or negative counts are raised to
    // 1, so loops using the count always advance.
    const int r = n.attribute(attr).as_int(1);
    return r < 1 ? 1 : r;
}

// Only element nodes count, and the name is compared literally, namespace prefix included, so
// "table:table-cell" matches only that exact spelling.
bool named(pugi::xml_node n, const char* name)
{
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

// "B12" → column 1, row 11; nothing for a malformed reference.
bool parseRef(const char* ref, int& row, int& col)
{
    col = 0;
    row = 0;
    const char* p = ref;
    if (!p || !*p)
        return false;
    while (*p >= 'A' && *p <= 'Z') {
        col = col * 26 + (*p - 'A' + 1);
        if (col > 16384)
            return false;
        ++p;
    }
    if (col == 0 || !*p)
        return false;
    while (*p >= '0' && *p <= '9') {
        row = row * 10 + (*p - '0');
        if (row > 1048576)
            return false;
        ++p;
    }
    if (*p || row == 0)
        return false;
    --col;
    --row;
    return true;
}

// Inverse of parseRef's letter part: col 27 starts c at 28, emits 'B' (27%26=1), moves to c=1 and
// prepends 'A', giving "AB".
QString columnLetters(int col)
{
    QString s;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(u'A' + (c - 1) % 26));
    return s;
}

// Zero-based to A1 form, so (0,0) gives "A1" and (10,1) gives "B11".
QString cellRef(int row, int col)
{
    return columnLetters(col) + QString::number(row + 1);
}

// Every text node below `n` in order; `tab`/`space`/`break` elements as their characters.
void odfText(pugi::xml_node n, QString& out)
{
    // A text:s element contributes text:c spaces, at least one. Annotations are skipped so a cell
    // comment never enters the cell's text, and other elements such as spans are descended into.
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += qText(c.value());
        else if (named(c, "text:s"))
            out += QString(qMax(1, c.attribute("text:c").as_int(1)), u' ');
        else if (named(c, "text:tab"))
            out += u'\t';
        else if (named(c, "text:line-break"))
            out += u'\n';
        else if (c.type() == pugi::node_element && !named(c, "office:annotation"))
            odfText(c, out);
    }
}

} // namespace

// Holds the package by reference, so the Package must outlive the Sheet. `shown` only names the
// file in error messages, and `part` is the member that save writes back.
struct Sheet::Impl {
    Package& pkg;
    OfficeFormat format;
    QString shown;
    QString part;
    pugi::xml_document doc;
    pugi::xml_node data; // xlsx: sheetData; ods: the table
    QStringList shared;  // xlsx shared strings

    Impl(Package& p, OfficeFormat f, QString s) : pkg(p), format(f), shown(std::move(s)) {}

    // Returns a copy of the member's bytes, and throws MergeMemberMissing when the package has no
    // member of that name.
    QByteArray member(const QString& name)
    {
        const QByteArray* m = pkg.find(name);
        if (!m)
            throw MergeError(msg::MergeMemberMissing, {shown, name});
        return *m;
    }

    // --- Office Open XML -----------------------------------------------------------------

    void openXlsx()
    {
        // Only the first <sheet> of the workbook is used. Its relationship id is taken from any
        // attribute whose name ends in ":id", whatever prefix the file binds.
        pugi::xml_document wb;
        parseXml(wb, member(QStringLiteral("xl/workbook.xml")), shown,
                 QStringLiteral("xl/workbook.xml"));
        pugi::xml_node sheet = wb.child("workbook").child("sheets").child("sheet");
        QString rid;
        for (pugi::xml_attribute a = sheet.first_attribute(); a; a = a.next_attribute())
            if (QByteArray(a.name()).endsWith(":id"))
                rid = qText(a.value());
        // This is the fallback when there is no relationships member or no entry matches the id. A
        // target starting with '/' is package-absolute, and any other target is relative to xl/.
        part = QStringLiteral("xl/worksheets/sheet1.xml");
        if (const QByteArray* relsBytes = pkg.find(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
            pugi::xml_document rels;
            parseXml(rels, *relsBytes, shown, QStringLiteral("xl/_rels/workbook.xml.rels"));
            for (pugi::xml_node r : rels.child("Relationships").children("Relationship"))
                if (qText(r.attribute("Id").value()) == rid) {
                    const QString target = qText(r.attribute("Target").value());
                    part = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
                }
        }
        // Checked after resolving, because the target comes from the file and the same name is
        // later written back by save.
        if (!Package::safeMemberName(part))
            throw MergeError(msg::MergeUnsafeMember, {shown, part});
        if (const QByteArray* sst = pkg.find(QStringLiteral("xl/sharedStrings.xml"))) {
            pugi::xml_document s;
            parseXml(s, *sst, shown, QStringLiteral("xl/sharedStrings.xml"));
            // Each <si> joins its plain <t> with the <t> of every rich run. Entries are appended
            // in file order, so a cell's index into `shared` picks the string it refers to.
            for (pugi::xml_node si : s.child("sst").children("si")) {
                QString text;
                for (pugi::xml_node c : si.children()) {
                    if (named(c, "t"))
                        text += qText(c.text().get());
                    else if (named(c, "r"))
                        text += qText(c.child("t").text().get());
                }
                shared << text;
            }
        }
        parseXml(doc, member(part), shown, part);
        data = doc.child("worksheet").child("sheetData");
        if (!data)
            throw MergeError(msg::MergeMemberMissing, {shown, part + QStringLiteral(" sheetData")});
        // Rows and cells may leave out their references; give every one its own, so cells can
        // be found and placed by position.
        int rowNo = 0;
        // A row without "r" takes the previous row's number plus one. A cell whose reference is
        // missing or unparsable takes the column after the previous cell: in row 3, cells "B3",
        // none and none become B3, C3, D3. colNo starts at -1, so an unreferenced first cell lands
        // in A.
        for (pugi::xml_node row : data.children("row")) {
            rowNo = row.attribute("r") ? row.attribute("r").as_int() : rowNo + 1;
            if (!row.attribute("r"))
                row.append_attribute("r") = rowNo;
            int colNo = -1;
            for (pugi::xml_node c : row.children("c")) {
                int r, col;
                if (parseRef(c.attribute("r").value(), r, col)) {
                    colNo = col;
                } else {
                    ++colNo;
                    c.remove_attribute("r");
                    c.append_attribute("r") = cellRef(rowNo - 1, colNo).toUtf8().constData();
                }
            }
        }
    }

    // Shared indexes outside the table give an empty text. Every other type returns <v> as stored:
    // a number's digits, a boolean's "1" or "0", or a formula's cached result.
    QString xlsxText(pugi::xml_node c) const
    {
        const QString t = qText(c.attribute("t").value());
        if (t == u"s") {
            const int i = c.child("v").text().as_int(-1);
            return i >= 0 && i < shared.size() ? shared.at(i) : QString();
        }
        if (t == u"inlineStr") {
            QString s;
            for (pugi::xml_node n : c.child("is").children()) {
                if (named(n, "t"))
                    s += qText(n.text().get());
                else if (named(n, "r"))
                    s += qText(n.child("t").text().get());
            }
            return s;
        }
        return qText(c.child("v").text().get());
    }

    // "str" is a formula's cached string result, so such cells also count as text.
    static bool xlsxIsText(pugi::xml_node c)
    {
        const QByteArray t = c.attribute("t").value();
        return t == "s" || t == "inlineStr" || t == "str";
    }

    // Every child, any <f> included, and the type are removed, but other attributes such as "r"
    // and the style stay. Text is written inline with xml:space="preserve" so leading and trailing
    // spaces survive, and a formula is written without a cached value.
    void writeXlsxCell(pugi::xml_node c, const Cell& cell)
    {
        while (c.first_child())
            c.remove_child(c.first_child());
        c.remove_attribute("t");
        switch (cell.kind) {
        case Cell::Kind::Empty:
            break;
        case Cell::Kind::Text: {
            c.append_attribute("t") = "inlineStr";
            pugi::xml_node t = c.append_child("is").append_child("t");
            t.append_attribute("xml:space") = "preserve";
            t.text().set(xmlText(cell.str).c_str());
            break;
        }
        case Cell::Kind::Number:
            c.append_child("v").text().set(storedNumber(cell.num).toUtf8().constData());
            break;
        case Cell::Kind::Formula:
            c.append_child("f").text().set(xmlText(cell.str).c_str());
            break;
        }
    }

    // Depends on rows being in ascending "r" order, as openXlsx numbered them. The scan stops at
    // the first larger number and inserts before it, so the order holds. `row` is zero-based and
    // "r" is one-based.
    pugi::xml_node xlsxRow(int row, bool create)
    {
        pugi::xml_node before;
        for (pugi::xml_node r : data.children("row")) {
            const int no = r.attribute("r").as_int();
            if (no == row + 1)
                return r;
            if (no > row + 1) {
                before = r;
                break;
            }
        }
        if (!create)
            return {};
        pugi::xml_node r =
            before ? data.insert_child_before("row", before) : data.append_child("row");
        r.append_attribute("r") = row + 1;
        return r;
    }

    // Creates the row if needed, then keeps cells in column order the same way rows are kept,
    // inserting a new cell before the first one to its right.
    pugi::xml_node xlsxCell(int row, int col)
    {
        pugi::xml_node r = xlsxRow(row, true);
        pugi::xml_node before;
        for (pugi::xml_node c : r.children("c")) {
            int cr, cc;
            parseRef(c.attribute("r").value(), cr, cc);
            if (cc == col)
                return c;
            if (cc > col) {
                before = c;
                break;
            }
        }
        pugi::xml_node c = before ? r.insert_child_before("c", before) : r.append_child("c");
        c.append_attribute("r") = cellRef(row, col).toUtf8().constData();
        return c;
    }

    // --- OpenDocument ----------------------------------------------------------------------

    void openOds()
    {
        // The body's first table:table is the sheet, and any further tables are left untouched.
        part = QStringLiteral("content.xml");
        parseXml(doc, member(part), shown, part);
        data = doc.child("office:document-content")
                   .child("office:body")
                   .child("office:spreadsheet")
                   .child("table:table");
        if (!data)
            throw MergeError(msg::MergeMemberMissing, {shown, part + QStringLiteral(" table")});
    }

    // Rows may sit inside header-row, row and row-group containers. odsRows descends into them, so
    // the list is every row in document order.
    static bool rowContainer(pugi::xml_node n)
    {
        return named(n, "table:table-header-rows") || named(n, "table:table-rows") ||
               named(n, "table:table-row-group");
    }

    void odsRows(pugi::xml_node n, std::vector<pugi::xml_node>& out) const
    {
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
            if (named(c, "table:table-row"))
                out.push_back(c);
            else if (rowContainer(c))
                odsRows(c, out);
    }

    std::vector<pugi::xml_node> odsRowList() const
    {
        std::vector<pugi::xml_node> rows;
        odsRows(data, rows);
        return rows;
    }

    static bool odsCellElement(pugi::xml_node c)
    {
        return named(c, "table:table-cell") || named(c, "table:covered-table-cell");
    }

    // Typed cells return their stored value, not their displayed text, so a percentage cell
    // showing "50%" returns "0.5" and a date returns its date-value string. Other cells return
    // their paragraphs joined by newlines.
    static QString odsText(pugi::xml_node c)
    {
        const QByteArray type = c.attribute("office:value-type").value();
        if (type == "float" || type == "percentage" || type == "currency")
            return qText(c.attribute("office:value").value());
        if (type == "date")
            return qText(c.attribute("office:date-value").value());
        if (type == "boolean")
            return qText(c.attribute("office:boolean-value").value());
        QStringList paragraphs;
        for (pugi::xml_node p : c.children())
            if (named(p, "text:p") || named(p, "text:h")) {
                QString s;
                odfText(p, s);
                paragraphs << s;
            }
        return paragraphs.join(u'\n');
    }

    // Splits a repeated row or cell so that the `offset`-th repetition stands alone.
    static pugi::xml_node unfold(pugi::xml_node n, const char* attr, int offset)
    {
        const int count = repeatOf(n, attr);
        if (count == 1)
            return n;
        pugi::xml_node parent = n.parent();
        const auto setCount = [attr](pugi::xml_node x, int k) {
            x.remove_attribute(attr);
            if (k > 1)
                x.append_attribute(attr) = k;
        };
        pugi::xml_node target = n;
        if (offset > 0) {
            pugi::xml_node head = parent.insert_copy_before(n, n);
            setCount(head, offset);
        }
        if (offset + 1 < count) {
            pugi::xml_node tail = parent.insert_copy_after(n, n);
            setCount(tail, count - offset - 1);
        }
        setCount(target, 1);
        return target;
    }

    // Walks repetitions to find the element that covers `row`. Past the end, empty rows are added
    // after the last row, inside the same container, until the index exists: with 3 rows and
    // row=5, rows 3, 4 and 5 are added and the last is returned.
    pugi::xml_node odsRow(int row)
    {
        int at = 0;
        pugi::xml_node last;
        for (pugi::xml_node r : odsRowList()) {
            const int n = repeatOf(r, "table:number-rows-repeated");
            if (row < at + n)
                return unfold(r, "table:number-rows-repeated", row - at);
            at += n;
            last = r;
        }
        pugi::xml_node parent = last ? last.parent() : data;
        pugi::xml_node r;
        for (; at <= row; ++at) {
            r = last ? parent.insert_child_after("table:table-row", last)
                     : parent.append_child("table:table-row");
            last = r;
        }
        return r;
    }

    // Same walk over a row's cells: covered cells take positions, non-cell children are skipped,
    // and missing cells are added up to `col`.
    pugi::xml_node odsCell(int row, int col)
    {
        pugi::xml_node r = odsRow(row);
        int at = 0;
        pugi::xml_node last;
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (!odsCellElement(c))
                continue;
            const int n = repeatOf(c, "table:number-columns-repeated");
            if (col < at + n)
                return unfold(c, "table:number-columns-repeated", col - at);
            at += n;
            last = c;
        }
        pugi::xml_node c;
        for (; at <= col; ++at) {
            c = last ? r.insert_child_after("table:table-cell", last)
                     : r.append_child("table:table-cell");
            last = c;
        }
        return c;
    }

    // Only value and formula attributes are cleared, so style, span and repeat attributes stay on
    // the cell.
    static void writeOdsCell(pugi::xml_node c, const Cell& cell)
    {
        while (c.first_child())
            c.remove_child(c.first_child());
        for (const char* a : {"office:value-type", "office:value", "calcext:value-type",
                              "office:string-value", "office:date-value", "office:time-value",
                              "office:boolean-value", "office:currency", "table:formula"})
            c.remove_attribute(a);
        // Carriage returns are dropped and each line becomes one text:p. Empty text still yields
        // one empty paragraph.
        const auto paragraphs = [&c](const QString& text) {
            for (const QString& line : QString(text).remove(u'\r').split(u'\n'))
                c.append_child("text:p").text().set(xmlText(line).c_str());
        };
        switch (cell.kind) {
        case Cell::Kind::Empty:
            break;
        case Cell::Kind::Text:
            c.append_attribute("office:value-type") = "string";
            paragraphs(cell.str);
            break;
        // office:value carries the number, and the paragraph repeats the same digits as the
        // displayed text.
        case Cell::Kind::Number:
            c.append_attribute("office:value-type") = "float";
            c.append_attribute("office:value") = storedNumber(cell.num).toUtf8().constData();
            paragraphs(storedNumber(cell.num));
            break;
        case Cell::Kind::Formula: {
            // "N3" → "of:=[.N3]", the OpenFormula reference form.
            c.append_attribute("table:formula") =
                (QStringLiteral("of:=[.") + cell.str + u']').toUtf8().constData();
            // The formula is stored with a result of 0 as its value.
            c.append_attribute("office:value-type") = "float";
            c.append_attribute("office:value") = "0";
            break;
        }
        }
    }
};

// Any format other than Xlsx or Ods throws MergeFormatUnknown. Missing members and unparsable XML
// throw during opening, so a constructed Sheet always has `data` set.
Sheet::Sheet(Package& pkg, OfficeFormat format, const QString& shownName)
    : impl_(std::make_unique<Impl>(pkg, format, shownName))
{
    if (format == OfficeFormat::Xlsx)
        impl_->openXlsx();
    else if (format == OfficeFormat::Ods)
        impl_->openOds();
    else
        throw MergeError(msg::MergeFormatUnknown, {shownName});
}

Sheet::~Sheet() = default;

// Returns a grid cut to maxRows by maxCols, each row padded to maxCols. Rows are created only up
// to the last non-empty text inside the limits, so a blank sheet gives an empty vector.
std::vector<QStringList> Sheet::read(int maxRows, int maxCols)
{
    std::vector<QStringList> rows;
    const auto put = [&](int r, int c, const QString& text) {
        if (r >= maxRows || c >= maxCols || text.isEmpty())
            return;
        while (int(rows.size()) <= r)
            rows.emplace_back(maxCols, QString());
        rows[size_t(r)][c] = text;
    };
    // Cells are placed by the references openXlsx made explicit, so gaps between cells stay empty
    // strings.
    if (impl_->format == OfficeFormat::Xlsx) {
        for (pugi::xml_node row : impl_->data.children("row"))
            for (pugi::xml_node c : row.children("c")) {
                int r, col;
                if (parseRef(c.attribute("r").value(), r, col))
                    put(r, col, impl_->xlsxText(c));
            }
        return rows;
    }
    int at = 0;
    for (pugi::xml_node row : impl_->odsRowList()) {
        if (at >= maxRows)
            break;
        // An ods row repeated n times is copied into n grid rows. All-empty rows are skipped
        // without copying, so a long stretch of repeated blank rows costs only the counter.
        const int n = repeatOf(row, "table:number-rows-repeated");
        QStringList cells;
        int col = 0;
        for (pugi::xml_node c = row.first_child(); c && col < maxCols; c = c.next_sibling()) {
            if (!Impl::odsCellElement(c))
                continue;
            const int k = repeatOf(c, "table:number-columns-repeated");
            const QString text = Impl::odsText(c);
            for (int i = 0; i < k && col < maxCols; ++i, ++col)
                cells << text;
        }
        const bool empty =
            std::all_of(cells.begin(), cells.end(), [](const QString& s) { return s.isEmpty(); });
        if (!empty)
            for (int i = 0; i < n && at + i < maxRows; ++i)
                for (int c = 0; c < cells.size(); ++c)
                    put(at + i, c, cells.at(c));
        at += n;
    }
    return rows;
}

// For each cell whose content is text, `edit` gets that text. Returning a Cell rewrites the cell,
// and returning nothing leaves it unchanged.
void Sheet::forEachTextCell(const CellEdit& edit)
{
    if (impl_->format == OfficeFormat::Xlsx) {
        for (pugi::xml_node row : impl_->data.children("row"))
            for (pugi::xml_node c : row.children("c"))
                if (Impl::xlsxIsText(c))
                    if (std::optional<Cell> cell = edit(impl_->xlsxText(c)))
                        impl_->writeXlsxCell(c, *cell);
        return;
    }
    // Rows and cells that repeat a text are unfolded first, so each repetition can take its
    // own value (ten "#!Tekst" rows are often stored as one row repeated ten times).
    constexpr int kMaxUnfold = 10000;
    // First pass: rows that repeat and hold text are unfolded one index at a time through odsRow.
    // Unfolding keeps the total count, so rowIndex stays correct.
    int rowIndex = 0;
    for (pugi::xml_node row : impl_->odsRowList()) {
        const int n = repeatOf(row, "table:number-rows-repeated");
        bool hasText = false;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling())
            if (Impl::odsCellElement(c) && !Impl::odsText(c).isEmpty())
                hasText = true;
        if (hasText && n > 1 && n <= kMaxUnfold)
            for (int i = 0; i < n; ++i)
                impl_->odsRow(rowIndex + i);
        rowIndex += n;
    }
    // Second pass re-reads the row list, since the first pass replaced repeated rows. Rows still
    // repeated, because they have no text or more than kMaxUnfold repetitions, are not edited.
    for (pugi::xml_node row : impl_->odsRowList()) {
        if (repeatOf(row, "table:number-rows-repeated") > 1)
            continue;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (!Impl::odsCellElement(c) || named(c, "table:covered-table-cell"))
                continue;
            const QByteArray type = c.attribute("office:value-type").value();
            // Cells typed as numbers, dates and the like are skipped even when they carry text
            // paragraphs.
            if (!type.isEmpty() && type != "string")
                continue;
            const QString text = Impl::odsText(c);
            if (text.isEmpty())
                continue;
            const int k = repeatOf(c, "table:number-columns-repeated");
            // A cell repeated more than kMaxUnfold times is edited once and keeps its repeat
            // attribute, so the new content applies to every repetition.
            if (k > 1 && k <= kMaxUnfold) {
                // Unfold, then the loop visits each copy in turn.
                for (int i = k - 1; i > 0; --i) {
                    pugi::xml_node copy = row.insert_copy_after(c, c);
                    copy.remove_attribute("table:number-columns-repeated");
                }
                c.remove_attribute("table:number-columns-repeated");
            }
            if (std::optional<Cell> cell = edit(text))
                Impl::writeOdsCell(c, *cell);
        }
    }
}

// Row and column are zero-based, and the row and cell are created when missing.
void Sheet::setCell(int row, int col, const Cell& cell)
{
    if (impl_->format == OfficeFormat::Xlsx)
        impl_->writeXlsxCell(impl_->xlsxCell(row, col), cell);
    else
        Impl::writeOdsCell(impl_->odsCell(row, col), cell);
}

// Rows from zero-based index firstRow onward are removed, then `rows` is written from there.
void Sheet::replaceRowsFrom(int firstRow, const std::vector<std::vector<Cell>>& rows)
{
    if (impl_->format == OfficeFormat::Xlsx) {
        std::vector<pugi::xml_node> drop;
        for (pugi::xml_node r : impl_->data.children("row"))
            if (r.attribute("r").as_int() > firstRow)
                drop.push_back(r);
        for (pugi::xml_node r : drop)
            impl_->data.remove_child(r);
    } else {
        // odsRow first unfolds or creates the row at firstRow, so an element starts exactly there.
        // It and every later row in document order are then removed, including rows in later
        // containers.
        pugi::xml_node first = impl_->odsRow(firstRow);
        bool dropping = false;
        for (pugi::xml_node r : impl_->odsRowList()) {
            if (r == first)
                dropping = true;
            if (dropping)
                r.parent().remove_child(r);
        }
    }
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t c = 0; c < rows[i].size(); ++c)
            if (rows[i][c].kind != Cell::Kind::Empty || impl_->format == OfficeFormat::Ods)
                setCell(firstRow + int(i), int(c), rows[i][c]);
}

// Edits exist only in the parsed tree until this call puts the serialised part back into the
// package.
void Sheet::save()
{
    if (impl_->format == OfficeFormat::Xlsx) {
        // The used range is worked out again by the program that opens the file.
        impl_->doc.child("worksheet").remove_child("dimension");
    }
    impl_->pkg.set(impl_->part, writeXml(impl_->doc));
}

} // namespace kolbrix::merge
