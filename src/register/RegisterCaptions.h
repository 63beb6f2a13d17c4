/*
 * Holds the fixed captions of the register pages, the company profile page and the phone book page
 * as compile-time MessageText constants, grouped by the part of the page that shows them. Each
 * constant gives its text in the order Danish, English, German and Chinese. Code turns a constant
 * into the session's language through kolbrix::tr, as RegisterPages::t does. Because they are
 * inline constexpr, each caption is one object shared by every file that includes this header.
 */
#pragma once

#include "core/Captions.h"

// The fixed captions of the register pages, the company profile and the phone book in the
// four languages. An empty German or Chinese caption shows the English one.
namespace kolbrix::caption::reg
{

// The register's toolbar.
inline constexpr MessageText OpretNy{F, "&Opret ny", "&New", "&Neu", "新建"};
// These seven captions become the text of both register toolbars in RegisterPages::buildToolbar.
// The ampersand marks the letter Qt underlines and uses as the button's Alt shortcut, so the
// Danish toolbar offers Alt+R here.
inline constexpr MessageText Rediger{F, "&Redigér", "&Edit", "&Bearbeiten", "编辑"};
inline constexpr MessageText Gem{F, "&Gem", "&Save", "&Speichern", "保存"};
inline constexpr MessageText Annuller{F, "&Annuller", "&Cancel", "&Abbrechen", "取消"};
inline constexpr MessageText Slet{F, "&Slet", "&Delete", "&Löschen", "删除"};
// The shortcut letter is chosen per language: Danish and English put it on an 'e' and German on
// 'Z'. Changing one text means checking the other captions of the same toolbar in that language.
inline constexpr MessageText Forrige{F, "Forrig&e", "Pr&evious", "&Zurück", "上一个"};
// Danish puts the shortcut on 'æ', English on 'x' and German on 'W'. The Chinese texts of the
// toolbar carry no ampersand and so have no shortcut letter.
inline constexpr MessageText Naeste{F, "N&æste", "Ne&xt", "&Weiter", "下一个"};

// The account fields.
inline constexpr MessageText Konti{F, "Konti:", "Accounts:", "Konten:", "账户："};
// Labels the field that tells a customer from a supplier. The form's value for this field is one
// of the two inputs to the customer statistics query in RegisterPages.
inline constexpr MessageText Status{
    F, "Kunde/Leverandør:", "Customer/Supplier:", "Kunde/Lieferant:", "客户/供应商："};
inline constexpr MessageText Kontonummer{F, "Kontonr.:", "Account no.:", "Kontonr.:", "账户编号："};
inline constexpr MessageText Firmanavn{
    F, "Firma/Navn:", "Company/Name:", "Firma/Name:", "公司/名称："};
// The account name is what RegisterCursor::moveToAccount matches on, while the account list shows
// the company name above.
inline constexpr MessageText Kontonavn{F,
                                       "Kontonavn:", "Account name:", "Kontoname:", "账户名称："};
// Has no trailing colon, unlike the field labels around it, so it reads as a group heading rather
// than as a label for one field.
inline constexpr MessageText Kontaktperson{F, "Kontaktperson", "Contact person", "Kontaktperson",
                                           "联系人"};
inline constexpr MessageText Titel{F, "Titel:", "Title:", "Anrede:", "称谓："};
inline constexpr MessageText Stilling{F, "Stilling:", "Position:", "Position:", "职位："};
inline constexpr MessageText Fornavn{F, "Fornavn:", "First name:", "Vorname:", "名："};
inline constexpr MessageText Mellemnavn{
    F, "Mellemnavn:", "Middle name:", "Zweiter Vorname:", "中间名："};
inline constexpr MessageText Efternavn{F, "Efternavn:", "Last name:", "Nachname:", "姓："};
// Danish and English share the same abbreviation; only the German and Chinese texts differ.
inline constexpr MessageText Att{F, "Att.:", "Att.:", "z. Hd.:", "收件人："};
inline constexpr MessageText Hovedadresse{F, "Adresse", "Address", "Adresse", "地址"};
inline constexpr MessageText Leveringsadresse{F, "Leverings-/fakturaadresse",
                                              "Delivery/invoice address",
                                              "Liefer-/Rechnungsadresse", "送货/发票地址"};
inline constexpr MessageText Adresse{F, "Adresse:", "Address:", "Adresse:", "地址："};
inline constexpr MessageText Postnr{F, "Postnr.:", "Postcode:", "PLZ:", "邮编："};
inline constexpr MessageText By{F, "By:", "City:", "Ort:", "城市："};
inline constexpr MessageText Land{F, "Land:", "Country:", "Land:", "国家："};
inline constexpr MessageText TlfFirma{F,
                                      "Tlf. firma:", "Phone company:", "Tel. Firma:", "公司电话："};
inline constexpr MessageText Mobil{F, "Mobil:", "Mobile:", "Mobil:", "手机："};
inline constexpr MessageText Email{F, "Email:", "Email:", "E-Mail:", "电子邮件："};
inline constexpr MessageText Internet{F, "Internet:", "Internet:", "Internet:", "网址："};
inline constexpr MessageText Fax{F, "Fax:", "Fax:", "Fax:", "传真："};
inline constexpr MessageText Yderligere{F, "Yderligere oplysninger", "Further information",
                                        "Weitere Angaben", "其他信息"};
// The Danish SE number is rendered as a VAT number in English and as USt-IdNr. in German, not as a
// literal translation.
inline constexpr MessageText SeNummer{F, "SE-nr.:", "VAT no.:", "USt-IdNr.:", "增值税号："};
inline constexpr MessageText Giro{F, "Giro:", "Giro:", "Giro:", "转账账号："};
inline constexpr MessageText Bankkonto{F,
                                       "Bankkonto:", "Bank account:", "Bankkonto:", "银行账户："};
inline constexpr MessageText Betalingsbetingelser{
    F, "Betalingsbetingelser:", "Terms of payment:", "Zahlungsbedingungen:", "付款条件："};
inline constexpr MessageText AntalDage{F, "+ antal dage", "+ number of days", "+ Anzahl Tage",
                                       "+ 天数"};
inline constexpr MessageText Sag{F, "Sag:", "Case:", "Vorgang:", "案例："};
inline constexpr MessageText Rabataftale{F, "Rabataftale", "Discount agreement",
                                         "Rabattvereinbarung", "折扣协议"};
inline constexpr MessageText Rabatsats{F,
                                       "Rabatsats:", "Discount rate:", "Rabattsatz:", "折扣率："};
inline constexpr MessageText Debitorgruppe{
    F, "Debitorgruppe:", "Customer group:", "Kundengruppe:", "客户组："};
inline constexpr MessageText Valuta{F, "Valuta:", "Currency:", "Währung:", "货币："};
inline constexpr MessageText Bemaerkninger{F,
                                           "Bemærkninger:", "Remarks:", "Bemerkungen:", "备注："};
inline constexpr MessageText Ordrebemaerkning{F,
                                              "Intern ordrebemærkning:", "Internal order remark:",
                                              "Interne Auftragsbemerkung:", "内部订单备注："};
inline constexpr MessageText Saldo{F, "Saldo:", "Balance:", "Saldo:", "余额："};
// The small default buttons beside the fields.
inline constexpr MessageText Standard{F, "Std.", "Def.", "Std.", "默认"};
// The tooltip of the small Std./Def. buttons beside the fields: the field's current content
// becomes the default for new accounts.
inline constexpr MessageText StandardHint{
    F, "Gem som standard for nye konti", "Save as default for new accounts",
    "Als Standard für neue Konten speichern", "保存为新账户的默认值"};
// The same '=' is used in every language because the button text is a symbol. The hint below
// carries the meaning.
inline constexpr MessageText FirmaTilKonto{F, "=", "=", "=", "="};
inline constexpr MessageText FirmaTilKontoHint{
    F, "Overfør firma/navn som kontonavn", "Copy company/name as account name",
    "Firma/Name als Kontoname übernehmen", "将公司/名称作为账户名称"};
// All four texts are the Danish '<Ingen>', so this entry reads the same whatever the session
// language is.
inline constexpr MessageText Ingen{F, "<Ingen>", "<Ingen>", "<Ingen>", "<Ingen>"};

// The customer statistics.
inline constexpr MessageText AntalTilbud{F, "Antal tilbud", "Number of offers", "Anzahl Angebote",
                                         "报价数量"};
// These count labels belong to the customer statistics group. Each row's wording follows the
// Danish pattern 'Antal …'.
inline constexpr MessageText AntalFakturaer{F, "Antal fakturaer", "Number of invoices",
                                            "Anzahl Rechnungen", "发票数量"};
inline constexpr MessageText AntalOrdrer{F, "Antal ordrer", "Number of orders", "Anzahl Aufträge",
                                         "订单数量"};
inline constexpr MessageText AntalKreditnota{F, "Antal kreditnota", "Number of credit notes",
                                             "Anzahl Gutschriften", "贷项通知单数量"};
inline constexpr MessageText AntalBogfoeringer{F, "Antal bogføringer", "Number of postings",
                                               "Anzahl Buchungen", "过账数量"};
inline constexpr MessageText AntalUbetalte{F, "Antal ubetalte fakturaer",
                                           "Number of unpaid invoices",
                                           "Anzahl unbezahlter Rechnungen", "未付发票数量"};
inline constexpr MessageText AntalBetalte{F, "Antal betalte fakturaer", "Number of paid invoices",
                                          "Anzahl bezahlter Rechnungen", "已付发票数量"};
inline constexpr MessageText Nettobeloeb{F, "Nettobeløb", "Net amount", "Nettobetrag", "净额"};
inline constexpr MessageText Kontoudtog{F, "Kontoudtog", "Account statement", "Kontoauszug",
                                        "账户对账单"};

// The overdue invoices.
inline constexpr MessageText NyInfo{F, "Ny info Klik her", "New info Click here",
                                    "Neue Info hier klicken", "新信息 点击此处"};
inline constexpr MessageText VisForfaldende{F, "Vis forfaldende fakturaer", "Show overdue invoices",
                                            "Fällige Rechnungen zeigen", "显示逾期发票"};
// The heading of the overdue list. The list's column captions follow after the close link below.
inline constexpr MessageText ForfaldOverskrift{
    F, "Følgende fakturaer er ikke betalt og forfaldsdatoen er overskredet:",
    "The following invoices are unpaid and past their due date:",
    "Folgende Rechnungen sind unbezahlt und überfällig:", "以下发票尚未支付且已逾期："};
inline constexpr MessageText LukInformation{F, "Luk for denne information.",
                                            "Close this information.",
                                            "Diese Information schließen.", "关闭此信息。"};
// Column headers of the overdue invoice list, one for each shown column.
inline constexpr MessageText ColFakturanr{F, "Fakturanr.", "Invoice no.", "Rechnungsnr.",
                                          "发票编号"};
inline constexpr MessageText ColFirmanavn{F, "Firmanavn", "Company name", "Firmenname", "公司名称"};
inline constexpr MessageText ColKontonavn{F, "Kontonavn", "Account name", "Kontoname", "账户名称"};
inline constexpr MessageText ColForfaldsdato{F, "Forfaldsdato", "Due date", "Fälligkeitsdatum",
                                             "到期日"};
// Carries the same texts as Nettobeloeb in the statistics group but is a separate constant. The
// column header and the statistics label can therefore change independently.
inline constexpr MessageText ColNettobeloeb{F, "Nettobeløb", "Net amount", "Nettobetrag", "净额"};

// The company profile.
inline constexpr MessageText ProfilOpret{F, "Opret", "Create", "Anlegen", "创建"};
// Unlike the register's Rediger, this has no ampersand, so the profile's Edit button has no
// shortcut letter. ProfilAnnuller does carry one.
inline constexpr MessageText ProfilRediger{F, "Redigér", "Edit", "Bearbeiten", "编辑"};
inline constexpr MessageText ProfilAnnuller{F, "&Annullér", "&Cancel", "&Abbrechen", "取消"};
// The shortcut letter is M in Danish, English and German. The caption names both destinations of
// the button, the register and the menu.
inline constexpr MessageText KartotekMenuKnap{F, "Kartotek/&Menu", "Book/&Menu", "Kartei/&Menü",
                                              "客户/菜单"};
// In German this repeats the 'z. Hd.:' text of Att above, so the two labels read alike in that
// language.
inline constexpr MessageText Ved{F, "v/:", "c/o:", "z. Hd.:", "联系人："};
inline constexpr MessageText Tlf12{F, "evt..Tlf 1/2", "opt. Phone 1/2", "ggf. Tel. 1/2",
                                   "电话 1/2"};
inline constexpr MessageText EvtEmail{F, "evt.: Email", "opt.: Email", "ggf.: E-Mail", "电子邮件"};
inline constexpr MessageText EvtInternet{F, "evt.: Internet", "opt.: Internet", "ggf.: Internet",
                                         "网址"};
inline constexpr MessageText EvtFax{F, "evt.: fax", "opt.: fax", "ggf.: Fax", "传真"};
inline constexpr MessageText KontiOplysninger{
    F, "Oplysninger om Konti / betalingsforhold:", "Accounts / terms of payment:",
    "Konten / Zahlungsbedingungen:", "账户/付款信息："};
// Four numbered free-text captions that differ only in their digit.
inline constexpr MessageText Tekst1{F, "Tekst 1", "Text 1", "Text 1", "文本 1"};
inline constexpr MessageText Tekst2{F, "Tekst 2", "Text 2", "Text 2", "文本 2"};
inline constexpr MessageText Tekst3{F, "Tekst 3", "Text 3", "Text 3", "文本 3"};
inline constexpr MessageText Tekst4{F, "Tekst 4", "Text 4", "Text 4", "文本 4"};
// In Danish the hint names the Danish tax authority; the other languages use a generic wording.
inline constexpr MessageText RegistreringHint{F, "Registrering hos Told & Skat",
                                              "Registration with the tax authorities",
                                              "Registrierung beim Finanzamt", "税务登记"};
inline constexpr MessageText Fodnote{F, "Fodnote:", "Footnote:", "Fußnote:", "脚注："};
inline constexpr MessageText Notat{F, "Notat:", "Notes:", "Notizen:", "备注："};
inline constexpr MessageText SidsteFakturanr{
    F, "Sidst anvendte fakturanr.:", "Last invoice no. used:", "Zuletzt verwendete Rechnungsnr.:",
    "最后使用的发票编号："};
// The heading over the creditor number and registration fields used to print the OCR line on giro
// cards.
inline constexpr MessageText OcrOverskrift{
    F, "Oplysninger til OCR linie (Girokort):", "Information for the OCR line (giro card):",
    "Angaben für die OCR-Zeile (Zahlschein):", "OCR 行信息（转账卡）："};
inline constexpr MessageText CvrNr{F, "CVR/SE-nr.:", "CVR/SE no.:", "CVR/SE-Nr.:", "CVR/SE 号："};
inline constexpr MessageText Kreditornr{
    F, "Kreditornr.:", "Creditor no.:", "Kreditorennr.:", "债权人编号："};
inline constexpr MessageText IndsaetLogo{F, "Indsæt logo", "Insert logo", "Logo einfügen",
                                         "插入徽标"};
inline constexpr MessageText FjernLogo{F, "Fjern logo", "Remove logo", "Logo entfernen",
                                       "删除徽标"};
// The three dots follow the usual convention for a button that opens a dialog, here the font
// choice.
inline constexpr MessageText Skrift{F, "Skrift...", "Font...", "Schrift...", "字体..."};
// The labels of the logo's four placement fields, which CompanyProfilePage keeps as top_, left_,
// height_ and width_.
inline constexpr MessageText LogoFraTop{
    F, "Logo fra top:", "Logo from top:", "Logo von oben:", "徽标距顶部："};
inline constexpr MessageText LogoFraVenstre{
    F, "Logo fra venstre:", "Logo from left:", "Logo von links:", "徽标距左侧："};
inline constexpr MessageText LogoHoejde{F, "Højde:", "Height:", "Höhe:", "高度："};
inline constexpr MessageText LogoBredde{F, "Bredde:", "Width:", "Breite:", "宽度："};
// The caption of the fit_ check box beside the logo size fields.
inline constexpr MessageText Tilpas{F, "Tilpas", "Fit", "Anpassen", "适应"};
// The caption of the profile page's amount transfer, whose input is the amount_ field labelled by
// Beloeb.
inline constexpr MessageText IndsaetBeloeb{F, "Indsæt beløb", "Insert amount", "Betrag einfügen",
                                           "插入金额"};
inline constexpr MessageText Beloeb{F, "Beløb:", "Amount:", "Betrag:", "金额："};
// The status bar after a save: "Sidst gemt d. " + date + ",   " + "kl." + " " + time + "   ".
inline constexpr MessageText SidstGemt{F, "Sidst gemt d. ", "Last saved ",
                                       "Zuletzt gespeichert am ", "最后保存于 "};
// For example, in English the saved line reads 'Last saved ' + date + ',   at ' + time + '   '.
inline constexpr MessageText Kl{F, "kl.", "at", "um", "时间"};

// The phone book.
inline constexpr MessageText Firma{F, "Firma:", "Company:", "Firma:", "公司："};
// Only the phone book has a private phone label; the account fields use TlfFirma and Mobil.
inline constexpr MessageText TlfPrivat{
    F, "Tlf. privat:", "Phone private:", "Tel. privat:", "私人电话："};
// In Danish this differs from the profile's 'Notat:', although both read 'Notes:' in English.
inline constexpr MessageText Noter{F, "Noter:", "Notes:", "Notizen:", "备注："};

} // namespace kolbrix::caption::reg
