/*
 * Holds pairs of Danish and English texts for the SAF-T export's menu entry, dialog, progress and
 * messages. The dialog turns each one into the user's language with tr.
 */
#pragma once

#include "core/Messages.h"

// The texts of the SAF-T export.
namespace kolbrix::caption::saft
{

// Every text below takes this one choice, so changing it here changes all of them at once.
inline constexpr Choice E = Choice::TwoWay;

inline constexpr MessageText MenuEntry{E, "SAF-T-fil til myndighederne...",
                                       "SAF-T file for the authorities..."};
inline constexpr MessageText Titel{E, "SAF-T Financial", "SAF-T Financial"};
inline constexpr MessageText FraDato{E, "Fra dato:", "From date:"};
inline constexpr MessageText TilDato{E, "Til dato:", "To date:"};
inline constexpr MessageText GemSom{E, "Gem SAF-T-filen som", "Save the SAF-T file as"};
// Shown in the progress dialog while writeSaft runs, beside the Annuller button that can stop it.
inline constexpr MessageText Skriver{E, "Skriver SAF-T-filen...", "Writing the SAF-T file..."};
inline constexpr MessageText Annuller{E, "Annullér", "Cancel"};
// Shown when the end date lies before the start date, or when either date is not valid.
inline constexpr MessageText PeriodeFejl{E, "Perioden slutter, før den begynder.",
                                         "The period ends before it begins."};
// %1 vouchers, %2 the file.
inline constexpr MessageText Skrevet{E, "%1 bilag er skrevet til %2.",
                                     "%1 vouchers were written to %2."};

} // namespace kolbrix::caption::saft
