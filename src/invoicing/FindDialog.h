#pragma once

#include "core/Session.h"
#include "invoicing/Search.h"

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace kolbrix
{
class Prompter;
}
namespace kolbrix::reg
{
class RegisterCursor;
}
namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::invoicing
{

// "Gå til det søgte": opens the invoice window on a document of an account. The shell gives
// it; without it the dialog does not offer the button.
using OpenDocument = std::function<void(qint64 accountId, DocumentKind kind, qint64 documentId)>;

// The drop-down of a search: a line to type in over the list of the field's values (14 rows
// visible). Typing moves to the first value that begins with the text and lists the rows
// that hold it further inside after those; picking a row with the mouse or the arrow keys
// reaches it.
class SearchDropDown : public QWidget
{
    Q_OBJECT
public:
    // At most this many rows are listed; typing narrows the list.
    static constexpr int kRows = 500;

    // A store failure while searching is told through the prompter.
    SearchDropDown(Prompter& prompter, const Session& session, QWidget* parent = nullptr);

    void setSearch(std::unique_ptr<Search> search);
    const Search* search() const { return search_.get(); }
    // Lists the values for the text in the line and shows the list.
    void open();
    void clear();
    bool isOpen() const;
    std::optional<SearchHit> reached() const { return reached_; }
    QLineEdit* line() const { return line_; }
    QListWidget* list() const { return list_; }

Q_SIGNALS:
    void rowReached(const kolbrix::invoicing::SearchHit& hit);
    // Enter on the line or a double click: the row is chosen.
    void chosen();

private:
    void typed(const QString& text);
    void fill(std::vector<SearchHit> hits);
    void pickRow(int row);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Prompter& prompter_;
    const Session& session_;
    std::unique_ptr<Search> search_;
    std::vector<SearchHit> hits_;
    std::optional<SearchHit> reached_;
    QLineEdit* line_ = nullptr;
    QListWidget* list_ = nullptr;
    bool filling_ = false;
};

// "Søg" (`TFindDialog`): finds rows of the register, the phone book or the invoice
// window's list. The user chooses what to search in the list "Vælg det der skal søges
// efter", then types or picks a value; the row found becomes current at once, and stays so
// whether the dialog is left with "Afslut" or "Fortryd".
class FindDialog : public QDialog
{
    Q_OBJECT
public:
    // The drop-down of a field search opens this long after the dialog is shown.
    static constexpr int kFieldDropDelayMs = 500;

    FindDialog(store::Connection& conn, Session& session, Prompter& prompter,
               QWidget* parent = nullptr);
    ~FindDialog() override;

    // Each start rebuilds the dialog with nothing chosen.
    // The register's search on the shared cursor. A document entry switches the cursor to
    // the documents of its kind and the window marker to the invoice window while the dialog
    // is open; closing gives the register its accounts back ("Original", "KartotekUnit"),
    // with the account of a document found as the current row. With a field there is no
    // list: that field's drop-down opens half a second after the dialog is shown.
    void startRegister(reg::RegisterCursor& cursor, const QString& field = QString());
    // The phone book; `makeCurrent` shows the contact reached.
    void startPhoneBook(std::function<void(qint64)> makeCurrent);
    // The invoice window's list of documents; `makeCurrent` shows the document reached.
    void startDocumentList(std::vector<qint64> documentIds,
                           std::function<void(qint64)> makeCurrent);

    void setOpenDocument(OpenDocument open) { openDocument_ = std::move(open); }
    // Called when a register search has closed and the cursor's row is the one to show.
    void setRegisterShown(std::function<void()> shown) { registerShown_ = std::move(shown); }

    void chooseEntry(int index);
    std::optional<SearchHit> found() const { return found_; }
    SearchDropDown* dropDown() const { return dropDown_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Variant { Register, PhoneBook, DocumentList };
    void start(Variant variant, const std::vector<SearchEntry>& entries);
    void reach(const SearchHit& hit);
    void goToFound();
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    Session& session_;
    Prompter& prompter_;
    Variant variant_ = Variant::Register;
    std::vector<SearchEntry> entries_;
    std::optional<SearchEntry> entry_;
    reg::RegisterCursor* cursor_ = nullptr;
    std::vector<qint64> documents_;
    std::function<void(qint64)> makeCurrent_;
    OpenDocument openDocument_;
    std::function<void()> registerShown_;
    std::optional<SearchHit> found_;
    bool goTo_ = false;
    bool fieldSearch_ = false;

    QLabel* choose_ = nullptr;
    QListWidget* entryList_ = nullptr;
    QLabel* prompt_ = nullptr;
    SearchDropDown* dropDown_ = nullptr;
    QPushButton* goToButton_ = nullptr;
    QTimer* dropTimer_ = nullptr;
};

// The pick dialog of the invoice copy (`TFindDialog1`): "Vælg dokumentet der skal kopieres
// og klik OK." over the numbers of all sales invoices, the drop-down open as soon as it is
// shown. "OK" and "Cancel" alike leave the invoice reached as the one to copy.
class CopyPickDialog : public QDialog
{
    Q_OBJECT
public:
    CopyPickDialog(store::Connection& conn, Session& session, Prompter& prompter,
                   QWidget* parent = nullptr);
    std::optional<qint64> reachedInvoice() const;
    SearchDropDown* dropDown() const { return dropDown_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    SearchDropDown* dropDown_ = nullptr;
};

// Runs the pick dialog; the ID of the sales invoice reached, nothing when none was.
std::optional<qint64> pickInvoiceToCopy(QWidget* parent, store::Connection& conn, Session& session,
                                        Prompter& prompter);

} // namespace kolbrix::invoicing
