#pragma once

#include "core/Language.h"

#include <QStringList>

namespace kolbrix::store
{
class Paths;
}

namespace kolbrix
{

// `ledgerctl profile [--name N] [--address A] [--zip Z] [--city C] [--country CC] [--cvr NR]
// [--creditor NR]`: shows the company profile; with options changes it through the profile's
// own save and its checks, then shows it.
int runProfileCommand(const store::Paths& paths, Language lang, const QStringList& args);

} // namespace kolbrix
