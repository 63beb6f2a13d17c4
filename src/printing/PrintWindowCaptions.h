/*
 * Named caption texts for the printing menus, the quick-print set-up dialog, the main window's
 * print and colour entries and the list printouts, each a constexpr MessageText that kolbrix::tr
 * picks a language from. Every entry lists Danish, English and German texts in that order, then a
 * fourth field that is left empty throughout; several entries also leave the German text empty.
 * The constants hold no state and are only read by the dialogs and menus that show them.
 */
#pragma once

#include "core/Captions.h"

// The captions of the printing menus and dialogs.
namespace kolbrix::caption::printui
{

// An ampersand makes the following letter the menu's keyboard shortcut, so each language places
// its own; "&Udskriv..." marks U.
inline constexpr MessageText UdskrivDialog{F, "&Udskriv...", "&Print...", "&Drucken...", ""};
inline constexpr MessageText VisUdskrift{F, "&Vis udskrift", "Print pre&view", "&Vorschau", ""};
inline constexpr MessageText GemPdf{F, "Gem som &PDF...", "Save as &PDF...",
                                    "Als &PDF speichern...", ""};
inline constexpr MessageText HurtigPrint{F, "&Hurtig print", "&Quick print", "&Schnelldruck", ""};
inline constexpr MessageText Foelgeseddel{F, "&Følgeseddel", "&Delivery note", "&Lieferschein", ""};
// Used as a file dialog filter: the text before the parentheses is shown, and the pattern inside
// them limits the list to .pdf files.
inline constexpr MessageText PdfFilter{F, "PDF-filer (*.pdf)", "PDF files (*.pdf)",
                                       "PDF-Dateien (*.pdf)", ""};

// The quick-print set-up
inline constexpr MessageText OpsaetningHurtigPrint{F, " Opsætning af Hurtig Print",
                                                   " Quick print set-up", "", ""};
// The quick-print dialog shows this as a word-wrapped label above its three count fields.
inline constexpr MessageText HurtigPrintForklaring{
    F,
    "Hurtig print bruges til, at sende data direkte til printeren. Udskrivningen  er hurtigere "
    "og Word/Calc skal ikke åbnes.",
    "Quick print sends the data straight to the printer. Printing is faster and Word/Calc need "
    "not be opened.",
    "", ""};
// Prompts for the three count fields, shown above them in this order: originals, copies, delivery
// notes.
inline constexpr MessageText AntalOriginaler{F,
                                             "Indtast antallet af originaler, der skal udskrives:",
                                             "Enter the number of originals to print:", "", ""};
inline constexpr MessageText AntalKopier{F, "Indtast antallet af kopier, der skal udskrives:",
                                         "Enter the number of copies to print:", "", ""};
inline constexpr MessageText AntalFoelgesedler{
    F, "Indtast antallet af følgesedler, der skal udskrives:",
    "Enter the number of delivery notes to print:", "", ""};
// Captions of the quick-print dialog's two buttons: GemOgLuk runs the check and the save, and
// Annuller closes without saving.
inline constexpr MessageText GemOgLuk{F, "&Gem og Luk", "&Save and close", "", ""};
inline constexpr MessageText Annuller{F, "&Annuller", "&Cancel", "", ""};

// The main window's entries
inline constexpr MessageText Udskriftsstyring{F, "Udskriftsstyring", "Print settings",
                                              "Druckeinstellungen", ""};
inline constexpr MessageText FontEntry{F, "Font", "Font", "Schrift", ""};
// Unlike OpsaetningHurtigPrint, which titles the dialog, this menu text has no leading space.
inline constexpr MessageText OpsaetningHurtigPrintEntry{F, "Opsætning af Hurtig Print",
                                                        "Quick print set-up", "", ""};
// The colour entries: a background and three fields, top, middle and bottom.
inline constexpr MessageText Farver{F, "Farver", "Colours", "Farben", ""};
inline constexpr MessageText Baggrund{F, "Baggrund", "Background", "Hintergrund", ""};
inline constexpr MessageText Topfelt{F, "Topfelt", "Top field", "", ""};
inline constexpr MessageText Midterfelt{F, "Midterfelt", "Middle field", "", ""};
inline constexpr MessageText Bundfelt{F, "Bundfelt", "Bottom field", "", ""};

// Printing the overviews as lists
inline constexpr MessageText UdskrivOversigt{F, "&Udskriv", "&Print", "&Drucken", ""};
// Titles of the lists that the overviews print.
inline constexpr MessageText ListeSaldobalance{F, "Saldobalance", "Trial balance", "", ""};
inline constexpr MessageText ListeKontokort{F, "Kontokort", "Account card", "", ""};
inline constexpr MessageText ListeHovedkonti{F, "Hovedkonti", "Main accounts", "", ""};
inline constexpr MessageText ListeKunder{F, "Kundeliste", "Customer list", "", ""};
inline constexpr MessageText ListeLeverandoerer{F, "Leverandørliste", "Supplier list", "", ""};
inline constexpr MessageText ListeFinans{F, "Finanskonti", "Ledger accounts", "", ""};
inline constexpr MessageText ListeMoms{F, "Momsoversigt", "VAT overview", "", ""};
inline constexpr MessageText ListePosteringer{F, "Posteringsliste", "Posting list", "", ""};

} // namespace kolbrix::caption::printui
