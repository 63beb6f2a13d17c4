/*
 * Holds constexpr MessageText entries for the posting-accounts window. Each is built from the
 * choice PF followed by a Danish, an English and a German text, and tr turns it into the session
 * language. postingAccountFields takes one caption per field from here, while the window uses the
 * title, group, collective and button captions directly.
 */
#pragma once

#include "core/Messages.h"

// The fixed captions of the window "   Finansopsætning for system" in the four languages.
namespace kolbrix::caption
{

// A shorthand so every entry below uses the same Choice.
inline constexpr Choice PF = Choice::FourWay;

inline constexpr MessageText FinansopsaetningTitle{PF, "   Finansopsætning for system",
                                                   "   Finance set-up of the system",
                                                   "   Finanzeinstellungen des Systems"};
inline constexpr MessageText PaFakturasalg{PF, "Fakturasalg", "Invoice sales", "Rechnungsverkauf"};
inline constexpr MessageText PaSalgsmoms{PF, "Salgsmoms", "Sales VAT", "Umsatzsteuer"};
inline constexpr MessageText PaKoebsmoms{PF, "Købsmoms fra bilag", "Purchase VAT from vouchers",
                                         "Vorsteuer aus Belegen"};
inline constexpr MessageText PaKoebsfaktura{PF, "Købsfaktura", "Purchase invoice",
                                            "Eingangsrechnung"};
inline constexpr MessageText PaFragtEksp{PF, "Fragt og Eksp", "Freight and handling",
                                         "Fracht und Versand"};
inline constexpr MessageText PaMomsfrittill{PF, "Momsfrit tillæg", "VAT free surcharge",
                                            "MwSt.-freier Zuschlag"};
inline constexpr MessageText PaMomsafregning{PF, "Momsafregning", "VAT settlement",
                                             "MwSt.-Abrechnung"};
inline constexpr MessageText PaMomsbalance{PF, "Momsbalance", "VAT balance", "MwSt.-Saldo"};
inline constexpr MessageText PaMomsstart{PF, "Momsstart", "VAT start", "MwSt.-Beginn"};
// The title of the group box that holds Konto 1 to Konto 3.
inline constexpr MessageText PaBeholdningskonti{PF, "Beholdningskonti", "Holding accounts",
                                                "Bestandskonten"};
inline constexpr MessageText PaKonto1{PF, "Konto 1", "Account 1", "Konto 1"};
inline constexpr MessageText PaKonto2{PF, "Konto 2", "Account 2", "Konto 2"};
inline constexpr MessageText PaKonto3{PF, "Konto 3", "Account 3", "Konto 3"};
// All texts are empty. It is given to the Koebs field, whose label therefore shows blank.
inline constexpr MessageText PaNoCaption{PF, "", "", ""};
// This and the next caption label the two collective-account line edits.
inline constexpr MessageText PaTilgodeDebitor{PF, "Tilgode debitor", "Debtor collective account",
                                              "Debitorensammelkonto"};
inline constexpr MessageText PaKreditorSamlekonto{
    PF, "Kreditor samlekonto", "Creditor collective account", "Kreditorensammelkonto"};
// The only entry here that carries a text beyond the three others.
inline constexpr MessageText PaGem{PF, "Gem", "Save", "Speichern", "保存"};
inline constexpr MessageText PaKartotek{PF, "Kartotek/&Menu", "Register/&Menu", "Kartei/&Menü"};

} // namespace kolbrix::caption
