// The tumble and the keys: how idle and specialKey move the three angles and
// when they ask for a redisplay.

#include "app/animation.h"
#include "app/keyboard.h"
#include "app/orientation.h"
#include "support/gl_calls.h"
#include "support/gl_window.h"

#include <GL/glut.h>

#include <cmath>
#include <cstdlib>

namespace {

// Copies of idle's step constants; the expected values below are built from them, so the two must
// change together.
const float stepX = 0.4256f;
const float stepY = 0.6117f;
const float stepZ = 0.4174f;

// A snapshot of the three shared angles, read by now and written back by setAngles.
struct Angles {
    float x, y, z;
};

Angles now() { return {angleX, angleY, angleZ}; }

void setAngles(Angles a)
{
    angleX = a.x;
    angleY = a.y;
    angleZ = a.z;
}

// How far an angle moved forward, read on the circle.
double advance(float from, float to)
{
    // Forward distance on the circle, in [0, 360). From 359.5 to 0.5, fmod gives -359 and adding
    // 360 gives 1, so a wrap between two readings counts as a small step.
    double d = std::fmod(double(to) - double(from), 360.0);
    return d < 0 ? d + 360.0 : d;
}

class AnimationTest : public GlWindowTest {
protected:
    // Every test starts from orientation zero, after the window fixture's own setup.
    void SetUp() override
    {
        GlWindowTest::SetUp();
        setAngles({0, 0, 0});
    }
};

TEST_F(AnimationTest, FirstIdleStepIsExact)
{
    const long randBefore = calls::randCalls();
    const int redisplays = calls::redisplays();
    idle();
    const int r = calls::lastRand();

    EXPECT_EQ(calls::randCalls(), randBefore + 1);
    // Follows idle's arithmetic: the float step widened to double, plus r % 1000 / 1000, rounded
    // once to float. For example, r = 12345 gives 0.345 and an angle of about 0.7706.
    EXPECT_EQ(angleX, float(double(stepX) + (r % 1000) / 1000.0));
    EXPECT_EQ(angleY, stepY);
    EXPECT_EQ(angleZ, stepZ);
    EXPECT_EQ(calls::redisplays(), redisplays + 1);

    // Only when nothing earlier has drawn from rand: an unseeded C library sequence is the one
    // seed 1 gives, so rand after srand(1) repeats what idle drew.
    if (randBefore == 0) {  // the process's first draw: the unseeded sequence
        std::srand(1);
        EXPECT_EQ(r, std::rand());
    }
}

TEST_F(AnimationTest, JitterRunsFromNothingToNineHundredNinetyNineThousandths)
{
    // Walk the C library's own sequence until it gives each extreme.
    struct Extreme {
        int remainder;
        double jitter;
        bool seen = false;
    } extremes[] = {{0, 0.0}, {999, 0.999}};

    // Ends as soon as both remainders have appeared, or after 200000 calls; X is reset to 100 each
    // time so that the expected value has a known base.
    for (int calls = 0; calls < 200000 && !(extremes[0].seen && extremes[1].seen); ++calls) {
        setAngles({100.0f, 0.0f, 0.0f});
        idle();
        for (auto& e : extremes) {
            if (calls::lastRand() % 1000 == e.remainder) {
                // The exact float of 100 + (step + jitter), summed in double and rounded once, as
                // turn does it.
                EXPECT_EQ(angleX, float(100.0 + (double(stepX) + e.jitter))) << "r = " << calls::lastRand();
                e.seen = true;
            }
        }
    }
    EXPECT_TRUE(extremes[0].seen && extremes[1].seen) << "rand gave neither a multiple of 1000 nor one below";
}

TEST_F(AnimationTest, KeepsTumblingLongAfterAFloatWouldHaveStalled)
{
    // Unbounded, angleZ would freeze at 2^23 degrees, angleY at 2^24 and
    // angleX at 2^25: some 20, 27 and 36 million steps. Go past all three.
    const long steps = 40'000'000;
    for (long k = 0; k < steps; ++k) {
        idle();
    }
    // 1000 checked steps follow; the 1e-4 tolerance covers float rounding below 360, where
    // neighbouring floats lie about 3e-5 apart.
    for (int k = 0; k < 1000; ++k) {
        const Angles before = now();
        idle();
        const double jitter = (calls::lastRand() % 1000) / 1000.0;
        ASSERT_NEAR(advance(before.x, angleX), double(stepX) + jitter, 1e-4) << "after " << steps + k << " steps";
        ASSERT_NEAR(advance(before.y, angleY), double(stepY), 1e-4);
        ASSERT_NEAR(advance(before.z, angleZ), double(stepZ), 1e-4);
        for (float a : {angleX, angleY, angleZ}) {
            ASSERT_GE(a, 0.0f);
            ASSERT_LT(a, 360.0f);
        }
    }
}

TEST_F(AnimationTest, AnglesWrapPast360IntoTheSameTurn)
{
    // angleY passes 360 at the 589th step; it comes back just above 0.
    double unwrapped = 0.0;
    // Repeats idle's Y sums without the wrap, rounding each to float as idle stores it: 588 steps
    // of about 0.6117 reach some 359.7, and the 589th about 360.3.
    for (int k = 1; k <= 589; ++k) {
        idle();
        unwrapped = float(unwrapped + double(stepY));
    }
    EXPECT_GT(unwrapped, 360.0);
    EXPECT_NEAR(angleY, unwrapped - 360.0, 1e-3);
}

// One key press: the key, the angles before it and the angles expected after it.
struct KeyCase {
    const char* name;
    int key;
    Angles start;
    Angles end;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }

class SpecialKeyTest : public AnimationTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SpecialKeyTest, TurnsOneAxisByOneDegreeAndRedisplays)
{
    const KeyCase c = GetParam();
    setAngles(c.start);
    const int redisplays = calls::redisplays();

