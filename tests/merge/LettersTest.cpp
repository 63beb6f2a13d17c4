/*
 * Checks letterAddressLines against a table of letters: each case builds a Letter from six strings
 * and a language, and the whole list of printed lines must match exactly, with the case name
 * reported on a mismatch.
 */
#include "merge/Letters.h"

#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::merge;

// The printed address block: "Att.:" only with a person, post code and town on one line, and
// the spaces a register field was typed with left off.
TEST(LetterAddress, LinesOfThePrintedLetter)
{
    // One table row: the name shown on failure, the input letter, the language that picks the
    // attention label, and the exact lines expected back.
    struct Case {
        const char* name;
        Letter letter;
        Language lang;
        QStringList lines;
    };
    // Builds a Letter from UTF-8 literals so that Æ and ø in the cases come through as written.
    const auto letter = [](const char* company, const char* att, const char* address,
                           const char* postCode, const char* city, const char* country) {
        Letter l;
        l.company = QString::fromUtf8(company);
        l.att = QString::fromUtf8(att);
        l.address = QString::fromUtf8(address);
        l.postCode = QString::fromUtf8(postCode);
        l.city = QString::fromUtf8(city);
        l.country = QString::fromUtf8(country);
        return l;
    };
    // Worked cases: an att of only spaces gives no attention line, so the third case has four
    // lines and not five; an empty address still keeps its empty line, a town without a post code
    // stands alone, and an empty country is kept as "".
    const Case cases[] = {
        {"with a person",
         letter("Hansen ApS", "Jens Hansen", "Vestergade 1", "8000", "Aarhus C", "Danmark"),
         Language::DK,
         {"Hansen ApS", "Att.: Jens Hansen", "Vestergade 1", "8000 Aarhus C", "Danmark"}},
        {"in English",
         letter("Hansen ApS", "Jens Hansen", "Vestergade 1", "8000", "Aarhus C", ""),
         Language::GB,
         {"Hansen ApS", "Attn.: Jens Hansen", "Vestergade 1", "8000 Aarhus C", ""}},
        {"without a person, typed with spaces",
         letter(" Ærø Is ", "  ", " Havnen 3 ", " 5970", "Ærøskøbing ", " "),
         Language::DK,
         {"Ærø Is", "Havnen 3", "5970 Ærøskøbing", ""}},
        {"town without post code",
         letter("Kunde", "", "", "", "Odense", ""),
         Language::DK,
         {"Kunde", "", "Odense", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(letterAddressLines(c.letter, c.lang), c.lines) << c.name;
}
