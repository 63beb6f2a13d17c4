/*
 * Browses, creates, edits and saves invoicing documents of one kind for one account. openDocument
 * sets the account and kind. reload fills browser_ from the store, and showCurrent loads the
 * current entry into shown_, hands it to the DocumentPages in doc_ and rebuilds the toolbar state
 * in refreshButtons. Editing starts when an editor yields a Draft, which beginDraft or
 * editDocument hands to doc_ before setState leaves Browse and hides the list page. saveDocument
 * or cancelDocument returns to Browse. Most commands act only while browsing and work on
 * currentId().
 */
#include "invoicing/InvoiceWindow.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "invoicing/EInvoiceCaptions.h"
#include "invoicing/EInvoiceImportCaptions.h"
#include "invoicing/InvoiceCaptions.h"
#include "invoicing/InvoiceDocumentActions.h"
#include "invoicing/InvoicePrintAction.h"
#include "ledger/VoucherCaptions.h"
#include "printing/PageOutput.h"
#include "register/Accounts.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace kolbrix::invoicing
{

namespace cap = caption::inv;

InvoiceWindow::InvoiceWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
                             QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter),
      editors_(set, prompter, session)
{
    setObjectName(QStringLiteral("FakturaForm1"));
    setWindowTitle(t(cap::Title));
    // Attached files are opened with the desktop's default application for their local path.
    editors_.setFileOpener(
        [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
    output_ = std::make_unique<printing::PageOutput>();
    build();
    // setState reads doc_, pages_, listPage_ and toolbar_, which build() creates, so it must come
    // after build().
    setState(WindowState::Browse);
}

InvoiceWindow::~InvoiceWindow()
{
    // The editor goes before the pages do; a page that still reports an edit finds no draft.
    doc_->end();
}

QString InvoiceWindow::t(const MessageText& text) const
{
    // Every caption in the window is translated through this, in the session's language.
    return kolbrix::tr(text, session_.language);
}

// While a draft is open its id wins, even if the browser still points at an entry. A new, unsaved
// draft has id 0, so it gives no id rather than the browsed one. Only without a draft does the
// browser's current entry count.
std::optional<qint64> InvoiceWindow::currentId() const
{
    if (const Draft* d = doc_->draft())
        return d->doc.id ? std::optional<qint64>(d->doc.id) : std::nullopt;
    if (const DocumentListEntry* e = browser_.current())
        return e->id;
    return std::nullopt;
}

// --- building ----------------------------------------------------------------------------

void InvoiceWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    toolbar_ = new InvoiceToolbar(session_.language, this);
    layout->addWidget(toolbar_);

    auto* who = new QHBoxLayout;
    kindLabel_ = new QLabel(this);
    kindLabel_->setObjectName(QStringLiteral("KindLabel"));
    QFont f = kindLabel_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    kindLabel_->setFont(f);
    counterpartLabel_ = new QLabel(t(cap::Kunde), this);
    counterpartLabel_->setObjectName(QStringLiteral("KundeLabel"));
    accountLabel_ = new QLabel(this);
    accountLabel_->setObjectName(QStringLiteral("KontoLabel"));
    who->addWidget(kindLabel_);
    who->addSpacing(20);
    who->addWidget(counterpartLabel_);
    who->addWidget(accountLabel_, 1);
    layout->addLayout(who);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("FakturaPages"));
    header_ = new InvoiceHeaderPanel(prompter_, session_.language);
    pages_->addTab(header_, t(cap::PageStamdata));
    lines_ = new InvoiceLinesPanel(session_.language);
    pages_->addTab(lines_, t(cap::PageBeskrivelse));
    listPage_ = new InvoiceListPanel(prompter_, session_.language);
    pages_->addTab(listPage_, t(cap::PageOversigt));
    // Sums cost database queries, so they are only worked out when the Oversigt page is turned to.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        if (pages_->widget(i) == listPage_)
            showSums();
    });
    layout->addWidget(pages_, 1);
    resize(1000, 680);
    // DocumentPages takes references to the toolbar, both panels and the tab widget, so it is made
    // after them. Both connect calls below need doc_ to exist.
    doc_ = new DocumentPages(*toolbar_, *header_, *lines_, *pages_, prompter_, session_);
    connectToolbar();
    connectPages();
}

