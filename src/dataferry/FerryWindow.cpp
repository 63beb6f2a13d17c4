/*
 * The window of the import tool. Tabs on the east side hold, in order: Import (column map, the raw
 * file lines and a grid of the target's current rows), Export (a guide), two register tabs and two
 * journal tabs of per-field line lists. prepare() sets fileKind_. That field decides which send
 * button works, which labels the column boxes carry and which table the grid shows. Each send
 * builds records and ImportOptions and passes them to runImport(), which calls importRecords() and
 * reports through the Prompter. divisor_ keeps the last price divisor, so the dialog opens on it.
 */
#include "dataferry/FerryWindow.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "dataferry/FerryCaptions.h"
#include "dataferry/TargetRows.h"
#include "store/Connection.h"
#include "store/StoreError.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kolbrix::dataferry
{

namespace
{

// Seven boxes are built once; prepare() shows only as many as the current kind has target labels.
constexpr int kColumnBoxes = 7;
// Register fields 0 to 17 go on the first register tab and the rest on the second.
constexpr int kAccountsOnFirstPage = 18;
// Journal fields 0 to 14 go on the first journal tab and the rest on the second.
constexpr int kJournalOnFirstPage = 15;

// The customer lists as the pages label them; the second page repeats the address labels
// for the invoice address.
QStringList accountPageLabels()
{
    // Indices 18 to 21 are the first four fields of the second register tab, since that tab starts
    // at kAccountsOnFirstPage. QStringList::operator[] requires the customer labels to have at
    // least 22 entries.
    QStringList labels = targetLabels(Kind::Customers);
    labels[18] = QStringLiteral("Adresse");
    labels[19] = QStringLiteral("Postnr");
    labels[20] = QStringLiteral("By");
    labels[21] = QStringLiteral("Land");
    return labels;
}

QStringList linesOf(const QPlainTextEdit* edit)
{
    return splitLines(edit->toPlainText());
}

} // namespace

FerryWindow::FerryWindow(store::Connection& conn, store::Paths paths, QString dataFolder,
                         Session& session, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), conn_(conn), paths_(std::move(paths)),
      dataFolder_(std::move(dataFolder)), session_(session), prompter_(prompter)
{
    setWindowTitle(t(caption::FerryTitle));
    // sendFile() reaches the divisor dialog only through this member, so whatever is assigned here
    // decides the stock divisor.
    chooseDivisor = [this] { return askDivisor(); };

    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);
    // The tab order fixes the indices that updateSideBar() and loadColumns() test: 0 Import, 1
    // Export, 2 and 3 register, 4 and 5 journal.
    pages_ = new QTabWidget(central);
    pages_->setTabPosition(QTabWidget::East);
    pages_->addTab(buildImportPage(), t(caption::FerryPageImport));
    pages_->addTab(buildExportPage(), t(caption::FerryPageExport));

    auto* choice = new QWidget;
    auto* choiceRow = new QHBoxLayout(choice);
    choiceRow->addWidget(new QLabel(t(caption::FerryImportOf)));
    customers_ = new QRadioButton(t(caption::FerryCustomers));
    suppliers_ = new QRadioButton(t(caption::FerrySuppliers));
    customers_->setChecked(true);
    choiceRow->addWidget(customers_);
    choiceRow->addWidget(suppliers_);
    choiceRow->addStretch();
    const QStringList accountLabels = accountPageLabels();
    // Both register tabs append to accountLists_ in order, so accountLists_[i] holds field i
    // whichever tab shows it. The customer/supplier choice sits above the first tab only.
    pages_->addTab(buildListPage(accountLabels, accountLists_, 0, kAccountsOnFirstPage, choice),
                   t(caption::FerryPageAccounts1));
    pages_->addTab(buildListPage(accountLabels, accountLists_, kAccountsOnFirstPage,
                                 int(accountLabels.size()) - kAccountsOnFirstPage, nullptr),
                   t(caption::FerryPageAccounts2));
    // Both journal tabs take labels from this one list. With 20 journal fields it holds Field 1 to
    // 15 followed by Field 1 to 5, so the second tab numbers from 1 again.
    QStringList fields;
    for (int i = 1; i <= kJournalOnFirstPage; ++i)
        fields << t(caption::FerryField).arg(i);
    for (int i = 1; i <= int(targetLabels(Kind::Journal).size()) - kJournalOnFirstPage; ++i)
        fields << t(caption::FerryField).arg(i);
    pages_->addTab(buildListPage(fields, journalLists_, 0, kJournalOnFirstPage, nullptr),
                   t(caption::FerryPageJournal1));
    pages_->addTab(buildListPage(fields, journalLists_, kJournalOnFirstPage,
                                 int(fields.size()) - kJournalOnFirstPage, nullptr),
                   t(caption::FerryPageJournal2));
    outer->addWidget(pages_, 1);

    auto* side = new QVBoxLayout;
    // Each call appends to the side bar, so the buttons stand in the order of the calls below.
    auto button = [&](const MessageText& text) {
        auto* b = new QPushButton(t(text), central);
        side->addWidget(b);
        return b;
    };
    QPushButton* close = button(caption::FerryClose);
    QPushButton* loadStock = button(caption::FerryLoadStock);
    sendStock_ = button(caption::FerrySendStock);
    QPushButton* loadChart = button(caption::FerryLoadChart);
    sendChart_ = button(caption::FerrySendChart);
    QPushButton* sendJournalButton = button(caption::FerrySendJournal);
    sendAccounts_ = button(caption::FerrySendAccounts);
    loadColumns_ = button(caption::FerryLoadColumns);
    side->addStretch();
    outer->addLayout(side);
    setCentralWidget(central);

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(loadStock, &QPushButton::clicked, this, [this] { chooseAndLoad(FileKind::Stock); });
    connect(loadChart, &QPushButton::clicked, this, [this] { chooseAndLoad(FileKind::Chart); });
    // Both send buttons run sendFile(), which takes the kind from fileKind_; prepare() enables
    // only the one that matches.
    connect(sendStock_, &QPushButton::clicked, this, [this] { sendFile(); });
    connect(sendChart_, &QPushButton::clicked, this, [this] { sendFile(); });
    connect(sendJournalButton, &QPushButton::clicked, this, [this] { sendJournal(); });
    connect(sendAccounts_, &QPushButton::clicked, this, [this] { sendAccounts(); });
    // The dialog opens in the set's folder; a cancelled dialog returns an empty name and loads
    // nothing.
    connect(loadColumns_, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QString(), dataFolder_,
                                                          t(caption::FerryColumnsFilter));
        if (!file.isEmpty())
            loadColumns(file);
    });
    connect(pages_, &QTabWidget::currentChanged, this, [this] { updateSideBar(); });
    // At start no kind is chosen: both send buttons are off, the grid is hidden and the boxes
    // carry the stock labels.
    prepare(FileKind::None);
    resize(1024, 720);
}

