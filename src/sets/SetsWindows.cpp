#include "sets/SetsWindows.h"

#include "widgets/MainHost.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Backup.h"
#include "sets/Periods.h"
#include "sets/Sets.h"
#include "sets/SetsCaptions.h"
#include "store/ActiveSet.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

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

namespace
{

bool english(Language lang)
{
    return lang == Language::GB;
}

QString pick(Language lang, const char* dk, const char* gb)
{
    return QString::fromUtf8(english(lang) ? gb : dk);
}

} // namespace

ResetWindow::ResetWindow(store::ActiveSet& set, const Session& session, Prompter& prompter,
                         bool deleteChart, QWidget* parent)
    : QDialog(parent), set_(set), session_(session), prompter_(prompter)
{
    const Language lang = session.language;
    setObjectName(QStringLiteral("NulstilForm"));
    setWindowTitle(pick(lang, "Nulstil", "Reset"));
    totally_ =
        new QCheckBox(pick(lang, "Nulstil &Alt (fjerner alle data; kunder, leverandører osv.)",
                           "Reset &totally (Delete all; Customer, suppliers etc.)"),
                      this);
    totally_->setObjectName(QStringLiteral("NulStilAltCheckBox1"));
    partly_ = new QCheckBox(pick(lang, "Nulstil &Delvis (behold kunder, leverandører, finans)",
                                 "Reset &Partly (keep customers, suppliers, accounts)"),
                            this);
    partly_->setObjectName(QStringLiteral("NulstilDelCheckBox1"));
    // A pair of exclusive options that may both be empty at first.
    auto* pair = new QButtonGroup(this);
    pair->setExclusive(true);
    pair->addButton(totally_);
    pair->addButton(partly_);
    keepChart_ = new QCheckBox(pick(lang, "Behold alle finanskonti/&kontoplan. (anbefales)",
                                    "Keep all accounts/&chart of accounts (recommended)"),
                               this);
    keepChart_->setObjectName(QStringLiteral("BeholdFinansCB"));
    keepChart_->setChecked(true);
    keepStock_ =
        new QCheckBox(pick(lang, "Behold altid &varelager.", "Keep data in &inventory."), this);
    keepStock_->setObjectName(QStringLiteral("BeholdvarelagerCheckBox1"));
    keepStock_->setChecked(true);
    carry_ = new QCheckBox(pick(lang, "&Overfør primosaldi", "Carry &opening balances"), this);
    carry_->setObjectName(QStringLiteral("OverfoerPrimoCB"));
    equity_ = new QLineEdit(this);
    equity_->setObjectName(QStringLiteral("EgenkapitalEdit"));
    equity_->setText(QString::number(proposedEquityAccount(set)));
    auto* equityLabel = new QLabel(pick(lang, "Årets resultat til &egenkapitalkonto:",
                                        "Result of the year to &equity account:"),
                                   this);
    equityLabel->setBuddy(equity_);
    auto* panel = new QLabel(pick(lang, "Vil du slette hele kontoplanen?\nSå klik på fortsæt.",
                                  "Do you want to delete the chart of accounts?\nThen click on "
                                  "continue."),
                             this);
    panel->setObjectName(QStringLiteral("PanelSletKontoplan"));
    panel->setVisible(deleteChart);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("Gauge1"));
    gauge_->setRange(0, 100);
    gauge_->setValue(0);
    proceed_ = new QPushButton(pick(lang, "&Fortsæt", "&OK"), this);
    proceed_->setObjectName(QStringLiteral("OKBtn"));
    auto* cancel = new QPushButton(pick(lang, "Fo&rtryd", "&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    for (QWidget* w : {static_cast<QWidget*>(totally_), static_cast<QWidget*>(partly_),
                       static_cast<QWidget*>(keepChart_), static_cast<QWidget*>(keepStock_),
                       static_cast<QWidget*>(carry_)})
        layout->addWidget(w);
    auto* equityRow = new QHBoxLayout;
    equityRow->addWidget(equityLabel);
    equityRow->addWidget(equity_);
    layout->addLayout(equityRow);
    layout->addWidget(gauge_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    if (deleteChart) {
        partly_->setChecked(true);
        keepChart_->setChecked(false);
        keepStock_->setChecked(true);
    }
    for (QCheckBox* b : {totally_, partly_, keepChart_, carry_})
        connect(b, &QCheckBox::toggled, this, &ResetWindow::updateCarry);
    updateCarry();
    connect(proceed_, &QPushButton::clicked, this, &ResetWindow::run);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ResetWindow::updateCarry()
{
    // Balances are carried only into a year that keeps its chart and register.
    const bool possible = partly_->isChecked() && keepChart_->isChecked();
    carry_->setEnabled(possible);
    equity_->setEnabled(possible && carry_->isChecked());
    keepStock_->setEnabled(!partly_->isChecked());
}

void ResetWindow::run()
{
    ResetOptions options;
    options.keepChart = keepChart_->isChecked();
    options.keepStock = keepStock_->isChecked();
    options.carryBalances = carry_->isEnabled() && carry_->isChecked();
    options.format = session_.numberFormat;
    options.lang = session_.language;
    if (options.carryBalances) {
        const QString typed = equity_->text().trimmed();
        bool ok = false;
        options.equityAccount = typed.toLongLong(&ok);
        if (!ok) {
            // The message names what was typed; nothing typed has a message of its own.
            prompter_.warning(
                QString(),
                typed.isEmpty()
                    ? kolbrix::tr(caption::sets::EquityMissing, session_.language)
                    : kolbrix::tr(msg::CarryEquityNotStatus, session_.language).arg(typed));
            equity_->setFocus();
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    done_ = runReset(set_, totally_->isChecked(), partly_->isChecked(), options, prompter_,
                     session_.language, QDate::currentDate(), [this](int p) {
                         gauge_->setValue(p);
                         QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                     });
    QApplication::restoreOverrideCursor();
    if (done_)
        accept();
}

namespace
{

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

QTreeWidget* makeList(const QStringList& headers, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels(headers);
    list->setMinimumWidth(720);
    return list;
}

// The hourglass while work runs; gone before any question, and when the work throws.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { release(); }
    void release()
    {
        if (held_)
            QApplication::restoreOverrideCursor();
        held_ = false;
    }

private:
    bool held_ = true;
};

void fitColumns(QTreeWidget* list)
{
    for (int c = 0; c < list->columnCount() - 1; ++c)
        list->resizeColumnToContents(c);
}

bool sameFolder(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

} // namespace

BackupListDialog::BackupListDialog(
    const QList<BackupEntry>& backups, const QString& activeFolder, Language lang,
    std::function<QString(const QString&, const QString&)> chooseFolder, QWidget* parent)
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
    empty->setVisible(backups.isEmpty());

    over_ = new QPushButton(kolbrix::tr(c::RestoreOver, lang), this);
    over_->setObjectName(QStringLiteral("GetBackUpSB"));
    work_ = new QPushButton(kolbrix::tr(c::WorkInBackup, lang), this);
    work_->setObjectName(QStringLiteral("NyRegnskabsStiValgtSB"));
    auto* browse = new QPushButton(kolbrix::tr(c::Browse, lang), this);
    auto* archive = new QPushButton(kolbrix::tr(c::FromArchive, lang), this);
    auto* cancel = new QPushButton(kolbrix::tr(c::Cancel, lang), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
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

    auto updateButtons = [this] {
        const bool any = list_->currentItem() != nullptr;
        over_->setEnabled(any);
        work_->setEnabled(any);
    };
    connect(list_, &QTreeWidget::currentItemChanged, this, updateButtons);
    // The active set's newest backup is the likely one.
    QTreeWidgetItem* first = list_->topLevelItem(0);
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

void BackupListDialog::addRow(const BackupEntry& e, int at)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, e.setName);
    item->setText(1, kindText(e.kind, lang_));
    item->setText(2, e.made.isValid() ? e.made.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                      : QString());
    item->setText(3, e.kind == BackupKind::Chosen ? QString() : sizeText(e.bytes));
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(4, QDir::toNativeSeparators(e.folder));
    item->setData(0, Qt::UserRole, e.folder);
    list_->insertTopLevelItem(at, item);
}

void BackupListDialog::addChosen(const QString& path)
{
    BackupEntry e;
    e.folder = path;
    e.kind = BackupKind::Chosen;
    e.setName = QFileInfo(path).fileName();
    addRow(e, 0);
    list_->setCurrentItem(list_->topLevelItem(0));
    list_->setFocus();
}

QString BackupListDialog::folder() const
{
    const QTreeWidgetItem* item = list_->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

SetListDialog::SetListDialog(const QList<SetEntry>& sets, Prompter& prompter, Language lang,
                             std::function<QString(const QString&, const QString&)> chooseFolder,
                             const QString& startFolder, QWidget* parent)
    : QDialog(parent), prompter_(prompter), lang_(lang)
{
    namespace c = caption::sets;
    setObjectName(QStringLiteral("OKBottomDlg3"));
    setWindowTitle(kolbrix::tr(c::SetListTitle, lang));
    auto* label = new QLabel(kolbrix::tr(c::SetListLabel, lang), this);
    list_ = makeList({kolbrix::tr(c::ColName, lang), kolbrix::tr(c::ColPeriod, lang),
                      kolbrix::tr(c::ColChanged, lang), kolbrix::tr(c::ColFolder, lang)},
                     this);
    list_->setObjectName(QStringLiteral("RegnskabsListe"));
    label->setBuddy(list_);
    QTreeWidgetItem* active = nullptr;
    for (const SetEntry& e : sets) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, e.active ? e.name + kolbrix::tr(c::ActiveMark, lang) : e.name);
        if (e.firstPosting.isValid())
            item->setText(1, e.firstPosting.toString(Qt::ISODate) + QStringLiteral(" - ") +
                                 e.lastPosting.toString(Qt::ISODate));
        item->setText(2, e.lastChange.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        item->setText(3, QDir::toNativeSeparators(e.folder));
        item->setData(0, Qt::UserRole, e.folder);
        item->setData(0, Qt::UserRole + 1, e.active);
        if (e.active) {
            QFont bold = item->font(0);
            bold.setBold(true);
            for (int col = 0; col < 4; ++col)
                item->setFont(col, bold);
            active = item;
        }
    }
    fitColumns(list_);
    list_->setCurrentItem(active ? active : list_->topLevelItem(0));
    switch_ = new QPushButton(kolbrix::tr(c::SwitchToChosen, lang), this);
    switch_->setObjectName(QStringLiteral("NyRegnskabsStiValgtSB"));
    switch_->setDefault(true);
    auto* other = new QPushButton(kolbrix::tr(c::OtherFolder, lang), this);
    auto* cancel = new QPushButton(kolbrix::tr(c::Cancel, lang), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    for (QPushButton* b : {other, cancel})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(other);
    buttons->addStretch();
    buttons->addWidget(switch_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    list_->setFocus();

    connect(list_, &QTreeWidget::itemDoubleClicked, switch_, &QPushButton::click);
    connect(switch_, &QPushButton::clicked, this, &SetListDialog::choose);
    connect(other, &QPushButton::clicked, this, [this, chooseFolder, startFolder] {
        const QString f = chooseFolder
                              ? chooseFolder(kolbrix::tr(msg::LoadSetCaption, lang_), startFolder)
                              : QString();
        if (f.isEmpty())
            return;
        chosen_ = f;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 360);
}

void SetListDialog::choose()
{
    const QTreeWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    if (item->data(0, Qt::UserRole + 1).toBool()) {
        prompter_.information(kolbrix::tr(msg::SwitcherAlreadyChosenCaption, lang_),
                              kolbrix::tr(msg::SwitcherAlreadyChosen, lang_));
        return;
    }
    chosen_ = item->data(0, Qt::UserRole).toString();
    accept();
}

void restoreBackup(store::ActiveSet& set, Prompter& prompter, Language lang,
                   const std::function<void(const std::function<void()>&)>& replaceSet,
                   QString folder, BackupListDialog::Choice choice)
{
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
        checking.release();
        prompter.error(QString(), e.text(lang));
        return;
    }
    checking.release();
    if (choice == BackupListDialog::Choice::WorkInBackup) {
        replaceSet([&] { workInBackup(set, folder, prompter, lang); });
        return;
    }
    if (!prompter.yesNo(kolbrix::tr(msg::RestoreCaption, lang),
                        kolbrix::tr(msg::RestoreOverQuestion, lang).arg(set.dataFolder(), folder)))
        return;
    replaceSet([&] {
        WaitCursor copying;
        try {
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

DeleteDialog::DeleteDialog(store::ActiveSet& set, const Session& session, Prompter& prompter,
                           QWidget* parent)
    : QDialog(parent), set_(set), session_(session), prompter_(prompter)
{
    const Language lang = session.language;
    setObjectName(QStringLiteral("OKBottomDlg3Slet"));
    setWindowTitle(pick(lang, "Slet regnskab/periode", "Delete accounts/period"));
    names_ = new QComboBox(this);
    names_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    auto* label = new QLabel(pick(lang, "&Vælg regnskab/periode der skal slettes:",
                                  "&Choose the accounts/period to delete:"),
                             this);
    label->setBuddy(names_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(names_);
    layout->addWidget(buttons);
    fill();
    // Picking in the list deletes, as the OK button does.
    connect(names_, &QComboBox::activated, this, [this](int) { deletePicked(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &DeleteDialog::deletePicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DeleteDialog::fill()
{
    names_->clear();
    names_->addItem(QString());
    for (const SetEntry& e : listSets(set_.paths(), set_.dataFolder()))
        names_->addItem(e.name, e.folder);
    for (const QString& p : listPeriods(set_.initialisation()))
        names_->addItem(p, QString());
}

void DeleteDialog::deletePicked()
{
    const int i = names_->currentIndex();
    if (i <= 0)
        return;
    const QString folder = names_->itemData(i).toString();
    bool deleted = false;
    try {
        if (folder.isEmpty())
            deleted = deletePeriod(set_, names_->itemText(i), prompter_, session_.language,
                                   QDateTime::currentDateTime());
        else
            deleted =
                !deleteSet(set_, folder, prompter_, session_.language, QDateTime::currentDateTime())
                     .isEmpty();
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
    }
    if (deleted)
        accept();
}

void warnAboutOffsiteBackup(store::ActiveSet& set, const Session& session, Prompter& prompter)
{
    const QString warning = offsiteWarning(set, QDateTime::currentDateTime(), session.language);
    if (!warning.isEmpty())
        prompter.warning(QString(), warning);
}

void installSets(MainHost& host, store::ActiveSet& set, Session& session, Prompter& prompter,
                 std::function<void(const std::function<void()>&)> replaceSet,
                 std::function<QString(const QString&, const QString&)> chooseFolder)
{
    const Language lang = session.language;
    auto report = [&host, &prompter,
                   lang](const std::function<std::optional<BackupResult>()>& make) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        host.showStatus(kolbrix::tr(msg::BackupActive, lang));
        try {
            const std::optional<BackupResult> r = make();
            QApplication::restoreOverrideCursor();
            host.showStatus(
                r ? kolbrix::tr(msg::BackupDone, lang).arg(r->folder, sizeText(r->bytes))
                  : QString());
        } catch (const store::StoreError& e) {
            QApplication::restoreOverrideCursor();
            host.showStatus(QString());
            prompter.error(QString(), e.text(lang));
        }
    };
    host.setMenuAction(QStringLiteral("Niveau11"), [&set, report] {
        report([&]() -> std::optional<BackupResult> { return makeFixedBackup(set); });
    });
    host.setMenuAction(QStringLiteral("Op1"), [&set, &prompter, lang, report, chooseFolder] {
        report([&]() -> std::optional<BackupResult> {
            return makeNamedBackup(set, prompter, lang, [&]() -> std::optional<QString> {
                const QString parent = chooseFolder(kolbrix::tr(msg::NamedBackupTitle, lang),
                                                    set.paths().setsParent());
                if (parent.isEmpty())
                    return std::nullopt;
                return parent;
            });
        });
    });
    host.setMenuAction(QStringLiteral("ADrev1"), [&set, lang, report, chooseFolder] {
        const QString target =
            chooseFolder(kolbrix::tr(msg::RemovableBackupChoose, lang), QString());
        if (target.isEmpty())
            return;
        report([&]() -> std::optional<BackupResult> {
            return makeRemovableBackup(set, target, QDateTime::currentDateTime());
        });
    });
    auto restore = [&host, &set, &prompter, lang, replaceSet, chooseFolder] {
        BackupListDialog dialog(
            listBackups(set.paths(), set.dataFolder()), set.dataFolder(), lang,
            [&set, chooseFolder](const QString& caption, const QString&) {
                return chooseFolder(caption, backupRoot(set));
            },
            host.widget());
        if (dialog.exec() != QDialog::Accepted)
            return;
        restoreBackup(set, prompter, lang, replaceSet, dialog.folder(), dialog.choice());
    };
    // Every restore entry opens the same list.
    host.setMenuAction(QStringLiteral("Hentsikkerhedkopiniveau11"), restore);
    host.setMenuAction(QStringLiteral("StartHentBackUp1"), restore);
    host.setMenuAction(QStringLiteral("Hentautomatiskbackup1"), restore);
    auto reset = [&host, &set, &session, &prompter, replaceSet] {
        ResetWindow window(set, session, prompter, false, host.widget());
        if (window.exec() != QDialog::Accepted || !window.resetDone())
            return;
        // The pages show the emptied set should the user go on after the quit question.
        replaceSet([] {});
        host.widget()->close(); // as "Afslut": the quit question follows
    };
    host.setMenuAction(QStringLiteral("Nulstilling1"), reset);
    host.setMenuAction(QStringLiteral("Sletregnskabperiode1"), [&host, &set, &session, &prompter] {
        DeleteDialog dialog(set, session, prompter, host.widget());
        dialog.exec();
    });
    host.setMenuAction(QStringLiteral("AdvancedBackupDelphi1"), [&set, &prompter, lang,
                                                                 chooseFolder] {
        const QString folder = chooseFolder(
            pick(lang, "Vælg backup mappe", "Select the backup folder"), backupRoot(set));
        if (folder.isEmpty())
            return;
        prompter.information(QString(), folder);
        store::settings::writeLine(
            store::Paths::child(set.dataFolder(), QStringLiteral("AdvBackup.txt")), folder + u'/');
    });
    host.setMenuAction(QStringLiteral("Fjernbackup1"), [&set, &prompter, lang, chooseFolder] {
        const QString folder =
            chooseFolder(kolbrix::tr(msg::OffsiteBackupChoose, lang), offsiteTarget(set.paths()));
        if (folder.isEmpty())
            return;
        try {
            setOffsiteTarget(set.paths(), folder);
        } catch (const store::StoreError& e) {
            prompter.error(QString(), e.text(lang));
        }
    });
}

} // namespace kolbrix::sets
