/* Included ahead of GLU's quadric source for the page.
 *
 * GLU draws the side of a cylinder as a quad strip, with one normal for each
 * pair of vertices. Emscripten's immediate-mode emulation aborts on quad
 * strips and takes a normal only with the vertex it comes with. These three
 * calls of GLU's go through glu_immediate.c instead, which draws the same
 * strip as a triangle strip and gives every vertex the current normal. */
#include <GL/gl.h>

void gluWebBegin(GLenum mode);
void gluWebNormal3f(GLfloat x, GLfloat y, GLfloat z);
void gluWebVertex3f(GLfloat x, GLfloat y, GLfloat z);

#define glBegin gluWebBegin
#define glNormal3f gluWebNormal3f
#define glVertex3f gluWebVertex3f
