// Type codes of scene nodes: four characters packed into 32 bits, the first in the lowest byte.
#pragma once

#include "BaseTypes.h"

namespace irr
{
//! Packs four characters into a type code, the first character in the least significant byte.
constexpr u32 MAKE_IRR_ID(c8 c0, c8 c1, c8 c2, c8 c3)
{
    return static_cast<u32>(static_cast<u8>(c0)) | (static_cast<u32>(static_cast<u8>(c1)) << 8) |
           (static_cast<u32>(static_cast<u8>(c2)) << 16) | (static_cast<u32>(static_cast<u8>(c3)) << 24);
}

namespace scene
{
//! The engine's node kinds. Other modules and the game use further codes of their own.
enum ESCENE_NODE_TYPE : u32
{
    ESNT_CUBE = MAKE_IRR_ID('c', 'u', 'b', 'e'),
    ESNT_SPHERE = MAKE_IRR_ID('s', 'p', 'h', 'r'),
    ESNT_TEXT = MAKE_IRR_ID('t', 'e', 'x', 't'),
    ESNT_WATER_SURFACE = MAKE_IRR_ID('w', 'a', 't', 'r'),
    ESNT_TERRAIN = MAKE_IRR_ID('t', 'e', 'r', 'r'),
    ESNT_SKY_BOX = MAKE_IRR_ID('s', 'k', 'y', '_'),
    ESNT_SHADOW_VOLUME = MAKE_IRR_ID('s', 'h', 'd', 'w'),
    ESNT_OCT_TREE = MAKE_IRR_ID('o', 'c', 't', 't'),
    ESNT_MESH = MAKE_IRR_ID('m', 'e', 's', 'h'),
    ESNT_LIGHT = MAKE_IRR_ID('l', 'g', 'h', 't'),
    ESNT_EMPTY = MAKE_IRR_ID('e', 'm', 't', 'y'),
    ESNT_DUMMY_TRANSFORMATION = MAKE_IRR_ID('d', 'm', 'm', 'y'),
    ESNT_CAMERA = MAKE_IRR_ID('c', 'a', 'm', '_'),
    ESNT_CAMERA_TARGET_TRACKER = MAKE_IRR_ID('c', 'a', 'm', 'T'),
    ESNT_BILLBOARD = MAKE_IRR_ID('b', 'i', 'l', 'l'),
    ESNT_ANIMATED_MESH = MAKE_IRR_ID('a', 'm', 's', 'h'),
    ESNT_PARTICLE_SYSTEM = MAKE_IRR_ID('p', 't', 'c', 'l'),
    ESNT_CAMERA_MAYA = MAKE_IRR_ID('c', 'a', 'm', 'M'),
    ESNT_CAMERA_FPS = MAKE_IRR_ID('c', 'a', 'm', 'F'),

    //! No known type; the node base's type.
    ESNT_UNKNOWN = MAKE_IRR_ID('u', 'n', 'k', 'n'),
    //! Never a node's type: matches every node in lookups.
    ESNT_ANY = MAKE_IRR_ID('a', 'n', 'y', '_')
};
} // namespace scene
} // namespace irr
