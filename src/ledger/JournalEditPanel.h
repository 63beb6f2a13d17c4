#pragma once

#include "core/Session.h"
#include "ledger/JournalEditing.h"

#include <QAbstractTableModel>
#include <QWidget>

class QPushButton;
class QTableView;

namespace kolbrix
{
class Prompter;
}

namespace kolbrix::ledger
{

// The raw journal in the journal's own order, read a page at a time. One row at a time can
// be edited; its typed cells wait in the model until "Gem" writes them through the editor.
class RawJournalModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    RawJournalModel(JournalEditor& editor, Prompter& prompter, const Session& session,
                    QObject* parent = nullptr);
    static constexpr int kPage = 200;

    void reload();
    qint64 bogIdAt(int row) const;
    int editingRow() const { return editing_; }

    void beginEdit(int row);
    bool save(); // false when nothing could be written (said to the user)
    void cancel();
    bool removeAt(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QString shown(const QString& column, const QVariant& value) const;
    void refuse(const QString& text);

    JournalEditor& editor_;
    Prompter& prompter_;
    const Session& session_;
    std::vector<JournalValues> rows_;
    bool atEnd_ = false;
    int editing_ = -1;
    JournalValues pending_;
};

// The panel of direct journal editing: the warning, the raw grid and its buttons
// "Redigér", "Gem", "Annullér" and "Slet".
class JournalEditPanel : public QWidget
{
    Q_OBJECT
public:
    JournalEditPanel(store::Connection& conn, Prompter& prompter, const Session& session,
                     QWidget* parent = nullptr);
    ~JournalEditPanel() override;

    RawJournalModel* model() const { return model_; }
    QTableView* grid() const { return grid_; }
    void reload();

private:
    void updateButtons();
    void edit();
    void save();
    void cancel();
    void remove();
    int currentRow() const;

    JournalEditor editor_;
    Prompter& prompter_;
    const Session& session_;
    RawJournalModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton *edit_ = nullptr, *save_ = nullptr, *cancel_ = nullptr, *delete_ = nullptr;
};

} // namespace kolbrix::ledger
