/*
 * Keeps the error log folder. Each logged error gets a numbered text file, a 16-colour BMP
 * picture, a JPG that puts the last click picture above it, and a dated report folder with copies
 * and a details file. ErrorHandler first checks whether the error is a missing column of the
 * register table that can be repaired. Only otherwise does it mark the session, write the log and
 * show the message. reportPending and markReported read and reset the mark file in the data folder
 * that write sets to "1".
 */
#include "shell/errorlog/ErrorLog.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/Schema.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "store/Upgrades.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstring>

#ifndef KOLBRIX_VERSION
// Used only in the report details when the build supplies no version.
#define KOLBRIX_VERSION "unknown"
#endif

namespace kolbrix::errorlog
{

using store::Paths;
namespace settings = store::settings;

namespace
{

const QString kRegister = QStringLiteral("Kartotek");

QString oneLine(QString text)
{
    // "\r\n" is replaced first so that such a line end becomes one space, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

QImage whitePixel()
{
    // Used when no picture was taken, so that a BMP can still be written; write needs that file
    // before it counts the error as logged.
    QImage img(1, 1, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

} // namespace

QString numberedName(int n, const QString& suffix)
{
    // n is appended without padding: numberedName(3, ".txt") gives "E75423.txt", and
    // numberedName(12, ".bmp") gives "E754212.bmp".
    return QStringLiteral("E7542") + QString::number(n) + suffix;
}

QImage toSixteenColours(const QImage& picture)
{
    // The 16 colours of the VGA palette, which the older pictures used.
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    if (picture.isNull())
        return {};
    // Converting to RGB32 first gives the palette conversion one known input format.
    // ThresholdDither picks threshold dithering rather than diffused dithering.
    return picture.convertToFormat(QImage::Format_RGB32)
        .convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

QImage combine(const QImage& before, const QImage& error)
{
    // With no before picture the result is just the error picture.
    if (before.isNull())
        return error.convertToFormat(QImage::Format_RGB32);
    const QImage top = before.convertToFormat(QImage::Format_RGB32);
    const QImage bottom = error.convertToFormat(QImage::Format_RGB32);
    // Example: a 400x300 before picture over a 320x200 error picture gives a 400x500 image, with
    // the 80 columns right of the error picture left white.
    QImage out(std::max(top.width(), bottom.width()), top.height() + bottom.height(),
               QImage::Format_RGB32);
    out.fill(Qt::white);
    // Plain row copies: no painter, so this works without a GUI application.
    const auto place = [&out](const QImage& part, int y0) {
        // Each row copies exactly part.width() pixels, which fits because out is as wide as the
        // wider part.
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(out.scanLine(y0 + y), part.constScanLine(y),
                        size_t(part.width()) * sizeof(QRgb));
    };
    place(top, 0);
    place(bottom, top.height());
    return out;
}

bool reportPending(const QString& dataFolder)
{
    if (dataFolder.isEmpty())
        return false;
    // Only a line that reads "1" after trimming counts as pending; markReported writes "0".
    return settings::readLine(Paths::child(dataFolder, kErrorMark)).trimmed() ==
           QStringLiteral("1");
}

QUrl uploadAddress(const QString& settingFile)
{
    const QString line = settings::readLine(settingFile).trimmed();
    if (line.isEmpty())
        return {};
    // The address must parse in StrictMode, have a host and use http or https. Anything else gives
    // an empty QUrl.
    const QUrl url(line, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        return {};
    return url;
}

CaughtError describe(const std::exception& e, Language lang)
{
    CaughtError c;
    // Store errors show their translated text to the user, and add their detail in parentheses
    // only to the logged text.
    if (const auto* se = dynamic_cast<const store::StoreError*>(&e)) {
        c.shown = se->text(lang);
        c.logged =
            se->detail().isEmpty() ? c.shown : c.shown + QStringLiteral(" (") + se->detail() + u')';
    } else {
        c.shown = QString::fromUtf8(e.what());
        // An exception whose what() is empty is treated as unknown, so the user never sees an
        // empty message.
        if (c.shown.isEmpty())
            return describeUnknown(lang);
        c.logged = c.shown;
    }
    // The logged text is kept to one line because it goes to single-line files and to standard
    // error.
    c.logged = oneLine(c.logged);
    return c;
}

CaughtError describeUnknown(Language lang)
{
    const QString text = tr(msg::UnknownError, lang);
    return {text, text};
}

// --- ErrorLog ---

ErrorLog::ErrorLog(QString errorFolder, QString dataFolder)
    : folder_(std::move(errorFolder)), dataFolder_(std::move(dataFolder))
{
}

QString ErrorLog::file(const QString& name) const
{
    return Paths::child(folder_, name);
}

bool ErrorLog::saveClickPicture(const QImage& picture, const Session& session) const
{
    // Nothing is saved once an error has been logged, for an empty picture, or when the error
    // folder does not exist. Each call overwrites the same before picture.
    if (session.errorLogged || picture.isNull() || !QFileInfo(folder_).isDir())
        return false;
    return toSixteenColours(picture).save(file(kBeforePicture), "BMP");
}

int ErrorLog::nextNumber() const
{
    int n = 0;
    // Counts up from 0 while the .txt file exists, so the first gap is reused. Example: with
    // E75420.txt and E75421.txt present, the result is 2.
    while (QFileInfo::exists(file(numberedName(n, QStringLiteral(".txt")))))
        ++n;
    return n;
}

LoggedError ErrorLog::write(const QString& message, const QImage& picture,
                            const Session& session) const
{
    LoggedError result;
    if (!QFileInfo(folder_).isDir())
        return result;
    const int n = nextNumber();
    // The BMP is the first file written. If it cannot be saved, nothing else is written and the
    // result stays not logged.
    const QImage reduced = toSixteenColours(picture.isNull() ? whitePixel() : picture);
    const QString bmp = file(numberedName(n, QStringLiteral(".bmp")));
    if (!reduced.save(bmp, "BMP"))
        return result;
    result.logged = true;
    result.number = n;

    settings::writeLine(file(numberedName(n, QStringLiteral(".txt"))), oneLine(message));
    // Setting the mark to "1" makes reportPending true until markReported writes "0".
    if (!dataFolder_.isEmpty())
        settings::writeLine(Paths::child(dataFolder_, kErrorMark), QStringLiteral("1"));

    // Each error gets its own combined picture, which is what support needs for the error
    // being reported; "E75420.jpg" is rebuilt as well for whoever looks for that name.
    const QImage before(file(kBeforePicture));
    // The before picture is read from disk, so it is whatever the last click saved. If that file
    // does not exist the image is null, and combine uses the error picture alone.
    combine(before, reduced).save(file(numberedName(n, QStringLiteral(".jpg"))), "JPG", 90);
    // For n = 0 the line above has already written number 0's JPG.
    if (n != 0) {
        const QImage first(file(numberedName(0, QStringLiteral(".bmp"))));
        if (!first.isNull())
            combine(before, first).save(file(numberedName(0, QStringLiteral(".jpg"))), "JPG", 90);
    }

    result.reportFolder = writeReportFolder(n, message, session);
    return result;
}

QString ErrorLog::writeReportFolder(int n, const QString& message, const Session& session) const
{
    const QDateTime now = QDateTime::currentDateTime();
    // Example: error 4 logged at 09:05:07 gives "Report-<yyyyMMdd>-090507-E75424".
    const QString name = QStringLiteral("Report-") +
                         now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'-' +
                         numberedName(n, QString());
    QDir dir(folder_);
    // If the folder cannot be made, an empty path is returned; the numbered log files are already
    // written by then.
    if (!dir.mkpath(name))
        return {};
    const QString target = dir.filePath(name);
    for (const QString& f :
         {numberedName(n, QStringLiteral(".txt")), numberedName(n, QStringLiteral(".bmp")),
          numberedName(n, QStringLiteral(".jpg")), kBeforePicture}) {
        // Files that do not exist, such as a JPG that failed to save or an absent before picture,
        // are skipped.
        if (QFileInfo::exists(file(f)))
            QFile::copy(file(f), QDir(target).filePath(f));
    }
    // Each detail is a single line, so the message is flattened here as well.
    const QStringList details = {
        QStringLiteral("Program: Kolbrix - Moradel ") + QStringLiteral(KOLBRIX_VERSION),
        QStringLiteral("Time: ") + now.toString(Qt::ISODate),
        QStringLiteral("Error: ") + oneLine(message),
        QStringLiteral("Error file: ") + numberedName(n, QStringLiteral(".txt")),
        QStringLiteral("Actions: ") + session.actionTrail,
        QStringLiteral("Window: ") + session.windowMarker,
        QStringLiteral("Language: ") + languageCode(session.language),
        QStringLiteral("Data folder: ") + dataFolder_,
    };
    if (!settings::writeLines(QDir(target).filePath(kReportDetails), details))
        return {};
    return target;
}

std::optional<ReportFiles> ErrorLog::latestReport() const
{
    // Only names in writeReportFolder's pattern match. The stamp has a fixed width of digits, so
    // comparing it as a string orders it by time.
    static const QRegularExpression pattern(QStringLiteral("^Report-(\\d{8}-\\d{6})-E7542(\\d+)$"));
    QString best;
    QString bestStamp;
    int bestNumber = -1;
    const QStringList dirs = QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& d : dirs) {
        const QRegularExpressionMatch m = pattern.match(d);
        if (!m.hasMatch())
            continue;
        const QString stamp = m.captured(1);
        const int n = m.captured(2).toInt();
        // The newest stamp wins; within the same second, the higher error number wins.
        if (stamp > bestStamp || (stamp == bestStamp && n > bestNumber)) {
            best = d;
            bestStamp = stamp;
            bestNumber = n;
        }
    }
    if (best.isEmpty())
        return std::nullopt;
    const QDir dir(QDir(folder_).filePath(best));
    // The paths are built whether or not the files exist in that folder.
    return ReportFiles{dir.path(), dir.filePath(numberedName(bestNumber, QStringLiteral(".txt"))),
                       dir.filePath(numberedName(bestNumber, QStringLiteral(".jpg"))),
                       dir.filePath(kReportDetails)};
}

bool ErrorLog::markReported() const
{
    // Without a data folder there is no mark file to reset, so false is returned.
    if (dataFolder_.isEmpty())
        return false;
    return settings::writeLine(Paths::child(dataFolder_, kErrorMark), QStringLiteral("0"));
}

// --- self-repair ---

QString missingRegisterColumn(const QString& errorText)
{
    using RE = QRegularExpression;
    // Four message shapes are recognised, tried in this order; the first always names the register
    // table.
    static const RE older(QStringLiteral("Kartotek: Field '([^']+)' not found"));
    static const RE noSuchColumn(QStringLiteral("no such column:\\s*([^\\s,()]+)"));
    static const RE noColumnNamed(
        QStringLiteral("table\\s+\"?([^\\s\"]+)\"?\\s+has no column named\\s+\"?([^\\s\"]+)\"?"));
    static const RE doesNotExist(
        QStringLiteral("column\\s+\"([^\"]+)\"(?:\\s+of relation\\s+\"?([^\\s\"]+)\"?)?\\s+does "
                       "not exist"));

    QString table;
    QString column;
    if (const auto m = older.match(errorText); m.hasMatch()) {
        table = kRegister;
        column = m.captured(1);
    } else if (const auto m = noSuchColumn.match(errorText); m.hasMatch()) {
        column = m.captured(1);
        column.remove(u'"');
        // "Kartotek.Valuta" names the table; a bare name may be any table's.
        if (const int dot = column.lastIndexOf(u'.'); dot >= 0) {
            table = column.left(dot);
            column = column.mid(dot + 1);
        }
    } else if (const auto m = noColumnNamed.match(errorText); m.hasMatch()) {
        table = m.captured(1);
        column = m.captured(2);
    } else if (const auto m = doesNotExist.match(errorText); m.hasMatch()) {
        column = m.captured(1);
        table = m.captured(2);
    } else {
        return {};
    }
    // An error naming another table is never repaired; an empty table name is taken as the
    // register's.
    if (!table.isEmpty() && table.compare(kRegister, Qt::CaseInsensitive) != 0)
        return {};
    const store::TableDef* def = store::findSetTable(kRegister);
    const store::FieldDef* f = def ? def->field(column) : nullptr;
    // Only a column that the schema defines and records as added by an upgrade qualifies. The
    // schema's own spelling of the name is returned.
    if (f == nullptr || f->addedBy == nullptr)
        return {};
    return QString::fromUtf8(f->name);
}

void runKontonewStep(store::Connection& conn)
{
    store::upgrades::addMissingColumns(conn, kRegister,
                                       {QStringLiteral("Bankkontonew"), QStringLiteral("Gironew"),
                                        QStringLiteral("Postnummerfakturanew")});
}

QStringList repairRegisterColumns(store::Connection& conn)
{
    return store::upgrades::addMissingColumns(conn, kRegister,
                                              store::upgrades::upgradeColumns(kRegister));
}

// --- ErrorHandler ---

ErrorHandler::ErrorHandler(ErrorLog& log, Session& session, Prompter& prompter,
                           ConnectionSource connection)
    : log_(log), session_(session), prompter_(prompter), connection_(std::move(connection))
{
}

bool ErrorHandler::selfRepair(const CaughtError& error)
{
    store::Connection* conn = connection_ ? connection_() : nullptr;
    // The known text is compared with both the logged and the shown form, and a match skips the
    // column lookup and the existence check.
    const bool known = error.logged == kBankkontonewMissing || error.shown == kBankkontonewMissing;
    if (!known) {
        // Only a column that is really missing is repaired; any other error about it is
        // logged like every other error.
        const QString column = missingRegisterColumn(error.logged);
        if (column.isEmpty() || conn == nullptr)
            return false;
        try {
            // A column that already exists means the error has another cause, so it goes to the
            // log. A check that throws also counts as not repairable.
            if (conn->columnExists(kRegister, column))
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    // For the known text the repair message is shown and true returned even when no connection is
    // available.
    prompter_.information(tr(msg::SelfRepairCaption, session_.language),
                          tr(msg::SelfRepairText, session_.language));
    if (conn != nullptr) {
        if (known)
            runKontonewStep(*conn);
        else
            repairRegisterColumns(*conn);
    }
    return true;
}

HandledError ErrorHandler::handle(const CaughtError& error,
                                  const std::function<QImage()>& takePicture)
{
    HandledError h;
    if (selfRepair(error)) {
        h.outcome = Outcome::Repaired;
        return h;
    }
    // Set before writing, which also stops ErrorCapture's click pictures. A repaired error returns
    // above and never sets it.
    session_.errorLogged = true;
    h.log = log_.write(error.logged, takePicture ? takePicture() : QImage(), session_);
    // When the BMP cannot be written, nothing is shown to the user here; ErrorCapture writes the
    // text to standard error instead.
    if (!h.log.logged) {
        h.outcome = Outcome::NotLogged;
        return h;
    }
    prompter_.error(QString(), error.shown);
    h.outcome = Outcome::Logged;
    // The report panel is requested only when the window marker shows the register window was
    // current.
    h.openReport = session_.windowMarker == kRegisterMarker;
    return h;
}

} // namespace kolbrix::errorlog
