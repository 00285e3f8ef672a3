/*
 * Small vector, rotation and box helpers. Rotation stores the conjugate of the usual quaternion,
 * and Turn, apply and then all keep that convention, so a rotation from one should only be
 * combined with the others.
 */
#include "content/models/Geometry.h"

#include <algorithm>
#include <cmath>

namespace content
{
namespace models
{

float Vec3::length() const
{
    return std::sqrt(dot(*this));
}

Vec3 Vec3::normalised() const
{
    const float l = length();
    // A zero vector normalises to zero instead of dividing by zero.
    return l > 0 ? *this * (1 / l) : Vec3();
}

Rotation Rotation::Turn(const Vec3& axis, float radians)
{
    // Negating the sine builds the conjugate directly.
    const Vec3 a = axis.normalised() * -std::sin(radians / 2);
    return {a.x, a.y, a.z, std::cos(radians / 2)};
}

Vec3 Rotation::apply(const Vec3& v) const
{
    // The textbook quaternion is the conjugate of the stored one.
    const Vec3 u(-x, -y, -z);
    const Vec3 t = u.cross(v) * 2;
    // Rotates v by the unit quaternion with vector part u and scalar part w, using v + 2w(u×v) +
    // u×(2u×v).
    return v + t * w + u.cross(t);
}

Rotation Rotation::then(const Rotation& child) const
{
    // Textbook: parent ⊗ child; stored conjugates: conj(p ⊗ c) = conj(c) ⊗ conj(p).
    const Rotation& a = child;
    const Rotation& b = *this;
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

void Box3::add(const Vec3& p)
{
    // An empty box takes the first point as both corners.
    if (empty)
    {
        lo = hi = p;
        empty = false;
        return;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

} // namespace models
} // namespace content
