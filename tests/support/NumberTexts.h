#pragma once

#include "core/NumberFormat.h"

#include <optional>

namespace kolbrix::testing
{

// Number texts as users type them, with what the one reader makes of them: a value in
// ten-thousandths, or nothing for a text that is not a number. The same table runs through
// the reader, the save of a document and its posting.
struct NumberTextCase {
    NumberFormat format;
    const char16_t* text;
    std::optional<std::int64_t> tenThousandths;
};

inline constexpr NumberTextCase kNumberTexts[] = {
    // Danish: "." groups thousands, "," is the decimal sign.
    {NumberFormat::DK, u"5", 50000},
    {NumberFormat::DK, u"1,5", 15000},
    {NumberFormat::DK, u"-2,25", -22500},
    {NumberFormat::DK, u"1.234,50", 12345000},
    {NumberFormat::DK, u"1.000", 10000000},
    {NumberFormat::DK, u"12.345.678", 123456780000},
    {NumberFormat::DK, u" 7 ", 70000},
    {NumberFormat::DK, u",5", 5000},
    {NumberFormat::DK, u"1.5", std::nullopt},
    {NumberFormat::DK, u"12.34", std::nullopt},
    {NumberFormat::DK, u"1.2345", std::nullopt},
    {NumberFormat::DK, u".123", std::nullopt},
    {NumberFormat::DK, u"1.234.5", std::nullopt},
    {NumberFormat::DK, u"1,234.5", std::nullopt},
    {NumberFormat::DK, u"1,2,3", std::nullopt},
    {NumberFormat::DK, u"2x5", std::nullopt},
    {NumberFormat::DK, u"1 000", std::nullopt},
    {NumberFormat::DK, u"1e3", std::nullopt},
    {NumberFormat::DK, u"1e308", std::nullopt},
    {NumberFormat::DK, u"0x10", std::nullopt},
    {NumberFormat::DK, u"kr 10", std::nullopt},
    {NumberFormat::DK, u"10 kr", std::nullopt},
    {NumberFormat::DK, u"-", std::nullopt},
    {NumberFormat::DK, u"--5", std::nullopt},
    {NumberFormat::DK, u"5-", std::nullopt},
    {NumberFormat::DK, u"+5", std::nullopt},
    {NumberFormat::DK, u"99999999999999999999", std::nullopt},
    // US: "," groups thousands, "." is the decimal sign.
    {NumberFormat::US, u"1.5", 15000},
    {NumberFormat::US, u"1,234.50", 12345000},
    {NumberFormat::US, u"-1,000", -10000000},
    {NumberFormat::US, u"1,5", std::nullopt},
    {NumberFormat::US, u"1,234,5", std::nullopt},
    {NumberFormat::US, u"1.234,50", std::nullopt},
    {NumberFormat::US, u"1.2.3", std::nullopt},
    {NumberFormat::US, u"1e3", std::nullopt},
    {NumberFormat::US, u"2x5", std::nullopt},
    // NO: a blank groups thousands.
    {NumberFormat::NO, u"1 234,50", 12345000},
    {NumberFormat::NO, u"1\u00A0000", 10000000},
    {NumberFormat::NO, u"1 00", std::nullopt},
    {NumberFormat::NO, u"1.000", std::nullopt},
};

} // namespace kolbrix::testing
