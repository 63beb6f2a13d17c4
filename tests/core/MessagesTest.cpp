/*
 * Tests language codes and message lookup. languageCode and languageFromCode convert between
 * Language and its short code in the settings file. tr picks one text out of a MessageText, whose
 * Choice decides which languages get their own text. The catalog test fixes the exact Danish and
 * English wording of selected msg entries.
 */
#include "core/Messages.h"
#include "core/Language.h"
#include "core/MessageCatalog.h"

#include <gtest/gtest.h>

namespace kolbrix
{
namespace
{

TEST(LanguageCode, RoundTripsEveryLanguage)
{
    const struct {
        Language lang;
        const char* code;
    } cases[] = {
        {Language::DK, "DK"}, {Language::GB, "GB"}, {Language::D, "D"}, {Language::K, "K"}};
    // Each code is checked in both directions.
    for (const auto& c : cases) {
        EXPECT_EQ(languageCode(c.lang), QString::fromLatin1(c.code));
        EXPECT_EQ(languageFromCode(QString::fromLatin1(c.code)), c.lang) << c.code;
    }
}

TEST(LanguageCode, UnknownOrEmptyReadsAsDanish)
{
    // Matching is exact and case-sensitive: lower-case gb, EN and DE fall back to Danish, as does
    // an empty code.
    for (const char* code : {"", "XX", "gb", "EN", "DE"})
        EXPECT_EQ(languageFromCode(QString::fromLatin1(code)), Language::DK) << code;
}

TEST(LanguageCode, LineEndOfTheSettingsFileIsIgnored)
{
    // A trailing line end read from a settings file is stripped before matching.
    EXPECT_EQ(languageFromCode(QStringLiteral("GB\r\n")), Language::GB);
    EXPECT_EQ(languageFromCode(QStringLiteral("K\n")), Language::K);
}

TEST(MessageChoice, PicksTheVariantByTheRuleOfTheMessage)
{
    // As the cases show, the four strings are the texts for DK, GB, D and K, in that order.
    const MessageText full4{Choice::FourWay, "da", "en", "de", "zh"};
    const MessageText full2{Choice::TwoWay, "da", "en", "de", "zh"};
    const MessageText noDeCn{Choice::FourWay, "da", "en", "", ""};
    const MessageText danishOnly4{Choice::FourWay, "da", "", "", ""};
    const MessageText danishOnly2{Choice::TwoWay, "da", "", "", ""};

    // FourWay gives each language its own text, while TwoWay gives GB English and every other
    // language Danish. An empty text falls back to English, and an empty English to Danish: noDeCn
    // gives "en" for D, and danishOnly2 gives "da" for GB.
    const struct {
        const MessageText* msg;
        Language lang;
        const char* expected;
    } cases[] = {
        {&full4, Language::DK, "da"},       {&full4, Language::GB, "en"},
        {&full4, Language::D, "de"},        {&full4, Language::K, "zh"},
        {&full2, Language::DK, "da"},       {&full2, Language::GB, "en"},
        {&full2, Language::D, "da"},        {&full2, Language::K, "da"},
        {&noDeCn, Language::D, "en"},       {&noDeCn, Language::K, "en"},
        {&danishOnly4, Language::GB, "da"}, {&danishOnly4, Language::D, "da"},
        {&danishOnly4, Language::K, "da"},  {&danishOnly2, Language::GB, "da"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tr(*c.msg, c.lang), QString::fromLatin1(c.expected)) << "case " << (&c - cases);
}

TEST(MessageChoice, DecodesUtf8)
{
    // Catalog texts must decode as UTF-8 so that Danish letters and Chinese punctuation come out
    // intact.
    EXPECT_EQ(tr(msg::NetworkBusy, Language::DK),
              QStringLiteral(u"Netværket er optaget. Prøv igen!"));
    EXPECT_EQ(tr(msg::NetworkBusy, Language::K), QStringLiteral(u"网络正忙。请重试！"));
}

TEST(MessageCatalog, DanishAndEnglishTextsAreExact)
{
    // A null gb means the exact English wording is not fixed; the test then only requires an
    // English text that is non-empty and differs from the Danish one.
    const struct {
        const MessageText* msg;
        const char16_t* dk;
        const char16_t* gb;
    } cases[] = {
        {&msg::LanguageSwitchQuestion,
         u"Du skal genstarte programmet ved sprogskifte. Vil du fortsætte?",
         u"You must restart the program at language switch. Continue?"},
        {&msg::TooManyCommasDK, u"For mange kommaer! ", u"For mange kommaer! "},
        {&msg::TooManyPointsUS, u"To many \".\"", u"To many \".\""},
        {&msg::TooManyCommasNO, u"To many \",\"", u"To many \",\""},
        {&msg::MinusNotValid, u"Minus tegn er ikke gyldigt !", u"Minus tegn er ikke gyldigt !"},
        {&msg::NetworkBusy, u"Netværket er optaget. Prøv igen!",
         u"The network is busy. Try again!"},
        {&msg::AutoUpdateText, u"Moradel bliver nu automatisk opdateret.", nullptr},
        {&msg::AutoUpdateCaption, u"Automatisk Opdatering", nullptr},
        {&msg::SetMovedText,
         u"Regnskabet er flyttet eller slettet. Moradel vælger standard regnskabet. Brug \"Skift "
         u"regnskab\" til at finde regnskabet eller skift til andet regnskab.",
         nullptr},
        {&msg::SetMovedCaption, u"Automatisk regnskabsskift", nullptr},
        {&msg::DatabasesUpdating, u"Dine databaser bliver nu opdateret! Klik på OK.",
         u"Your databases will be updated! Click on OK."},
        {&msg::RestartProgram, u"Programmet skal genstartes!", u"Restart the program!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tr(*c.msg, Language::DK), QString::fromUtf16(c.dk));
        const QString english = tr(*c.msg, Language::GB);
        if (c.gb != nullptr)
            EXPECT_EQ(english, QString::fromUtf16(c.gb));
        else
            EXPECT_FALSE(english.isEmpty() || english == tr(*c.msg, Language::DK))
                << "no English text for " << tr(*c.msg, Language::DK).toStdString();
    }
}

} // namespace
} // namespace kolbrix
