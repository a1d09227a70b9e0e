// A whole frame at orientation zero, drawn by Mesa and read back pixel by
// pixel: where the molecule is and how the lights colour it.

#include "app/orientation.h"
#include "render/lighting.h"
#include "render/view.h"
#include "support/gl_calls.h"
#include "support/gl_window.h"
#include "support/probes.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

// Per-vertex colour that the lights and material give a unit eye-space normal:
// ambient floor 0.2 x 0.2, each light's diffuse at 0.8, and light 0's white
// highlight with exponent 50 for a viewer at infinity.
Rgb lit(Vec3 n)
{
    const Vec3 lights[3] = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}};
    const double colour[3][3] = {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}};
    double channel[3] = {0.04, 0.04, 0.04};
    for (int l = 0; l < 3; ++l) {
        const double length = std::sqrt(3.0);
        const Vec3 d{lights[l].x / length, lights[l].y / length, lights[l].z / length};
        const double diffuse = n.x * d.x + n.y * d.y + n.z * d.z;
        if (diffuse <= 0) {
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            channel[c] += 0.8 * colour[l][c] * diffuse;
        }
        if (l == 0) {
            Vec3 h{d.x, d.y, d.z + 1.0};
            const double hl = std::sqrt(h.x * h.x + h.y * h.y + h.z * h.z);
            const double specular = std::max(0.0, (n.x * h.x + n.y * h.y + n.z * h.z) / hl);
            for (double& value : channel) {
                value += std::pow(specular, 50.0);
            }
        }
    }
    auto byte = [](double v) { return int(std::lround(std::min(v, 1.0) * 255.0)); };
    return {byte(channel[0]), byte(channel[1]), byte(channel[2])};
}

class FrameTest : public GlWindowTest {
protected:
    void SetUp() override
    {
        GlWindowTest::SetUp();
        initRendering();
        reshape(300, 300);
        angleX = angleY = angleZ = 0.0f;
        calls::captureFrames(true);
        calls::start();
        display();
        log_ = calls::stop();
        calls::captureFrames(false);
    }

    // Window position of a point given in the frame of a recorded call.
    Vec3 windowOf(const RecordedCall& call, Vec3 p)
    {
        GLdouble modelview[16], projection[16], x, y, z;
        GLint viewport[4];
        for (int k = 0; k < 16; ++k) {
            modelview[k] = call.modelview[k];
        }
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        gluProject(p.x, p.y, p.z, modelview, projection, viewport, &x, &y, &z);
        return {x, y, z};
    }

    // Lit spans met going up column x from row y0 to row y1.
    int litRunsInColumn(int x, int y0, int y1)
    {
        int runs = 0;
        bool inRun = false;
        for (int y = y0; y <= y1; ++y) {
            const bool on = !isBlack(pixelAt(calls::frame(), x, y));
            runs += on && !inRun;
            inRun = on;
        }
        return runs;
    }

    std::vector<RecordedCall> log_;
};

TEST_F(FrameTest, BackgroundIsBlackAroundTheMolecule)
{
    const auto& frame = calls::frame();
    ASSERT_EQ(frame.width, 300);
    ASSERT_EQ(frame.height, 300);
    // The model reaches 3.45 x 3.5 scene units from the centre, about 108
    // pixels: a border of 30 pixels stays empty.
    const auto black = [](Rgb c) { return isBlack(c); };
    EXPECT_TRUE(everyPixel(frame, 0, 0, 300, 30, "black", black));
    EXPECT_TRUE(everyPixel(frame, 0, 270, 300, 300, "black", black));
    EXPECT_TRUE(everyPixel(frame, 0, 0, 30, 300, "black", black));
    EXPECT_TRUE(everyPixel(frame, 270, 0, 300, 300, "black", black));
    EXPECT_TRUE(pixelNear(frame, 150, 150, {0, 0, 0}, 0)) << "the ring's centre is empty";
}

TEST_F(FrameTest, CarbonZeroIsAtTheRightAndTheDoubleBondC1C2AcrossTheTop)
{
    const auto& frame = calls::frame();
    // Carbon 0 at model (2, 0) lands right of the centre on the middle row;
    // at the top of the ring, where a 30-degree turn would put a carbon,
    // there is nothing.
    const Vec3 c0 = windowOf(calls::named(log_, "glutSolidSphere")[0], {0, 0, 0});
    EXPECT_GT(c0.x, 200);
    EXPECT_NEAR(c0.y, 150, 0.5);
    EXPECT_FALSE(isBlack(pixelAt(frame, int(c0.x), 150))) << "no carbon at the right";
    EXPECT_TRUE(pixelNear(frame, 150, 150 + int(c0.x - 150), {0, 0, 0}, 0)) << "something at the top";

    // Up the middle column: two tubes across the top, one across the bottom.
    EXPECT_EQ(litRunsInColumn(150, 180, 240), 2) << "the top edge C1-C2 is not a double bond";
    EXPECT_EQ(litRunsInColumn(150, 60, 120), 1) << "the bottom edge C4-C5 is not a single bond";
}

TEST_F(FrameTest, AFaceOnCarbonHasTheColourOfTheLightingEquation)
{
    // The pole of carbon 0 faces the viewer: its normal is (0, 0, 1) in eye
    // coordinates and the lights reach it at equal angles.
    const auto spheres = calls::named(log_, "glutSolidSphere");
    ASSERT_EQ(spheres.size(), 12u);
    const Vec3 pole = windowOf(spheres[0], {0, 0, 0.5});
    // Smooth shading makes the colour a ramp of some 7 units per pixel here,
    // so read it at the pole itself, between the four nearest pixel centres.
    const Rgb seen = sampleBetweenPixels(calls::frame(), pole.x, pole.y);
    const Rgb expected = lit({0, 0, 1});
    const int tolerance = 3;
    EXPECT_NEAR(seen.r, expected.r, tolerance) << "expected " << describe(expected) << ", observed " << describe(seen);
    EXPECT_NEAR(seen.g, expected.g, tolerance) << "expected " << describe(expected) << ", observed " << describe(seen);
    EXPECT_NEAR(seen.b, expected.b, tolerance) << "expected " << describe(expected) << ", observed " << describe(seen);
}

}  // namespace
