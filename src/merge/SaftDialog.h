#pragma once

#include "core/Language.h"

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

// "SAF-T-fil til myndighederne...": asks for the period and a new file, then writes the
// SAF-T Financial file with a progress dialog that can stop it. What went wrong is said
// through the prompter.
void exportSaftFile(QWidget* parent, store::Connection& conn, Prompter& prompter, Language lang,
                    const QString& softwareVersion);

} // namespace kolbrix::merge
