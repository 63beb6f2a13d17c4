/*
 * Mirrors one document between the invoice window's header panel, lines panel and toolbar and an
 * optional Draft. Each edit signal from those widgets is routed into the draft, and the
 * InvoiceEditor is asked to recalculate, renumber or re-lay it out. begin() must come before any
 * handler does work: handlers that find no draft return early, and editor_ is only set there. The
 * filling_ flag marks writes made by this class itself, so the change signals those writes raise
 * are ignored instead of being fed back into the draft. collect() pulls the typed header and line
 * values into the draft before any editor action that reads the whole document.
 */
#include "invoicing/DocumentPages.h"

#include "core/MessageCatalog.h"
#include "core/NumberFormat.h"
#include "core/Prompter.h"
#include "invoicing/InvoiceHeaderPanel.h"
#include "invoicing/InvoiceToolbar.h"

#include <QTabWidget>

namespace kolbrix::invoicing
{

DocumentPages::DocumentPages(InvoiceToolbar& toolbar, InvoiceHeaderPanel& header,
                             InvoiceLinesPanel& lines, QTabWidget& pages, Prompter& prompter,
                             const Session& session)
    : QObject(&pages), toolbar_(toolbar), header_(header), lines_(lines), pages_(pages),
      prompter_(prompter), session_(session)
{
    connect(&header_, &InvoiceHeaderPanel::termsChosen, this, [this] { termsChosen(); });
    connect(&header_, &InvoiceHeaderPanel::dateChosen, this, [this] { dateChosen(); });
    connect(&header_, &InvoiceHeaderPanel::daysEdited, this, &DocumentPages::daysEdited);
    // The typed number is stored as text, without checks. Unlike the other header handlers, this
    // one takes the text even while filling_ is set.
    connect(&header_, &InvoiceHeaderPanel::numberTyped, this, [this](const QString& text) {
        if (draft_)
            draft_->numberText = text;
    });
    connect(&lines_, &InvoiceLinesPanel::lineEdited, this, &DocumentPages::lineEdited);
    connect(&lines_, &InvoiceLinesPanel::feeEdited, this, &DocumentPages::feeEdited);
    // A toggle raised while the pages are being filled only reflects the document shown, so it
    // must not change the draft.
    connect(&lines_, &InvoiceLinesPanel::calculateVatToggled, this, [this](bool on) {
        if (filling_ || !draft_)
            return;
        draft_->doc.calculateVat = on;
        calculateDocument();
    });
    connect(&lines_, &InvoiceLinesPanel::discountColumnToggled, this,
            &DocumentPages::discountColumnToggled);
    connect(&lines_, &InvoiceLinesPanel::adjustClicked, this, &DocumentPages::adjustPrices);
}

QString DocumentPages::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

// --- showing -------------------------------------------------------------------------------

void DocumentPages::showDocument(const Document& doc, const QString& numberText)
{
    // The header, the panel options and the toolbar are written under filling_. The lines and
    // totals are shown after it is cleared.
    filling_ = true;
    header_.showDocument(doc, numberText);
    // The price-adjustment text belongs only to the draft, so a stored document shown with no
    // draft gets an empty one.
    lines_.showDocument(doc, draft_ ? draft_->priceAdjust : QString(), session_.numberFormat);
    toolbar_.setDefaultAccount(doc.vatAccount);
    toolbar_.setLayoutName(draft_ ? draft_->layoutName : doc.layout);
    filling_ = false;
    lines_.showLines(doc.lines);
    showTotals(&doc);
}

void DocumentPages::showTotals(const Document* doc)
{
    header_.showTotals(doc);
    lines_.showTotals(doc);
}

void DocumentPages::setEditable(bool on)
{
    // The header is also told whether the draft's number is unlocked; this is false when there is
    // no draft.
    header_.setEditable(on, draft_ && draft_->numberUnlocked);
    lines_.setEditable(on);
    toolbar_.setEditable(on);
}

void DocumentPages::begin(InvoiceEditor& editor, Draft draft)
{
    editor_ = &editor;
    draft_ = std::move(draft);
    showDraft();
}

void DocumentPages::showDraft()
{
    if (draft_)
        showDocument(draft_->doc, draft_->numberText);
}

void DocumentPages::collect()
{
    if (!draft_)
        return;
    Document& d = draft_->doc;
    header_.collect(d);
    lines_.collect(d, draft_->priceAdjust);
    // The number text is read back only once it has been unlocked. Otherwise the draft keeps its
    // own numberText.
    if (draft_->numberUnlocked)
        draft_->numberText = header_.numberText();
}

// --- the lines -----------------------------------------------------------------------------

bool DocumentPages::calculateDocument()
{
    if (!draft_)
        return false;
    // The totals are shown even when the calculation fails, so the pages match what the editor
    // left in the draft. The returned flag tells callers whether to go on.
    const bool ok = editor_->calculate(*draft_);
    showTotals(&draft_->doc);
    return ok;
}

void DocumentPages::ensureSpareLine(int row)
{
    // Typing into the last line gives the document one more.
    std::vector<InvoiceLine>& lines = draft_->doc.lines;
    // Requires a draft. Example: with 3 lines, an edit in row 2 grows the list to 4, while an edit
    // in row 1 changes nothing.
    if (row + 1 < int(lines.size()))
        return;
    lines.resize(size_t(row) + 2);
    lines_.showNewLines(lines);
}

void DocumentPages::lineEdited(int row, LineColumn column)
{
    if (filling_ || !draft_ || row < 0)
        return;
    // A row past the draft's last line pads the draft with empty lines up to that row.
    if (row >= int(draft_->doc.lines.size()))
        draft_->doc.lines.resize(size_t(row) + 1);
    InvoiceLine& line = draft_->doc.lines[size_t(row)];
    // memoValue turns line breaks into blanks, because a value stored in a column memo cannot hold
    // one.
    lineValue(line, column) = memoValue(lines_.cellText(row, column));
    ensureSpareLine(row);
    switch (column) {
    case LineColumn::Quantity:
    case LineColumn::Price:
    case LineColumn::Discount: {
        // Quantity and Discount are passed to the editor as the caret, and Price as Other. The
        // totals are recalculated only when the line calculation succeeds.
        const CaretColumn caret = column == LineColumn::Quantity   ? CaretColumn::Quantity
                                  : column == LineColumn::Discount ? CaretColumn::Discount
                                                                   : CaretColumn::Other;
        if (editor_->calculateLine(*draft_, row, caret))
            calculateDocument();
        break;
    }
    // A typed amount or VAT rate changes no other cell of its line, so only the document totals
    // need recalculating.
    case LineColumn::Amount:
    case LineColumn::VatRate:
        calculateDocument();
        break;
    default:
        break;
    }
    // The calculation may have written the amount or the discount.
    lines_.showLine(row, draft_->doc.lines[size_t(row)]);
}

bool DocumentPages::setLines(std::vector<InvoiceLine> lines, int caret)
{
    // The caret must index into the new lines; an out-of-range caret leaves the draft untouched
    // and returns false.
    if (!draft_ || caret < 0 || caret >= int(lines.size()))
        return false;
    draft_->doc.lines = std::move(lines);
    ensureSpareLine(caret);
    calculateDocument();
    lines_.showLines(draft_->doc.lines);
    // Switches to the page at index 1 and puts the caret in the Quantity cell of the given line.
    pages_.setCurrentIndex(1);
    lines_.setCaret(caret, LineColumn::Quantity);
    return true;
}

bool DocumentPages::setLine(int line, const InvoiceLine& values)
{
    if (!draft_ || line < 0 || line >= int(draft_->doc.lines.size()))
        return false;
    // Replaces the whole line and, unlike setLines, recalculates that line before the totals.
    draft_->doc.lines[size_t(line)] = values;
    ensureSpareLine(line);
    if (editor_->calculateLine(*draft_, line, CaretColumn::Other))
        calculateDocument();
    lines_.showLine(line, draft_->doc.lines[size_t(line)]);
    pages_.setCurrentIndex(1);
    lines_.setCaret(line, LineColumn::Quantity);
    return true;
}

void DocumentPages::feeEdited(InvoiceLinesPanel::Fee fee)
{
    if (filling_ || !draft_)
        return;
    // When there is nothing to take, there is no typed change, and the draft keeps its fee.
    const std::optional<QString> text = lines_.takeTypedFee(fee);
    if (!text)
        return;
    std::optional<Amount>& target =
        fee == InvoiceLinesPanel::Fee::Vat ? draft_->doc.vatFee : draft_->doc.vatFreeFee;
    const QString typed = text->trimmed();
    // A blank fee clears the optional amount instead of storing zero.
    if (typed.isEmpty()) {
        target = std::nullopt;
    } else {
        const std::optional<Amount> value = readNumberValue(typed, session_.numberFormat);
        // An unreadable fee keeps the draft's previous value. It reports the error and returns
        // focus to the fee field without recalculating.
        if (!value) {
            prompter_.error(QString(), t(msg::InvoiceTotalsEntryInvalid));
            lines_.focusFee(fee);
            return;
        }
        target = value;
    }
    calculateDocument();
}

void DocumentPages::discountColumnToggled(bool on)
{
    if (filling_ || !draft_)
        return;
    draft_->doc.discountColumn = on;
    // Every line's amount follows the column.
    for (int i = 0; i < int(draft_->doc.lines.size()); ++i) {
        const InvoiceLine& l = draft_->doc.lines[size_t(i)];
        // Lines with neither a quantity nor a price are skipped. The loop stops at the first line
        // the editor fails to calculate, but the totals and lines are still refreshed afterwards.
        if (l.quantity.isEmpty() && l.price.isEmpty())
            continue;
        if (!editor_->calculateLine(*draft_, i, CaretColumn::Other))
            break;
    }
    calculateDocument();
    lines_.showLines(draft_->doc.lines);
}

void DocumentPages::adjustPrices()
{
    if (!draft_)
        return;
    // Typed values are collected first, because the editor adjusts the prices of what is in the
    // draft.
    collect();
    // The adjustment calculates the document itself.
    if (editor_->adjustPrices(*draft_)) {
        lines_.showLines(draft_->doc.lines);
        showTotals(&draft_->doc);
    }
}

// --- the header ----------------------------------------------------------------------------

void DocumentPages::termsChosen()
{
    if (filling_ || !draft_)
        return;
    collect();
    editor_->applyTerms(*draft_);
    // setDueDate is written under filling_ so that its change signal does not re-enter these
    // handlers; the earlier flag value is then put back.
    const bool was = filling_;
    filling_ = true;
    header_.setDueDate(draft_->doc.dueDate);
    filling_ = was;
}

void DocumentPages::dateChosen()
{
    if (filling_ || !draft_)
        return;
    // Marks that the user picked the date, then recomputes the due date the same way a change of
    // terms does.
    draft_->datePicked = true;
    termsChosen();
}

void DocumentPages::daysEdited()
{
    // takeDaysTyped limits the recalculation to days the user actually typed.
    if (filling_ || !draft_ || !header_.takeDaysTyped())
        return;
    termsChosen();
}

void DocumentPages::defaultAccountEdited()
{
    if (filling_ || !draft_ || !toolbar_.takeDefaultAccountTyped())
        return;
    // The editor may change or drop the typed account. The toolbar is therefore rewritten from the
    // draft's vatAccount so that it shows what was kept.
    editor_->setDefaultAccount(*draft_, toolbar_.defaultAccount().trimmed());
    const bool was = filling_;
    filling_ = true;
    toolbar_.setDefaultAccount(draft_->doc.vatAccount);
    filling_ = was;
    showTotals(&draft_->doc);
}

void DocumentPages::unlockNumber()
{
    if (!draft_)
        return;
    collect();
    editor_->unlockNumber(*draft_);
    // Listeners re-evaluate what may be done now that the number can be edited.
    Q_EMIT numberStateChanged();
    header_.focusNumber();
}

void DocumentPages::startSeries()
{
    if (!draft_)
        return;
    collect();
    editor_->startSeries(*draft_);
    const bool was = filling_;
    filling_ = true;
    header_.setNumberText(draft_->numberText);
    filling_ = was;
    Q_EMIT numberStateChanged();
}

const LayoutRow* DocumentPages::currentLayout() const
{
    // Returns null when there is no draft or when no layout row has the draft's layout name.
    if (!draft_)
        return nullptr;
    for (const LayoutRow& row : layouts_)
        if (row.name == draft_->layoutName)
            return &row;
    return nullptr;
}

void DocumentPages::stepLayout(int step)
{
    if (!draft_) {
        prompter_.information(QString(), t(msg::OnlyWhileCreatingOrEditing));
        return;
    }
    if (layouts_.empty())
        return;
    // A layout name that matches no row starts the step from the first row, and with duplicate
    // names the last match wins.
    int i = 0;
    for (int k = 0; k < int(layouts_.size()); ++k)
        if (layouts_[size_t(k)].name == draft_->layoutName)
            i = k;
    // Clamped at both ends. Example: with 3 rows, current row 2 and step +1, the result is still
    // row 2, so the layout stays the same.
    i = std::clamp(i + step, 0, int(layouts_.size()) - 1);
    editor_->setLayout(*draft_, layouts_[size_t(i)]);
    toolbar_.setLayoutName(draft_->layoutName);
}

} // namespace kolbrix::invoicing
