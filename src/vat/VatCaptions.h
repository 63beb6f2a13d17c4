#pragma once

#include "core/Messages.h"

// The fixed texts of the VAT-rate dialog: Danish, and English when the interface language is
// English.
namespace kolbrix::caption
{

inline constexpr MessageText MomsprocentTitle{Choice::TwoWay, "   Momsprocent", "   VAT percent"};
inline constexpr MessageText MomsAfslut{Choice::TwoWay, "&Afslut", "Close"};
inline constexpr MessageText MomsRediger{Choice::TwoWay, "Redigér", "Edit"};
inline constexpr MessageText MomsGem{Choice::TwoWay, "Gem", "Save"};
inline constexpr MessageText MomsAnnuller{Choice::TwoWay, "Annullér", "Cancel"};
inline constexpr MessageText MomsSalesLabel{
    Choice::TwoWay, "Den nuværende momsprocent for den udgående moms (salgsmoms) er sat til:",
    "The present VAT-percent for outgoing VAT (sales VAT) is:"};
inline constexpr MessageText MomsPurchaseLabel{
    Choice::TwoWay, "Den nuværende momsprocent for den indgående moms (købsmoms) er sat til:",
    "The present VAT-percent for incoming VAT (purchase VAT) is:"};
inline constexpr MessageText MomsProcent{Choice::TwoWay, "procent", "percent"};
inline constexpr MessageText MomsRule{
    Choice::TwoWay,
    "Såfremt en konto ikke indeholder en momssats, bruger  systemet  automatisk  disse  satser:",
    "If an account doesn´t have any VAT, the system will automatically use these rates:"};
// Panel 0 while editing.
inline constexpr MessageText MomsStatusEdit{Choice::TwoWay, "Redigér", "Edit"};
// Panel 1: %1 the date, %2 the time of the last save. Shown in Danish when the dialog opens.
inline constexpr MessageText MomsSavedAt{Choice::TwoWay, " Sidst gemt d.  %1,    kl. %2",
                                         " Last saved d.  %1,    kl. %2"};

// The finance tab shows the sales rate between these two.
inline constexpr MessageText MomsRegistered{
    Choice::TwoWay, "Moms procenten er registreret til:", "The VAT percentage is registered as:"};
inline constexpr MessageText MomsProcentAfter{Choice::TwoWay, "Procent", "Percent"};

} // namespace kolbrix::caption
