#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "invoicing/ActiveSetEditor.h"
#include "invoicing/Conversion.h"
#include "invoicing/Document.h"
#include "invoicing/DocumentBrowser.h"
#include "invoicing/DocumentPages.h"
#include "invoicing/InvoiceEditor.h"
#include "invoicing/InvoiceHeaderPanel.h"
#include "invoicing/InvoiceLinesPanel.h"
#include "invoicing/InvoiceListPanel.h"
#include "invoicing/InvoicePosting.h"
#include "invoicing/InvoiceSalesPanel.h"
#include "invoicing/InvoiceToolbar.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QTabWidget;

namespace kolbrix
{
class MainHost;
class Prompter;
namespace store
{
class ActiveSet;
}
namespace printing
{
class PageOutput;
}
} // namespace kolbrix

namespace kolbrix::invoicing
{

// Browsing the documents of an account, or creating or editing one of them.
enum class WindowState { Browse, Edit, Insert };

// The invoice window "TFakturaForm1": one document at a time of one account and kind, over
// three pages: the header ("1. Stamdata"), the lines ("2. Beskrivelse") and the list of the
// account's documents ("3. Oversigt"), each a panel of its own under InvoiceToolbar. The
// window holds the account, the kind and the list (DocumentBrowser); DocumentPages carries
// what is typed into a Draft and lets InvoiceEditor create, calculate, number and save it;
// the list, the paid mark and deleting go to the DocumentStore.
class InvoiceWindow : public QWidget
{
    Q_OBJECT
public:
    InvoiceWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
                  QWidget* parent = nullptr);
    ~InvoiceWindow() override;

    // Shows the account's documents of the kind, on the given document (when it is one of
    // them) or else on the last one. An account of the other side (a supplier for a sales
    // kind, a customer for a purchase kind), or no account, gets the kind's message and
    // nothing changes. Refused while a document is being created or edited.
    bool openDocument(qint64 accountId, DocumentKind kind,
                      std::optional<qint64> documentId = std::nullopt);

    // "Opret kopi af faktura nr.....": a new sales invoice of the window's account (opened
    // for sales invoices) carrying the lines and texts of the invoice `invoiceId`, in create
    // mode and not yet saved. False while a document is being created or edited.
    bool createCopy(qint64 invoiceId);
    // "Opret kreditnota": a new credit note to the invoice `invoiceId` with its lines, shown
    // among the account's credit notes in create mode, not yet saved; it stores which invoice
    // it corrects. False while a document is being created or edited.
    bool createCreditNote(qint64 invoiceId);
    // The date of the next payment or paid mark: "Betalingsdato:", today by default.
    QDate paymentDate() const;

    // Where "Kartotek/&Menu" leads, and how the window takes the main window's place; set
    // by whoever shows the window.
    void setBackToMain(std::function<void()> back) { back_ = std::move(back); }
    void setShowInPlace(std::function<void()> show) { showInPlace_ = std::move(show); }
    // Shows the window in place of the main window (after openDocument()).
    void showInPlace()
    {
        if (showInPlace_)
            showInPlace_();
    }
    // "Hent fra &varelager" (while creating or editing) and "F&ind/Søg" (while browsing)
    // call these; the buttons stay disabled without them.
    using Hook = std::function<void(InvoiceWindow&)>;
    void setStockPicker(Hook pick)
    {
        pickStock_ = std::move(pick);
        refreshButtons();
    }
    void setFinder(Hook find)
    {
        find_ = std::move(find);
        refreshButtons();
    }
    // The office merge of the shown document ("Word_Open_FakturaSB"); the button stays
    // disabled without it.
    void setMerger(Hook merge)
    {
        merge_ = std::move(merge);
        refreshButtons();
    }
    // The stock movement a posting makes when automatic stock control is on; asked for at
    // each posting, so that the switch takes effect at once. None moves no stock.
    void setStockMover(std::function<StockMover()> mover) { stockMover_ = std::move(mover); }

    // How the written account-check file is shown; the desktop's viewer unless replaced.
    void setFileOpener(std::function<void(const QString& path)> open)
    {
        editors_.setFileOpener(std::move(open));
    }
    // Asks for the files "Bilag..." attaches to the shown document (a file dialog unless told
    // otherwise).
    void setFileChooser(std::function<QStringList()> choose) { chooseFiles_ = std::move(choose); }
    // Attaches the files to the shown document, as "Bilag..." does; says what was refused.
    void attachToShown(const QStringList& paths);
    // The names of the shown document's files.
    QStringList shownFiles() const { return shownFiles_; }
    // Asks where "Send som e-faktura" writes the e-invoice, given the proposed name (a save
    // dialog unless told otherwise); empty cancels.
    void setEInvoiceChooser(std::function<QString(const QString& proposed)> choose)
    {
        chooseEInvoiceFile_ = std::move(choose);
    }
    // "Send som e-faktura": writes the shown sales invoice or credit note as an e-invoice to a
    // new file and attaches the file as the document's voucher.
    void sendShownAsEInvoice();

