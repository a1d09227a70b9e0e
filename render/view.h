#pragma once

// GLUT reshape callback: viewport, projection and camera for the new size.
// Leaves the modelview matrix selected, holding the camera alone.
void reshape(int width, int height);

// GLUT display callback: draws, presents and checks one frame.
void display();
