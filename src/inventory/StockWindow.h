#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "inventory/StockItem.h"

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace kolbrix
{
class MainHost;
class Prompter;
namespace store
{
class ActiveSet;
class Connection;
} // namespace store
} // namespace kolbrix

namespace kolbrix::inventory
{

class StockAdjustDialog;

// The stock window "Varelager": the item list, the fields of the current item, and the
// commands of the stock register. Handlers collect the fields and call the logic of
// StockItem, StockPrices and StockRegister.
class StockWindow : public QWidget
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

    StockWindow(store::ActiveSet& set, Session& session, Prompter& prompter,
                QWidget* parent = nullptr);
    ~StockWindow() override;

    // On show: reads the table in the stored order, the automatic stock control check, and
    // goes back to the item that was current when the window was left.
    void open();

    void setBackToMain(std::function<void()> back) { back_ = std::move(back); }
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }
    // "Vis leverandør:": shows the register account of that name in the main window.
    // The stock-list button's work (the list to a spreadsheet); disabled without it.
    void setStockList(std::function<void()> list);
    // "Importér" and "Importér varelager": start the import tool; disabled without it.
    void setStartImport(std::function<void()> start);
    void setShowSupplier(std::function<void(const QString&)> show)
    {
        showSupplier_ = std::move(show);
    }
    // Told at once when "Brug automatisk lagerstyring" is switched.
    void setAutoStockChanged(std::function<void(bool)> changed)
    {
        autoStockChanged_ = std::move(changed);
    }

    bool editing() const { return editing_; }
    const std::vector<StockItem>& items() const { return items_; }
    std::optional<StockItem> currentItem() const;

    // The bulk updates, from the window or from the bulk window.
    void adjustPurchase(const QString& percentText);
    void adjustMarkup(const QString& percentText);
    void adjustUnit(const QString& unit);
    void refreshImport();
    void markAll();
    void openAdjustWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void reload(std::optional<qint64> select, std::optional<StockOrder> order = std::nullopt);
    void showItem(const StockItem& item);
    void showCurrent();
    std::optional<StockItem> collect();
    void setEditing(bool on);
    void updateLowStock(const StockItem& item);
    std::vector<qint64> markedIds() const;
    QString t(const MessageText& text) const;
    void say(const MessageText& text);
    QString numberText(const std::optional<Amount>& a, bool price) const;

    // Handlers.
    void createNew();
    void editCurrent();
    void save();
    void cancel();
    void deleteCurrent();
    void deleteAll();
    void step(int by);
    void sortBy(StockOrder order);
    void showSupplier();
    void stepStock(int by);
    void addTyped();
    void storeMarkupDefault();
    void priceEdited(Field field, const QString& text);
    void priceKeyReleased(Field field);
    void fillAccounts(QComboBox* box);
    void fillSearch(QComboBox* box, StockOrder order);

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    std::function<void()> back_;
    std::function<void()> quit_;
    std::function<void(const QString&)> showSupplier_;
    std::function<void()> stockList_;
    std::function<void()> startImport_;
    QAction* importAction_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* listButton_ = nullptr;
    std::function<void(bool)> autoStockChanged_;

    std::vector<StockItem> items_;
    StockOrder order_ = StockOrder::ByNumber;
    bool editing_ = false;
    qint64 editedId_ = 0;          // 0 while creating
    std::optional<qint64> before_; // current when editing began
    std::optional<qint64> rememberedId_;
    bool netDerived_ = false; // the net price shown was derived in this edit, not typed
    bool filling_ = false;

    QStandardItemModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    std::array<QLineEdit*, FieldCount> fields_{};
    std::array<QLineEdit*, 10> tiers_{};        // (at, percent) × 5
    std::array<QString, FieldCount> lastPrice_; // a price field's last readable text
    QComboBox* supplier_ = nullptr;
    QComboBox* salesAccount_ = nullptr;
    QComboBox* purchaseAccount_ = nullptr;
    QLabel* lowStock_ = nullptr;
    QLabel* lowAtLabel_ = nullptr;
    QLabel* addLabel_ = nullptr;
    QLineEdit* add_ = nullptr;
    QLineEdit* percent_ = nullptr;
    QComboBox* searchNumber_ = nullptr;
    QComboBox* searchText_ = nullptr;
    QAction* autoStock_ = nullptr;
    QAction* sortNumber_ = nullptr;
    QAction* sortText_ = nullptr;
    std::vector<QWidget*> browseOnly_;
    std::vector<QWidget*> editOnly_;
    QPushButton* backButton_ = nullptr;
    StockAdjustDialog* adjust_ = nullptr;
};

// "  Varelager justering": the bulk updates on the items marked in the stock window.
class StockAdjustDialog : public QDialog
{
    Q_OBJECT
public:
    StockAdjustDialog(StockWindow& stock, Language lang);
};

// The item pick list of the invoice window: every item as "Varenummer; Varebeskrivelse;
// StkPris", or by description first when the list sorts by description; purchase documents
// show the purchase price instead. Typing filters the list; Enter or a double click picks.
class ItemPickDialog : public QDialog
{
    Q_OBJECT
public:
    ItemPickDialog(store::Connection& conn, const Session& session, bool purchase,
                   QWidget* parent = nullptr);
    std::optional<QString> chosen() const { return chosen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick();

    QLineEdit* filter_ = nullptr;
    QTableView* list_ = nullptr;
    QSortFilterProxyModel* proxy_ = nullptr;
    std::optional<QString> chosen_;
};

// Shows the pick list modally; the chosen item number, or nothing when cancelled.
std::optional<QString> pickItem(QWidget* parent, store::Connection& conn, const Session& session,
                                bool purchase);

// Enables the side-menu button "&Varelager": the stock window, shown in place of the main
// window. `showSupplier` goes to the main window's register account of a supplier name.
StockWindow* installStockWindow(MainHost& main, store::ActiveSet& set, Session& session,
                                Prompter& prompter,
                                std::function<void(const QString&)> showSupplier = {});

} // namespace kolbrix::inventory
