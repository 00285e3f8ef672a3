// Small geometry for the modelling library: vectors, turns and boxes. Units are centimetres
// (100 = 1 m) and y is up.
#pragma once

#include <array>
#include <cstdint>

namespace content
{
namespace models
{

struct Vec3
{
    float x = 0, y = 0, z = 0;

    Vec3() = default;
    Vec3(float x, float y, float z) : x(x), y(y), z(z) {}

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float length() const;
    //! The vector scaled to length 1; the zero vector stays zero.
    Vec3 normalised() const;
};

//! A rotation as the engine stores it in nodes and rotation keys (x, y, z, w).
struct Rotation
{
    float x = 0, y = 0, z = 0, w = 1;

    //! A turn by the angle (radians) about the axis, counter-clockwise when the axis points at the
    //! viewer. The engine's quaternions turn the other way round their axis, so the stored
    //! quaternion is the conjugate of the textbook one.
    static Rotation Turn(const Vec3& axis, float radians);
    //! The vector turned.
    Vec3 apply(const Vec3& v) const;
    //! The turn of a child node that turns by `child` under a node turned by this.
    Rotation then(const Rotation& child) const;
    std::array<float, 4> values() const { return {x, y, z, w}; }
};

struct Colour
{
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

//! An axis-aligned box; empty until a point is added.
struct Box3
{
    Vec3 lo, hi;
    bool empty = true;

    void add(const Vec3& p);
    Vec3 size() const { return hi - lo; }
    Vec3 centre() const { return (lo + hi) * 0.5f; }
    //! Minimum then maximum, as the scene file stores boxes.
    std::array<float, 6> values() const { return {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z}; }
};

} // namespace models
} // namespace content
