/*
 * Holds the fixed captions of the cash journal window as constexpr MessageText values, each giving
 * its texts in the order Danish, English, German and Chinese. Captions written with only three
 * texts have no Chinese one and fall back as the namespace note says. The captions are grouped by
 * where the window shows them: the kinds, the holding choice and account labels, the entry fields,
 * the line list columns, the buttons, the period list, the sort choices, and the messages for
 * posting a purchase abroad. The cash entry logic picks among them by kind and holding choice, for
 * example in its layout function. An ampersand before a letter marks that letter as the keyboard
 * shortcut of a button text.
 */
#pragma once

#include "core/Messages.h"

// The fixed captions of the cash journal in the four languages. An empty German or Chinese
// caption shows the English one.
namespace kolbrix::caption
{

// Every caption here passes CF, so the four-language form is chosen in this one place.
inline constexpr Choice CF = Choice::FourWay;

// The order of the texts after CF is the order of the languages: Danish, English, German, Chinese.
inline constexpr MessageText KasseTitle{CF, "Kasserapport", "Cash journal", "Kassenbuch",
                                        "现金日记账"};

// The standard set's holding accounts are named "Bank", "Giro" and "Kasse"; the last one
// is shown in the interface language.
inline constexpr MessageText KasseHoldingCash{CF, "Kasse", "Cash", "Kasse", "现金"};

// The kinds (`IndtaegtUdgift`).
inline constexpr MessageText KasseVaelg{CF, "Vælg", "Choose", "Wählen", "选择"};
// Income and the next entry, expenditure, are the two kinds that also have Chinese texts.
inline constexpr MessageText KasseIndtaegt{CF, "Indtægt", "Revenue", "Einnahme", "收入"};
inline constexpr MessageText KasseUdgift{CF, "Udgift", "Expenditure", "Ausgabe", "支出"};
// The last three kinds give no Chinese text, so Chinese shows their English text.
inline constexpr MessageText KasseMomsfriOverfoersel{CF, "Momsfri overførsel", "VAT free transfer",
                                                     "MwSt.-freie Umbuchung"};
inline constexpr MessageText KasseReturTilKunde{CF, "Retur til kunde", "Refund to customer",
                                                "Rückzahlung an Kunden"};
inline constexpr MessageText KasseReturFraLeverandoer{
    CF, "Retur fra leverandør", "Refund from supplier", "Rückzahlung vom Lieferanten"};

// The holding choice (`BankGiroKasse`) and the account captions.
inline constexpr MessageText KasseSaetInd{CF, "Sæt beløb ind på", "Put amount into",
                                          "Betrag einzahlen auf"};
// This is the default holding caption for an expense; income uses the "put amount into" caption
// and a transfer uses the transfer caption below.
inline constexpr MessageText KasseHaevFra{CF, "Hæv beløb fra", "Take amount from",
                                          "Betrag abheben von"};
// This is the holding caption of a transfer, whose holding sits on the receiving side.
inline constexpr MessageText KasseOverfoerselInd{
    CF, "overførsel,beløb ind på:", "transfer, amount into:", "Umbuchung, Betrag auf:"};
inline constexpr MessageText KasseAndenKonto{CF, "Anden konto...", "Other accounts...",
                                             "Anderes Konto..."};
// The layout uses this colon-ended form when a holding is chosen as the receiving side of income.
inline constexpr MessageText KasseIndtaegtFra{
    CF, "Indtægten kommer fra:", "The revenue comes from:", "Die Einnahme kommt von:"};
// This form without a colon is used instead when the holding choice is "other account".
inline constexpr MessageText KasseIndtaegtFraAnden{
    CF, "Indtægten kommer fra", "The revenue comes from", "Die Einnahme kommt von"};
// This is the default label of the receiving side for an expense.
inline constexpr MessageText KasseUdgiftTil{CF, "Udgiften er til", "Cost is for",
                                            "Die Ausgabe ist für"};
// This and the next caption label the two sides of a transfer, which may both be chosen freely.
inline constexpr MessageText KasseOverfoerselFra{CF, "Momsfri overførsel fra konto",
                                                 "VAT free transfer from account",
                                                 "MwSt.-freie Umbuchung von Konto"};
inline constexpr MessageText KasseOverfoerselTil{CF, "Momsfri overførsel til konto",
                                                 "VAT free transfer to account",
                                                 "MwSt.-freie Umbuchung auf Konto"};
// This and the next caption are the side labels used when both sides of a line can be chosen.
inline constexpr MessageText KasseTilSide{CF, "Til konto:", "To account:", "Auf Konto:"};
inline constexpr MessageText KasseFraSide{CF, "Fra konto:", "From account:", "Von Konto:"};

// The fields.
inline constexpr MessageText KasseDato{CF, "Dato:", "Date:", "Datum:", "日期:"};
// Only date and amount among the fields have Chinese texts.
inline constexpr MessageText KasseBilag{CF, "Bilag nr.:", "Voucher no.:", "Beleg-Nr.:"};
inline constexpr MessageText KasseBeloeb{CF, "Beløb:", "Amount:", "Betrag:", "金额:"};
inline constexpr MessageText KasseNetto{CF, "Netto:", "Net:", "Netto:"};
inline constexpr MessageText KasseMoms{CF, "Moms:", "VAT:", "MwSt.:"};
inline constexpr MessageText KasseMomssats{CF, "Momssats:", "VAT rate:", "MwSt.-Satz:"};
inline constexpr MessageText KasseInfoTekst{CF, "Info. tekst", "Info. text", "Infotext"};
inline constexpr MessageText KasseSag{CF, "Sag:", "Case:", "Vorgang:"};

// The line list (`DBGrid1`).
inline constexpr MessageText KasseColNr{CF, "Nr.", "No.", "Nr."};
inline constexpr MessageText KasseColDato{CF, "Dato", "Date", "Datum", "日期"};
inline constexpr MessageText KasseColFraNr{CF, "Fra Kontonr", "From account no.", "Von Kontonr."};
inline constexpr MessageText KasseColFraNavn{CF, "Fra Kontonavn", "From account name",
                                             "Von Kontoname"};
inline constexpr MessageText KasseColTilNr{CF, "Til Kontonr", "To account no.", "An Kontonr."};
inline constexpr MessageText KasseColTilNavn{CF, "Til Kontonavn", "To account name",
                                             "An Kontoname"};
// English reads "Sum" in both the Danish and the English text.
inline constexpr MessageText KasseColSum{CF, "Sum", "Sum", "Summe"};
inline constexpr MessageText KasseColInfo{CF, "Infotekst", "Info text", "Infotext"};

// The buttons.
inline constexpr MessageText KasseOpretNy{CF, "&Opret ny", "&New", "&Neu", "新建"};
inline constexpr MessageText KasseRediger{CF, "&Redigér", "&Edit", "&Bearbeiten", "编辑"};
inline constexpr MessageText KasseGem{CF, "&Gem", "&Save", "&Speichern", "保存"};
inline constexpr MessageText KasseAnnuller{CF, "&Annullér", "&Cancel", "&Abbrechen", "取消"};
inline constexpr MessageText KasseSlet{CF, "&Slet", "&Delete", "&Löschen", "删除"};
// Previous and next use a shortcut letter other than the first so that they don't clash with the
// other buttons in the same language.
inline constexpr MessageText KasseForrige{CF, "Forrig&e", "Pr&evious", "&Zurück"};
inline constexpr MessageText KasseNaeste{CF, "N&æste", "Ne&xt", "&Weiter"};
// Post has P as its English shortcut; the Danish text marks the ø.
inline constexpr MessageText KasseBogfoer{CF, "Bogf&ør", "P&ost", "B&uchen"};
inline constexpr MessageText KasseKunMoms{CF, "Kun moms", "VAT only", "Nur MwSt."};
// These texts from here on have no shortcut letter.
inline constexpr MessageText KasseBogfoerAlle{CF, "Bogfør alle", "Post all", "Alle buchen"};
inline constexpr MessageText KasseKartotek{CF, "Kartotek/&Menu", "Register/&Menu", "Kartei/&Menü"};
inline constexpr MessageText KasseKontooversigt{CF, "Kontooversig&t", "Account summar&y",
                                                "Kontenübersich&t"};
inline constexpr MessageText KasseAfslut{CF, "Afslut", "Exit", "Beenden", "退出"};
inline constexpr MessageText KasseStandardPeriode{CF, "Standard periode", "Standard period",
                                                  "Standardzeitraum"};
// Toggles whether the journal asks its questions before saving, a switch kept in a settings file.
inline constexpr MessageText KasseFjernDialog{CF, "Fjern kontrol dialog", "Remove control dialog",
                                              "Kontrolldialog entfernen"};
inline constexpr MessageText KasseSumEfter{CF, "Sum ialt efter bogføring", "Total after posting",
                                           "Summe nach Buchung"};
inline constexpr MessageText KasseBeholdSum{CF, "I alt", "Total", "Gesamt"};
inline constexpr MessageText KasseBetalMoms{CF, "Betal moms", "Pay VAT", "MwSt. zahlen"};
inline constexpr MessageText KasseModtagMoms{CF, "Modtag moms", "Receive VAT", "MwSt. erhalten"};
// The next three are the captions used when a line with several legs is created, added to and
// saved.
inline constexpr MessageText KasseFlerOpret{CF, "Opret", "Create", "Anlegen"};
inline constexpr MessageText KasseFlerAdd{CF, "Add", "Add", "Hinzufügen"};
inline constexpr MessageText KasseFlerGem{CF, "Gem", "Save", "Speichern"};

// The period (`ComboBox1`).
inline constexpr MessageText KassePerioder[] = {
    {CF, "Hele året", "Whole year", "Ganzes Jahr"},
    {CF, "Januar", "January", "Januar"},
    {CF, "Februar", "February", "Februar"},
    {CF, "Marts", "March", "März"},
    {CF, "April", "April", "April"},
    {CF, "Maj", "May", "Mai"},
    {CF, "Juni", "June", "Juni"},
    {CF, "Juli", "July", "Juli"},
    {CF, "August", "August", "August"},
    {CF, "September", "September", "September"},
    {CF, "Oktober", "October", "Oktober"},
    {CF, "November", "November", "November"},
    {CF, "December", "December", "Dezember"},
};

// The sort choice of the account lists.
inline constexpr MessageText KasseSorter{CF, "Sortér", "Sort", "Sortieren"};
// Sorting by number and sorting by name are the two choices stored as the sort flag of the set.
inline constexpr MessageText KasseSorterNummer{CF, "Sortér og søg på Kontonummer",
                                               "Sort and search by account number",
                                               "Nach Kontonummer sortieren und suchen"};
inline constexpr MessageText KasseSorterNavn{CF, "Sortér og søg på kontonavn",
                                             "Sort and search by account name",
                                             "Nach Kontoname sortieren und suchen"};

// Posting a purchase from another EU country: the account of the VAT owed on it. %1 names
// the account's role, %2 the file of the data folder that chooses it.
inline constexpr MessageText KasseRoleGoodsAbroadVat{CF, "Moms af varekøb i udlandet",
                                                     "VAT on goods bought abroad",
                                                     "MwSt. auf Warenkäufe im Ausland"};
// Names the account role for VAT on services, the counterpart of the goods caption above.
inline constexpr MessageText KasseRoleServicesAbroadVat{
    CF, "Moms af ydelseskøb i udlandet", "VAT on services bought abroad",
    "MwSt. auf Dienstleistungskäufe im Ausland"};
// Fill %1 with one of the two role captions above and %2 with the file name. The message refuses
// the posting, so it has no "continue" choice.
inline constexpr MessageText KasseAbroadVatUnset{
    CF,
    "Der er ingen konto til \"%1\" (filen %2 i regnskabets mappe). Købet i udlandet kan ikke "
    "bogføres.",
    "There is no account for \"%1\" (the file %2 in the set's folder). The purchase abroad "
    "cannot be posted.",
    "Es gibt kein Konto für \"%1\" (die Datei %2 im Ordner des Mandanten). Der Kauf im "
    "Ausland kann nicht gebucht werden."};

} // namespace kolbrix::caption
