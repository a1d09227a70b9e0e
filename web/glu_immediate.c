/* The three immediate-mode calls of GLU's quadric code, as Emscripten's
 * emulation needs them (see glu_immediate.h). */
#include <GL/gl.h>

static GLfloat normal[3] = {0.0f, 0.0f, 1.0f};  /* OpenGL's initial normal */

void gluWebBegin(GLenum mode)
{
    /* A quad strip's vertices, taken as a triangle strip, cover the same
     * quads with two triangles each, facing the same way. */
    glBegin(mode == GL_QUAD_STRIP ? GL_TRIANGLE_STRIP : mode);
}

void gluWebNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

void gluWebVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    glNormal3fv(normal);
    glVertex3f(x, y, z);
}
