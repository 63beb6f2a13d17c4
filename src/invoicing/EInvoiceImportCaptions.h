/*
 * Holds the user-facing texts for reading a received e-invoice into a purchase document, each a
 * MessageText with a Danish and an English wording under the shared choice L. Callers fill the
 * placeholders %1, %2 and so on in order with arg, as the comment above each text says. Refusals
 * end in "nothing was read in", because the import works in one transaction and leaves nothing
 * behind; notes such as the rounding and reverse-charge texts do not, as the document is still
 * saved. The 20 MB in the too-large text is written out by hand and must follow kMaxBytes when
 * that changes.
 */
#pragma once

#include "core/Messages.h"

// The texts of reading a received e-invoice into a purchase document.
namespace kolbrix::caption::einvin
{

// Every text below is built with this one Choice, so changing it changes all of them at once.
inline constexpr Choice L = Choice::TwoWay;

// %1 the file, %2 its size in MB.
inline constexpr MessageText ForStor{
    L, "Filen \"%1\" fylder %2 MB. En e-faktura må højst fylde 20 MB; intet er indlæst.",
    "The file \"%1\" takes %2 MB. An e-invoice may take at most 20 MB; nothing was read in."};
// %1 the file, %2 why.
inline constexpr MessageText KanIkkeLaese{L, "Filen \"%1\" kan ikke læses: %2",
                                          "The file \"%1\" cannot be read: %2"};
// %1 the file.
inline constexpr MessageText HarDtd{
    L,
    "Filen \"%1\" indeholder en dokumenttypeerklæring (<!DOCTYPE>). En e-faktura har ingen, og "
    "filen læses ikke; intet er indlæst.",
    "The file \"%1\" holds a document type declaration (<!DOCTYPE>). An e-invoice has none, and "
    "the file is not read; nothing was read in."};
// %1 the file, %2 line, %3 column, %4 the parser's reason.
inline constexpr MessageText IkkeXml{
    L, "Filen \"%1\" er ikke korrekt XML (linje %2, kolonne %3: %4); intet er indlæst.",
    "The file \"%1\" is not well-formed XML (line %2, column %3: %4); nothing was read in."};
// %1 the file, %2 the root element found.
inline constexpr MessageText IkkeUbl{
    L,
    "Filen \"%1\" er hverken en UBL-faktura eller en UBL-kreditnota (Peppol BIS 3 / OIOUBL 2.1), "
    "men \"%2\"; intet er indlæst.",
    "The file \"%1\" is neither a UBL invoice nor a UBL credit note (Peppol BIS 3 / OIOUBL 2.1) "
    "but \"%2\"; nothing was read in."};
// %1 the file, %2 what is missing (one of the parts below).
inline constexpr MessageText Mangler{L, "E-fakturaen \"%1\" mangler %2; intet er indlæst.",
                                     "The e-invoice \"%1\" lacks %2; nothing was read in."};
// The Del texts are not sentences of their own: each fills %2 of Mangler, so they start in lower
// case and, in Danish, with the possessive that follows "mangler", as in "lacks its number
// (cbc:ID)".
inline constexpr MessageText DelNummer{L, "sit nummer (cbc:ID)", "its number (cbc:ID)"};
inline constexpr MessageText DelDato{L, "sin udstedelsesdato (cbc:IssueDate)",
                                     "its issue date (cbc:IssueDate)"};
// The supplier's name and its CVR number are separate parts, so the user is told which of the two
// is missing.
inline constexpr MessageText DelLeverandoer{L, "leverandørens navn (cac:AccountingSupplierParty)",
                                            "the supplier's name (cac:AccountingSupplierParty)"};
inline constexpr MessageText DelCvr{L, "leverandørens CVR-nummer (cac:AccountingSupplierParty)",
                                    "the supplier's CVR number (cac:AccountingSupplierParty)"};
// Only the bare word "lines", for an e-invoice with no line at all; a line without a VAT rate has
// its own refusal, LinjeUdenMoms.
inline constexpr MessageText DelLinjer{L, "linjer", "lines"};
// One part covers both total groups, so the user is not told which of LegalMonetaryTotal or
// TaxTotal was missing.
inline constexpr MessageText DelTotaler{L, "totalerne (cac:LegalMonetaryTotal og cac:TaxTotal)",
                                        "the totals (cac:LegalMonetaryTotal and cac:TaxTotal)"};
// %1 the file, %2 the element, %3 its text.
inline constexpr MessageText IkkeTal{
    L, "E-fakturaen \"%1\": %2 \"%3\" er ikke et beløb; intet er indlæst.",
    "The e-invoice \"%1\": %2 \"%3\" is not an amount; nothing was read in."};
// %1 the file, %2 the line number.
inline constexpr MessageText LinjeUdenMoms{
    L, "E-fakturaen \"%1\": linje %2 har ingen momssats; intet er indlæst.",
    "The e-invoice \"%1\": line %2 has no VAT rate; nothing was read in."};
// %1 the file, %2 the currency.
inline constexpr MessageText Valuta{
    L, "E-fakturaen \"%1\" er i %2; kun e-fakturaer i DKK kan indlæses. Intet er indlæst.",
    "The e-invoice \"%1\" is in %2; only e-invoices in DKK can be read in. Nothing was read in."};

// %1 the supplier's name, %2 the CVR number.
inline constexpr MessageText UkendtLeverandoer{
    L, "Leverandøren \"%1\" med CVR-nummer %2 findes ikke i kartoteket; intet er indlæst.",
    "The supplier \"%1\" with CVR number %2 is not in the register; nothing was read in."};
// A question, not a refusal, so it has no "nothing was read in": the answer decides whether the
// supplier is created and the import goes on. Its placeholders are those of UkendtLeverandoer.
inline constexpr MessageText OpretLeverandoer{
    L, "Leverandøren \"%1\" med CVR-nummer %2 findes ikke i kartoteket. Skal den oprettes?",
    "The supplier \"%1\" with CVR number %2 is not in the register. Create it?"};
// %1 the account name.
inline constexpr MessageText NavnOptaget{
    L,
    "Leverandøren kan ikke oprettes: kontonavnet \"%1\" findes allerede i kartoteket eller "
    "kontoplanen. Opret leverandøren med CVR-nummeret i kartoteket; intet er indlæst.",
    "The supplier cannot be created: the account name \"%1\" exists in the register or the "
    "chart already. Create the supplier with its CVR number in the register; nothing was read "
    "in."};
// %1 the account name, %2 its number.
inline constexpr MessageText LeverandoerOprettet{
    L, "Leverandøren \"%1\" er oprettet i kartoteket som konto %2.",
    "The supplier \"%1\" was created in the register as account %2."};
// %1 the account name, %2 why.
inline constexpr MessageText LeverandoerAfvist{
    L, "Leverandøren \"%1\" kan ikke oprettes: %2 Intet er indlæst.",
    "The supplier \"%1\" cannot be created: %2 Nothing was read in."};

// %1 the document ("Købsfaktura 7").
inline constexpr MessageText AlleredeIndlaest{
    L, "Denne e-faktura er allerede indlæst som %1; intet er indlæst.",
    "This e-invoice was read in already as %1; nothing was read in."};
// %1 the supplier's number of the invoice, %2 the supplier, %3 the document ("Købsfaktura 7").
inline constexpr MessageText SammeNummer{
    L, "Leverandørens faktura %1 fra \"%2\" er allerede indlæst som %3; intet er indlæst.",
    "The supplier's invoice %1 from \"%2\" was read in already as %3; nothing was read in."};

// %1 the lines' net, %2 the e-invoice's.
inline constexpr MessageText NettoAfviger{
    L,
    "Linjernes nettobeløb %1 svarer ikke til e-fakturaens %2 (cbc:TaxExclusiveAmount); intet er "
    "indlæst.",
    "The net of the lines %1 does not match the e-invoice's %2 (cbc:TaxExclusiveAmount); nothing "
    "was read in."};
// %1 the lines' VAT, %2 the e-invoice's.
inline constexpr MessageText MomsAfviger{
    L, "Linjernes moms %1 svarer ikke til e-fakturaens %2 (cbc:TaxAmount); intet er indlæst.",
    "The VAT of the lines %1 does not match the e-invoice's %2 (cbc:TaxAmount); nothing was read "
    "in."};
// %1 the document's total, %2 the e-invoice's.
inline constexpr MessageText TotalAfviger{
    L,
    "Dokumentets total %1 svarer ikke til e-fakturaens %2 (cbc:TaxInclusiveAmount); intet er "
    "indlæst.",
    "The document's total %1 does not match the e-invoice's %2 (cbc:TaxInclusiveAmount); nothing "
    "was read in."};
// A note kept with the imported document rather than a refusal: %1 is the lines' VAT rounded line
// by line and %2 the e-invoice's. A difference beyond rounding is refused through MomsAfviger
// instead.
inline constexpr MessageText MomsAfrunding{
    L,
    "Linjernes moms %1 afviger fra e-fakturaens %2 ved afrunding; kontrollér momsen før "
    "bogføring.",
    "The VAT of the lines %1 differs from the e-invoice's %2 by rounding; check the VAT before "
    "posting."};
// Takes no placeholder; it is told for the whole e-invoice when a line or charge falls under
// reverse charge (AE, K), not once per line.
inline constexpr MessageText OmvendtBetalingspligt{
    L,
    "E-fakturaen har linjer med omvendt betalingspligt eller EU-levering uden moms; momsen skal "
    "betales af køber: kontrollér linjernes konto og dens momskode før bogføring.",
    "The e-invoice has lines under reverse charge or an EU supply without VAT; the buyer owes "
    "the VAT: check the lines' account and its VAT code before posting."};
// %1 the e-invoice's payable amount, %2 the document's total.
inline constexpr MessageText BetalingAfviger{
    L,
    "E-fakturaens beløb til betaling %1 (cbc:PayableAmount) er ikke dokumentets total %2: "
    "forudbetaling eller øreafrunding er ikke overført.",
    "The e-invoice's payable amount %1 (cbc:PayableAmount) is not the document's total %2: a "
    "prepayment or rounding was not taken over."};
// A charge or an allowance of the whole e-invoice without a reason, as a line's text.
inline constexpr MessageText Tillaeg{L, "Tillæg", "Charge"};
// The counterpart of Tillaeg for a document-level allowance without a reason; such a line has no
// quantity or price, only its amount and VAT rate.
inline constexpr MessageText Fradrag{L, "Fradrag", "Allowance"};
// Takes no placeholder, since no document number exists when the save does not go through.
inline constexpr MessageText IkkeGemt{L, "Dokumentet blev ikke gemt; intet er indlæst.",
                                      "The document was not saved; nothing was read in."};

// %1 the file name.
inline constexpr MessageText Bemaerkning{L, "Indlæst fra e-fakturaen \"%1\".",
                                         "Read in from the e-invoice \"%1\"."};
// The posting text: %1 the supplier's number of the invoice.
inline constexpr MessageText InfoFaktura{L, "Lev. faktura %1", "Supplier invoice %1"};
// The posting text for a credit note; %1 is the supplier's own number of the document (cbc:ID),
// not the number the document gets here.
inline constexpr MessageText InfoKreditnota{L, "Lev. kreditnota %1", "Supplier credit note %1"};

// The window's action.
inline constexpr MessageText IndlaesSB{L, "Indlæs e-faktura...", "Read e-invoice..."};
// The title of the dialog for choosing the file.
inline constexpr MessageText VaelgFil{L, "Vælg e-faktura", "Choose e-invoice"};
// A Qt file dialog filter: the text before the parentheses is shown, and the pattern limits the
// list to .xml files.
inline constexpr MessageText FilFilter{L, "E-faktura (*.xml)", "E-invoice (*.xml)"};
// %1 the kind, %2 its number.
inline constexpr MessageText Indlaest{
    L, "E-fakturaen er indlæst som %1 %2. Kontrollér dokumentet, og bogfør det.",
    "The e-invoice was read in as %1 %2. Check the document and post it."};

} // namespace kolbrix::caption::einvin
