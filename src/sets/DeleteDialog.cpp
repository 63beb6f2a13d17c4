/*
 * Deletes one set or one period picked by name from a combo box. `fill` lists a blank first entry,
 * then the sets with their folder as item data, then the periods with empty item data.
 * `deletePicked` tells the two apart by that data and hands the work to `deleteSet` or
 * `deletePeriod`. The dialog closes only when something was actually deleted.
 */
#include "sets/DeleteDialog.h"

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
    // Filled before the signals are connected, so populating the box cannot trigger a deletion.
    fill();
    // Picking in the list deletes, as the OK button does.
    connect(names_, &QComboBox::activated, this, [this](int) { deletePicked(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &DeleteDialog::deletePicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DeleteDialog::fill()
{
    names_->clear();
    // The blank entry at index 0 means nothing is picked. It makes the box start empty instead of
    // on the first set.
    names_->addItem(QString());
    for (const SetEntry& e : listSets(set_.paths(), set_.dataFolder()))
        names_->addItem(e.name, e.folder);
    for (const QString& p : listPeriods(set_.initialisation()))
        names_->addItem(p, QString());
}

void DeleteDialog::deletePicked()
{
    const int i = names_->currentIndex();
    // Index 0 is the blank entry and -1 an empty box; both do nothing.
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
        // After an error the dialog stays open with the same list.
        prompter_.error(QString(), e.text(session_.language));
    }
    if (deleted)
        accept();
}

} // namespace kolbrix::sets
