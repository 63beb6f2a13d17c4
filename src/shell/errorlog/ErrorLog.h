#pragma once

#include "core/Language.h"
#include "core/Session.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <exception>
#include <functional>
#include <optional>

namespace kolbrix
{
class Prompter;
}
namespace kolbrix::store
{
class Connection;
}

// The error log: numbered text files and pictures of every error that no handler caught,
// the set's error mark, the report folder for support, and the self-repair of the one
// known error (a register column that an upgrade step should have added).
namespace kolbrix::errorlog
{

inline const QString kBeforePicture = QStringLiteral("before1.bmp");
inline const QString kErrorMark = QStringLiteral("ErrorOccur.inf");
inline const QString kUploadSetting = QStringLiteral("errorupload.inf");
inline const QString kReportDetails = QStringLiteral("report.txt");
// The message the older engine gave for the missing bank-account column.
inline const QString kBankkontonewMissing =
    QStringLiteral("Kartotek: Field 'Bankkontonew' not found");
inline const QString kRegisterMarker = QStringLiteral("KartotekUnit");

// "E7542" + n + suffix, e.g. numberedName(2, ".txt") is "E75422.txt".
QString numberedName(int n, const QString& suffix);

// The picture as the log keeps it: 16 colours (the VGA palette), nearest colour, no dither.
QImage toSixteenColours(const QImage& picture);

// `before` above `error`: width the larger of the two, height the sum, white where neither
// reaches. Without a before picture the result is the error picture alone.
QImage combine(const QImage& before, const QImage& error);

// True when the data folder's error mark says a logged error has not been reported yet.
bool reportPending(const QString& dataFolder);

// The upload address from the first line of the settings file; empty when the file is
// missing, empty or not an http(s) address with a host.
QUrl uploadAddress(const QString& settingFile);

// What was caught: the text the user sees and the one-line text the log keeps.
struct CaughtError {
    QString shown;
    QString logged;
};
// StoreError gives its text in the user's language and its engine detail for the log.
CaughtError describe(const std::exception& e, Language lang);
CaughtError describeUnknown(Language lang);

struct LoggedError {
    bool logged = false; // picture and text written
    int number = -1;
    QString reportFolder; // empty when the report folder could not be made
};

// The files of one report folder.
struct ReportFiles {
    QString folder;
    QString textFile;    // the error's one-line text
    QString pictureFile; // the combined JPEG
    QString detailsFile; // message, action trail, version, data folder
};

class ErrorLog
{
public:
    ErrorLog(QString errorFolder, QString dataFolder);

    const QString& folder() const { return folder_; }
    const QString& dataFolder() const { return dataFolder_; }
    // After a set switch the mark goes to the new set.
    void setDataFolder(QString dataFolder) { dataFolder_ = std::move(dataFolder); }

    // Keeps the picture of the active window at a left click as "before1.bmp", until the
    // first error of the run. False when nothing was written.
    bool saveClickPicture(const QImage& picture, const Session& session) const;

    // The first n whose text file does not exist yet.
    int nextNumber() const;

    // Writes "E7542n.bmp" (when that fails nothing else is written), "E7542n.txt", the mark
    // "1" in the data folder, the combined pictures and the report folder.
    LoggedError write(const QString& message, const QImage& picture, const Session& session) const;

    // The newest report folder.
    std::optional<ReportFiles> latestReport() const;

    // Writes "0" into the data folder's error mark.
    bool markReported() const;

private:
    QString file(const QString& name) const;
    QString writeReportFolder(int n, const QString& message, const Session& session) const;

    QString folder_;
    QString dataFolder_;
};

// The Kartotek column an error says is missing, when an upgrade step adds that column;
// empty otherwise. Knows the engine texts "no such column: X", "table Kartotek has no
// column named X" and "column "X" does not exist".
QString missingRegisterColumn(const QString& errorText);

// The statements of the "kontonew.inf" upgrade step, without its marker: adds the three
// text twins of the bank account, giro and postal code and fills them. Errors are ignored.
void runKontonewStep(store::Connection& conn);

// Adds every Kartotek column of the upgrade steps that is missing and copies the values of
// the old columns into the new twins. Errors are ignored. Returns the columns added.
QStringList repairRegisterColumns(store::Connection& conn);

enum class Outcome {
    Logged,    // written and shown
    NotLogged, // the error folder cannot take it: nothing shown (the caller may use stderr)
    Repaired,  // self-repaired: the program must end without the quit question
};

struct HandledError {
    Outcome outcome = Outcome::NotLogged;
    LoggedError log;
    bool openReport = false; // the register is the current window
};

// What happens to an error no handler caught.
class ErrorHandler
{
public:
    using ConnectionSource = std::function<store::Connection*()>;

    ErrorHandler(ErrorLog& log, Session& session, Prompter& prompter,
                 ConnectionSource connection = {});

    // takePicture is called only when the error is logged, after the error flag is set.
    HandledError handle(const CaughtError& error, const std::function<QImage()>& takePicture);

    ErrorLog& log() { return log_; }
    Session& session() { return session_; }

private:
    bool selfRepair(const CaughtError& error);

    ErrorLog& log_;
    Session& session_;
    Prompter& prompter_;
    ConnectionSource connection_;
};

} // namespace kolbrix::errorlog
