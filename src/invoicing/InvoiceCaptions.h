/*
 * Holds the fixed captions of the invoice window and the main window's sales panel as inline
 * constexpr MessageText values, each giving the Danish, English, German and Chinese texts in that
 * order. kindCaption maps a document kind to its caption. The arrays hold the kind list, the line
 * columns and the overview columns in display order. KindList begins with a none entry at index 0,
 * and its kinds run in a different order from kindCaption's cases. An ampersand in a text marks
 * the next letter as the keyboard mnemonic, in the usual Qt way.
 */
#pragma once

#include "core/Captions.h"
#include "invoicing/Numbering.h"

#include <array>

// The fixed captions of the invoice window and the sales panel of the main window in the
// four languages. An empty German or Chinese caption shows the English one.
namespace kolbrix::caption::inv
{

// Being inline constexpr, each caption is one object with static storage shared by every
// translation unit, so a reference to it stays valid for the whole run.
inline constexpr MessageText Title{F, "Faktura", "Invoice", "Rechnung", "发票"};

// The kinds as the window's caption shows them.
inline constexpr MessageText KindSalgsfaktura{F, "Salgsfaktura", "Sales invoice",
                                              "Ausgangsrechnung", "销售发票"};
// The kind captions are separate from the panel captions further down: KindTilbud has no mnemonic
// and PanelTilbud has one. Changing a kind's wording means changing both.
inline constexpr MessageText KindTilbud{F, "Tilbud", "Offer", "Angebot", "报价"};
inline constexpr MessageText KindOrdre{F, "Ordre", "Order", "Auftrag", "订单"};
inline constexpr MessageText KindKreditnota{F, "Kreditnota", "Credit note", "Gutschrift",
                                            "贷项通知单"};
inline constexpr MessageText KindKoebsfaktura{F, "Købsfaktura", "Purchase invoice",
                                              "Eingangsrechnung", "采购发票"};
inline constexpr MessageText KindKoebskreditnota{F, "Købskreditnota", "Purchase credit note",
                                                 "Eingangsgutschrift", "采购贷项通知单"};
// The kind as the window's caption shows it.
inline const MessageText& kindCaption(invoicing::DocumentKind kind)
{
    // Returns a reference to one of the six kind constants above; they have static storage, so the
    // reference never dangles.
    switch (kind) {
    case invoicing::DocumentKind::SalesInvoice:
        return KindSalgsfaktura;
    case invoicing::DocumentKind::Offer:
        return KindTilbud;
    case invoicing::DocumentKind::Order:
        return KindOrdre;
    case invoicing::DocumentKind::CreditNote:
        return KindKreditnota;
    case invoicing::DocumentKind::PurchaseInvoice:
        return KindKoebsfaktura;
    case invoicing::DocumentKind::PurchaseCreditNote:
        // The last kind breaks out of the switch instead of returning inside it. The final return
        // then serves both this kind and any enum value outside the listed cases, such as a number
        // cast to DocumentKind, so no path leaves the function without a value.
        break;
    }
    return KindKoebskreditnota;
}
// The colon belongs to the text in every language; the Chinese texts use the full-width colon "：".
inline constexpr MessageText Kunde{F, "Kunde:", "Customer:", "Kunde:", "客户："};
inline constexpr MessageText Leverandoer{F, "Leverandør:", "Supplier:", "Lieferant:", "供应商："};

// The toolbar.
inline constexpr MessageText OpretNy{F, "&Opret ny", "&New", "&Neu", "新建"};
// In "&Redigér" the ampersand makes R the mnemonic. The key is E for "&Edit" and B for
// "&Bearbeiten"; the Chinese texts have no ampersand and so no mnemonic.
inline constexpr MessageText Rediger{F, "&Redigér", "&Edit", "&Bearbeiten", "编辑"};
inline constexpr MessageText Gem{F, "&Gem", "&Save", "&Speichern", "保存"};
inline constexpr MessageText Annuller{F, "&Annullér", "&Cancel", "&Abbrechen", "取消"};
inline constexpr MessageText Slet{F, "&Slet", "&Delete", "&Löschen", "删除"};
// The marked letter need not be the first. Previous and next get E and Æ in Danish ("Forrig&e",
// "N&æste"), E and X in English, and Z and W in German, so the two differ within each language.
inline constexpr MessageText Forrige{F, "Forrig&e", "Pr&evious", "&Zurück", "上一个"};
inline constexpr MessageText Naeste{F, "N&æste", "Ne&xt", "&Weiter", "下一个"};
// Neither RetFakturanummer nor BrugSomNyRaekkefoelge carries a mnemonic in any language.
inline constexpr MessageText RetFakturanummer{F, "Ret fakturanummer", "Change invoice number",
                                              "Rechnungsnummer ändern", "更改发票号"};
inline constexpr MessageText BrugSomNyRaekkefoelge{F, "Brug som ny rækkefølge",
                                                   "Use as new sequence",
                                                   "Als neue Reihenfolge verwenden", "用作新序列"};
// The hint gives three texts, Danish, English and German, and no Chinese one.
inline constexpr MessageText NyRaekkefoelgeHint{
    F, "Fakturanummeret bliver første nummer i den nye serie.",
    "The invoice number becomes the first number of the new series.",
    "Die Rechnungsnummer wird die erste Nummer der neuen Serie."};
inline constexpr MessageText HentFraVarelager{F, "Hent fra &varelager", "Get from &stock",
                                              "Aus &Lager holen", "从库存获取"};
// The German text "&Suchen" keeps only the search word and marks S, where Danish and English keep
// both words and mark I.
inline constexpr MessageText FindSoeg{F, "F&ind/Søg", "F&ind/Search", "&Suchen", "查找"};
inline constexpr MessageText KartotekMenu{F, "Kartotek/&Menu", "Register/&Menu", "Kartei/&Menü",
                                          "档案/菜单"};
inline constexpr MessageText Bogfoer{F, "Bogf&ør", "&Post", "&Buchen", "过账"};
inline constexpr MessageText Udskriv{F, "&Udskriv", "&Print", "&Drucken", "打印"};
inline constexpr MessageText OmdanTilFaktura{F, "Omdan til Faktura", "Convert to invoice",
                                             "In Rechnung umwandeln", "转换为发票"};
inline constexpr MessageText OpretKreditnota{F, "Opret kreditnota", "Create credit note",
                                             "Gutschrift erstellen", "创建贷项通知单"};
inline constexpr MessageText OmdanTilOrdre{F, "Omdan til Ordre", "Convert to order",
                                           "In Auftrag umwandeln", "转换为订单"};
inline constexpr MessageText Betalingsdato{
    F, "Betalingsdato:", "Payment date:", "Zahlungsdatum:", "付款日期："};
inline constexpr MessageText BetaltKasserapport{
    F, "Betalt, send til kasserapport", "Paid, send to cash journal",
    "Bezahlt, an Kassenbuch senden", "已付款，转入现金日记账"};
inline constexpr MessageText Kontonr{F, "Kontonr.:", "Account no.:", "Kontonr.:", "账号："};
// The constant is named Layout, but in every language its text reads language/currency.
inline constexpr MessageText Layout{
    F, "Sprog/valuta:", "Language/currency:", "Sprache/Währung:", "语言/货币："};

// The kind list.
inline constexpr std::array<MessageText, 7> KindList{{
    {F, "[Ingen]", "[None]", "[Keine]", "[无]"},
    {F, "Vis fakturaer", "Show invoices", "Rechnungen zeigen", "显示发票"},
    {F, "Vis tilbud", "Show offers", "Angebote zeigen", "显示报价"},
    {F, "Vis kreditnotaer", "Show credit notes", "Gutschriften zeigen", "显示贷项通知单"},
    {F, "Vis ordrer", "Show orders", "Aufträge zeigen", "显示订单"},
    {F, "Vis købsfakturaer", "Show purchase invoices", "Eingangsrechnungen zeigen", "显示采购发票"},
    {F, "Vis købskreditnotaer", "Show purchase credit notes", "Eingangsgutschriften zeigen",
     "显示采购贷项通知单"},
}};

// The pages.
inline constexpr MessageText PageStamdata{F, "1. Stamdata", "1. Master data", "1. Stammdaten",
                                          "1. 基本资料"};
// The page captions carry their numbers 1 to 3 in the text itself, so reordering the pages also
// means editing these texts.
inline constexpr MessageText PageBeskrivelse{F, "2. Beskrivelse", "2. Description",
                                             "2. Beschreibung", "2. 描述"};
inline constexpr MessageText PageOversigt{F, "3. Oversigt", "3. Overview", "3. Übersicht",
                                          "3. 概览"};

// "1. Stamdata".
inline constexpr MessageText Nr{F, "Nr.:", "No.:", "Nr.:", "编号："};
inline constexpr MessageText Dato{F, "Dato:", "Date:", "Datum:", "日期："};
inline constexpr MessageText Betalingsbetingelser{
    F, "Betalingsbetingelser:", "Terms of payment:", "Zahlungsbedingungen:", "付款条件："};
inline constexpr MessageText AntalDage{F, "+ antal dage", "+ number of days", "+ Anzahl Tage",
                                       "+ 天数"};
inline constexpr MessageText Leveringsdato{
    F, "Leveringsdato:", "Delivery date:", "Lieferdatum:", "交货日期："};
inline constexpr MessageText Forfaldsdato{
    F, "Forfaldsdato:", "Due date:", "Fälligkeitsdatum:", "到期日："};
inline constexpr MessageText Navn{F, "Navn:", "Name:", "Name:", "名称："};
inline constexpr MessageText Adresse{F, "Adresse:", "Address:", "Adresse:", "地址："};
inline constexpr MessageText Postnr{F, "Postnr.:", "Postcode:", "PLZ:", "邮编："};
inline constexpr MessageText By{F, "By:", "City:", "Ort:", "城市："};
inline constexpr MessageText Land{F, "Land:", "Country:", "Land:", "国家："};
inline constexpr MessageText Tlf{F, "Tlf.:", "Phone:", "Tel.:", "电话："};
inline constexpr MessageText KundeRef{F,
                                      "Kunde ref.:", "Customer ref.:", "Kundenref.:", "客户参考："};
inline constexpr MessageText InfoTekst{F, "Info tekst:", "Info text:", "Infotext:", "信息文本："};
inline constexpr MessageText InternBemaerkning{
    F, "Intern bemærkning:", "Internal remark:", "Interne Bemerkung:", "内部备注："};
inline constexpr MessageText Sag{F, "Sag:", "Case:", "Vorgang:", "案例："};
inline constexpr MessageText Rekv{F, "Rekv.:", "Requisition:", "Anforderung:", "申请单："};
// Txt1 and Txt2 read the same in all four languages but are kept as MessageText values like every
// other caption.
inline constexpr MessageText Txt1{F, "Txt 1", "Txt 1", "Txt 1", "Txt 1"};
inline constexpr MessageText Txt2{F, "Txt 2", "Txt 2", "Txt 2", "Txt 2"};
// Like NyRaekkefoelgeHint, this caption gives no Chinese text.
inline constexpr MessageText Rabataftale{F, "Rabataftale indgået (se bemærkninger i kartotek)",
                                         "Discount agreed (see remarks in the register)",
                                         "Rabatt vereinbart (siehe Bemerkungen in der Kartei)"};
// These totals labels carry a colon. The overview's column headers for the same amounts, "Netto",
// "Moms" and "Total" in ListColumns, are separate texts without one.
inline constexpr MessageText Netto{F, "Netto:", "Net:", "Netto:", "净额："};
inline constexpr MessageText Moms{F, "Moms:", "VAT:", "MwSt.:", "增值税："};
inline constexpr MessageText Total{F, "Total:", "Total:", "Gesamt:", "合计："};

// "2. Beskrivelse": the line columns in the order of the grid; the item number is the last
// column and has no caption.
inline constexpr std::array<MessageText, 9> LineColumns{{
    {F, "Tekst", "Text", "Text", "文本"},
    {F, "Stk/meter", "Pcs/metre", "Stk./Meter", "件/米"},
    {F, "Enhed", "Unit", "Einheit", "单位"},
    {F, "á pris", "Unit price", "Stückpreis", "单价"},
    {F, "%", "%", "%", "%"},
    {F, "Nettobeløb", "Net amount", "Nettobetrag", "净额"},
    {F, "Kontonr", "Account", "Konto", "账号"},
    {F, "Moms", "VAT", "MwSt.", "增值税"},
    {F, "", "", "", ""},
}};
// LineColumns above is declared with exactly nine entries. Listing a tenth without raising the
// array size does not compile, and the double braces are the array's own braces around its inner
// array.
inline constexpr MessageText FragtEksp{F, "Fragt/Eksp", "Freight/Handling", "Fracht/Versand",
                                       "运费/手续费"};
inline constexpr MessageText MomsfritTillaeg{F, "Momsfrit tillæg", "VAT-free surcharge",
                                             "MwSt.-freier Zuschlag", "免增值税附加费"};
inline constexpr MessageText BeregnMoms{F, "Beregn moms", "Calculate VAT", "MwSt. berechnen",
                                        "计算增值税"};
inline constexpr MessageText RabatKolonne{F, "% Rabatkolonne", "% Discount column",
                                          "% Rabattspalte", "% 折扣列"};
inline constexpr MessageText PrisjusterPct{F, "Prisjustér %", "Adjust prices %",
                                           "Preise anpassen %", "调整价格 %"};

// "3. Oversigt".
inline constexpr std::array<MessageText, 10> ListColumns{{
    {F, "Kundenr.", "Customer no.", "Kundennr.", "客户号"},
    {F, "Fakt.nr.", "Invoice no.", "Rechn.-Nr.", "发票号"},
    {F, "Dato", "Date", "Datum", "日期"},
    {F, "Netto", "Net", "Netto", "净额"},
    {F, "Moms", "VAT", "MwSt.", "增值税"},
    {F, "Total", "Total", "Gesamt", "合计"},
    {F, "Forfaldsdato", "Due date", "Fälligkeitsdatum", "到期日"},
    {F, "Bogført", "Posted", "Gebucht", "已过账"},
    {F, "Betalt", "Paid", "Bezahlt", "已付"},
    {F, "Infotekst", "Info text", "Infotext", "信息文本"},
}};
// ListColumns holds ten headers, indexed 0 to 9 in the order written, from "Kundenr." to
// "Infotekst". Ja and the two Betalt texts after it are separate captions.
inline constexpr MessageText Ja{F, "Ja", "Yes", "Ja", "是"};
inline constexpr MessageText BetaltOK{F, "Betalt OK", "Paid OK", "Bezahlt OK", "已付 OK"};
inline constexpr MessageText BetaltNOK{F, "Betalt N-OK", "Paid N-OK", "Bezahlt N-OK", "已付 N-OK"};
inline constexpr MessageText AlleFakturaer{F, "Vis alle konti", "Show all accounts",
                                           "Alle Konten zeigen", "显示所有账户"};
inline constexpr MessageText Sorter{F, "Sortér:", "Sort:", "Sortieren:", "排序："};
inline constexpr MessageText DenneKunde{F, "Denne kunde", "This customer", "Dieser Kunde",
                                        "此客户"};
inline constexpr MessageText AlleKunder{F, "Alle kunder", "All customers", "Alle Kunden",
                                        "所有客户"};
// Kr is "Kr." in Danish but the word for amount in the other three languages.
inline constexpr MessageText Kr{F, "Kr.", "Amount", "Betrag", "金额"};
inline constexpr MessageText Salg{F, "Salg", "Sales", "Umsatz", "销售"};
inline constexpr MessageText Salgsmoms{F, "Salgsmoms", "Sales VAT", "Umsatzsteuer", "销项税"};
// Each language's text is split into adjacent string literals, which the compiler joins into one
// text, so the split adds no space; the trailing space in the first piece is what separates the
// words.
inline constexpr MessageText OversigtNote{
    F,
    "Beregningerne indeholder alle fakturaer, tilbud og fremmed valuta. Brug kontooversigt til "
    "andre beregninger.",
    "The calculations include all invoices, offers and foreign currency. Use the account "
    "overview for other calculations.",
    "Die Berechnungen enthalten alle Rechnungen, Angebote und Fremdwährungen. Verwenden Sie "
    "die Kontenübersicht für andere Berechnungen."};

// The sales panel of the main window.
inline constexpr MessageText PanelSalg{F, "Salg", "Sales", "Verkauf", "销售"};
// The panel captions differ from the kind captions: PanelFaktura is "&Faktura", not
// "Salgsfaktura", and PanelKreditnota has no mnemonic in any language.
inline constexpr MessageText PanelKoeb{F, "Køb", "Purchase", "Einkauf", "采购"};
inline constexpr MessageText PanelFaktura{F, "&Faktura", "&Invoice", "&Rechnung", "发票"};
inline constexpr MessageText PanelTilbud{F, "Tilb&ud", "Off&er", "&Angebot", "报价"};
inline constexpr MessageText PanelOrdrer{F, "Or&drer", "Or&ders", "A&ufträge", "订单"};
inline constexpr MessageText PanelKreditnota{F, "Kreditnota", "Credit note", "Gutschrift",
                                             "贷项通知单"};

// Danish, English and German share one text marking W; the Chinese text repeats it without the
// ampersand.
inline constexpr MessageText FlettDokument{F, "&Word/OpenOffice", "&Word/OpenOffice",
                                           "&Word/OpenOffice", "Word/OpenOffice"};

} // namespace kolbrix::caption::inv
