#pragma once
// Observes the program's GL, GLU and GLUT calls. The test executables are
// linked with -Wl,--wrap for each call below; every wrapper records the call
// and then makes the real one.

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

struct RecordedCall {
    std::string name;
    std::vector<double> args;             // numeric arguments, in order
    const void* object = nullptr;         // quadric argument or result
    std::array<float, 16> modelview{};    // current modelview matrix at the call
    int stackDepth = 0;                   // modelview stack depth at the call (after a push)
};

namespace calls {

// Starts recording from an empty log.
void start();
// Stops recording and returns what was recorded.
std::vector<RecordedCall> stop();

// Calls of one name from a log, in order.
std::vector<RecordedCall> named(const std::vector<RecordedCall>& log, const std::string& name);

// Counters kept whether or not recording is on.
int redisplays();          // glutPostRedisplay
int lastRand();            // value the last rand() returned
long randCalls();          // rand() calls in this process

// When set, glutSwapBuffers first reads the back buffer into frame().
void captureFrames(bool on);
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows bottom to top, as GL reads them
};
const Frame& frame();

}  // namespace calls
