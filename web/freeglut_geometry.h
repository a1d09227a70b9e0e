/* Included ahead of freeglut's own sources for the page.
 *
 * Freeglut draws its shapes through vertex arrays when GL_VERSION_1_1 is
 * defined; Emscripten's emulation of glDrawElements draws those garbled.
 * Without GL_VERSION_1_1 the same code takes its glBegin/glEnd path, which
 * the emulation draws right. EGL's header first sends freeglut's internal
 * headers down their EGL branch, which needs no GLX. */
#include <GL/gl.h>
#include <EGL/egl.h>
#undef GL_VERSION_1_1
