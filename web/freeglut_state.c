/* The few parts of freeglut's own state that its geometry code reads. The
 * rest of freeglut is not built for the page: Emscripten's GLUT runs the
 * window, the keys and the loop. */
#include "fg_internal.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

/* The shapes refuse to draw before glutInit; Emscripten's glutInit has done
 * the initialising by the time the program draws. No freeglut window is
 * current, so the shapes take the fixed-function path. */
SFG_State fgState = { .Initialised = GL_TRUE };
SFG_Structure fgStructure;

static void report(const char *kind, const char *format, va_list args)
{
    fprintf(stderr, "freeglut %s: ", kind);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
}

/* As in freeglut: a warning goes on, an error ends the program. */
void fgWarning(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    report("warning", format, args);
    va_end(args);
}

void fgError(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    report("error", format, args);
    va_end(args);
    exit(1);
}
