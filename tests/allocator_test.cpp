// The allocator tuning: what it changes in the C library's heap, and that
// frames drawn with it are the same, pixel for pixel, as frames drawn
// without it. Each case runs in a child process of its own, since the
// tuning lasts for the life of a process.

#include "app/allocator.h"
#include "app/orientation.h"
#include "render/lighting.h"
#include "render/view.h"
#include "support/gl_calls.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
const bool realAllocator = false;  // the sanitizer brings an allocator of its own
#elif defined(__GLIBC__)
const bool realAllocator = true;
#else
const bool realAllocator = false;
#endif

#if defined(BENZENE_TUNE_ALLOCATOR)
const bool tuningBuilt = true;
#else
const bool tuningBuilt = false;
#endif

// Runs body in a child process and returns its exit status (-1 if it died).
template <typename Body>
int inChild(Body body)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(body());  // no exit handlers: the child may hold a GL context
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// How far the top of the heap stays above where it was after a burst of
// allocations, 8 MiB in all, has been freed. Blocks of 4 KiB are too big for
// the per-thread cache and too small to be mapped on their own, so they come
// from and go back to the top of the heap, as the renderer's do.
long heapKeptAfterBurst()
{
    const int count = 2 * 1024;
    std::vector<void*> blocks;
    blocks.reserve(count);  // below the burst, so that its top can be freed
    char* const before = static_cast<char*>(sbrk(0));
    for (int k = 0; k < count; ++k) {
        blocks.push_back(std::malloc(4096));
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        std::free(*it);
    }
    return static_cast<char*>(sbrk(0)) - before;
}

TEST(AllocatorTest, TuningKeepsTheFreedTopOfTheHeapForTheNextFrame)
{
    if (!realAllocator) {
        GTEST_SKIP() << "not glibc's allocator";
    }
    const long burst = 8L * 1024 * 1024;
    for (bool tuned : {false, true}) {
        const int kept = inChild([&] {
            if (tuned) {
                tuneAllocator();
            }
            return heapKeptAfterBurst() >= burst ? 1 : 0;
        });
        // Untuned, glibc hands the freed top back to the system at once.
        EXPECT_EQ(kept, tuned && tuningBuilt ? 1 : 0) << (tuned ? "tuned" : "untuned");
    }
}

// Draws a few frames at fixed orientations and writes their pixels to path.
int drawFramesTo(const std::string& path, bool tuned)
{
    if (tuned) {
        tuneAllocator();
    }
    int argc = 1;
    char name[] = "allocator-test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutCreateWindow("allocator test");
    initRendering();
    reshape(300, 300);

    const float orientations[][3] = {{0, 0, 0}, {10, 20, 30}, {123.4f, 250, 77}, {359, 1, 181}, {45, 45, 45}};
    std::ofstream out(path, std::ios::binary);
    calls::captureFrames(true);
    for (const auto& o : orientations) {
        angleX = o[0];
        angleY = o[1];
        angleZ = o[2];
        display();
        const auto& frame = calls::frame();
        out.write(reinterpret_cast<const char*>(frame.rgb.data()), std::streamsize(frame.rgb.size()));
    }
    return out ? 0 : 2;
}

std::vector<char> contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AllocatorTest, FramesAreTheSameWithAndWithoutTheTuning)
{
    const std::string untunedPath = ::testing::TempDir() + "benzene-untuned.rgb";
    const std::string tunedPath = ::testing::TempDir() + "benzene-tuned.rgb";
    ASSERT_EQ(inChild([&] { return drawFramesTo(untunedPath, false); }), 0);
    ASSERT_EQ(inChild([&] { return drawFramesTo(tunedPath, true); }), 0);

    const auto untuned = contentsOf(untunedPath);
    const auto tuned = contentsOf(tunedPath);
    std::remove(untunedPath.c_str());
    std::remove(tunedPath.c_str());
    ASSERT_EQ(untuned.size(), 5u * 300 * 300 * 3);
    ASSERT_EQ(tuned.size(), untuned.size());
    for (std::size_t at = 0; at < tuned.size(); at += 3) {
        if (tuned[at] != untuned[at] || tuned[at + 1] != untuned[at + 1] || tuned[at + 2] != untuned[at + 2]) {
            const std::size_t pixel = at / 3;
            FAIL() << "frame " << pixel / 90000 << ", pixel (" << pixel % 300 << ", " << pixel % 90000 / 300
                   << "): untuned (" << int(untuned[at] & 0xff) << ", " << int(untuned[at + 1] & 0xff) << ", "
                   << int(untuned[at + 2] & 0xff) << "), tuned (" << int(tuned[at] & 0xff) << ", "
                   << int(tuned[at + 1] & 0xff) << ", " << int(tuned[at + 2] & 0xff) << ")";
        }
    }
}

}  // namespace
