/*
 * Sends the newest error report to support. HttpReportSender posts the report's files as one
 * multipart form, QtTicker paces the attempt, and ReportUpload ties both to the error log and the
 * session. begin() takes the latest report folder and either stops at "saved only" or starts the
 * ticker and the sender together. The attempt ends at whichever comes first: the sender's answer
 * or the 16th tick. Each attempt gets a number, so an answer that arrives after a give-up or a new
 * begin() is dropped.
 */
#include "shell/errorlog/ErrorReport.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#ifndef KOLBRIX_VERSION
#define KOLBRIX_VERSION "unknown"
#endif

namespace kolbrix::errorlog
{

// --- QtTicker ---

QtTicker::QtTicker()
{
    // The timer is connected once here; start() swaps in the callback, and an empty callback makes
    // each timeout do nothing.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (onTick_)
            onTick_();
    });
}

void QtTicker::start(int intervalMs, std::function<void()> onTick)
{
    onTick_ = std::move(onTick);
    timer_.start(intervalMs);
}

void QtTicker::stop()
{
    timer_.stop();
}

// --- HttpReportSender ---

namespace
{

// When the file cannot be opened, the part still goes out with its headers and an empty body, so
// the form keeps all of its fields.
QHttpPart filePart(const QString& name, const QString& file, const QByteArray& type)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, type);
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                       .arg(name, QFileInfo(file).fileName()));
    QFile f(file);
    if (f.open(QIODevice::ReadOnly))
        part.setBody(f.readAll());
    return part;
}

} // namespace

// own_ is declared before network_, so it already exists when network_ takes its pointer; a given
// manager is used but not owned.
HttpReportSender::HttpReportSender(QNetworkAccessManager* network)
    : own_(network ? nullptr : std::make_unique<QNetworkAccessManager>()),
      network_(network ? network : own_.get())
{
}

// Cancelling here keeps an outstanding reply from calling done after the sender is gone.
HttpReportSender::~HttpReportSender()
{
    cancel();
}

void HttpReportSender::send(const QUrl& address, const ReportFiles& files, Done done)
{
    // One sender carries one upload at a time: a previous reply is aborted and its done is never
    // called.
    cancel();
    const QString scheme = address.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) {
        // done runs before send returns, so a caller must be ready for its answer during the call.
        done(false);
        return;
    }
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    multi->append(filePart(QStringLiteral("text"), files.textFile, "text/plain; charset=utf-8"));
    multi->append(
        filePart(QStringLiteral("details"), files.detailsFile, "text/plain; charset=utf-8"));
    if (QFileInfo::exists(files.pictureFile))
        multi->append(filePart(QStringLiteral("picture"), files.pictureFile, "image/jpeg"));

    QNetworkRequest request(address);
    // A 3xx answer is not followed; its status lies outside 200..299, so it counts as a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArray("Kolbrix-Moradel/") + KOLBRIX_VERSION);
    QNetworkReply* reply = network_->post(request, multi);
    // The form is freed together with the reply.
    multi->setParent(reply);
    reply_ = reply;
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // For example, status 204 with no network error gives true, while 302 or a connection
        // error gives false.
        const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        // deleteLater, because this runs inside the reply's own signal.
        reply->deleteLater();
        done(ok);
    });
}

void HttpReportSender::cancel()
{
    if (reply_) {
        QNetworkReply* r = reply_;
        reply_.clear();
        // Nobody waits for an abandoned upload any more.
        QObject::disconnect(r, &QNetworkReply::finished, nullptr, nullptr);
        r->abort();
        r->deleteLater();
    }
}

// --- ReportUpload ---

QString stateText(ReportState state)
{
    switch (state) {
    case ReportState::Start:
        return QStringLiteral("Start");
    case ReportState::Slut:
        return QStringLiteral("Slut");
    case ReportState::Idle:
        break;
    }
    return {};
}

ReportUpload::ReportUpload(ErrorLog& log, Session& session, QUrl address, ReportSender& sender,
                           Ticker& ticker, QObject* parent)
    : QObject(parent), log_(log), session_(session), address_(std::move(address)), sender_(sender),
      ticker_(ticker)
{
}

ReportUpload::~ReportUpload()
{
    // Only a running attempt has a ticker and a reply that could call back into this object after
    // it is destroyed.
    if (state_ == ReportState::Start) {
        ticker_.stop();
        sender_.cancel();
    }
}

ReportUpload::Begun ReportUpload::begin()
{
    if (state_ == ReportState::Start)
        return Begun::Sending;
    const std::optional<ReportFiles> files = log_.latestReport();
    // finish() runs even with nothing to send: the flag is cleared, the mark becomes "0" and
    // finished() is emitted, with reportFolder() empty.
    if (!files) {
        files_ = {};
        finish();
        return Begun::Nothing;
    }
    files_ = *files;
    if (address_.isEmpty()) {
        // The report only lies in its folder. The error stays marked (so the faulty run does
        // not refresh the counter copy) until the user has seen where it lies.
        state_ = ReportState::Slut;
        ticks_ = 0;
        return Begun::SavedOnly;
    }
    state_ = ReportState::Start;
    // The flag is cleared while sending; giveUp() sets it back.
    session_.errorLogged = false;
    ticks_ = 0;
    const int attempt = ++attempt_;
    // The ticker starts before send(), because send() may answer at once and done() then stops it.
    ticker_.start(kTickMs, [this] { tick(); });
    sender_.send(address_, files_, [this, attempt](bool ok) { done(attempt, ok); });
    return Begun::Sending;
}

void ReportUpload::tick()
{
    if (state_ != ReportState::Start) {
        ticker_.stop();
        return;
    }
    // Ticks come every 1000 ms, so the 16th tick, about 16 seconds after begin(), gives up.
    if (++ticks_ >= kTickLimit)
        giveUp();
}

void ReportUpload::done(int attempt, bool ok)
{
    if (attempt != attempt_ || state_ != ReportState::Start)
        return;
    ticker_.stop();
    if (ok)
        finish();
    else
        giveUp();
}

void ReportUpload::finish()
{
    state_ = ReportState::Slut;
    ticks_ = 0;
    session_.errorLogged = false;
    log_.markReported();
    Q_EMIT finished();
}

void ReportUpload::dismiss()
{
    // Closing the notice ends the report, also when it was shown at a later start (whose
    // run logged nothing) or after sending gave up; only a report being sent stays open.
    if (state_ == ReportState::Start)
        return;
    // The flag is cleared only from Slut; from Idle it keeps its value while the mark still
    // becomes "0".
    if (state_ == ReportState::Slut)
        session_.errorLogged = false;
    log_.markReported();
}

void ReportUpload::giveUp()
{
    ticker_.stop();
    // Raising the attempt number makes any answer still under way count as stale.
    ++attempt_;
    sender_.cancel();
    ticks_ = 0;
    state_ = ReportState::Idle;
    // Logged and not sent: the click picture stays frozen as after any logged error.
    session_.errorLogged = true;
    Q_EMIT gaveUp();
}

} // namespace kolbrix::errorlog
