// Hooks for the test page, linked into a test build of the page's program
// only: hold the tumble still, set a pose, read the angles, and draw one
// frame and read it back.
#include "app/orientation.h"
#include "render/view.h"

#include <GL/glut.h>

extern "C" {

void holdStill()
{
    glutIdleFunc(nullptr);
}

void setPose(float x, float y, float z)
{
    angleX = x;
    angleY = y;
    angleZ = z;
    glutPostRedisplay();
}

// Leaves an OpenGL error pending, for the next frame to report.
void raiseGlError()
{
    glDepthFunc(GL_NONE);  // not a comparison: GL_INVALID_ENUM, no change
}

// The angle about one axis: 0 for X, 1 for Y, 2 for Z.
float angleOf(int axis)
{
    return axis == 0 ? angleX : axis == 1 ? angleY : angleZ;
}

// Draws a frame at the current pose and returns its RGBA pixels, bottom row
// first. The page's drawing buffer still holds the frame until control goes
// back to the browser, so it is read right away.
const unsigned char* snapshot()
{
    const int size = 300;
    static unsigned char pixels[size * size * 4];
    display();
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return pixels;
}

}
