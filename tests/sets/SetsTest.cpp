/*
 * Tests creating a set from the active one, the checks on set names, switching sets and the first
 * start on an older layout. Each test builds a fresh TempInstall with the standard set active.
 * ScriptedPrompter holds the dialogs in the order they must appear, with the answers to give, so
 * each test scripts its input box and messages before making the call.
 */
#include "sets/Sets.h"
#include "store/ActiveSet.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

namespace
{
const QString kTitle = QStringLiteral("Indsæt tekst");
const QString kPrompt = QString::fromUtf8("Skriv navnet på det nye regnskab:");
} // namespace

class SetsTest : public ::testing::Test
{
protected:
    TempInstall install;
    ScriptedPrompter prompter;
    ActiveSet set{install.paths, prompter, Language::DK};
    void SetUp() override { set.start(false); }

    // Types the name into the input box, then expects what follows it.
    std::optional<QString> create(const QString& name, const QString& caption = {},
                                  const QString& answer = {})
    {
        // Scripts the typed name first, then, when an answer text is given, the message expected
        // after it.
        prompter.expectInput(QString::fromUtf8("Indsæt tekst"), kPrompt, name);
        // With no answer text, only the input box is scripted.
        if (!answer.isEmpty())
            prompter.expect(caption, answer);
        return sets::createSet(set, prompter, Language::DK, [] { return std::nullopt; });
    }
};

TEST_F(SetsTest, NewSetIsACopyOfTheActiveOneUnderTheSetsFolder)
{
    const auto folder =
        create(QString::fromUtf8("Tømrer Hansen 2027"), QString(),
               QStringLiteral("Regnskabet \"Tømrer Hansen 2027\" er nu oprettet   "));
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, install.paths.setsParent() + QString::fromUtf8("/Tømrer Hansen 2027"));
    EXPECT_TRUE(setdb::isSet(*folder));
    // The new set carries the active set's settings files, here debitorsum.inf with its line
    // "5600".
    EXPECT_EQ(settings::readLine(*folder + QStringLiteral("/debitorsum.inf")),
              QStringLiteral("5600"));
    // Creating a set does not switch to it.
    EXPECT_EQ(set.dataFolder(), install.paths.standardSet()); // still the active set

    // The same name again is refused; the set is not touched.
    EXPECT_FALSE(create(QString::fromUtf8("Tømrer Hansen 2027"), QString(),
                        QStringLiteral("Regnskabet er allerede oprettet!")));
}

TEST_F(SetsTest, NamesAreChecked)
{
    // '#', '/', '!' and '~' are refused, while '-', '.', '_', ',' and a space are allowed.
    struct Case {
        const char* name;
        bool allowed;
    } cases[] = {{"Firma #2", false},  {"a/b", false},       {"Ja!", false},  {"x~y", false},
                 {"Firma-2027", true}, {"Firma.2027", true}, {"A_B, C", true}};
    for (const Case& c : cases)
        EXPECT_EQ(!sets::forbiddenCharacter(QString::fromUtf8(c.name)).has_value(), c.allowed)
            << c.name;

    // A forbidden character gets the Windows-style message, and an empty name gets its own. A
    // cancelled input box (nullopt) returns no folder without any message. Afterwards, no folder
    // was made under the sets parent.
    EXPECT_FALSE(create(QStringLiteral("Firma #2"), QStringLiteral("Windows information"),
                        QStringLiteral("Filnavnet indeholder ugyldige tegn! Eks.: \\/:*?\"<>|")));
    EXPECT_FALSE(
        create(QString(), QStringLiteral("Information"), QStringLiteral("Forkert tegnsæt!")));
    prompter.expectInput(QString::fromUtf8("Indsæt tekst"), kPrompt, std::nullopt);
    EXPECT_FALSE(sets::createSet(set, prompter, Language::DK, {}));
    EXPECT_TRUE(QDir(install.paths.setsParent()).isEmpty());
}

TEST_F(SetsTest, SwitchingToAFolderWithoutASetChangesNothing)
{
    const QString empty = install.dir.path() + QStringLiteral("/tom");
    QDir().mkpath(empty);
    // The message has no caption and names the folder that holds no set.
    prompter.expect(QString(),
                    QStringLiteral("Mappen \"%1\" indeholder ikke et regnskab.").arg(empty));
    EXPECT_FALSE(sets::switchSet(set, empty, prompter, Language::DK));
    EXPECT_EQ(set.dataFolder(), install.paths.standardSet());
    EXPECT_TRUE(set.connected());

    const auto folder = create(QStringLiteral("Ny"), QString(),
                               QStringLiteral("Regnskabet \"Ny\" er nu oprettet   "));
    ASSERT_TRUE(folder);
    EXPECT_TRUE(sets::switchSet(set, *folder, prompter, Language::DK));
    EXPECT_EQ(set.dataFolder(), *folder);
    // A switch also writes the new folder into the ini file as its PATH= line.
    EXPECT_EQ(settings::readLine(install.paths.inipath()), QStringLiteral("PATH=") + *folder);
}

// The first ActiveSet stores only a bare name, "Firma2005", as its data folder line, and goes out
// of scope before the next start. start(true) then shows the update message and reports that name.
// convertOlderLayout turns it into a set under the sets parent, makes that set active and stores
// its full path.
TEST(SetsFirstStart, OlderLayoutSetContinuesAsASetOfTheNewLayout)
{
    TempInstall install;
    ScriptedPrompter prompter;
    {
        ActiveSet first(install.paths, prompter, Language::DK);
        first.start(false);
        first.initialisation().setDataFolderLine(QStringLiteral("Firma2005"));
    }
    prompter.expect(QStringLiteral("Automatisk Opdatering"),
                    QStringLiteral("Moradel bliver nu automatisk opdateret."));
    ActiveSet set(install.paths, prompter, Language::DK);
    const auto result = set.start(true);
    ASSERT_EQ(result.firstStartSetName, QStringLiteral("Firma2005"));
    const QString folder = sets::convertOlderLayout(set, result.firstStartSetName);
    EXPECT_EQ(folder, install.paths.setsParent() + QStringLiteral("/Firma2005"));
    EXPECT_EQ(set.dataFolder(), folder);
    EXPECT_EQ(Initialisation::open(install.paths)->dataFolderLine(),
              QStringLiteral("PATH=") + folder);
    EXPECT_TRUE(setdb::isSet(folder));
}
