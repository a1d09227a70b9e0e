#pragma once

// Sets, once, the material, the three light colours, lighting, depth test
// and normalisation. Needs the window's GL context to be current.
void initRendering();
