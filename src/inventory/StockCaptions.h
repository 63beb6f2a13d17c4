/*
 * Holds the translatable captions as inline constexpr MessageText values, each built from the
 * shared choice SF followed by a Danish, an English and a German text, and for a few a Chinese
 * one. The stock window, the bulk dialog and the pick list look them up through kolbrix::tr in the
 * session's language; nothing here is computed. An "&" marks the keyboard mnemonic letter in Qt's
 * usual way, and %1 or %2 are placeholders that the caller fills in.
 */
#pragma once

#include "core/Messages.h"

// The fixed captions of the stock window, its bulk window and the item pick list in the four
// languages. An empty German or Chinese caption shows the English one.
namespace kolbrix::caption
{

// Every caption in the file is built with this one choice, so it is set in a single place.
inline constexpr Choice SF = Choice::FourWay;

// Carries a fourth text, which few entries below do.
inline constexpr MessageText LagerTitle{SF, "Varelager", "Inventory", "Lager", "库存"};

// Fields (and grid columns where the grid names them the same).
inline constexpr MessageText LagerVarenummer{SF, "Varenummer", "Item number", "Artikelnummer"};
// Together with LagerVarenummer above, this also heads the number and description columns of the
// invoice window's pick list.
inline constexpr MessageText LagerVarebeskrivelse{SF, "Varebeskrivelse", "Item description",
                                                  "Artikelbeschreibung"};
// The sales pick list shows this same price, but under the heading VareValgStkPris.
inline constexpr MessageText LagerNettopris{SF, "Nettopris", "Net price", "Nettopreis"};
// Also heads the price column of the pick list for purchase documents.
inline constexpr MessageText LagerIndkoebspris{SF, "Indkøbspris", "Purchase price",
                                               "Einkaufspreis"};
inline constexpr MessageText LagerMarkup{SF, "Markup i %", "Markup in %", "Aufschlag in %"};
inline constexpr MessageText LagerSalgspris{SF, "Salgspris (incl. moms)", "Sales price (incl. VAT)",
                                            "Verkaufspreis (inkl. MwSt.)"};
inline constexpr MessageText LagerFoersteIndkoeb{SF, "Første indkøbspris", "First purchase price",
                                                 "Erster Einkaufspreis"};
inline constexpr MessageText LagerAendring{SF, "Ændring i procent", "Change in percent",
                                           "Änderung in Prozent"};
inline constexpr MessageText LagerIndkoebtAntal{SF, "Indkøbt antal", "Quantity bought",
                                                "Eingekaufte Menge"};
// Ends with a colon because it stands before a value, unlike most field captions here.
inline constexpr MessageText LagerLavVed{
    SF, "Lav varebeholdning ved:", "Low stock at:", "Niedriger Bestand bei:"};
inline constexpr MessageText LagerAntalNu{SF, "Antal nu", "Quantity now", "Bestand jetzt"};
inline constexpr MessageText LagerQuick{SF, "Quick nummer", "Quick number", "Schnellnummer"};
inline constexpr MessageText LagerLeverandoer{SF, "Leverandør", "Supplier", "Lieferant"};
inline constexpr MessageText LagerEnhed{SF, "Enhed", "Unit", "Einheit"};
inline constexpr MessageText LagerKontoSalg{SF, "Kontonummer, Salg", "Account number, sales",
                                            "Kontonummer, Verkauf"};
inline constexpr MessageText LagerKontoKoeb{SF, "Kontonummer, Køb", "Account number, purchase",
                                            "Kontonummer, Einkauf"};
// Pairs with LagerRabatPct as the threshold and percent of a quantity discount.
inline constexpr MessageText LagerRabatVed{SF, "Mængderabat ved", "Quantity discount at",
                                           "Mengenrabatt ab"};
inline constexpr MessageText LagerRabatPct{SF, "Rabat %", "Discount %", "Rabatt %"};
inline constexpr MessageText LagerFlereRabat{SF, "Flere rabatsatser", "More discount rates",
                                             "Weitere Rabattsätze"};
inline constexpr MessageText LagerTilfoejAntal{SF, "Tilføj antal", "Add quantity",
                                               "Menge hinzufügen"};
// The leading blanks are part of the label as it stands beside the quantity.
inline constexpr MessageText LagerLavBeholdning{SF, "              Lav beholning",
                                                "              Low stock",
                                                "              Niedriger Bestand"};

// Grid-only captions.
inline constexpr MessageText LagerColInclMoms{SF, "Pris incl.moms", "Price incl. VAT",
                                              "Preis inkl. MwSt."};
// A shorter form of LagerLavVed, as the two following are of the discount captions.
inline constexpr MessageText LagerColLavVed{SF, "Lav ved", "Low at", "Niedrig bei"};
inline constexpr MessageText LagerColRabatVed{SF, "Rabat ved", "Discount at", "Rabatt ab"};
inline constexpr MessageText LagerColRabatprocent{SF, "Rabatprocent", "Discount percent",
                                                  "Rabattprozent"};

// Commands.
inline constexpr MessageText LagerOpretNy{SF, "&Opret ny", "&Create new", "&Neu anlegen"};
// The mnemonics of these eight commands differ within each language: Danish O R G A S E Æ M,
// English C E S A D O X M, German N B S A L V Ä M.
inline constexpr MessageText LagerRediger{SF, "&Redigér", "&Edit", "&Bearbeiten"};
inline constexpr MessageText LagerGem{SF, "&Gem", "&Save", "&Speichern"};
// English puts the mnemonic on the a because C already belongs to "&Create new".
inline constexpr MessageText LagerAnnuller{SF, "&Annullér", "C&ancel", "&Abbrechen"};
inline constexpr MessageText LagerSlet{SF, "&Slet", "&Delete", "&Löschen"};
// The mnemonic sits inside the word here so that it stays free among the commands; in German it
// moves to V.
inline constexpr MessageText LagerForrige{SF, "Forrig&e", "Previ&ous", "&Vorherige"};
inline constexpr MessageText LagerNaeste{SF, "N&æste", "Ne&xt", "N&ächste"};
inline constexpr MessageText LagerKartotek{SF, "Kartotek/&Menu", "Register/&Menu", "Kartei/&Menü"};
inline constexpr MessageText LagerMarkerAlt{SF, "Marker alt", "Mark all", "Alle markieren"};
inline constexpr MessageText LagerProcentaendring{
    SF, "Procentændring:", "Percentage change:", "Prozentänderung:"};
inline constexpr MessageText LagerUdfoer{SF, "Udfør", "Execute", "Ausführen"};
// Button text; the menu has its own entries further down, LagerImporterVarelager and
// LagerOpdaterImportMenu.
inline constexpr MessageText LagerImporter{SF, "Importér", "Import", "Importieren"};
// Capitalises "Import" in Danish, while the menu entry LagerOpdaterImportMenu does not.
inline constexpr MessageText LagerOpdaterImport{SF, "Opdatér Import", "Update import",
                                                "Import aktualisieren"};
// Short button forms of the menu's LagerSortNummer and LagerSortBeskrivelse.
inline constexpr MessageText LagerSorterNr{SF, "Sortér: Nr", "Sort: No.", "Sortieren: Nr."};
inline constexpr MessageText LagerSorterBeskriv{SF, "Sortér: Beskriv.", "Sort: Descr.",
                                                "Sortieren: Beschr."};
inline constexpr MessageText LagerSoegNummer{
    SF, "Søg pris på nummer:", "Find price by number:", "Preis nach Nummer suchen:"};
// Starts in lower case in every language.
inline constexpr MessageText LagerSoegBeskrivelse{SF,
                                                  "beskrivelse:", "description:", "Beschreibung:"};
inline constexpr MessageText LagerVisLeverandoer{
    SF, "Vis leverandør:", "Show supplier:", "Lieferant zeigen:"};
inline constexpr MessageText LagerStandardMarkup{SF, "Standard", "Default", "Standard"};
// The longer text paired with LagerStandardMarkup.
inline constexpr MessageText LagerStandardMarkupTip{SF, "Brug den nuværende markup som standard",
                                                    "Use the current markup as the default",
                                                    "Aktuellen Aufschlag als Standard verwenden"};
inline constexpr MessageText LagerLagerliste{SF, "Lagerliste", "Stock list", "Lagerliste"};
inline constexpr MessageText LagerKommerSenere{SF, "Kommer senere", "Coming later", "Kommt später"};

// The menu "Speciel".
inline constexpr MessageText LagerSpeciel{SF, "Speciel", "Special", "Spezial", "特殊"};
// The entries of the "Speciel" menu follow, through LagerSletHele.
inline constexpr MessageText LagerAutoStyring{SF, "Brug automatisk lagerstyring",
                                              "Use automatic stock control",
                                              "Automatische Lagerführung verwenden"};
inline constexpr MessageText LagerSortNummer{SF, "Sortér efter varenummer", "Sort by item number",
                                             "Nach Artikelnummer sortieren"};
inline constexpr MessageText LagerSortBeskrivelse{SF, "Sortér efter varebeskrivelse",
                                                  "Sort by item description",
                                                  "Nach Artikelbeschreibung sortieren"};
// Opens the bulk window, whose own title is JusteringTitle; the double blank before "osv"/"etc" is
// in all three texts.
inline constexpr MessageText LagerJuster{SF, "Justér indkøbspris, fortjeneste  osv...",
                                         "Adjust purchase price, profit  etc...",
                                         "Einkaufspreis, Gewinn  usw. anpassen..."};
inline constexpr MessageText LagerImporterVarelager{SF, "Importér varelager", "Import inventory",
                                                    "Lager importieren"};
inline constexpr MessageText LagerOpdaterImportMenu{SF, "Opdatér import", "Update import",
                                                    "Import aktualisieren"};
// Leads to the two questions and the messages that follow.
inline constexpr MessageText LagerSletHele{SF, "Slet hele varelageret",
                                           "Delete the whole inventory", "Gesamtes Lager löschen"};

// "Slet hele varelageret": the two questions, the refusal and the result.
inline constexpr MessageText LagerSletHeleSpm1{SF, "Skal HELE varelageret slettes ?",
                                               "Shall the WHOLE inventory be deleted ?",
                                               "Soll das GESAMTE Lager gelöscht werden ?"};
// Asked only as a second question, after LagerSletHeleSpm1.
inline constexpr MessageText LagerSletHeleSpm2{
    SF, "Er du sikker på at HELE varelageret skal slettes ?",
    "Are you sure the WHOLE inventory shall be deleted ?",
    "Sind Sie sicher, dass das GESAMTE Lager gelöscht werden soll ?"};
// %1 the documents, one a line (at most ten, then "...").
inline constexpr MessageText LagerSletHeleBrugt{
    SF,
    "Varelageret slettes ikke: disse dokumenter, der ikke er bogført, bruger varer fra "
    "lageret:\n%1\nBogfør eller slet dokumenterne, eller fjern varerne fra deres linier, og "
    "prøv igen.",
    "The inventory is not deleted: these documents, not posted, use items of the inventory:\n%1"
    "\nPost or delete the documents, or remove the items from their lines, and try again.",
    "Das Lager wird nicht gelöscht: diese nicht gebuchten Belege verwenden Artikel des "
    "Lagers:\n%1\nBuchen oder löschen Sie die Belege, oder entfernen Sie die Artikel aus ihren "
    "Zeilen, und versuchen Sie es erneut."};
// %1 the number of items.
inline constexpr MessageText LagerSletHeleFaerdig{SF, "Varelageret er slettet (%1 varer).",
                                                  "The inventory was deleted (%1 items).",
                                                  "Das Lager wurde gelöscht (%1 Artikel)."};
// %1 the document's number, %2 the account number.
inline constexpr MessageText LagerDokFaktura{SF, "Faktura %1 (konto %2)", "Invoice %1 (account %2)",
                                             "Rechnung %1 (Konto %2)"};
// Same shape as LagerDokFaktura: %1 is the document's number and %2 its account, giving one line
// of the list that fills LagerSletHeleBrugt's %1.
inline constexpr MessageText LagerDokTilbud{SF, "Tilbud %1 (konto %2)", "Offer %1 (account %2)",
                                            "Angebot %1 (Konto %2)"};
inline constexpr MessageText LagerDokOrdre{SF, "Ordre %1 (konto %2)", "Order %1 (account %2)",
                                           "Auftrag %1 (Konto %2)"};
inline constexpr MessageText LagerDokKredit{
    SF, "Kreditnota %1 (konto %2)", "Credit note %1 (account %2)", "Gutschrift %1 (Konto %2)"};
// The two purchase kinds follow the four sales kinds above in the same "%1 (konto %2)" form.
inline constexpr MessageText LagerDokKoeb{SF, "Købsfaktura %1 (konto %2)",
                                          "Purchase invoice %1 (account %2)",
                                          "Eingangsrechnung %1 (Konto %2)"};
inline constexpr MessageText LagerDokKoebKredit{SF, "Købskreditnota %1 (konto %2)",
                                                "Purchase credit note %1 (account %2)",
                                                "Eingangsgutschrift %1 (Konto %2)"};

// The bulk window.
inline constexpr MessageText JusteringTitle{SF, "  Varelager justering", "  Inventory adjustment",
                                            "  Lageranpassung"};
// Title of the first bulk tab, paired with JusteringIndkoebTekst; that tab's execute button calls
// adjustPurchase.
inline constexpr MessageText JusteringIndkoeb{SF, "Indkøbspriser", "Purchase prices",
                                              "Einkaufspreise"};
inline constexpr MessageText JusteringIndkoebTekst{
    SF, "Justér indkøbspris med denne procent:", "Adjust the purchase price by this percent:",
    "Einkaufspreis um diesen Prozentsatz ändern:"};
// Second bulk tab; its execute button calls adjustMarkup with the percent typed.
inline constexpr MessageText JusteringFortjeneste{SF, "Fortjeneste", "Profit", "Gewinn"};
inline constexpr MessageText JusteringFortjenesteTekst{
    SF, "Indsæt denne procent i fortjeneste:", "Put this percent into the profit:",
    "Diesen Prozentsatz als Gewinn einsetzen:"};
// Third bulk tab; the typed unit is passed to adjustUnit.
inline constexpr MessageText JusteringEnhed{SF, "Enhed", "Unit", "Einheit"};
// The trailing dots belong to the label in all three languages.
inline constexpr MessageText JusteringEnhedTekst{SF, "Indsæt denne enhed. Stk/m......",
                                                 "Insert this unit. Pcs/m......",
                                                 "Diese Einheit einsetzen. Stk/m......"};
// Title of the help tab; it carries a Chinese text as well.
inline constexpr MessageText JusteringHjaelp{SF, "Hjælp", "Help", "Hilfe", "帮助"};
// Differs from LagerMarkerAlt only in the accent of the Danish text; the bulk dialog puts this one
// on each tab's mark-all button.
inline constexpr MessageText JusteringMarkerAlt{SF, "Markér alt", "Mark all", "Alle markieren"};
// The button names quoted in each language must match JusteringMarkerAlt and LagerUdfoer, for
// example "Markér alt" and "Udfør" in Danish.
inline constexpr MessageText JusteringHjaelpTekst{
    SF,
    "Markér de varer der skal ændres i varelagerets liste: klik med musen og hold Shift nede "
    "for en serie, Ctrl for enkelte rækker, eller brug \"Markér alt\". Skriv procenten eller "
    "enheden på fanebladet og klik \"Udfør\".",
    "Mark the items to change in the inventory list: click with the mouse holding Shift for a "
    "series, Ctrl for single rows, or use \"Mark all\". Type the percentage or the unit on the "
    "tab and click \"Execute\".",
    "Markieren Sie die zu ändernden Artikel in der Lagerliste: mit gedrückter Umschalttaste für "
    "eine Reihe, mit Strg für einzelne Zeilen, oder \"Alle markieren\". Prozentsatz oder Einheit "
    "eingeben und \"Ausführen\" klicken."};

// The item pick list of the invoice window.
inline constexpr MessageText VareValgTitle{SF, "Hent fra varelager", "Get from inventory",
                                           "Aus dem Lager holen"};
// Label of the pick list's filter field, set as that field's buddy.
inline constexpr MessageText VareValgSoeg{SF, "Søg:", "Search:", "Suchen:"};
// Price heading of the sales pick list; purchase lists use LagerIndkoebspris instead.
inline constexpr MessageText VareValgStkPris{SF, "StkPris", "Unit price", "Stückpreis"};

} // namespace kolbrix::caption
