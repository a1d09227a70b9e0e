#include "render/view.h"

#include "app/orientation.h"
#include "model/benzene.h"

#include <GL/glut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// width / height as a floating-point quotient: 300 x 400 gives 0.75, not 0.
// A height of 0 (a window shrunk to nothing) gives what IEEE division would,
// an infinite aspect, or NaN when the width is 0 too, without dividing by
// zero; nothing is visible then and the next resize restores the view.
double aspectOf(int width, int height)
{
    if (height != 0) {
        return static_cast<double>(width) / static_cast<double>(height);
    }
    if (width == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::copysign(std::numeric_limits<double>::infinity(), static_cast<double>(width));
}

}  // namespace

void reshape(int width, int height)
{
    const double fieldOfView = 80.0;
    const double nearPlane = 1.0;
    const double farPlane = 40.0;

    glViewport(0, 0, width, height);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, aspectOf(width, height), nearPlane, farPlane);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 20.0,   // eye
              0.0, 0.0, 0.0,    // centre
              0.0, 1.0, 0.0);   // up
}

void display()
{
    // Directional (w = 0), placed under the camera alone so that they stay
    // fixed to the viewer while the model turns.
    static const GLfloat upperRight[] = {1.0f, 1.0f, 1.0f, 0.0f};
    static const GLfloat upperLeft[] = {-1.0f, 1.0f, 1.0f, 0.0f};
    static const GLfloat lowerRight[] = {1.0f, -1.0f, 1.0f, 0.0f};
    const GLfloat modelScale = 3.5f;

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glLightfv(GL_LIGHT0, GL_POSITION, upperRight);
    glLightfv(GL_LIGHT1, GL_POSITION, upperLeft);
    glLightfv(GL_LIGHT2, GL_POSITION, lowerRight);

    glPushMatrix();
    glRotatef(angleX, 1.0f, 0.0f, 0.0f);
    glRotatef(angleY, 0.0f, 1.0f, 0.0f);
    glRotatef(angleZ, 0.0f, 0.0f, 1.0f);
    glScalef(modelScale, modelScale, modelScale);
    drawMolecule();
    glPopMatrix();

    glFlush();
    glutSwapBuffers();

    // One query per frame, after the frame is shown; drawing goes on anyway.
    if (glGetError() != GL_NO_ERROR) {
        std::printf("Erreur OpenGL\n");
    }
}
