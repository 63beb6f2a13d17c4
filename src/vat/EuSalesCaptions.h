/*
 * Danish and English texts for the EU sales list: its captions, the refusals euSalesUpload
 * collects, the messages writeEuSalesUpload returns, the summary and per-buyer lines, and a yes/no
 * question about Danish VAT on a sale to a buyer with another EU country's VAT number.
 */
#pragma once

#include "core/Messages.h"

// The texts of the "EU-salg uden moms" upload file.
namespace kolbrix::caption::eusales
{

// Every text here uses this one choice and gives two texts, Danish first and then English, where
// the store's messages give three.
inline constexpr Choice L = Choice::TwoWay;

// The same caption as the next one, with a trailing ellipsis.
inline constexpr MessageText EuSalgUdenMomsSB{L, "EU-salg uden moms...", "EU sales list..."};
inline constexpr MessageText EuSalgUdenMoms{L, "EU-salg uden moms", "EU sales list"};
// Added to the refusals when the seller's CVR is not exactly eight digits, since the 0-record and
// every 2-record carry it.
inline constexpr MessageText IngenCvr{
    L, "Firmaoplysningerne har intet CVR-nummer; det skal stå i listens første linje.",
    "The company profile has no CVR number; the list's first record needs it."};
// A comma would split the reference across two of a record's nine fields, and a line break would
// end the record early.
inline constexpr MessageText ReferenceTegn{
    L, "Referencen må ikke indeholde komma, semikolon eller linjeskift.",
    "The reference may not hold a comma, semicolon or line break."};
// %1 the account and name.
inline constexpr MessageText IntetMomsnummer{L, "%1: intet momsnummer.", "%1: no VAT number."};
// %1 the account and name, %2 the number as typed.
inline constexpr MessageText IkkeEuMomsnummer{
    L, "%1: \"%2\" er ikke et momsnummer fra et andet EU-land (med landekode).",
    "%1: \"%2\" is not a VAT number of another EU country (with its country code)."};
// Stands in for the buyer in a refusal when the sale's account is 0.
inline constexpr MessageText SalgUdenKunde{L, "Salg uden kunde", "Sales without a customer"};
// Refused when no buyer is left after those whose sums round to zero are dropped.
inline constexpr MessageText IntetAtIndberette{
    L, "Der er intet EU-salg uden moms at indberette i perioden.",
    "There are no EU sales without VAT to report in the period."};
// %1 the file.
inline constexpr MessageText FilFindes{
    L, "Filen %1 findes allerede. Vælg et nyt filnavn; der er intet skrevet.",
    "The file %1 exists already. Choose a new name; nothing was written."};
// %1 the file, %2 the reason.
inline constexpr MessageText FilIkkeSkrevet{L, "Filen %1 kunne ikke skrives: %2",
                                            "The file %1 could not be written: %2"};
// Heads the refusals, which follow it one per line.
inline constexpr MessageText ListenIkkeLavet{L,
                                             "Listen kan ikke laves:", "The list cannot be made:"};
// %1 buyers, %2 goods, %3 services, %4 the file.
inline constexpr MessageText ListeSkrevet{
    L, "%1 købere, varer %2 kr., ydelser %3 kr. er skrevet til %4.",
    "%1 buyers, goods DKK %2, services DKK %3 written to %4."};
// %1 country, %2 VAT number, %3 goods, %4 triangular trade, %5 services.
inline constexpr MessageText ListeLinje{L, "%1 %2: varer %3, trekantshandel %4, ydelser %5",
                                        "%1 %2: goods %3, triangular trade %4, services %5"};

// %1 the customer, %2 the VAT number.
inline constexpr MessageText DanskMomsTilEuKunde{
    L,
    "%1 har momsnummeret %2 i et andet EU-land, men bilaget er med dansk moms. Et salg til en "
    "momsregistreret virksomhed i et andet EU-land er normalt uden dansk moms.\nSkal det "
    "alligevel bogføres med moms?",
    "%1 has the VAT number %2 of another EU country, but the document carries Danish VAT. A "
    "sale to a VAT-registered business in another EU country is normally without Danish "
    "VAT.\nPost it with VAT all the same?"};

} // namespace kolbrix::caption::eusales
