/*
 * Holds the Danish and English texts of the messages about sets of accounts kept on a PostgreSQL
 * server or in a folder on a network drive. They are compile-time MessageText constants that share
 * one Choice. Callers fill the %1 in each text, as SetCopy does when it throws a StoreError with
 * CopyDiffers and the list of differing tables. Each entry gives the Danish text first and the
 * English text second.
 */
#pragma once

#include "core/Messages.h"

// The messages of sets kept on a database server. German and Chinese fall back to English.
namespace kolbrix::caption::server
{

// Every message in this set is built with this one Choice, so changing it changes all of them.
inline constexpr Choice SV = Choice::FourWay;

// %1 the server description.
inline constexpr MessageText Unreachable{
    SV,
    "Regnskabet på serveren \"%1\" kan ikke nås lige nu. Intet er ændret. Kontrollér "
    "forbindelsen og prøv igen.",
    "The books on the server \"%1\" cannot be reached right now. Nothing has been changed. "
    "Check the connection and try again."};
// Takes no argument: the text quotes no part of the refused description.
inline constexpr MessageText PasswordInDescription{
    SV,
    "Serverbeskrivelsen må ikke indeholde en adgangskode. Læg den i ~/.pgpass eller i "
    "PGPASSWORD.",
    "The server description must not hold a password. Put it in ~/.pgpass or in PGPASSWORD."};
// %1 the text given.
inline constexpr MessageText BadDescription{
    SV, "Serverbeskrivelsen \"%1\" kan ikke læses. Skriv den som \"host=… dbname=… user=…\".",
    "The server description \"%1\" cannot be read. Write it as \"host=… dbname=… user=…\"."};
// %1 the server description.
inline constexpr MessageText HoldsASet{
    SV,
    "Databasen \"%1\" indeholder allerede et regnskab. Brug \"sets attach\" for at tage det i "
    "brug.",
    "The database \"%1\" already holds a set of accounts. Use \"sets attach\" to take it into "
    "use."};
// %1 is the server description, as in HoldsASet above.
inline constexpr MessageText HoldsNoSet{SV, "Databasen \"%1\" indeholder ikke et regnskab.",
                                        "The database \"%1\" does not hold a set of accounts."};
// %1 the server description.
inline constexpr MessageText NotThere{
    SV, "Dette virker endnu ikke for et regnskab på en server (\"%1\").",
    "This does not work yet for a set of accounts on a server (\"%1\")."};

// %1 where the copy differs ("Bogtab 120/119": rows in the original and in the copy).
inline constexpr MessageText CopyDiffers{
    SV, "Kopien af regnskabet stemmer ikke med originalen (%1). Intet er kopieret.",
    "The copy of the books does not match the original (%1). Nothing has been copied."};

// %1 the set's folder.
inline constexpr MessageText NetworkFolderCaption{SV, "Regnskab på et netværksdrev",
                                                  "Books on a network drive"};
// %1 is the set's folder. Both texts name the command that makes a set on a server, in Danish with
// NAVN and in English with NAME as the placeholder word.
inline constexpr MessageText NetworkFolder{
    SV,
    "Regnskabet i \"%1\" ligger på et netværksdrev. Det åbnes her med den gammeldags journal, "
    "som netværksdrev kan bære, men SQLite kan ikke altid stole på sine låse over et netværk. "
    "Skal flere arbejdspladser dele regnskabet, er den sikre vej et regnskab på en "
    "PostgreSQL-server (\"ledgerctl sets new NAVN --server ...\").\nDenne besked vises én gang.",
    "The books in \"%1\" lie on a network drive. They are opened here with the rollback "
    "journal a network drive can carry, but SQLite cannot always trust its locks over a network. "
    "If several workstations are to share the books, the safe way is a set on a PostgreSQL "
    "server (\"ledgerctl sets new NAME --server ...\").\nThis message is shown once."};

} // namespace kolbrix::caption::server
