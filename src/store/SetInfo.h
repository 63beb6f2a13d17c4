#pragma once

#include "store/Connection.h"

namespace kolbrix::store::setinfo
{

// The company name of the set's profile; empty when no profile has been made.
QString companyName(Connection& conn);

} // namespace kolbrix::store::setinfo
