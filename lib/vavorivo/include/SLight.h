// The dynamic light record a light node hands to the driver.
#pragma once

#include "Matrix4.h"
#include "SColor.h"
#include "Vector3d.h"

namespace irr
{
namespace video
{

enum E_LIGHT_TYPE : s32
{
    ELT_POINT = 0,
    ELT_SPOT,
    ELT_DIRECTIONAL,
    ELT_AMBIENT
};

//! Names of the light types, in order, followed by a null entry.
inline const char* const LightTypeNames[] = {"Point", "Spot", "Directional", "Ambient", nullptr};

struct SLight
{
    //! A white point light with constant attenuation 1 and radius 100 at the origin.
    SLight()
        : AmbientColor(0.f, 0.f, 0.f), DiffuseColor(1.f, 1.f, 1.f), SpecularColor(1.f, 1.f, 1.f),
          Attenuation(1.f, 0.f, 0.f), Radius(100.f), OuterCone(45.f), InnerCone(0.f), Falloff(2.f),
          Position(0.f, 0.f, 0.f), Direction(0.f, 0.f, 1.f), Type(ELT_POINT), CastShadows(true)
    {
    }

    SColorf AmbientColor;
    SColorf DiffuseColor;
    SColorf SpecularColor;
    //! Constant, linear and quadratic attenuation.
    core::vector3df Attenuation;
    //! Used by the light node for its bounds, not by the driver.
    f32 Radius;
    //! Spot cut-off angle in degrees.
    f32 OuterCone;
    f32 InnerCone;
    //! Spot exponent.
    f32 Falloff;
    //! The light node's absolute transformation.
    core::matrix4 Transformation;
    //! World position.
    core::vector3df Position;
    //! Unit direction of spot and directional lights.
    core::vector3df Direction;
    E_LIGHT_TYPE Type;
    bool CastShadows;
};

} // namespace video
} // namespace irr
