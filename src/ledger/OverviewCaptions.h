/*
 * Declares the fixed two-language captions of the account overview window as compile-time
 * constants: window titles, buttons, the from and to labels, the account kind names, the totals
 * and percentages, the VAT return lines, the column headings of the posting list, the posting
 * table commands and the period chooser. Every entry uses the choice F from core/Captions.h and
 * gives the Danish text first and the English second.
 */
#pragma once

#include "core/Captions.h"

// The fixed captions of the account overview window.
namespace kolbrix::caption
{

// Two titles for the same window: this one and KontooversigtTitle further down differ only in the
// Danish spelling.
inline constexpr MessageText OversigtTitle{F, "KontoOversigt", "Account Summary"};
inline constexpr MessageText OversigtSB{F, "Oversigt", "Summary"};
inline constexpr MessageText AlleKontoKortSB{F, "Alle kontokort", "All account cards"};
inline constexpr MessageText AlleHovedKontiSB{F, "Alle hovedkonti", "All main accounts"};
inline constexpr MessageText KunderSB{F, "Kunder", "Customers"};
inline constexpr MessageText LeverandoererSB{F, "Leverandører", "Suppliers"};
inline constexpr MessageText FinansOversigtSB{F, "Finans", "Finance"};
inline constexpr MessageText MomsoversigtSB{F, "Momsoversigt", "VAT summery"};
// %1 is left for the caller to fill into the list's caption.
inline constexpr MessageText PosteringslisteSB{F, "Posteringsliste %1", "Posting list %1"};
inline constexpr MessageText BeregnSB{F, "Beregn", "Calculate"};
inline constexpr MessageText RegnearkSB{F, "Regneark...", "Spreadsheet..."};
inline constexpr MessageText FraLabel{F, "Fra", "From"};
inline constexpr MessageText TilLabel{F, "Til", "To"};
inline constexpr MessageText KontoTypeSag{F, "Konto type/ Sag", "Account type/ Case"};
inline constexpr MessageText KontonavnKortSag{F, "Kontonavn/ Kontokort/ Sag",
                                              "Account name/ Account card/ Case"};
// These kind names repeat the texts of KunderSB, LeverandoererSB and FinansOversigtSB above as
// separate constants, so a label and a button can be reworded independently.
inline constexpr MessageText KindKunder{F, "Kunder", "Customers"};
inline constexpr MessageText KindLeverandoerer{F, "Leverandører", "Suppliers"};
inline constexpr MessageText KindFinans{F, "Finans", "Finance"};
inline constexpr MessageText KindSag{F, "Sag", "Case"};
inline constexpr MessageText IndIalt{F, "Ind ialt:", "In total:"};
inline constexpr MessageText UdIalt{F, "Ud ialt:", "Out total:"};
inline constexpr MessageText SaldoLabel{F, "Saldo:", "Balance:"};
inline constexpr MessageText DaekningPct{F, "Dækning %", "Coverage %"};
inline constexpr MessageText AvancePct{F, "Avance %", "Margin %"};
// From here to MomsTilGode the texts label the lines of the VAT return: the two VAT amounts, the
// VAT on purchases abroad, the amount due and the boxes A to C.
inline constexpr MessageText Momsangivelse{F, "Momsangivelse", "VAT return"};
inline constexpr MessageText Salgsmoms{F, "Salgsmoms", "Output VAT"};
inline constexpr MessageText Koebsmoms{F, "Købsmoms", "Input VAT"};
inline constexpr MessageText MomsUdland{F, "Moms af varekøb i udlandet",
                                        "VAT on goods bought abroad"};
inline constexpr MessageText MomsYdelserUdland{F, "Moms af ydelseskøb i udlandet",
                                               "VAT on services bought abroad"};
inline constexpr MessageText Momstilsvar{F, "Momstilsvar", "VAT due"};
inline constexpr MessageText RubrikAVarer{F, "Rubrik A varer", "Box A goods"};
inline constexpr MessageText RubrikAYdelser{F, "Rubrik A ydelser", "Box A services"};
inline constexpr MessageText RubrikBVarerEu{F, "Rubrik B varer (EU-salg uden moms)",
                                            "Box B goods (EC sales list)"};
inline constexpr MessageText RubrikBVarerIkkeEu{F, "Rubrik B varer (ikke EU-salg uden moms)",
                                                "Box B goods (not on the EC sales list)"};
inline constexpr MessageText RubrikBYdelser{F, "Rubrik B ydelser", "Box B services"};
inline constexpr MessageText RubrikC{F, "Rubrik C", "Box C"};
// The two words for the sign of the amount due: one for a sum owed and one for a sum refunded.
inline constexpr MessageText MomsAtBetale{F, "at betale", "to pay"};
inline constexpr MessageText MomsTilGode{F, "til gode", "refunded"};
inline constexpr MessageText ColKontonr{F, "Kontonr", "Account no."};
inline constexpr MessageText ColOvKontonavn{F, "Kontonavn", "Account name"};
inline constexpr MessageText ColDato{F, "Dato", "Date"};
inline constexpr MessageText ColInfonr{F, "Infonr", "Voucher"};
inline constexpr MessageText ColUd{F, "Ud", "Out"};
inline constexpr MessageText ColInd{F, "Ind", "In"};
inline constexpr MessageText ColSaldo{F, "Saldo", "Balance"};
inline constexpr MessageText ColDebet{F, "Debet", "Debit"};
inline constexpr MessageText ColKredit{F, "Kredit", "Credit"};
// The two balance headings match the two rules below: an account's balance is debit minus credit,
// and a case's balance is in minus out.
inline constexpr MessageText ColSaldoDK{F, "Saldo (D-K)", "Balance (D-C)"};
inline constexpr MessageText ColSaldoIU{F, "Saldo (ind-ud)", "Balance (in-out)"};
inline constexpr MessageText FiguresKonto{F, "Konto: saldo = ind (debet) - ud (kredit)",
                                          "Account: balance = in (debit) - out (credit)"};
inline constexpr MessageText FiguresSag{F, "Sag: saldo = ind - ud", "Case: balance = in - out"};
inline constexpr MessageText ColInfotekst{F, "Infotekst", "Text"};
inline constexpr MessageText ColSag{F, "Sag", "Case"};
// The ampersand marks the letter Qt underlines as the keyboard mnemonic, so two buttons of one
// window that share a letter would compete for it.
inline constexpr MessageText KartotekMenuSB{F, "Kartotek/&Menu", "Register/&Menu"};
inline constexpr MessageText KasserapportOvSB{F, "&Kasserapport", "&Cash report"};

inline constexpr MessageText AabnBogtabSB{F, "Åbn bogføringstabel", "Open posting table"};
inline constexpr MessageText LukBogtabSB{F, "Luk bogføringstabel", "Close posting table"};
inline constexpr MessageText BogtabTitle{F, "Bogføringsdatabase", "Posting database"};
// Warning text for the posting table, whose editing commands follow.
inline constexpr MessageText BogtabWarning{F, "Advarsel; Der arbejdes nu direkte i databasen",
                                           "Warning; you are now working directly in the "
                                           "database"};
inline constexpr MessageText RedigerSB{F, "&Redigér", "&Edit"};
inline constexpr MessageText GemSB{F, "&Gem", "&Save"};
inline constexpr MessageText AnnullerSB{F, "&Annullér", "&Cancel"};
inline constexpr MessageText SletSB{F, "S&let", "De&lete"};
inline constexpr MessageText KontooversigtTitle{F, "Kontooversigt", "Account Summary"};

// The label and command that go with the period choice below.
inline constexpr MessageText VisBogfoeringerFor{F, "Vis bogføringer for:", "Show postings for:"};
inline constexpr MessageText StandardPeriodeSB{F, "Brug som standardperiode",
                                               "Use as standard period"};
// The month choice: the whole year, then the months in order.
inline constexpr MessageText MonthChoices[13] = {
    {F, "Hele året", "All year"}, {F, "Januar", "Jan"},  {F, "Februar", "Feb"},
    {F, "Marts", "Mar"},          {F, "April", "Apr"},   {F, "Maj", "May"},
    {F, "Juni", "Jun"},           {F, "Juli", "Jul"},    {F, "August", "Aug"},
    {F, "September", "Sep"},      {F, "Oktober", "Oct"}, {F, "November", "Nov"},
    {F, "December", "Dec"},
};

} // namespace kolbrix::caption