void InvoiceWindow::connectToolbar()
{
    InvoiceToolbar* bar = toolbar_;
    connect(bar, &InvoiceToolbar::printChosen, this, [this](PrintMode m) { printCurrent(m); });
    connect(bar, &InvoiceToolbar::importClicked, this, [this] {
        // A chooser hook, when set, replaces the file dialog. An empty path means nothing was
        // chosen, and nothing is imported.
        const QString path =
            chooseEInvoiceImport_
                ? chooseEInvoiceImport_()
                : QFileDialog::getOpenFileName(this, t(caption::einvin::VaelgFil), QString(),
                                               t(caption::einvin::FilFilter));
        if (!path.isEmpty())
            importEInvoice(path);
    });
    connect(bar, &InvoiceToolbar::createClicked, this, &InvoiceWindow::createDocument);
    connect(bar, &InvoiceToolbar::attachClicked, this, [this] {
        // As with import, a set hook replaces the dialog. The chosen paths, possibly none, go
        // straight to attachToShown.
        const QStringList paths =
            chooseFiles_ ? chooseFiles_()
                         : QFileDialog::getOpenFileNames(this, t(caption::bilag::VaelgBilag),
                                                         QString(), t(caption::bilag::BilagFilter));
        attachToShown(paths);
    });
    connect(bar, &InvoiceToolbar::postClicked, this, &InvoiceWindow::postDocument);
    connect(bar, &InvoiceToolbar::toInvoiceClicked, this, [this] {
        // One button serves two conversions: an order becomes an invoice by OrderToInvoice, and
        // any other kind shown goes through OfferToInvoice.
        convert(kind_ == DocumentKind::Order ? Conversion::OrderToInvoice
                                             : Conversion::OfferToInvoice);
    });
    connect(bar, &InvoiceToolbar::toOrderClicked, this,
            [this] { convert(Conversion::OfferToOrder); });
    connect(bar, &InvoiceToolbar::toCreditClicked, this, [this] {
        // Without a current document the button does nothing.
        if (const std::optional<qint64> id = currentId())
            createCreditNote(*id);
    });
    connect(bar, &InvoiceToolbar::sendEInvoiceClicked, this, &InvoiceWindow::sendShownAsEInvoice);
    connect(bar, &InvoiceToolbar::editClicked, this, &InvoiceWindow::editDocument);
    connect(bar, &InvoiceToolbar::saveClicked, this, &InvoiceWindow::saveDocument);
    connect(bar, &InvoiceToolbar::cancelClicked, this, &InvoiceWindow::cancelDocument);
    connect(bar, &InvoiceToolbar::removeClicked, this, &InvoiceWindow::deleteDocument);
    connect(bar, &InvoiceToolbar::priorClicked, this, &InvoiceWindow::prior);
    connect(bar, &InvoiceToolbar::nextClicked, this, &InvoiceWindow::next);
    connect(bar, &InvoiceToolbar::kindChosen, this, &InvoiceWindow::kindChosen);
    connect(bar, &InvoiceToolbar::stockClicked, this, [this] {
        // Stock can only be picked into an open draft, and only when a picker was set.
        if (pickStock_ && doc_->draft())
            pickStock_(*this);
    });
    connect(bar, &InvoiceToolbar::findClicked, this, [this] {
        if (find_ && state_ == WindowState::Browse)
            find_(*this);
    });
    connect(bar, &InvoiceToolbar::mergeClicked, this, [this] {
        // Merging needs a browsed document and a merge hook.
        if (merge_ && state_ == WindowState::Browse && currentId())
            merge_(*this);
    });
    connect(bar, &InvoiceToolbar::backClicked, this, &InvoiceWindow::goBack);
}

