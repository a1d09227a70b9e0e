// The benchmark's floor: the viewer's window and frame loop with nothing
// drawn, only a clear and a buffer swap per frame.

#include <GL/glut.h>

namespace {

void clearOnly()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

void again()
{
    glutPostRedisplay();
}

}  // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("benchmark floor");
    glutDisplayFunc(clearOnly);
    glutIdleFunc(again);
    glutMainLoop();
    return 0;
}
