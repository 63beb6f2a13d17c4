/*
 * Holds the texts of the list exports as compile-time MessageText constants, each with a Danish
 * and an English text. They cover sheet titles and column headings, the period line, and the
 * messages for a file that already exists, an unusable file type and a saved list. The overview
 * window's button and its file dialog title are here too. Entries with %1 are filled by the caller
 * with the period or the file name.
 */
#pragma once

#include "core/Messages.h"

// The texts of the list exports: titles, column headings and refusals.
namespace kolbrix::caption::exports
{

// One shared choice for the whole namespace, so every caption here carries exactly two texts,
// Danish first and English second.
inline constexpr Choice E = Choice::TwoWay;

inline constexpr MessageText Kontoplan{E, "Kontoplan", "Chart of accounts"};
inline constexpr MessageText Posteringer{E, "Posteringer", "Postings"};
inline constexpr MessageText Kunder{E, "Kunder", "Customers"};
inline constexpr MessageText Leverandoerer{E, "Leverandører", "Suppliers"};
inline constexpr MessageText Momsoversigt{E, "Momsoversigt", "VAT overview"};

inline constexpr MessageText Kontonr{E, "Kontonr.", "Account no."};
inline constexpr MessageText Kontonavn{E, "Kontonavn", "Account name"};
inline constexpr MessageText Debet{E, "Debet", "Debit"};
inline constexpr MessageText Kredit{E, "Kredit", "Credit"};
// The two balance headings state their subtraction order in the text itself: debit minus credit,
// or in minus out.
inline constexpr MessageText Saldo{E, "Saldo (D-K)", "Balance (D-C)"};
inline constexpr MessageText SaldoIndUd{E, "Saldo (ind-ud)", "Balance (in-out)"};
inline constexpr MessageText Dato{E, "Dato", "Date"};
inline constexpr MessageText Bilag{E, "Bilag", "Voucher"};
inline constexpr MessageText Tekst{E, "Tekst", "Text"};
inline constexpr MessageText Firmanavn{E, "Firmanavn", "Company name"};
inline constexpr MessageText Adresse{E, "Adresse", "Address"};
inline constexpr MessageText Postnr{E, "Postnr.", "Postcode"};
inline constexpr MessageText By{E, "By", "City"};
inline constexpr MessageText Land{E, "Land", "Country"};
inline constexpr MessageText Telefon{E, "Telefon", "Phone"};
inline constexpr MessageText Email{E, "E-mail", "Email"};
// The Danish heading names both the CVR and the SE number, while the English one reads only as a
// VAT number.
inline constexpr MessageText CvrSe{E, "CVR/SE-nr.", "VAT no."};

// %1 the period.
inline constexpr MessageText Periode{E, "Periode: %1", "Period: %1"};

// %1 the file.
inline constexpr MessageText FindesAllerede{
    E, "Filen %1 findes allerede. Den bliver ikke overskrevet; vælg et andet navn.",
    "The file %1 already exists. It is not overwritten; choose another name."};
// %1 the file.
inline constexpr MessageText UkendtFiltype{
    E, "Filen %1 kan ikke bruges. Gem listen som regneark af typen .csv, .xlsx eller .ods.",
    "The file %1 cannot be used. Save the list as a spreadsheet of the type .csv, .xlsx or "
    ".ods."};
// %1 the file.
inline constexpr MessageText Gemt{E, "Listen er gemt i %1.", "The list was saved in %1."};

// The overview window's button and its file dialog.
inline constexpr MessageText RegnearkSB{E, "Regneark...", "Spreadsheet..."};
inline constexpr MessageText GemListe{E, "Gem listen som regneark",
                                      "Save the list as a spreadsheet"};

} // namespace kolbrix::caption::exports
