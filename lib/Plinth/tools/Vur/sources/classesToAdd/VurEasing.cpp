/*
 * Easing helpers: two curves that run from a at time 0 to b at time T, a damped step towards a
 * target, and a triangle hit test that compares areas.
 */
#include "VurEasing.h"

#include <algorithm>
#include <cmath>

float lineal(float t, float T, float a, float b)
{
    // T of 0 would divide by zero: the value is then already at its end.
    if (T <= 0.0f)
        return b;
    const float c = std::min(std::max(t, 0.0f), T);
    return a + (b - a) * c / T;
}

float parabolic(float t, float T, float a, float b)
{
    const float c = std::max(t, 0.0f);
    if (c >= T)
        return b;
    // Halfway, at t = T/2, this gives a + 0.75(b - a); a T of 0 or less already returned b above.
    return a + (b - a) * c * (2.0f * T - c) / (T * T);
}

float blendDif(float a, float b)
{
    return std::min(std::max((a - b) / 3.0f, -100.0f), 100.0f);
}

namespace
{

float area(float ax, float ay, float bx, float by, float cx, float cy)
{
    return std::fabs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) * 0.5f;
}

} // namespace

bool pointInTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy)
{
    const float sum = area(px, py, bx, by, cx, cy) + area(px, py, ax, ay, cx, cy) + area(px, py, ax, ay, bx, by);
    // Inside the triangle the three sub-triangles add up to the whole, and outside they exceed it;
    // an excess under 0.1 still counts as inside.
    return 10.0f * (sum - area(ax, ay, bx, by, cx, cy)) < 1.0f;
}
