#pragma once

#include "store/Paths.h"

#include <QTemporaryDir>

namespace kolbrix::testing
{

// An installation root of its own for one test, removed afterwards.
struct TempInstall {
    QTemporaryDir dir;
    store::Paths paths{dir.path() + QStringLiteral("/Kolbrix")};
};

} // namespace kolbrix::testing
