#include "app/allocator.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library

#if defined(__GLIBC__) && defined(BENZENE_TUNE_ALLOCATOR)
#include <malloc.h>
#endif

void tuneAllocator()
{
#if defined(__GLIBC__) && defined(BENZENE_TUNE_ALLOCATOR)
    // Mesa's software renderer takes a couple of megabytes from the heap in
    // many small pieces during each frame and frees them at its end. With
    // glibc's defaults the freed top of the heap goes back to the kernel at
    // once and is asked for again, in small steps, during the next frame:
    // each step a brk call and page faults on freshly zeroed pages. Keeping
    // what was freed, and growing in larger steps, leaves the heap at its
    // working size after the first frames.
    const int keepFreedTop = 64 * 1024 * 1024;   // trim only beyond this
    const int growthPad = 8 * 1024 * 1024;       // extra asked for per growth
    mallopt(M_TRIM_THRESHOLD, keepFreedTop);
    mallopt(M_TOP_PAD, growthPad);
#endif
}
