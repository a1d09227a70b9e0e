// The camera and the frame: reshape's viewport, projection and camera, and
// what display sends, in what order, and what it reports.

#include "app/orientation.h"
#include "render/view.h"
#include "support/gl_calls.h"
#include "support/gl_window.h"
#include "support/probes.h"

#include <GL/glut.h>

#include <cmath>
#include <cstdio>

namespace {

const double pi = std::acos(-1.0);

Matrix matrixOf(GLenum which)
{
    Matrix m;
    glGetFloatv(which, m.data());
    return m;
}

// gluPerspective(80, aspect, 1, 40) as the OpenGL reference pages define it.
Matrix perspective(double aspect)
{
    // f is the cotangent of half the 80-degree field, about 1.1918; with near 1 and far 40, m[10]
    // = 41 / -39 ≈ -1.0513, m[14] = 80 / -39 ≈ -2.0513, and m[11] = -1 puts -z into w.
    const double f = 1.0 / std::tan(40.0 * pi / 180.0);
    Matrix m{};
    m[0] = float(f / aspect);
    m[5] = float(f);
    m[10] = float((40.0 + 1.0) / (1.0 - 40.0));
    m[11] = -1.0f;
    m[14] = float(2.0 * 40.0 * 1.0 / (1.0 - 40.0));
    return m;
}

// The camera at (0, 0, 20) looking at the origin: a translation by -20 in z.
Matrix camera()
{
    // Column-major, so the z translation is element 14.
    Matrix m{};
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    m[14] = -20.0f;
    return m;
}

::testing::AssertionResult matricesNear(const Matrix& seen, const Matrix& expected, double tolerance)
{
    for (int k = 0; k < 16; ++k) {
        // Relative for elements larger than 1 in size, absolute below: for an expected -20 at
        // 1e-6, a difference up to 2e-5 passes.
        if (std::abs(seen[k] - expected[k]) > tolerance * std::max(1.0, std::abs(double(expected[k])))) {
            return ::testing::AssertionFailure()
                   << "element " << k << ": expected " << expected[k] << ", observed " << seen[k];
        }
    }
    return ::testing::AssertionSuccess();
}

// The aspect is width / height written out, e.g. 0.75 for 300 x 400.
struct WindowSize {
    int width;
    int height;
    double aspect;
};

std::ostream& operator<<(std::ostream& out, const WindowSize& s) { return out << s.width << " x " << s.height; }

class ReshapeTest : public GlWindowTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(ReshapeTest, SetsViewportProjectionAndCamera)
{
    const WindowSize size = GetParam();
    glMatrixMode(GL_TEXTURE);  // reshape must choose its matrices itself

    // Afterwards the viewport must cover the whole window, the projection must match
    // perspective(aspect), and the mode must be modelview with only the camera loaded.
    reshape(size.width, size.height);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, size.width, size.height}));
    EXPECT_TRUE(matricesNear(matrixOf(GL_PROJECTION_MATRIX), perspective(size.aspect), 1e-6));
    EXPECT_TRUE(matricesNear(matrixOf(GL_MODELVIEW_MATRIX), camera(), 1e-6));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Includes a 1 x 1 window; the name generator turns each size into a test name such as 300x400.
