// The three ways a fish model is turned after its state moved it: along its direction of travel,
// along the horizontal part of it only, or by a heading about the vertical axis.
#include "Fish.h"

#include <cmath>

namespace
{
const float kTwoPi = 6.2831855f;
//! Beyond this the heading is reduced in one step; repeated turns would not change it any more.
const float kLargeHeading = 1.0e4f;
} // namespace

irr::core::quaternion Fish::YawRotation(float& yaw)
{
    if (!std::isfinite(yaw))
        yaw = 0.f;
    if (std::fabs(yaw) > kLargeHeading)
        yaw = std::fmod(yaw, kTwoPi);
    while (yaw >= kTwoPi)
        yaw -= kTwoPi;
    while (yaw < 0.f)
        yaw += kTwoPi;
    irr::core::quaternion q(0.f, std::sin(yaw * 0.5f), 0.f, std::cos(yaw * 0.5f));
    const float lengthSq = q.Y * q.Y + q.W * q.W;
    if (lengthSq != 1.f)
    {
        const float inverse = 1.f / std::sqrt(lengthSq);
        q.Y *= inverse;
        q.W *= inverse;
    }
    return q;
}

irr::core::quaternion Fish::FlatRotation(const irr::core::vector3df& direction, const irr::core::quaternion& previous)
{
    const float length = std::sqrt(direction.X * direction.X + direction.Z * direction.Z);
    // No horizontal heading: keep the last rotation.
    if (!(length > 0.f))
        return previous;
    const float nx = direction.X / length;
    const float nz = direction.Z / length;
    if (nx >= 1.f)
        return irr::core::quaternion(0.f, 0.f, 0.f, 1.f);
    if (nx > -1.f)
    {
        const float s = std::sqrt(2.f * (nx + 1.f));
        return irr::core::quaternion(0.f, nz / s, 0.f, s / 2.f);
    }
    // A half turn about the vertical axis, the limit of the case above.
    return irr::core::quaternion(0.f, 1.f, 0.f, 0.f);
}

irr::core::quaternion Fish::DirectionRotation(const irr::core::vector3df& direction,
                                              const irr::core::quaternion& previous)
{
    const float dx = direction.X, dy = direction.Y, dz = direction.Z;
    if (dx == 0.f && dy == 0.f && dz == 0.f)
        return previous;
    const float a = std::atan2(dz, dx);
    const float ca = std::cos(a), sa = std::sin(a);
    float hl = ca * dx + sa * dz;
    hl = hl < -1.f ? -1.f : (hl > 1.f ? 1.f : hl);
    const float p = std::acos(hl);
    const float sp = std::sin(p * 0.5f);
    // Pitch about the horizontal axis across the heading, then the heading about the vertical.
    const float px = dy * sa * sp, py = (ca * dz - sa * dx) * sp, pz = -dy * ca * sp, pw = std::cos(p * 0.5f);
    const float yy = std::sin(a * 0.5f), yw = std::cos(a * 0.5f);
    // Hamilton product P·Y with Y = (0, yy, 0, yw).
    return irr::core::quaternion(px * yw - pz * yy, pw * yy + py * yw, px * yy + pz * yw, pw * yw - py * yy);
}
