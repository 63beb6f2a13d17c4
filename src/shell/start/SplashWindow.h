#pragma once

#include "core/Language.h"

#include <QRect>
#include <QWidget>
#include <optional>

class QLabel;

namespace kolbrix::start
{

// " 0 %", "10 %", ... "100 %": the percentage right-aligned in two places.
QString progressText(int percent);

// The borderless panel shown while the program builds its windows.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    // With an area (say the monitor the program was last closed on) the window is centred
    // in it; without one, on the primary screen.
    explicit SplashWindow(Language lang, std::optional<QRect> area = std::nullopt,
                          QWidget* parent = nullptr);

    void setProgress(int percent);
    void placeIn(const QRect& area);

    QString productText() const;
    QString progressLabelText() const;

private:
    QLabel* product_;
    QLabel* progress_;
};

// Centres a window of the given size in the area; the primary screen when the area is empty.
QPoint centredIn(const QRect& area, const QSize& size);

} // namespace kolbrix::start
