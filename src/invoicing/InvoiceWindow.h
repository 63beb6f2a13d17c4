#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "invoicing/Conversion.h"
#include "invoicing/Document.h"
#include "invoicing/InvoiceEditor.h"
#include "invoicing/InvoicePosting.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace kolbrix
{
class MainHost;
class Prompter;
namespace widgets
{
class DateEdit;
}
namespace store
{
class ActiveSet;
}
namespace reg
{
class RegisterCursor;
struct OverdueInvoice;
} // namespace reg
namespace printing
{
class PageOutput;
}
} // namespace kolbrix

namespace kolbrix::invoicing
{

// Browsing the documents of an account, or creating or editing one of them.
enum class WindowState { Browse, Edit, Insert };

// The line grid's columns, in the order of `LineColumn`; the item number is the last one.
inline constexpr int kGridColumns = kLineColumnCount;

// The invoice window "TFakturaForm1": one document at a time of one account and kind, over
// three pages: the header ("1. Stamdata"), the lines ("2. Beskrivelse") and the list of the
// account's documents ("3. Oversigt"). The window collects what is typed into a Draft and
// lets InvoiceEditor create, calculate, number and save it; the list, the paid mark and
// deleting go to the DocumentStore.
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
    void setStockPicker(Hook pick);
    void setFinder(Hook find);
    // The office merge of the shown document ("Word_Open_FakturaSB"); the button stays
    // disabled without it.
    void setMerger(Hook merge);
    // The stock movement a posting makes when automatic stock control is on; asked for at
    // each posting, so that the switch takes effect at once. None moves no stock.
    void setStockMover(std::function<StockMover()> mover) { stockMover_ = std::move(mover); }

    // How the written account-check file is shown; the desktop's viewer unless replaced.
    void setFileOpener(std::function<void(const QString& path)> open);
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
    const std::vector<DocumentListEntry>& documents() const { return list_; }
    // The document being created or edited; nothing while browsing.
    const Draft* draft() const { return draft_ ? &*draft_ : nullptr; }
    // The line of the caret in the line grid.
    int caretLine() const;
    // Writes a line of the document being edited, calculates it and puts the caret into its
    // quantity. False while browsing or for a line out of range.
    bool setLine(int line, const InvoiceLine& values);
    // Takes the lines of the document being edited as the stock pick list left them (its
    // lines already calculated), calculates the document and puts the caret into the
    // quantity of line `caret`. False while browsing.
    bool setLines(std::vector<InvoiceLine> lines, int caret);
    // The layout row of the document being edited; nothing while browsing.
    const LayoutRow* currentLayout() const;
    // The quantity-discount tiers of the stock items, for the line calculation.
    void setTierLookup(TierLookup tiers);

    // The menu of "&Udskriv" on the document shown: the printer with its dialog, the
    // preview, a PDF file, quick print (originals, copies and delivery notes straight to
    // the printer) and the delivery note. Where the pages go can be replaced (tests).
    enum class PrintMode { Dialog, Preview, Pdf, Quick, DeliveryNote };
    bool printCurrent(PrintMode mode);
    void setPageOutput(std::unique_ptr<kolbrix::printing::PageOutput> output);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildToolbar();
    QWidget* buildHeaderPage();
    QWidget* buildLinesPage();
    QWidget* buildListPage();
    QLineEdit* field(const char* objectName, QWidget* parent);

    // Showing.
    void reload(std::optional<qint64> select);
    void showCurrent();
    void showDocument(const Document& doc, const QString& numberText);
    void showLines(const std::vector<InvoiceLine>& lines);
    void showLine(int row, const InvoiceLine& line);
    void showTotals();
    void showList();
    void showSums();
    void setState(WindowState state);
    void refreshButtons();
    void setEditable(bool on);
    void showKindCaption();

    // Editing.
    void collectHeader();
    void lineEdited(int row, int column);
    bool calculateDocument();
    void feeEdited(QLineEdit* edit, std::optional<Amount> Document::*fee);
    void termsChosen();
    void dateChosen();
    void daysEdited();
    void discountColumnToggled(bool on);
    void ensureSpareLine(int row);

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
    void kindChosen(int index);
    void stepLayout(int step);
    void unlockNumber();
    void startSeries();
    void adjustPrices();
    void defaultAccountEdited();
    void orderChosen(DocumentOrder order);
    void listRowChosen(int row);
    void goBack();
    void showFiles();

    // The kind's message when the account is of the other side; nothing when it fits.
    std::optional<MessageText> sideRefusal(qint64 accountId, DocumentKind kind,
                                           bool fromKindList) const;
    void ensureEditor();
    DocumentStore& store();
    QString t(const MessageText& text) const;

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    std::function<void()> back_;
    std::function<void()> showInPlace_;
    Hook pickStock_;
    Hook find_;
    Hook merge_;
    std::function<StockMover()> stockMover_;
    std::function<void(const QString&)> openFile_;
    std::function<QStringList()> chooseFiles_;
    std::function<QString(const QString&)> chooseEInvoiceFile_;
    QStringList shownFiles_;
    std::function<QString()> chooseEInvoiceImport_;
    TierLookup tiers_;

