#pragma once

#include "printing/PrintDocument.h"
#include "printing/PrintSettings.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace kolbrix::printing
{

// The page image: A4 at 96 units per inch, the units every stored position is in.
inline constexpr double kPageWidth = 794;
inline constexpr double kPageHeight = 1123;

struct TextItem {
    QRectF rect;
    QString text;
    QFont font;
    QColor color;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
};

struct ImageItem {
    QRectF rect;
    QString file;
    bool fit = false; // stretch to the rectangle; otherwise keep the proportions inside it
};

// One block of the page ("profile", "address", "heading", "table", "totals",
// "registration", "footer", "giro", "picture"...): what it holds and where.
struct Block {
    QString name;
    std::vector<TextItem> texts;
    std::vector<ImageItem> images;
    // The rectangle the block's content covers.
    QRectF bounds() const;
};

struct Fill {
    QRectF rect;
    QColor color;
};

// A laid-out page: blocks of content, and field lines and coloured fields behind them.
struct Page {
    std::vector<Fill> fills;
    std::vector<QLineF> rules;
    std::vector<Block> blocks;
    const Block* block(const QString& name) const;
    // All the text of the page in reading order of its items, one item a line.
    QString text() const;
};

// The font of a font file on the page image (sizes in page units).
QFont pageFont(const FontSpec& style);
// The OCR line's font: the font file's when that family is installed, else OCR-B when it
// is, else a monospace font (said once in the log).
QFont ocrFont(const FontSpec& style);

// The pages of a document in the design of the settings. Lines run over as many pages as
// they need: every page repeats the company, the heading and the column headings, a page
// that goes on ends with the carried total and the next begins with it; the totals and the
// giro section close the last page.
std::vector<Page> layoutDocument(const PrintDocument& doc, const PrintSettings& settings);

// The creditor number the payment line of the document takes: the document's own when it
// is a valid one, else the print settings'.
QString paymentCreditor(const PrintDocument& doc, const PrintSettings& settings);
// A sales invoice whose design or settings print a payment line while there is no valid
// creditor number: the line (and the card type) is left off, and the caller warns.
bool paymentLineLacksCreditor(const PrintDocument& doc, const PrintSettings& settings);

// A letter: the company at the top right, the addressee where a window envelope shows it,
// the date, then the text over as many pages as it needs, with page numbers when more than
// one.
struct PrintLetter {
    Seller seller;
    QStringList to; // name, att., address, postcode and town, country
    QString date;
    QString body;
    Language language = Language::DK;
};
std::vector<Page> layoutLetter(const PrintLetter& letter);

// A list (trial balance, account card, VAT overview, customer list).
struct ListColumn {
    QString caption;
    double width = 1; // share of the page width
    bool numeric = false;
};
struct PrintList {
    QString title;
    QString subtitle; // the period, or empty
    QString company;
    std::vector<ListColumn> columns;
    std::vector<QStringList> rows;
    QStringList totals; // one cell per column; empty: no totals row
    QStringList footer; // lines after the list (the figures of an account card)
    Language language = Language::DK;
};
// A list's pages with its title, period, column headings on every page, "Side 1 af 3"
// and the totals after the last row.
std::vector<Page> layoutList(const PrintList& list);

// The same document printed as its delivery note: no prices, its own title.
PrintDocument asDeliveryNote(PrintDocument doc);

// The pages quick print sends: the originals, the copies (marked "KOPI" after the title)
// and the delivery notes, in that order.
std::vector<Page> quickPrintPages(const PrintDocument& doc, const PrintSettings& settings,
                                  const QuickPrintCounts& counts);

} // namespace kolbrix::printing
