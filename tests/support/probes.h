#pragma once
// Pixel probes and small geometry helpers shared by the tests.

#include "support/gl_calls.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// Column-major 4 x 4 matrix, as OpenGL reads and returns it.
using Matrix = std::array<float, 16>;

Vec3 transformPoint(const Matrix& m, Vec3 p);
double distance(Vec3 a, Vec3 b);

Rgb pixelAt(const calls::Frame& frame, int x, int y);
bool isBlack(Rgb c);

// Colour at a point in window coordinates, interpolated between the centres
// of the four pixels around it.
Rgb sampleBetweenPixels(const calls::Frame& frame, double x, double y);

// Checks one pixel against an expected colour, each channel within tolerance.
::testing::AssertionResult pixelNear(const calls::Frame& frame, int x, int y, Rgb expected, int tolerance);

// Checks every pixel of a rectangle [x0, x1) x [y0, y1) with a predicate and
// reports the first one that fails, with its colour.
::testing::AssertionResult everyPixel(const calls::Frame& frame, int x0, int y0, int x1, int y1,
                                      const std::string& what, const std::function<bool(Rgb)>& ok);

std::string describe(Rgb c);