    std::unique_ptr<InvoiceEditor> editor_;
    QString editorFolder_; // the data folder the editor was made for
    std::optional<qint64> accountId_;
    DocumentKind kind_ = DocumentKind::SalesInvoice;
    WindowState state_ = WindowState::Browse;
    std::vector<DocumentListEntry> list_;
    int pos_ = -1;
    DocumentOrder order_ = DocumentOrder::Stored;
    bool allAccounts_ = false;
    std::optional<Document> shown_;
    std::optional<Draft> draft_;
    std::vector<LayoutRow> layouts_;
    bool filling_ = false; // the window is writing into its own widgets

    QLabel* kindLabel_ = nullptr;
    QLabel* counterpartLabel_ = nullptr;
    QLabel* accountLabel_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QWidget* listPage_ = nullptr;
    QComboBox* kindList_ = nullptr;
    QLabel* layoutName_ = nullptr;
    QLineEdit* defaultAccount_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* prior_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* unlockNumber_ = nullptr;
    QPushButton* newSeries_ = nullptr;
    QPushButton* layoutPrior_ = nullptr;
    QPushButton* layoutNext_ = nullptr;
    QPushButton* stock_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QPushButton* mergeButton_ = nullptr;
    QPushButton* post_ = nullptr;
    QPushButton* toInvoice_ = nullptr; // "Omdan til Faktura"
    QPushButton* toCredit_ = nullptr;
    QPushButton* sendEInvoice_ = nullptr;   // "Send som e-faktura"
    widgets::DateEdit* delivery_ = nullptr; // "Leveringsdato:"
    widgets::DateEdit* payDate_ = nullptr;  // "Betalingsdato:" of payments and paid marks
    QPushButton* toOrder_ = nullptr;        // "Omdan til Ordre"
    QPushButton* payCash_ = nullptr;        // "Betalt, send til kasserapport"
    QPushButton* print_ = nullptr;
    std::unique_ptr<kolbrix::printing::PageOutput> output_;
    QPushButton* backButton_ = nullptr;
    QPushButton* attach_ = nullptr; // "Bilag..."
    QLabel* files_ = nullptr;       // the shown document's files

    QPushButton* importEInvoice_ = nullptr; // "Indlæs e-faktura..."

    QLineEdit* number_ = nullptr;
    widgets::DateEdit* date_ = nullptr;
    QComboBox* terms_ = nullptr;
    QLineEdit* days_ = nullptr;
    widgets::DateEdit* due_ = nullptr;
    QLineEdit* invoiceName_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* postCode_ = nullptr;
    QLineEdit* city_ = nullptr;
    QLineEdit* country_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* customerRef_ = nullptr;
    QLineEdit* infoText_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
    QLineEdit* case_ = nullptr;
    QLineEdit* requisition_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QCheckBox* discountAgreement_ = nullptr;

    QTableWidget* grid_ = nullptr;
    QLineEdit* vatFee_ = nullptr;
    QLineEdit* vatFreeFee_ = nullptr;
    QCheckBox* calculateVat_ = nullptr;
    QCheckBox* discountColumn_ = nullptr;
    QLineEdit* priceAdjust_ = nullptr;
    QPushButton* adjust_ = nullptr;
    // The totals, on the header page and on the lines page.
    QLabel* net_[2] = {};
    QLabel* vat_[2] = {};
    QLabel* total_[2] = {};

    QTableWidget* listGrid_ = nullptr;
    QPushButton* paid_ = nullptr;
    QPushButton* unpaid_ = nullptr;
    QPushButton* allDocuments_ = nullptr;
    QLabel* thisCustomer_ = nullptr;
    QLabel* thisCustomerKr_ = nullptr;
    QLabel* salesThis_ = nullptr;
    QLabel* vatThis_ = nullptr;
    QLabel* salesAll_ = nullptr;
    QLabel* vatAll_ = nullptr;
};

// The sales panel of the main window ("Sa&lg/Faktura"), "Kredit&nota" and the overdue list
// open the invoice window, shown in place of the main window, on the current register
// account; `cursor` gives the register's cursor of the active set (nothing before the
// register is built). Returns the window, which the main window owns.
InvoiceWindow* installInvoicing(MainHost& main, store::ActiveSet& set, Session& session,
                                Prompter& prompter, std::function<reg::RegisterCursor*()> cursor);

// What a command of the sales panel does: the current register row must be an account of
// the kind's side; otherwise the kind's message and nothing opens. True when it opened.
bool openForCurrentAccount(InvoiceWindow& window, reg::RegisterCursor* cursor, DocumentKind kind);

// A double click in the register's overdue list: the document on the window's first page,
// as the kind it is (the list holds purchase invoices too). True when it opened.
bool openOverdueInvoice(InvoiceWindow& window, const reg::OverdueInvoice& invoice);

} // namespace kolbrix::invoicing
