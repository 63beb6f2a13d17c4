/*
 * Picks the office format from the data folder's setting file and runs LibreOffice and the desktop
 * mail program as outside processes. openDocumentChosen feeds textFormat and sheetFormat.
 * convertToPdf and printWithoutOpening both go through runSoffice, which looks the program up with
 * sofficeProgram on each call and waits for it to end.
 */
#include "merge/OfficeOutput.h"

#include "store/Paths.h"
#include "store/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kolbrix::merge
{

bool openDocumentChosen(const QString& dataFolder)
{
    const QString file = store::Paths::child(dataFolder, QStringLiteral("OfficeSystem.txt"));
    // A missing setting file means OpenDocument. When the file exists, any first line other than
    // "0" (blanks trimmed) also means OpenDocument.
    if (!QFileInfo::exists(file))
        return true;
    return store::settings::readLine(file).trimmed() != u"0";
}

OfficeFormat textFormat(const QString& dataFolder)
{
    return openDocumentChosen(dataFolder) ? OfficeFormat::Odt : OfficeFormat::Docx;
}

OfficeFormat sheetFormat(const QString& dataFolder)
{
    return openDocumentChosen(dataFolder) ? OfficeFormat::Ods : OfficeFormat::Xlsx;
}

std::optional<QString> sofficeProgram()
{
    // The PATH is searched for "soffice" first, then "libreoffice", and the first one found is
    // used.
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!p.isEmpty())
            return p;
    }
    return std::nullopt;
}

namespace
{

bool runSoffice(const QStringList& args, QString* error)
{
    const std::optional<QString> soffice = sofficeProgram();
    // When no program is found, error gets the bare word "soffice" rather than a message, for the
    // caller to word.
    if (!soffice) {
        if (error)
            *error = QStringLiteral("soffice");
        return false;
    }
    QProcess p;
    p.start(*soffice, args);
    // Waits at most 180000 ms (three minutes). A timeout, a crash or a non-zero exit code all
    // count as failure, with the error text taken from standard error. kill ends the process
    // should it still be running after the timeout.
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        p.kill();
        return false;
    }
    return true;
}

} // namespace

std::optional<QString> convertToPdf(const QString& document, QString* error)
{
    const QFileInfo info(document);
    if (!runSoffice({QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                     QStringLiteral("pdf"), QStringLiteral("--outdir"), info.absolutePath(),
                     info.absoluteFilePath()},
                    error))
        return std::nullopt;
    // LibreOffice names the PDF after the complete base name, so "offer.v2.odt" gives
    // "offer.v2.pdf" in the same folder. A clean exit without that file puts the expected path
    // into error.
    const QString pdf =
        QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    if (!QFileInfo::exists(pdf)) {
        if (error)
            *error = pdf;
        return std::nullopt;
    }
    return pdf;
}

bool printWithoutOpening(const QString& document, QString* error)
{
    return runSoffice({QStringLiteral("--headless"), QStringLiteral("-p"),
                       QFileInfo(document).absoluteFilePath()},
                      error);
}

bool startEmail(const QString& address, const QString& subject, const QString& attachment)
{
    QStringList args;
    if (!subject.isEmpty())
        args << QStringLiteral("--subject") << subject;
    if (!attachment.isEmpty())
        args << QStringLiteral("--attach") << attachment;
    // Subject and attachment options are left out when empty, and the address always comes last.
    // startDetached does not wait for the mail program.
    args << address;
    return QProcess::startDetached(QStringLiteral("xdg-email"), args);
}

} // namespace kolbrix::merge
