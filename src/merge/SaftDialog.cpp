/*
 * Runs the SAF-T export from the user's side: a modal dialog asks for the period, the dates are
 * checked, a file is chosen, and writeSaft writes it under a progress dialog. The progress
 * callback keeps the interface alive and passes a cancel back to the writer. Success and the two
 * caught error kinds, MergeError and StoreError, are reported through the prompter; any other
 * exception passes on to the caller.
 */
#include "merge/SaftDialog.h"

#include "core/Prompter.h"
#include "merge/MergeError.h"
#include "merge/SaftCaptions.h"
#include "merge/SaftExport.h"
#include "store/StoreError.h"
#include "widgets/DateEdit.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QProgressDialog>

namespace kolbrix::merge
{

namespace cs = caption::saft;

void exportSaftFile(QWidget* parent, store::Connection& conn, Prompter& prompter, Language lang,
                    const QString& softwareVersion, const SaftFileChooser& chooseFile)
{
    // t turns each caption into the text of the language given.
    const auto t = [lang](const MessageText& m) { return tr(m, lang); };
    QDialog dialog(parent);
    dialog.setWindowTitle(t(cs::Titel));
    dialog.setObjectName(QStringLiteral("SaftDialog"));
    auto* form = new QFormLayout(&dialog);
    auto* from = new widgets::DateEdit(prompter, lang, &dialog);
    auto* to = new widgets::DateEdit(prompter, lang, &dialog);
    from->setObjectName(QStringLiteral("SaftFra"));
    to->setObjectName(QStringLiteral("SaftTil"));
    // The calendar year before this one is the usual request.
    const int year = QDate::currentDate().year() - 1;
    from->setDate(QDate(year, 1, 1));
    to->setDate(QDate(year, 12, 31));
    form->addRow(t(cs::FraDato), from);
    form->addRow(t(cs::TilDato), to);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Cancelling the period dialog ends the export with nothing written and nothing said.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Both fields are committed before their dates are read, and the request takes the dates as
    // they stand after that.
    from->commit();
    to->commit();
    SaftRequest request;
    request.from = from->date();
    request.to = to->date();
    request.softwareVersion = softwareVersion;
    // An invalid date in either field, or an end before the start, is refused with a warning. A
    // one-day period, where from equals to, passes.
    if (!request.from.isValid() || !request.to.isValid() || request.to < request.from) {
        prompter.warning(t(cs::Titel), t(cs::PeriodeFejl));
        return;
    }
    // The suggested name has the form SAF-T_<from>_<to>.xml with both dates as yyyyMMdd, in the
    // home folder.
    const QString suggested =
        QDir::home().filePath(QStringLiteral("SAF-T_%1_%2.xml")
                                  .arg(request.from.toString(QStringLiteral("yyyyMMdd")),
                                       request.to.toString(QStringLiteral("yyyyMMdd"))));
    // The file dialog does not ask to overwrite: a file that is there is refused anyway.
    const QString path = chooseFile
                             ? chooseFile(suggested)
                             : QFileDialog::getSaveFileName(parent, t(cs::GemSom), suggested,
                                                            QStringLiteral("XML (*.xml)"), nullptr,
                                                            QFileDialog::DontConfirmOverwrite);
    // An empty path, from either chooser, means the user gave up, and nothing is written.
    if (path.isEmpty())
        return;
    // With both minimum and maximum at 0, the progress dialog shows a busy indicator instead of a
    // percentage. It appears only if the writing lasts longer than 500 ms.
    QProgressDialog progress(t(cs::Skriver), t(cs::Annuller), 0, 0, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    try {
        bool stopped = false;
        // writeSaft calls this every 10000 rows. It processes events so the cancel button can be
        // pressed, and returning false makes the writer stop; stopped then holds back the success
        // message.
        const SaftSummary s = writeSaft(conn, request, path, [&](qint64) {
            QApplication::processEvents();
            stopped = progress.wasCanceled();
            return !stopped;
        });
        // Closing the progress dialog counts as cancelling it; what counts is the writing.
        progress.close();
        if (!stopped)
            prompter.information(
                t(cs::Titel),
                t(cs::Skrevet).arg(s.transactions).arg(QDir::toNativeSeparators(path)));
    } catch (const MergeError& e) {
        // The progress dialog is closed before the warning is shown, as on success.
        progress.close();
        prompter.warning(t(cs::Titel), e.text(lang));
    } catch (const store::StoreError& e) {
        progress.close();
        prompter.warning(t(cs::Titel), e.text(lang));
    }
}

} // namespace kolbrix::merge
