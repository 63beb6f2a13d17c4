/*
 * Catches errors that escape event handling and turns each one into a logged error with a picture.
 * KolbrixApplication::notify catches any exception and describes it. On the GUI thread, with a
 * capture set, it hands the error to ErrorCapture::capture; otherwise the text goes to standard
 * error. Separately, the installed event filter saves a picture of the active window on each left
 * click until an error has been logged, so a later log has a "before" picture. capture guards
 * against re-entry and, depending on the handler's outcome, calls one of the two callbacks.
 */
#include "shell/errorlog/ErrorCapture.h"

#include "core/MessageCatalog.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <cstdio>

namespace kolbrix::errorlog
{

namespace
{

void toStderr(const QString& text)
{
    // Written in the local 8-bit encoding, one line per call.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

ErrorCapture::ErrorCapture(ErrorHandler& handler, QObject* parent)
    : QObject(parent), handler_(handler)
{
}

void ErrorCapture::install(QCoreApplication& app)
{
    app.installEventFilter(this);
}

bool ErrorCapture::eventFilter(QObject* watched, QEvent* event)
{
    // Once session.errorLogged is set, clicks are no longer pictured, so the saved before picture
    // stays the one taken before the first logged error.
    if (event->type() == QEvent::MouseButtonPress && !handler_.session().errorLogged) {
        const auto* me = static_cast<QMouseEvent*>(event);
        // A press travels through the window and up the widget parents; one picture each.
        if (me->button() == Qt::LeftButton &&
            (me->timestamp() == 0 || me->timestamp() != lastPress_)) {
            lastPress_ = me->timestamp();
            handler_.log().saveClickPicture(grabActiveWindow(watched), handler_.session());
        }
    }
    return QObject::eventFilter(watched, event);
}

QImage ErrorCapture::grabActiveWindow(QObject* context)
{
    QWidget* w = QApplication::activeWindow();
    // When no window is active, the top-level window of the object whose event failed is used
    // instead.
    if (w == nullptr && context != nullptr && context->isWidgetType())
        w = static_cast<QWidget*>(context)->window();
    if (w == nullptr || !w->isVisible())
        return {};
    return w->grab().toImage();
}

QString ErrorCapture::bannerText(const QString& message, const QString& actionTrail)
{
    return QStringLiteral("Kolbrix, ") + message + QStringLiteral(", ") + actionTrail;
}

QImage ErrorCapture::withBanner(const QImage& picture, const QString& text)
{
    QFont font = QApplication::font();
    font.setPointSize(10);
    font.setBold(false);
    const QFontMetrics fm(font);
    // The banner is at least 320 pixels wide, so a missing picture still gets readable text,
    // wrapped to the width less 4 pixels on each side. Example: a 200-pixel-wide picture gives a
    // 320-wide image with 120 white columns to its right.
    const int width = std::max(picture.isNull() ? 0 : picture.width(), 320);
    const int margin = 4;
    const QRect textRect =
        fm.boundingRect(QRect(0, 0, width - 2 * margin, 10000), Qt::TextWordWrap, text);
    const int stripHeight = textRect.height() + 2 * margin;
    const int pictureHeight = picture.isNull() ? 0 : picture.height();

    QImage out(width, stripHeight + pictureHeight, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.fillRect(0, 0, width, stripHeight, Qt::black);
    p.setPen(Qt::white);
    p.setFont(font);
    p.drawText(QRect(margin, margin, width - 2 * margin, textRect.height()),
               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    if (!picture.isNull())
        p.drawImage(0, stripHeight, picture);
    p.end();
    return out;
}

HandledError ErrorCapture::capture(const CaughtError& error, QObject* context)
{
    Session& session = handler_.session();
    // A second error raised while the first is being shown or logged would re-enter the handler,
    // so it only goes to standard error.
    if (capturing_) {
        // An error while the previous one is being shown or logged.
        toStderr(error.logged);
        return {};
    }
    capturing_ = true;
    // The picture is taken through the callback only when the handler asks for it; a self-repair
    // returns before taking one.
    const HandledError h = handler_.handle(error, [&] {
        return withBanner(grabActiveWindow(context), bannerText(error.shown, session.actionTrail));
    });
    capturing_ = false;

    switch (h.outcome) {
    case Outcome::Repaired:
        if (onEndWithoutQuestion)
            onEndWithoutQuestion();
        break;
    case Outcome::NotLogged:
        // Nothing is shown as the error log prescribes, but the error is not lost either.
        toStderr(kolbrix::tr(msg::ErrorNotLogged, session.language)
                     .arg(handler_.log().folder(), error.logged));
        break;
    case Outcome::Logged:
        if (h.openReport && onOpenReport)
            onOpenReport();
        break;
    }
    return h;
}

// --- KolbrixApplication ---

KolbrixApplication::KolbrixApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KolbrixApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        caught(&e, receiver);
    } catch (...) {
        caught(nullptr, receiver);
    }
    // Returning false after a caught exception marks the event as not handled, and the event loop
    // carries on.
    return false;
}

void KolbrixApplication::caught(const std::exception* e, QObject* receiver)
{
    // Without a capture there is no session to read, so the language falls back to Language::DK.
    const Language lang = capture_ ? capture_->handler().session().language : Language::DK;
    const CaughtError error = e ? describe(*e, lang) : describeUnknown(lang);
    // Pictures and message boxes belong to the user-interface thread.
    if (!capture_ || QThread::currentThread() != thread()) {
        toStderr(error.logged);
        return;
    }
    capture_->capture(error, receiver);
}

} // namespace kolbrix::errorlog
