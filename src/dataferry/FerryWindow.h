#pragma once

#include "core/Messages.h"
#include "core/Session.h"
#include "dataferry/Import.h"
#include "store/Paths.h"

#include <QMainWindow>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
}
} // namespace kolbrix

namespace kolbrix::dataferry
{

// The import tool's one window: the text-file page with its column map, the pasted column
// lists of customers, suppliers and journal rows, and the side bar that sends them.
class FerryWindow : public QMainWindow
{
    Q_OBJECT
public:
    FerryWindow(store::Connection& conn, store::Paths paths, QString dataFolder, Session& session,
                Prompter& prompter, QWidget* parent = nullptr);

    // Which kind the text-file page is prepared for.
    enum class FileKind { None, Stock, Chart };
    FileKind fileKind() const { return fileKind_; }

    // "Importér varelager" / "Importér kontoplan" after the file dialog: prepares the page and
    // appends the files' lines to the list, each file read as UTF-8 or Windows-1252.
    void prepare(FileKind kind);
    void loadFiles(const QStringList& files);
    // "Hent fil..." on the customer and journal pages: the fields of each tab-separated line
    // of the file go into the page's lists in their order, the first field into the first
    // list, replacing what they held. False (with the message said) when it cannot be read.
    bool loadColumns(const QString& file);

    // The send buttons; each returns what the import did, or nothing when it could not run.
    std::optional<ImportResult> sendFile();
    std::optional<ImportResult> sendAccounts();
    std::optional<ImportResult> sendJournal();

    // How stock prices are written; the dialog "  Pris regulering" unless a test sets it.
    std::function<int()> chooseDivisor;

    // For tests and the side bar.
    QTabWidget* pages() const { return pages_; }
    QPlainTextEdit* fileList() const { return fileList_; }
    QLineEdit* columnBox(int i) const { return columnBoxes_.at(size_t(i)); }
    QLineEdit* startLineBox() const { return startLine_; }
    QPlainTextEdit* accountList(int target) const { return accountLists_.at(size_t(target)); }
    QPlainTextEdit* journalList(int target) const { return journalLists_.at(size_t(target)); }
    QRadioButton* suppliersChoice() const { return suppliers_; }
    QPushButton* sendStockButton() const { return sendStock_; }
    QPushButton* sendChartButton() const { return sendChart_; }
    QPushButton* sendAccountsButton() const { return sendAccounts_; }
    QPushButton* loadColumnsButton() const { return loadColumns_; }
    QLabel* encodingLabel() const { return encoding_; }

private:
    QWidget* buildImportPage();
    QWidget* buildExportPage();
    QWidget* buildListPage(const QStringList& labels, std::vector<QPlainTextEdit*>& lists,
                           int first, int count, QWidget* top);
    void chooseAndLoad(FileKind kind);
    void updateSideBar();
    // The rows the prepared kind goes into, under the file.
    void showTargetRows();
    std::optional<ImportResult> runImport(const std::vector<Record>& records,
                                          const ImportOptions& options);
    int askDivisor();
    QString t(const MessageText& text) const;

    store::Connection& conn_;
    store::Paths paths_;
    QString dataFolder_;
    Session& session_;
    Prompter& prompter_;
    FileKind fileKind_ = FileKind::None;
    int divisor_ = 1;

    QTabWidget* pages_ = nullptr;
    QPlainTextEdit* fileList_ = nullptr;
    QLabel* encoding_ = nullptr;
    std::vector<QLabel*> columnLabels_;
    std::vector<QLineEdit*> columnBoxes_;
    QLineEdit* startLine_ = nullptr;
    QTableView* grid_ = nullptr;
    QStandardItemModel* gridModel_ = nullptr;
    QRadioButton* customers_ = nullptr;
    QRadioButton* suppliers_ = nullptr;
    std::vector<QPlainTextEdit*> accountLists_;
    std::vector<QPlainTextEdit*> journalLists_;
    QPushButton* sendStock_ = nullptr;
    QPushButton* sendChart_ = nullptr;
    QPushButton* sendAccounts_ = nullptr;
    QPushButton* loadColumns_ = nullptr;
};

} // namespace kolbrix::dataferry
