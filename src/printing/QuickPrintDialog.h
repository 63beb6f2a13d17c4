#pragma once

#include "core/Language.h"

#include <QDialog>
#include <array>

class QLineEdit;

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
}
} // namespace kolbrix

namespace kolbrix::printing
{

// " Opsætning af Hurtig Print": the three counts of quick print.
class QuickPrintDialog : public QDialog
{
    Q_OBJECT
public:
    QuickPrintDialog(store::Connection& conn, Prompter& prompter, Language lang,
                     QWidget* parent = nullptr);
    // "Gem og Luk": false, after saying why, when a count is not a whole number 0-99.
    bool saveAndClose();

private:
    store::Connection& conn_;
    Prompter& prompter_;
    Language lang_;
    std::array<QLineEdit*, 3> counts_{};
};

// The main window's colour menu: a colour dialog, then `farve` A1-A4.
void chooseFieldColour(store::Connection& conn, int index, QWidget* parent);

} // namespace kolbrix::printing
