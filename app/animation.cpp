#include "app/animation.h"

#include "app/orientation.h"

#include <GL/glut.h>

#include <cmath>
#include <cstdlib>

namespace {

// Adds step to angle in double precision and stores the result in [0, 360).
// Left unbounded, a float angle would grow until the step is smaller than
// half the gap between neighbouring floats and the tumble would freeze; the
// wrap turns the model exactly as far, so the picture is the same.
void turn(float& angle, double step)
{
    double turned = std::fmod(static_cast<double>(angle) + step, 360.0);
    if (turned < 0.0) {
        turned += 360.0;
    }
    angle = static_cast<float>(turned);
    if (angle >= 360.0f) {  // just under 360 can round up to it
        angle = 0.0f;
    }
}

}  // namespace

void idle()
{
    const float stepX = 0.4256f;
    const float stepY = 0.6117f;
    const float stepZ = 0.4174f;
    const int jitterModulus = 1000;
    const double jitterDivisor = 1000.0;

    const double jitter = (std::rand() % jitterModulus) / jitterDivisor;
    turn(angleX, stepX + jitter);
    turn(angleY, stepY);
    turn(angleZ, stepZ);
    glutPostRedisplay();
}

void specialKey(int key, int /*x*/, int /*y*/)
{
    const double degree = 1.0;

    switch (key) {
    case GLUT_KEY_LEFT:      turn(angleY, +degree); break;
    case GLUT_KEY_UP:        turn(angleX, +degree); break;
    case GLUT_KEY_RIGHT:     turn(angleY, -degree); break;
    case GLUT_KEY_DOWN:      turn(angleX, -degree); break;
    case GLUT_KEY_PAGE_UP:   turn(angleZ, +degree); break;
    case GLUT_KEY_PAGE_DOWN: turn(angleZ, -degree); break;
    default:                 return;  // no change, no redisplay
    }
    glutPostRedisplay();
}
