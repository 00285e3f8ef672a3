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

Rotation Rotation::then(const Rotation& next) const
{
    // The textbook product next * this, on the conjugates the engine stores: conj(q) = conj(p) conj(n).
    const Rotation& p = *this;
    const Rotation& n = next;
    return {p.w * n.x + p.x * n.w + p.y * n.z - p.z * n.y, p.w * n.y - p.x * n.z + p.y * n.w + p.z * n.x,
            p.w * n.z + p.x * n.y - p.y * n.x + p.z * n.w, p.w * n.w - p.x * n.x - p.y * n.y - p.z * n.z};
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
