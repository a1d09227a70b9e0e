// Esc ends the process. Runs in an executable whose own process never opens a
// window or a GL context: exit handlers in a forked child that holds one are
// unreliable.

#include "app/keyboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

TEST(EscapeTest, ExitsWithStatusZero)
{
    EXPECT_EXIT(keyboard(27, 0, 0), ::testing::ExitedWithCode(0), "");
}

TEST(EscapeTest, FlushesStandardOutputOnTheWayOut)
{
    char path[] = "/tmp/benzene-exit-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_NE(fd, -1);
    close(fd);

    EXPECT_EXIT(
        {
            // A file makes stdout fully buffered: only exit's flush writes it.
            if (std::freopen(path, "w", stdout) == nullptr) {
                std::_Exit(3);
            }
            std::printf("Erreur OpenGL\n");
            keyboard(27, 150, 150);
            std::_Exit(4);  // not reached when Esc exits
        },
        ::testing::ExitedWithCode(0), "");

    std::ifstream written(path);
    std::stringstream content;
    content << written.rdbuf();
    EXPECT_EQ(content.str(), "Erreur OpenGL\n");
    unlink(path);
}

}  // namespace
