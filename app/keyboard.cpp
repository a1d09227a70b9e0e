#include "app/keyboard.h"

#include <cstdlib>

void keyboard(unsigned char key, int /*x*/, int /*y*/)
{
    const unsigned char escape = 27;
    if (key == escape) {
        // exit, not _exit: the C library flushes any "Erreur OpenGL" line
        // still sitting in the stdout buffer.
        std::exit(0);
    }
}
