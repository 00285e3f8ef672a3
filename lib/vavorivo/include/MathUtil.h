// Constants and small numeric helpers shared by the engine's maths types.
#pragma once

#include "BaseTypes.h"

#include <cmath>

namespace irr
{
namespace core
{
//! Tolerance for comparing floats.
const f32 ROUNDING_ERROR_32 = 0.000001f;
//! Tolerance for comparing doubles.
const f64 ROUNDING_ERROR_64 = 0.00000001;
//! The engine's usual float tolerance.
const f32 ROUNDING_ERROR = ROUNDING_ERROR_32;

const f32 PI = 3.14159265359f;
const f32 RECIPROCAL_PI = 1.0f / PI;
const f32 HALF_PI = PI / 2.0f;
const f64 PI64 = 3.1415926535897932384626433832795028841971693993751;
const f64 RECIPROCAL_PI64 = 1.0 / PI64;

//! Degrees to radians. This exact float (one unit in the last place above pi / 180) is what stored
//! rotations were converted with, so results match bit for bit.
const f32 DEGTORAD = 0.017453294f;
//! Radians to degrees.
const f32 RADTODEG = 180.0f / PI;
const f64 DEGTORAD64 = PI64 / 180.0;
const f64 RADTODEG64 = 180.0 / PI64;

inline f32 degToRad(f32 degrees)
{
    return degrees * DEGTORAD;
}

inline f32 radToDeg(f32 radians)
{
    return radians * RADTODEG;
}

template <class T> inline const T& min_(const T& a, const T& b)
{
    return a < b ? a : b;
}

template <class T> inline const T& min_(const T& a, const T& b, const T& c)
{
    return a < b ? min_(a, c) : min_(b, c);
}

template <class T> inline const T& max_(const T& a, const T& b)
{
    return a < b ? b : a;
}

template <class T> inline const T& max_(const T& a, const T& b, const T& c)
{
    return a < b ? max_(b, c) : max_(a, c);
}

template <class T> inline T abs_(const T& a)
{
    return a < T(0) ? -a : a;
}

//! Linear interpolation: a at t = 0, b at t = 1.
template <class T> inline T lerp(const T& a, const T& b, f32 t)
{
    return (T)(a * (1.f - t)) + (b * t);
}

//! value limited to [low, high].
template <class T> inline const T clamp(const T& value, const T& low, const T& high)
{
    return min_(max_(value, low), high);
}

//! value held to the signed 32-bit range.
inline s32 saturateS32(s64 value)
{
    return value > 0x7FFFFFFFLL ? 0x7FFFFFFF : value < -0x7FFFFFFFLL - 1 ? -0x7FFFFFFF - 1 : static_cast<s32>(value);
}

//! value toward zero, held to the signed 32-bit range; NaN gives 0.
inline s32 saturateS32(f64 value)
{
    if (!(value == value))
        return 0;
    return value >= 2147483647.0 ? 0x7FFFFFFF : value <= -2147483648.0 ? -0x7FFFFFFF - 1 : static_cast<s32>(value);
}

template <class T> inline void swap(T& a, T& b)
{
    T c(a);
    a = b;
    b = c;
}

//! Equality within a tolerance (exact for integers).
inline bool equals(f64 a, f64 b, f64 tolerance = ROUNDING_ERROR_64)
{
    return (a + tolerance >= b) && (a - tolerance <= b);
}

inline bool equals(f32 a, f32 b, f32 tolerance = ROUNDING_ERROR_32)
{
    return (a + tolerance >= b) && (a - tolerance <= b);
}

inline bool equals(s32 a, s32 b, s32 tolerance = 0)
{
    const s64 d = static_cast<s64>(a) - b;
    return d <= tolerance && -d <= tolerance;
}

inline bool equals(u32 a, u32 b, u32 tolerance = 0)
{
    return (a > b ? a - b : b - a) <= tolerance;
}

inline bool iszero(f64 a, f64 tolerance = ROUNDING_ERROR_64)
{
    return std::fabs(a) <= tolerance;
}

inline bool iszero(f32 a, f32 tolerance = ROUNDING_ERROR_32)
{
    return std::fabs(a) <= tolerance;
}

inline bool iszero(s32 a, s32 tolerance = 0)
{
    return equals(a, 0, tolerance);
}

inline bool iszero(u32 a, u32 tolerance = 0)
{
    return a <= tolerance;
}

inline f32 squareroot(f32 f)
{
    return std::sqrt(f);
}

inline f64 squareroot(f64 f)
{
    return std::sqrt(f);
}

inline s32 squareroot(s32 i)
{
    return static_cast<s32>(std::sqrt(static_cast<f64>(i)));
}

inline f32 reciprocal_squareroot(f32 f)
{
    return 1.f / std::sqrt(f);
}

inline f64 reciprocal_squareroot(f64 f)
{
    return 1.0 / std::sqrt(f);
}

inline f32 reciprocal(f32 f)
{
    return 1.f / f;
}

inline f64 reciprocal(f64 f)
{
    return 1.0 / f;
}

inline s32 floor32(f32 x)
{
    return static_cast<s32>(std::floor(x));
}

inline s32 ceil32(f32 x)
{
    return static_cast<s32>(std::ceil(x));
}

inline s32 round32(f32 x)
{
    return static_cast<s32>(std::floor(x + 0.5f));
}

inline f32 round_(f32 x)
{
    return std::floor(x + 0.5f);
}

inline f32 fract(f32 x)
{
    return x - std::floor(x);
}

} // namespace core
} // namespace irr
