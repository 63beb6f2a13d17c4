#pragma once

#include "core/Language.h"
#include "core/NumberFormat.h"
#include "invoicing/Numbering.h"
#include "merge/OfficeMerge.h"

#include <QDate>
#include <QString>

namespace kolbrix::store
{
class Connection;
class Paths;
} // namespace kolbrix::store

namespace kolbrix::merge
{

// The company placeholders ("#!FirmaNavn" … "#!FirmaTekst5") from the company profile.
std::map<QString, QString> companyFields(store::Connection& conn);

// The item placeholders of a document, in their order.
QStringList documentLineKeys();

// Choices of the invoice window that change what a document merge writes.
struct DocumentMergeOptions {
    // The one-line option: the single text instead of the item lines' texts.
    std::optional<QString> oneLineText;
    // The consumer-payment option with its subsidy rate ("hpercent.inf", 40 when missing).
    bool consumerPayment = false;
    double subsidyRate = 40;
};

// Everything a document merge puts into a template: company, customer, delivery, header,
// item lines (trailing empty lines left off) and totals. Nothing for a row that is no
// document. Amounts as the document shows them; in spreadsheets they go in as numbers.
std::optional<MergeData> documentData(store::Connection& conn, qint64 documentId, Language lang,
                                      NumberFormat fmt, const DocumentMergeOptions& options = {});

// The merge of one letter: the address block of the letter row, the company, "#!Tekst" from
// `body` and "#!Dato" as given. "#!Kundenavn" and "#!KundeNavn" both take the name.
MergeData letterData(store::Connection& conn, qint64 letterId, const QString& body,
                     const QDate& date, Language lang);

// The template passes of a document: original, copy ("k"), delivery note ("f"), with
// discount ("r").
enum class TemplateVariant { Original, Copy, DeliveryNote, Discount };
// "Moradel-Basic-Faktura-03k" and so on; the design (1-5) counts for invoices only.
QString documentTemplateName(invoicing::DocumentKind kind, TemplateVariant variant, int design = 1);

// Where a merge result goes: the set's output folder, the template's name with the document
// number, the next free name when that is taken ("Faktura-1001.docx", "Faktura-1001 (2).docx").
QString outputFolder(const QString& dataFolder);
QString freeOutputPath(const QString& folder, const QString& stem, OfficeFormat format);

} // namespace kolbrix::merge
