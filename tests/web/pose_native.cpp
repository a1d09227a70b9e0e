// Draws the viewer's frame at one pose with the desktop's OpenGL, as the
// reference picture for the web page's frame at that pose, and writes it as
// a binary PPM: pose_native ANGLE_X ANGLE_Y ANGLE_Z OUT.ppm
#include "app/orientation.h"
#include "render/lighting.h"
#include "render/view.h"

#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int size = 300;
std::vector<unsigned char> frame(size * size * 3);

}  // namespace

// The frame is read from the back buffer just before display swaps it.
extern "C" void __real_glutSwapBuffers();
extern "C" void __wrap_glutSwapBuffers()
{
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size, size, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
    __real_glutSwapBuffers();
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: pose_native ANGLE_X ANGLE_Y ANGLE_Z OUT.ppm\n");
        return 2;
    }
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(size, size);
    glutCreateWindow("Une molecule de benzene en rotation");
    initRendering();
    reshape(size, size);
    angleX = std::strtof(argv[1], nullptr);
    angleY = std::strtof(argv[2], nullptr);
    angleZ = std::strtof(argv[3], nullptr);
    display();

    std::FILE* out = std::fopen(argv[4], "wb");
    if (out == nullptr) {
        std::perror(argv[4]);
        return 1;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", size, size);
    for (int row = size - 1; row >= 0; --row) {  // OpenGL's rows run bottom up
        std::fwrite(frame.data() + row * size * 3, 1, size * 3, out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
