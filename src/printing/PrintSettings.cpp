/*
 * Reads and writes a set's print settings. These are the chosen design and each design's
 * positions, flags and picture slots in Udskrift and Fdsign1, the field colours in Flag and Farve,
 * the layout rows' captions in Langui, and the fonts in small text files. loadPrintSettings
 * gathers all of these into a PrintSettings. PrintSettings::at then answers each position from the
 * stored values, or else from the design's standard geometry. savePrintSettings writes them back
 * in one transaction, first creating the design's rows and flagging the design as chosen.
 */
#include "printing/PrintSettings.h"

#include "core/MessageCatalog.h"
#include "store/Connection.h"
#include "store/Initialisation.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "store/StandardSetContent.h"
#include "store/StoreError.h"

#include <QVariant>

namespace kolbrix::printing
{

using store::Sql;

// --- fonts ---------------------------------------------------------------------------------

QString styleToken(const FontSpec& f)
{
    // Counts the style flags that are set. Only no style, a single style, or exactly bold with
    // italic has a token; any other mix gives an empty string.
    const int n = int(f.bold) + int(f.italic) + int(f.underline) + int(f.strikeout);
    if (n == 0)
        return QStringLiteral("fsRegular");
    if (n == 2 && f.bold && f.italic)
        return QStringLiteral("fsBold..fsItalic");
    if (n > 1)
        return {};
    if (f.bold)
        return QStringLiteral("fsBold");
    if (f.italic)
        return QStringLiteral("fsItalic");
    if (f.underline)
        return QStringLiteral("fsUnderline");
    return QStringLiteral("fsStrikeout");
}

void applyStyleToken(FontSpec& f, const QString& token)
{
    // An unknown or empty token matches no branch and leaves the flags as they were, so
    // readFontFile keeps the fallback's style.
    const QString t = token.trimmed();
    auto set = [&](bool b, bool i, bool u, bool s) {
        f.bold = b;
        f.italic = i;
        f.underline = u;
        f.strikeout = s;
    };
    if (t == u"fsRegular")
        set(false, false, false, false);
    else if (t == u"fsBold")
        set(true, false, false, false);
    else if (t == u"fsItalic")
        set(false, true, false, false);
    else if (t == u"fsUnderline")
        set(false, false, true, false);
    else if (t == u"fsStrikeout")
        set(false, false, false, true);
    else if (t == u"fsBold..fsItalic")
        set(true, true, false, false);
}

QColor colorOfValue(int v)
{
    // Red sits in the low byte, green in the next and blue in the third: 255 gives QColor(255, 0,
    // 0), and 65280 gives pure green.
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

int valueOfColor(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

namespace
{
// A font element's file, with the point size and weight used when that file is missing.
struct FontFile {
    FontElement element;
    const char* file;
    int size;
    bool bold;
};
// The town line has one font file: the page and the settings window both use prfont04.inf,
// so what the user chooses is what prints.
constexpr FontFile kFontFiles[kFontElementCount] = {
    {FontElement::Title, "accfont.inf", 18, true},
    {FontElement::Headings, "accfont0.inf", 9, false},
    {FontElement::Columns, "accfont1.inf", 9, true},
    {FontElement::Totals, "accfont2.inf", 10, false},
    {FontElement::Registration, "accfont3.inf", 8, false},
    {FontElement::Footer, "accfont4.inf", 8, false},
    {FontElement::Address, "accfont5.inf", 10, false},
    {FontElement::CompanyName, "prfont01.inf", 14, true},
    {FontElement::CompanyVed, "prfont02.inf", 9, false},
    {FontElement::CompanyAddress, "prfont03.inf", 9, false},
    {FontElement::CompanyTown, "prfont04.inf", 9, false},
    {FontElement::CompanyCountry, "prfont06.inf", 9, false},
    {FontElement::CompanyPhone, "prfont07.inf", 9, false},
    {FontElement::CompanyMobile, "prfont08.inf", 9, false},
    {FontElement::CompanyFax, "prfont09.inf", 9, false},
    {FontElement::CompanyEmail, "prfont10.inf", 9, false},
    {FontElement::Ocr, "accfoocr.inf", 11, false},
};
} // namespace

QString fontFileName(FontElement e)
{
    // The table is indexed by the element's integer value, so its rows must stay in FontElement's
    // order; the element field itself is never read.
    return QString::fromLatin1(kFontFiles[static_cast<int>(e)].file);
}

FontSpec defaultFont(FontElement e)
{
    FontSpec f;
    f.pointSize = kFontFiles[static_cast<int>(e)].size;
    f.bold = kFontFiles[static_cast<int>(e)].bold;
    if (e == FontElement::Ocr)
        f.family = QStringLiteral("OCR B");
    return f;
}

FontSpec readFontFile(const QString& file, const FontSpec& fallback)
{
    // A missing file gives the fallback unchanged.
    if (!store::settings::exists(file))
        return fallback;
    // The file holds up to four lines: family, point size, colour value and style token. A missing
    // or blank line keeps the fallback's field.
    const QStringList lines = store::settings::readLines(file);
    FontSpec f = fallback;
    if (!lines.value(0).trimmed().isEmpty())
        f.family = lines.value(0).trimmed();
    bool ok = false;
    const int size = lines.value(1).trimmed().toInt(&ok);
    // A size that is not a number or lies outside 1..199 is ignored.
    if (ok && size > 0 && size < 200)
        f.pointSize = size;
    const int colour = lines.value(2).trimmed().toInt(&ok);
    if (ok && colour >= 0)
        f.color = colour;
    applyStyleToken(f, lines.value(3));
    return f;
}

bool writeFontFile(const QString& file, const FontSpec& f)
{
    // Writes the same four lines readFontFile reads. A style mix that has no token writes an empty
    // fourth line, which reads back as the fallback's style.
    return store::settings::writeLines(
        file, {f.family, QString::number(f.pointSize), QString::number(f.color), styleToken(f)});
}

// --- designs -------------------------------------------------------------------------------

QString designKey(int design)
{
    // Gives the key with no space, e.g. "Design3"; designLabel puts a space in what the user sees.
    return QStringLiteral("Design%1").arg(design);
}

QString designLabel(int design)
{
    return isGiroDesign(design) ? QStringLiteral("Design %1 Giro").arg(design)
                                : QStringLiteral("Design %1").arg(design);
}

std::optional<int> designNumber(const QString& key)
{
    // Any case and spaces after the prefix are accepted: "design 3" and "Design3" both give 3,
    // because mid(6) skips the six letters of "Design". No number, or one outside 1..kDesignCount,
    // gives nothing.
    const QString k = key.trimmed();
    if (!k.startsWith(QStringLiteral("Design"), Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const int n = k.mid(6).trimmed().toInt(&ok);
    if (!ok || n < 1 || n > kDesignCount)
        return std::nullopt;
    return n;
}

bool isGiroDesign(int design)
{
    // Designs 6, 7 and 8 keep the foot of the page for the giro card.
    return design >= 6 && design <= 8;
}

namespace
{
// The page image is A4 at 96 units per inch: 794 x 1123. A design without a stored row
// takes the geometry a new set is given: company block on the right (designs 1, 3, 5, 6, 8)
// or on the left (2, 4, 7), heading block on the right beside the customer's address, the
// line table, then from the foot upwards totals, registration lines and footer; the giro
// designs keep the foot of the page for the card.
using Positions = std::map<QString, double>;

Positions designPositions(int design)
{
    Positions p;
    for (const auto& [column, value] : store::standardDesignPositions(design))
        p[column] = value;
    // When the standard content has no positions for the design, the map stays empty and every
    // default is 0.
    if (p.empty())
        return p;
    // The customer's address, beside the heading captions; a new set stores no place for it.
    p[QStringLiteral("T37")] = p[QStringLiteral("T7")] + 36;
    // The address's left edge is the left margin A2. As an example, T7 = 200 puts the address top
    // at 236.
    p[QStringLiteral("V46")] = p[QStringLiteral("A2")];
    return p;
}
} // namespace

double defaultPosition(int design, const QString& column)
{
    // Builds the design's whole map on every call; a column the map lacks gives 0.
    const Positions p = designPositions(design);
    const auto it = p.find(column);
    return it == p.end() ? 0.0 : it->second;
}

const QStringList& positionColumns()
{
    // Built once on first use: A1..A20, T1..T40, V1..V60, H1..H10 and B1..B9, 139 columns in all.
    // savePrintSettings writes only stored columns that are found here.
    static const QStringList columns = [] {
        QStringList c;
        for (int i = 1; i <= 20; ++i)
            c << QStringLiteral("A%1").arg(i);
        for (int i = 1; i <= 40; ++i)
            c << QStringLiteral("T%1").arg(i);
        for (int i = 1; i <= 60; ++i)
            c << QStringLiteral("V%1").arg(i);
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("H%1").arg(i);
        for (int i = 1; i <= 9; ++i)
            c << QStringLiteral("B%1").arg(i);
        return c;
    }();
    return columns;
}

double PrintSettings::at(const char* column) const
{
    const QString c = QString::fromLatin1(column);
    const auto it = stored.find(c);
    if (it != stored.end()) {
        // Margins may be 0, but any other position must be positive to count. A1 stored as 0 is
        // returned, T3 stored as 0 gives the default, and T5 stored as 1120 lies past 1113 and
        // also gives the default.
        const bool margin = c == u"A1" || c == u"A2" || c == u"A3" || c == u"A4";
        // A top or left off the page would leave its element out of the printout; what
        // an invoice must show is then printed in its default place.
        const bool offPage = (c.startsWith(u'T') && it->second > 1123 - 10) ||
                             (c.startsWith(u'V') && it->second > 794 - 10);
        if ((it->second > 0 || (margin && it->second >= 0)) && !offPage)
            return it->second;
    }
    return defaultPosition(design, c);
}

int chosenDesign(store::Connection& conn)
{
    // The first flagged row by rowid wins. No flagged row, or a key designNumber rejects, falls
    // back to design 1.
    const QVariant key =
        Sql(conn, QStringLiteral("SELECT Alpha10 FROM Fdsign1 WHERE Logik10 = 1 ORDER BY rowid"))
            .scalar();
    return designNumber(key.toString()).value_or(1);
}

namespace
{
// Makes sure the design has an Fdsign1 row, not flagged as chosen, and a Udskrift row. The updates
// in writeChoice and savePrintSettings then find a row to change.
void ensureDesignRows(store::Connection& conn, int design)
{
    const QString key = designKey(design);
    if (!Sql(conn, QStringLiteral("SELECT count(*) FROM Fdsign1 WHERE Alpha10 = :K"))
             .bind(QStringLiteral(":K"), key)
             .scalar()
             .toLongLong())
        Sql(conn, QStringLiteral("INSERT INTO Fdsign1 (Alpha10, Logik10) VALUES (:K, 0)"))
            .bind(QStringLiteral(":K"), key)
            .exec();
    if (!Sql(conn, QStringLiteral("SELECT count(*) FROM Udskrift WHERE Fakturatype = :K"))
             .bind(QStringLiteral(":K"), key)
             .scalar()
             .toLongLong()) {
        // A new row keeps the creditor number the other rows carry.
        const QVariant creditor =
            Sql(conn, QStringLiteral("SELECT B10 FROM Udskrift WHERE B10 IS NOT NULL LIMIT 1"))
                .scalar();
        Sql(conn, QStringLiteral("INSERT INTO Udskrift (Fakturatype, B10) VALUES (:K, :B)"))
            .bind(QStringLiteral(":K"), key)
            .bind(QStringLiteral(":B"), creditor)
            .exec();
    }
}

void writeChoice(store::Connection& conn, int design)
{
    ensureDesignRows(conn, design);
    // Clears the flag on every other design before setting it on this one, so that chosenDesign's
    // query finds this design.
    Sql(conn, QStringLiteral("UPDATE Fdsign1 SET Logik10 = 0 WHERE Alpha10 <> :K"))
        .bind(QStringLiteral(":K"), designKey(design))
        .exec();
    Sql(conn, QStringLiteral("UPDATE Fdsign1 SET Logik10 = 1 WHERE Alpha10 = :K"))
        .bind(QStringLiteral(":K"), designKey(design))
        .exec();
}
} // namespace

void chooseDesign(store::Connection& conn, int design)
{
    store::Transaction tx(conn);
    writeChoice(conn, design);
    tx.commit();
}

void storeDesignKind(const store::Paths& paths, int design)
{
    // Records in the initialisation file whether the design is a giro one: "ValgfriFI" for designs
    // 6..8 and "ValgfriS" for all others.
    store::Initialisation::open(paths)->setValue(QStringLiteral("Alpha1"),
                                                 isGiroDesign(design) ? QStringLiteral("ValgfriFI")
                                                                      : QStringLiteral("ValgfriS"));
}

PrintSettings loadPrintSettings(store::Connection& conn, const store::Paths& paths,
                                std::optional<int> design)
{
    PrintSettings s;
    // A design passed in overrides the one flagged in Fdsign1.
    s.design = design.value_or(chosenDesign(conn));
    const QString key = designKey(s.design);

    Sql u(conn, QStringLiteral("SELECT * FROM Udskrift WHERE Fakturatype = :K LIMIT 1"));
    u.bind(QStringLiteral(":K"), key).exec();
    // With no Udskrift row for the design, stored stays empty and every position comes from the
    // defaults.
    if (u.next()) {
        for (const QString& c : positionColumns()) {
            const QVariant v = u.value(c);
            // NULL columns are left out of stored, so at() falls back to the default for them.
            if (!v.isNull())
                s.stored[c] = v.toDouble();
        }
        if (!u.value(QStringLiteral("Logik1")).isNull())
            s.fieldLines = !u.value(QStringLiteral("Logik1")).toBool();
        if (!u.value(QStringLiteral("Logik2")).isNull())
            s.showPictures = u.value(QStringLiteral("Logik2")).toBool();
        s.ownData = u.value(QStringLiteral("Alpha5")).toString();
        s.remarks = u.value(QStringLiteral("Alpha6")).toString();
    }
    // The creditor number is one for the company, whichever row carries it.
    const QVariant creditor =
        Sql(conn, QStringLiteral("SELECT B10 FROM Udskrift WHERE B10 IS NOT NULL ORDER BY "
                                 "Fakturatype = :K DESC LIMIT 1"))
            .bind(QStringLiteral(":K"), key)
            .scalar();
    // Zero or NULL counts as no creditor number; a stored 12345678.0 becomes "12345678".
    if (creditor.isValid() && !creditor.isNull() && creditor.toDouble() != 0)
        s.creditorNumber = QString::number(qint64(creditor.toDouble()));

    Sql f(conn, QStringLiteral("SELECT * FROM Fdsign1 WHERE Alpha10 = :K LIMIT 1"));
    f.bind(QStringLiteral(":K"), key).exec();
    if (f.next()) {
        for (int i = 0; i < kPictureSlots; ++i) {
            Picture& p = s.pictures[i];
            // A 0-based slot i reads its file, top, left, height and width from the columns
            // numbered i + 1, but its fit from Logik(i + 2). Slot 0 therefore uses Alpha1 and
            // Logik2.
            p.file = f.value(QStringLiteral("Alpha%1").arg(i + 1)).toString();
            p.top = f.value(QStringLiteral("T%1").arg(i + 1)).toDouble();
            p.left = f.value(QStringLiteral("V%1").arg(i + 1)).toDouble();
            p.height = f.value(QStringLiteral("H%1").arg(i + 1)).toDouble();
            p.width = f.value(QStringLiteral("B%1").arg(i + 1)).toDouble();
            p.fit = f.value(QStringLiteral("Logik%1").arg(i + 2)).toBool();
        }
    }

    Sql flag(conn, QStringLiteral("SELECT L2, L3 FROM Flag ORDER BY rowid LIMIT 1"));
    flag.exec();
    if (flag.next()) {
        // Only L3, the second column, is used; it holds fieldColours, and savePrintSettings writes
        // L2 as its opposite.
        s.fieldColours = flag.value(1).toBool();
    }
    Sql colours(conn, QStringLiteral("SELECT A1, A2, A3, A4 FROM Farve ORDER BY rowid LIMIT 1"));
    colours.exec();
    // Only the first Farve row is read, and a NULL column keeps the colour already in s.colours.
    if (colours.next())
        for (int i = 0; i < 4; ++i)
            if (!colours.value(i).isNull())
                s.colours[i] = colours.value(i).toInt();

    for (int i = 0; i < kFontElementCount; ++i) {
        const auto e = static_cast<FontElement>(i);
        // Each element starts from its default, so a missing or partial file still gives a
        // complete FontSpec.
        s.fonts[i] = readFontFile(paths.accFontFile(fontFileName(e)), defaultFont(e));
    }
    s.ocrActive =
        store::settings::readSwitch(paths.accFontFile(QStringLiteral("ocract.inf")), false);
    return s;
}

std::vector<LayoutRowName> layoutRows(store::Connection& conn)
{
    std::vector<LayoutRowName> rows;
    Sql q(conn, QStringLiteral("SELECT Id, Navn FROM Langui ORDER BY Id"));
    q.exec();
    while (q.next())
        rows.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

std::optional<LayoutCaptions> loadLayoutCaptions(store::Connection& conn, qint64 id,
                                                 const QStringList& columns)
{
    Sql q(conn, QStringLiteral("SELECT * FROM Langui WHERE Id = :I"));
    q.bind(QStringLiteral(":I"), id).exec();
    // Only the requested columns are copied into texts. No row with that Id gives nothing.
    if (!q.next())
        return std::nullopt;
    LayoutCaptions c;
    c.id = id;
    for (const QString& column : columns)
        c.texts[column] = q.value(column).toString();
    return c;
}

namespace
{

void writeCaptions(store::Connection& conn, const LayoutCaptions& captions)
{
    // With no texts there is nothing to update, and the row's existence is not checked.
    if (captions.texts.empty())
        return;
    QStringList sets;
    for (const auto& [column, text] : captions.texts)
        sets << QStringLiteral("\"%1\" = :c_%2").arg(column, QString(column).replace(u'"', u'_'));
    Sql q(
        conn,
        QStringLiteral("UPDATE Langui SET %1 WHERE Id = :I").arg(sets.join(QStringLiteral(", "))));
    for (const auto& [column, text] : captions.texts) {
        const QString name = QStringLiteral(":c_") + QString(column).replace(u'"', u'_');
        // Kurs is stored as a number: "7,45" is written as 7.45, and blank text as NULL.
        if (column == u"Kurs")
            q.bind(name, text.trimmed().isEmpty()
                             ? QVariant()
                             : QVariant(QString(text.trimmed()).replace(u',', u'.').toDouble()));
        else
            q.bind(name, text);
    }
    q.bind(QStringLiteral(":I"), captions.id).exec();
    // If no row changed, the layout row no longer exists. The throw happens before
    // savePrintSettings reaches its commit.
    if (q.rowsAffected() != 1)
        throw store::StoreError(msg::LayoutRowGone);
}

} // namespace

void savePrintSettings(store::Connection& conn, const PrintSettings& s,
                       const std::optional<LayoutCaptions>& captions)
{
    const QString key = designKey(s.design);
    store::Transaction tx(conn);
    // Also creates the design's Udskrift and Fdsign1 rows when missing, so the updates below find
    // a row to change.
    writeChoice(conn, s.design);

    QStringList sets;
    // Only stored columns that are position columns are written. Columns absent from stored keep
    // their current values in the row.
    for (const auto& [column, value] : s.stored)
        if (positionColumns().contains(column))
            sets << QStringLiteral("%1 = :%1").arg(column);
    sets << QStringLiteral("Logik1 = :Logik1") << QStringLiteral("Logik2 = :Logik2")
         << QStringLiteral("Alpha5 = :Alpha5") << QStringLiteral("Alpha6 = :Alpha6");
    Sql u(conn, QStringLiteral("UPDATE Udskrift SET %1 WHERE Fakturatype = :K")
                    .arg(sets.join(QStringLiteral(", "))));
    for (const auto& [column, value] : s.stored)
        if (positionColumns().contains(column))
            u.bind(u':' + column, value);
    // fieldLines is stored inverted, matching loadPrintSettings.
    u.bind(QStringLiteral(":Logik1"), !s.fieldLines)
        .bind(QStringLiteral(":Logik2"), s.showPictures)
        .bind(QStringLiteral(":Alpha5"), s.ownData)
        .bind(QStringLiteral(":Alpha6"), s.remarks)
        .bind(QStringLiteral(":K"), key)
        .exec();

    QStringList pictureSets;
    // Uses the same mapping loadPrintSettings reads: 1-based slot i writes Alpha, T, V, H and B
    // numbered i, and its fit to Logik(i + 1), so slot 1 writes Logik2.
    for (int i = 1; i <= kPictureSlots; ++i)
        pictureSets << QStringLiteral("Alpha%1 = :F%1, T%1 = :T%1, V%1 = :V%1, H%1 = :H%1, "
                                      "B%1 = :B%1, Logik%2 = :L%1")
                           .arg(i)
                           .arg(i + 1);
    Sql f(conn, QStringLiteral("UPDATE Fdsign1 SET %1 WHERE Alpha10 = :K")
                    .arg(pictureSets.join(QStringLiteral(", "))));
    for (int i = 0; i < kPictureSlots; ++i) {
        const Picture& p = s.pictures[i];
        const QString n = QString::number(i + 1);
        f.bind(QStringLiteral(":F") + n, p.file)
            .bind(QStringLiteral(":T") + n, p.top)
            .bind(QStringLiteral(":V") + n, p.left)
            .bind(QStringLiteral(":H") + n, p.height)
            .bind(QStringLiteral(":B") + n, p.width)
            .bind(QStringLiteral(":L") + n, p.fit);
    }
    f.bind(QStringLiteral(":K"), key).exec();

    // Flag may have no row yet; one is created first so that the update has a row to change.
    if (!Sql(conn, QStringLiteral("SELECT count(*) FROM Flag")).scalar().toLongLong())
        Sql(conn, QStringLiteral("INSERT INTO Flag (L2, L3) VALUES (0, 0)")).exec();
    // Every Flag row gets the pair: L3 = fieldColours and L2 its opposite.
    Sql(conn, QStringLiteral("UPDATE Flag SET L2 = :L2, L3 = :L3"))
        .bind(QStringLiteral(":L2"), !s.fieldColours)
        .bind(QStringLiteral(":L3"), s.fieldColours)
        .exec();

    // The creditor number is the company's, on every design's row.
    bool whole = false;
    // An empty or non-numeric creditor number leaves every row's B10 as it was.
    const qint64 creditor = s.creditorNumber.toLongLong(&whole);
    // Writes B10 on every Udskrift row, so whichever row loadPrintSettings picks carries the same
    // number.
    if (whole)
        Sql(conn, QStringLiteral("UPDATE Udskrift SET B10 = :B"))
            .bind(QStringLiteral(":B"), creditor)
            .exec();
    // Captions are written in the same transaction; a vanished layout row throws before the
    // commit.
    if (captions)
        writeCaptions(conn, *captions);
    tx.commit();
}

bool writeOcrSwitch(const store::Paths& paths, bool on)
{
    // Writes the switch that loadPrintSettings reads into ocrActive.
    return store::settings::writeSwitch(paths.accFontFile(QStringLiteral("ocract.inf")), on);
}

void saveColour(store::Connection& conn, int index, int value)
{
    // Only indices 0..3, meaning Farve's A1..A4, are written; any other index is ignored.
    if (index < 0 || index > 3)
        return;
    store::Transaction tx(conn);
    // An empty Farve table first gets a row so that the update has one to change.
    if (!Sql(conn, QStringLiteral("SELECT count(*) FROM Farve")).scalar().toLongLong())
        Sql(conn, QStringLiteral("INSERT INTO Farve (A6) VALUES (0)")).exec();
    // Updates the column on every Farve row; loadPrintSettings reads only the first.
    Sql(conn, QStringLiteral("UPDATE Farve SET A%1 = :V").arg(index + 1))
        .bind(QStringLiteral(":V"), value)
        .exec();
    tx.commit();
}

std::optional<int> fieldColour(store::Connection& conn, int index)
{
    if (index < 0 || index > 3)
        return std::nullopt;
    const QVariant v =
        Sql(conn, QStringLiteral("SELECT A%1 FROM Farve LIMIT 1").arg(index + 1)).scalar();
    // No row, an invalid scalar or a NULL column gives nothing.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

QuickPrintCounts readQuickPrintCounts(store::Connection& conn)
{
    QuickPrintCounts c;
    // Reads the counts from the first row by rowid whose Alpha7 is not empty.
    Sql q(conn, QStringLiteral("SELECT Alpha7, Alpha8, Alpha9 FROM Udskrift WHERE Alpha7 IS NOT "
                               "NULL AND Alpha7 <> '' ORDER BY rowid LIMIT 1"));
    q.exec();
    if (!q.next())
        return c;
    int* fields[3] = {&c.originals, &c.copies, &c.deliveryNotes};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int n = q.value(i).toString().trimmed().toInt(&ok);
        // Each count is stored as text. One that is not a number or lies outside 0..99 keeps the
        // struct's default.
        if (ok && n >= 0 && n <= 99)
            *fields[i] = n;
    }
    return c;
}

void saveQuickPrintCounts(store::Connection& conn, const QuickPrintCounts& c)
{
    store::Transaction tx(conn);
    // The update below writes to every Udskrift row. Creating the chosen design's row first means
    // at least one row receives the counts.
    ensureDesignRows(conn, chosenDesign(conn));
    Sql(conn, QStringLiteral("UPDATE Udskrift SET Alpha7 = :O, Alpha8 = :C, Alpha9 = :D"))
        .bind(QStringLiteral(":O"), QString::number(c.originals))
        .bind(QStringLiteral(":C"), QString::number(c.copies))
        .bind(QStringLiteral(":D"), QString::number(c.deliveryNotes))
        .exec();
    tx.commit();
}

} // namespace kolbrix::printing
