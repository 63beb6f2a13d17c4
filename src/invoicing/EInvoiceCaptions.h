/*
 * Holds the texts of the e-invoice output as four-way message texts: the captions of the send and
 * save actions, the refusals given when no e-invoice can be made or written, and the words the
 * generated document carries for discounts, fees and VAT exemptions. Each text gives Danish first,
 * then English, then German where there is one. A text with %1 or %2 is completed by arg where it
 * is shown, so a changed text must keep its placeholders in the same order in every language.
 */
#pragma once

#include "core/Messages.h"

// The texts of the e-invoice output: its refusals, the window's button and the words the
// document itself carries. An empty German or Chinese text shows the English one.
namespace kolbrix::caption::einv
{

// The one choice every text in this namespace is built with, so changing it changes them all at
// once.
inline constexpr Choice E = Choice::FourWay;

// The action that both saves the file and attaches it as the document's voucher, as opposed to the
// plain save below.
inline constexpr MessageText SendSomEFaktura{E, "Send som e-faktura", "Send as e-invoice",
                                             "Als E-Rechnung senden"};
// The action that only writes the file, without attaching it.
inline constexpr MessageText GemEFaktura{E, "Gem e-faktura", "Save e-invoice",
                                         "E-Rechnung speichern"};
// A file dialog filter: the pattern in brackets is what the dialog matches against, so it must
// stay the same in every language.
inline constexpr MessageText EFakturaFilter{E, "E-faktura (*.xml)", "E-invoice (*.xml)",
                                            "E-Rechnung (*.xml)"};
// %1 takes where the file was saved; the sentence also reports the attaching, so it suits only the
// sending action.
inline constexpr MessageText EFakturaGemt{
    E, "E-fakturaen er gemt i %1 og lagt ved som bilag.",
    "The e-invoice was saved in %1 and attached as voucher.",
    "Die E-Rechnung wurde in %1 gespeichert und als Beleg angehängt."};

// Refusals.
inline constexpr MessageText IkkeSalgsdokument{
    E, "Kun salgsfakturaer og kreditnotaer kan sendes som e-faktura.",
    "Only sales invoices and credit notes can be sent as e-invoices."};
// Given when there is no saved document to make the e-invoice from.
inline constexpr MessageText IntetDokument{E, "Der er intet gemt dokument at sende.",
                                           "There is no saved document to send."};
// %1 is the file; an existing file is refused rather than overwritten, as writeNewFile promises.
inline constexpr MessageText FilFindes{E, "Filen %1 findes allerede og overskrives ikke.",
                                       "The file %1 exists already and is not overwritten."};
// %1 is the file and %2 the reason the write failed.
inline constexpr MessageText FilKanIkkeSkrives{E, "Filen %1 kan ikke skrives: %2",
                                               "The file %1 cannot be written: %2"};
inline constexpr MessageText IntetCvr{
    E, "Firmaprofilen har intet CVR-nummer; en e-faktura skal have sælgers CVR-nummer.",
    "The company profile has no CVR number; an e-invoice needs the seller's CVR number."};
inline constexpr MessageText IntetFirmanavn{
    E, "Firmaprofilen har intet firmanavn; en e-faktura skal have sælgers navn.",
    "The company profile has no company name; an e-invoice needs the seller's name."};
// A credit note must carry a positive amount; the text points the user to sending it as an invoice
// instead.
inline constexpr MessageText NegativKreditnota{
    E, "En kreditnota med et negativt beløb kan ikke sendes; send den som faktura.",
    "A credit note with a negative amount cannot be sent; send it as an invoice."};
// %1 names the customer whose row lacks both a CVR number and a VAT number.
inline constexpr MessageText IntetKundenummer{
    E, "Kunden %1 har intet CVR- eller momsnummer, som e-fakturaen kan sendes til.",
    "The customer %1 has no CVR or VAT number to send the e-invoice to."};
// %1 is the country as the customer's row holds it, quoted so that a blank or odd value shows.
inline constexpr MessageText UkendtLand{
    E, "Landet \"%1\" kendes ikke; skriv landekoden (fx DK, SE, DE).",
    "The country \"%1\" is not known; write its country code (e.g. DK, SE, DE)."};
inline constexpr MessageText IngenAdresseordning{
    E,
    "Der er ingen elektronisk adresse for kunder i %1; brug et dansk CVR-nummer eller et "
    "momsnummer fra et EU-land.",
    "There is no electronic address for customers in %1; use a Danish CVR number or a VAT "
    "number of an EU country."};
// %1 is the text that failed to be eight digits, quoted as it stands.
inline constexpr MessageText ForkertCvr{E, "\"%1\" er intet dansk CVR-nummer på otte cifre.",
                                        "\"%1\" is no Danish CVR number of eight digits."};
// %1 is the line's number and %2 the column text that could not be read.
inline constexpr MessageText LinjeUlaeselig{E, "Linje %1: \"%2\" kan ikke læses som et tal.",
                                            "Line %1: \"%2\" cannot be read as a number."};
inline constexpr MessageText IngenLinjer{E, "Dokumentet har ingen linjer med beløb.",
                                         "The document has no lines with an amount."};
// %1 carries the underlying reason the totals failed.
inline constexpr MessageText TotalerUlaeselige{E, "Dokumentets beløb kan ikke beregnes: %1",
                                               "The document's amounts cannot be calculated: %1"};

// Words inside the document.
inline constexpr MessageText Rabat{E, "Rabat", "Discount", "Rabatt"};
// A positive adjustment, paired with Rabat for a negative one.
inline constexpr MessageText Tillaeg{E, "Tillæg", "Surcharge", "Zuschlag"};
inline constexpr MessageText Gebyr{E, "Fragt/ekspedition", "Freight/handling",
                                   "Fracht/Bearbeitung"};
inline constexpr MessageText MomsfritTillaeg{E, "Momsfrit tillæg", "VAT-free surcharge",
                                             "MwSt.-freier Zuschlag"};
inline constexpr MessageText Momsfritaget{E, "Fritaget for moms", "Exempt from VAT",
                                          "Von der MwSt. befreit"};
inline constexpr MessageText EuLevering{E, "EU-levering, momsfri", "Intra-community supply",
                                        "Innergemeinschaftliche Lieferung"};
inline constexpr MessageText OmvendtBetalingspligt{E, "Omvendt betalingspligt", "Reverse charge",
                                                   "Steuerschuldnerschaft des Leistungsempfängers"};
inline constexpr MessageText Eksport{E, "Eksport uden for EU", "Export outside the EU",
                                     "Ausfuhr außerhalb der EU"};
// A line designation with its number in %1.
inline constexpr MessageText Linje{E, "Linje %1", "Line %1", "Zeile %1"};

} // namespace kolbrix::caption::einv
