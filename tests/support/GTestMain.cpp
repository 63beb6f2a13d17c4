#include <clocale>
#include <gtest/gtest.h>

// Qt programs take the process locale from the environment when their application object
// is made; the logic tests do the same, so that a run under a Danish desktop's locale meets
// what users meet.
int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
