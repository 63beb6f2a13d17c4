#pragma once

#include "core/Amount.h"
#include "core/Language.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
class Paths;
} // namespace store
} // namespace kolbrix

namespace kolbrix::inventory
{

// One quantity-discount tier: from `threshold` units on, `percent` off.
struct QuantityDiscount {
    std::optional<Amount> threshold; // Rabat / Nr13, Nr15, Nr17, Nr19
    std::optional<Amount> percent;   // Rabatprocent / Nr14, Nr16, Nr18, Nr20

    bool operator==(const QuantityDiscount&) const = default;
};
inline constexpr int kTierCount = 5;

// One row of the stock table (`Varelager`). A numeric field that was never filled is
// nothing, since an empty net price and a net price of 0 are told apart.
struct StockItem {
    qint64 id = 0;                                  // ID; 0 for an item not yet saved
    QString number;                                 // Varenummer
    QString description;                            // Varebeskrivelse
    std::optional<Amount> netPrice;                 // StkPris, without VAT
    std::optional<Amount> purchasePrice;            // Nr1
    std::optional<Amount> markup;                   // Nr2, percent
    std::optional<Amount> priceInclVat;             // Nr3
    std::optional<Amount> firstPurchasePrice;       // Nr4
    std::optional<Amount> purchaseChange;           // Nr5, percent
    std::optional<Amount> bought;                   // Nr6
    std::optional<Amount> lowThreshold;             // Nr7
    std::optional<Amount> inStock;                  // Nr8
    std::optional<Amount> quickNumber;              // Nr10
    QString supplier;                               // A1, a supplier's Kontonavn
    QString unit;                                   // A2
    QString salesAccount;                           // A3
    QString purchaseAccount;                        // A4
    std::array<QuantityDiscount, kTierCount> tiers; // (Rabat, Rabatprocent), (Nr13, Nr14), ...

    bool operator==(const StockItem&) const = default;
};

// Widths of the text fields, as the editors allow them.
inline constexpr int kNumberWidth = 20;
inline constexpr int kTextWidth = 50;

enum class StockOrder { ByNumber, ByDescription };

// Every item, by number or by description in Danish order without regard to case (then ID).
std::vector<StockItem> loadItems(store::Connection& conn, StockOrder order);
std::optional<StockItem> loadItem(store::Connection& conn, qint64 id);
// The first item (by ID) with exactly this number.
std::optional<StockItem> findItem(store::Connection& conn, const QString& number);

// "&Opret ny": an empty item whose markup is the default in "avance.inf", when there is one
// and it reads as a number.
StockItem newItem(const store::Paths& paths);

enum class SaveOutcome {
    Saved,
    Refused,  // a check said no; the item stays in editing with its input
    Declined, // the user answered no to saving
};

// "&Gem": the checks and the question in their order, then any quantity still typed in
// "Tilføj antal" is added, then the row is written in one transaction that checks, inside
// it, that the number is filled, fits and is no other item's (letter case aside) and that an
// edited row is still there. On success `item` holds what was stored, with its ID.
SaveOutcome saveItem(store::Connection& conn, StockItem& item, Prompter& prompter, Language lang,
                     const QString& pendingQuantity = {});

} // namespace kolbrix::inventory
