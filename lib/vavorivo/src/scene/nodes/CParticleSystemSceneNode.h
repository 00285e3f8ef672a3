// The particle system node: its emitter makes particles, its affectors change them, the node ages,
// moves and removes them, keeps a box around them and draws them as quads in one call.
#pragma once

#include "CoreList.h"
#include "IParticleSystemSceneNode.h"
#include "S3DVertex.h"
#include "SMeshBuffer.h"

namespace irr
{
namespace scene
{
class CParticleSystemSceneNode : public IParticleSystemSceneNode
{
public:
    //! At most this many particles are alive at a time (four 16-bit indexed vertices each).
    static constexpr u32 MAX_PARTICLES = 16250;

    //! With createDefaultEmitter a box emitter of (-10, 0, -10) to (5, 30, 10) is set.
    CParticleSystemSceneNode(bool createDefaultEmitter, s32 id, const core::vector3df& position,
                             const core::vector3df& rotation, const core::vector3df& scale);
    ~CParticleSystemSceneNode() override;

    void setParticleSize(const core::dimension2df& size = core::dimension2df(5.0f, 5.0f)) override;
    void setParticlesAreGlobal(bool global = true) override;
    IParticleEmitter* getEmitter() override { return m_emitter; }
    void setEmitter(IParticleEmitter* emitter) override;
    void addAffector(IParticleAffector* affector) override;
    void removeAllAffectors() override;
    u32 getNumberOfParticles() const override { return m_particles.size(); }
    void setBillboardType(E_PARTICLE_BILLBOARD_TYPE type) override { m_billboardType = type; }
    void setTransparency(f32 transparency) override { m_transparency = transparency; }

    IParticleAnimatedMeshSceneNodeEmitter*
    createAnimatedMeshSceneNodeEmitter(IAnimatedMeshSceneNode* node, bool useNormalDirection,
                                       const core::vector3df& direction, f32 normalDirectionModifier, s32 mbNumber,
                                       bool everyMeshVertex, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                       const video::SColor& minStartColor, const video::SColor& maxStartColor,
                                       u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees) override;
    IParticleBoxEmitter* createBoxEmitter(const core::aabbox3df& box, const core::vector3df& direction,
                                          u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                          const video::SColor& minStartColor, const video::SColor& maxStartColor,
                                          u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees) override;
    IParticleCylinderEmitter* createCylinderEmitter(const core::vector3df& center, f32 radius,
                                                    const core::vector3df& normal, f32 length, bool outlineOnly,
                                                    const core::vector3df& direction, u32 minParticlesPerSecond,
                                                    u32 maxParticlesPerSecond, const video::SColor& minStartColor,
                                                    const video::SColor& maxStartColor, u32 lifeTimeMin,
                                                    u32 lifeTimeMax, s32 maxAngleDegrees) override;
    IParticleMeshEmitter* createMeshEmitter(IMesh* mesh, bool useNormalDirection, const core::vector3df& direction,
                                            f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex,
                                            u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                            const video::SColor& minStartColor, const video::SColor& maxStartColor,
                                            u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees) override;
    IParticleEmitter* createPointEmitter(const core::vector3df& direction, u32 minParticlesPerSecond,
                                         u32 maxParticlesPerSecond, const video::SColor& minStartColor,
                                         const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                         s32 maxAngleDegrees) override;
    IParticleRingEmitter* createRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness,
                                            const core::vector3df& direction, u32 minParticlesPerSecond,
                                            u32 maxParticlesPerSecond, const video::SColor& minStartColor,
                                            const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                            s32 maxAngleDegrees) override;
    IParticleSphereEmitter* createSphereEmitter(const core::vector3df& center, f32 radius,
                                                const core::vector3df& direction, u32 minParticlesPerSecond,
                                                u32 maxParticlesPerSecond, const video::SColor& minStartColor,
                                                const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                                s32 maxAngleDegrees) override;
    IParticleAttractionAffector* createAttractionAffector(const core::vector3df& point, f32 speed, bool attract,
                                                          bool affectX, bool affectY, bool affectZ) override;
    IParticleFadeOutAffector* createFadeOutParticleAffector(const video::SColor& targetColor,
                                                            u32 timeNeededToFadeOut) override;
    IParticleGravityAffector* createGravityAffector(const core::vector3df& gravity, u32 timeForceLost) override;
    IParticleRotationAffector* createRotationAffector(const core::vector3df& speed,
                                                      const core::vector3df& pivotPoint) override;
    IParticleSizeAffector* createSizeAffector(f32 targetSize, f32 variation, u32 growForTime, u32 fadeForTime) override;
    IParticleSpinAffector* createSpinAffector(u32 spinTime, f32 variation) override;

    //! Animators and children first; then, unless the engine timer is stopped, one particle step at
    //! the timer's time (the argument is not used for particles).
    void OnAnimate(u32 timeMs) override;

    //! Registers in the automatic pass only while visible with live particles (children included).
    void OnRegisterSceneNode() override;

    //! Rebuilds the quads for the active camera; draws them in one call when renderData is not null.
    void render(void* renderData) override;

    //! The box around the particles after the last step with live particles, in node space.
    const core::aabbox3df& getBoundingBox() const override { return m_buffer.getBoundingBox(); }
    video::SMaterial& getMaterial(u32 /*i*/) override { return m_buffer.getMaterial(); }
    u32 getMaterialCount() const override { return 1; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_PARTICLE_SYSTEM; }

    //! The node's attributes, "GlobalParticles", "ParticleWidth", "ParticleHeight", "Emitter" and the
    //! emitter's, then one "Affector" and its attributes per affector.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Without an "Emitter" entry only the node, global flag and size are read; otherwise the emitter
    //! and the affectors are rebuilt from the entries (point and box emitters; fade-out, gravity,
    //! size and spin affectors).
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! A node sharing the affectors, with a copy of the emitter and material and no particles.
    ISceneNode* clone() override;

    //! One particle step at time now (ms): emit, affect, age, move, remove, rebuild the box.
    void doParticleSystem(u32 now);

private:
    //! Grows the quad storage to hold every live particle; never shrinks.
    void reallocateBuffers();
    //! A new emitter of the same kind and settings, or null for an emitter of a kind not made here.
    IParticleEmitter* copyEmitter(IParticleEmitter* emitter);

    IParticleEmitter* m_emitter = nullptr;
    core::list<IParticleAffector*> m_affectors;
    core::array<SParticle> m_particles;
    core::dimension2df m_particleSize;
    u32 m_lastEmitTime = 0;
    CMeshBuffer<video::S3DVertex> m_buffer;
    E_PARTICLE_BILLBOARD_TYPE m_billboardType = EPBT_VIEW_PLANE;
    bool m_particlesAreGlobal = true;
    f32 m_transparency = 1.0f;
    //! The copy of an animated mesh node that a cloned emitter starts particles on; the emitter keeps
    //! no reference, so the node holds it for as long as it lives.
    ISceneNode* m_emitterSourceCopy = nullptr;
};
} // namespace scene
} // namespace irr
