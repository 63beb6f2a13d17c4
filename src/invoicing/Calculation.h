#pragma once

#include "core/Amount.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kolbrix
{
class Prompter;
}

namespace kolbrix::invoicing
{

// One line of a document as its grid holds it: every column is the text as typed (or as the
// calculation wrote it), because an empty text and "0" mean different things (an empty
// rate takes the default rate, an empty quantity clears the amount).
struct InvoiceLine {
    QString quantity; // Antal
    QString price;    // StkPris
    QString discount; // Rabat, percent
    QString amount;   // Fakturabelb, the line's net amount
    QString vatRate;  // Varememomomssats, percent; empty takes the default rate
    QString item;     // Varememokontonummer, the stock item number
    // Carried with the line and stored; the calculation does not read them.
    QString text;    // Fakturatekst, the description
    QString unit;    // Enhed
    QString account; // M2, the ledger account; empty takes the document's

    bool operator==(const InvoiceLine&) const = default;
};

// The header inputs of a document's calculation, as the window collects them.
struct InvoiceDocument {
    std::vector<InvoiceLine> lines;
    QString vatFee;              // Ekspomk: VAT-liable fee, not part of the net
    QString vatFreeFee;          // Fragt: VAT-free surcharge
    bool calculateVat = true;    // BeregnMoms
    bool discountColumn = false; // RabatEnhed: the discount column is in use
    bool purchase = false;       // purchase invoice or purchase credit note
    // The general rates (Salgsmomsprocent, Koebsmomsprocent); a missing one counts as 0.
    std::optional<Amount> salesRate;
    std::optional<Amount> purchaseRate;
    // The chart's VAT text (`Moms`) of the document's account; empty when there is no
    // account. When it reads as a number it is the default rate of the lines.
    QString accountVatText;
};

// What a document calculation gives. The VAT of each line is rounded to cents on its own,
// half away from zero for credit lines too, and the document's VAT is their sum.
struct InvoiceTotals {
    Amount net;                  // the sum of the line amounts
    Amount vat;                  // 0 with the VAT switch off
    Amount vatFee;               // Ekspomk
    Amount vatFreeFee;           // Fragt
    Amount total;                // net + both fees (+ VAT with the switch on)
    Amount feeVat;               // the VAT of Ekspomk, part of `vat`
    std::vector<Amount> lineVat; // per line, in line order; 0 with the switch off
    Amount defaultRate;          // the rate an empty line rate took
};

// Where the caret stands when a line is calculated: the quantity-discount tiers are only
// looked at from the quantity or the discount column.
enum class CaretColumn { Other, Quantity, Discount };

// One quantity-discount tier of a stock item: from `threshold` units on, `percent` off. A
// tier without both (or with a 0 in either) takes no part.
struct DiscountTier {
    std::optional<Amount> threshold;
    std::optional<Amount> percent;
};
using DiscountTiers = std::array<DiscountTier, 5>;
// The tiers of a stock item by its number; nothing for an unknown item.
using TierLookup = std::function<std::optional<DiscountTiers>(const QString& item)>;

// The session's inputs every step needs: how numbers are typed and which language speaks.
struct CalculationContext {
    NumberFormat format = NumberFormat::DK;
    Language language = Language::DK;
    Prompter* prompter = nullptr; // errors and questions go here; must be set
};

// The line calculation of one line: the quantity-discount tiers (when the caret is in the
// quantity or discount column and the item has tiers), then quantity × price less the
// discount, rounded to cents, written into the line's amount. Returns false after showing
// the error when a column is not a number or the amount is out of range; the line is then
// as it was.
bool calculateLine(InvoiceLine& line, bool discountColumn, CaretColumn caret,
                   const TierLookup& tiers, const CalculationContext& ctx);

// The line calculation of every line (caret elsewhere, so no tiers); stops at the first
// line that fails, leaving the lines before it calculated.
bool calculateAllLines(std::vector<InvoiceLine>& lines, bool discountColumn,
                       const CalculationContext& ctx);

// The document calculation over the amounts as they stand. Nothing after showing the error
// when an amount, rate or fee is not a number or a sum is out of range.
std::optional<InvoiceTotals> calculateDocument(const InvoiceDocument& doc,
                                               const CalculationContext& ctx);

// "Prisjustér %": after the question, every unit price × (1 + percent / 100), rounded to
// cents; an empty price stays empty and a price that would become 0,00 stays as it was.
// Then every line's amount is calculated again. All or nothing: an unreadable price or
// percentage changes no line. Returns whether the prices were changed.
bool adjustPrices(std::vector<InvoiceLine>& lines, const QString& percentText, bool discountColumn,
                  const CalculationContext& ctx);

// The percentage field beside "Prisjustér %" on a new document: minus the account's fixed
// discount (Rabatsats), "0" when it has none.
QString fixedDiscountPreset(const std::optional<Amount>& accountDiscount, NumberFormat fmt);

// On save: when the percentage field is not 0 and the document has not been asked yet, asks
// whether the fixed customer discount is to be applied; yes adjusts the prices at once
// (that answer is the confirmation, so the adjustment's own question is not asked again).
// Sets `asked`. Returns false only when an adjustment failed (after showing why).
bool offerFixedDiscount(std::vector<InvoiceLine>& lines, const QString& percentText,
                        bool discountColumn, bool& asked, const CalculationContext& ctx);

// What a save refuses in a document's lines before anything is calculated: the first number
// column whose text is not a number, a VAT rate or discount outside 0-100, a negative price.
// `column` is the grid's column (caption::inv::LineColumns); `message` takes the line number,
// the column's caption and the text.
struct LineRefusal {
    int line = -1;
    int column = 0;
    QString text;
    const MessageText* message = nullptr;
};
std::optional<LineRefusal> checkLineNumbers(const std::vector<InvoiceLine>& lines,
                                            bool discountColumn, NumberFormat fmt);
// "Linje 3, kolonne "Stk/meter": "2x5" kan ikke læses som et tal." and the like.
QString lineRefusalText(const LineRefusal& r, Language lang);

// A number as the calculation writes it: two decimals, no thousands separator.
QString amountText(Amount a, NumberFormat fmt);

} // namespace kolbrix::invoicing