QString FerryWindow::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

QWidget* FerryWindow::buildImportPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* map = new QGridLayout;
    map->addWidget(new QLabel(t(caption::FerryToColumn)), 0, 0);
    map->addWidget(new QLabel(t(caption::FerryFromColumn)), 1, 0);
    // Row 0 holds the field labels and row 1 the boxes, which start at "0". The buddy lets a
    // label's mnemonic focus its box.
    for (int i = 0; i < kColumnBoxes; ++i) {
        auto* label = new QLabel;
        auto* box = new QLineEdit(QStringLiteral("0"));
        box->setMaximumWidth(90);
        label->setBuddy(box);
        map->addWidget(label, 0, i + 1);
        map->addWidget(box, 1, i + 1);
        columnLabels_.push_back(label);
        columnBoxes_.push_back(box);
    }
    // The start line box defaults to 1 and stands in the column after the last field box.
    startLine_ = new QLineEdit(QStringLiteral("1"));
    startLine_->setMaximumWidth(90);
    auto* startLabel = new QLabel(t(caption::FerryStartLine));
    startLabel->setBuddy(startLine_);
    map->addWidget(startLabel, 0, kColumnBoxes + 1);
    map->addWidget(startLine_, 1, kColumnBoxes + 1);
    layout->addLayout(map);
    // Says "no file" until loadFiles() replaces it with one line per loaded file.
    encoding_ = new QLabel(t(caption::FerryNoFile));
    layout->addWidget(encoding_);
    fileList_ = new QPlainTextEdit;
    fileList_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(fileList_, 2);
    grid_ = new QTableView;
    // The model belongs to the window. Without edit triggers the grid shows rows but cannot change
    // them.
    gridModel_ = new QStandardItemModel(this);
    grid_->setModel(gridModel_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid_, 1);
    return page;
}

