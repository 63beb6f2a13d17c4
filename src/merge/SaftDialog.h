#pragma once

#include "core/Language.h"

#include <QString>
#include <functional>

class QWidget;

namespace kolbrix
{
class Prompter;
namespace store
{
class Connection;
}
} // namespace kolbrix

namespace kolbrix::merge
{

// Chooses the new file, given the name it suggests; empty when the user gives up.
using SaftFileChooser = std::function<QString(const QString& suggested)>;

// "SAF-T-fil til myndighederne...": asks for the period and a new file, then writes the
// SAF-T Financial file with a progress dialog that can stop it. What went wrong is said
// through the prompter. Without a chooser the platform's save dialog asks.
void exportSaftFile(QWidget* parent, store::Connection& conn, Prompter& prompter, Language lang,
                    const QString& softwareVersion, const SaftFileChooser& chooseFile = {});

} // namespace kolbrix::merge
