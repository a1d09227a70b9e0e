#pragma once

// GLUT idle callback: one tumbling step of the model, then a redisplay.
void idle();

// GLUT special-key callback: arrows and Page Up / Page Down turn the model
// by one degree; every other key is ignored.
void specialKey(int key, int x, int y);
