#pragma once

// Model orientation in degrees, one angle per rotation axis. idle and
// specialKey turn it; display applies it. Zero at start.
extern float angleX;
extern float angleY;
extern float angleZ;
