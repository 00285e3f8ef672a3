// One particle of a particle system: made by an emitter, changed by affectors, drawn as a quad.
#pragma once

#include "SColor.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
struct SParticle
{
    //! World space when the node's particles are global, node space otherwise.
    core::vector3df position;
    //! Movement per millisecond.
    core::vector3df velocity;
    //! Scene time in ms at emission.
    u32 birthTime = 0;
    //! Scene time in ms after which the particle is removed.
    u32 deathTime = 0;
    video::SColor color;
    video::SColor birthColor;
    //! Velocity at emission; the node turns it by its rotation when it takes the particle over.
    core::vector3df birthVelocity;
    //! Quad edge length, written by the size affector.
    f32 size = 0.f;
    //! Percentage drawn by the size affector in the update of the particle's birth.
    f32 sizeVariation = 0.f;
    //! Quad rotation in radians, written by the spin affector.
    f32 spinAngle = 0.f;
    //! Percentage drawn by the spin affector in the update of the particle's birth.
    f32 spinVariation = 0.f;
};

static_assert(sizeof(SParticle) == 17 * 4, "a particle is seventeen 32-bit words");
} // namespace scene
} // namespace irr
