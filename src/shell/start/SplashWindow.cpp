/*
 * Builds the splash panel: a boxed frame with the product name in bold at twice the point size,
 * above a progress line. The window is fixed at no less than 420 by 180 pixels and centred in the
 * given area, or on the primary screen. setProgress() repaints at once, so each step shows before
 * the event loop runs.
 */
#include "shell/start/SplashWindow.h"

#include "core/MessageCatalog.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace kolbrix::start
{

QString progressText(int percent)
{
    // A field width of 2 pads with a space: 5 gives " 5 %", while 100 keeps all its digits as "100
    // %".
    return QStringLiteral("%1 %").arg(percent, 2);
}

QPoint centredIn(const QRect& area, const QSize& size)
{
    QRect r = area;
    if (r.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without any screen, a 1024 by 768 area is assumed.
        r = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    }
    // For example, an area at 0,0 of 1920 by 1080 and a size of 420 by 180 give (750, 450); a
    // window larger than the area gets a negative offset.
    return {r.left() + (r.width() - size.width()) / 2, r.top() + (r.height() - size.height()) / 2};
}

SplashWindow::SplashWindow(Language lang, std::optional<QRect> area, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);

    product_ = new QLabel(kolbrix::tr(msg::ProductLabel, lang), frame);
    product_->setObjectName(QStringLiteral("Label1"));
    QFont big = product_->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    product_->setFont(big);
    product_->setAlignment(Qt::AlignCenter);

    progress_ = new QLabel(progressText(0), frame);
    progress_->setObjectName(QStringLiteral("Label2"));
    progress_->setAlignment(Qt::AlignCenter);

    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(40, 30, 40, 30);
    inner->setSpacing(20);
    inner->addWidget(product_);
    inner->addWidget(progress_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // The size is fixed before placing, because centring uses the final size.
    setFixedSize(sizeHint().expandedTo(QSize(420, 180)));
    placeIn(area.value_or(QRect()));
}

void SplashWindow::setProgress(int percent)
{
    progress_->setText(progressText(percent));
    // The event loop is not running yet while windows are built; paint the step now.
    progress_->repaint();
}

void SplashWindow::placeIn(const QRect& area)
{
    move(centredIn(area, size()));
}

QString SplashWindow::productText() const
{
    return product_->text();
}

QString SplashWindow::progressLabelText() const
{
    return progress_->text();
}

} // namespace kolbrix::start