void InvoiceWindow::connectPages()
{
    // These four toolbar commands go straight to the pages object, not through the window.
    connect(toolbar_, &InvoiceToolbar::unlockNumberClicked, doc_, &DocumentPages::unlockNumber);
    connect(toolbar_, &InvoiceToolbar::newSeriesClicked, doc_, &DocumentPages::startSeries);
    connect(toolbar_, &InvoiceToolbar::layoutStepped, doc_, &DocumentPages::stepLayout);
    connect(toolbar_, &InvoiceToolbar::defaultAccountEdited, doc_,
            &DocumentPages::defaultAccountEdited);
    // Re-running setState with the unchanged state redraws the series button and the unlock button
    // after the number was drawn or unlocked.
    connect(doc_, &DocumentPages::numberStateChanged, this, [this] { setState(state_); });

    connect(listPage_, &InvoiceListPanel::orderChosen, this, &InvoiceWindow::orderChosen);
    connect(listPage_, &InvoiceListPanel::rowChosen, this, &InvoiceWindow::listRowChosen);
    // Opening a row selects it as a single click does, then turns to the first page to show it.
    connect(listPage_, &InvoiceListPanel::rowOpened, this, [this](int row) {
        listRowChosen(row);
        pages_->setCurrentIndex(0);
    });
    connect(listPage_, &InvoiceListPanel::allDocumentsToggled, this, [this](bool on) {
        // The toggle widens the list to every account's documents or narrows it to this account.
        // reload keeps the current document selected by its id, and the sums are redone for the
        // new scope.
        allAccounts_ = on;
        reload(currentId());
        showSums();
    });
    connect(listPage_, &InvoiceListPanel::paidChosen, this, &InvoiceWindow::markPaid);
    connect(listPage_, &InvoiceListPanel::payClicked, this, &InvoiceWindow::payDocument);
}

// --- the editor and the store ------------------------------------------------------------

DocumentStore& InvoiceWindow::store()
{
    // The store is reached through the editor for the active set on each call.
    return editors_.forActiveSet().documents();
}

// --- opening and showing -----------------------------------------------------------------

bool InvoiceWindow::openDocument(qint64 accountId, DocumentKind kind,
                                 std::optional<qint64> documentId)
{
    // Opening another account while a document is being edited is refused, and false is returned.
    if (state_ != WindowState::Browse)
        return false;
    // When the account is refused for this kind, only the message is shown, and the window keeps
    // what it showed.
    if (const std::optional<MessageText> refusal =
            accountRefusal(set_.connection(), accountId, kind, false)) {
        prompter_.information(QString(), t(*refusal));
        return false;
    }
    editors_.forActiveSet();
    accountId_ = accountId;
    kind_ = kind;
    // Layouts are read again on each open.
    doc_->setLayouts(layoutRows(set_.connection()));
    const std::optional<reg::AccountRow> account = reg::loadAccount(set_.connection(), accountId);
    // Shown as "number  name"; an account that can't be loaded leaves the label empty.
    accountLabel_->setText(account ? account->number + QStringLiteral("  ") + account->accountName
                                   : QString());
    // Sales kinds name the counterpart a customer and other kinds a supplier.
    counterpartLabel_->setText(t(isSalesKind(kind) ? cap::Kunde : cap::Leverandoer));
    showKindCaption();
    toolbar_->showKind(kind);
    reload(documentId);
    showCurrent();
    pages_->setCurrentIndex(0);
    return true;
}

void InvoiceWindow::showKindCaption()
{
    kindLabel_->setText(t(cap::kindCaption(kind_)));
    setWindowTitle(t(cap::Title) + QStringLiteral(" - ") + t(cap::kindCaption(kind_)));
}

void InvoiceWindow::reload(std::optional<qint64> select)
{
    // Without an account the list is empty. With allAccounts_ the account filter is dropped, so
    // every account's documents of this kind are listed, in order_.
    browser_.setList(accountId_
                         ? store().list(kind_, allAccounts_ ? std::nullopt : accountId_, order_)
                         : std::vector<DocumentListEntry>{},
                     select);
    showList();
}

void InvoiceWindow::showList()
{
    listPage_->showList(browser_.list(), browser_.position(), session_.numberFormat);
}

void InvoiceWindow::showSums()
{
    if (!accountId_)
        return;
    // "Denne kunde" walks the list as it stands; "Alle kunder" every account's documents.
    const SalesSums mine =
        salesSums(set_.connection(), kind_, allAccounts_ ? std::nullopt : accountId_);
    // When allAccounts_ is on, mine and all come from the same query.
    const SalesSums all = salesSums(set_.connection(), kind_, std::nullopt);
    listPage_->showSums(mine, all, allAccounts_, session_.numberFormat);
}

void InvoiceWindow::showCurrent()
{
    // shown_ is cleared first, so a failed load shows an empty Document with no number.
    shown_.reset();
    if (const DocumentListEntry* e = browser_.current())
        shown_ = store().load(e->id);
    if (shown_)
        doc_->showDocument(*shown_, QString::number(shown_->number));
    else
        doc_->showDocument(Document{}, QString());
    // The files line and the list's selected row follow shown_ and the browser position, so they
    // are updated after shown_.
    showFiles();
    listPage_->selectRow(browser_.position());
    refreshButtons();
}