QWidget* FerryWindow::buildExportPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(t(caption::FerryExportGuide)));
    layout->addStretch();
    return page;
}

// Lays out count fields from labels[first] in three columns, each label above its list. For
// example, i = 4 gives grid row (4 / 3) * 2 = 2 and column 1, with the list in row 3. Each list is
// appended to lists, so the order of calls decides the indices. An index past the labels gives an
// empty label.
QWidget* FerryWindow::buildListPage(const QStringList& labels, std::vector<QPlainTextEdit*>& lists,
                                    int first, int count, QWidget* top)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    if (top)
        layout->addWidget(top);
    auto* grid = new QGridLayout;
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(labels.value(first + i));
        auto* list = new QPlainTextEdit;
        list->setLineWrapMode(QPlainTextEdit::NoWrap);
        // The Tab key moves on to the next list instead of typing a tab into this one.
        list->setTabChangesFocus(true);
        label->setBuddy(list);
        const int row = (i / 3) * 2, col = i % 3;
        grid->addWidget(label, row, col);
        grid->addWidget(list, row + 1, col);
        lists.push_back(list);
    }
    layout->addLayout(grid, 1);
    return page;
}

// A kind other than Chart, None included, takes the stock labels. Boxes past the label count are
// hidden, but their texts are left as they are.
void FerryWindow::prepare(FileKind kind)
{
    fileKind_ = kind;
    const QStringList labels =
        kind == FileKind::Chart ? targetLabels(Kind::Chart) : targetLabels(Kind::Stock);
    for (int i = 0; i < kColumnBoxes; ++i) {
        const bool used = i < labels.size();
        columnLabels_[size_t(i)]->setText(labels.value(i));
        columnLabels_[size_t(i)]->setVisible(used);
        columnBoxes_[size_t(i)]->setVisible(used);
    }
    // The grid is refreshed only for a real kind; for None it is only hidden.
    if (kind != FileKind::None)
        showTargetRows();
    grid_->setVisible(kind != FileKind::None);
    sendStock_->setEnabled(kind == FileKind::Stock);
    sendChart_->setEnabled(kind == FileKind::Chart);
    updateSideBar();
}

void FerryWindow::showTargetRows()
{
    // If targetRows() throws, shown stays default-built, so the grid is cleared and left with no
    // headers and no rows.
    TargetRows shown;
    try {
        shown = targetRows(conn_, fileKind_ == FileKind::Stock ? Kind::Stock : Kind::Chart);
    } catch (const store::StoreError&) {
        // The grid only shows what is there and stays empty; sending says when the set fails.
    }
    // Headers and rows are both dropped first, so a kind switch leaves no columns of the earlier
    // table behind.
    gridModel_->clear();
    gridModel_->setHorizontalHeaderLabels(shown.columns);
    for (const std::vector<QVariant>& row : shown.rows) {
        QList<QStandardItem*> items;
        for (const QVariant& value : row) {
            auto* item = new QStandardItem;
            item->setData(value, Qt::DisplayRole);
            items << item;
        }
        gridModel_->appendRow(items);
    }
}

