// The one-time GL state: material, light colours, switches and depth test,
// read back from a fresh context after initRendering.

#include "render/lighting.h"
#include "support/gl_window.h"

#include <GL/gl.h>

#include <vector>

namespace {

// Fills four slots with -1 before the query, so any slot GL does not write shows up as -1, then
// keeps only count values; GL_SHININESS writes a single value, so it is read with a count of 1.
std::vector<float> materialOf(GLenum face, GLenum pname, int count)
{
    std::vector<float> v(4, -1.0f);
    glGetMaterialfv(face, pname, v.data());
    v.resize(count);
    return v;
}

// Always returns four values; every parameter queried through it here is a four-component colour.
std::vector<float> lightOf(GLenum light, GLenum pname)
{
    std::vector<float> v(4, -1.0f);
    glGetLightfv(light, pname, v.data());
    return v;
}

using Values = std::vector<float>;

class LightingTest : public GlWindowTest {
protected:
    // initRendering runs after the base SetUp because it needs the new window's context to be
    // current; each test then reads state set on a fresh context.
    void SetUp() override
    {
        GlWindowTest::SetUp();
        initRendering();
    }
};

TEST_F(LightingTest, MaterialHasAWhiteHighlightOnFrontFacesOnly)
{
    EXPECT_EQ(materialOf(GL_FRONT, GL_SPECULAR, 4), (Values{1, 1, 1, 1}));
    EXPECT_EQ(materialOf(GL_FRONT, GL_SHININESS, 1), (Values{50}));
    // The rest keeps OpenGL's initial values.
    EXPECT_EQ(materialOf(GL_FRONT, GL_AMBIENT, 4), (Values{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(materialOf(GL_FRONT, GL_DIFFUSE, 4), (Values{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_EQ(materialOf(GL_FRONT, GL_EMISSION, 4), (Values{0, 0, 0, 1}));
    // The back face must still hold GL's initial specular and shininess, so a material set on both
    // faces would fail here.
    EXPECT_EQ(materialOf(GL_BACK, GL_SPECULAR, 4), (Values{0, 0, 0, 1}));
    EXPECT_EQ(materialOf(GL_BACK, GL_SHININESS, 1), (Values{0}));
}

TEST_F(LightingTest, RedYellowAndBlueLightsWithHighlightsFromRedAlone)
{
    struct {
        GLenum light;
        Values diffuse;
        Values specular;
    } const table[] = {
        {GL_LIGHT0, {1, 0, 0, 1}, {1, 1, 1, 1}},
        {GL_LIGHT1, {1, 1, 0, 1}, {0, 0, 0, 1}},
        {GL_LIGHT2, {0, 0, 1, 1}, {0, 0, 0, 1}},
    };
    for (const auto& row : table) {
        // Light enums are consecutive, so row.light - GL_LIGHT0 gives the index 0, 1 or 2.
        SCOPED_TRACE("light " + std::to_string(row.light - GL_LIGHT0));
        EXPECT_EQ(lightOf(row.light, GL_DIFFUSE), row.diffuse);
        EXPECT_EQ(lightOf(row.light, GL_SPECULAR), row.specular);
        // Each light keeps GL's initial black ambient, so ambient light comes only from the light
        // model.
        EXPECT_EQ(lightOf(row.light, GL_AMBIENT), (Values{0, 0, 0, 1}));
        EXPECT_TRUE(glIsEnabled(row.light));
    }
    // GL_LIGHT3, the next light after the table, shows no fourth light was switched on.
    EXPECT_FALSE(glIsEnabled(GL_LIGHT3));
}

TEST_F(LightingTest, SwitchesLightingDepthTestAndNormalisationOn)
{
    for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_NORMALIZE, GL_AUTO_NORMAL}) {
        EXPECT_TRUE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
    }
    // With colour material off, glColor calls cannot change the lit material.
    for (GLenum cap : {GL_COLOR_MATERIAL, GL_CULL_FACE, GL_BLEND, GL_FOG, GL_TEXTURE_2D}) {
        EXPECT_FALSE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
    }
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
}

TEST_F(LightingTest, LeavesTheInitialValuesTheLookRestsOn)
{
    Values v(4);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, v.data());
    EXPECT_EQ(v, (Values{0.2f, 0.2f, 0.2f, 1}));
    glGetFloatv(GL_COLOR_CLEAR_VALUE, v.data());
    EXPECT_EQ(v, (Values{0, 0, 0, 0}));
    GLint value = -1;
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &value);
    EXPECT_EQ(value, GL_FALSE);
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &value);
    EXPECT_EQ(value, GL_FALSE);
    glGetIntegerv(GL_SHADE_MODEL, &value);
    EXPECT_EQ(value, GL_SMOOTH);
    // initRendering and the queries above must leave no pending GL error.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
