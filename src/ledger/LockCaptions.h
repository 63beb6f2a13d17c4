/*
 * Holds the two-language texts for closing the books up to a date: the refusal when a date lies in
 * the closed period, the refusal to move the lock date back, the confirming question, the status
 * and command captions, and the two audit column headings. Each entry pairs a Danish and an
 * English text under the same choice L, with %1 and %2 left for the caller to fill.
 */
#pragma once

#include "core/Messages.h"

// The texts of the period lock ("Bogført til og med") and of the audit columns.
namespace kolbrix::caption::lock
{

// Every text in this namespace takes this one choice, so changing it here changes all of them at
// once.
inline constexpr Choice L = Choice::TwoWay;

// %1 the lock date, %2 the refused date.
inline constexpr MessageText PeriodeLaast{
    L,
    "Regnskabet er bogført til og med %1. Datoen %2 ligger i den lukkede periode: der kan ikke "
    "bogføres, rettes, importeres eller betales med den. Der er intet ændret.",
    "The books are closed up to and including %1. The date %2 lies in the closed period: "
    "nothing can be posted, edited, imported or paid with it. Nothing was changed."};
// %1 the lock date, %2 the date asked for.
inline constexpr MessageText LaasTilbage{
    L,
    "Regnskabet er allerede bogført til og med %1. En lukket periode åbnes ikke igen, så "
    "datoen kan ikke flyttes tilbage til %2.",
    "The books are already closed up to and including %1. A closed period is not opened again, "
    "so the date cannot move back to %2."};
// %1 the date.
inline constexpr MessageText LaasSpoergsmaal{
    L,
    "Skal regnskabet låses til og med %1?\nDerefter kan der ikke bogføres, rettes, importeres "
    "eller betales med en dato i perioden.",
    "Shall the books be closed up to and including %1?\nAfterwards nothing can be posted, "
    "edited, imported or paid with a date in the period."};
inline constexpr MessageText BogfoertTilOgMed{L, "Bogført til og med: %1",
                                              "Closed up to and including: %1"};
inline constexpr MessageText IngenLaas{L, "Ingen lukket periode", "No closed period"};
inline constexpr MessageText LaasPeriodenSB{L, "Lås perioden...", "Close the period..."};
inline constexpr MessageText Registreret{L, "Registreret", "Registered"};
inline constexpr MessageText Bruger{L, "Bruger", "User"};

} // namespace kolbrix::caption::lock
