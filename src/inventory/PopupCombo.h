#pragma once

#include <QComboBox>
#include <functional>
#include <utility>

namespace kolbrix::inventory
{

// A drop-down that tells when its list opens and closes, so that it can be filled afresh.
class PopupCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> aboutToShow;
    std::function<void()> hidden;

    void showPopup() override
    {
        if (aboutToShow)
            aboutToShow();
        open_ = true;
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (std::exchange(open_, false) && hidden)
            hidden();
    }
    // The owner is going: the drop-down may still close while the widgets go.
    void forget()
    {
        aboutToShow = nullptr;
        hidden = nullptr;
    }

private:
    bool open_ = false;
};

} // namespace kolbrix::inventory
