#include "sets/SetsWindows.h"

#include "core/MainHost.h"
#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Backup.h"
#include "sets/Periods.h"
#include "sets/Sets.h"
#include "store/ActiveSet.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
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
    equity_->setPlaceholderText(QStringLiteral("6110"));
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
        bool ok = false;
        options.equityAccount = equity_->text().trimmed().toLongLong(&ok);
        if (!ok) {
            prompter_.warning(QString(), kolbrix::tr(msg::CarryEquityNotStatus, session_.language)
                                             .arg(equity_->text().trimmed()));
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

RestoreDialog::RestoreDialog(const QString& startFolder, Language lang, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("HentBackupDialog"));
    setWindowTitle(kolbrix::tr(msg::RestoreCaption, lang));
    folder_ = new QLineEdit(startFolder, this);
    folder_->setObjectName(QStringLiteral("ServerEdit1"));
    folder_->setMinimumWidth(420);
    auto* browse = new QPushButton(pick(lang, "&Gennemse...", "&Browse..."), this);
    auto* work =
        new QPushButton(pick(lang, "&Arbejd i sikkerhedskopien", "&Work in the backup"), this);
    work->setObjectName(QStringLiteral("NyRegnskabsStiValgtSB"));
    auto* over = new QPushButton(
        pick(lang, "&Hent over det aktive regnskab", "&Restore over the active accounts"), this);
    over->setObjectName(QStringLiteral("GetBackUpSB"));
    auto* cancel = new QPushButton(pick(lang, "Fortryd", "Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(pick(lang, "&Mappe:", "&Folder:"), this);
    label->setBuddy(folder_);
    row->addWidget(label);
    row->addWidget(folder_);
    row->addWidget(browse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(work);
    buttons->addWidget(over);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getExistingDirectory(this, windowTitle(), folder_->text());
        if (!f.isEmpty())
            folder_->setText(f);
    });
    connect(work, &QPushButton::clicked, this, [this] {
        choice_ = Choice::WorkInBackup;
        accept();
    });
    connect(over, &QPushButton::clicked, this, [this] {
        choice_ = Choice::CopyOver;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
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
    auto restore = [&host, &set, &prompter, lang, replaceSet] {
        RestoreDialog dialog(backupRoot(set), lang, host.widget());
        if (dialog.exec() != QDialog::Accepted)
            return;
        QString folder = dialog.folder()->text().trimmed();
        try {
            // A removable-medium archive is unpacked into a new folder under the backup root.
            if (QFileInfo(folder).isFile())
                folder = unpackRemovableBackup(folder, backupRoot(set));
            checkRestorable(folder);
        } catch (const store::StoreError& e) {
            prompter.error(QString(), e.text(lang));
            return;
        }
        if (dialog.choice() == RestoreDialog::Choice::WorkInBackup) {
            replaceSet([&] { switchSet(set, folder, prompter, lang); });
            return;
        }
        if (!prompter.yesNo(
                kolbrix::tr(msg::RestoreCaption, lang),
                kolbrix::tr(msg::RestoreOverQuestion, lang).arg(set.dataFolder(), folder)))
            return;
        replaceSet([&] {
            try {
                const QString saved = restoreOverActive(set, folder, QDateTime::currentDateTime());
                prompter.information(kolbrix::tr(msg::RestoreCaption, lang),
                                     kolbrix::tr(msg::RestoreDone, lang).arg(saved));
            } catch (const store::StoreError& e) {
                prompter.error(QString(), e.text(lang));
            }
        });
    };
    host.setMenuAction(QStringLiteral("StartHentBackUp1"), restore);
    host.setMenuAction(QStringLiteral("Hentautomatiskbackup1"), restore);
    host.setMenuAction(QStringLiteral("Nulstilling1"), [&host, &set, &session, &prompter] {
        ResetWindow window(set, session, prompter, false, host.widget());
        if (window.exec() == QDialog::Accepted && window.resetDone())
            host.widget()->close(); // as "Afslut": the quit question follows
    });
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
