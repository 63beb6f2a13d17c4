#include <clocale>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

// Qt programs take the process locale from the environment when their application object
// is made; the logic tests do the same, so that a run under a Danish desktop's locale meets
// what users meet. ctest names the locale with "--locale=NAME": it becomes the environment
// of that desktop, for this process and the programs it starts.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* prefix = "--locale=";
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) != 0)
            continue;
        const char* locale = argv[i] + std::strlen(prefix);
        for (const char* name : {"LC_ALL", "LANG"})
            setenv(name, locale, 1);
        setenv("LANGUAGE", "", 1);
        for (const char* name :
             {"LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES"})
            unsetenv(name);
    }
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
