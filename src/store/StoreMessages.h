/*
 * Catalog messages of the store, each in Danish, English and German, with %1 for a path and, where
 * present, %2 for a reason text. StoreError carries them and fills in the arguments.
 */
#pragma once

#include "shell/Messages.h"

// Messages of the data store. %1 is a path unless said otherwise.
namespace kolbrix::msg
{

// States that the file was left unchanged, and takes only the path.
inline constexpr MessageText NotADatabase{
    Choice::FourWay,
    "Filen \"%1\" er ikke en database, som Moradel kan læse. Filen er ikke ændret.",
    "The file \"%1\" is not a database Moradel can read. The file has not been changed.",
    "Die Datei \"%1\" ist keine Datenbank, die Moradel lesen kann. Die Datei wurde nicht "
    "geändert."};
// %2 is the reason the open failed, placed after the colon.
inline constexpr MessageText CannotOpenDatabase{
    Choice::FourWay, "Databasen \"%1\" kan ikke åbnes: %2",
    "The database \"%1\" cannot be opened: %2",
    "Die Datenbank \"%1\" kann nicht geöffnet werden: %2"};
// The upgrade steps throw this with the data folder as %1 when a marker file cannot be written.
inline constexpr MessageText FolderNotWritable{
    Choice::FourWay,
    "Der kan ikke skrives i mappen \"%1\". Kontrollér rettighederne og den ledige plads på "
    "disken. Intet er ændret.",
    "The folder \"%1\" cannot be written to. Check the permissions and the free space on the "
    "disk. Nothing has been changed.",
    "In den Ordner \"%1\" kann nicht geschrieben werden. Prüfen Sie die Rechte und den freien "
    "Platz auf der Festplatte. Nichts wurde geändert."};
// Unlike FolderNotWritable, it does not claim that nothing was changed.
inline constexpr MessageText CannotCreateFolder{
    Choice::FourWay,
    "Mappen \"%1\" kan ikke oprettes. Kontrollér rettighederne og den ledige plads på disken.",
    "The folder \"%1\" cannot be created. Check the permissions and the free space on the disk.",
    "Der Ordner \"%1\" kann nicht angelegt werden. Prüfen Sie die Rechte und den freien Platz "
    "auf der Festplatte."};
// %2 is a second text shown after the colon.
inline constexpr MessageText DatabaseError{Choice::FourWay, "Databasefejl i \"%1\": %2",
                                           "Database error in \"%1\": %2",
                                           "Datenbankfehler in \"%1\": %2"};
// %1 is a folder here, not a file.
inline constexpr MessageText NotASet{Choice::FourWay, "Mappen \"%1\" indeholder ikke et regnskab.",
                                     "The folder \"%1\" does not hold a set of accounts.",
                                     "Der Ordner \"%1\" enthält keine Buchhaltung."};
// A notice after recovery rather than a failure: the counters were rebuilt from the stored data,
// and only %1 is filled.
inline constexpr MessageText CountersLost{
    Choice::FourWay,
    "Tællertabellen i \"%1\" kunne ikke læses, og der er ingen sikkerhedskopi. Tællerne er "
    "genskabt ud fra de gemte data.",
    "The counter table in \"%1\" could not be read and there is no safety copy. The counters "
    "have been rebuilt from the stored data.",
    "Die Zählertabelle in \"%1\" konnte nicht gelesen werden, und es gibt keine "
    "Sicherheitskopie. Die Zähler wurden aus den gespeicherten Daten wiederhergestellt."};
// %2 is the reason the standard set failed to open.
inline constexpr MessageText StandardSetBroken{
    Choice::FourWay, "Standardregnskabet i \"%1\" kan ikke åbnes: %2",
    "The standard set of accounts in \"%1\" cannot be opened: %2",
    "Die Standardbuchhaltung in \"%1\" kann nicht geöffnet werden: %2"};

} // namespace kolbrix::msg
