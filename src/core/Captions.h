/*
 * Declares the fixed captions as compile-time MessageText constants, grouped by the toolbar entry,
 * drop-down menu, side menu or page they label, with the trial-balance heading of the ledgerctl
 * beregn command at the end. Each constant lists its texts in the order Danish, English, German
 * and Chinese, and may stop after English or German. Because every one is an inline constexpr
 * variable in a header, each file that includes it shares a single definition, and no table has to
 * be filled at start-up. An '&' inside a text marks the letter Qt underlines as the entry's
 * keyboard access key, and that letter may differ in each language.
 */
#pragma once

#include "core/Messages.h"

// The fixed captions of the shell's windows in the four languages. An empty German or
// Chinese caption shows the English one.
namespace kolbrix::caption
{

// Short alias so that every entry below, the DesignKinds array included, passes Choice::FourWay in
// one letter; changing this one line changes the Choice of every caption in the header.
inline constexpr Choice F = Choice::FourWay;

// Toolbar
inline constexpr MessageText Afslut{F, "Afslut", "Exit", "Beenden", "退出"};
// The '&' puts the access key on i in Danish and English and on S in German; the Chinese text has
// no '&', so in Chinese this entry has no underlined key.
inline constexpr MessageText FindSoeg{F, "F&ind/Søg", "F&ind/Search", "&Suchen", "查找"};
inline constexpr MessageText Speciel{F, "Speciel", "Special", "Spezial", "特殊"};
// Toolbar entry whose menu holds the backup and restore captions grouped under "Kopier" below; its
// English and German texts speak of backup rather than copying.
inline constexpr MessageText Kopier{F, "Kopier", "Backup", "Sicherung", "备份"};
inline constexpr MessageText Udskrift{F, "Udskrift", "Print", "Druck", "打印"};
// Carries the same four texts as PageFirma under Pages; the two are separate constants, so
// rewording one leaves the other as it was.
inline constexpr MessageText Firmaprofil{F, "Firmaprofil", "Company profile", "Firmenprofil",
                                         "公司资料"};
inline constexpr MessageText Regnskab{F, "Regnskab", "Accounts", "Buchhaltung", "账簿"};
inline constexpr MessageText Finans{F, "Finans", "Finance", "Finanzen", "财务"};
// The menu grouped under "Hjælp" below holds the number-format and language entries as well as the
// help topics.
inline constexpr MessageText Hjaelp{F, "Hjælp", "Help", "Hilfe", "帮助"};

// "Speciel"
inline constexpr MessageText TabKontakt{F, "Tabulering ved kontaktperson",
                                        "Tab stops at contact person",
                                        "Tabulator bei Kontaktperson"};
// Like TabKontakt before it and VisNyInfo after it, gives no Chinese text at all.
inline constexpr MessageText TabYderligere{F, "Tabulering ved yderligere oplysninger",
                                           "Tab stops at further information",
                                           "Tabulator bei weiteren Angaben"};
inline constexpr MessageText VisNyInfo{F, "Vis ny information ved opstart",
                                       "Show new information at start",
                                       "Neue Informationen beim Start zeigen"};
// Plain form for the "Speciel" menu; AftalerSide in the side menu carries the same words with an
// '&' access key in each language and is a separate constant.
inline constexpr MessageText Aftaler{F, "Aftaler", "Appointments", "Termine", "约会"};
inline constexpr MessageText Huskeseddel{F, "Huskeseddel", "Reminder note", "Merkzettel", "备忘录"};
// The five trailing dots are part of the text in all four languages.
inline constexpr MessageText OpretKopiFaktura{
    F, "Opret kopi af faktura nr.....", "Create copy of invoice no.....",
    "Kopie der Rechnung Nr. erstellen.....", "复制发票号....."};

// "Kopier"
inline constexpr MessageText BackupFast{F, "Opret sikkerhedskopi ($Kolbrix BackUp)",
                                        "Create backup ($Kolbrix BackUp)",
                                        "Sicherung anlegen ($Kolbrix BackUp)"};
inline constexpr MessageText BackupDato{F, "Opret sikkerhedskopi ($Dags Dato)",
                                        "Create backup ($Today's date)",
                                        "Sicherung anlegen ($Tagesdatum)"};
// The Danish text speaks of diskettes on the A drive, while English and German speak of removable
// media; HentDisk follows the same split.
inline constexpr MessageText BackupDisk{F, "Opret sikkerhedskopi på disketter (A-drev)",
                                        "Create backup on removable media",
                                        "Sicherung auf Wechseldatenträger anlegen"};
inline constexpr MessageText BackupNavn{F, "Opret sikkerhedskopi/backup", "Create backup...",
                                        "Sicherung anlegen..."};
inline constexpr MessageText HentBackup{F, "Hent sikkerhedkopi/backup", "Restore backup",
                                        "Sicherung zurückholen"};
// Differs from HentAutoBackupR in the "Regnskab" group only by ending in four dots instead of
// three, and is a separate constant.
inline constexpr MessageText HentAutoBackup{F, "Hent automatisk backup....",
                                            "Restore automatic backup....",
                                            "Automatische Sicherung zurückholen...."};
inline constexpr MessageText HentDisk{F, "Hent sikkerhedskopi fra disketter",
                                      "Restore backup from removable media",
                                      "Sicherung von Wechseldatenträger zurückholen"};

// "Udskrift"
inline constexpr MessageText BrugOpenOffice{F, "Brug Open Office til udskrifter",
                                            "Use Open Office for printing",
                                            "Open Office zum Drucken verwenden"};
inline constexpr MessageText OpenOfficeDesign{F, "OpenOffice - Vælg/Redigér design",
                                              "OpenOffice - Select/Edit design",
                                              "OpenOffice - Design wählen/bearbeiten"};
// The three office-suite entries for design, new document and new spreadsheet share one prefix
// before the dash in every language and differ only after it.
inline constexpr MessageText OpenOfficeWriter{F, "OpenOffice - Nyt dokument (Writer)",
                                              "OpenOffice - New document (Writer)",
                                              "OpenOffice - Neues Dokument (Writer)"};
inline constexpr MessageText OpenOfficeCalc{F, "OpenOffice - Nyt regneark (Calc)",
                                            "OpenOffice - New spreadsheet (Calc)",
                                            "OpenOffice - Neue Tabelle (Calc)"};
inline constexpr MessageText BrugMsOffice{F, "Brug Microsoft Office til udskrifter",
                                          "Use Microsoft Office for printing",
                                          "Microsoft Office zum Drucken verwenden"};
// The three print-setup entries here share a prefix and differ only in the document kind after the
// dash; none of them gives a Chinese text.
inline constexpr MessageText WordFaktura{F, "Udskriftsstyring Word - Faktura",
                                         "Print setup Word - Invoice",
                                         "Druckeinstellung Word - Rechnung"};
inline constexpr MessageText WordTilbud{F, "Udskriftsstyring Word - Tilbud, Ordre m.m.",
                                        "Print setup Word - Offer, order etc.",
                                        "Druckeinstellung Word - Angebot, Auftrag usw."};
inline constexpr MessageText WordBrev{F, "Udskriftsstyring Word - Brev",
                                      "Print setup Word - Letter", "Druckeinstellung Word - Brief"};
// The document kinds of the OpenOffice designs.
inline constexpr MessageText DesignKinds[] = {
    {F, "Faktura", "Invoice", "Rechnung", "发票"},
    {F, "Faktura kopi", "Invoice copy", "Rechnungskopie"},
    {F, "Faktura med rabat", "Invoice with discount", "Rechnung mit Rabatt"},
    {F, "Tilbud", "Offer", "Angebot", "报价"},
    {F, "Tilbud med rabat", "Offer with discount", "Angebot mit Rabatt"},
    {F, "Ordre", "Order", "Auftrag", "订单"},
    {F, "Følgeseddel", "Delivery note", "Lieferschein"},
    {F, "Kreditnota", "Credit note", "Gutschrift"},
    {F, "Købsfaktura", "Purchase invoice", "Eingangsrechnung"},
    {F, "Købskreditnota", "Purchase credit note", "Eingangsgutschrift"},
    {F, "Brev", "Letter", "Brief", "信函"},
    {F, "Lager", "Inventory", "Lager", "库存"},
    {F, "Konti - Oversigt", "Accounts - Overview", "Konten - Übersicht"},
    {F, "Konti", "Accounts", "Konten"},
};

// "Regnskab"
inline constexpr MessageText Beregningsmetode{F, "Beregningsmetode", "Calculation method",
                                              "Berechnungsmethode"};
inline constexpr MessageText Netto{F, "Netto", "Net", "Netto"};
inline constexpr MessageText Brutto{F, "Brutto", "Gross", "Brutto"};
inline constexpr MessageText SumBeregning{F, "Sum beregning", "Sum calculation",
                                          "Summenberechnung"};
inline constexpr MessageText SumFormel{F, "Sum og Formel beregning", "Sum and formula calculation",
                                       "Summen- und Formelberechnung"};
// The access key differs by language: o in the Danish "M&omsprocent", A in the English "V&AT rate"
// and w in the German "M&wSt.-Satz".
inline constexpr MessageText Momsprocent{F, "M&omsprocent", "V&AT rate", "M&wSt.-Satz"};
inline constexpr MessageText Nulstilling{F, "N&ulstilling", "R&eset", "Z&urücksetzen"};
inline constexpr MessageText VaelgPeriode{F, "Vælg regnskab/periode", "Select accounts/period",
                                          "Buchhaltung/Periode wählen"};
inline constexpr MessageText SletPeriode{F, "Slet regnskab/periode", "Delete accounts/period",
                                         "Buchhaltung/Periode löschen"};
inline constexpr MessageText OpretRegnskab{F, "Opret regnskab...", "Create accounts...",
                                           "Buchhaltung anlegen..."};
// Its Danish and English words are quoted inside msg::SetMovedText, and its Danish text inside
// msg::SwitcherNotOlderLayout, so a new wording for this menu entry means editing those messages
// too.
inline constexpr MessageText SkiftRegnskab{F, "Skift regnskab...", "Change accounting set...",
                                           "Buchhaltung wechseln..."};
// Twin of HentAutoBackup for the "Regnskab" menu, with three trailing dots in each text.
inline constexpr MessageText HentAutoBackupR{F, "Hent automatisk backup...",
                                             "Restore automatic backup...",
                                             "Automatische Sicherung zurückholen..."};
inline constexpr MessageText VaelgBackupMappe{
    F, "Vælg backup mappe...", "Select the backup folder...", "Sicherungsordner wählen..."};
inline constexpr MessageText InternetServer{F, "Internet server...", "Internet server...",
                                            "Internet-Server..."};
// The German access key sits on the i of "Buchhaltungs&info", while Danish and English put it on
// the first letter.
inline constexpr MessageText VisRegnskabsInfo{F, "&Vis regnskabs info", "&Show accounts info",
                                              "Buchhaltungs&info zeigen"};
// The same word in all three texts given, with no Chinese text.
inline constexpr MessageText AdvancedBackUp{F, "AdvancedBackUp", "AdvancedBackUp",
                                            "AdvancedBackUp"};

// "Finans"
inline constexpr MessageText Kontoplan{F, "Kontoplan", "Chart of accounts", "Kontenplan", "科目表"};
inline constexpr MessageText Valuta{F, "Valuta", "Currency", "Währung", "货币"};

// "Hjælp"
inline constexpr MessageText InteraktivtEksempel{
    F, "Start interaktivt eksempel", "Start interactive example", "Interaktives Beispiel starten"};
// Its four texts equal those of msg::ChangeCodeButton, which is defined separately in the message
// catalog.
inline constexpr MessageText SkiftKode{F, "Skift kode", "Change password", "Kennwort ändern",
                                       "更改密码"};
inline constexpr MessageText Faq{F, "Spørgsmål og svar, FAQ", "Questions and answers, FAQ",
                                 "Fragen und Antworten, FAQ"};
inline constexpr MessageText Video{F, "Video bibliotek", "Video library", "Videothek"};
inline constexpr MessageText KoerTips{F, "Kør tips automatisk", "Run tips automatically",
                                      "Tipps automatisch zeigen"};
// The program's name stands inside each of the four texts, so renaming the program means editing
// every language of this entry.
inline constexpr MessageText OmProgrammet{F, "Om Kolbrix - Moradel", "About Kolbrix - Moradel",
                                          "Über Kolbrix - Moradel", "关于 Kolbrix - Moradel"};
inline constexpr MessageText ImportEksport{F, "Import / Eksport", "Import / Export",
                                           "Import / Export", "导入 / 导出"};
inline constexpr MessageText Support{F, "Support", "Support", "Support", "支持"};
inline constexpr MessageText Opdatering{F, "Opdatering", "Update", "Aktualisierung", "更新"};
inline constexpr MessageText Hjemmeside{F, "Kolbrix på internettet", "Kolbrix on the web",
                                        "Kolbrix im Internet"};
// The number-format entries show a sample amount rather than words, so all four texts are alike;
// here a point groups the thousands and a comma separates the two decimals.
inline constexpr MessageText FormatDK{F, "Format 123.456.890,00", "Format 123.456.890,00",
                                      "Format 123.456.890,00", "Format 123.456.890,00"};
// The reverse of FormatDK: a comma groups the thousands and a point marks the decimals.
// msg::DecimalCommaInUsFormat quotes both samples, so a new sample here means a new sample there.
inline constexpr MessageText FormatUS{
    F, "Format: 123,456,789.00 (Beta)", "Format: 123,456,789.00 (Beta)",
    "Format: 123,456,789.00 (Beta)", "Format: 123,456,789.00 (Beta)"};
// Spaces group the thousands and a comma separates the decimals, as in 123 456 789,00.
inline constexpr MessageText FormatNO{
    F, "Format: 123 456 789,00 (Beta)", "Format: 123 456 789,00 (Beta)",
    "Format: 123 456 789,00 (Beta)", "Format: 123 456 789,00 (Beta)"};
// The language entries name their language in itself.
inline constexpr MessageText DanskSprog{F, "Dansk sprog", "Dansk sprog", "Dansk sprog",
                                        "Dansk sprog"};
inline constexpr MessageText EnglishLanguage{F, "English language (Beta)",
                                             "English language (Beta)", "English language (Beta)",
                                             "English language (Beta)"};
// Unlike the other language entries, its Chinese text differs from the rest, so the Chinese
// interface names its own language in Chinese.
inline constexpr MessageText ChineseLanguage{F, "Chinese language (Beta)",
                                             "Chinese language (Beta)", "Chinese language (Beta)",
                                             "中文 (Beta)"};

// Side menu
inline constexpr MessageText Kasserapport{F, "&Kasserapport", "&Cash report", "&Kassenbericht",
                                          "现金日记账"};
// Each language puts its access key on another letter: t in Danish, w in English and ü in German.
inline constexpr MessageText Kontooversigt{F, "Kontooversig&t", "Account overvie&w",
                                           "Konten&übersicht", "科目概览"};
inline constexpr MessageText SalgFaktura{F, "Sa&lg/Faktura", "Sa&les/Invoice", "Ver&kauf/Rechnung",
                                         "销售/发票"};
inline constexpr MessageText KreditNota{F, "Kredit&nota", "Credit &note", "&Gutschrift",
                                        "贷项通知单"};
inline constexpr MessageText MomsOversigt{F, "&MomsOversigt", "&VAT overview", "&MwSt.-Übersicht",
                                          "增值税概览"};
inline constexpr MessageText Brev{F, "&Brev", "&Letter", "&Brief", "信函"};
inline constexpr MessageText Varelager{F, "&Varelager", "&Inventory", "&Lager", "库存"};
inline constexpr MessageText AftalerSide{F, "&Aftaler", "&Appointments", "&Termine", "约会"};
inline constexpr MessageText Telefonliste{F, "Telefo&nliste", "&Phone list", "Tele&fonliste",
                                          "电话簿"};
// Has no '&', unlike the side-menu entries above it, so it offers no access key in any language.
inline constexpr MessageText KartotekMenu{F, "Kartotek-Menu", "Book Menu", "Kartei-Menü",
                                          "客户菜单"};

// Pages
inline constexpr MessageText PageKunde1{F, "Kunde - Leverandør 1", "Customer - Supplier 1",
                                        "Kunde - Lieferant 1", "客户 - 供应商 1"};
inline constexpr MessageText PageKunde2{F, "Kunde - Leverandør  2", "Customer - Supplier  2",
                                        "Kunde - Lieferant  2", "客户 - 供应商  2"};
inline constexpr MessageText PageFinans{F, "FinansKonti", "Finance accounts", "Finanzkonten",
                                        "财务科目"};
// The Danish text keeps the English words "Direct Marketing"; no Chinese text is given.
inline constexpr MessageText PageTelefon{F, "Direct Marketing - Tlf.liste",
                                         "Direct Marketing - Phone list",
                                         "Direktmarketing - Telefonliste"};
inline constexpr MessageText PageFirma{F, "Firmaprofil", "Company profile", "Firmenprofil",
                                       "公司资料"};

// Each text ends in three spaces, and the Chinese one uses a full-width colon; the spaces are part
// of the caption.
inline constexpr MessageText FirmaLabel{F, "Firma:   ", "Company:   ", "Firma:   ", "公司：   "};
inline constexpr MessageText ComesLater{F, "Kommer i en senere version", "Comes in a later version",
                                        "Folgt in einer späteren Version", "将在以后的版本中提供"};

// ledgerctl beregn: the heading line of the trial balance
inline constexpr MessageText BeregnKonto{F, "Konto", "Account", "Konto", "科目"};
// With BeregnKonto before it and BeregnDebet, BeregnKredit and BeregnSaldo after it, these five
// words head the trial-balance columns: account, name, debit, credit and balance.
inline constexpr MessageText BeregnNavn{F, "Navn", "Name", "Name", "名称"};
// German uses the bookkeeping terms Soll and Haben for debit and credit.
inline constexpr MessageText BeregnDebet{F, "Debet", "Debit", "Soll", "借方"};
inline constexpr MessageText BeregnKredit{F, "Kredit", "Credit", "Haben", "贷方"};
inline constexpr MessageText BeregnSaldo{F, "Saldo", "Balance", "Saldo", "余额"};

} // namespace kolbrix::caption
