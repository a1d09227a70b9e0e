#pragma once

// GLUT keyboard callback: Esc quits with status 0, every other key is ignored.
void keyboard(unsigned char key, int x, int y);
