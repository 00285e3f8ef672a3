// Start points and velocities of the mesh emitters.
#include "scene/particles/CParticleMeshSource.h"

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "OsServices.h"

namespace irr
{
namespace scene
{
// Every-vertex mode walks the mesh's live buffer and vertex counts. The single-particle mode picks
// a fixed or random buffer, then a random vertex in it.
void CParticleMeshSource::emit(const IMesh* mesh, u32 now, const CParticleEmission& emission,
                               core::array<SParticle>& out) const
{
    if (!mesh || mesh->getMeshBufferCount() == 0)
        return;

    // This mode ignores both MBNumber and MeshBufferCount.
    if (EveryMeshVertex)
    {
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        {
            const u32 vertices = mesh->getMeshBuffer(b)->getVertexCount();
            for (u32 v = 0; v < vertices; ++v)
                startAt(mesh, b, v, now, emission, out);
        }
        return;
    }

    u32 buffer = 0;
    // A fixed buffer number wins over random choice; it is checked against the mesh below.
    if (MBNumber >= 0)
        buffer = static_cast<u32>(MBNumber);
    else if (MeshBufferCount != 0)
        buffer = static_cast<u32>(os::Randomizer::rand()) % MeshBufferCount;
    else
        return;
    // Guards against a fixed or drawn buffer index beyond the mesh.
    if (buffer >= mesh->getMeshBufferCount())
        return;
    const u32 vertices = mesh->getMeshBuffer(buffer)->getVertexCount();
    if (vertices == 0)
        return;
    // The vertex index is drawn uniformly modulo the buffer's vertex count.
    startAt(mesh, buffer, static_cast<u32>(os::Randomizer::rand()) % vertices, now, emission, out);
}

// Appends one particle at the vertex's position and starts it with the emission settings.
void CParticleMeshSource::startAt(const IMesh* mesh, u32 buffer, u32 vertex, u32 now, const CParticleEmission& emission,
                                  core::array<SParticle>& out) const
{
    const IMeshBuffer* mb = mesh->getMeshBuffer(buffer);
    // p refers into out's storage, so it must be filled before anything else is appended.
    out.push_back(SParticle());
    SParticle& p = out.getLast();
    p.position = mb->getPosition(vertex);
    core::vector3df velocity = emission.Settings.Direction;
    // The normal replaces Settings.Direction entirely. A modifier of 100 turns a unit normal into
    // a velocity of length 0.01.
    if (UseNormalDirection)
    {
        velocity = mb->getNormal(vertex);
        if (NormalDirectionModifier != 0.0f)
            velocity *= 1.0f / NormalDirectionModifier;
    }
    // The emission fills in the remaining start state from this velocity.
    emission.start(p, now, velocity);
}
} // namespace scene
} // namespace irr