INSTANTIATE_TEST_SUITE_P(Sizes, ReshapeTest,
                         ::testing::Values(WindowSize{300, 300, 1.0}, WindowSize{300, 400, 0.75},
                                           WindowSize{600, 300, 2.0}, WindowSize{1, 1, 1.0}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(GlWindowTest, RepeatedResizesLeaveTheStateOfTheLastAlone)
{
    reshape(300, 300);
    const Matrix projection = matrixOf(GL_PROJECTION_MATRIX);
    const Matrix modelview = matrixOf(GL_MODELVIEW_MATRIX);

    // Passes through wide, tiny and zero sizes before returning to 300 x 300; exact equality
    // afterwards shows each reshape replaces the matrices rather than building on the last, and
    // the depth checks show none leaves a pushed level.
    for (auto [w, h] : {std::pair{600, 300}, {1, 1}, {300, 0}, {0, 0}, {0, 300}, {300, 400}, {300, 300}}) {
        reshape(w, h);
    }

    EXPECT_EQ(matrixOf(GL_PROJECTION_MATRIX), projection);
    EXPECT_EQ(matrixOf(GL_MODELVIEW_MATRIX), modelview);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 300);
    EXPECT_EQ(viewport[3], 300);
}

// A window shrunk to nothing: the aspect that reaches gluPerspective is
// infinite (width / 0), not a number (0 / 0) or 0 (0 / height). GLU then
// builds a matrix whose first element is 0 or NaN, or, for an aspect of 0,
// leaves the identity; none of it raises a GL error, and nothing is visible.
enum class Projection { FirstElementZero, FirstElementNaN, Identity };

// Each zero-size case names the form of projection GLU is expected to leave.
struct ZeroCase {
    int width;
    int height;
    Projection projection;
};

std::ostream& operator<<(std::ostream& out, const ZeroCase& c) { return out << c.width << " x " << c.height; }

class ZeroSizeTest : public GlWindowTest, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(ZeroSizeTest, ReachesGluPerspectiveWithoutAGlError)
{
    const ZeroCase c = GetParam();
    reshape(c.width, c.height);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // At least one side of the viewport is 0, whatever the other is.
    EXPECT_EQ(viewport[2] * viewport[3], 0) << "a zero-sized window has no visible area";
    const Matrix projection = matrixOf(GL_PROJECTION_MATRIX);
    switch (c.projection) {
    case Projection::FirstElementZero:
        EXPECT_EQ(projection[0], 0.0f);
        break;
    case Projection::FirstElementNaN:
        EXPECT_TRUE(std::isnan(projection[0])) << projection[0];
        break;
    case Projection::Identity:
        EXPECT_EQ(projection, (Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
        break;
    }
    if (c.projection != Projection::Identity) {  // the vertical field is still 80 degrees
        EXPECT_FLOAT_EQ(projection[5], float(1.0 / std::tan(40.0 * pi / 180.0)));
    }
    // The camera is still loaded even when the projection is degenerate.
    EXPECT_TRUE(matricesNear(matrixOf(GL_MODELVIEW_MATRIX), camera(), 1e-6));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZeroSizeTest,
                         ::testing::Values(ZeroCase{300, 0, Projection::FirstElementZero},
                                           ZeroCase{0, 0, Projection::FirstElementNaN},
                                           ZeroCase{0, 300, Projection::Identity}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class DisplayTest : public GlWindowTest {
protected:
    void SetUp() override
    {
        GlWindowTest::SetUp();
        // Loads the projection and camera; angles of 10, 20 and 30 degrees make each rotation in
        // the log recognisable.
        reshape(300, 300);
        angleX = 10.0f;
        angleY = 20.0f;
        angleZ = 30.0f;
    }

    // Records the wrapped calls of one display.
    std::vector<RecordedCall> frame()
    {
        calls::start();
        display();
        return calls::stop();
    }
};

TEST_F(DisplayTest, ClearsLightsTurnsScalesDrawsPresentsAndChecksInThatOrder)
{
    const auto log = frame();
    // 13 = 9 leading calls + 4 trailing ones, so the head and tail checks cannot overlap or run
    // past the log.
    ASSERT_GE(log.size(), 13u);

    std::vector<std::string> head;
    for (std::size_t k = 0; k < 9; ++k) {
        head.push_back(log[k].name);
    }
    EXPECT_EQ(head, (std::vector<std::string>{"glClear", "glLightfv", "glLightfv", "glLightfv", "glPushMatrix",
                                              "glRotatef", "glRotatef", "glRotatef", "glScalef"}));
    std::vector<std::string> tail;
    for (std::size_t k = log.size() - 4; k < log.size(); ++k) {
        tail.push_back(log[k].name);
    }
    EXPECT_EQ(tail, (std::vector<std::string>{"glPopMatrix", "glFlush", "glutSwapBuffers", "glGetError"}));

    // Both the colour and depth buffers are cleared; the mask is stored as a double.
    EXPECT_EQ(log[0].args, (std::vector<double>{GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}));
    // X, Y and Z turns come in that call order, each about its own unit axis.
    EXPECT_EQ(log[5].args, (std::vector<double>{10, 1, 0, 0}));
    EXPECT_EQ(log[6].args, (std::vector<double>{20, 0, 1, 0}));
    EXPECT_EQ(log[7].args, (std::vector<double>{30, 0, 0, 1}));
    EXPECT_EQ(log[8].args, (std::vector<double>{3.5, 3.5, 3.5}));
    // The molecule is drawn once, between the scale and the pop.
    EXPECT_EQ(calls::named(log, "glutSolidSphere").size(), 12u);
    EXPECT_EQ(calls::named(log, "gluCylinder").size(), 15u);
    // A single error check per frame, the last call, after the swap.
    EXPECT_EQ(calls::named(log, "glGetError").size(), 1u);
    EXPECT_EQ(calls::named(log, "glutSwapBuffers").size(), 1u);
}

TEST_F(DisplayTest, LightsArePlacedUnderTheCameraAloneSoTheyStayWithTheViewer)
{
    const auto lights = calls::named(frame(), "glLightfv");
    ASSERT_EQ(lights.size(), 3u);
    // w = 0 makes each a directional light along the given vector.
    const double expected[3][6] = {{GL_LIGHT0, GL_POSITION, 1, 1, 1, 0},
                                   {GL_LIGHT1, GL_POSITION, -1, 1, 1, 0},
                                   {GL_LIGHT2, GL_POSITION, 1, -1, 1, 0}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("light " + std::to_string(k));
        EXPECT_EQ(lights[k].args, std::vector<double>(expected[k], expected[k] + 6));
        // Set while only the camera is loaded, at depth 1 before display's push; the camera only
        // translates, and a translation cannot move a w = 0 direction, so the positions read back
        // in eye space equal the vectors passed.
        EXPECT_EQ(lights[k].modelview, camera());
        EXPECT_EQ(lights[k].stackDepth, 1);
        // In eye coordinates, the model's turn has not touched them.
        GLfloat position[4];
        glGetLightfv(GL_LIGHT0 + k, GL_POSITION, position);
        EXPECT_EQ(std::vector<double>(position, position + 4), std::vector<double>(expected[k] + 2, expected[k] + 6));
    }
}

TEST_F(DisplayTest, TurnsAboutFixedXThenYThenZAfterScaling)
{
    const auto spheres = calls::named(frame(), "glutSolidSphere");
    ASSERT_FALSE(spheres.empty());
    // Carbon 0 sits at (2, 0, 0) in model units; follow it to eye coordinates
    // by hand: scale, then about Z, Y and X of the scene, then the camera.
    const double ax = 10 * pi / 180, ay = 20 * pi / 180, az = 30 * pi / 180;
    // 2 model units times the 3.5 scale. The calls run Rx, Ry, Rz, S, so the point meets them in
    // reverse: scale, Z, Y, X, then the -20 camera shift; after the Z turn it is (6.062, 3.5, 0).
    Vec3 p{7.0, 0.0, 0.0};
    p = {p.x * std::cos(az) - p.y * std::sin(az), p.x * std::sin(az) + p.y * std::cos(az), p.z};
    p = {p.x * std::cos(ay) + p.z * std::sin(ay), p.y, -p.x * std::sin(ay) + p.z * std::cos(ay)};
    p = {p.x, p.y * std::cos(ax) - p.z * std::sin(ax), p.y * std::sin(ax) + p.z * std::cos(ax)};
    p.z -= 20.0;
    // 1e-4 allows for the single-precision matrices GL composes.
    EXPECT_LT(distance(transformPoint(spheres[0].modelview, {0, 0, 0}), p), 1e-4);
}

TEST_F(DisplayTest, LeavesTheCameraAloneOnABalancedStack)
{
    const Matrix before = matrixOf(GL_MODELVIEW_MATRIX);
    const auto log = frame();
    EXPECT_EQ(matrixOf(GL_MODELVIEW_MATRIX), before);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // Back at depth 1, so display pops everything it pushed.
    EXPECT_EQ(depth, 1);
    int deepest = 0;
    for (const auto& call : log) {
        deepest = std::max(deepest, call.stackDepth);
    }
    EXPECT_EQ(deepest, 7) << "camera, the model's turn and five levels of the model";
}

struct ErrorCase {
    const char* name;
    int errorsBeforeFirstFrame;  // GL errors raised before the first frame
    int frames;
    const char* output;
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.name; }

class ErrorLineTest : public DisplayTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorLineTest, WritesOneLinePerFrameThatEndsWithAnError)
{
    const ErrorCase c = GetParam();
    // Starts with no pending error, so only errors raised below can reach display's check.
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Flushes earlier buffered output so it is not captured with this test's.
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    const GLenum notACapability = 0xFFFF;
    for (int k = 0; k < c.errorsBeforeFirstFrame; ++k) {
        glEnable(notACapability);  // GL_INVALID_ENUM, left pending
    }
    // Each display checks once; GL keeps one flag per error code, so repeated identical errors are
    // cleared by one check and print one line, and later frames find none.
    for (int k = 0; k < c.frames; ++k) {
        display();
    }
    // Pushes display's buffered output into the capture before reading it.
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.output);
}

// No errors over three frames prints nothing, one error prints one line, a pending error is
// reported by the first frame only, and repeated errors of one kind still give a single line.
INSTANTIATE_TEST_SUITE_P(Frames, ErrorLineTest,
                         ::testing::Values(ErrorCase{"CleanFrames", 0, 3, ""},
                                           ErrorCase{"OnePendingError", 1, 1, "Erreur OpenGL\n"},
                                           ErrorCase{"ReportedOnceNotAgain", 1, 3, "Erreur OpenGL\n"},
                                           ErrorCase{"SeveralErrorsOneLinePerFrame", 3, 1, "Erreur OpenGL\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
