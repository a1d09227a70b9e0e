#include "app/allocator.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library

#if defined(__GLIBC__) && defined(BENZENE_TUNE_ALLOCATOR)
#include <malloc.h>
#endif

void tuneAllocator()
{
#if defined(__GLIBC__) && defined(BENZENE_TUNE_ALLOCATOR)
    // Mesa's software renderer takes about 2 MiB from the heap in many
    // pieces during each frame and frees them at its end. With glibc's
    // defaults the freed top of the heap goes back to the kernel at once and
    // is asked for again, 192 KiB at a time, during the next frame: each step
    // a brk call and page faults on freshly zeroed pages, 30 to 580 faults a
    // frame at 300 x 300. Keeping the freed top, and growing in larger steps,
    // leaves the heap at its working size after the first frames (under one
    // fault a frame). Memory kept this way was already in use at the peak,
    // and the margin covers the larger churn of a larger window.
    const int keepFreedTop = 32 * 1024 * 1024;   // trim only beyond this
    const int growthPad = 4 * 1024 * 1024;       // extra asked for per growth
    mallopt(M_TRIM_THRESHOLD, keepFreedTop);
    mallopt(M_TOP_PAD, growthPad);
#endif
}
