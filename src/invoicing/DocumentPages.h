#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "invoicing/Document.h"
#include "invoicing/InvoiceEditor.h"
#include "invoicing/InvoiceLinesPanel.h"

#include <QObject>
#include <optional>
#include <vector>

class QTabWidget;

namespace kolbrix
{
class Prompter;
}

namespace kolbrix::invoicing
{

class InvoiceHeaderPanel;
class InvoiceToolbar;

// The document on the invoice window's first two pages: shows a stored document, or the
// draft being created or edited and carries every edit on the pages into it, letting the
// InvoiceEditor calculate, number and lay it out.
class DocumentPages : public QObject
{
    Q_OBJECT
public:
    DocumentPages(InvoiceToolbar& toolbar, InvoiceHeaderPanel& header, InvoiceLinesPanel& lines,
                  QTabWidget& pages, Prompter& prompter, const Session& session);

    // Shows the document on the pages (the draft's layout and price adjustment while there
    // is one).
    void showDocument(const Document& doc, const QString& numberText);
    void showTotals(const Document* doc);
    void setEditable(bool on);

    // The rows "Layout" steps through.
    void setLayouts(std::vector<LayoutRow> layouts) { layouts_ = std::move(layouts); }
    // The draft to edit with `editor`, shown.
    void begin(InvoiceEditor& editor, Draft draft);
    void end() { draft_.reset(); }
    Draft* draft() { return draft_ ? &*draft_ : nullptr; }
    const Draft* draft() const { return draft_ ? &*draft_ : nullptr; }
    // Takes what the pages show into the draft.
    void collect();
    // Shows the draft again, as the editor left it.
    void showDraft();

    bool setLine(int line, const InvoiceLine& values);
    bool setLines(std::vector<InvoiceLine> lines, int caret);
    const LayoutRow* currentLayout() const;

    // The edit handlers of the pages and the toolbar.
    void stepLayout(int step);
    void unlockNumber();
    void startSeries();
    void defaultAccountEdited();

Q_SIGNALS:
    // The number was unlocked or locked again; what may be done changed.
    void numberStateChanged();

private:
    QString t(const MessageText& text) const;
    void lineEdited(int row, LineColumn column);
    bool calculateDocument();
    void feeEdited(InvoiceLinesPanel::Fee fee);
    void termsChosen();
    void dateChosen();
    void daysEdited();
    void discountColumnToggled(bool on);
    void adjustPrices();
    void ensureSpareLine(int row);

    InvoiceToolbar& toolbar_;
    InvoiceHeaderPanel& header_;
    InvoiceLinesPanel& lines_;
    QTabWidget& pages_;
    Prompter& prompter_;
    const Session& session_;
    InvoiceEditor* editor_ = nullptr;
    std::optional<Draft> draft_;
    std::vector<LayoutRow> layouts_;
    bool filling_ = false; // the pages are being written, not typed in
};

} // namespace kolbrix::invoicing
