// Shared by the light-mapped level loaders (OCT, LMTS, MY3D, DMF): buffers that faces are appended
// to corner by corner and that continue in a new buffer of the same material before their 16-bit
// indices would run out, the face normal and the zig-zag cut of a convex polygon.
#pragma once

#include "IAnimatedMesh.h"
#include "S3DVertex.h"
#include "SMeshBuffer.h"

#include <vector>

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class IAnimatedMesh;
class SMesh;

//! The most vertices one buffer with 16-bit indices takes.
const u32 MAX_LIGHTMAP_BUFFER_VERTICES = 65535;

//! The buffers of one material, filled in order; the chain owns one reference to each.
class LightMapBufferChain
{
public:
    //! Starts with one buffer of this material.
    explicit LightMapBufferChain(const video::SMaterial& material);
    ~LightMapBufferChain();
    LightMapBufferChain(const LightMapBufferChain&) = delete;
    LightMapBufferChain& operator=(const LightMapBufferChain&) = delete;
    LightMapBufferChain(LightMapBufferChain&& other) noexcept : m_buffers(std::move(other.m_buffers)) {}

    //! The buffer that takes the next vertexCount vertices within limit (at most 65,535): the
    //! last one while it has room, else a new one with its material. Null when vertexCount alone
    //! exceeds the limit.
    SMeshBufferLightMap* room(u32 vertexCount, u32 limit = MAX_LIGHTMAP_BUFFER_VERTICES);

    //! The first buffer: its material is the chain's.
    SMeshBufferLightMap* first() const { return m_buffers.front(); }
    const std::vector<SMeshBufferLightMap*>& buffers() const { return m_buffers; }

    //! Gives every buffer the first one's material.
    void shareFirstMaterial();

    //! Adds each buffer that has vertices and indices (and, with needTexture, a texture in layer 0)
    //! to the mesh after recalculating its box; the others are left out.
    void addFilledTo(SMesh& mesh, bool needTexture) const;

private:
    std::vector<SMeshBufferLightMap*> m_buffers;
};

//! The mesh, its box recalculated, as the one frame of a new animated mesh of that type; takes
//! over the caller's reference to the mesh and gives one to the animated mesh.
IAnimatedMesh* wrapLevelMesh(SMesh* mesh, E_ANIMATED_MESH_TYPE type);

//! normalise((p2 − p0) × (p1 − p0)); the zero vector when that product has length 0.
core::vector3df faceNormal(const core::vector3df& p0, const core::vector3df& p1, const core::vector3df& p2);

//! Cuts a convex polygon of n corners, its first vertex at base, into n − 2 triangles from both
//! ends: a pentagon gives (4, 0, 1), (4, 1, 3), (3, 1, 2).
void appendZigZag(core::array<u16>& indices, u32 base, u32 n);

//! Switches the driver's mip-map option off until destroyed, then back to what it was.
class MipMapsOff
{
public:
    explicit MipMapsOff(video::IVideoDriver* driver);
    ~MipMapsOff();
    MipMapsOff(const MipMapsOff&) = delete;
    MipMapsOff& operator=(const MipMapsOff&) = delete;

private:
    video::IVideoDriver* m_driver;
    bool m_was;
};

//! Keeps the driver's texture-format choice (options 1, 2, 4 and 8) and puts it back when
//! destroyed, whatever switching one of them on cleared meanwhile.
class TextureFormatChoiceKept
{
public:
    explicit TextureFormatChoiceKept(video::IVideoDriver* driver);
    ~TextureFormatChoiceKept();
    TextureFormatChoiceKept(const TextureFormatChoiceKept&) = delete;
    TextureFormatChoiceKept& operator=(const TextureFormatChoiceKept&) = delete;

private:
    video::IVideoDriver* m_driver;
    bool m_was[4];
};
} // namespace scene
} // namespace irr