// The register send appears only on tabs 2 and 3. Loading columns is offered on every list tab
// from 2 on.
void FerryWindow::updateSideBar()
{
    // The register's send belongs to its two pages.
    const int page = pages_->currentIndex();
    sendAccounts_->setVisible(page == 2 || page == 3);
    loadColumns_->setVisible(page >= 2);
}

// prepare() runs before the dialog, so the kind switches even when the dialog is cancelled; an
// empty file list then loads nothing.
void FerryWindow::chooseAndLoad(FileKind kind)
{
    prepare(kind);
    const QStringList files = QFileDialog::getOpenFileNames(
        this, QString(), dataFolder_,
        t(kind == FileKind::Chart ? caption::FerryChartFilter : caption::FerryStockFilter));
    loadFiles(files);
}

// Lines are appended after what the list already holds, so files chosen together, or one after
// another, make one list. The first unreadable file stops the loop; files before it stay loaded
// and are named in encoding_.
void FerryWindow::loadFiles(const QStringList& files)
{
    QStringList shown;
    for (const QString& file : files) {
        QString error;
        const std::optional<LoadedFile> loaded = loadTextFile(file, &error);
        if (!loaded) {
            prompter_.error(QString(), t(msg::ImportFileUnreadable).arg(file, error));
            break;
        }
        for (const QString& line : loaded->lines)
            fileList_->appendPlainText(line);
        shown << t(msg::ImportFileLoaded)
                     .arg(file)
                     .arg(loaded->lines.size())
                     .arg(encodingName(loaded->encoding));
    }
    if (!shown.isEmpty())
        encoding_->setText(shown.join(u'\n'));
}

// Tabs 2 and 3 fill every register list, and tabs 4 and 5 every journal list, on both tabs of that
// kind. Field i of each tab-separated line goes to list i. A missing field becomes an empty line,
// and fields past the last list are dropped. For example, "A\tB" puts "A" in list 0, "B" in list 1
// and an empty line in all the others.
bool FerryWindow::loadColumns(const QString& file)
{
    const int page = pages_->currentIndex();
    if (page < 2)
        return false;
    std::vector<QPlainTextEdit*>& lists = page <= 3 ? accountLists_ : journalLists_;
    QString error;
    const std::optional<LoadedFile> loaded = loadTextFile(file, &error);
    if (!loaded) {
        prompter_.error(QString(), t(msg::ImportFileUnreadable).arg(file, error));
        return false;
    }
    // Every list gets a line for every line of the file, so the records stay in step.
    std::vector<QStringList> columns(lists.size());
    for (const QString& line : loaded->lines) {
        const QStringList fields = line.split(u'\t');
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i] << fields.value(qsizetype(i));
    }
    for (size_t i = 0; i < lists.size(); ++i)
        lists[i]->setPlainText(columns[i].join(u'\n'));
    statusBar()->showMessage(t(msg::ImportFileLoaded)
                                 .arg(file)
                                 .arg(loaded->lines.size())
                                 .arg(encodingName(loaded->encoding)));
    return true;
}

