/*
 * Declares compile-time pairs of Danish and English texts, all tagged with the same Choice, which
 * tr() turns into the text for the session's language. The groups follow the slots a layout row
 * uses for its captions (2 to 19 and V1 to V8), followed by the texts of registration lines, legal
 * notes, the giro section and lists.
 */
#pragma once

#include "core/Messages.h"

// The texts printed on documents and lists where the layout row has none. Printed pages speak
// Danish or English.
namespace kolbrix::caption::print
{

// P is the single Choice every text in this namespace uses, so changing it changes all of them at
// once.
inline constexpr Choice P = Choice::TwoWay;

inline constexpr MessageText Faktura{P, "Faktura", "Invoice"};
inline constexpr MessageText Kreditnota{P, "Kreditnota", "Credit note"};
inline constexpr MessageText Tilbud{P, "Tilbud", "Offer"};
// Ordre is the title titleOf gives to PrintKind::Order.
inline constexpr MessageText Ordre{P, "Ordrebekræftelse", "Order confirmation"};
inline constexpr MessageText Foelgeseddel{P, "Følgeseddel", "Delivery note"};
inline constexpr MessageText Koebsfaktura{P, "Købsfaktura", "Purchase invoice"};
inline constexpr MessageText Koebskreditnota{P, "Købskreditnota", "Purchase credit note"};
inline constexpr MessageText Kopi{P, "KOPI", "COPY"};
// markedAsDraft appends Kladde to a document's title after " - ".
inline constexpr MessageText Kladde{P, "KLADDE", "DRAFT"};
// What a full invoice lacks of the seller.
inline constexpr MessageText SellerName{P, "firmanavn", "company name"};
// SellerAddress stands for address, post code and city together: it is listed as missing only when
// all three are empty.
inline constexpr MessageText SellerAddress{P, "adresse", "address"};
// SellerCvr is reported when the profile's number was not accepted by reg::cvrNumber, which leaves
// the seller's cvr empty.
inline constexpr MessageText SellerCvr{P, "CVR/SE-nummer", "CVR/SE number"};

// Heading captions 2..11
inline constexpr MessageText Nummer{P, "Nummer:", "Number:"};
// These captions end in a colon because each stands before the value it names.
inline constexpr MessageText Dato{P, "Dato:", "Date:"};
inline constexpr MessageText Kundenr{P, "Kundenr.:", "Customer no.:"};
inline constexpr MessageText Forfald{P, "Forfaldsdato:", "Due date:"};
inline constexpr MessageText Betaling{P, "Betaling:", "Terms:"};
inline constexpr MessageText DeresRef{P, "Deres ref.:", "Your ref.:"};
inline constexpr MessageText Sag{P, "Sag:", "Case:"};
inline constexpr MessageText Rekv{P, "Rekv.nr.:", "Requisition:"};
inline constexpr MessageText Side{P, "Side:", "Page:"};
// VedrFaktura takes slot 9 only on a credit note; Betaling then moves to 10, and Forfald is not
// used there.
inline constexpr MessageText VedrFaktura{P, "Vedr. faktura:", "Corrects invoice:"};
// Column headings 12..19
inline constexpr MessageText Varenr{P, "Varenr.", "Item no."};
inline constexpr MessageText Beskrivelse{P, "Beskrivelse", "Description"};
inline constexpr MessageText Antal{P, "Antal", "Quantity"};
inline constexpr MessageText Enhed{P, "Enhed", "Unit"};
inline constexpr MessageText StkPris{P, "Stk.pris", "Unit price"};
inline constexpr MessageText Rabat{P, "Rabat %", "Discount %"};
inline constexpr MessageText Beloeb{P, "Beløb", "Amount"};
// MomsPct fills slot 19, the VAT-rate column.
inline constexpr MessageText MomsPct{P, "Moms %", "VAT %"};
// Totals V1..V8
inline constexpr MessageText Netto{P, "Netto", "Net"};
inline constexpr MessageText Moms{P, "Moms", "VAT"};
inline constexpr MessageText Momsgrundlag{P, "Momsgrundlag", "VAT basis"};
inline constexpr MessageText BetalesSenest{P, "Betales senest:", "Payable by:"};
inline constexpr MessageText Valuta{P, "Valuta:", "Currency:"};
// Gebyr fills V2 and Fragt fills V3; go by their slots and texts rather than their names.
inline constexpr MessageText Gebyr{P, "Fragt og ekspedition", "Freight and handling"};
inline constexpr MessageText Fragt{P, "Momsfrit tillæg", "VAT-free surcharge"};
// Total has no slot of its own: composeDocument appends a space and the currency to it for V6,
// giving "Total DKK", when no layout row sets V6.
inline constexpr MessageText Total{P, "Total", "Total"};
// Placeholders are filled in order by QString::arg; the literal " %" after %2 is plain text, not a
// placeholder.
inline constexpr MessageText MomsAf{P, "%1 %2 % af %3", "%1 %2 % of %3"};
inline constexpr MessageText LinjeMoms{P, "%1 (%2 %3 %)", "%1 (%2 %3 %)"};
inline constexpr MessageText Transport{P, "Transport", "Carried forward"};
// Registration lines
inline constexpr MessageText SeNr{P, "CVR/SE-nr.: ", "VAT reg. no.: "};
// Labels meant to stand before a value end in a space, so the value is joined straight on.
inline constexpr MessageText CvrNr{P, "CVR-nr.: ", "CVR no.: "};
// The profile's three contact fields print under the labels they are typed under.
inline constexpr MessageText EmailLinje{P, "E-mail: ", "Email: "};
inline constexpr MessageText InternetLinje{P, "Internet: ", "Web: "};
inline constexpr MessageText Leveringsadresse{P, "Leveringsadresse:", "Delivery address:"};
// %1 the date.
inline constexpr MessageText Leveringsdato{P, "Leveringsdato: %1", "Delivery date: %1"};
// %1 the invoice's number, %2 its date.
inline constexpr MessageText KreditnotaTil{P, "Kreditnota til faktura nr. %1 af %2",
                                           "Credit note to invoice no. %1 of %2"};
// FakturaAf fills correctsInvoice with the credited invoice's number as %1 and its date as %2.
inline constexpr MessageText FakturaAf{P, "%1 af %2", "%1 of %2"};
// KoebersMomsnr precedes buyerVatNumber, which is set only together with EuSalgNote.
inline constexpr MessageText KoebersMomsnr{P, "Købers momsnr.: ", "Buyer's VAT no.: "};
// A sale without Danish VAT to a VAT-registered buyer in another EU country.
inline constexpr MessageText EuSalgNote{
    P,
    "Salg uden dansk moms til momsregistreret køber i et andet EU-land: varer er momsfritaget "
    "efter momslovens § 34, stk. 1 (momssystemdirektivets art. 138); for ydelser gælder "
    "omvendt betalingspligt (reverse charge).",
    "Sale without Danish VAT to a VAT-registered buyer in another EU country: goods are exempt "
    "under the Danish VAT Act § 34(1) (VAT Directive art. 138); services are subject to the "
    "reverse charge."};
// Some texts read the same in both languages; they are still pairs so every caption goes through
// tr() in the same way.
inline constexpr MessageText Bank{P, "Bank: ", "Bank: "};
inline constexpr MessageText Pbs{P, "PBS-nr.: ", "PBS no.: "};
inline constexpr MessageText Giro{P, "Giro: ", "Giro: "};
inline constexpr MessageText Tlf{P, "Tlf. ", "Phone "};
inline constexpr MessageText Mobil{P, "Mobil ", "Mobile "};
inline constexpr MessageText Fax{P, "Fax ", "Fax "};
// Giro section
inline constexpr MessageText GiroKroner{P, "Kroner", "Kroner"};
inline constexpr MessageText GiroOere{P, "Øre", "Øre"};
inline constexpr MessageText GiroForfald{P, "Betalingsdato", "Payment date"};
inline constexpr MessageText GiroFaktura{P, "Fakturanr.", "Invoice no."};
inline constexpr MessageText GiroKonto{P, "Kontonavn/nr.", "Account"};
inline constexpr MessageText GiroEgne{P, "Egne data", "Own data"};
inline constexpr MessageText GiroBemaerk{P, "Bemærkninger", "Remarks"};
inline constexpr MessageText GiroIndbetaler{P, "Indbetalt af", "Paid by"};
inline constexpr MessageText GiroKort{P, "INDBETALINGSKORT", "PAYMENT SLIP"};
inline constexpr MessageText Betalingslinje{P, "Betalingsid: ", "Payment id: "};
// Lists
inline constexpr MessageText Periode{P, "Periode: %1 - %2", "Period: %1 - %2"};
// SideAf reads "Page 2 of 5" with %1 = 2 and %2 = 5.
inline constexpr MessageText SideAf{P, "Side %1 af %2", "Page %1 of %2"};
inline constexpr MessageText IAlt{P, "I alt", "Total"};

} // namespace kolbrix::caption::print
