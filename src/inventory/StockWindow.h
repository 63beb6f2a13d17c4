#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "inventory/ItemPickDialog.h"
#include "inventory/StockAdjustDialog.h"
#include "inventory/StockItem.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLineEdit;
class QPushButton;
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

class PopupCombo;
class StockItemPanel;

// The stock window "Varelager": the item list, the fields of the current item, and the
// commands of the stock register. Handlers collect the fields and call the logic of
// StockItem, StockPrices and StockRegister.
class StockWindow : public QWidget
{
    Q_OBJECT
public:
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
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void reload(std::optional<qint64> select, std::optional<StockOrder> order = std::nullopt);
    void showCurrent();
    void setEditing(bool on);
    std::vector<qint64> markedIds() const;
    QString t(const MessageText& text) const;
    void say(const MessageText& text);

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
    void fillSearch(PopupCombo* box, StockOrder order);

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
    bool filling_ = false;

    QStandardItemModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    StockItemPanel* item_ = nullptr;
    QLineEdit* percent_ = nullptr;
    PopupCombo* searchNumber_ = nullptr;
    PopupCombo* searchText_ = nullptr;
    QAction* autoStock_ = nullptr;
    QAction* sortNumber_ = nullptr;
    QAction* sortText_ = nullptr;
    std::vector<QWidget*> browseOnly_;
    std::vector<QWidget*> editOnly_;
    QPushButton* backButton_ = nullptr;
    StockAdjustDialog* adjust_ = nullptr;
};

// Enables the side-menu button "&Varelager": the stock window, shown in place of the main
// window. `showSupplier` goes to the main window's register account of a supplier name.
StockWindow* installStockWindow(MainHost& main, store::ActiveSet& set, Session& session,
                                Prompter& prompter,
                                const std::function<void(const QString&)>& showSupplier = {});

} // namespace kolbrix::inventory
