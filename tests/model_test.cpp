// The benzene model drawn under a known matrix: where every sphere and tube
// lands, in what order, and what the drawing leaves behind.

#include "model/benzene.h"
#include "support/gl_calls.h"
#include "support/gl_window.h"
#include "support/probes.h"

#include <GL/glu.h>

#include <cmath>

namespace {

const double pi = std::acos(-1.0);
const double tolerance = 1e-5;  // single-precision transforms

// Point in the molecule's XY plane at the given radius and angle; for example onRay(2, 60) is (1,
// 1.732, 0).
Vec3 onRay(double radius, double degrees)
{
    return {radius * std::cos(degrees * pi / 180.0), radius * std::sin(degrees * pi / 180.0), 0.0};
}

// Carbons lie on a ring of radius 2; i % 6 wraps carbon(6) back to carbon(0), closing edge C5-C0.
// Neighbours are 2 apart (2 · 2 · sin 30°), the length ring tubes are checked for.
Vec3 carbon(int i) { return onRay(2.0, 60.0 * (i % 6)); }
// Hydrogens sit on the same rays at radius 3.2, so every C-H tube is 1.2 long.
Vec3 hydrogen(int i) { return onRay(3.2, 60.0 * i); }

Vec3 plus(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 times(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }

struct Sphere {
    Vec3 centre;
    double radius;
};

struct Tube {
    Vec3 base;  // GLU's z = 0 end
    Vec3 top;
};

Matrix currentModelview()
{
    Matrix m;
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

int modelviewDepth()
{
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

// Every test starts from an identity modelview, so each recorded matrix maps model units straight
// to the coordinates the expectations use.
class MoleculeTest : public GlWindowTest {
protected:
    void SetUp() override
    {
        GlWindowTest::SetUp();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // Records the wrapped calls made by one drawMolecule and returns them in call order.
    std::vector<RecordedCall> drawn()
    {
        calls::start();
        drawMolecule();
        return calls::stop();
    }
};

TEST_F(MoleculeTest, SpheresSitOnTheRingAndTheirRaysInDrawingOrder)
{
    // Expected spheres alternate carbon, hydrogen per atom, as drawn: even k is a carbon, odd k a
    // hydrogen, and k / 2 is the atom index.
    std::vector<Sphere> expected;
    for (int i = 0; i < 6; ++i) {
        expected.push_back({carbon(i), 0.5});
        expected.push_back({hydrogen(i), 0.25});
    }

    const auto spheres = calls::named(drawn(), "glutSolidSphere");
    ASSERT_EQ(spheres.size(), expected.size());
    for (std::size_t k = 0; k < spheres.size(); ++k) {
        SCOPED_TRACE("sphere " + std::to_string(k) + (k % 2 == 0 ? " (carbon " : " (hydrogen ") +
                     std::to_string(k / 2) + ")");
        // A sphere is centred on the origin of the modelview current at its call, so transforming
        // (0, 0, 0) gives where it lands.
        const Vec3 centre = transformPoint(spheres[k].modelview, {0, 0, 0});
        EXPECT_NEAR(centre.x, expected[k].centre.x, tolerance);
        EXPECT_NEAR(centre.y, expected[k].centre.y, tolerance);
        EXPECT_NEAR(centre.z, 0.0, tolerance);
        // Arguments are radius, slices, stacks: 0.5 for carbons, 0.25 for hydrogens, 36 by 36 for
        // both.
        EXPECT_EQ(spheres[k].args[0], expected[k].radius);
        EXPECT_EQ(spheres[k].args[1], 36);
        EXPECT_EQ(spheres[k].args[2], 36);
        // Polar axis along the molecule's Z, so a face-on atom shows its pole.
        const Vec3 pole = transformPoint(spheres[k].modelview, {0, 0, 1});
        EXPECT_NEAR(distance(pole, plus(centre, {0, 0, 1})), 0.0, tolerance);
    }
}

TEST_F(MoleculeTest, TubesJoinTheAtomsWithDoubleBondsOffsetAlongTheOutwardNormal)
{
    std::vector<Tube> expected;
    for (int i = 0; i < 6; ++i) {
        // Even edges (C0-C1, C2-C3, C4-C5) get one tube on the segment, odd edges two tubes pushed
        // 0.1 either way; each ring tube's base is at the next carbon, its top at carbon i.
        if (i % 2 == 0) {
            expected.push_back({carbon(i + 1), carbon(i)});
        } else {
            // Edge Ci-Ci+1's outward normal points at 60 i + 30 degrees, towards the edge's
            // midpoint; for i = 1 it is (0, 1, 0) and the midpoint is (0, 1.732, 0).
            const Vec3 outward = onRay(1.0, 60.0 * i + 30.0);
            for (double offset : {+0.1, -0.1}) {  // outer tube first
                expected.push_back({plus(carbon(i + 1), times(offset, outward)), plus(carbon(i), times(offset, outward))});
            }
        }
        // Each atom's C-H tube follows its ring tubes, giving 3 + 6 + 6 = 15 tubes.
        expected.push_back({carbon(i), hydrogen(i)});
    }

    const auto tubes = calls::named(drawn(), "gluCylinder");
    ASSERT_EQ(tubes.size(), 15u);
    for (std::size_t k = 0; k < tubes.size(); ++k) {
        SCOPED_TRACE("tube " + std::to_string(k));
        // GLU builds a cylinder along its own z axis from 0 to the height argument, so the far end
        // is (0, 0, length) in the call's modelview.
        const double length = tubes[k].args[2];
        const Vec3 base = transformPoint(tubes[k].modelview, {0, 0, 0});
        const Vec3 top = transformPoint(tubes[k].modelview, {0, 0, length});
        EXPECT_LT(distance(base, expected[k].base), tolerance)
            << "base at (" << base.x << ", " << base.y << ", " << base.z << ")";
        EXPECT_LT(distance(top, expected[k].top), tolerance)
            << "top at (" << top.x << ", " << top.y << ", " << top.z << ")";
        EXPECT_EQ(tubes[k].args[0], 0.05);  // base radius
        EXPECT_EQ(tubes[k].args[1], 0.05);  // top radius
        EXPECT_EQ(tubes[k].args[3], 20);
        EXPECT_EQ(tubes[k].args[4], 20);
        // No scale inside the model: a tube is as long as its arguments say.
        EXPECT_NEAR(distance(base, top), length, tolerance);
    }
}

TEST_F(MoleculeTest, DoubleBondsAreC1C2C3C4AndC5C0)
{
    // Tubes per ring edge, found by the edge each tube runs along.
    int tubesOnEdge[6] = {};
    for (const auto& tube : calls::named(drawn(), "gluCylinder")) {
        const Vec3 base = transformPoint(tube.modelview, {0, 0, 0});
        const Vec3 top = transformPoint(tube.modelview, {0, 0, tube.args[2]});
        const Vec3 middle = times(0.5, plus(base, top));
        for (int i = 0; i < 6; ++i) {
            const Vec3 edgeMiddle = times(0.5, plus(carbon(i), carbon(i + 1)));
            // A ring tube is 2 long and its middle lies within 0.11 of an edge middle, which
            // admits the 0.1 offset with slack; C-H tubes are 1.2 long, so they never count.
            if (distance(middle, edgeMiddle) < 0.11 && std::abs(tube.args[2] - 2.0) < tolerance) {
                ++tubesOnEdge[i];
                // Apart from the single bonds, no tube lies on the segment itself.
                EXPECT_NEAR(distance(middle, edgeMiddle), i % 2 == 0 ? 0.0 : 0.1, tolerance) << "edge " << i;
            }
        }
    }
    const int expected[6] = {1, 2, 1, 2, 1, 2};  // C0C1, C1C2, C2C3, C3C4, C4C5, C5C0
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(tubesOnEdge[i], expected[i]) << "edge C" << i << "-C" << (i + 1) % 6;
    }
}

TEST_F(MoleculeTest, DrawsEachAtomWithItsBondsBeforeTheNext)
{
    // One letter per call: C or H by sphere radius, = for a 2.0-long ring tube, - for a 1.2-long
    // C-H tube.
    std::string order;
    for (const auto& call : drawn()) {
        if (call.name == "glutSolidSphere") {
            order += call.args[0] == 0.5 ? 'C' : 'H';
        } else if (call.name == "gluCylinder") {
            order += call.args[2] == 2.0 ? '=' : '-';
        }
    }
    // Per atom: carbon, ring tube(s), C-H tube, hydrogen.
    EXPECT_EQ(order, "C=-H" "C==-H" "C=-H" "C==-H" "C=-H" "C==-H");
}

TEST_F(MoleculeTest, LeavesTheStackAsFoundAndUsesFiveLevelsAtMost)
{
    // Start from a non-trivial matrix one level up, as display does.
    glPushMatrix();
    // Translation, an oblique turn and a 3.5 scale give a matrix that an unbalanced push or pop or
    // a stray load inside the model would change.
    glTranslatef(1.0f, -2.0f, -20.0f);
    glRotatef(33.0f, 0.3f, 0.4f, 0.5f);
    glScalef(3.5f, 3.5f, 3.5f);
    const Matrix before = currentModelview();
    const int depth = modelviewDepth();

    const auto log = drawn();

    EXPECT_EQ(modelviewDepth(), depth);
    EXPECT_EQ(currentModelview(), before);
    // Starts at the entry depth and takes the largest stackDepth of any call; pushes are recorded
    // after pushing, so the deepest level counts.
    int deepest = depth;
    for (const auto& call : log) {
        deepest = std::max(deepest, call.stackDepth);
    }
    EXPECT_EQ(deepest - depth, 5);
    // Equal push and pop counts, with the depth unchanged, show every push is undone inside the
    // model.
    EXPECT_EQ(calls::named(log, "glPushMatrix").size(), 40u);
    EXPECT_EQ(calls::named(log, "glPopMatrix").size(), 40u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Undoes this test's own push, returning the stack to one level.
    glPopMatrix();
}

TEST_F(MoleculeTest, MakesAndDeletesOneFilledQuadricPerTube)
{
    const auto log = drawn();
    const auto made = calls::named(log, "gluNewQuadric");
    const auto deleted = calls::named(log, "gluDeleteQuadric");
    ASSERT_EQ(made.size(), 15u);
    ASSERT_EQ(deleted.size(), 15u);

    // Each tube: new quadric, fill style, the cylinder, delete, in that order.
    const void* live = nullptr;
    int tubes = 0;
    // Tracks the one live quadric: each must be made while none is alive, and each style call,
    // cylinder and delete must name that same quadric.
    for (const auto& call : log) {
        if (call.name == "gluNewQuadric") {
            EXPECT_EQ(live, nullptr) << "a quadric was still alive when the next was made";
            // Stops the test on a null quadric, since the checks that follow compare calls against
            // it.
            ASSERT_NE(call.object, nullptr);
            live = call.object;
        } else if (call.name == "gluQuadricDrawStyle") {
            EXPECT_EQ(call.object, live);
            EXPECT_EQ(call.args[0], GLU_FILL);
        } else if (call.name == "gluCylinder") {
            EXPECT_EQ(call.object, live);
            ++tubes;
        } else if (call.name == "gluDeleteQuadric") {
            EXPECT_EQ(call.object, live);
            live = nullptr;
        }
    }
    EXPECT_EQ(live, nullptr) << "a quadric is left after the model";
    EXPECT_EQ(tubes, 15);
    EXPECT_EQ(calls::named(log, "gluQuadricDrawStyle").size(), 15u);
}

struct BondCase {
    double length;
    double radius;
    int slices;
    int stacks;
};

// gtest prints the parameter with this when a case fails.
std::ostream& operator<<(std::ostream& out, const BondCase& b) { return out << "length " << b.length; }

// Inherits MoleculeTest's identity modelview, so drawBond's placement is read in its own frame.
class BondTest : public MoleculeTest, public ::testing::WithParamInterface<BondCase> {};

TEST_P(BondTest, SpansTheYAxisCentredOnTheOrigin)
{
    const BondCase bond = GetParam();
    const Matrix before = currentModelview();
    const int depth = modelviewDepth();

    calls::start();
    drawBond(bond.length, bond.radius, bond.slices, bond.stacks);
    const auto log = calls::stop();

    const auto tubes = calls::named(log, "gluCylinder");
    ASSERT_EQ(tubes.size(), 1u);
    // The tube's z axis is turned onto -Y and centred: for length 2 the base lands at (0, 1, 0)
    // and the top at (0, -1, 0).
    const Vec3 base = transformPoint(tubes[0].modelview, {0, 0, 0});
    const Vec3 top = transformPoint(tubes[0].modelview, {0, 0, bond.length});
    EXPECT_LT(distance(base, {0, +bond.length / 2, 0}), tolerance);
    EXPECT_LT(distance(top, {0, -bond.length / 2, 0}), tolerance);
    EXPECT_EQ(tubes[0].args, (std::vector<double>{bond.radius, bond.radius, bond.length, double(bond.slices),
                                                  double(bond.stacks)}));
    // One push around the cylinder, so it is recorded one level above the entry depth.
    EXPECT_EQ(tubes[0].stackDepth, depth + 1);
    EXPECT_EQ(modelviewDepth(), depth);
    EXPECT_EQ(currentModelview(), before);
}

// Ring and C-H bond sizes, plus an unrelated size and tessellation to show every value reaches
// gluCylinder unchanged.
INSTANTIATE_TEST_SUITE_P(Tubes, BondTest,
                         ::testing::Values(BondCase{2.0, 0.05, 20, 20}, BondCase{1.2, 0.05, 20, 20},
                                           BondCase{0.7, 0.3, 5, 3}));

TEST_F(MoleculeTest, UnlitItShowsTheCurrentColourAndChangesNoState)
{
    // An 8 by 8 unit square on the 300-pixel window: 300 / 8 = 37.5 pixels per unit, so x = 2 maps
    // to pixel 150 + 75 = 225.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-4, 4, -4, 4, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    // No initRendering in this fixture, so lighting is off and the green current colour fills
    // every drawn fragment.
    glColor3f(0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    GLfloat colourBefore[4];
    glGetFloatv(GL_CURRENT_COLOR, colourBefore);
    drawMolecule();

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    // drawMolecule enables none of these itself and leaves them as it found them.
    for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_NORMALIZE, GL_CULL_FACE, GL_COLOR_MATERIAL}) {
        EXPECT_FALSE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
    }
    GLfloat colourAfter[4];
    glGetFloatv(GL_CURRENT_COLOR, colourAfter);
    EXPECT_EQ(std::vector<GLfloat>(colourAfter, colourAfter + 4), std::vector<GLfloat>(colourBefore, colourBefore + 4));

    calls::Frame frame;
    frame.width = frame.height = 300;
    frame.rgb.resize(300 * 300 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Drawing went to the back buffer of this double-buffered window and no swap follows, so that
    // is where the image is.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 300, 300, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());

    // With lighting, blending and smoothing off, each pixel is either the black clear colour or
    // exactly green.
    EXPECT_TRUE(everyPixel(frame, 0, 0, 300, 300, "black or pure green", [](Rgb c) {
        return isBlack(c) || (c.r == 0 && c.g == 255 && c.b == 0);
    }));
    // 37.5 pixels per model unit: C0 at the right, the ring's centre empty.
    EXPECT_TRUE(pixelNear(frame, 150 + 75, 150, {0, 255, 0}, 0));
    EXPECT_TRUE(pixelNear(frame, 150, 150, {0, 0, 0}, 0));
}

}  // namespace
