#include "render/lighting.h"

#include <GL/gl.h>

void initRendering()
{
    static const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const GLfloat red[] = {1.0f, 0.0f, 0.0f, 1.0f};
    static const GLfloat yellow[] = {1.0f, 1.0f, 0.0f, 1.0f};
    static const GLfloat blue[] = {0.0f, 0.0f, 1.0f, 1.0f};
    static const GLfloat shininess = 50.0f;

    // One material for every atom and bond: the initial grey ambient and
    // diffuse, plus a white highlight. Only light 0 keeps its initial white
    // specular colour, so highlights come from the red light alone.
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialfv(GL_FRONT, GL_SHININESS, &shininess);

    glLightfv(GL_LIGHT0, GL_DIFFUSE, red);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, yellow);
    glLightfv(GL_LIGHT2, GL_DIFFUSE, blue);

    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHT2);

    glDepthFunc(GL_LESS);  // the initial value, stated all the same
    glEnable(GL_DEPTH_TEST);

    // The model is drawn scaled by 3.5; without this the normals would shrink
    // with it and the shading would dim to a third.
    glEnable(GL_NORMALIZE);
    glEnable(GL_AUTO_NORMAL);
}
