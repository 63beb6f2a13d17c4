/*
 * Declares the fixed captions of the letter window as compile-time MessageText constants. Each one
 * carries four texts, in the order Danish, English, German and Chinese, chosen through the
 * four-way choice LF. They cover the record buttons, the list and search controls, the address and
 * subject labels, the two body formats, the standard-text panel and the output buttons.
 */
#pragma once

#include "core/Messages.h"

// The fixed captions of the letter window.
namespace kolbrix::caption
{

// Every caption below passes LF followed by four texts in the same language order.
inline constexpr Choice LF = Choice::FourWay;

inline constexpr MessageText BrevTitle{LF, "Breve", "Letters", "Briefe", "信函"};
// An ampersand marks the next letter as the widget's keyboard mnemonic, and each language places
// it on its own letter, e.g. "&Opret ny" and "&New".
inline constexpr MessageText BrevOpretNy{LF, "&Opret ny", "&New", "&Neu", "新建"};
inline constexpr MessageText BrevRediger{LF, "&Redigér", "&Edit", "&Bearbeiten", "编辑"};
inline constexpr MessageText BrevGem{LF, "&Gem", "&Save", "&Speichern", "保存"};
inline constexpr MessageText BrevAnnuller{LF, "&Annullér", "&Cancel", "&Abbrechen", "取消"};
inline constexpr MessageText BrevSlet{LF, "&Slet", "&Delete", "&Löschen", "删除"};
// These two captions put the mnemonic inside the word, as in "Forrig&e" and "N&æste", so that they
// differ from the access keys of the other buttons on the bar.
inline constexpr MessageText BrevForrige{LF, "Forrig&e", "Previo&us", "&Zurück", "上一个"};
inline constexpr MessageText BrevNaeste{LF, "N&æste", "Ne&xt", "&Weiter", "下一个"};
inline constexpr MessageText BrevKartotek{LF, "Kartotek/&Menu", "Register/&Menu", "Kartei/&Menü",
                                          "档案/菜单"};
inline constexpr MessageText BrevAfslut{LF, "Afslut", "Exit", "Beenden", "退出"};
inline constexpr MessageText BrevVisOversigt{LF, "Vis brevoversigt", "Show letter list",
                                             "Briefliste zeigen", "显示信函列表"};
inline constexpr MessageText BrevSoegEmne{
    LF, "Søg emne:", "Find subject:", "Betreff suchen:", "搜索主题："};
// Used as a table column heading, so unlike the form labels "Til:" and the subject label it has no
// colon.
inline constexpr MessageText BrevKontonr{LF, "Kontonr", "Account no.", "Kontonr.", "账号"};
inline constexpr MessageText BrevFirmanavn{LF, "Firmanavn", "Company name", "Firmenname",
                                           "公司名称"};
inline constexpr MessageText BrevEmne{LF, "Emne", "Subject", "Betreff", "主题"};
inline constexpr MessageText BrevTil{LF, "Til:", "To:", "An:", "收件人："};
inline constexpr MessageText BrevEmneSoegeord{
    LF, "Emne (internt søgeord):", "Subject (internal search word):",
    "Betreff (internes Suchwort):", "主题（内部搜索词）："};
inline constexpr MessageText BrevBlandet{LF, "Blandet tekstformat", "Mixed text format",
                                         "Gemischtes Textformat", "混合文本格式"};
inline constexpr MessageText BrevBilled{LF, "Billedformat", "Picture format", "Bildformat",
                                        "图片格式"};
inline constexpr MessageText BrevStdTekster{LF, "Standardtekster", "Standard texts",
                                            "Standardtexte", "标准文本"};
inline constexpr MessageText BrevIndsaet{LF, "Indsæt", "Insert", "Einfügen", "插入"};
inline constexpr MessageText BrevNyTekst{LF, "Ny tekst", "New text", "Neuer Text", "新文本"};
inline constexpr MessageText BrevGemTekst{LF, "Gem tekst", "Save text", "Text speichern",
                                          "保存文本"};
inline constexpr MessageText BrevSletTekst{LF, "Slet tekst", "Delete text", "Text löschen",
                                           "删除文本"};
inline constexpr MessageText BrevLuk{LF, "Luk", "Close", "Schließen", "关闭"};
inline constexpr MessageText BrevTekstOverskrift{LF, "Overskrift:", "Title:", "Titel:", "标题："};
inline constexpr MessageText BrevWord{LF, "Åbn i &tekstbehandling", "Open in &word processor",
                                      "In &Textverarbeitung öffnen", "在文字处理程序中打开"};
// The trailing space in each language is part of the caption text.
inline constexpr MessageText BrevAtt{LF, "Att.: ", "Attn.: ", "z. Hd.: ", "收件人："};
inline constexpr MessageText BrevUdskriv{LF, "&Udskriv", "&Print", "&Drucken", "打印"};
inline constexpr MessageText BrevPdf{LF, "Gem som &PDF", "Save as &PDF", "Als &PDF speichern",
                                     "另存为PDF"};
inline constexpr MessageText BrevEmail{LF, "Send som e-&mail", "Send by e-&mail",
                                       "Per E-&Mail senden", "通过电子邮件发送"};

} // namespace kolbrix::caption
