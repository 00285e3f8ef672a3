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
    return l > 0 ? *this * (1 / l) : Vec3();
}

Rotation Rotation::Turn(const Vec3& axis, float radians)
{
    const Vec3 a = axis.normalised() * -std::sin(radians / 2);
    return {a.x, a.y, a.z, std::cos(radians / 2)};
}

void Box3::add(const Vec3& p)
{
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
