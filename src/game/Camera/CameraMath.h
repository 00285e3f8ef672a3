// The small geometry the camera views share: turns about the vertical axis, blends between two
// places, and the active scene camera.
#pragma once

#include "CVavorivo.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "Vector3d.h"

#include <cmath>

namespace camera
{

const double kDegreesToRadians = 0.017453292519943295;

inline irr::scene::ICameraSceneNode* ActiveCamera()
{
    return CVavorivo::s_scene ? CVavorivo::s_scene->getActiveCamera() : nullptr;
}

//! The blend from a (t = 0) to b (t = 1). The ends are a and b themselves: a + (b - a) × 1 may
//! miss b by a float step, and a flight that waits to be on its goal would then never end.
inline irr::core::vector3df Lerp(const irr::core::vector3df& a, const irr::core::vector3df& b, float t)
{
    if (t <= 0.f)
        return a;
    if (t >= 1.f)
        return b;
    return a + (b - a) * t;
}

inline float Clamp01(float t)
{
    return t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
}

//! The cosine and sine of an angle in degrees.
inline void CosSin(float degrees, float& c, float& s)
{
    const double radians = static_cast<double>(degrees) * kDegreesToRadians;
    c = static_cast<float>(std::cos(radians));
    s = static_cast<float>(std::sin(radians));
}

//! The vector turned about the vertical axis by the angle of cosine c and sine s.
inline irr::core::vector3df Turned(const irr::core::vector3df& v, float c, float s)
{
    return irr::core::vector3df(v.X * c - v.Z * s, v.Y, v.X * s + v.Z * c);
}

//! Logs, once per name, that a node the camera rides is missing; the camera then keeps its place.
void ReportMissingNode(const char* name);

} // namespace camera
