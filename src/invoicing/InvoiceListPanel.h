#pragma once

#include "core/Language.h"
#include "core/NumberFormat.h"
#include "invoicing/Document.h"
#include "invoicing/SalesSums.h"

#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kolbrix
{
class Prompter;
namespace widgets
{
class DateEdit;
}
} // namespace kolbrix

namespace kolbrix::invoicing
{

// The invoice window's third page "3. Oversigt": the account's documents (or everyone's),
// their orders, the paid marks and payments, and the sales sums.
class InvoiceListPanel : public QWidget
{
    Q_OBJECT
public:
    InvoiceListPanel(Prompter& prompter, Language language);

    void showList(const std::vector<DocumentListEntry>& list, int selected, NumberFormat fmt);
    // Selects the row without telling anyone; -1 selects none.
    void selectRow(int row);
    void showSums(const SalesSums& shown, const SalesSums& all, bool allAccounts, NumberFormat fmt);
    void refresh(bool browsing, bool hasAccount, bool hasDocument, bool canPay);
    // "Betalingsdato:" as entered; invalid when empty.
    QDate paymentDate() const;

Q_SIGNALS:
    void orderChosen(DocumentOrder order);
    void rowChosen(int row);
    void rowOpened(int row); // a double click
    void allDocumentsToggled(bool on);
    void paidChosen(bool paid);
    void payClicked();

private:
    Language language_;
    QPushButton* allDocuments_ = nullptr;
    widgets::DateEdit* payDate_ = nullptr; // of payments and paid marks
    QPushButton* paid_ = nullptr;
    QPushButton* unpaid_ = nullptr;
    QPushButton* payCash_ = nullptr; // "Betalt, send til kasserapport"
    QTableWidget* listGrid_ = nullptr;
    QLabel* thisCustomer_ = nullptr;
    QLabel* thisCustomerKr_ = nullptr;
    QLabel* salesThis_ = nullptr;
    QLabel* vatThis_ = nullptr;
    QLabel* salesAll_ = nullptr;
    QLabel* vatAll_ = nullptr;
};

} // namespace kolbrix::invoicing
