#pragma once

#include "core/Language.h"
#include "invoicing/Document.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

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

// The invoice window's first page "1. Stamdata": the number, the dates and terms, where the
// document goes, the remark and the totals.
class InvoiceHeaderPanel : public QWidget
{
    Q_OBJECT
public:
    InvoiceHeaderPanel(Prompter& prompter, Language language);

    void showDocument(const Document& doc, const QString& numberText);
    // Writes the page's fields into the document.
    void collect(Document& doc) const;
    void showTotals(const Document* doc);
    void setEditable(bool on, bool numberUnlocked);

    QString numberText() const;
    void setNumberText(const QString& text);
    void setDueDate(const QDate& date);
    // True once after "Antal dage" was typed in.
    bool takeDaysTyped();

    void focusCustomerRef();
    void focusInfoText();
    void focusNumber(); // with the number selected

Q_SIGNALS:
    void termsChosen();
    void dateChosen();
    void daysEdited();
    void numberTyped(const QString& text);

private:
    QLineEdit* number_ = nullptr;
    widgets::DateEdit* date_ = nullptr;
    QComboBox* terms_ = nullptr;
    QLineEdit* days_ = nullptr;
    widgets::DateEdit* due_ = nullptr;
    QLineEdit* customerRef_ = nullptr;
    QLineEdit* infoText_ = nullptr;
    QLineEdit* case_ = nullptr;
    QLineEdit* requisition_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    widgets::DateEdit* delivery_ = nullptr; // "Leveringsdato:"
    QLineEdit* invoiceName_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* postCode_ = nullptr;
    QLineEdit* city_ = nullptr;
    QLineEdit* country_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
    QCheckBox* discountAgreement_ = nullptr;
    QLabel* net_ = nullptr;
    QLabel* vat_ = nullptr;
    QLabel* total_ = nullptr;
};

} // namespace kolbrix::invoicing