    // "Indlæs e-faktura..." (purchase kinds): reads a received e-invoice into a new purchase
    // document, asking whether to create a supplier that is not in the register, and shows
    // the document among the supplier's. False (after saying why) when nothing was read in.
    bool importEInvoice(const QString& path);
    // Asks for the e-invoice file of "Indlæs e-faktura..." (a file dialog unless told
    // otherwise); an empty path does nothing.
    void setEInvoiceImportChooser(std::function<QString()> choose)
    {
        chooseEInvoiceImport_ = std::move(choose);
    }

    WindowState state() const { return state_; }
    DocumentKind kind() const { return kind_; }
    std::optional<qint64> accountId() const { return accountId_; }
    // The document shown, while browsing; the one being edited, while editing.
    std::optional<qint64> currentId() const;
    const std::vector<DocumentListEntry>& documents() const { return browser_.list(); }
    // The document being created or edited; nothing while browsing.
    const Draft* draft() const { return doc_->draft(); }
    // The line of the caret in the line grid.
    int caretLine() const { return lines_->caretLine(); }
    // Writes a line of the document being edited, calculates it and puts the caret into its
    // quantity. False while browsing or for a line out of range.
    bool setLine(int line, const InvoiceLine& values) { return doc_->setLine(line, values); }
    // Takes the lines of the document being edited as the stock pick list left them (its
    // lines already calculated), calculates the document and puts the caret into the
    // quantity of line `caret`. False while browsing.
    bool setLines(std::vector<InvoiceLine> lines, int caret)
    {
        return doc_->setLines(std::move(lines), caret);
    }
    // The layout row of the document being edited; nothing while browsing.
    const LayoutRow* currentLayout() const { return doc_->currentLayout(); }
    // The quantity-discount tiers of the stock items, for the line calculation.
    void setTierLookup(TierLookup tiers) { editors_.setTierLookup(std::move(tiers)); }

    // The menu of "&Udskriv" on the document shown: the printer with its dialog, the
    // preview, a PDF file, quick print (originals, copies and delivery notes straight to
    // the printer) and the delivery note. Where the pages go can be replaced (tests).
    using PrintMode = invoicing::PrintMode;
    bool printCurrent(PrintMode mode);
    void setPageOutput(std::unique_ptr<kolbrix::printing::PageOutput> output);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void connectToolbar();
    void connectPages();

    // Showing.
    void reload(std::optional<qint64> select);
    void showCurrent();
    void showList();
    void showSums();
    void setState(WindowState state);
    void refreshButtons();
    void showKindCaption();

    // Takes a draft the editor made, shows it in create or edit mode on the page.
    void beginDraft(std::optional<Draft> draft, WindowState state, int page);

    // Handlers.
    void createDocument();
    void editDocument();
    void saveDocument();
    void cancelDocument();
    void deleteDocument();
    void prior();
    void next();
    void markPaid(bool paid);
    void postDocument();
    void payDocument();
    void convert(Conversion conversion);
    void kindChosen(DocumentKind kind);
    void orderChosen(DocumentOrder order);
    void listRowChosen(int row);
    void goBack();
    void showFiles();

    DocumentStore& store();
    QString t(const MessageText& text) const;

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    ActiveSetEditor editors_;
    std::function<void()> back_;
    std::function<void()> showInPlace_;
    Hook pickStock_;
    Hook find_;
    Hook merge_;
    std::function<StockMover()> stockMover_;
    std::function<QStringList()> chooseFiles_;
    std::function<QString(const QString&)> chooseEInvoiceFile_;
    QStringList shownFiles_;
    std::function<QString()> chooseEInvoiceImport_;
    std::unique_ptr<kolbrix::printing::PageOutput> output_;

    std::optional<qint64> accountId_;
    DocumentKind kind_ = DocumentKind::SalesInvoice;
    WindowState state_ = WindowState::Browse;
    DocumentBrowser browser_;
    DocumentOrder order_ = DocumentOrder::Stored;
    bool allAccounts_ = false;
    std::optional<Document> shown_;

    InvoiceToolbar* toolbar_ = nullptr;
    QLabel* kindLabel_ = nullptr;
    QLabel* counterpartLabel_ = nullptr;
    QLabel* accountLabel_ = nullptr;
    QTabWidget* pages_ = nullptr;
    InvoiceHeaderPanel* header_ = nullptr;
    InvoiceLinesPanel* lines_ = nullptr;
    InvoiceListPanel* listPage_ = nullptr;
    DocumentPages* doc_ = nullptr;
};

} // namespace kolbrix::invoicing
