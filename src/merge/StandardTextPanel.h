#pragma once

#include "core/Language.h"
#include "merge/Letters.h"

#include <QGroupBox>
#include <vector>

class QComboBox;
class QLineEdit;
class QTextEdit;

namespace kolbrix
{
class Prompter;
namespace store
{
class ActiveSet;
}
} // namespace kolbrix

namespace kolbrix::merge
{

// The letter window's standard texts (`StdTxt`) beside the body while a letter is written:
// chosen by title, edited, saved and deleted here; "Indsæt" hands the text to the window.
class StandardTextPanel : public QGroupBox
{
    Q_OBJECT
public:
    StandardTextPanel(store::ActiveSet& set, Prompter& prompter, Language lang,
                      QWidget* parent = nullptr);
    // Reads the texts again and shows the first.
    void reload();

Q_SIGNALS:
    // The chosen text, as HTML for the rich body and as plain text for the other.
    void insertRequested(const QString& html, const QString& plain);

private:
    void startNew();
    void save();
    void remove();

    store::ActiveSet& set_;
    Prompter& prompter_;
    Language lang_;
    std::vector<StandardText> texts_;
    qint64 row_ = 0; // the text shown; 0 for a new one
    QComboBox* list_ = nullptr;
    QLineEdit* title_ = nullptr;
    QTextEdit* text_ = nullptr;
};

} // namespace kolbrix::merge
