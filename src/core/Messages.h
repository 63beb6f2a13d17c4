#pragma once

#include "core/Language.h"

#include <QString>

namespace kolbrix
{

// How a message picks its text: four-way gives each language its own variant,
// two-way gives English to "GB" and Danish to every other code.
enum class Choice { FourWay, TwoWay };

struct MessageText {
    Choice choice;
    const char* dk;
    const char* gb;
    const char* de = "";
    const char* cn = "";
};

// The text of a message in the given language. An empty German or Chinese variant falls
// back to English, and an empty English one to Danish.
QString tr(const MessageText& msg, Language lang);

// A notice with its caption, both from the catalog.
struct Message {
    MessageText caption;
    MessageText text;
};

} // namespace kolbrix
