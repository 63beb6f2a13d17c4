/*
 * Ties the merge and export code to the desktop. Each action asks the user through the prompter,
 * writes its output into the set's output folder or a picked file, and then hands the result to
 * the given opener. Refusals from templates and the store become error messages through guarded,
 * so callers get an empty path or false instead of an exception. Pickers and openers come in as
 * function objects, so the dialogs and the desktop launch can be replaced.
 */
#include "merge/OfficeActions.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "merge/ChartImport.h"
#include "merge/DocumentData.h"
#include "merge/ExportCaptions.h"
#include "merge/ListExports.h"
#include "merge/MergeError.h"
#include "merge/OfficeOutput.h"
#include "merge/SheetExports.h"
#include "merge/Templates.h"
#include "store/ActiveSet.h"
#include "store/Paths.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace kolbrix::merge
{

namespace
{

// Creates the output folder under the data folder when it is absent; mkpath also succeeds when the
// folder already exists, and its result is not checked here.
QString prepareOutputFolder(store::ActiveSet& set)
{
    const QString folder = outputFolder(set.dataFolder());
    QDir().mkpath(folder);
    return folder;
}

// A failed open only warns: the file is already written, and the caller still returns its path.
void opened(Prompter& prompter, Language lang, const Opener& open, const QString& path)
{
    if (!open(path))
        prompter.warning(QString(),
                         tr(msg::MergeOpenFailed, lang).arg(QDir::toNativeSeparators(path)));
}

// Runs `work`, turning the refusals of templates and the store into messages.
template <typename F> QString guarded(Prompter& prompter, Language lang, F&& work)
{
    // Only MergeError and StoreError are caught; any other exception passes on to the caller.
    try {
        return work();
    } catch (const MergeError& e) {
        prompter.error(QString(), e.text(lang));
    } catch (const store::StoreError& e) {
        prompter.error(QString(), e.text(lang));
    }
    // Reached only after a caught refusal, giving a default-constructed result, which for the
    // actions here is an empty path.
    return {};
}

} // namespace

Opener desktopOpener()
{
    // The local path becomes a file URL so the desktop chooses the program by the file's type; the
    // result says whether the launch succeeded.
    return [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

QString mergeDocument(store::ActiveSet& set, Session& session, Prompter& prompter,
                      qint64 documentId, invoicing::DocumentKind kind, const Opener& open)
{
    const Language lang = session.language;
    return guarded(prompter, lang, [&]() -> QString {
        const std::optional<MergeData> data =
            documentData(set.connection(), documentId, lang, session.numberFormat);
        // No data for the document means nothing to merge, and the action ends with an empty path
        // and no message from here.
        if (!data)
            return {};
        const OfficeFormat format = textFormat(set.dataFolder());
        // The discount variant of the kind's template is used when the document carries a
        // discount, in the text format of the office choice.
        const QString templatePath =
            ensureTemplate(set.paths(), lang,
                           documentTemplateName(kind, data->discount ? TemplateVariant::Discount
                                                                     : TemplateVariant::Original),
                           format);
        const QString number = data->fields.at(QStringLiteral("#!FakturaNr"));
        // The file's base name is the third '-'-separated section of the original template name,
        // then '-' and the invoice number: for a template named a-b-Invoice and number 1042 it is
        // Invoice-1042.
        const QString out = freeOutputPath(
            prepareOutputFolder(set),
            documentTemplateName(kind, TemplateVariant::Original).section(u'-', 2, 2) + u'-' +
                number,
            format);
        mergeFile(templatePath, out, *data);
        opened(prompter, lang, open, out);
        return out;
    });
}

QString exportStockList(store::ActiveSet& set, Session& session, Prompter& prompter,
                        const Opener& open)
{
    const Language lang = session.language;
    StockListChoice choice;
    // The purchase-price question is asked only for the value variant; otherwise purchasePrice
    // keeps its default.
    choice.value = prompter.yesNo(QString(), tr(msg::StockListValueQuestion, lang));
    if (choice.value)
        choice.purchasePrice = prompter.yesNo(QString(), tr(msg::StockListPriceQuestion, lang));
    return guarded(prompter, lang, [&]() -> QString {
        // Stock lists use the spreadsheet format of the office choice, where merged documents use
        // the text format.
        const OfficeFormat format = sheetFormat(set.dataFolder());
        const QString out = freeOutputPath(
            prepareOutputFolder(set),
            choice.value ? QStringLiteral("Lagerværdi") : QStringLiteral("Lagerliste"), format);
        writeStockList(set.connection(), set.paths(), lang, choice, format, out);
        opened(prompter, lang, open, out);
        return out;
    });
}

bool importChartFromFile(store::ActiveSet& set, Session& session, Prompter& prompter,
                         const FilePicker& pick)
{
    const Language lang = session.language;
    // An empty path means the picker was cancelled.
    const QString path = pick(set.dataFolder());
    if (path.isEmpty())
        return false;
    // The extension is compared in lower case, so CHART.XLSX is accepted.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext != u"xlsx" && ext != u"ods" && ext != u"csv") {
        prompter.information(QString(), tr(msg::ChartImportFileFormat, lang));
        return false;
    }
    // Only a file of the set's own folder goes along with the set's backups.
    const bool inSet =
        QFileInfo(path).absolutePath().compare(QFileInfo(set.dataFolder()).absoluteFilePath(),
                                               Qt::CaseInsensitive) == 0;
    // Any answer but Yes to the warning ends the import.
    if (!inSet && prompter.ask(QString(), tr(msg::ChartImportOutsideSetQuestion, lang),
                               MessageIcon::Warning, Buttons::YesNo) != Answer::Yes)
        return false;
    std::vector<QStringList> rows;
    // A sheet that cannot be read is reported here, before anything is asked or stored.
    try {
        rows = readChartSheet(path);
    } catch (const MergeError& e) {
        prompter.error(QString(), e.text(lang));
        return false;
    }
    // A sheet without the chart's title row is imported only when the user confirms.
    if (!hasChartTitle(rows) && !prompter.yesNo(QString(), tr(msg::ChartImportTitleQuestion, lang)))
        return false;
    ChartImportReport report;
    try {
        // The wait cursor is restored on the normal path and on the StoreError path alike.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        report = importChart(set.connection(), rows, OnRefusal::Ask, false, prompter, lang);
        QApplication::restoreOverrideCursor();
    } catch (const store::StoreError& e) {
        QApplication::restoreOverrideCursor();
        prompter.error(QString(), e.text(lang));
        return false;
    }
    // Zero rows read means there was nothing to import.
    if (report.rows == 0) {
        prompter.information(QString(), tr(msg::ChartImportEmpty, lang));
        return false;
    }
    // When nothing was stored, the message depends on the report: with nothing made and nothing
    // refused the chart is taken to exist already, otherwise nothing could be stored.
    if (!report.stored) {
        prompter.information(QString(), report.made.empty() && report.refused.empty()
                                            ? tr(msg::ChartExistsAlready, lang)
                                            : tr(msg::ChartImportNothing, lang));
        return false;
    }
    // Only an import that stored accounts is recorded with noteImportedFile.
    noteImportedFile(set.dataFolder(), path);
    QString done = tr(msg::ChartImportDone, lang).arg(report.made.size());
    // A report with rows left out adds a second line with kLastImportRow filled in.
    if (report.rowsLeftOut)
        done += u'\n' + tr(msg::ChartImportRowsLeftOut, lang).arg(kLastImportRow);
    prompter.information(QString(), done);
    return true;
}

FilePicker chartFileDialog(QWidget* parent)
{
    // The filter also offers all files, so a file of another type can be picked;
    // importChartFromFile then refuses it by its extension.
    return [parent](const QString& start) {
        return QFileDialog::getOpenFileName(
            parent, QString(), start,
            QStringLiteral("Regneark (*.xlsx *.ods *.csv);;Excel 2007+ (*.xlsx);;OpenOffice Calc "
                           "(*.ods);;Tekst (*.csv);;Alle filer (*)"));
    };
}

QString exportOverview(store::ActiveSet& set, Session& session, Prompter& prompter,
                       const ledger::JournalFilter& filter, const QString& title,
                       const ledger::Period& period, const FilePicker& pick, const Opener& open)
{
    const Language lang = session.language;
    // The save dialog starts in the output folder, which is created first.
    const QString path = pick(prepareOutputFolder(set));
    if (path.isEmpty())
        return {};
    return guarded(prompter, lang, [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The inner try restores the wait cursor before any exception goes on to guarded, which
        // turns MergeError and StoreError into messages; other exceptions pass on with the cursor
        // already restored.
        try {
            const ExportList list = overviewList(set.connection(), lang, filter, title, period);
            writeExport(set.paths(), lang, list, session.numberFormat, path);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        // The file is opened only after the cursor is back, so a slow launch does not keep the
        // wait cursor.
        opened(prompter, lang, open, path);
        return path;
    });
}

FilePicker spreadsheetSaveDialog(QWidget* parent, Language lang)
{
    return [parent, lang](const QString& start) {
        QFileDialog d(parent, tr(caption::exports::GemListe, lang), start,
                      QStringLiteral("Excel 2007+ (*.xlsx);;OpenOffice Calc (*.ods);;CSV (*.csv)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension is saved as .xlsx.
        d.setDefaultSuffix(QStringLiteral("xlsx"));
        // An existing file is refused after the dialog, with a message that says so.
        d.setOption(QFileDialog::DontConfirmOverwrite);
        // A cancelled dialog or an empty selection yields an empty path, which exportOverview
        // treats as a cancel.
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()
                   ? d.selectedFiles().first()
                   : QString();
    };
}

} // namespace kolbrix::merge
