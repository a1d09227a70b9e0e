/*
 * Starts the viewer. It tunes the allocator before any window exists, opens a double-buffered RGB
 * window with a depth buffer, sets the GL state once, registers the callbacks and enters GLUT's
 * event loop.
 */
#include "app/allocator.h"
#include "app/animation.h"
#include "app/keyboard.h"
#include "render/lighting.h"
#include "render/view.h"

#include <GL/glut.h>

int main(int argc, char** argv)
{
    const int windowWidth = 300;
    const int windowHeight = 300;
    const int windowX = 50;
    const int windowY = 50;

    tuneAllocator();

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // Set after glutInit, so they win over a -geometry on the command line.
    glutInitWindowSize(windowWidth, windowHeight);
    glutInitWindowPosition(windowX, windowY);
    glutCreateWindow("Une molecule de benzene en rotation");

    // Needs the context that glutCreateWindow has just made current.
    initRendering();

    glutKeyboardFunc(keyboard);
    glutSpecialFunc(specialKey);
    glutReshapeFunc(reshape);
    glutIdleFunc(idle);
    glutDisplayFunc(display);

    glutMainLoop();
    return 0;
}
