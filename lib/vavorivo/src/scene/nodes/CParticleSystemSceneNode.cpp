// The particle system node: construction, emitter and affectors, the makers and the particle step.
#include "scene/nodes/CParticleSystemSceneNode.h"

#include "MemHint.h"
#include "OsServices.h"
#include "scene/particles/CParticleAnimatedMeshSceneNodeEmitter.h"
#include "scene/particles/CParticleAttractionAffector.h"
#include "scene/particles/CParticleBoxEmitter.h"
#include "scene/particles/CParticleCylinderEmitter.h"
#include "scene/particles/CParticleFadeOutAffector.h"
#include "scene/particles/CParticleGravityAffector.h"
#include "scene/particles/CParticleMeshEmitter.h"
#include "scene/particles/CParticlePointEmitter.h"
#include "scene/particles/CParticleRingEmitter.h"
#include "scene/particles/CParticleRotationAffector.h"
#include "scene/particles/CParticleSizeAffector.h"
#include "scene/particles/CParticleSphereEmitter.h"
#include "scene/particles/CParticleSpinAffector.h"

namespace irr
{
namespace scene
{
// Rotation arrives as three angles and is stored as a quaternion; the particle size starts at 5 by
// 5, the same as the setParticleSize default.
CParticleSystemSceneNode::CParticleSystemSceneNode(bool createDefaultEmitter, s32 id, const core::vector3df& position,
                                                   const core::vector3df& rotation, const core::vector3df& scale)
    : IParticleSystemSceneNode(id, position, core::quaternion(rotation.X, rotation.Y, rotation.Z), scale),
      m_particleSize(5.0f, 5.0f)
{
    // Storage grows in steps of 64 particles, or 256 vertices and 256 indices, so adding one
    // particle or quad per frame does not reallocate every time.
    m_particles.setAllocGranularity(64);
    m_buffer.Vertices.setAllocGranularity(256);
    m_buffer.Indices.setAllocGranularity(256);
    if (createDefaultEmitter)
    {
        // The default emitter makes 5 to 10 particles per second, each living 2000 to 4000 ms,
        // with start colours between opaque black and opaque white and a spread angle of 0.
        IParticleEmitter* e = createBoxEmitter(core::aabbox3df(-10, 0, -10, 5, 30, 10), core::vector3df(0, 0.03f, 0), 5,
                                               10, video::SColor(0xFF000000), video::SColor(0xFFFFFFFF), 2000, 4000, 0);
        setEmitter(e);
        // The maker hands back the emitter with one reference and setEmitter took another;
        // dropping here leaves the node as its only holder.
        e->drop();
    }
}

CParticleSystemSceneNode::~CParticleSystemSceneNode()
{
    // Setting a null emitter drops the current one.
    setEmitter(nullptr);
    removeAllAffectors();
    // The cloned source node is dropped only after the emitter has been released, because the
    // emitter keeps no reference to it.
    if (m_emitterSourceCopy)
        m_emitterSourceCopy->drop();
}

void CParticleSystemSceneNode::setParticleSize(const core::dimension2df& size)
{
    m_particleSize = size;
}

void CParticleSystemSceneNode::setParticlesAreGlobal(bool global)
{
    // Only particles emitted after the change are affected, since the world transform is applied
    // once at birth; particles already alive keep the space they were made in.
    m_particlesAreGlobal = global;
}

void CParticleSystemSceneNode::setEmitter(IParticleEmitter* emitter)
{
    // Grab comes before drop so that passing the emitter already set does not free it. A null
    // argument just releases the current one.
    if (emitter)
        emitter->grab();
    if (m_emitter)
        m_emitter->drop();
    m_emitter = emitter;
}

void CParticleSystemSceneNode::addAffector(IParticleAffector* affector)
{
    // Nothing is filtered here. An affector added twice is grabbed twice and applied twice in each
    // step.
    affector->grab();
    m_affectors.push_back(affector);
}

void CParticleSystemSceneNode::removeAllAffectors()
{
    for (auto it = m_affectors.begin(); it != m_affectors.end(); ++it)
        (*it)->drop();
    m_affectors.clear();
}

// ---- Makers ------------------------------------------------------------------------------------

IParticleAnimatedMeshSceneNodeEmitter* CParticleSystemSceneNode::createAnimatedMeshSceneNodeEmitter(
    IAnimatedMeshSceneNode* node, bool useNormalDirection, const core::vector3df& direction,
    f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex, u32 minParticlesPerSecond,
    u32 maxParticlesPerSecond, const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin,
    u32 lifeTimeMax, s32 maxAngleDegrees)
{
    // Every maker returns a new object holding one reference that belongs to the caller. The node
    // uses it only after setEmitter or addAffector, and the caller still has to drop its own
    // reference. The common emitter settings go in as one brace list, in the order direction, rate
    // range, colour range, lifetime range, angle.
    return new (MemHint(0)) CParticleAnimatedMeshSceneNodeEmitter(
        node, CParticleMeshSource(useNormalDirection, normalDirectionModifier, mbNumber, everyMeshVertex),
        {direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor, lifeTimeMin,
         lifeTimeMax, maxAngleDegrees});
}

IParticleBoxEmitter* CParticleSystemSceneNode::createBoxEmitter(const core::aabbox3df& box,
                                                                const core::vector3df& direction,
                                                                u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                                                const video::SColor& minStartColor,
                                                                const video::SColor& maxStartColor, u32 lifeTimeMin,
                                                                u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (MemHint(0))
        CParticleBoxEmitter(box, {direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
                                  lifeTimeMin, lifeTimeMax, maxAngleDegrees});
}

IParticleCylinderEmitter* CParticleSystemSceneNode::createCylinderEmitter(
    const core::vector3df& center, f32 radius, const core::vector3df& normal, f32 length, bool outlineOnly,
    const core::vector3df& direction, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
    const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
    s32 maxAngleDegrees)
{
    return new (MemHint(0))
        CParticleCylinderEmitter(center, radius, normal, length, outlineOnly,
                                 {direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
                                  lifeTimeMin, lifeTimeMax, maxAngleDegrees});
}

IParticleMeshEmitter* CParticleSystemSceneNode::createMeshEmitter(
    IMesh* mesh, bool useNormalDirection, const core::vector3df& direction, f32 normalDirectionModifier, s32 mbNumber,
    bool everyMeshVertex, u32 minParticlesPerSecond, u32 maxParticlesPerSecond, const video::SColor& minStartColor,
    const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (MemHint(0)) CParticleMeshEmitter(
        mesh, CParticleMeshSource(useNormalDirection, normalDirectionModifier, mbNumber, everyMeshVertex),
        {direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor, lifeTimeMin,
         lifeTimeMax, maxAngleDegrees});
}

IParticleEmitter* CParticleSystemSceneNode::createPointEmitter(const core::vector3df& direction,
                                                               u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                                               const video::SColor& minStartColor,
                                                               const video::SColor& maxStartColor, u32 lifeTimeMin,
                                                               u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (MemHint(0))
        CParticlePointEmitter({direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
                               lifeTimeMin, lifeTimeMax, maxAngleDegrees});
}

IParticleRingEmitter* CParticleSystemSceneNode::createRingEmitter(const core::vector3df& center, f32 radius,
                                                                  f32 ringThickness, const core::vector3df& direction,
                                                                  u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                                                  const video::SColor& minStartColor,
                                                                  const video::SColor& maxStartColor, u32 lifeTimeMin,
                                                                  u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (MemHint(0))
        CParticleRingEmitter(center, radius, ringThickness,
                             {direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
                              lifeTimeMin, lifeTimeMax, maxAngleDegrees});
}

IParticleSphereEmitter* CParticleSystemSceneNode::createSphereEmitter(
    const core::vector3df& center, f32 radius, const core::vector3df& direction, u32 minParticlesPerSecond,
    u32 maxParticlesPerSecond, const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin,
    u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (MemHint(0))
        CParticleSphereEmitter(center, radius,
                               {direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
                                lifeTimeMin, lifeTimeMax, maxAngleDegrees});
}

// Affector makers follow the same ownership rule: the result is not attached and the caller owns
// the single reference.
IParticleAttractionAffector* CParticleSystemSceneNode::createAttractionAffector(const core::vector3df& point, f32 speed,
                                                                                bool attract, bool affectX,
                                                                                bool affectY, bool affectZ)
{
    return new (MemHint(0)) CParticleAttractionAffector(point, speed, attract, affectX, affectY, affectZ);
}

IParticleFadeOutAffector* CParticleSystemSceneNode::createFadeOutParticleAffector(const video::SColor& targetColor,
                                                                                  u32 timeNeededToFadeOut)
{
    return new (MemHint(0)) CParticleFadeOutAffector(targetColor, timeNeededToFadeOut);
}

IParticleGravityAffector* CParticleSystemSceneNode::createGravityAffector(const core::vector3df& gravity,
                                                                          u32 timeForceLost)
{
    return new (MemHint(0)) CParticleGravityAffector(gravity, timeForceLost);
}

IParticleRotationAffector* CParticleSystemSceneNode::createRotationAffector(const core::vector3df& speed,
                                                                            const core::vector3df& pivotPoint)
{
    return new (MemHint(0)) CParticleRotationAffector(speed, pivotPoint);
}

IParticleSizeAffector* CParticleSystemSceneNode::createSizeAffector(f32 targetSize, f32 variation, u32 growForTime,
                                                                    u32 fadeForTime)
{
    return new (MemHint(0)) CParticleSizeAffector(targetSize, variation, growForTime, fadeForTime);
}

IParticleSpinAffector* CParticleSystemSceneNode::createSpinAffector(u32 spinTime, f32 variation)
{
    return new (MemHint(0)) CParticleSpinAffector(spinTime, variation);
}

// ---- The particle step -------------------------------------------------------------------------

void CParticleSystemSceneNode::OnAnimate(u32 timeMs)
{
    ISceneNode::OnAnimate(timeMs);
    // The step is timed by the engine timer, so particles follow that clock and not the timeMs
    // argument.
    if (!os::Timer::isStopped())
        doParticleSystem(os::Timer::getTime());
}

void CParticleSystemSceneNode::doParticleSystem(u32 now)
{
    // The first step only starts the clock.
    if (m_lastEmitTime == 0)
    {
        // With no earlier time there is no interval to measure, so the first step only records now
        // and emits nothing.
        m_lastEmitTime = now;
        return;
    }
    // Unsigned subtraction still gives the right interval when the clock wraps: last 4294967290
    // and now 6 give dt 12.
    const u32 dt = now - m_lastEmitTime;
    m_lastEmitTime = now;

    const core::matrix4& m = getAbsoluteTransformation();
    // An invisible node, or an emitter whose maximum rate is 0, emits nothing. Particles already
    // alive still age and move below.
    if (m_emitter && isVisible() && m_emitter->getMaxParticlesPerSecond() != 0)
    {
        SParticle* made = nullptr;
        // Particles are copied out of the array that the emitter points made at. The node keeps no
        // pointer into it.
        const s32 count = static_cast<s32>(m_emitter->emitt(now, dt, made));
        // Room can go negative if the array already holds more than MAX_PARTICLES. Taken is then
        // negative and the loop adds nothing.
        const s32 room = static_cast<s32>(MAX_PARTICLES) - static_cast<s32>(m_particles.size());
        // The surplus beyond the cap is dropped; the first particles of the batch are taken.
        const s32 taken = count < room ? count : room;
        for (s32 i = 0; made && i < taken; ++i)
        {
            m_particles.push_back(made[i]);
            SParticle& p = m_particles.getLast();
            // Only birthVelocity is turned by the node's matrix, which has no translation part.
            // velocity, which moves the particle below, stays as the emitter set it.
            m.rotateVect(p.birthVelocity);
            if (m_particlesAreGlobal)
                m.transformVect(p.position);
        }
    }

    // With nothing alive, the affectors are not called and the box keeps the value from the last
    // step that had particles.
    if (m_particles.empty())
        return;

    // Affectors run in the order they were added. Each one sees the whole array, including
    // particles whose death time has already passed, because removal comes after this.
    for (auto it = m_affectors.begin(); it != m_affectors.end(); ++it)
        (*it)->affect(now, m_particles.pointer(), m_particles.size());

    // The box starts at the node's own origin: the world translation when global, node space zero
    // otherwise. That point is therefore always inside the box, even with a single particle far
    // away.
    core::aabbox3df box(m_particlesAreGlobal ? m.getTranslation() : core::vector3df());
    // Velocity is applied per millisecond. A velocity of (0, 0.03, 0) over dt 16 moves a particle
    // 0.48 up.
    const f32 step = static_cast<f32>(dt);
    // One pass: survivors move down over the dead in order.
    u32 kept = 0;
    for (u32 i = 0; i < m_particles.size(); ++i)
    {
        SParticle& p = m_particles[i];
        // A particle dies only once now is past its deathTime; at deathTime == now it survives
        // this step.
        if (p.deathTime < now)
            continue;
        p.position += p.velocity * step;
        box.addInternalPoint(p.position);
        // Until the first dead particle is met, kept equals i and nothing is copied. After that,
        // each survivor slides down into the first free slot, which keeps the particles in their
        // order.
        if (kept != i)
            m_particles[kept] = p;
        ++kept;
    }
    // set_used shrinks the count without freeing storage, so the next emission reuses it.
    m_particles.set_used(kept);

    // Half of the larger side is added so that the quads drawn around the edge particles stay
    // inside the box. A 5 by 8 size grows each face by 4.
    const f32 grow =
        (m_particleSize.Width > m_particleSize.Height ? m_particleSize.Width : m_particleSize.Height) * 0.5f;
    box.MinEdge -= core::vector3df(grow, grow, grow);
    box.MaxEdge += core::vector3df(grow, grow, grow);

    if (m_particlesAreGlobal)
    {
        // Back into node space; a matrix without inverse gives the zero matrix.
        const core::matrix4 inverse(m, core::matrix4::EM4CONST_INVERSE);
        // transformBoxEx returns the axis-aligned box around the transformed corners, so under
        // rotation the node-space box can be larger than the particles need.
        inverse.transformBoxEx(box);
    }
    // The box is stored in the buffer, and that is the value getBoundingBox returns.
    m_buffer.setBoundingBox(box);
}
} // namespace scene
} // namespace irr
