#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace kolbrix::store
{
class Connection;
class Paths;
} // namespace kolbrix::store

namespace kolbrix::printing
{

// --- font files ----------------------------------------------------------------------------

// A font as a font file holds it: name, size in points, colour value and style.
struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    int pointSize = 10;
    int color = 0; // a colour value: red in the low byte, then green, then blue
    bool bold = false, italic = false, underline = false, strikeout = false;

    bool operator==(const FontSpec&) const = default;
};

// The style line of a font file: "fsRegular", "fsBold", "fsItalic", "fsUnderline",
// "fsStrikeout", "fsBold..fsItalic"; empty for any other combination.
QString styleToken(const FontSpec& font);
// Reads a style line back; an empty or unknown line leaves the style as it was.
void applyStyleToken(FontSpec& font, const QString& token);

QColor colorOfValue(int value);
int valueOfColor(const QColor& color);

// The printed elements that have a font file of their own.
enum class FontElement {
    Title,          // accfont.inf
    Headings,       // accfont0.inf
    Columns,        // accfont1.inf
    Totals,         // accfont2.inf
    Registration,   // accfont3.inf
    Footer,         // accfont4.inf
    Address,        // accfont5.inf
    CompanyName,    // prfont01.inf
    CompanyVed,     // prfont02.inf
    CompanyAddress, // prfont03.inf
    CompanyTown,    // prfont04.inf (the town line reads and writes this one file)
    CompanyCountry, // prfont06.inf
    CompanyPhone,   // prfont07.inf
    CompanyMobile,  // prfont08.inf
    CompanyFax,     // prfont09.inf
    CompanyEmail,   // prfont10.inf
    Ocr,            // accfoocr.inf
};
inline constexpr int kFontElementCount = 17;
QString fontFileName(FontElement element);
FontSpec defaultFont(FontElement element);

// The font of an element: its file when it exists and reads, else the default. A size that
// is no whole number above 0 keeps the default size.
FontSpec readFontFile(const QString& file, const FontSpec& fallback);
// The four lines; false when the file cannot be written.
bool writeFontFile(const QString& file, const FontSpec& font);

// --- the design of the page ----------------------------------------------------------------

inline constexpr int kDesignCount = 8;
// "Design1" .. "Design8"; the last three carry the giro-card section.
QString designKey(int design);
// "Design 1" .. "Design 5", "Design 6 Giro" .. "Design 8 Giro".
QString designLabel(int design);
// 1..8 for a key; nothing for another text.
std::optional<int> designNumber(const QString& key);
bool isGiroDesign(int design);

// An inserted picture: a file placed at top/left with its size; `fit` stretches it to the
// size, otherwise it keeps its proportions inside it.
struct Picture {
    QString file;
    double top = 0, left = 0, height = 0, width = 0;
    bool fit = false;
};
inline constexpr int kPictureSlots = 7;

// Everything the page layout reads from the settings: the positions of the chosen design,
// the switches, colours, pictures, fonts and the OCR switch.
struct PrintSettings {
    int design = 1;
    // The numeric columns of the design's `udskrift` row by name ("T16", "V26", "A1"...).
    // A column without a stored value takes the design's default.
    std::map<QString, double> stored;
    bool fieldLines = true;   // not `Logik1`
    bool showPictures = true; // `Logik2`
    QString ownData, remarks; // `Alpha5`, `Alpha6` of the giro section
    QString creditorNumber;   // `B10`
    // `L3` of Flag, "Brug feltfarvedesign"; off is `L2`, "Brug billeddesign": the two
    // exclude each other, so one flag holds both.
    bool fieldColours = false;
    std::array<int, 4> colours{0xFFFFFF, 0xF5EBE1, 0xFFFFFF, 0xF5EBE1}; // farve A1..A4
    std::array<Picture, kPictureSlots> pictures{};                      // of `Fdsign1`
    std::array<FontSpec, kFontElementCount> fonts{};
    bool ocrActive = false; // "ocract.inf"

    // A position or size: the stored value when there is one above 0 (the margins `A1`-`A4`
    // may be 0) and, for a top or left, on the page; else the design's default.
    double at(const char* column) const;
    const FontSpec& font(FontElement e) const { return fonts[static_cast<int>(e)]; }
    bool giro() const { return isGiroDesign(design); }
};

// The default value of a column in a design; 0 for a column the design does not use.
double defaultPosition(int design, const QString& column);
// The numeric columns of `udskrift` the page reads.
const QStringList& positionColumns();

// The chosen design: the `Fdsign1` row whose `Logik10` is set; design 1 when none is.
int chosenDesign(store::Connection& conn);
// Chooses the design: clears `Logik10` on every row and sets it on the design's row (made
// when missing), in one transaction.
void chooseDesign(store::Connection& conn, int design);
// The kind of an explicit choice, "ValgfriS" or "ValgfriFI", into `Alpha1` of the program's
// settings table.
void storeDesignKind(const store::Paths& paths, int design);

// Reads the settings of a design (the chosen one without `design`).
PrintSettings loadPrintSettings(store::Connection& conn, const store::Paths& paths,
                                std::optional<int> design = std::nullopt);
// One row of `Langui`: the captions the printed document carries, by column. "Kurs" is a
// number, written with a decimal comma or point.
struct LayoutCaptions {
    qint64 id = 0;
    std::map<QString, QString> texts;
};
// The layout rows by id, as the caption box lists them. Throws StoreError.
struct LayoutRowName {
    qint64 id = 0;
    QString name;
};
std::vector<LayoutRowName> layoutRows(store::Connection& conn);
// The row's captions of the columns named; nothing when there is no such row. Throws
// StoreError.
std::optional<LayoutCaptions> loadLayoutCaptions(store::Connection& conn, qint64 id,
                                                 const QStringList& columns);

// "Udfør / Gem": writes the design's `udskrift` and `Fdsign1` rows and `Flag`, the
// creditor number on every design's row and the captions of a layout row, in one
// transaction (rows made where missing) and marks the design chosen. Fonts are written by
// their own buttons. Throws StoreError when the store fails or the layout row is gone, with
// nothing written.
void savePrintSettings(store::Connection& conn, const PrintSettings& settings,
                       const std::optional<LayoutCaptions>& captions = std::nullopt);

// "Aktivér OCR" / "Deaktivér OCR": "1" or "0" in "ocract.inf".
bool writeOcrSwitch(const store::Paths& paths, bool on);

// farve A1..A4 (background, top, middle and bottom field).
void saveColour(store::Connection& conn, int index, int value);
// The stored colour of a field; nothing when none is stored. Throws StoreError.
std::optional<int> fieldColour(store::Connection& conn, int index);

// What quick print sends to the printer each time: originals, copies and delivery notes.
// Kept with the designs (`Alpha7`-`Alpha9` of every `udskrift` row), so that any design
// chosen later prints the same counts.
struct QuickPrintCounts {
    int originals = 1, copies = 2, deliveryNotes = 0;
    bool operator==(const QuickPrintCounts&) const = default;
};
QuickPrintCounts readQuickPrintCounts(store::Connection& conn);
void saveQuickPrintCounts(store::Connection& conn, const QuickPrintCounts& counts);

} // namespace kolbrix::printing
