/*
 * Gives each wrapped GL, GLU and GLUT entry point a __wrap_ version that the linker puts in place
 * of the real one; most log the call and forward it to its __real_ counterpart. Logging goes
 * through record, which does nothing between stop and the next start, and which snapshots the
 * modelview matrix and stack depth at the moment of the call. stop hands the log to the caller and
 * named filters it by call name. The redisplay and rand counters and the frame capture at swap
 * time work whether or not recording is on.
 */
#include "support/gl_calls.h"

#include <GL/glu.h>
#include <GL/glut.h>

namespace {

bool recording = false;
std::vector<RecordedCall> logged;
int redisplayCount = 0;
int lastRandValue = 0;
long randCallCount = 0;
bool capture = false;
calls::Frame captured;

// Queries GL state, so a context must be current; the snapshot is taken before or after the real
// call depending on each wrapper's order.
void record(const char* name, std::vector<double> args, const void* object = nullptr)
{
    if (!recording) {
        return;
    }
    RecordedCall call;
    call.name = name;
    call.args = std::move(args);
    call.object = object;
    glGetFloatv(GL_MODELVIEW_MATRIX, call.modelview.data());
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &call.stackDepth);
    logged.push_back(std::move(call));
}

}  // namespace

namespace calls {

void start()
{
    logged.clear();
    recording = true;
}

std::vector<RecordedCall> stop()
{
    recording = false;
    // start clears the moved-from log before the next recording, so nothing carries over between
    // recordings.
    return std::move(logged);
}

std::vector<RecordedCall> named(const std::vector<RecordedCall>& log, const std::string& name)
{
    std::vector<RecordedCall> out;
    for (const auto& call : log) {
        if (call.name == name) {
            // Copies the matching calls, keeping their order.
            out.push_back(call);
        }
    }
    return out;
}

int redisplays() { return redisplayCount; }
int lastRand() { return lastRandValue; }
long randCalls() { return randCallCount; }
void captureFrames(bool on) { capture = on; }
const Frame& frame() { return captured; }

}  // namespace calls

extern "C" {

// With --wrap, these names resolve to the original library functions.
void __real_glutSolidSphere(double radius, GLint slices, GLint stacks);
void __real_gluCylinder(GLUquadric* q, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks);
GLUquadric* __real_gluNewQuadric(void);
void __real_gluDeleteQuadric(GLUquadric* q);
void __real_gluQuadricDrawStyle(GLUquadric* q, GLenum style);
void __real_glPushMatrix(void);
void __real_glPopMatrix(void);
void __real_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void __real_glScalef(GLfloat x, GLfloat y, GLfloat z);
void __real_glClear(GLbitfield mask);
void __real_glLightfv(GLenum light, GLenum pname, const GLfloat* params);
void __real_glFlush(void);
void __real_glutSwapBuffers(void);
GLenum __real_glGetError(void);
void __real_glutPostRedisplay(void);
int __real_rand(void);

void __wrap_glutSolidSphere(double radius, GLint slices, GLint stacks)
{
    record("glutSolidSphere", {radius, double(slices), double(stacks)});
    __real_glutSolidSphere(radius, slices, stacks);
}

void __wrap_gluCylinder(GLUquadric* q, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks)
{
    record("gluCylinder", {base, top, height, double(slices), double(stacks)}, q);
    __real_gluCylinder(q, base, top, height, slices, stacks);
}

GLUquadric* __wrap_gluNewQuadric(void)
{
    // Calls the real function first, so the new quadric's address is what the log holds.
    GLUquadric* q = __real_gluNewQuadric();
    record("gluNewQuadric", {}, q);
    return q;
}

void __wrap_gluDeleteQuadric(GLUquadric* q)
{
    record("gluDeleteQuadric", {}, q);
    __real_gluDeleteQuadric(q);
}

void __wrap_gluQuadricDrawStyle(GLUquadric* q, GLenum style)
{
    record("gluQuadricDrawStyle", {double(style)}, q);
    __real_gluQuadricDrawStyle(q, style);
}

void __wrap_glPushMatrix(void)
{
    // Pushes before recording, so stackDepth counts the new level and the matrix is its copy.
    __real_glPushMatrix();
    record("glPushMatrix", {});
}

void __wrap_glPopMatrix(void)
{
    // Records before popping, so the entry carries the depth and matrix of the level being left.
    record("glPopMatrix", {});
    __real_glPopMatrix();
}

void __wrap_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    record("glRotatef", {angle, x, y, z});
    __real_glRotatef(angle, x, y, z);
}

void __wrap_glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    record("glScalef", {x, y, z});
    __real_glScalef(x, y, z);
}

void __wrap_glClear(GLbitfield mask)
{
    record("glClear", {double(mask)});
    __real_glClear(mask);
}

void __wrap_glLightfv(GLenum light, GLenum pname, const GLfloat* params)
{
    // Reads four values from params, matching the four-component position vectors passed by
    // display.
    record("glLightfv", {double(light), double(pname), params[0], params[1], params[2], params[3]});
    __real_glLightfv(light, pname, params);
}

void __wrap_glFlush(void)
{
    record("glFlush", {});
    __real_glFlush();
}

void __wrap_glutSwapBuffers(void)
{
    record("glutSwapBuffers", {});
    // The back buffer is read before the real swap, since its contents are undefined afterwards;
    // the frame's size comes from the current viewport.
    if (capture) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        captured.width = viewport[2];
        captured.height = viewport[3];
        captured.rgb.assign(std::size_t(captured.width) * captured.height * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, captured.width, captured.height, GL_RGB, GL_UNSIGNED_BYTE, captured.rgb.data());
    }
    __real_glutSwapBuffers();
}

GLenum __wrap_glGetError(void)
{
    // Recorded after the real query so the value is known; this call also clears the error it
    // returns.
    GLenum error = __real_glGetError();
    record("glGetError", {double(error)});
    return error;
}

void __wrap_glutPostRedisplay(void)
{
    // Counted even while recording is off.
    ++redisplayCount;
    record("glutPostRedisplay", {});
    __real_glutPostRedisplay();
}

int __wrap_rand(void)
{
    // Not logged: only the last value and a running count are kept.
    lastRandValue = __real_rand();
    ++randCallCount;
    return lastRandValue;
}

}  // extern "C"
