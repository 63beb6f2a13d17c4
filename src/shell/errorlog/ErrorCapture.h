#pragma once

#include "shell/errorlog/ErrorLog.h"

#include <QApplication>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>

// The central capture of every error that escapes a slot or an event handler.
namespace kolbrix::errorlog
{

// Takes the pictures and hands every caught error to the handler.
class ErrorCapture : public QObject
{
    Q_OBJECT
public:
    explicit ErrorCapture(ErrorHandler& handler, QObject* parent = nullptr);

    // From now on every left click pictures the active window as "before1.bmp".
    void install(QCoreApplication& app);

    // Logs, shows and reports one caught error. `context` is the object whose event failed;
    // its window is pictured when no window is active.
    HandledError capture(const CaughtError& error, QObject* context = nullptr);

    static QImage grabActiveWindow(QObject* context);
    // The older program wrote this text into the windows' caption labels before the
    // picture; here it is drawn as a black strip with white text above the picture, so
    // nothing of the window is covered.
    static QString bannerText(const QString& message, const QString& actionTrail);
    static QImage withBanner(const QImage& picture, const QString& text);

    ErrorHandler& handler() { return handler_; }

    // The register is the current window: the main window opens the report panel.
    std::function<void()> onOpenReport;
    // After a self-repair: end the program without the quit question.
    std::function<void()> onEndWithoutQuestion;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ErrorHandler& handler_;
    bool capturing_ = false;
    quint64 lastPress_ = 0;
};

// The application whose notify() catches what escapes an event handler, so that no error
// ends the program unlogged.
class KolbrixApplication : public QApplication
{
    Q_OBJECT
public:
    KolbrixApplication(int& argc, char** argv);

    void setErrorCapture(ErrorCapture* capture) { capture_ = capture; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void caught(const std::exception* e, QObject* receiver);

    QPointer<ErrorCapture> capture_;
};

} // namespace kolbrix::errorlog
