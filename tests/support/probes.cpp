/*
 * Implements the geometry and pixel helpers: point transforms by column-major matrices, distances,
 * and reading, sampling and checking pixels of a captured frame. Pixel helpers index the frame as
 * rows of width RGB triples, bottom row first. pixelNear and everyPixel return gtest assertion
 * results whose messages name the failing pixel and its colour.
 */
#include "support/probes.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

Vec3 transformPoint(const Matrix& m, Vec3 p)
{
    // Element (row r, column c) is m[4 c + r], so translation sits in m[12..14]; dividing by w
    // handles projective matrices. The camera matrix (m[14] = -20) maps (2, 0, 0) to (2, 0, -20).
    const double w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return {(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / w,
            (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / w,
            (m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]) / w};
}

double distance(Vec3 a, Vec3 b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

Rgb pixelAt(const calls::Frame& frame, int x, int y)
{
    // Three bytes per pixel, row y after y full rows: in a 300-wide frame, pixel (225, 150) starts
    // at (150 · 300 + 225) · 3 = 135675.
    const std::size_t at = (std::size_t(y) * frame.width + x) * 3;
    return {frame.rgb[at], frame.rgb[at + 1], frame.rgb[at + 2]};
}

Rgb sampleBetweenPixels(const calls::Frame& frame, double x, double y)
{
    // Pixel centres sit at half-integers: x = 11.0 gives x0 = 10 and fx = 0.5, an even mix of
    // pixels 10 and 11. The four pixels read must lie inside the frame.
    const int x0 = int(std::floor(x - 0.5));
    const int y0 = int(std::floor(y - 0.5));
    const double fx = x - 0.5 - x0;
    const double fy = y - 0.5 - y0;
    const Rgb c00 = pixelAt(frame, x0, y0), c10 = pixelAt(frame, x0 + 1, y0);
    const Rgb c01 = pixelAt(frame, x0, y0 + 1), c11 = pixelAt(frame, x0 + 1, y0 + 1);
    // A pointer to member picks the channel, so one bilinear mix serves r, g and b, rounded to the
    // nearest integer.
    auto mix = [&](int Rgb::*channel) {
        const double low = (1 - fx) * (c00.*channel) + fx * (c10.*channel);
        const double high = (1 - fx) * (c01.*channel) + fx * (c11.*channel);
        return int(std::lround((1 - fy) * low + fy * high));
    };
    return {mix(&Rgb::r), mix(&Rgb::g), mix(&Rgb::b)};
}

bool isBlack(Rgb c)
{
    return c.r == 0 && c.g == 0 && c.b == 0;
}

std::string describe(Rgb c)
{
    std::ostringstream out;
    out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return out.str();
}

::testing::AssertionResult pixelNear(const calls::Frame& frame, int x, int y, Rgb expected, int tolerance)
{
    // Checked first so pixelAt never reads outside the buffer; the message gives the frame size.
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") lies outside the "
                                             << frame.width << " x " << frame.height << " frame";
    }
    const Rgb seen = pixelAt(frame, x, y);
    if (std::abs(seen.r - expected.r) > tolerance || std::abs(seen.g - expected.g) > tolerance ||
        std::abs(seen.b - expected.b) > tolerance) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): expected " << describe(expected)
                                             << " within " << tolerance << ", observed " << describe(seen);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult everyPixel(const calls::Frame& frame, int x0, int y0, int x1, int y1,
                                      const std::string& what, const std::function<bool(Rgb)>& ok)
{
    // Scans from the bottom row upward, left to right, so the pixel reported is the first failing
    // one in that order.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb seen = pixelAt(frame, x, y);
            if (!ok(seen)) {
                return ::testing::AssertionFailure() << "first pixel that is not " << what << ": (" << x << ", " << y
                                                     << "), observed " << describe(seen);
            }
        }
    }
    return ::testing::AssertionSuccess();
}
