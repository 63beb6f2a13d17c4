/*
 * Shows the files attached to one cash line as a horizontal list of icons, with buttons to attach
 * and remove. showLine records the line and rebuilds the list from the store. attach and
 * removeCurrent change the store and then call showLine again so the list matches it. The attach
 * button only emits attachClicked; the owner chooses the files and hands them back through attach,
 * which works on the line last shown.
 */
#include "cash/LineFilesRow.h"

#include "core/Prompter.h"
#include "ledger/VoucherCaptions.h"
#include "ledger/Vouchers.h"
#include "store/StoreError.h"

#include <QDate>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

namespace kolbrix::cash
{

namespace vouchers = ledger::vouchers;

LineFilesRow::LineFilesRow(store::Connection& conn, Session& session, Prompter& prompter,
                           QWidget* parent)
    : QWidget(parent), conn_(conn), session_(session), prompter_(prompter)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(t(caption::bilag::BilagFiler), this));
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("BilagListe"));
    files_->setFlow(QListView::LeftToRight);
    files_->setIconSize(QSize(32, 32));
    files_->setMaximumHeight(56);
    row->addWidget(files_, 1);
    auto* attachButton = new QPushButton(t(caption::bilag::BilagSB), this);
    attachButton->setObjectName(QStringLiteral("BilagSB"));
    attachButton->setAutoDefault(false);
    row->addWidget(attachButton);
    auto* removeButton = new QPushButton(t(caption::bilag::FjernBilag), this);
    removeButton->setObjectName(QStringLiteral("FjernBilagSB"));
    removeButton->setAutoDefault(false);
    row->addWidget(removeButton);
    // The attach button is connected to a signal, not a slot, so choosing the files is left to
    // whoever shows the row.
    connect(attachButton, &QPushButton::clicked, this, &LineFilesRow::attachClicked);
    connect(removeButton, &QPushButton::clicked, this, &LineFilesRow::removeCurrent);
}

QString LineFilesRow::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void LineFilesRow::attach(const QStringList& paths)
{
    // With no line shown or no paths given, nothing is attached and the list is not rebuilt.
    if (!lineId_ || paths.isEmpty())
        return;
    vouchers::Target target;
    target.cashLineId = *lineId_;
    // The files refused come back as messages and the others are attached; all refusals go into
    // one warning, one per line.
    const QStringList refused = vouchers::attachFiles(conn_, target, paths, session_.language);
    if (!refused.isEmpty())
        prompter_.warning(QString(), refused.join(u'\n'));
    showLine(lineId_);
}

QStringList LineFilesRow::shownNames() const
{
    QStringList names;
    for (int i = 0; i < files_->count(); ++i)
        names << files_->item(i)->text();
    return names;
}

void LineFilesRow::showLine(std::optional<qint64> lineId)
{
    lineId_ = lineId;
    files_->clear();
    if (!lineId)
        return;
    for (const vouchers::Attachment& a : vouchers::ofCashLine(conn_, *lineId)) {
        auto* item = new QListWidgetItem(a.fileName, files_);
        // The attachment's id is kept on the item so removeCurrent removes it by id, not by the
        // name shown.
        item->setData(Qt::UserRole, a.id);
        // The tooltip shows the kind, the size in bytes, then the attached value and the user,
        // separated by a space.
        item->setToolTip(QStringLiteral("%1, %2 bytes, %3 %4")
                             .arg(vouchers::kindText(a.kind))
                             .arg(a.size)
                             .arg(a.attached, a.user));
        // Only PNG and JPEG files get a thumbnail. Their content is read from the store and scaled
        // to fit 64 by 64 with its aspect kept, then drawn at the list's 32 by 32 icon size.
        if (a.kind == vouchers::FileKind::Png || a.kind == vouchers::FileKind::Jpeg) {
            try {
                const QImage image = QImage::fromData(vouchers::content(conn_, a));
                if (!image.isNull())
                    item->setIcon(QIcon(QPixmap::fromImage(
                        image.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
            } catch (const store::StoreError&) {
                // A damaged picture is listed without its thumbnail; getting it says why.
            }
        }
    }
}

void LineFilesRow::removeCurrent()
{
    QListWidgetItem* item = files_->currentItem();
    if (!item)
        return;
    // The question names the file; answering No leaves both the store and the list untouched.
    if (!prompter_.yesNo(t(caption::bilag::FjernBilag),
                         t(caption::bilag::FjernSpoergsmaal).arg(item->text())))
        return;
    // A store failure during removal is shown as a warning instead of leaving the method.
    try {
        vouchers::remove(conn_, item->data(Qt::UserRole).toLongLong(), QDate::currentDate());
    } catch (const store::StoreError& e) {
        prompter_.warning(QString(), e.text(session_.language));
    }
    // The list is rebuilt even after a failed removal, so it shows what the store now holds.
    showLine(lineId_);
}

} // namespace kolbrix::cash
