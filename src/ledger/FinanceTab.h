#pragma once

#include "core/Session.h"
#include "ledger/Chart.h"

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::ledger
{

class CaseGridModel;
class ChartGrid;
class ChartGridModel;

// The finance page of the main window: the editable chart grid `NewEditDBGrid19`, the
// chart's buttons, the number systems, the system-account flag, the remarks and the cases.
// Every cell change goes through ChartEditor; the widgets only collect values.
class FinanceTab : public QWidget
{
    Q_OBJECT
public:
    FinanceTab(store::ActiveSet& set, Session& session, Prompter& prompter,
               QWidget* parent = nullptr);
    ~FinanceTab() override;

    // The shared toolbar's actions while this page shows.
    void insertRow();
    void editRow();
    void saveRow();
    void cancelRow();
    void deleteRow(); // the toolbar's delete, with its two questions
    void prior();
    void next();
    // The grid's delete (Delete key), with the grid's own confirmation.
    void deleteFromGrid();

    // Reads the chart again, keeping the current account and column.
    void refresh();

    EditState editState() const;
    QTableView* grid() const;
    // Buttons of setup windows that live in other parts of the program, under the page's
    // own buttons; and the line that shows the general sales VAT rate.
    QPushButton* addSetupButton(const QString& objectName, const QString& text,
                                std::function<void()> action);
    void setSalesRateText(const QString& text);
    // "Hent ny kontoplan": the spreadsheet import, given by the program; disabled without it.
    // A chart that exists already is refused here, before the import is asked for.
    void setChartImport(std::function<void()> import);

    // How "Redigér kontoplan" opens its file; the desktop's default program unless replaced.
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { openUrl_ = std::move(opener); }

Q_SIGNALS:
    void statusMessage(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void buildSide(QVBoxLayout* side);
    QVBoxLayout* setupButtons_ = nullptr;
    QLabel* salesRate_ = nullptr;
    void updateToolbar();
    void showCurrent();
    void setStatus(const MessageText& text);
    void editChartDescription();
    void chooseNumberSystem(NumberSystem system);
    void toggleZeroAccounts(bool hide);
    void saveNotes();
    QString t(const MessageText& text) const;

    store::ActiveSet& set_;
    Session& session_;
    Prompter& prompter_;
    ChartEditor editor_;
    std::function<bool(const QUrl&)> openUrl_;

    ChartGrid* grid_ = nullptr;
    ChartGridModel* model_ = nullptr;
    CaseGridModel* cases_ = nullptr;
    QTableView* caseGrid_ = nullptr;
    QLabel* status_ = nullptr;
    QLineEdit* systemAccount_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    qint64 notesId_ = 0;
    QRadioButton* system1_ = nullptr;
    QRadioButton* system2_ = nullptr;
    QAction* zeroAccounts_ = nullptr;
    QPushButton* importChart_ = nullptr;
    std::function<void()> chartImport_;
    QPushButton *insert_ = nullptr, *edit_ = nullptr, *save_ = nullptr, *cancel_ = nullptr,
                *delete_ = nullptr, *prior_ = nullptr, *next_ = nullptr;
};

} // namespace kolbrix::ledger
