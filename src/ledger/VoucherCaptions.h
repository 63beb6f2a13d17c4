/*
 * Holds the message texts for voucher files, each a Danish and an English text under the same
 * choice, with placeholders filled in order by the voucher code. ForStor gets the size in whole
 * megabytes, rounded up. SammeNavn gets the cash line or document number in parentheses when there
 * is no voucher number. IngenFil gets the link's number and an empty name when the link is not
 * found at all. Beskadiget names the voucher by number, cash line or document, whichever the link
 * has.
 */
#pragma once

#include "core/Messages.h"

// The texts of the files behind the vouchers (bilag).
namespace kolbrix::caption::bilag
{

// Every text in this namespace uses L, so changing it changes them all.
inline constexpr Choice L = Choice::TwoWay;

// %1 the file, %2 its size in MB.
inline constexpr MessageText ForStor{
    L, "Filen \"%1\" fylder %2 MB. Et bilag må højst fylde 20 MB; filen er ikke tilknyttet.",
    "The file \"%1\" takes %2 MB. A voucher file may take at most 20 MB; the file was not "
    "attached."};
// %1 the file.
inline constexpr MessageText ForkertArt{
    L,
    "Filen \"%1\" er hverken en PDF, et JPEG- eller PNG-billede eller en e-faktura i XML (både "
    "endelsen og indholdet er kontrolleret); filen er ikke tilknyttet.",
    "The file \"%1\" is neither a PDF, a JPEG or PNG picture nor an e-invoice in XML (both its "
    "extension and its content were checked); the file was not attached."};
// %1 the file, %2 why.
inline constexpr MessageText KanIkkeLaese{L, "Filen \"%1\" kan ikke læses: %2",
                                          "The file \"%1\" cannot be read: %2"};
// %1 the voucher.
inline constexpr MessageText IntetBilag{
    L, "Der er intet bilag %1: det er hverken bogført, i kassekladden eller et dokument.",
    "There is no voucher %1: it is neither posted, in the cash journal nor a document."};
// Raised inside the attaching transaction when the cash line or document is no longer found there,
// which covers one removed after it was chosen.
inline constexpr MessageText LinjenVaek{
    L, "Linjen eller dokumentet findes ikke længere; filen er ikke tilknyttet.",
    "The line or document no longer exists; the file was not attached."};
// %1 the voucher, %2 the file name.
inline constexpr MessageText SammeNavn{
    L, "Bilag %1 har allerede en fil ved navn \"%2\"; filen er ikke tilknyttet igen.",
    "Voucher %1 already has a file named \"%2\"; the file was not attached again."};
// %1 the voucher, %2 the file name.
inline constexpr MessageText IngenFil{L, "Bilag %1 har ingen fil ved navn \"%2\".",
                                      "Voucher %1 has no file named \"%2\"."};
// %1 the voucher, %2 its posting date, %3 the last day it must be kept, %4 the file.
inline constexpr MessageText SkalGemmes{
    L,
    "Bilag %1 er bogført %2 og skal gemmes til og med %3 (fem år efter regnskabsårets "
    "udløb). Filen \"%4\" kan ikke fjernes.",
    "Voucher %1 was posted on %2 and must be kept up to and including %3 (five years after "
    "the end of the financial year). The file \"%4\" cannot be removed."};
// %1 the file, %2 the voucher.
inline constexpr MessageText Beskadiget{
    L,
    "Filen \"%1\" til bilag %2 er beskadiget i regnskabet (kontrolsummen passer ikke); den er "
    "ikke skrevet ud.",
    "The file \"%1\" of voucher %2 is damaged in the books (its checksum does not match); it "
    "was not written out."};
// %1 the file.
inline constexpr MessageText FindesAllerede{
    L, "%1 findes allerede og overskrives ikke; intet er skrevet ud.",
    "%1 exists already and is not written over; nothing was written out."};
// %1 the folder.
inline constexpr MessageText KanIkkeSkrive{L, "Der kan ikke skrives i %1; intet er skrevet ud.",
                                           "%1 cannot be written to; nothing was written out."};

// The windows.
inline constexpr MessageText BilagSB{L, "Bilag...", "Voucher..."};
inline constexpr MessageText VaelgBilag{L, "Vælg bilag", "Choose voucher file"};
// The extensions listed are the ones kindOfName accepts.
inline constexpr MessageText BilagFilter{L, "Bilag (*.pdf *.jpg *.jpeg *.png *.xml)",
                                         "Voucher files (*.pdf *.jpg *.jpeg *.png *.xml)"};
inline constexpr MessageText BilagFiler{L, "Bilag:", "Voucher files:"};
inline constexpr MessageText IngenLinje{L, "Vælg først en linje i kassekladden.",
                                        "Choose a line of the cash journal first."};
inline constexpr MessageText IntetDokument{L, "Gem først dokumentet.", "Save the document first."};
inline constexpr MessageText FjernBilag{L, "Fjern bilag", "Remove voucher file"};
// %1 the file.
inline constexpr MessageText FjernSpoergsmaal{L, "Skal filen \"%1\" fjernes fra bilaget?",
                                              "Shall the file \"%1\" be removed from the voucher?"};

} // namespace kolbrix::caption::bilag
