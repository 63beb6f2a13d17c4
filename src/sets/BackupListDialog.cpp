/*
 * Lists backups in a dialog and carries out the restore of the one chosen. The dialog fills a tree
 * from the given entries and preselects a row. It records which of its two action buttons closed
 * it; `folder()` and `choice()` then read the result. A caller passes both to `restoreBackup`.
 * That function unpacks an archive if needed and checks the backup. It then either works in the
 * backup or, after a yes/no question, copies it over the active set, each inside the caller's
 * `replaceSet`.
 */
#include "sets/BackupListDialog.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Backup.h"
#include "sets/Periods.h"
#include "sets/Sets.h"
#include "sets/SetsCaptions.h"
#include "sets/SetsWindowKit.h"
#include "store/ActiveSet.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "widgets/MainHost.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kolbrix::sets
{

using namespace windows;

namespace
{

// Maps each backup kind to its caption in the given language. A value outside the listed cases
// gives an empty string.
QString kindText(BackupKind kind, Language lang)
{
    namespace c = caption::sets;
    switch (kind) {
    case BackupKind::Dated:
        return kolbrix::tr(c::KindDated, lang);
    case BackupKind::Fixed:
        return kolbrix::tr(c::KindFixed, lang);
    case BackupKind::Named:
        return kolbrix::tr(c::KindNamed, lang);
    case BackupKind::BeforeReset:
        return kolbrix::tr(c::KindBeforeReset, lang);
    case BackupKind::BeforeRestore:
        return kolbrix::tr(c::KindBeforeRestore, lang);
    case BackupKind::Deleted:
        return kolbrix::tr(c::KindDeleted, lang);
    case BackupKind::Offsite:
        return kolbrix::tr(c::KindOffsite, lang);
    case BackupKind::Chosen:
        return kolbrix::tr(c::KindChosen, lang);
    }
    return {};
}
} // namespace

// Rows keep the order of `backups`, so row i and `backups[i]` describe the same entry. The
// preselection loop below relies on this.
BackupListDialog::BackupListDialog(
    const QList<BackupEntry>& backups, const QString& activeFolder, Language lang,
    const std::function<QString(const QString&, const QString&)>& chooseFolder, QWidget* parent)
    : QDialog(parent), lang_(lang)
{
    namespace c = caption::sets;
    setObjectName(QStringLiteral("HentBackupDialog"));
    setWindowTitle(kolbrix::tr(msg::RestoreCaption, lang));
    auto* label = new QLabel(kolbrix::tr(c::BackupListLabel, lang), this);
    list_ = makeList({kolbrix::tr(c::ColSet, lang), kolbrix::tr(c::ColKind, lang),
                      kolbrix::tr(c::ColMade, lang), kolbrix::tr(c::ColSize, lang),
                      kolbrix::tr(c::ColFolder, lang)},
                     this);
    list_->setObjectName(QStringLiteral("BackupListe"));
    label->setBuddy(list_);
    for (const BackupEntry& e : backups)
        addRow(e, list_->topLevelItemCount());
    fitColumns(list_);
    auto* empty = new QLabel(kolbrix::tr(c::NoBackups, lang), this);
    // The "no backups" note is decided once here. It stays hidden after `addChosen` adds rows, and
    // it is shown for an empty list even though hand-picked rows can appear later.
    empty->setVisible(backups.isEmpty());

    over_ = new QPushButton(kolbrix::tr(c::RestoreOver, lang), this);
    over_->setObjectName(QStringLiteral("GetBackUpSB"));
    work_ = new QPushButton(kolbrix::tr(c::WorkInBackup, lang), this);
    work_->setObjectName(QStringLiteral("NyRegnskabsStiValgtSB"));
    auto* browse = new QPushButton(kolbrix::tr(c::Browse, lang), this);
    auto* archive = new QPushButton(kolbrix::tr(c::FromArchive, lang), this);
    auto* cancel = new QPushButton(kolbrix::tr(c::Cancel, lang), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    // Only the restore-over button may take Enter. Without turning off auto-default, a focused
    // browse or cancel button would answer Enter instead.
    for (QPushButton* b : {work_, browse, archive, cancel})
        b->setAutoDefault(false);
    over_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(browse);
    buttons->addWidget(archive);
    buttons->addStretch();
    buttons->addWidget(over_);
    buttons->addWidget(work_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addWidget(empty);
    layout->addLayout(buttons);

    // Both action buttons need a selected row. `currentItemChanged` keeps them in step, including
    // when `addChosen` selects a new row.
    auto updateButtons = [this] {
        const bool any = list_->currentItem() != nullptr;
        over_->setEnabled(any);
        work_->setEnabled(any);
    };
    connect(list_, &QTreeWidget::currentItemChanged, this, updateButtons);
    // The active set's newest backup is the likely one.
    QTreeWidgetItem* first = list_->topLevelItem(0);
    // The first matching row wins. With row 0 as the fallback, an empty list leaves `first` null
    // and both buttons disabled.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QString origin = backups[i].setFolder;
        if (!origin.isEmpty() && sameFolder(origin, activeFolder)) {
            first = list_->topLevelItem(i);
            break;
        }
    }
    list_->setCurrentItem(first);
    updateButtons();
    list_->setFocus();

    // A double-click acts as the restore-over button, so it goes through that button's check and
    // sets the same choice.
    connect(list_, &QTreeWidget::itemDoubleClicked, over_, &QPushButton::click);
    connect(over_, &QPushButton::clicked, this, [this] {
        if (!list_->currentItem())
            return;
        choice_ = Choice::CopyOver;
        accept();
    });
    connect(work_, &QPushButton::clicked, this, [this] {
        if (!list_->currentItem())
            return;
        choice_ = Choice::WorkInBackup;
        accept();
    });
    connect(browse, &QPushButton::clicked, this, [this, chooseFolder] {
        // An empty `chooseFolder` function or an empty answer adds nothing.
        const QString f = chooseFolder ? chooseFolder(windowTitle(), QString()) : QString();
        if (!f.isEmpty())
            addChosen(f);
    });
    connect(archive, &QPushButton::clicked, this, [this, lang] {
        const QString f = QFileDialog::getOpenFileName(
            this, windowTitle(), QString(), kolbrix::tr(caption::sets::ArchiveFilter, lang));
        if (!f.isEmpty())
            addChosen(f);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(860, 420);
}

// Inserts at `at` rather than appending, so `addChosen` can place a row on top.
void BackupListDialog::addRow(const BackupEntry& e, int at)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, e.setName);
    item->setText(1, kindText(e.kind, lang_));
    // Made time as yyyy-MM-dd HH:mm; an invalid time leaves the cell blank.
    item->setText(2, e.made.isValid() ? e.made.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                      : QString());
    // A hand-picked entry has no known size, so its size cell stays blank rather than showing a
    // zero size.
    item->setText(3, e.kind == BackupKind::Chosen ? QString() : sizeText(e.bytes));
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(4, QDir::toNativeSeparators(e.folder));
    // The unconverted path is kept under `UserRole` for `folder()`. Column 4 shows the
    // native-separator form only for display.
    item->setData(0, Qt::UserRole, e.folder);
    list_->insertTopLevelItem(at, item);
}

void BackupListDialog::addChosen(const QString& path)
{
    BackupEntry e;
    e.folder = path;
    e.kind = BackupKind::Chosen;
    // The row is named by the last path part, e.g. "/mnt/usb/backup.zip" gives "backup.zip".
    e.setName = QFileInfo(path).fileName();
    addRow(e, 0);
    // Selecting the new row fires `currentItemChanged`, which enables both action buttons.
    list_->setCurrentItem(list_->topLevelItem(0));
    list_->setFocus();
}

QString BackupListDialog::folder() const
{
    const QTreeWidgetItem* item = list_->currentItem();
    // Empty when no row is selected.
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void restoreBackup(store::ActiveSet& set, Prompter& prompter, Language lang,
                   const std::function<void(const std::function<void()>&)>& replaceSet,
                   QString folder, BackupListDialog::Choice choice)
{
    // Nothing is done for a blank folder or when the dialog was closed without a choice.
    folder = folder.trimmed();
    if (folder.isEmpty() || choice == BackupListDialog::Choice::None)
        return;
    // The whole check of a large set takes a while: the cursor says so, never over a question.
    WaitCursor checking;
    try {
        // A removable-medium archive is unpacked into a new folder under the backup root.
        if (QFileInfo(folder).isFile())
            folder = unpackRemovableBackup(folder, backupRoot(set));
        checkRestorable(folder);
    } catch (const store::StoreError& e) {
        // The wait cursor is dropped before the error box, so it never shows over a question.
        checking.release();
        prompter.error(QString(), e.text(lang));
        return;
    }
    checking.release();
    if (choice == BackupListDialog::Choice::WorkInBackup) {
        // The lambdas capture `set`, `folder`, `prompter` and `lang` by reference, so they are
        // only valid while `restoreBackup` is running.
        replaceSet([&] { workInBackup(set, folder, prompter, lang); });
        return;
    }
    // The question names the active data folder first and the backup folder second.
    if (!prompter.yesNo(kolbrix::tr(msg::RestoreCaption, lang),
                        kolbrix::tr(msg::RestoreOverQuestion, lang).arg(set.dataFolder(), folder)))
        return;
    replaceSet([&] {
        WaitCursor copying;
        try {
            // The returned path is the one shown in the done message. A failure here is reported
            // and the function returns normally.
            const QString saved = restoreOverActive(set, folder, QDateTime::currentDateTime());
            copying.release();
            prompter.information(kolbrix::tr(msg::RestoreCaption, lang),
                                 kolbrix::tr(msg::RestoreDone, lang).arg(saved));
        } catch (const store::StoreError& e) {
            copying.release();
            prompter.error(QString(), e.text(lang));
        }
    });
}

} // namespace kolbrix::sets
