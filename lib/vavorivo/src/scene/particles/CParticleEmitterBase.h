// The settings part every emitter class shares, over the emitter interface of its kind, and the
// batch emitter that fills a storage array with a batch of particles per due call.
#pragma once

#include "CoreArray.h"
#include "scene/particles/CParticleEmission.h"

namespace irr
{
namespace scene
{
template <class Interface> class CParticleEmitterBase : public Interface
{
public:
    explicit CParticleEmitterBase(const SParticleEmitterSettings& settings) : m_emission(settings) {}

    void setDirection(const core::vector3df& newDirection) override { m_emission.Settings.Direction = newDirection; }
    void setMinParticlesPerSecond(u32 minPPS) override { m_emission.Settings.MinParticlesPerSecond = minPPS; }
    void setMaxParticlesPerSecond(u32 maxPPS) override { m_emission.Settings.MaxParticlesPerSecond = maxPPS; }
    void setMinStartColor(const video::SColor& color) override { m_emission.Settings.MinStartColor = color; }
    void setMaxStartColor(const video::SColor& color) override { m_emission.Settings.MaxStartColor = color; }
    const core::vector3df& getDirection() const override { return m_emission.Settings.Direction; }
    u32 getMinParticlesPerSecond() const override { return m_emission.Settings.MinParticlesPerSecond; }
    u32 getMaxParticlesPerSecond() const override { return m_emission.Settings.MaxParticlesPerSecond; }
    const video::SColor& getMinStartColor() const override { return m_emission.Settings.MinStartColor; }
    const video::SColor& getMaxStartColor() const override { return m_emission.Settings.MaxStartColor; }

    virtual u32 getMinLifeTime() const { return m_emission.Settings.MinLifeTime; }
    virtual u32 getMaxLifeTime() const { return m_emission.Settings.MaxLifeTime; }
    virtual s32 getMaxAngleDegrees() const { return m_emission.Settings.MaxAngleDegrees; }

    //! The settings in the makers' argument order, for copies.
    const SParticleEmitterSettings& getSettings() const { return m_emission.Settings; }

protected:
    CParticleEmission m_emission;
};

template <class Interface> class CParticleBatchEmitter : public CParticleEmitterBase<Interface>
{
public:
    explicit CParticleBatchEmitter(const SParticleEmitterSettings& settings) : CParticleEmitterBase<Interface>(settings)
    {
    }

    u32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& out) override
    {
        u32 batch = 0;
        if (!this->m_emission.due(timeSinceLastCall, batch))
            return 0;
        m_particles.set_used(0);
        beginBatch();
        for (u32 i = 0; i < batch; ++i)
            makeParticles(now);
        out = m_particles.pointer();
        return m_particles.size();
    }

protected:
    //! Called once per due call before the batch is made.
    virtual void beginBatch() {}
    //! Appends the particles of one repetition of the batch (usually one).
    virtual void makeParticles(u32 now) = 0;

    //! A new particle at the end of the storage, its last four fields zero.
    SParticle& append()
    {
        m_particles.push_back(SParticle());
        return m_particles.getLast();
    }

    core::array<SParticle> m_particles;
};
} // namespace scene
} // namespace irr
