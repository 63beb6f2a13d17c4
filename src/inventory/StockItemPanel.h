#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "inventory/StockItem.h"

#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::inventory
{

class PopupCombo;

// The fields of the stock window's current item, with its quantity-discount tiers. While an
// item is edited it derives the net price, the price incl. VAT and the change as prices are
// typed, and steps and adds to the quantity in stock.
class StockItemPanel : public QWidget
{
    Q_OBJECT
public:
    // The line edits of the item, in the order of the form.
    enum Field {
        Number,
        Description,
        Purchase,
        Markup,
        Net,
        InclVat,
        FirstPurchase,
        Change,
        Bought,
        LowAt,
        InStock,
        Quick,
        Unit,
        FieldCount
    };

    StockItemPanel(store::ActiveSet& set, const Session& session, Prompter& prompter,
                   QWidget* parent);
    ~StockItemPanel() override;

    void showItem(const StockItem& item);
    // The item as the fields hold it, under `id`; nothing (after saying so, with the caret in
    // the field) when a figure cannot be read.
    std::optional<StockItem> collect(qint64 id);
    void setEditing(bool on);
    // Starts an edit with the caret in the field.
    void beginEdit(Field focus);
    // The low-stock label of the item shown; kept while editing.
    void updateLowStock(const StockItem& item);
    // "Tilføj antal" as typed.
    QString addedQuantity() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString t(const MessageText& text) const;
    QString numberText(const std::optional<Amount>& a, bool price) const;
    void say(const MessageText& text);
    void stepStock(int by);
    void addTyped();
    void priceEdited(Field field, const QString& text);
    void priceKeyReleased(Field field);
    void fillAccounts(PopupCombo* box);

    store::ActiveSet& set_;
    const Session& session_;
    Prompter& prompter_;
    bool editing_ = false;
    bool netDerived_ = false; // the net price shown was derived in this edit, not typed

    std::array<QLineEdit*, FieldCount> fields_{};
    std::array<QLineEdit*, 10> tiers_{};        // (at, percent) × 5
    std::array<QString, FieldCount> lastPrice_; // a price field's last readable text
    PopupCombo* supplier_ = nullptr;
    PopupCombo* salesAccount_ = nullptr;
    PopupCombo* purchaseAccount_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QLabel* lowStock_ = nullptr;
    QLabel* addLabel_ = nullptr;
    QLineEdit* add_ = nullptr;
};

} // namespace kolbrix::inventory
