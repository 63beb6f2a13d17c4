/*
 * Holds the captions of the print settings dialog and its panels as MessageText constants, each
 * with a Danish and an English text followed by two empty texts. The boxes and the dialog pass
 * them to kolbrix::tr with the chosen language.
 */
#pragma once

#include "core/Captions.h"

// The captions of "Udskriftsstyring" and its panels.
namespace kolbrix::caption::printsettings
{

inline constexpr MessageText Title{F, "Udskriftsstyring", "Print settings", "", ""};
// The ampersand marks the button's Alt shortcut letter in Qt, and the two languages mark different
// letters: U in Danish, A in English.
inline constexpr MessageText Udfoer{F, "&Udfør / Gem", "&Apply / Save", "", ""};
inline constexpr MessageText Luk{F, "&Luk", "&Close", "", ""};
inline constexpr MessageText Opdater{F, "&Opdatér udskrift", "&Refresh", "", ""};
inline constexpr MessageText Standard{F, "Standard-design", "Standard design", "", ""};
inline constexpr MessageText Giro{F, "FI-design", "FI design", "", ""};
inline constexpr MessageText Top{F, "Top", "Top", "", ""};
inline constexpr MessageText Venstre{F, "Venstre", "Left", "", ""};
inline constexpr MessageText Font{F, "Font", "Font", "", ""};
inline constexpr MessageText OcrFont{F, "OCR font", "OCR font", "", ""};
inline constexpr MessageText Farve{F, "Farve", "Colour", "", ""};
inline constexpr MessageText Indsaet{F, "Indsæt", "Insert", "", ""};
inline constexpr MessageText Fjern{F, "Fjern", "Remove", "", ""};
inline constexpr MessageText Tilpas{F, "Tilpas", "Fit", "", ""};
inline constexpr MessageText BrugFeltstreger{F, "Brug Feltstreger", "Use field lines", "", ""};
inline constexpr MessageText VisBilleder{F, "Vis indsatte billeder", "Show inserted pictures", "",
                                         ""};
// This caption and Feltfarve name the two sides of the single fieldColours flag, so choosing one
// means leaving the other.
inline constexpr MessageText Billeddesign{F, "Brug billeddesign", "Use picture design", "", ""};
inline constexpr MessageText Feltfarve{F, "Brug feltfarvedesign", "Use coloured fields", "", ""};
// These two label the buttons that set "ocract.inf" on or off; GiroBox enables just one of them at
// a time.
inline constexpr MessageText AktiverOcr{F, "Aktivér OCR", "Activate OCR", "", ""};
inline constexpr MessageText DeaktiverOcr{F, "Deaktivér OCR", "Deactivate OCR", "", ""};
inline constexpr MessageText Beregn{F, "Beregn", "Calculate", "", ""};
inline constexpr MessageText EgneData{F, "Egne data", "Own data", "", ""};
inline constexpr MessageText Bemaerk{F, "Bemærkninger", "Remarks", "", ""};
inline constexpr MessageText Kreditor{F, "Kreditornr.", "Creditor no.", "", ""};
inline constexpr MessageText Korttype{F, "Korttype", "Card type", "", ""};
inline constexpr MessageText BetalingsId{F, "Betalings-ID", "Payment ID", "", ""};
inline constexpr MessageText Fakturanr{F, "Fakturanr.", "Invoice no.", "", ""};
inline constexpr MessageText Kontonr{F, "Kontonr.", "Account no.", "", ""};
inline constexpr MessageText Type{F, "Type", "Type", "", ""};
// "%1" is a placeholder that the caller fills with the picture's number through arg.
inline constexpr MessageText Billede{F, "Billede %1", "Picture %1", "", ""};
inline constexpr MessageText Tekster{F, "Tekster på udskriften", "Printed captions", "", ""};
inline constexpr MessageText Fonte{F, "Fonte og farver", "Fonts and colours", "", ""};
// Used as the tooltip of the preview label in the dialog.
inline constexpr MessageText Hint{F, "Klik på billedet og flyt det med musen.",
                                  "Click the picture and move it with the mouse.", "", ""};

} // namespace kolbrix::caption::printsettings
