#pragma once

#include "core/Language.h"
#include "core/Messages.h"

#include <QFrame>
#include <QGroupBox>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace kolbrix
{
namespace sets
{
struct WorkingCopy;
}

// The side menu left of the pages: the caption of the page shown and a button for each
// work. The window gives the buttons their work as it is built (setSideAction).
class SideMenu : public QWidget
{
    Q_OBJECT
public:
    SideMenu(Language lang, QWidget* parent = nullptr);
    void setCaption(const QString& text);

Q_SIGNALS:
    void meetingBookRequested();

private:
    QLabel* caption_ = nullptr; // StaticText1
};

// The banner above the pages while a backup is the active set, with the way back.
class BackupBanner : public QFrame
{
    Q_OBJECT
public:
    BackupBanner(Language lang, QWidget* parent = nullptr);
    // Shown for a working copy, hidden without one.
    void showCopy(const std::optional<sets::WorkingCopy>& copy);

Q_SIGNALS:
    void backRequested();

private:
    Language lang_;
    QLabel* text_ = nullptr;
    QPushButton* back_ = nullptr;
};

// "Hvilket program bruger du?" below the pages until an office program is chosen; it hides
// itself once one is.
class OfficeChoiceBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit OfficeChoiceBox(QWidget* parent = nullptr);

Q_SIGNALS:
    void chosen(bool openOffice);
};

} // namespace kolbrix
