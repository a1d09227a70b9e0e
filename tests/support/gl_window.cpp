/*
 * Gives each test a fresh 300 x 300 double-buffered RGB window with a depth buffer, current from
 * its creation and destroyed in TearDown; glutInit runs once per process.
 */
#include "support/gl_window.h"

#include <GL/glut.h>

namespace {

void ignoreDisplay() {}

}  // namespace

void GlWindowTest::SetUp()
{
    static bool initialised = false;
    if (!initialised) {
        int argc = 1;
        char name[] = "benzene-tests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        initialised = true;
    }
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutInitWindowPosition(50, 50);
    window_ = glutCreateWindow("benzene tests");
    glutDisplayFunc(ignoreDisplay);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

void GlWindowTest::TearDown()
{
    glutDestroyWindow(window_);
}
