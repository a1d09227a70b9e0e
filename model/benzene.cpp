#include "model/benzene.h"

#include <GL/glut.h>
#include <GL/glu.h>

void drawBond(double length, double radius, int slices, int stacks)
{
    glPushMatrix();
    // GLU builds the cylinder along its own +Z from z = 0; turn it onto the
    // Y axis and centre it on the origin.
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, 0.0f, static_cast<GLfloat>(-0.5 * length));

    GLUquadric* tube = gluNewQuadric();
    if (tube != nullptr) {  // out of memory: leave this tube out, keep going
        gluQuadricDrawStyle(tube, GLU_FILL);
        gluCylinder(tube, radius, radius, length, slices, stacks);
        gluDeleteQuadric(tube);
    }
    glPopMatrix();
}

void drawMolecule()
{
    const int atoms = 6;
    const double degreesPerAtom = 60.0;
    const GLfloat ringRadius = 2.0f;
    const GLfloat bondTurn = 30.0f;          // atom frame -> bond frame
    const GLfloat halfRingBond = 1.0f;       // bond frame: along the edge
    const GLfloat doubleBondOffset = 0.1f;   // bond frame: along the outward normal
    const GLfloat halfHydrogenBond = 0.6f;
    const GLfloat hydrogenBondTurn = 90.0f;

    const double carbonRadius = 0.5;
    const double hydrogenRadius = 0.25;
    const int sphereDivisions = 36;

    const double ringBondLength = 2.0;
    const double hydrogenBondLength = 1.2;
    const double tubeRadius = 0.05;
    const int tubeDivisions = 20;

    glPushMatrix();
    for (int i = 0; i < atoms; ++i) {
        glPushMatrix();
        glRotatef(static_cast<GLfloat>(i * degreesPerAtom), 0.0f, 0.0f, 1.0f);
        glTranslatef(ringRadius, 0.0f, 0.0f);
        glutSolidSphere(carbonRadius, sphereDivisions, sphereDivisions);

        // Ring bond i, from carbon i to carbon i + 1: double for odd i.
        glPushMatrix();
        glRotatef(bondTurn, 0.0f, 0.0f, 1.0f);
        if ((i & 1) == 0) {
            glTranslatef(0.0f, halfRingBond, 0.0f);
            drawBond(ringBondLength, tubeRadius, tubeDivisions, tubeDivisions);
        } else {
            glPushMatrix();
            glTranslatef(doubleBondOffset, halfRingBond, 0.0f);
            drawBond(ringBondLength, tubeRadius, tubeDivisions, tubeDivisions);
            glPopMatrix();
            glPushMatrix();
            glTranslatef(-doubleBondOffset, halfRingBond, 0.0f);
            drawBond(ringBondLength, tubeRadius, tubeDivisions, tubeDivisions);
            glPopMatrix();
        }
        glPopMatrix();

        // Carbon-hydrogen bond and hydrogen i, outward along the atom's ray.
        glTranslatef(halfHydrogenBond, 0.0f, 0.0f);
        glPushMatrix();
        glRotatef(hydrogenBondTurn, 0.0f, 0.0f, 1.0f);
        drawBond(hydrogenBondLength, tubeRadius, tubeDivisions, tubeDivisions);
        glPopMatrix();
        glTranslatef(halfHydrogenBond, 0.0f, 0.0f);
        glutSolidSphere(hydrogenRadius, sphereDivisions, sphereDivisions);

        glPopMatrix();
    }
    glPopMatrix();
}
