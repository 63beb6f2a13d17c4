#include "shell/ScreenWalk.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace kolbrix::walk
{

namespace
{

// Long enough for a window to be laid out and painted in a virtual display.
constexpr int kSettle = 900;
// The height of a window manager's title bar.
constexpr int kTitleBar = 30;

struct Walk {
    std::vector<Step> steps;
    std::function<void()> done;
};

void closeModalsThen(std::function<void()> next, int tries = 10)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || tries == 0) {
        next();
        return;
    }
    // A dialog is cancelled; whatever it asks on the way out is closed in the next round.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    QTimer::singleShot(200, qApp, [next = std::move(next), tries]() mutable {
        closeModalsThen(std::move(next), tries - 1);
    });
}

void runFrom(const std::shared_ptr<Walk>& walk, size_t i)
{
    if (i >= walk->steps.size()) {
        closeModalsThen(walk->done);
        return;
    }
    QTimer::singleShot(kSettle, qApp, [walk, i] {
        photograph(walk->steps[i].name);
        closeModalsThen([walk, i] {
            if (walk->steps[i].close)
                walk->steps[i].close();
            QTimer::singleShot(300, qApp, [walk, i] { runFrom(walk, i + 1); });
        });
    });
    // A modal dialog runs its own loop here; the timer above photographs and closes it.
    if (walk->steps[i].open)
        walk->steps[i].open();
}

} // namespace

QString folder()
{
    return qEnvironmentVariable("KOLBRIX_SCREENSHOT_WALK");
}

bool photograph(const QString& name)
{
    const QString dir = folder();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (dir.isEmpty() || !screen || !QDir().mkpath(dir))
        return false;
    // A window that reaches beyond the screen is named, with what it would need at least.
    const QRect area = screen->availableGeometry();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        // Without a window manager no frame is drawn; a title bar is counted all the same.
        const QRect g = w->frameGeometry();
        const int bar = g == w->geometry() ? kTitleBar : 0;
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (!area.contains(g) || g.height() + bar > area.height() || least.width() > area.width() ||
            least.height() + bar > area.height())
            std::fprintf(stderr,
                         "walk: %s: %s \"%s\" at %dx%d%+d%+d, at least %dx%d, beyond %dx%d\n",
                         qPrintable(name), w->metaObject()->className(),
                         qPrintable(w->objectName()), g.width(), g.height(), g.x(), g.y(),
                         least.width(), least.height(), area.width(), area.height());
    }
    return screen->grabWindow(0).save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

void photographAndQuit(const QString& name)
{
    QTimer::singleShot(kSettle, qApp, [name] {
        photograph(name);
        closeModalsThen([] { QCoreApplication::exit(0); });
    });
}

void run(std::vector<Step> steps, std::function<void()> done)
{
    auto walk = std::make_shared<Walk>(Walk{std::move(steps), std::move(done)});
    QTimer::singleShot(0, qApp, [walk] { runFrom(walk, 0); });
}

} // namespace kolbrix::walk
