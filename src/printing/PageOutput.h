#pragma once

#include "printing/PageLayout.h"

#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace kolbrix::printing
{

// Where laid-out pages go from a window: the printer (with or without its dialog), the print
// preview, or a PDF file the user names. Window tests put a recording one in its place.
class PageOutput
{
public:
    virtual ~PageOutput() = default;
    // False when nothing was printed: no printer, or the dialog was cancelled.
    virtual bool hasPrinter() const;
    virtual bool print(QWidget* parent, const std::vector<Page>& pages, const QString& job,
                       bool withDialog);
    virtual void preview(QWidget* parent, const std::vector<Page>& pages);
    // The file the user chooses for a PDF; nothing when cancelled.
    virtual std::optional<QString> pdfFile(QWidget* parent, const QString& suggestedName);
};

} // namespace kolbrix::printing
