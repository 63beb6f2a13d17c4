#pragma once

#include "shell/errorlog/ErrorLog.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// Sending the newest error report to support, paced by a one-second timer that gives up
// at its 16th tick.
namespace kolbrix::errorlog
{

// Sends one report; calls done once, unless cancelled first.
class ReportSender
{
public:
    using Done = std::function<void(bool ok)>;
    virtual ~ReportSender() = default;
    virtual void send(const QUrl& address, const ReportFiles& files, Done done) = 0;
    virtual void cancel() = 0;
};

// The report timer; tests tick it by hand.
class Ticker
{
public:
    virtual ~Ticker() = default;
    virtual void start(int intervalMs, std::function<void()> onTick) = 0;
    virtual void stop() = 0;
};

class QtTicker : public Ticker
{
public:
    QtTicker();
    void start(int intervalMs, std::function<void()> onTick) override;
    void stop() override;

private:
    QTimer timer_;
    std::function<void()> onTick_;
};

// A multipart POST to the configured address: "text" (the error line), "details" (the
// report's details) and "picture" (the JPEG). Redirects are not followed, so nothing goes
// anywhere but the configured address, and the answer's body is never used.
class HttpReportSender : public ReportSender
{
public:
    explicit HttpReportSender(QNetworkAccessManager* network = nullptr);
    ~HttpReportSender() override;
    void send(const QUrl& address, const ReportFiles& files, Done done) override;
    void cancel() override;

private:
    std::unique_ptr<QNetworkAccessManager> own_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
};

enum class ReportState {
    Idle,
    Start, // being sent
    Slut,  // sent, or saved where no upload address is set
};
// "Start" and "Slut"; empty while idle.
QString stateText(ReportState state);

class ReportUpload : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 1000;
    static constexpr int kTickLimit = 16;

    enum class Begun {
        Sending,   // wait for finished() or gaveUp()
        SavedOnly, // no upload address: the report lies in reportFolder()
        Nothing,   // no report folder to send
    };

    // An empty address means no upload.
    ReportUpload(ErrorLog& log, Session& session, QUrl address, ReportSender& sender,
                 Ticker& ticker, QObject* parent = nullptr);
    ~ReportUpload() override;

    // Sends the newest report, or finishes at once when there is nothing to send it to.
    Begun begin();
    // One tick of the report timer; the 16th gives up.
    void tick();
    // The user closed the report's notice ("Luk"): the error counts as reported from now on
    // and is not offered again at the next start.
    void dismiss();

    ReportState state() const { return state_; }
    int ticks() const { return ticks_; }
    QString reportFolder() const { return files_.folder; }

Q_SIGNALS:
    void finished(); // state "Slut", error flag cleared, mark "0"; also from begin()
    void gaveUp();   // back to idle; the mark stays "1" so the report is offered again

private:
    void done(int attempt, bool ok);
    void finish();
    void giveUp();

    ErrorLog& log_;
    Session& session_;
    QUrl address_;
    ReportSender& sender_;
    Ticker& ticker_;
    ReportState state_ = ReportState::Idle;
    ReportFiles files_;
    int ticks_ = 0;
    int attempt_ = 0; // an answer of an abandoned attempt is ignored
};

} // namespace kolbrix::errorlog
