/*
 * Defines the fixed captions of the "Søg" search dialog and of the invoice-copy pick dialog. Each
 * caption is a MessageText built from the choice SC, with a Danish text followed by an English
 * one. Search.cpp puts these captions into its register, phone-book and invoice-window lists and
 * into the invoice-copy entry, and entryTexts turns them into the dialog's list texts.
 */
#pragma once

#include "core/Messages.h"

// The fixed captions of the search dialog "Søg" and the pick dialog of the invoice copy.
// German and Chinese show the English captions.
namespace kolbrix::caption
{

// Every caption in this header is built with this choice, so changing it changes them all.
inline constexpr Choice SC = Choice::FourWay;

// The dialog's title. The captions from here to KopiCancel label the dialog itself, not the search
// lists.
inline constexpr MessageText SoegTitle{SC, "Søg", "Search"};
inline constexpr MessageText SoegVaelg{SC, "Vælg det der skal søges efter",
                                       "Choose what to search for"};
inline constexpr MessageText SoegIndtast{SC, "Indtast søgeord", "Enter search word"};
inline constexpr MessageText SoegAfslut{SC, "Afslut", "Exit"};
inline constexpr MessageText SoegFortryd{SC, "Fortryd", "Cancel"};
inline constexpr MessageText SoegGaaTil{SC, "Gå til det søgte", "Go to the item found"};
// The prompt of the invoice-copy pick dialog, whose entry searches the numbers of all sales
// invoices under SoegFakturanr.
inline constexpr MessageText KopiVaelg{SC, "Vælg dokumentet der skal kopieres og klik OK.",
                                       "Choose the document to copy and click OK."};
inline constexpr MessageText KopiOk{SC, "OK", "OK"};
// Both languages show "Cancel" here.
inline constexpr MessageText KopiCancel{SC, "Cancel", "Cancel"};

// The register list.
inline constexpr MessageText SoegTilbudsnr{SC, "Tilbudsnr. (alle)", "Offer number. (All)"};
inline constexpr MessageText SoegOrdrenr{SC, "Ordrenr. (alle)", "Order number. (All)"};
inline constexpr MessageText SoegFakturanr{SC, "Fakturanr. (alle)", "Invoice number. (All)"};
inline constexpr MessageText SoegKontonavn{SC, "Kontonavn", "Account Name"};
inline constexpr MessageText SoegKontonummer{SC, "Kontonummer", "Account number"};
inline constexpr MessageText SoegFirmanavn{SC, "Firmanavn", "Company Name"};
// The register list pairs this caption with the field "Fornavn", and SoegFriTekst4 with
// "Efternavn".
inline constexpr MessageText SoegFriTekst2{SC, "Fri Tekst 2", "Free text 2"};
inline constexpr MessageText SoegFriTekst4{SC, "Fri Tekst 4", "Free text 4"};
inline constexpr MessageText SoegTlfFirma{SC, "Tlf. Firma", "Phone"};
// Shared by the register list, for "Tlf.mobil", and the phone-book list, for "Tlf-mobil".
inline constexpr MessageText SoegTlfMobil{SC, "Tlf. Mobil", "Mobile phone"};
inline constexpr MessageText SoegAdresse{SC, "Adresse", "Address"};
// Searches the accounts' "A5" field. The three captions that follow search the same field on
// offers, orders and invoices.
inline constexpr MessageText SoegLevKartotek{SC, "Leveringsadresse, Kartotek",
                                             "Delivery Address - Book"};
inline constexpr MessageText SoegLevTilbud{SC, "Leveringsadresse, Tilbud",
                                           "Delivery Address - Offer"};
inline constexpr MessageText SoegLevOrdrer{SC, "Leveringsadresse, Ordrer",
                                           "Delivery Address - Order"};
inline constexpr MessageText SoegLevFakturaer{SC, "Leveringsadresse, Fakturaer",
                                              "Delivery Address - Invoice"};

// The phone-book list.
inline constexpr MessageText SoegFornavn{SC, "Fornavn", "First name"};
inline constexpr MessageText SoegEfternavn{SC, "Efternavn", "Last name"};
inline constexpr MessageText SoegTlfPrivat{SC, "Tlf. Privat", "Private phone"};

// The invoice window's list.
inline constexpr MessageText SoegDato{SC, "Dato", "Date"};
// Labels the invoice window's number entry, which searches the same field as the register's
// document-number entries.
inline constexpr MessageText SoegDokumentnr{SC, "Fakturanr.", "Invoice number"};
inline constexpr MessageText SoegLeveringsadresse{SC, "Leveringsadresse", "Delivery address"};

} // namespace kolbrix::caption
