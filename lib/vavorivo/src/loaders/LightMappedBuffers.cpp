/*
 * Level loaders build light-mapped meshes with these helpers. A chain starts with one buffer of a
 * material, and room() is asked before each face's corners are appended, continuing in a new
 * buffer with the same material when the last one would pass the vertex limit. addFilledTo() then
 * hands the filled buffers to the mesh, and wrapLevelMesh() turns that mesh into a one-frame
 * animated mesh. MipMapsOff and TextureFormatChoiceKept read driver options on construction and
 * restore them on destruction.
 */
#include "loaders/LightMappedBuffers.h"

#include "IVideoDriver.h"
#include "MemHint.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"

#include <cmath>

namespace irr
{
namespace scene
{
LightMapBufferChain::LightMapBufferChain(const video::SMaterial& material)
{
    // The chain is never empty, so back() in room() and front() in first() always find a buffer.
    SMeshBufferLightMap* buffer = new (MemHint(0)) SMeshBufferLightMap();
    buffer->Material = material;
    m_buffers.push_back(buffer);
}

LightMapBufferChain::~LightMapBufferChain()
{
    for (SMeshBufferLightMap* buffer : m_buffers)
        buffer->drop();
}

SMeshBufferLightMap* LightMapBufferChain::room(u32 vertexCount, u32 limit)
{
    if (limit > MAX_LIGHTMAP_BUFFER_VERTICES)
        limit = MAX_LIGHTMAP_BUFFER_VERTICES;
    // A face larger than the limit would not fit even an empty buffer, so the caller gets null and
    // must skip it.
    if (vertexCount > limit)
        return nullptr;
    SMeshBufferLightMap* last = m_buffers.back();
    // Example: the last buffer holds 65,530 vertices and a face needs 6; 65,536 exceeds 65,535, so
    // a new buffer is started.
    if (last->Vertices.size() + vertexCount <= limit)
        return last;
    SMeshBufferLightMap* next = new (MemHint(0)) SMeshBufferLightMap();
    // Copying the last buffer's material keeps the whole chain on one material unless a caller
    // changes a buffer.
    next->Material = last->Material;
    m_buffers.push_back(next);
    return next;
}

void LightMapBufferChain::shareFirstMaterial()
{
    for (size_t i = 1; i < m_buffers.size(); ++i)
        m_buffers[i]->Material = m_buffers[0]->Material;
}

void LightMapBufferChain::addFilledTo(SMesh& mesh, bool needTexture) const
{
    for (SMeshBufferLightMap* buffer : m_buffers)
    {
        // A chain's first buffer stays empty when no face was appended to it, and it is left out
        // here.
        if (buffer->Vertices.empty() || buffer->Indices.empty())
            continue;
        if (needTexture && !buffer->Material.getTexture(0))
            continue;
        buffer->recalculateBoundingBox();
        mesh.addMeshBuffer(buffer);
    }
}

IAnimatedMesh* wrapLevelMesh(SMesh* mesh, E_ANIMATED_MESH_TYPE type)
{
    mesh->recalculateBoundingBox();
    SAnimatedMesh* animated = new (MemHint(0)) SAnimatedMesh();
    animated->Type = type;
    animated->addMesh(mesh);
    // The drop follows addMesh, so the caller's reference is released only once the animated mesh
    // holds the mesh.
    mesh->drop();
    animated->recalculateBoundingBox();
    return animated;
}

core::vector3df faceNormal(const core::vector3df& p0, const core::vector3df& p1, const core::vector3df& p2)
{
    // The operand order sets the normal's side: p0 (0,0,0), p1 (1,0,0), p2 (0,1,0) give (0,1,0) ×
    // (1,0,0) = (0,0,−1).
    core::vector3df n = (p2 - p0).crossProduct(p1 - p0);
    const f32 lengthSQ = n.getLengthSQ();
    // A degenerate triangle returns zero rather than dividing by a zero length.
    if (lengthSQ == 0.f)
        return core::vector3df(0.f, 0.f, 0.f);
    return n * (1.f / std::sqrt(lengthSQ));
}

void appendZigZag(core::array<u16>& indices, u32 base, u32 n)
{
    if (n < 3)
        return;
    // front and back close in from both ends: even steps advance front and odd steps pull back in,
    // so a quad gives (3,0,1) and then (3,1,2).
    u32 front = 0;
    u32 back = n - 1;
    for (u32 k = 0; k + 2 < n; ++k)
    {
        const bool even = (k % 2) == 0;
        const u32 third = even ? front + 1 : back - 1;
        // The cast keeps only the low 16 bits, so base + n − 1 must stay below 65,536.
        indices.push_back(static_cast<u16>(base + back));
        indices.push_back(static_cast<u16>(base + front));
        indices.push_back(static_cast<u16>(base + third));
        if (even)
            ++front;
        else
            --back;
    }
}

MipMapsOff::MipMapsOff(video::IVideoDriver* driver)
    : m_driver(driver), m_was(driver && driver->getOption(video::EDO_CREATE_MIP_MAPS))
{
    if (m_driver)
        m_driver->setOption(video::EDO_CREATE_MIP_MAPS, false);
}

MipMapsOff::~MipMapsOff()
{
    if (m_driver)
        m_driver->setOption(video::EDO_CREATE_MIP_MAPS, m_was);
}

namespace
{
const u32 FORMAT_CHOICES[4] = {video::EDO_TEXTURE_ALWAYS_16_BIT, video::EDO_TEXTURE_ALWAYS_32_BIT,
                               video::EDO_TEXTURE_OPTIMIZED_FOR_QUALITY, video::EDO_TEXTURE_OPTIMIZED_FOR_SPEED};
}

TextureFormatChoiceKept::TextureFormatChoiceKept(video::IVideoDriver* driver) : m_driver(driver), m_was()
{
    for (u32 i = 0; m_driver && i < 4; ++i)
        m_was[i] = m_driver->getOption(FORMAT_CHOICES[i]);
}

TextureFormatChoiceKept::~TextureFormatChoiceKept()
{
    if (!m_driver)
        return;
    // Clear the choice first: switching one on clears the others.
    for (u32 i = 0; i < 4; ++i)
        m_driver->setOption(FORMAT_CHOICES[i], false);
    // Only the options that were on are switched back on, after all four were cleared.
    for (u32 i = 0; i < 4; ++i)
        if (m_was[i])
            m_driver->setOption(FORMAT_CHOICES[i], true);
}
} // namespace scene
} // namespace irr
