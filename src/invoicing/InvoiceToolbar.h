#pragma once

#include "core/Messages.h"
#include "invoicing/Numbering.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kolbrix::invoicing
{

// Where "&Udskriv" sends the shown document.
enum class PrintMode { Dialog, Preview, Pdf, Quick, DeliveryNote };

// What the toolbar's commands depend on.
struct ToolbarState {
    bool browsing = true;
    bool hasAccount = false;
    bool hasDocument = false; // a document is shown while browsing
    bool shownPosted = false;
    bool hasPrior = false;
    bool hasNext = false;
    DocumentKind kind = DocumentKind::SalesInvoice;
    bool canFind = false;
    bool canMerge = false;
    bool canPickStock = false;
    bool canUnlockNumber = false; // editing with the number still drawn
};

// The two button rows above the invoice window's pages: the document commands, the kind
// list, the layout, the default account and the conversions. It only says what was asked;
// the window decides.
class InvoiceToolbar : public QWidget
{
    Q_OBJECT
public:
    InvoiceToolbar(Language language, QWidget* parent);

    void refresh(const ToolbarState& state);
    // Shows the kind in the kind list without telling anyone; "[Ingen]" goes back to it.
    void showKind(DocumentKind kind);
    void setLayoutName(const QString& name);
    QString defaultAccount() const;
    void setDefaultAccount(const QString& account);
    // True once after the default account was typed in.
    bool takeDefaultAccountTyped();
    void setEditable(bool on);
    void setSeriesVisible(bool on);
    void setFiles(const QString& text);

Q_SIGNALS:
    void createClicked();
    void editClicked();
    void saveClicked();
    void cancelClicked();
    void removeClicked();
    void priorClicked();
    void nextClicked();
    void postClicked();
    void printChosen(PrintMode mode);
    void importClicked();
    void mergeClicked();
    void findClicked();
    void backClicked();
    void kindChosen(DocumentKind kind);
    void unlockNumberClicked();
    void newSeriesClicked();
    void layoutStepped(int step);
    void defaultAccountEdited();
    void toInvoiceClicked();
    void toOrderClicked();
    void toCreditClicked();
    void sendEInvoiceClicked();
    void stockClicked();
    void attachClicked();

private:
    QPushButton* button(const QString& caption, const char* name);
    void kindActivated(int index);

    Language language_;
    DocumentKind shownKind_ = DocumentKind::SalesInvoice;

    QPushButton* create_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* prior_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* post_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* find_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* merge_ = nullptr;
    QPushButton* importEInvoice_ = nullptr; // "Indlæs e-faktura..."
    QPushButton* toInvoice_ = nullptr;      // "Omdan til Faktura"
    QPushButton* toOrder_ = nullptr;        // "Omdan til Ordre"
    QPushButton* toCredit_ = nullptr;
    QPushButton* sendEInvoice_ = nullptr; // "Send som e-faktura"
    QComboBox* kindList_ = nullptr;
    QPushButton* unlockNumber_ = nullptr;
    QPushButton* newSeries_ = nullptr;
    QPushButton* layoutPrior_ = nullptr;
    QPushButton* layoutNext_ = nullptr;
    QLabel* layoutName_ = nullptr;
    QLineEdit* defaultAccount_ = nullptr;
    QPushButton* stock_ = nullptr;
    QPushButton* attach_ = nullptr; // "Bilag..."
    QLabel* files_ = nullptr;       // the shown document's files
};

} // namespace kolbrix::invoicing
