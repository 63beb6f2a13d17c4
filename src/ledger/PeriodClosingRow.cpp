/*
 * Builds a row with a label for the closing date and two buttons, and acts on the period given by
 * setPeriod. The lock button asks for confirmation and closes the books up to the period's last
 * day. The EU sales button turns the period's sales list into upload records, asks for a file name
 * and writes them. Both actions do nothing while the period's dates are invalid, so setPeriod has
 * to come first. Store errors from either action are shown through the prompter rather than passed
 * on.
 */
#include "ledger/PeriodClosingRow.h"

#include "core/Prompter.h"
#include "ledger/LockCaptions.h"
#include "ledger/PeriodLock.h"
#include "register/CompanyProfile.h"
#include "store/ActiveSet.h"
#include "store/StoreError.h"
#include "vat/EuSalesCaptions.h"
#include "vat/EuSalesUpload.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kolbrix::ledger
{

PeriodClosingRow::PeriodClosingRow(store::ActiveSet& set, Session& session, Prompter& prompter,
                                   QWidget* parent)
    : QWidget(parent), set_(set), session_(session), prompter_(prompter)
{
    // The label gets stretch 1 and the buttons none, so the buttons keep their natural width at
    // the right and the label takes the rest.
    auto* row = new QHBoxLayout;
    lockLabel_ = new QLabel(this);
    lockLabel_->setObjectName(QStringLiteral("BogfoertTilOgMed"));
    auto* lockButton = new QPushButton(t(caption::lock::LaasPeriodenSB), this);
    lockButton->setObjectName(QStringLiteral("LaasPeriodenSB"));
    connect(lockButton, &QPushButton::clicked, this, [this] { lockPeriod(); });
    auto* euSales = new QPushButton(t(caption::eusales::EuSalgUdenMomsSB), this);
    euSales->setObjectName(QStringLiteral("EuSalgSB"));
    connect(euSales, &QPushButton::clicked, this, [this] { saveEuSalesList(); });
    row->addWidget(lockLabel_, 1);
    row->addWidget(euSales);
    row->addWidget(lockButton);
    setLayout(row);
}

// Translates in the session's language as it stands at each call, so texts built later follow a
// change of language.
QString PeriodClosingRow::t(const MessageText& text) const
{
    return kolbrix::tr(text, session_.language);
}

void PeriodClosingRow::showLock()
{
    // A set without the lock column and a set with no stored lock both give the no-lock caption.
    const std::optional<QDate> until = lockedUntil(set_.connection());
    lockLabel_->setText(
        until
            ? t(caption::lock::BogfoertTilOgMed).arg(until->toString(QStringLiteral("dd-MM-yyyy")))
            : t(caption::lock::IngenLaas));
}

void PeriodClosingRow::lockPeriod()
{
    const QDate until = period_.to;
    // An invalid end date or a No answer leaves the books as they are, without touching the store.
    if (!until.isValid() ||
        !prompter_.yesNo(
            QString(),
            t(caption::lock::LaasSpoergsmaal).arg(until.toString(QStringLiteral("dd-MM-yyyy")))))
        return;
    try {
        lockUntil(set_.connection(), until);
    } catch (const store::StoreError& e) {
        prompter_.error(QString(), e.text(session_.language));
    }
    // Runs after a refusal too, so the label shows the lock as the store now holds it.
    showLock();
}

void PeriodClosingRow::saveEuSalesList()
{
    if (!period_.from.isValid())
        return;
    namespace cap = caption::eusales;
    try {
        store::Connection& conn = set_.connection();
        // Without a stored profile an empty one is used, and a CVR number that does not parse
        // becomes an empty string; whether that leads to refusals is up to euSalesUpload.
        const reg::ProfileRow profile = reg::loadProfile(conn).value_or(reg::ProfileRow{});
        const vat::EuSalesUpload up = vat::euSalesUpload(
            vat::euSalesList(conn, period_.from, period_.to),
            reg::cvrNumber(profile.cvr).value_or(QString()), period_.to, session_.language);
        // Said before a file is asked for: nothing to choose a name for.
        if (!up.refusals.isEmpty()) {
            prompter_.error(t(cap::EuSalgUdenMoms),
                            t(cap::ListenIkkeLavet) + u'\n' + up.refusals.join(u'\n'));
            return;
        }
        const QString suggested =
            QDir(QDir::homePath())
                .filePath(QStringLiteral("EU-salg-%1.csv").arg(period_.to.toString(Qt::ISODate)));
        // The dialog is told not to ask about overwriting, so what happens to an existing file is
        // left to writeEuSalesUpload.
        const QString file =
            chooseUploadFile_
                ? chooseUploadFile_(suggested)
                : QFileDialog::getSaveFileName(this, t(cap::EuSalgUdenMoms), suggested,
                                               QStringLiteral("CSV (*.csv *.txt)"), nullptr,
                                               QFileDialog::DontConfirmOverwrite);
        if (file.isEmpty())
            return;
        // An empty optional means the file was written; otherwise it holds the text to show.
        if (const std::optional<QString> failed =
                vat::writeEuSalesUpload(up, file, session_.language)) {
            prompter_.error(t(cap::EuSalgUdenMoms), *failed);
            return;
        }
        // What was written, buyer by buyer, as the records hold it.
        const auto kroner = [&](qint64 v) {
            return formatAmount(Amount(v, 0), session_.numberFormat, true);
        };
        QStringList lines;
        for (const vat::EuSalesUpload::Buyer& b : up.lines)
            lines << t(cap::ListeLinje)
                         .arg(b.country, b.vatNumber, kroner(b.goods), kroner(b.triangular),
                              kroner(b.services));
        // The message takes the buyer count, the goods and services totals and the path in the
        // platform's separators, then one line per buyer below them.
        prompter_.information(
            t(cap::EuSalgUdenMoms),
            t(cap::ListeSkrevet)
                    .arg(up.buyers)
                    .arg(kroner(up.goods), kroner(up.services), QDir::toNativeSeparators(file)) +
                u'\n' + lines.join(u'\n'));
    } catch (const store::StoreError& e) {
        // A StoreError from reading the profile or the list, or from building or writing the
        // upload, ends up here and is shown without a title.
        prompter_.error(QString(), e.text(session_.language));
    }
}

} // namespace kolbrix::ledger
