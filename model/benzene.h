#pragma once

// Draws the ball-and-stick benzene model in model units, centred on the
// current origin in its z = 0 plane. Uses up to 5 modelview stack levels and
// leaves the stack and every other GL state as it found them.
void drawMolecule();

// Draws one open tube of the given length and radius, centred on the current
// origin along its Y axis.
void drawBond(double length, double radius, int slices, int stacks);
