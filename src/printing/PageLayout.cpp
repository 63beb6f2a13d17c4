/*
 * Turns print documents, lists and letters into pages of positioned text items, images, rules and
 * fills, measured in page units of 96 per inch. Documents go through DocumentLayouter, which reads
 * every position from the print settings by key, builds the item columns, wraps each line into
 * rows, divides the rows into page spans with a carried total, and adds totals, giro card,
 * registration lines, footer and pictures. Lists and letters use fixed margins. Writer is shared
 * by all three: it appends one text item per line to a named Block and returns the height to move
 * down by. quickPrintPages repeats a document's pages for originals, copies and delivery notes.
 */
#include "printing/PageLayout.h"

#include "core/NumberFormat.h"
#include "printing/PrintCaptions.h"
#include "register/CompanyProfile.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

namespace kolbrix::printing
{

namespace cap = caption::print;

// The union of every text and image rectangle; a block with no items gives a null rectangle, so
// run() checks that a block has texts before using its bounds.
QRectF Block::bounds() const
{
    QRectF r;
    for (const TextItem& t : texts)
        r = r.isNull() ? t.rect : r.united(t.rect);
    for (const ImageItem& i : images)
        r = r.isNull() ? i.rect : r.united(i.rect);
    return r;
}

// Returns the first block of that name; several blocks can share a name (each picture is
// "picture"), so only the first of them is found this way.
const Block* Page::block(const QString& name) const
{
    for (const Block& b : blocks)
        if (b.name == name)
            return &b;
    return nullptr;
}

// Text items in block order and, within a block, in the order they were written, one per line.
QString Page::text() const
{
    QStringList lines;
    for (const Block& b : blocks)
        for (const TextItem& t : b.texts)
            lines << t.text;
    return lines.join(u'\n');
}

QFont pageFont(const FontSpec& style)
{
    QFont f(style.family);
    // Points to page units (96 per inch).
    f.setPixelSize(std::max(1, int(std::lround(style.pointSize * 96.0 / 72.0))));
    f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    f.setStrikeOut(style.strikeout);
    // Without hinting, glyph advances are not snapped to a device grid, so widths measured here
    // match the drawing at any scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Keeps the requested family when it is installed, otherwise "OCR B" when that is installed,
// otherwise a monospace fallback built from the same size and style.
QFont ocrFont(const FontSpec& style)
{
    const QStringList families = QFontDatabase::families();
    FontSpec s = style;
    if (!families.contains(s.family, Qt::CaseInsensitive)) {
        if (families.contains(QStringLiteral("OCR B"), Qt::CaseInsensitive)) {
            s.family = QStringLiteral("OCR B");
        } else {
            // Static, so the warning is printed once per run, however many documents print without
            // the font.
            static bool said = false;
            if (!said) {
                said = true;
                qWarning("printing: no OCR-B font is installed (Debian: fonts-ocr-b); the "
                         "payment line prints in a monospace font");
            }
            QFont f = pageFont(s);
            f.setFamily(QStringLiteral("DejaVu Sans Mono"));
            f.setStyleHint(QFont::Monospace);
            return f;
        }
    }
    return pageFont(s);
}

namespace
{

// Words of a text broken into lines no wider than `width`; a word wider than the line is
// broken between characters.
QStringList wrapText(const QString& text, const QFontMetricsF& fm, double width)
{
    QStringList out;
    // Each newline-separated paragraph wraps on its own, and runs of spaces collapse because empty
    // parts are skipped.
    for (const QString& para : text.split(u'\n')) {
        QString line;
        for (QString word : para.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (fm.horizontalAdvance(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            line.clear();
            // Cuts off the longest prefix that fits, but at least one character, so a word is
            // always shortened even when a single character is wider than the line; e.g. a
            // 12-character word with room for 5 gives "5", "5" and leaves 2 to continue the line.
            while (fm.horizontalAdvance(word) > width && word.size() > 1) {
                int n = word.size() - 1;
                while (n > 1 && fm.horizontalAdvance(word.left(n)) > width)
                    --n;
                out << word.left(n);
                word = word.mid(n);
            }
            // The rest of a broken word starts the next line, so following words can still join
            // it.
            line = word;
        }
        // An empty line is added only while nothing has been written yet: an empty text gives one
        // empty line, but a blank paragraph after earlier text adds nothing.
        if (!line.isEmpty() || out.isEmpty())
            out << line;
    }
    return out;
}

// Collects the text items of one named block. Each method returns the height to move down by, and
// 0 for an empty text, so callers can add the result to their running top without checking.
struct Writer {
    Block block;
    explicit Writer(QString name) { block.name = std::move(name); }
    // One line of text at top/left, as wide as it is (at most `maxWidth`, elided beyond).
    double line(double top, double left, const QString& text, const FontSpec& style,
                double maxWidth = 1e9, const QFont* font = nullptr)
    {
        if (text.isEmpty())
            return 0;
        // A font given directly replaces pageFont(style), as the payment line does with its
        // substituted OCR font; the style still supplies the colour.
        const QFont f = font ? *font : pageFont(style);
        const QFontMetricsF fm(f);
        QString shown = text;
        double w = fm.horizontalAdvance(shown);
        // Elided only when wider than maxWidth; the default 1e9 leaves every text whole.
        if (w > maxWidth) {
            shown = fm.elidedText(text, Qt::ElideRight, maxWidth);
            w = fm.horizontalAdvance(shown);
        }
        // The rectangle is the measured width rounded up plus one unit, and one font line high,
        // anchored at left/top.
        block.texts.push_back({QRectF(left, top, std::ceil(w) + 1, fm.height()), shown, f,
                               colorOfValue(style.color), Qt::AlignLeft | Qt::AlignTop});
        return fm.height();
    }
    // A line right-aligned to `right`.
    double right(double top, double rightEdge, const QString& text, const FontSpec& style)
    {
        if (text.isEmpty())
            return 0;
        const QFont f = pageFont(style);
        const QFontMetricsF fm(f);
        const double w = std::ceil(fm.horizontalAdvance(text)) + 1;
        block.texts.push_back({QRectF(rightEdge - w, top, w, fm.height()), text, f,
                               colorOfValue(style.color), Qt::AlignRight | Qt::AlignTop});
        return fm.height();
    }
};

double lineHeight(const FontSpec& style)
{
    return QFontMetricsF(pageFont(style)).height();
}

// The page-wide pieces every page of a document repeats, and the pieces of the last page.
class DocumentLayouter
{
public:
    // The right and bottom limits are the page size less the margins A3 and A4; the columns are
    // built once, since every page shares them.
    DocumentLayouter(const PrintDocument& doc, const PrintSettings& s) : d_(doc), s_(s)
    {
        right_ = kPageWidth - s_.at("A3");
        bottom_ = kPageHeight - s_.at("A4");
        buildColumns();
    }

    std::vector<Page> run();

private:
    // member points at the PrintLine field the column shows; left comes from the settings and
    // right is derived in buildColumns.
    struct Column {
        const char* caption;
        QString PrintLine::*member;
        double left = 0, right = 0;
        bool numeric = false;
    };
    struct Row {
        std::vector<QStringList> cells; // per column, its wrapped lines
        double height = 0;
        // The line's amount for the carried total; when run() splits a tall row, only its first
        // part keeps the value, so it is counted once.
        std::optional<Amount> value;
        bool info = false; // the information text under the lines
    };

    void buildColumns();
    std::vector<Row> buildRows() const;
    Block profile() const;
    Block address() const;
    Block heading(int page, int pages) const;
    Block registration() const;
    Block footer() const;
    std::vector<Block> pictures() const;
    Block totals(double top) const;
    Block giro() const;
    const FontSpec& font(FontElement e) const { return s_.font(e); }
    // The document's creditor number, else the one of the print settings.
    // Only a valid creditor number goes on a payment line: the bank reads exactly eight.
    QString creditor() const
    {
        const QString c = paymentCreditor(d_, s_);
        return reg::isCreditorNumber(c) ? c : QString();
    }
    // The giro card and the payment line belong to a sales invoice only.
    bool payable() const { return d_.kind == PrintKind::Invoice; }
    QString amountText(Amount a) const { return formatAmount(a, d_.format, true); }

    const PrintDocument& d_;
    const PrintSettings& s_;
    double right_ = 0, bottom_ = 0;
    std::vector<Column> columns_;
};

void DocumentLayouter::buildColumns()
{
    // A discount column is only wanted when some line has a discount other than empty or a written
    // zero in one of the three spellings.
    bool items = false, discounts = false;
    for (const PrintLine& l : d_.lines) {
        items = items || !l.item.isEmpty();
        discounts = discounts || (!l.discount.isEmpty() && l.discount != u"0" &&
                                  l.discount != u"0,00" && l.discount != u"0.00");
    }
    const bool prices = d_.hasPrices();
    struct ColumnDef {
        const char* caption;
        QString PrintLine::*member;
        const char* left;
        bool numeric, shown;
    };
    // Each definition pairs a caption key of the document, the field shown, the settings key of
    // its left edge, right alignment, and whether it appears; they stay in this order, so with
    // prices the amount column is last.
    const ColumnDef definitions[] = {
        {"12", &PrintLine::item, "V16", false, items},
        {"13", &PrintLine::text, "V17", false, true},
        {"14", &PrintLine::quantity, "V18", true, true},
        {"15", &PrintLine::unit, "V19", false, true},
        {"16", &PrintLine::price, "V20", true, prices},
        {"17", &PrintLine::discount, "V21", true, prices && d_.discountColumn && discounts},
        {"18", &PrintLine::amount, "V22", true, prices},
    };
    for (const ColumnDef& c : definitions)
        if (c.shown)
            columns_.push_back({c.caption, c.member, s_.at(c.left), 0, c.numeric});
    // Without item numbers the description starts where they would have.
    if (!items && !columns_.empty())
        columns_.front().left = s_.at("V16");
    // Each column ends 6 units before the next one starts, and the last ends at right_, e.g.
    // columns at 100 and 250 make the first end at 244.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const double next = i + 1 < columns_.size() ? columns_[i + 1].left : right_ + 6;
        columns_[i].right = next - 6;
    }
    // The description is as wide as the design says, when that leaves the next column free.
    for (Column& c : columns_)
        if (c.member == &PrintLine::text)
            c.right =
                std::min(c.right, c.left + s_.at("B1") + (items ? 0 : s_.at("V17") - s_.at("V16")));
}

std::vector<DocumentLayouter::Row> DocumentLayouter::buildRows() const
{
    // The rows are measured in the Headings font, the same font run() draws them in, so wrapped
    // lines fit when drawn.
    const QFontMetricsF fm(pageFont(font(FontElement::Headings)));
    const double lh = fm.height();
    std::vector<Row> rows;
    for (const PrintLine& l : d_.lines) {
        Row r;
        int most = 1;
        for (const Column& c : columns_) {
            QString v = l.*c.member;
            // With more than one rate, a line not at the usual rate says its own.
            if (c.member == &PrintLine::text && d_.vatShares.size() > 1 && !l.vatRate.isEmpty() &&
                l.vatRate != d_.defaultVatRate)
                v = tr(cap::LinjeMoms, d_.language).arg(v, d_.caption("V5"), l.vatRate).trimmed();
            // Numeric cells are not wrapped: they stay one line and run() right-aligns them at the
            // column's right edge.
            QStringList cell = c.numeric ? QStringList{v} : wrapText(v, fm, c.right - c.left);
            most = std::max<int>(most, cell.size());
            r.cells.push_back(cell);
        }
        // The height is the most lines of any cell times the line height plus a 2-unit gap, e.g.
        // three lines at 16 give 50.
        r.height = most * lh + 2;
        r.value = l.value;
        rows.push_back(r);
    }
    // The information text is one cell as wide as the whole table, from the first column's left to
    // the last column's right.
    if (!d_.infoText.isEmpty() && !columns_.empty()) {
        Row r;
        r.info = true;
        const double width = columns_.back().right - columns_.front().left;
        r.cells.push_back(wrapText(d_.infoText, fm, width));
        r.height = r.cells.front().size() * lh + lh; // a blank line before it
        rows.push_back(r);
    }
    return rows;
}

// Each profile line goes at its own pair of settings keys; empty texts add nothing, because
// Writer::line returns before adding an item.
Block DocumentLayouter::profile() const
{
    Writer w(QStringLiteral("profile"));
    const Seller& se = d_.seller;
    const double width = right_;
    struct L {
        const char* top;
        const char* left;
        QString text;
        FontElement font;
    };
    // Trimmed, so a missing post code or city leaves no stray space and both missing print
    // nothing.
    const QString town = (se.postCode + u' ' + se.city).trimmed();
    const L lines[] = {
        {"T1", "V1", se.name, FontElement::CompanyName},
        {"T2", "V2", se.ved.isEmpty() ? QString() : QStringLiteral("v/ ") + se.ved,
         FontElement::CompanyVed},
        {"T3", "V3", se.address, FontElement::CompanyAddress},
        {"T4", "V4", town, FontElement::CompanyTown},
        {"T5", "V5", se.country, FontElement::CompanyCountry},
        {"T6", "V6", se.phone.isEmpty() ? QString() : tr(cap::Tlf, d_.language) + se.phone,
         FontElement::CompanyPhone},
        // The profile keeps an e-mail address in `Mobil`, a web address in `Fax` and a fax
        // number in `Email`: each prints under the label it was typed under.
        {"T34", "V43",
         se.mobile.isEmpty() ? QString() : tr(cap::EmailLinje, d_.language) + se.mobile,
         FontElement::CompanyMobile},
        {"T35", "V44", se.fax.isEmpty() ? QString() : tr(cap::InternetLinje, d_.language) + se.fax,
         FontElement::CompanyFax},
        {"T36", "V45", se.email.isEmpty() ? QString() : tr(cap::Fax, d_.language) + se.email,
         FontElement::CompanyEmail},
    };
    for (const L& l : lines)
        w.line(s_.at(l.top), s_.at(l.left), l.text, font(l.font), width - s_.at(l.left));
    return w.block;
}

// The customer address lines stack down from T37, each 300 units wide at most; the buyer's VAT
// number follows, then half a line of space and the delivery address under its caption.
Block DocumentLayouter::address() const
{
    Writer w(QStringLiteral("address"));
    double top = s_.at("T37");
    const double left = s_.at("V46");
    for (const QString& l : d_.customerAddress)
        top += w.line(top, left, l, font(FontElement::Address), 300);
    if (!d_.buyerVatNumber.isEmpty())
        top += w.line(top, left, tr(cap::KoebersMomsnr, d_.language) + d_.buyerVatNumber,
                      font(FontElement::Address), 300);
    if (!d_.deliveryAddress.isEmpty()) {
        top += lineHeight(font(FontElement::Address)) / 2;
        top += w.line(top, left, tr(cap::Leveringsadresse, d_.language), font(FontElement::Address),
                      300);
        for (const QString& l : d_.deliveryAddress)
            top += w.line(top, left, l, font(FontElement::Address), 300);
    }
    return w.block;
}

Block DocumentLayouter::heading(int page, int pages) const
{
    Writer w(QStringLiteral("heading"));
    w.line(s_.at("T7"), s_.at("V7"), d_.title, font(FontElement::Title), right_ - s_.at("V7"));
    struct H {
        const char* top;
        const char* left;
        const char* caption;
        QString value;
    };
    // Case and requisition combine as "case / requisition", or whichever of the two is present on
    // its own.
    QString caseText = d_.caseName;
    if (!d_.requisition.isEmpty())
        caseText =
            caseText.isEmpty() ? d_.requisition : caseText + QStringLiteral(" / ") + d_.requisition;
    const bool credit = d_.kind == PrintKind::CreditNote;
    const bool dueShown = d_.kind == PrintKind::Invoice || d_.kind == PrintKind::PurchaseInvoice ||
                          d_.kind == PrintKind::Order;
    // For a credit note the T11 row shows the corrected invoice under caption "9" and T12 takes
    // caption "10"; otherwise T11 shows the due date (only for invoices, purchase invoices and
    // orders) under "10" and T12 takes "9". The terms need prices.
    const H rows[] = {
        {"T8", "V8", "2", d_.number},
        {"T9", "V9", "3", d_.date},
        {"T10", "V10", "4", d_.customerNumber},
        {"T11", "V11", credit ? "9" : "10",
         credit     ? d_.correctsInvoice
         : dueShown ? d_.dueDate
                    : QString()},
        {"T12", "V12", credit ? "10" : "9", d_.hasPrices() ? d_.terms : QString()},
        {"T13", "V13", "6", d_.customerRef},
        {"T14", "V14", d_.caseName.isEmpty() ? "8" : "7", caseText},
        {"T15", "V15", "5", QStringLiteral("%1/%2").arg(page).arg(pages)},
    };
    const QFontMetricsF fm(pageFont(font(FontElement::Headings)));
    // Every value starts at one common x: the widest caption among rows that have a value, plus 8,
    // e.g. captions 40 and 55 wide put every value at left + 63.
    double captionWidth = 0;
    for (const H& h : rows)
        if (!h.value.isEmpty())
            captionWidth = std::max(captionWidth, fm.horizontalAdvance(d_.caption(h.caption)));
    for (const H& h : rows) {
        // A row with no value prints neither its caption nor its value.
        if (h.value.isEmpty())
            continue;
        const double left = s_.at(h.left);
        w.line(s_.at(h.top), left, d_.caption(h.caption), font(FontElement::Headings));
        w.line(s_.at(h.top), left + captionWidth + 8, h.value, font(FontElement::Headings),
               right_ - left - captionWidth - 8);
    }
    return w.block;
}

Block DocumentLayouter::registration() const
{
    Writer w(QStringLiteral("registration"));
    struct R {
        const char* top;
        const char* left;
        const MessageText* caption;
        QString value;
    };
    // The CVR number from its own field under its own caption; the four free texts of the
    // profile print as they were typed, whatever caption the user wrote into them.
    const Seller& se = d_.seller;
    // Without a CVR number the SE text prints alone. With one, the SE text is added after three
    // spaces only when its digits differ from the CVR number, e.g. "SE 12345678" beside CVR
    // 12345678 is left out.
    QString registrationText = se.seNumber;
    if (!se.cvr.isEmpty()) {
        QString digits = se.seNumber;
        digits.remove(QRegularExpression(QStringLiteral("\\D")));
        registrationText = tr(cap::CvrNr, d_.language) + se.cvr;
        if (!se.seNumber.isEmpty() && digits != se.cvr)
            registrationText += QStringLiteral("   ") + se.seNumber;
    }
    const R items[] = {
        {"T29", "V38", nullptr, registrationText},
        {"T30", "V39", nullptr, se.bankAccount},
        {"T31", "V40", nullptr, se.pbs},
        {"T32", "V41", nullptr, se.giro},
    };
    for (const R& r : items) {
        if (r.value.isEmpty())
            continue;
        // As wide as the room to the next item on the same line.
        const double top = s_.at(r.top), left = s_.at(r.left);
        double limit = right_;
        // Beside the totals (the giro designs) the lines stop short of them.
        const double totalsTop = s_.at("T17"), totalsEnd = totalsTop + s_.at("H4");
        // The line's 16-unit band is compared with the totals area from T17 to T17 + H4, e.g. T17
        // 600 and H4 100 cut a line at top 650 to 8 units before V26 when the totals start right
        // of it.
        if (top < totalsEnd && top + 16 > totalsTop && s_.at("V26") > left)
            limit = std::min(limit, s_.at("V26") - 8);
        for (const R& o : items)
            if (&o != &r && std::abs(s_.at(o.top) - top) < 1 && s_.at(o.left) > left)
                limit = std::min(limit, s_.at(o.left) - 8);
        w.line(top, left, r.caption ? tr(*r.caption, d_.language) + r.value : r.value,
               font(FontElement::Registration), limit - left);
    }
    return w.block;
}

// The footnote wraps across the margin width and is cut at the first line that would pass the box
// of height H6, which is at least one line high; e.g. H6 30 with 14-unit lines keeps two lines
// (ending at 28) and drops the third (ending at 42).
Block DocumentLayouter::footer() const
{
    Writer w(QStringLiteral("footer"));
    if (d_.seller.footnote.isEmpty())
        return w.block;
    const double left = s_.at("V42");
    const QFontMetricsF fm(pageFont(font(FontElement::Footer)));
    double top = s_.at("T33");
    const double end = top + std::max(s_.at("H6"), fm.height());
    for (const QString& l : wrapText(d_.seller.footnote, fm, right_ - left)) {
        if (top + fm.height() > end + 0.5)
            break;
        top += w.line(top, left, l, font(FontElement::Footer), right_ - left);
    }
    return w.block;
}

std::vector<Block> DocumentLayouter::pictures() const
{
    std::vector<Block> out;
    if (!s_.showPictures)
        return out;
    // Files that are missing or whose image size cannot be read add nothing. With no box size the
    // natural size is scaled into 200 × 100 keeping its aspect, e.g. 400 × 100 becomes 200 × 50.
    // With a box and fit off it is scaled into the box keeping its aspect and its top-left corner;
    // with fit on the box is kept as given.
    auto place = [&](const QString& file, QRectF rect, bool fit) {
        if (file.isEmpty() || !QFileInfo::exists(file))
            return;
        const QSize natural = QImageReader(file).size();
        if (!natural.isValid())
            return;
        if (rect.width() <= 0 || rect.height() <= 0) {
            QSizeF size(natural);
            size.scale(200, 100, Qt::KeepAspectRatio);
            rect.setSize(size);
        } else if (!fit) {
            QSizeF size(natural);
            size.scale(rect.size(), Qt::KeepAspectRatio);
            rect.setSize(size);
        }
        Block b;
        b.name = QStringLiteral("picture");
        b.images.push_back({rect, file, true});
        out.push_back(b);
    };
    const Seller& se = d_.seller;
    // A logo box from the profile is used as given; otherwise the logo is placed automatically at
    // the A1 top.
    if (se.logoWidth > 0 && se.logoHeight > 0) {
        place(se.logo, QRectF(se.logoLeft, se.logoTop, se.logoWidth, se.logoHeight), se.logoFit);
    } else if (!se.logo.isEmpty()) {
        // The corner the company lines leave free.
        const bool profileLeft = s_.at("V1") < kPageWidth / 2 - 100;
        QRectF r(0, s_.at("A1"), 0, 0);
        place(se.logo, r, false);
        if (!out.empty()) {
            QRectF& placed = out.back().images.back().rect;
            placed.moveLeft(profileLeft ? right_ - placed.width() : s_.at("A2"));
        }
    }
    // The pictures of the print settings follow the logo, each in its own block.
    for (const Picture& p : s_.pictures)
        place(p.file, QRectF(p.left, p.top, p.width, p.height), p.fit);
    return out;
}

Block DocumentLayouter::totals(double top) const
{
    Writer w(QStringLiteral("totals"));
    if (!d_.hasPrices())
        return w.block;
    const double left = s_.at("V26");
    const FontSpec& f = font(FontElement::Totals);
    // One line per rate gives rate, taxable amount and VAT; with several rates their sum
    // follows.
    struct R {
        QString caption, value;
        bool bold = false;
    };
    std::vector<R> rows;
    // Rows in order: net, VAT fee, one row per rate, the VAT sum, the VAT-free fee and the bold
    // total.
    rows.push_back({d_.caption("V1"), d_.net});
    if (!d_.vatFee.isEmpty())
        rows.push_back({d_.caption("V2"), d_.vatFee});
    for (const VatShare& v : d_.vatShares)
        rows.push_back({tr(cap::MomsAf, d_.language).arg(d_.caption("V5"), v.rate, v.base), v.vat});
    // The VAT sum row appears with several rates and also with none, where it is the only VAT row.
    if (d_.vatShares.size() != 1)
        rows.push_back({d_.caption("V5"), d_.vat});
    if (!d_.vatFreeFee.isEmpty())
        rows.push_back({d_.caption("V3"), d_.vatFreeFee});
    rows.push_back({d_.caption("V6"), d_.total, true});
    // The rows keep within the block's height, closer together when there are many.
    const double pitch =
        std::min(lineHeight(f) + 1, std::max(s_.at("H4"), lineHeight(f)) / double(rows.size()));
    for (const R& r : rows) {
        FontSpec style = f;
        style.bold = r.bold;
        // Captions stop 8 units before V32 so they do not run into the amounts, which are
        // right-aligned at the right margin.
        w.line(top, left, r.caption, style, s_.at("V32") - left - 8);
        w.right(top, right_, r.value, style);
        top += pitch;
    }
    // Without the giro section the payment line closes the totals when OCR is switched on.
    if (!s_.giro() && payable() && s_.ocrActive && !d_.paymentId.isEmpty() &&
        !creditor().isEmpty()) {
        top += 6;
        // Whole, right-aligned under the amounts: a cut payment line cannot be read.
        const QFont ocr = ocrFont(font(FontElement::Ocr));
        const QString text =
            QStringLiteral("%1 %2 +%3<").arg(d_.cardType, d_.paymentId, creditor());
        const double width = std::ceil(QFontMetricsF(ocr).horizontalAdvance(text)) + 1;
        // Right-aligned at the margin but not left of A2, e.g. a 300-unit line with right_ 760 and
        // A2 40 starts at 460; its width limit is one unit over its own, so it is not elided.
        const double x = std::max(s_.at("A2"), right_ - width);
        w.line(top, x, text, font(FontElement::Ocr), right_ - x + 1, &ocr);
    }
    return w.block;
}

Block DocumentLayouter::giro() const
{
    Writer w(QStringLiteral("giro"));
    const Language lang = d_.language;
    FontSpec small = font(FontElement::Registration);
    // Field captions use the registration font at 7 pt, and amounts the bold totals font.
    small.pointSize = 7;
    FontSpec value = font(FontElement::Totals);
    value.bold = true;
    const FontSpec& plain = font(FontElement::Address);
    // A field: its caption small above its top, its lines from its top.
    auto field = [&](const char* top, const char* left, const MessageText& caption,
                     const QStringList& lines, double width, const FontSpec& style) {
        // The caption sits one small line height plus one unit above the field's top, so the
        // field's own lines start exactly at the top key.
        w.line(s_.at(top) - lineHeight(small) - 1, s_.at(left), tr(caption, lang), small, width);
        double y = s_.at(top);
        for (const QString& l : lines)
            y += w.line(y, s_.at(left), l, style, width);
    };
    // The document's card type, or this literal when it has none.
    const QString card = d_.cardType.isEmpty() ? QStringLiteral("+71<") : d_.cardType;
    const double cardTop = s_.at("A5");
    // Without a creditor number the card is no payment card: no card type either.
    w.line(cardTop + 8, s_.at("A2") + 10,
           tr(cap::GiroKort, lang) +
               (creditor().isEmpty() ? QString() : QStringLiteral("   ") + card),
           value);
    // Kroner and øre of the total.
    QString kroner = d_.total, oere;
    const QChar dec = decimalSeparator(d_.format);
    // The total splits at its last decimal separator, e.g. "1.234,50" with a comma gives "1.234"
    // and "50"; without a separator everything goes to kroner and øre stays empty.
    if (const int at = d_.total.lastIndexOf(dec); at >= 0) {
        kroner = d_.total.left(at);
        oere = d_.total.mid(at + 1);
    }
    const double narrow = 120;
    // Kroner run to 8 units before the øre field; øre runs to the right margin.
    field("A11", "A12", cap::GiroKroner, {kroner}, s_.at("A14") - s_.at("A12") - 8, value);
    field("A13", "A14", cap::GiroOere, {oere}, right_ - s_.at("A14"), value);
    field("A15", "A16", cap::GiroForfald, {d_.dueDate}, narrow, plain);
    field("A17", "A18", cap::GiroFaktura, {d_.number}, narrow, plain);
    // The seller's name, followed by "   +" and the creditor number when there is a valid one.
    const QString payee = creditor().isEmpty()
                              ? d_.seller.name
                              : d_.seller.name + QStringLiteral("   +") + creditor();
    field("A19", "A20", cap::GiroKonto, {payee}, s_.at("A12") - s_.at("A20") - 8, plain);
    field("A7", "A8", cap::GiroIndbetaler, d_.customerAddress, s_.at("A10") - s_.at("A8") - 8,
          plain);
    // Own data comes before the remarks, and the caption depends on whether there is own data.
    QStringList own;
    if (!s_.ownData.isEmpty())
        own << s_.ownData;
    if (!s_.remarks.isEmpty())
        own << s_.remarks;
    field("A9", "A10", s_.ownData.isEmpty() ? cap::GiroBemaerk : cap::GiroEgne, own,
          right_ - s_.at("A10"), plain);
    // The payment line at the foot of the card, where the bank's reader looks for it.
    if (!d_.paymentId.isEmpty() && !creditor().isEmpty()) {
        const QFont ocr = ocrFont(font(FontElement::Ocr));
        const QString text = QStringLiteral("%1 %2 +%3<").arg(card, d_.paymentId, creditor());
        const double width = std::ceil(QFontMetricsF(ocr).horizontalAdvance(text)) + 1;
        // Two OCR line heights above the card's foot (A5 + A6), or above the page's bottom limit
        // when that is higher; right-aligned 10 units inside the margin but not left of A2.
        const double top =
            std::min(cardTop + s_.at("A6"), bottom_) - 2 * QFontMetricsF(ocr).height();
        w.line(top, std::max(s_.at("A2"), right_ - 10 - width), text, font(FontElement::Ocr),
               right_ - s_.at("A2"), &ocr);
    }
    return w.block;
}

} // namespace

// The document's own creditor when it is a valid one, otherwise the settings' number trimmed,
// which is not checked here; creditor() in the layouter checks the result.
QString paymentCreditor(const PrintDocument& doc, const PrintSettings& settings)
{
    return reg::isCreditorNumber(doc.creditor) ? doc.creditor : settings.creditorNumber.trimmed();
}

// True for an invoice whose payment line would print (giro section or OCR on, and a payment id)
// but where neither source gives a valid creditor, so the layout leaves that line out.
bool paymentLineLacksCreditor(const PrintDocument& doc, const PrintSettings& settings)
{
    const bool printsLine = settings.giro() || settings.ocrActive;
    return doc.kind == PrintKind::Invoice && printsLine && !doc.paymentId.isEmpty() &&
           !reg::isCreditorNumber(paymentCreditor(doc, settings));
}

namespace
{

std::vector<Page> DocumentLayouter::run()
{
    const FontSpec& colFont = font(FontElement::Columns);
    const FontSpec& rowFont = font(FontElement::Headings);
    const double headTop = s_.at("T16");
    const double headHeight = lineHeight(colFont) + 6;
    const double rowsTop = headTop + headHeight;
    const double carryHeight = lineHeight(rowFont) + 4;
    // On the last page the rows may reach T16 + H3; on the others they stop at the smaller of H7
    // and H3 below T16.
    const double lastEnd = headTop + s_.at("H3");
    const double pageEnd = headTop + std::min(s_.at("H7"), s_.at("H3"));
    // Carried totals only make sense with prices, so documents without them get no carry lines.
    const bool carry = d_.hasPrices();

    // A row taller than a page goes on over the next pages, a page's worth of lines at a time.
    std::vector<Row> rows;
    {
        const double lh = lineHeight(rowFont);
        const int room = std::max(1, int((pageEnd - rowsTop - 2 * carryHeight - lh - 2) / lh));
        for (Row& r : buildRows()) {
            qsizetype most = 0;
            for (const QStringList& c : r.cells)
                most = std::max(most, c.size());
            if (most <= room) {
                rows.push_back(std::move(r));
                continue;
            }
            // A tall row is cut into parts of `room` lines; an information part keeps its extra
            // blank line in its height.
            for (qsizetype from = 0; from < most; from += room) {
                Row part;
                part.info = r.info;
                for (const QStringList& c : r.cells)
                    part.cells.push_back(c.mid(from, room));
                const double lines = double(std::min<qsizetype>(room, most - from));
                part.height = r.info ? (lines + 1) * lh : lines * lh + 2;
                if (from == 0)
                    part.value = r.value;
                rows.push_back(std::move(part));
            }
        }
    }

    // The last page's rows end where the totals still fit above the giro card, the
    // registration lines and the footer.
    double below = bottom_;
    // The card starts at A5, and the rows and totals must end 4 units above it.
    if (s_.giro() && payable())
        below = std::min(below, s_.at("A5") - 4);
    if (const Block reg = registration(); !reg.texts.empty())
        below = std::min(below, reg.bounds().top() - 8);
    if (const Block foot = footer(); !foot.texts.empty())
        below = std::min(below, foot.bounds().top() - 4);
    // Laid out at top 0, so the bottom of its bounds is the height of the totals.
    const Block totalsAtZero = totals(0);
    const double totalsHeight = totalsAtZero.texts.empty() ? 0 : totalsAtZero.bounds().bottom();
    // For example below 1000 with totals 120 high lets the last page's rows end at 870, unless
    // lastEnd is higher.
    const double lastRowsEnd = std::min(lastEnd, below - totalsHeight - 10);

    // Which rows go on which page: each page takes the rows that end within the page-break
    // height; a page that goes on ends with the carried total in the line below it. Rows the
    // last page has no room for beside its totals go on to one more page.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t i = 0;
    for (;;) {
        // Pages after the first start one carry line lower, for the carried total brought forward.
        const double top = rowsTop + (spans.empty() || !carry ? 0 : carryHeight);
        double y = top;
        std::size_t k = i;
        // The half-unit tolerance keeps a row that ends exactly at the limit from moving on
        // through rounding.
        while (k < rows.size() && y + rows[k].height <= pageEnd + 0.5)
            y += rows[k++].height;
        if (k == i && k < rows.size())
            k = i + 1; // a row taller than the page still prints
        // Rows remain beyond what this page holds, so it is not the last page.
        if (k < rows.size()) {
            spans.push_back({i, k});
            i = k;
            continue;
        }
        // Everything left fits within the page height; check whether it also fits above the
        // totals. If not, this page takes what fits above the totals, or everything when nothing
        // does, and the rest moves on; when all rows fit here but none above the totals, the next
        // pass makes an empty last page holding only the carried total and the totals.
        double y2 = top;
        std::size_t k2 = i;
        while (k2 < rows.size() && y2 + rows[k2].height <= lastRowsEnd + 0.5)
            y2 += rows[k2++].height;
        if (k2 == rows.size()) {
            spans.push_back({i, k2});
            break;
        }
        spans.push_back({i, k2 > i ? k2 : k});
        i = k2 > i ? k2 : k;
    }

    const int pages = int(spans.size());
    std::vector<Page> out;
    // Summed page by page as rows are drawn, so each page's carry includes every row before it.
    Amount carried;
    for (int p = 0; p < pages; ++p) {
        Page page;
        const bool last = p == pages - 1;
        // Four bands from colours 0 to 3: the whole page, the header above the table, the table
        // down to its end, and the registration area from T29 to the bottom.
        if (s_.fieldColours) {
            page.fills.push_back(
                {QRectF(0, 0, kPageWidth, kPageHeight), colorOfValue(s_.colours[0])});
            page.fills.push_back(
                {QRectF(0, 0, kPageWidth, headTop - 8), colorOfValue(s_.colours[1])});
            page.fills.push_back(
                {QRectF(0, headTop - 8, kPageWidth, (last ? lastEnd : pageEnd) - headTop + 16),
                 colorOfValue(s_.colours[2])});
            page.fills.push_back(
                {QRectF(0, s_.at("T29") - 8, kPageWidth, bottom_ - s_.at("T29") + 8),
                 colorOfValue(s_.colours[3])});
        }
        page.blocks.push_back(profile());
        // The customer address goes on the first page only; the heading repeats with its page
        // count.
        if (p == 0)
            page.blocks.push_back(address());
        page.blocks.push_back(heading(p + 1, pages));

        Writer table(QStringLiteral("table"));
        for (const Column& c : columns_) {
            const QString caption = d_.caption(c.caption);
            if (c.numeric)
                table.right(headTop, c.right, caption, colFont);
            else
                table.line(headTop, c.left, caption, colFont, c.right - c.left);
        }
        const double leftEdge = columns_.empty() ? s_.at("V16") : columns_.front().left;
        if (s_.fieldLines)
            page.rules.push_back(QLineF(leftEdge, rowsTop - 3, right_, rowsTop - 3));
        double y = rowsTop;
        // With prices the last column is the amount column, so the carried total aligns with the
        // amounts.
        const Column* amountColumn = carry && !columns_.empty() ? &columns_.back() : nullptr;
        // Continued pages open with the carried total before their first row.
        if (p > 0 && amountColumn) {
            table.line(y, columns_.front().left, tr(cap::Transport, d_.language), rowFont);
            table.right(y, amountColumn->right, amountText(carried), rowFont);
            y += carryHeight;
        }
        const double lh = lineHeight(rowFont);
        for (std::size_t r = spans[p].first; r < spans[p].second; ++r) {
            const Row& row = rows[r];
            if (row.info) {
                // An information row starts one line lower, the blank line counted in its height.
                double ly = y + lh;
                for (const QString& l : row.cells.front())
                    ly += table.line(ly, leftEdge, l, rowFont, right_ - leftEdge);
            } else {
                for (std::size_t c = 0; c < columns_.size(); ++c) {
                    double ly = y;
                    for (const QString& l : row.cells[c]) {
                        if (columns_[c].numeric)
                            table.right(ly, columns_[c].right, l, rowFont);
                        else
                            table.line(ly, columns_[c].left, l, rowFont,
                                       columns_[c].right - columns_[c].left);
                        ly += lh;
                    }
                }
                // Only item rows add to the carry, after being drawn, so the total at a page's
                // foot includes that page.
                if (row.value)
                    carried += *row.value;
            }
            y += row.height;
        }
        // Every page but the last ends with the carried total one carry line below its rows.
        if (!last && amountColumn) {
            if (s_.fieldLines)
                page.rules.push_back(QLineF(leftEdge, y + 1, right_, y + 1));
            table.line(y + 3, columns_.front().left, tr(cap::Transport, d_.language), rowFont);
            table.right(y + 3, amountColumn->right, amountText(carried), rowFont);
            y += carryHeight;
        }
        page.blocks.push_back(table.block);

        if (last) {
            // The totals start at T17, or 10 units below the last row when that is lower.
            const double totalsTop = std::max(s_.at("T17"), y + 10);
            if (s_.fieldLines && d_.hasPrices())
                page.rules.push_back(QLineF(s_.at("V26"), totalsTop - 4, right_, totalsTop - 4));
            Block t = totals(totalsTop);
            if (!t.texts.empty())
                page.blocks.push_back(t);
            if (s_.giro() && payable()) {
                // The card from its top to the foot of the page, cut off by a line.
                const double cardTop = s_.at("A5");
                page.rules.push_back(QLineF(0, cardTop, kPageWidth, cardTop));
                if (s_.fieldColours)
                    page.fills.push_back({QRectF(0, cardTop, kPageWidth, kPageHeight - cardTop),
                                          QColor(0xFF, 0xF4, 0xD6)});
                page.blocks.push_back(giro());
            }
        }
        // Registration lines, footer and pictures are built anew for each page from the same data,
        // so every page repeats them.
        Block reg = registration();
        if (!reg.texts.empty()) {
            if (s_.fieldLines)
                page.rules.push_back(
                    QLineF(s_.at("A2"), reg.bounds().top() - 4, right_, reg.bounds().top() - 4));
            page.blocks.push_back(reg);
        }
        Block foot = footer();
        if (!foot.texts.empty())
            page.blocks.push_back(foot);
        for (Block& b : pictures())
            page.blocks.push_back(std::move(b));
        out.push_back(std::move(page));
    }
    return out;
}

} // namespace

std::vector<Page> layoutDocument(const PrintDocument& doc, const PrintSettings& settings)
{
    return DocumentLayouter(doc, settings).run();
}

// Lists use fixed margins. The columns share the width in proportion to their weights, each ending
// 8 units before the next, and the last reaching the right margin; e.g. weights 1 and 3 over 500
// units give 125 and 375.
std::vector<Page> layoutList(const PrintList& list)
{
    const double left = 50, right = kPageWidth - 40, top = 40, bottom = kPageHeight - 40;
    FontSpec titleFont;
    titleFont.pointSize = 14;
    titleFont.bold = true;
    FontSpec plain;
    plain.pointSize = 9;
    FontSpec bold = plain;
    bold.bold = true;
    const double lh = lineHeight(plain) + 2;

    double total = 0;
    for (const ListColumn& c : list.columns)
        total += c.width;
    std::vector<std::pair<double, double>> cols; // left, right
    double x = left;
    for (const ListColumn& c : list.columns) {
        // A total weight of zero divides by 1 instead, so every column gets a width of zero and
        // nothing fails.
        const double w = (right - left) * c.width / (total > 0 ? total : 1);
        cols.push_back({x, x + w - 8});
        x += w;
    }
    if (!cols.empty())
        cols.back().second = right;

    auto rowInto = [&](Writer& w, double y, const QStringList& cells, const FontSpec& f) {
        for (std::size_t c = 0; c < cols.size(); ++c) {
            const QString v = cells.value(int(c));
            if (list.columns[c].numeric)
                w.right(y, cols[c].second, v, f);
            else
                w.line(y, cols[c].first, v, f, cols[c].second - cols[c].first);
        }
    };

    // The heading holds the title line and two plain lines (company and subtitle) plus 10 units;
    // the column captions sit at headerBottom and the rows start one line and 6 units below.
    const double headerBottom = top + lineHeight(titleFont) + 2 * lh + 10;
    const double rowsTop = headerBottom + lh + 6;
    const double footerTop = bottom - lh;
    // At least one row per page, even when the margins leave less room.
    const double perPage = std::max(1.0, std::floor((footerTop - 10 - rowsTop) / lh));
    const std::size_t rowsPerPage = std::size_t(perPage);
    // The totals row and every footer line count as rows when pages are counted, e.g. 45 per page
    // with 90 rows, totals and 2 footer lines give 93 and so 3 pages.
    const std::size_t withTotals =
        list.rows.size() + (list.totals.isEmpty() ? 0 : 1) + std::size_t(list.footer.size());
    const int pages = std::max<int>(1, int((withTotals + rowsPerPage - 1) / rowsPerPage));

    std::vector<Page> out;
    std::size_t r = 0;
    for (int p = 0; p < pages; ++p) {
        Page page;
        Writer title(QStringLiteral("title"));
        double y = top;
        y += title.line(y, left, list.title, titleFont, right - left);
        y += title.line(y, left, list.company, plain, right - left);
        title.line(y, left, list.subtitle, plain, right - left);
        page.blocks.push_back(title.block);

        Writer table(QStringLiteral("table"));
        QStringList captions;
        for (const ListColumn& c : list.columns)
            captions << c.caption;
        rowInto(table, headerBottom, captions, bold);
        page.rules.push_back(QLineF(left, rowsTop - 4, right, rowsTop - 4));
        y = rowsTop;
        // Rows fill the pages in order; r carries on from page to page.
        for (std::size_t n = 0; n < rowsPerPage && r < list.rows.size(); ++n, ++r) {
            rowInto(table, y, list.rows[r], plain);
            y += lh;
        }
        page.blocks.push_back(table.block);
        // The totals and footer go under the last page's final row.
        if (p == pages - 1 && !list.totals.isEmpty()) {
            Writer t(QStringLiteral("totals"));
            page.rules.push_back(QLineF(left, y + 1, right, y + 1));
            rowInto(t, y + 4, list.totals, bold);
            page.blocks.push_back(t.block);
            y += lh + 4;
        }
        if (p == pages - 1 && !list.footer.isEmpty()) {
            Writer t(QStringLiteral("figures"));
            for (const QString& line : list.footer)
                y += t.line(y + 4, left, line, plain, right - left) + 2;
            page.blocks.push_back(t.block);
        }
        Writer number(QStringLiteral("pagenumber"));
        // The page number and page count fill the caption's two placeholders.
        number.right(footerTop, right,
                     tr(caption::print::SideAf, list.language).arg(p + 1).arg(pages), plain);
        page.blocks.push_back(number.block);
        out.push_back(std::move(page));
    }
    return out;
}

// Letters use fixed margins. The body starts at 330 on the first page, under the sender, recipient
// and date, and at top + 20 on later pages; page numbers appear only when there is more than one
// page.
std::vector<Page> layoutLetter(const PrintLetter& letter)
{
    const double left = 75, right = kPageWidth - 60, top = 50, bottom = kPageHeight - 60;
    FontSpec plain;
    plain.pointSize = 11;
    FontSpec company = plain;
    company.bold = true;
    company.pointSize = 13;
    FontSpec small = plain;
    small.pointSize = 9;
    const QFontMetricsF fm(pageFont(plain));
    const double lh = fm.height();
    const double width = right - left;

    QStringList lines;
    // Carriage returns are removed so CRLF text splits cleanly; each paragraph is wrapped with its
    // own call, so a blank paragraph still gives one blank line.
    for (const QString& para : QString(letter.body).remove(u'\r').split(u'\n'))
        lines << wrapText(para, fm, width);
    // Trailing blank lines are dropped, so they cannot add a page of nothing.
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();

    const Seller& se = letter.seller;
    const double firstBodyTop = 330;
    const double footerTop = bottom - lineHeight(small);
    const double bodyEnd = footerTop - 10;
    const auto perPage = [&](double from) { return std::max(1, int((bodyEnd - from) / lh)); };
    const int onFirst = perPage(firstBodyTop), onOthers = perPage(top + 20);
    // For example 30 lines on the first page, 45 on others and 100 lines give 1 + ceil(70 / 45) =
    // 3 pages.
    const int pages =
        lines.size() <= onFirst
            ? 1
            : 1 + int((lines.size() - onFirst + onOthers - 1) / std::max(1, onOthers));

    std::vector<Page> out;
    qsizetype at = 0;
    for (int p = 0; p < pages; ++p) {
        Page page;
        double y = top;
        if (p == 0) {
            Writer from(QStringLiteral("profile"));
            const QString town = (se.postCode + u' ' + se.city).trimmed();
            const QString parts[] = {se.name, se.address, town, se.country};
            for (int i = 0; i < 4; ++i) {
                const QString& l = parts[i];
                if (l.isEmpty())
                    continue;
                const FontSpec& f = i == 0 ? company : plain;
                // The sender lines are right-aligned at the right margin but do not start left of
                // the left margin.
                const double w = std::ceil(QFontMetricsF(pageFont(f)).horizontalAdvance(l)) + 1;
                y += from.line(y, std::max(left, right - w), l, f, right - left);
            }
            // The CVR line goes small under the sender lines; y is not advanced after it, as the
            // body position is fixed.
            if (!se.cvr.isEmpty()) {
                const QString cvr = tr(caption::print::CvrNr, letter.language) + se.cvr;
                const double w =
                    std::ceil(QFontMetricsF(pageFont(small)).horizontalAdvance(cvr)) + 1;
                from.line(y, std::max(left, right - w), cvr, small, right - left);
            }
            page.blocks.push_back(from.block);

            Writer to(QStringLiteral("address"));
            // The recipient starts at 150; lines blank after trimming are skipped.
            double ay = 150;
            for (const QString& l : letter.to)
                if (!l.trimmed().isEmpty())
                    ay += to.line(ay, left, l.trimmed(), plain, 300);
            page.blocks.push_back(to.block);

            Writer date(QStringLiteral("heading"));
            const double w = std::ceil(fm.horizontalAdvance(letter.date)) + 1;
            // The date is right-aligned at 270, above the body.
            date.line(270, right - w, letter.date, plain, width);
            page.blocks.push_back(date.block);
            y = firstBodyTop;
        } else {
            y = top + 20;
        }
        Writer body(QStringLiteral("table"));
        // Each page takes its share of lines in order; at carries on between pages.
        for (int n = p == 0 ? onFirst : onOthers; n > 0 && at < lines.size(); --n, ++at) {
            body.line(y, left, lines.at(at), plain, width);
            y += lh;
        }
        if (!body.block.texts.empty())
            page.blocks.push_back(body.block);
        if (pages > 1) {
            Writer number(QStringLiteral("pagenumber"));
            number.right(footerTop, right,
                         tr(caption::print::SideAf, letter.language).arg(p + 1).arg(pages), small);
            page.blocks.push_back(number.block);
        }
        out.push_back(std::move(page));
    }
    return out;
}

// A copy of the document with its kind and title changed; its kind is not Invoice, so the layout
// prints no giro card or payment line for it.
PrintDocument asDeliveryNote(PrintDocument doc)
{
    doc.kind = PrintKind::DeliveryNote;
    doc.title = tr(cap::Foelgeseddel, doc.language);
    return doc;
}

// Each variant is laid out once and its pages repeated; a count of zero or less adds nothing.
// Copies get " - " and the copy caption after their title.
std::vector<Page> quickPrintPages(const PrintDocument& doc, const PrintSettings& settings,
                                  const QuickPrintCounts& counts)
{
    std::vector<Page> out;
    auto add = [&](const PrintDocument& d, int times) {
        if (times <= 0)
            return;
        const std::vector<Page> pages = layoutDocument(d, settings);
        for (int i = 0; i < times; ++i)
            out.insert(out.end(), pages.begin(), pages.end());
    };
    add(doc, counts.originals);
    PrintDocument copy = doc;
    copy.title += QStringLiteral(" - ") + tr(cap::Kopi, doc.language);
    add(copy, counts.copies);
    add(asDeliveryNote(doc), counts.deliveryNotes);
    return out;
}

} // namespace kolbrix::printing
