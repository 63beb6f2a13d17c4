/*
 * Holds the captions the finance page and the chart grid show, each as one MessageText carrying a
 * Danish, English, German and sometimes Chinese text. The grid takes its column titles and
 * tooltips from here. The page takes its button labels, status texts, side-column labels and the
 * warnings of chart edits from here. A `&` in a button text puts the Alt shortcut on the letter
 * after it. A `%1` is filled in by QString::arg.
 */
#pragma once

#include "core/Captions.h"

// The fixed captions of the finance tab in the four languages. An empty German or Chinese
// caption shows the English one.
namespace kolbrix::caption
{

// The editable chart grid: column titles and hints.
inline constexpr MessageText ColKontonummer{F, "Kontonummer", "Account number", "Kontonummer",
                                            "科目编号"};
// The grid's titles are looked up by ChartColumn, so each title belongs to the column at the same
// place in that enum.
inline constexpr MessageText ColKontonavn{F, "Kontonavn", "Account name", "Kontoname", "科目名称"};
// The title of the `Moms` column, which holds the VAT rate as text.
inline constexpr MessageText ColMoms{F, "Moms", "VAT", "MwSt.", "增值税"};
// Titles the DivA1 column, which holds the account's formula.
inline constexpr MessageText ColFormel{F, "Formel", "Formula", "Formel", "公式"};
// Titles the DivA2 column, the account's balance code; only three texts are given, so Chinese
// shows the English one.
inline constexpr MessageText ColSaldokode{F, "Saldokode", "Balance code", "Saldocode"};
// The title of the `Typekode` column.
inline constexpr MessageText ColTypekode{F, "Typekode", "Type code", "Typcode"};
// The title of the `Momskode` column; its hint below lists codes 0-8 in the order of VatCode.
inline constexpr MessageText ColMomskode{F, "Momskode", "VAT code", "MwSt.-Code"};
// The tooltip of the `Typekode` column and of its heading; it lists the four codes 0-3 that
// accountKind accepts.
inline constexpr MessageText HintTypekode{F, "0=Drift, 1=Status, 2=Overskrift, 3=Sumkonto",
                                          "0=Operating, 1=Balance, 2=Heading, 3=Sum account",
                                          "0=Betrieb, 1=Bilanz, 2=Überschrift, 3=Summenkonto"};
// The codes of trade with other countries follow on their own lines.
inline constexpr MessageText HintMomskode{
    F,
    "0=Momsfri, 1=Indgående moms, 2=Udgående moms\n"
    "3=Varekøb i EU, 4=Ydelseskøb i EU (moms af køb i udlandet)\n"
    "5=Varesalg til EU, 6=Ydelsessalg til EU (EU-salg uden moms)\n"
    "7=Eksport og andet momsfrit salg, 8=Varesalg til EU uden for EU-salg uden moms",
    "0=VAT-free, 1=Input VAT, 2=Output VAT\n"
    "3=Goods bought in the EU, 4=Services bought in the EU (reverse charge)\n"
    "5=Goods sold to the EU, 6=Services sold to the EU (EC sales list)\n"
    "7=Export and other sales without VAT, 8=Goods sold to the EU, not on the EC sales list",
    "0=MwSt.-frei, 1=Vorsteuer, 2=Umsatzsteuer\n"
    "3=Wareneinkauf in der EU, 4=Dienstleistungseinkauf in der EU (Reverse Charge)\n"
    "5=Warenverkauf in die EU, 6=Dienstleistungsverkauf in die EU (ZM)\n"
    "7=Export und andere steuerfreie Umsätze, 8=Warenverkauf in die EU ohne ZM"};

// The tab's toolbar (the register's buttons when they act on the chart).
inline constexpr MessageText OpretNy{F, "&Opret ny", "&New", "&Neu", "新建"};
// The letter after `&` is the button's Alt shortcut in each language.
inline constexpr MessageText Rediger{F, "&Redigér", "&Edit", "&Bearbeiten", "编辑"};
// Saves the open cell; the page asks confirmSave first.
inline constexpr MessageText Gem{F, "&Gem", "&Save", "&Speichern", "保存"};
// Drops the open cell or the new row; the page asks confirmCancel first.
inline constexpr MessageText Annuller{F, "&Annuller", "&Cancel", "&Abbrechen", "取消"};
// Deletes through deleteFromToolbar, which puts two questions.
inline constexpr MessageText Slet{F, "&Slet", "&Delete", "&Löschen", "删除"};
// In Danish and English the shortcut sits on the E, not on the first letter.
inline constexpr MessageText Forrige{F, "Forrig&e", "Pr&evious", "&Zurück", "上一个"};
// The Danish shortcut is on Æ and the English one on X.
inline constexpr MessageText Naeste{F, "N&æste", "Ne&xt", "&Weiter", "下一个"};

// The status texts of the current action.
inline constexpr MessageText StatusOpretNy{F, "Opret ny", "New", "Neu", "新建"};
// Shown in the status label and sent with statusMessage when a cell of an existing row is opened
// for editing.
inline constexpr MessageText StatusRediger{F, "Redigér", "Edit", "Bearbeiten", "编辑"};
// Shown when the toolbar's delete runs, before its questions.
inline constexpr MessageText StatusSlet{F, "Slet", "Delete", "Löschen", "删除"};

// The chart as a whole.
inline constexpr MessageText RedigerKontoplan{F, "Redigér kontoplan", "Edit chart description",
                                              "Kontenplanbeschreibung bearbeiten"};
// The side button for a chart import; it stays disabled until a handler is set.
inline constexpr MessageText HentNyKontoplan{F, "Hent ny kontoplan", "Load new chart of accounts",
                                             "Neuen Kontenplan laden"};
// This side button is made disabled, with no handler.
inline constexpr MessageText SletKontoplan{F, "Slet kontoplan", "Delete chart of accounts",
                                           "Kontenplan löschen"};
// A checkable menu entry; its check mirrors the switch kept in "okonti.inf".
inline constexpr MessageText FjernNulKonti{F, "Fjern alle 0-konti", "Remove all 0-accounts",
                                           "Alle 0-Konten ausblenden"};
// The title of the group box that holds the two number-system choices.
inline constexpr MessageText Anvend{F, "Anvend", "Use", "Verwenden", "使用"};
// Orders the grid by account number.
inline constexpr MessageText Nummersystem1{F, "Nummersystem 1", "Number system 1",
                                           "Nummernsystem 1", "编号系统 1"};
// Orders the grid by the alternative number.
inline constexpr MessageText Nummersystem2{F, "Nummersystem 2", "Number system 2",
                                           "Nummernsystem 2", "编号系统 2"};
// Label of the read-only field that shows Ja or Nej for the current row's system-account flag.
inline constexpr MessageText Systemkonto{F, "Systemkonto:", "System account:", "Systemkonto:"};
// Label of the notes field, which is saved when it loses focus.
inline constexpr MessageText Bemaerkninger{F,
                                           "Bemærkninger:", "Remarks:", "Bemerkungen:", "备注："};
// What the system-account field shows for a system account.
inline constexpr MessageText Ja{F, "Ja", "Yes", "Ja", "是"};
// What the system-account field shows for any other row.
inline constexpr MessageText Nej{F, "Nej", "No", "Nein", "否"};

// The cases beside the chart.
inline constexpr MessageText Sager{F, "Sager", "Cases", "Vorgänge", "案例"};
// Heading of the case list beside the chart.
inline constexpr MessageText ColSag{F, "Sag", "Case", "Vorgang", "案例"};
// Starts a new row in the case grid with its editor open.
inline constexpr MessageText NySag{F, "Ny", "New", "Neu", "新建"};
// Deletes the current case; a case typed but never stored is simply dropped.
inline constexpr MessageText SletSag{F, "Slet", "Delete", "Löschen", "删除"};

// %1 the file naming the account of the VAT on purchases abroad.
inline constexpr MessageText KontofilIkkeSkrevet{
    F, "Filen %1, der peger på kontoen, kunne ikke skrives. Kontonummeret er ikke ændret.",
    "The file %1 that names the account could not be written. The account number was not "
    "changed."};

// Title of the last grid column; the hint below is its tooltip.
inline constexpr MessageText ColStandardkonto{F, "Standardkonto", "Standard account",
                                              "Standardkonto"};
// Used as the tooltip of the column's heading and of each of its cells.
inline constexpr MessageText HintStandardkonto{
    F, "Kontonummer i Erhvervsstyrelsens standardkontoplan (til SAF-T)",
    "Account number of the Danish Business Authority's standard chart (for SAF-T)"};
// %1 as typed.
inline constexpr MessageText StandardkontoUgyldig{
    F, "Standardkontoen skrives med cifre (højst 20), ikke \"%1\".",
    "A standard account is written in digits (at most 20), not \"%1\"."};
// The refusal given when a heading or sum account is given a standard account.
inline constexpr MessageText StandardkontoKunBogfoering{
    F, "Kun konti der kan bogføres på (Drift og Status) får en standardkonto.",
    "Only accounts that take postings (operating and balance) get a standard account."};

} // namespace kolbrix::caption
