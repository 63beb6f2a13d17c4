#pragma once

#include "core/Language.h"

#include <QRect>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kolbrix
{
class Prompter;
}

namespace kolbrix::start
{

class StartCode;

// The window that asks for the start code. It only collects the entry and shows what
// StartCode says; it stays the program's first window and hides once the code is right.
class StartWindow : public QWidget
{
    Q_OBJECT
public:
    StartWindow(StartCode& code, Prompter& prompter, Language lang, QWidget* parent = nullptr);

    // Reads the last-use notice again: the last right date, or the wrong-code notice.
    void refreshLastUse();
    void placeIn(const QRect& area);

Q_SIGNALS:
    // The code was right; the calculation method read with it.
    void accepted(bool netto);
    // Too many wrong codes: the program ends without the quit question.
    void endProgram();

public Q_SLOTS:
    void startClicked();
    void changeCodeClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    StartCode& code_;
    Prompter& prompter_;
    Language lang_;
    QLineEdit* entry_;
    QPushButton* start_;
    QLabel* lastUsed_;
    QLabel* lastUsedDate_;
    QLabel* wrongUsed_;
    QLabel* wrongDate_;
    QLabel* wrongCountText_;
    QLabel* wrongCount_;
};

} // namespace kolbrix::start
