#pragma once

#include "core/Prompter.h"

class QWidget;

namespace kolbrix
{

// Questions and notices as message boxes and input boxes over the given window.
class MessageBoxPrompter : public Prompter
{
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer ask(const QString& caption, const QString& text, MessageIcon icon,
               Buttons buttons) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
    std::optional<QString> secretInput(const QString& caption, const QString& prompt) override;

private:
    QWidget* parent_;
};

} // namespace kolbrix
