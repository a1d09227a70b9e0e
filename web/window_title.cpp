// A page has no window of its own: the title the program gives its window
// becomes the page's title, where a desktop shows it in the title bar.
#include <emscripten.h>

extern "C" int __real_glutCreateWindow(const char* title);

extern "C" int __wrap_glutCreateWindow(const char* title)
{
    emscripten_set_window_title(title);
    return __real_glutCreateWindow(title);
}