    specialKey(c.key, 123, -45);

    EXPECT_FLOAT_EQ(angleX, c.end.x);
    EXPECT_FLOAT_EQ(angleY, c.end.y);
    EXPECT_FLOAT_EQ(angleZ, c.end.z);
    EXPECT_EQ(calls::redisplays(), redisplays + 1);
}

// The last three cases cross 0 or 360 in each direction and expect a result in [0, 360): 0 - 1
// gives 359 and 359.5 + 1 gives 0.5. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpecialKeyTest,
    ::testing::Values(KeyCase{"LeftAddsToY", GLUT_KEY_LEFT, {10, 20, 30}, {10, 21, 30}},
                      KeyCase{"UpAddsToX", GLUT_KEY_UP, {10, 20, 30}, {11, 20, 30}},
                      KeyCase{"RightTakesFromY", GLUT_KEY_RIGHT, {10, 20, 30}, {10, 19, 30}},
                      KeyCase{"DownTakesFromX", GLUT_KEY_DOWN, {10, 20, 30}, {9, 20, 30}},
                      KeyCase{"PageUpAddsToZ", GLUT_KEY_PAGE_UP, {10, 20, 30}, {10, 20, 31}},
                      KeyCase{"PageDownTakesFromZ", GLUT_KEY_PAGE_DOWN, {10, 20, 30}, {10, 20, 29}},
                      KeyCase{"RightFromZeroWrapsBelow360", GLUT_KEY_RIGHT, {0, 0, 0}, {0, 359, 0}},
                      KeyCase{"DownFromHalfWrapsBelow360", GLUT_KEY_DOWN, {0.5f, 0, 0}, {359.5f, 0, 0}},
                      KeyCase{"PageUpPast360Wraps", GLUT_KEY_PAGE_UP, {0, 0, 359.5f}, {0, 0, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, OtherSpecialKeysChangeNothingAndPostNoRedisplay)
{
    setAngles({10, 20, 30});
    const int redisplays = calls::redisplays();
    // Codes other than the six handled ones, with negative and character values among them; each
    // must leave the angles as they were.
    const int ignored[] = {GLUT_KEY_F1, GLUT_KEY_F5, GLUT_KEY_F12, GLUT_KEY_HOME, GLUT_KEY_END, GLUT_KEY_INSERT,
                           0, 99, 106, 107, 112, 255, -1, 27};
    for (int key : ignored) {
        specialKey(key, 0, 0);
        EXPECT_EQ(angleX, 10.0f) << "key " << key;
        EXPECT_EQ(angleY, 20.0f) << "key " << key;
        EXPECT_EQ(angleZ, 30.0f) << "key " << key;
    }
    // Checked once, after every key: a redisplay from any of them would raise the count.
    EXPECT_EQ(calls::redisplays(), redisplays);
}

TEST_F(AnimationTest, CharacterKeysOtherThanEscChangeNothingAndPostNoRedisplay)
{
    setAngles({10, 20, 30});
    const int redisplays = calls::redisplays();
    for (int key = 0; key < 256; ++key) {
        // Esc is left out because keyboard would end the test process on it.
        if (key != 27) {
            keyboard(static_cast<unsigned char>(key), 10, 10);
        }
    }
    EXPECT_EQ(angleX, 10.0f);
    EXPECT_EQ(angleY, 20.0f);
    EXPECT_EQ(angleZ, 30.0f);
    EXPECT_EQ(calls::redisplays(), redisplays);
}

}  // namespace
