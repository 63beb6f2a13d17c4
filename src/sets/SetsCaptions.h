#pragma once

#include "core/Messages.h"

// The captions and notices of the backup list, the set list, the banner shown while working
// in a backup, and the reset window's own checks. German and Chinese fall back to English.
namespace kolbrix::caption::sets
{

inline constexpr Choice ST = Choice::FourWay;

// Columns.
inline constexpr MessageText ColSet{ST, "Regnskab", "Accounts"};
inline constexpr MessageText ColKind{ST, "Slags", "Kind"};
inline constexpr MessageText ColMade{ST, "Dato og tid", "Date and time"};
inline constexpr MessageText ColSize{ST, "Størrelse", "Size"};
inline constexpr MessageText ColFolder{ST, "Mappe", "Folder"};
inline constexpr MessageText ColName{ST, "Navn", "Name"};
inline constexpr MessageText ColPeriod{ST, "Periode", "Period"};
inline constexpr MessageText ColChanged{ST, "Sidst ændret", "Last changed"};

// What made a backup.
inline constexpr MessageText KindDated{ST, "Dagens backup (automatisk)",
                                       "Daily backup (automatic)"};
inline constexpr MessageText KindFixed{ST, "Fast backup ($Kolbrix BackUp)",
                                       "Fixed backup ($Kolbrix BackUp)"};
inline constexpr MessageText KindNamed{ST, "Navngivet backup", "Named backup"};
inline constexpr MessageText KindBeforeReset{ST, "Før nulstilling", "Before reset"};
inline constexpr MessageText KindBeforeRestore{ST, "Før hentning", "Before restore"};
inline constexpr MessageText KindDeleted{ST, "Slettet regnskab", "Deleted accounts"};
inline constexpr MessageText KindOffsite{ST, "Fjernbackup", "Offsite backup"};
inline constexpr MessageText KindChosen{ST, "Valgt mappe eller arkiv", "Chosen folder or archive"};

// The backup list.
inline constexpr MessageText BackupListLabel{
    ST, "Vælg den sikkerhedskopi, der skal hentes (nyeste først):",
    "Choose the backup to restore (newest first):"};
inline constexpr MessageText NoBackups{
    ST, "Der er ingen sikkerhedskopier endnu. Vælg en mappe med \"Gennemse...\".",
    "There are no backups yet. Choose a folder with \"Browse...\"."};
inline constexpr MessageText RestoreOver{ST, "&Hent over det aktive regnskab",
                                         "&Restore over the active accounts"};
inline constexpr MessageText WorkInBackup{ST, "&Arbejd i sikkerhedskopien", "&Work in the backup"};
inline constexpr MessageText Browse{ST, "&Gennemse...", "&Browse..."};
inline constexpr MessageText FromArchive{ST, "Fra &zip-arkiv...", "From &zip archive..."};
inline constexpr MessageText ArchiveFilter{ST, "Sikkerhedskopi (*.zip)", "Backup (*.zip)"};
inline constexpr MessageText Cancel{ST, "Fortryd", "Cancel"};

// The set list ("Skift regnskab...").
inline constexpr MessageText SetListTitle{ST, "Skift regnskab", "Change accounts"};
inline constexpr MessageText SetListLabel{
    ST, "Vælg det regnskab, du vil arbejde i:", "Choose the accounts to work in:"};
inline constexpr MessageText ActiveMark{ST, " (aktivt)", " (active)"};
inline constexpr MessageText SwitchToChosen{ST, "&Skift til det valgte", "&Switch to the chosen"};
inline constexpr MessageText OtherFolder{ST, "&Anden mappe...", "&Other folder..."};

// Working in a backup.
// %1 the backup's folder name.
inline constexpr MessageText WorkingInBackup{ST, "Du arbejder i en sikkerhedskopi: %1",
                                             "You are working in a backup: %1"};
inline constexpr MessageText BackToSet{ST, "&Tilbage til regnskabet", "&Back to the accounts"};
// %1 the folder of the set to go back to.
inline constexpr MessageText BackToSetTip{ST, "Tilbage til regnskabet i mappen \"%1\"",
                                          "Back to the accounts in the folder \"%1\""};

// The reset window.
inline constexpr MessageText EquityMissing{
    ST, "Skriv nummeret på den statuskonto, der skal modtage årets resultat.",
    "Type the number of the balance account that takes the result of the year."};

// Moving a set between a folder and a server. %1 the set's folder.
inline constexpr MessageText MoveAlreadyOnServer{
    ST, "Regnskabet i \"%1\" ligger allerede på en server.",
    "The set in \"%1\" is on a server already."};
inline constexpr MessageText MoveNotOnServer{ST, "Regnskabet i \"%1\" ligger ikke på en server.",
                                             "The set in \"%1\" is not on a server."};

} // namespace kolbrix::caption::sets