// --- states ------------------------------------------------------------------------------

void InvoiceWindow::setState(WindowState state)
{
    state_ = state;
    // Insert and Edit both count as editing.
    const bool editing = state != WindowState::Browse;
    const Draft* draft = doc_->draft();
    doc_->setEditable(editing);
    // The list is no place to go while a document is open for editing.
    pages_->setTabVisible(pages_->indexOf(listPage_), !editing);
    // The new-series button appears only while editing a draft whose number has been unlocked.
    toolbar_->setSeriesVisible(editing && draft && draft->numberUnlocked);
    refreshButtons();
}

// --- voucher files ---------------------------------------------------------------------------

void InvoiceWindow::attachToShown(const QStringList& paths)
{
    // Files attach only to the document shown while browsing; otherwise a null document is passed,
    // and attachDocumentFiles decides what that means.
    const Document* shown = state_ == WindowState::Browse && shown_ ? &*shown_ : nullptr;
    if (attachDocumentFiles(set_.connection(), shown, paths, prompter_, session_.language))
        showFiles();
}

void InvoiceWindow::sendShownAsEInvoice()
{
    const Document* shown = state_ == WindowState::Browse && shown_ ? &*shown_ : nullptr;
    // No path means nothing was written, and nothing further happens.
    const std::optional<QString> path = writeDocumentEInvoice(
        this, set_.connection(), shown, chooseEInvoiceFile_, prompter_, session_);
    if (!path)
        return;
    showFiles();
    prompter_.information(QString(),
                          t(caption::einv::EFakturaGemt).arg(QDir::toNativeSeparators(*path)));
}

void InvoiceWindow::showFiles()
{
    // With files "a.pdf" and "b.png" the line reads the BilagFiler caption, a space, then "a.pdf,
    // b.png"; with none it is empty.
    shownFiles_ = shown_ ? documentFileNames(set_.connection(), shown_->id) : QStringList();
    toolbar_->setFiles(shownFiles_.isEmpty() ? QString()
                                             : t(caption::bilag::BilagFiler) + u' ' +
                                                   shownFiles_.join(QStringLiteral(", ")));
}

void InvoiceWindow::refreshButtons()
{
    const bool browsing = state_ == WindowState::Browse;
    const bool hasAccount = accountId_.has_value();
    // Entries are only offered while browsing, so while editing hasDocument and shownPosted are
    // false.
    const DocumentListEntry* current = browsing ? browser_.current() : nullptr;
    const bool hasDocument = current != nullptr;
    const Draft* draft = doc_->draft();
    ToolbarState bar;
    bar.browsing = browsing;
    bar.hasAccount = hasAccount;
    bar.hasDocument = hasDocument;
    bar.shownPosted = hasDocument && current->posted;
    bar.hasPrior = browser_.hasPrior();
    bar.hasNext = browser_.hasNext();
    bar.kind = kind_;
    bar.canFind = bool(find_);
    bar.canMerge = bool(merge_);
    bar.canPickStock = bool(pickStock_);
    // Unlocking is offered only while editing a draft whose number is still locked.
    bar.canUnlockNumber = !browsing && draft && !draft->numberUnlocked;
    toolbar_->refresh(bar);
    // Paying is offered only for a document of a postable kind that is not yet paid.
    listPage_->refresh(browsing, hasAccount, hasDocument,
                       hasDocument && isPostable(kind_) && !current->paid);
}

