#pragma once

#include "core/Language.h"
#include "core/NumberFormat.h"
#include "invoicing/Document.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kolbrix::invoicing
{

// The invoice window's second page "2. Beskrivelse": the line grid, the fees, the VAT and
// discount switches, the price adjustment and the totals. The grid's columns follow
// `LineColumn`; the item number is hidden.
class InvoiceLinesPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Fee { Vat, VatFree }; // "Fragt/eksp." and "Momsfrit tillæg"

    explicit InvoiceLinesPanel(Language language);

    // The fees, switches and price adjustment of the document; its lines with showLines().
    void showDocument(const Document& doc, const QString& priceAdjust, NumberFormat fmt);
    // Writes the switches into the document; the price adjustment as typed.
    void collect(Document& doc, QString& priceAdjust) const;
    void showTotals(const Document* doc);
    void setEditable(bool on);

    void showLines(const std::vector<InvoiceLine>& lines);
    void showLine(int row, const InvoiceLine& line);
    // Grows the grid to the lines, showing the rows it did not have.
    void showNewLines(const std::vector<InvoiceLine>& lines);
    QString cellText(int row, LineColumn column) const;
    int caretLine() const;
    // Puts the caret (and the focus) into a cell.
    void setCaret(int row, LineColumn column);
    // A cell still being typed in takes its value.
    void takeOpenCell();

    // The fee's text when it was typed in since last asked; nothing otherwise.
    std::optional<QString> takeTypedFee(Fee fee);
    void focusFee(Fee fee);

Q_SIGNALS:
    void lineEdited(int row, LineColumn column);
    void feeEdited(Fee fee);
    void calculateVatToggled(bool on);
    void discountColumnToggled(bool on);
    void adjustClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* feeEdit(Fee fee) const;

    bool filling_ = false; // the panel is writing into its own grid
    QTableWidget* grid_ = nullptr;
    QLineEdit* vatFee_ = nullptr;
    QLineEdit* vatFreeFee_ = nullptr;
    QCheckBox* calculateVat_ = nullptr;
    QCheckBox* discountColumn_ = nullptr;
    QLineEdit* priceAdjust_ = nullptr;
    QPushButton* adjust_ = nullptr;
    QLabel* net_ = nullptr;
    QLabel* vat_ = nullptr;
    QLabel* total_ = nullptr;
};

} // namespace kolbrix::invoicing