// The button equal to divisor_ starts checked. If divisor_ is none of 1, 10 or 100, no button is
// checked, and an untouched dialog yields 1.
int FerryWindow::askDivisor()
{
    QDialog dialog(this);
    dialog.setWindowTitle(t(caption::FerryDivisorTitle));
    auto* layout = new QVBoxLayout(&dialog);
    auto* group = new QButtonGroup(&dialog);
    const std::pair<const MessageText*, int> choices[] = {{&caption::FerryDivisor1, 1},
                                                          {&caption::FerryDivisor10, 10},
                                                          {&caption::FerryDivisor100, 100}};
    for (const auto& [text, divisor] : choices) {
        auto* b = new QRadioButton(t(*text));
        b->setChecked(divisor == divisor_);
        group->addButton(b, divisor);
        layout->addWidget(b);
    }
    auto* go = new QPushButton(t(caption::FerryContinue));
    go->setDefault(true);
    layout->addWidget(go);
    // Continue accepts the dialog. Closing it another way returns the checked choice just the
    // same.
    connect(go, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.exec();
    // The choice stays for the later stock imports of this run.
    return group->checkedId() > 0 ? group->checkedId() : 1;
}

// An empty record list is reported and imports nothing. Otherwise a stopped import shows its count
// and refusal lines, and a finished one shows read, imported and refused. Any successful import
// ends by refreshing the grid while a stock or chart kind is chosen. A StoreError is shown and
// gives nothing.
std::optional<ImportResult> FerryWindow::runImport(const std::vector<Record>& records,
                                                   const ImportOptions& options)
{
    if (records.empty()) {
        prompter_.information(QString(), t(msg::ImportNoRecords));
        return std::nullopt;
    }
    try {
        ImportResult r = importRecords(conn_, paths_, session_, prompter_, records, options);
        if (r.stopped) {
            // The reasons, as the command line gives them.
            prompter_.information(QString(),
                                  t(msg::ImportStopped).arg(r.refused.size()).arg(r.read) + u'\n' +
                                      refusalLines(r, session_.language, 20).join(u'\n'));
        } else
            prompter_.information(
                QString(), t(msg::ImportDone).arg(r.read).arg(r.imported).arg(r.refused.size()));
        if (fileKind_ != FileKind::None)
            showTargetRows();
        return r;
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), t(msg::ImportStoreFailed).arg(e.text(session_.language)));
        return std::nullopt;
    }
}

// Reads one box for each target label of the kind. A box that is not a whole number from 0 up
// warns, takes the focus and stops the send, as does a start line below 1. Only stock asks for the
// divisor, and it asks on each send.
std::optional<ImportResult> FerryWindow::sendFile()
{
    if (fileKind_ == FileKind::None)
        return std::nullopt;
    ImportOptions options;
    options.kind = fileKind_ == FileKind::Stock ? Kind::Stock : Kind::Chart;
    const int used = int(targetLabels(options.kind).size());
    for (int i = 0; i < used; ++i) {
        QLineEdit* box = columnBoxes_[size_t(i)];
        bool ok = false;
        const int n = box->text().trimmed().toInt(&ok);
        if (!ok || n < 0) {
            prompter_.warning(QString(), t(msg::ImportColumnMapInvalid).arg(box->text()));
            box->setFocus();
            return std::nullopt;
        }
        options.columns.push_back(n);
    }
    bool ok = false;
    const int start = startLine_->text().trimmed().toInt(&ok);
    if (!ok || start < 1) {
        prompter_.warning(QString(), t(msg::ImportColumnMapInvalid).arg(startLine_->text()));
        startLine_->setFocus();
        return std::nullopt;
    }
    if (options.kind == Kind::Stock) {
        divisor_ = chooseDivisor();
        options.priceDivisor = divisor_;
    }
    return runImport(recordsFromLines(linesOf(fileList_), start), options);
}

// Each register list is one column, and field i takes column i + 1, so the map follows the lists'
// order. recordsFromColumns() builds the records across the lists.
std::optional<ImportResult> FerryWindow::sendAccounts()
{
    std::vector<QStringList> columns;
    ImportOptions options;
    options.kind = suppliers_->isChecked() ? Kind::Suppliers : Kind::Customers;
    for (size_t i = 0; i < accountLists_.size(); ++i) {
        columns.push_back(linesOf(accountLists_[i]));
        options.columns.push_back(int(i) + 1);
    }
    return runImport(recordsFromColumns(columns), options);
}

// Built the same way as the register import, from the journal lists in tab order.
std::optional<ImportResult> FerryWindow::sendJournal()
{
    std::vector<QStringList> columns;
    ImportOptions options;
    options.kind = Kind::Journal;
    for (size_t i = 0; i < journalLists_.size(); ++i) {
        columns.push_back(linesOf(journalLists_[i]));
        options.columns.push_back(int(i) + 1);
    }
    return runImport(recordsFromColumns(columns), options);
}

} // namespace kolbrix::dataferry
