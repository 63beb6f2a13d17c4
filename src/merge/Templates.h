#pragma once

#include "core/Language.h"
#include "merge/Archive.h"
#include "merge/OfficeMerge.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kolbrix::store
{
class Paths;
}

namespace kolbrix::merge
{

// --- bare packages -------------------------------------------------------------------------

// The smallest valid packages around the given content: `bodyXml` is what goes inside
// <w:body> (.docx) or <office:text> (.odt). The word-processing namespaces are declared as
// "w", and "office", "text", "table", "style", "fo" for OpenDocument.
Package wordPackage(const QString& bodyXml);
Package writerPackage(const QString& bodyXml, const QString& automaticStyles = {});
// An empty first sheet named "Ark1", to be filled through Sheet.
Package spreadsheetPackage(OfficeFormat format);

// --- the templates this program brings ---------------------------------------------------

// The template folder of the language: "MSWordDoc" for Danish, "MSWordDocs" otherwise.
QString templateFolder(const store::Paths& paths, Language lang);

// The template the program brings under this name (without extension), such as
// "Moradel-Basic-Faktura-01", "Moradel-Basic-Tilbud-01k", "Moradel-Basic" (the letter),
// "Moradel-Basic-Lager", "Moradel-Basic-List00". Nothing for a name it does not bring.
std::optional<Package> builtInTemplate(const QString& baseName, OfficeFormat format, Language lang);
// Every name of builtInTemplate, word-processor ones and spreadsheet ones.
QStringList builtInTextTemplates();
QStringList builtInSheetTemplates();

// The path of the template in the language's folder, found without regard to case. When the
// user has none there, the program's own is written there first, so it can be edited like
// any other. Throws MergeError when neither exists or it cannot be written.
QString ensureTemplate(const store::Paths& paths, Language lang, const QString& baseName,
                       OfficeFormat format);

} // namespace kolbrix::merge
