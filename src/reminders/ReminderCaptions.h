#pragma once

#include "core/Messages.h"

// The fixed captions of the reminder note.
namespace kolbrix::caption
{

inline constexpr MessageText HuskAtTitle{Choice::FourWay, "  HuskAt", "  Remember", "  Merken",
                                         "  备忘"};

} // namespace kolbrix::caption