void InvoiceWindow::closeEvent(QCloseEvent* event)
{
    // Closing waits until the document is saved or cancelled.
    if (state_ != WindowState::Browse) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// --- navigation and the list -------------------------------------------------------------

void InvoiceWindow::prior()
{
    // The browser reports whether it moved; the pages are redrawn only then.
    if (state_ == WindowState::Browse && browser_.prior())
        showCurrent();
}

void InvoiceWindow::next()
{
    if (state_ == WindowState::Browse && browser_.next())
        showCurrent();
}

void InvoiceWindow::listRowChosen(int row)
{
    if (state_ == WindowState::Browse && browser_.choose(row))
        showCurrent();
}

void InvoiceWindow::orderChosen(DocumentOrder order)
{
    if (state_ != WindowState::Browse)
        return;
    order_ = order;
    // Changing the order keeps the current document selected by its id.
    reload(currentId());
    showCurrent();
}

void InvoiceWindow::kindChosen(DocumentKind kind)
{
    if (state_ != WindowState::Browse || !accountId_)
        return;
    if (const std::optional<MessageText> refusal =
            accountRefusal(set_.connection(), *accountId_, kind, true)) {
        prompter_.information(QString(), t(*refusal));
        // The kind list already shows the refused kind, so it is set back to the old one without a
        // new signal.
        toolbar_->showKind(kind_);
        return;
    }
    kind_ = kind;
    toolbar_->showKind(kind_);
    showKindCaption();
    // The old selection belongs to the previous kind, so nothing is selected by id.
    reload(std::nullopt);
    showCurrent();
    // Sums are only redone when the list page is showing, as with the tab handler.
    if (pages_->currentWidget() == listPage_)
        showSums();
}

void InvoiceWindow::markPaid(bool paid)
{
    // Outside Browse no id is passed, and registerPaidMark gets nothing to mark.
    const std::optional<qint64> id = state_ == WindowState::Browse ? currentId() : std::nullopt;
    if (!registerPaidMark(set_, session_, prompter_, id, paid, paymentDate()))
        return;
    reload(id);
    showCurrent();
}

QDate InvoiceWindow::paymentDate() const
{
    const QDate d = listPage_ ? listPage_->paymentDate() : QDate();
    // With no valid date on the list page, payment is dated today.
    return d.isValid() ? d : QDate::currentDate();
}

void InvoiceWindow::setPageOutput(std::unique_ptr<printing::PageOutput> output)
{
    // printCurrent dereferences output_, so the replacement must not be null.
    output_ = std::move(output);
}

bool InvoiceWindow::printCurrent(PrintMode mode)
{
    const std::optional<qint64> id = state_ == WindowState::Browse ? currentId() : std::nullopt;
    // Outside Browse no id is passed to the print action.
    return printInvoiceDocument(this, set_, session_, prompter_, *output_, id, mode);
}

void InvoiceWindow::postDocument()
{
    const std::optional<qint64> id = state_ == WindowState::Browse ? currentId() : std::nullopt;
    // After a successful post the list is reloaded with the same document still selected, so its
    // new posted state shows.
    if (!invoicing::postDocument(set_, session_, prompter_, stockMover_, id))
        return;
    reload(id);
    showCurrent();
}

void InvoiceWindow::payDocument()
{
    const std::optional<qint64> id = state_ == WindowState::Browse ? currentId() : std::nullopt;
    if (!invoicing::payDocument(set_, session_, prompter_, stockMover_, id, paymentDate()))
        return;
    reload(id);
    showCurrent();
}

void InvoiceWindow::beginDraft(std::optional<Draft> draft, WindowState state, int page)
{
    // The caller must pass a filled draft. It is given to the pages with the editor from
    // editors_.last(), the editing state is set, and then the page turns: 0 is Stamdata, 1 is
    // Beskrivelse.
    doc_->begin(*editors_.last(), std::move(*draft));
    setState(state);
    pages_->setCurrentIndex(page);
}

void InvoiceWindow::convert(Conversion conversion)
{
    InvoiceEditor& editor = editors_.forActiveSet();
    if (state_ != WindowState::Browse)
        return;
    std::optional<Draft> draft = startConversion(
        editor, conversion, currentId(), QDate::currentDate(), prompter_, session_.language);
    if (!draft)
        return;
    // A conversion that makes a new document opens in Insert; one that changes the current
    // document opens in Edit. Both open on the lines page.
    const WindowState state = draft->isNew ? WindowState::Insert : WindowState::Edit;
    beginDraft(std::move(draft), state, 1);
}

void InvoiceWindow::deleteDocument()
{
    if (state_ != WindowState::Browse)
        return;
    const std::optional<qint64> id = currentId();
    // reload resets the position, so the old one is kept to return near it.
    const int oldPos = browser_.position();
    // remove is given the id even when there is none; when it reports failure the list is left as
    // it was.
    if (!store().remove(id))
        return;
    reload(std::nullopt);
    // Stay near where the deleted document stood.
    browser_.stayNear(oldPos);
    showCurrent();
}

// --- creating, editing, saving -----------------------------------------------------------

void InvoiceWindow::createDocument()
{
    InvoiceEditor& editor = editors_.forActiveSet();
    if (state_ != WindowState::Browse || !accountId_)
        return;
    std::optional<Draft> draft = editor.create(kind_, *accountId_, QDate::currentDate());
    if (!draft)
        return;
    beginDraft(std::move(draft), WindowState::Insert, 0);
    // Focus goes to the customer reference only after the header page is current.
    header_->focusCustomerRef();
}

bool InvoiceWindow::createCopy(qint64 invoiceId)
{
    InvoiceEditor& editor = editors_.forActiveSet();
    // Copies are only made while sales invoices are shown, and they open on the lines page.
    if (state_ != WindowState::Browse || !accountId_ || kind_ != DocumentKind::SalesInvoice)
        return false;
    std::optional<Draft> draft = editor.copyInvoice(invoiceId, *accountId_, QDate::currentDate());
    if (!draft)
        return false;
    beginDraft(std::move(draft), WindowState::Insert, 1);
    return true;
}

bool InvoiceWindow::createCreditNote(qint64 invoiceId)
{
    InvoiceEditor& editor = editors_.forActiveSet();
    if (state_ != WindowState::Browse || !accountId_)
        return false;
    std::optional<Draft> draft = editor.creditNote(invoiceId, QDate::currentDate());
    if (!draft)
        return false;
    // The window turns to the account's credit notes, where the new one is made.
    if (!openDocument(draft->doc.parentId, DocumentKind::CreditNote))
        return false;
    beginDraft(std::move(draft), WindowState::Insert, 1);
    return true;
}

void InvoiceWindow::editDocument()
{
    InvoiceEditor& editor = editors_.forActiveSet();
    if (state_ != WindowState::Browse)
        return;
    // The editor decides what happens when there is no current id.
    std::optional<Draft> draft = editor.edit(currentId());
    if (!draft)
        return;
    // Unlike beginDraft, this uses the editor fetched here and leaves the current page alone.
    doc_->begin(editor, std::move(*draft));
    setState(WindowState::Edit);
}

void InvoiceWindow::cancelDocument()
{
    if (state_ == WindowState::Browse)
        return;
    // The draft is ended before setState, so the toolbar no longer sees it. showCurrent then
    // redraws the stored document, so typed changes vanish from view.
    doc_->end();
    setState(WindowState::Browse);
    showCurrent();
}

void InvoiceWindow::saveDocument()
{
    Draft* draft = doc_->draft();
    if (!draft)
        return;
    // A cell still being typed in belongs to the document.
    lines_->takeOpenCell();
    // The pages' fields are written into the draft before it is saved.
    doc_->collect();
    const SaveReply reply = editors_.last()->save(*draft, QDate::currentDate());
    switch (reply.status) {
    case SaveStatus::Saved: {
        // Id and kind are taken before doc_->end() so they are still at hand once editing has
        // ended.
        const qint64 id = draft->doc.id;
        // A converted document is shown in the list of its new kind.
        const DocumentKind savedKind = draft->doc.kind;
        doc_->end();
        setState(WindowState::Browse);
        // When conversion changed the kind, the window switches to the new kind so that reload can
        // find and select the saved document.
        if (savedKind != kind_) {
            kind_ = savedKind;
            toolbar_->showKind(kind_);
            showKindCaption();
        }
        reload(id);
        showCurrent();
        return;
    }
    case SaveStatus::ShowLines:
        doc_->showDraft();
        pages_->setCurrentIndex(1);
        // A negative line from the editor is clamped to row 0; for example, -1 puts the caret on
        // row 0 in the Amount column.
        lines_->setCaret(std::max(reply.line, 0), LineColumn::Amount);
        break;
    case SaveStatus::ShowInfoText:
        doc_->showDraft();
        pages_->setCurrentIndex(0);
        header_->focusInfoText();
        break;
    case SaveStatus::Refused:
    case SaveStatus::ShowAccount:
        // The number may have been put back; what was typed stays.
        doc_->showDraft();
        break;
    }
    // Every case that didn't save stays in the same editing state; re-running setState updates the
    // buttons and series visibility to fit the draft as it now stands.
    setState(state_);
}

void InvoiceWindow::goBack()
{
    if (state_ != WindowState::Browse)
        return;
    // The back hook is optional; without one the button does nothing.
    if (back_)
        back_();
}

} // namespace kolbrix::invoicing
