#pragma once

#include "merge/OfficeMerge.h"

#include <QString>
#include <optional>

namespace kolbrix::merge
{

// The office choice of the set ("OfficeSystem.txt"): "1" OpenDocument (.odt/.ods), "0"
// Microsoft Office (.docx/.xlsx). Without the file OpenDocument, the formats LibreOffice
// writes natively.
bool openDocumentChosen(const QString& dataFolder);
OfficeFormat textFormat(const QString& dataFolder);
OfficeFormat sheetFormat(const QString& dataFolder);

// LibreOffice's program when it is installed; it is optional and used only to turn a merged
// document into PDF or print it without opening it.
std::optional<QString> sofficeProgram();
// Converts the document to PDF beside it; the PDF's path, or nothing when LibreOffice is
// missing or fails (`error` says why).
std::optional<QString> convertToPdf(const QString& document, QString* error = nullptr);
// Prints the document on the default printer without showing it.
bool printWithoutOpening(const QString& document, QString* error = nullptr);

// Starts the desktop's mail program with the address, subject and attachment (xdg-email,
// given its arguments one by one, never through a shell). False when it cannot be started.
bool startEmail(const QString& address, const QString& subject, const QString& attachment);

} // namespace kolbrix::merge
