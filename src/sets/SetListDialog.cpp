/*
 * Shows the sets the caller passes in as rows of name, posting period, last change and folder,
 * with the active one marked in bold and preselected. A double-click or the switch button goes
 * through choose, which refuses the active set with a notice and otherwise stores the row's folder
 * and accepts. "Other folder" asks the chooseFolder callback for a folder and accepts with it. The
 * dialog switches nothing itself; the caller reads chosen() after it is accepted.
 */
#include "sets/SetListDialog.h"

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

SetListDialog::SetListDialog(
    const QList<SetEntry>& sets, Prompter& prompter, Language lang,
    const std::function<QString(const QString&, const QString&)>& chooseFolder,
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
        // The active mark is appended to the name in column 0 only.
        item->setText(0, e.active ? e.name + kolbrix::tr(c::ActiveMark, lang) : e.name);
        // The period column stays blank for a set with no postings, whose first date is invalid.
        if (e.firstPosting.isValid())
            item->setText(1, e.firstPosting.toString(Qt::ISODate) + QStringLiteral(" - ") +
                                 e.lastPosting.toString(Qt::ISODate));
        item->setText(2, e.lastChange.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        item->setText(3, QDir::toNativeSeparators(e.folder));
        // choose reads the folder and the active flag from these roles rather than from column 3,
        // whose text uses native separators.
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
    // Falls back to the first row; with an empty list that is null, and choose then does nothing.
    list_->setCurrentItem(active ? active : list_->topLevelItem(0));
    switch_ = new QPushButton(kolbrix::tr(c::SwitchToChosen, lang), this);
    switch_->setObjectName(QStringLiteral("NyRegnskabsStiValgtSB"));
    // As the default button, switch_ takes Enter from the list; the other buttons drop autoDefault
    // so focus on them does not take Enter instead.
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

    // A double-click clicks the button, so it takes the same path through choose.
    connect(list_, &QTreeWidget::itemDoubleClicked, switch_, &QPushButton::click);
    connect(switch_, &QPushButton::clicked, this, &SetListDialog::choose);
    // chooseFolder and startFolder are captured by value because the lambda outlives the
    // constructor's arguments. An empty callback, or an empty answer from it, leaves the dialog
    // open.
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
    // The active set cannot be chosen; a notice is shown and the dialog stays open.
    if (item->data(0, Qt::UserRole + 1).toBool()) {
        prompter_.information(kolbrix::tr(msg::SwitcherAlreadyChosenCaption, lang_),
                              kolbrix::tr(msg::SwitcherAlreadyChosen, lang_));
        return;
    }
    chosen_ = item->data(0, Qt::UserRole).toString();
    accept();
}

} // namespace kolbrix::sets
