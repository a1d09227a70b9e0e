#pragma once

// Tunes the C library's allocator for the software renderer's per-frame
// churn. Call first thing in main, before any window exists.
void tuneAllocator();
