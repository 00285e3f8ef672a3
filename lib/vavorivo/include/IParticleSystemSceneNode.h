// A scene node that simulates a cloud of particles: one emitter makes them, affectors change them,
// the node ages, moves and draws them as camera-facing quads.
#pragma once

#include "AABBox3d.h"
#include "Dimension2d.h"
#include "IParticleAnimatedMeshSceneNodeEmitter.h"
#include "IParticleAttractionAffector.h"
#include "IParticleBoxEmitter.h"
#include "IParticleCylinderEmitter.h"
#include "IParticleFadeOutAffector.h"
#include "IParticleGravityAffector.h"
#include "IParticleMeshEmitter.h"
#include "IParticleRingEmitter.h"
#include "IParticleRotationAffector.h"
#include "IParticleSizeAffector.h"
#include "IParticleSphereEmitter.h"
#include "IParticleSpinAffector.h"
#include "ISceneNode.h"

namespace irr
{
namespace scene
{
//! How each particle's quad is laid.
enum E_PARTICLE_BILLBOARD_TYPE
{
    //! In the camera's view plane.
    EPBT_VIEW_PLANE = 0,
    //! Flat, perpendicular to the camera's up vector (horizontal for an upright camera).
    EPBT_HORIZONTAL = 1
};

//! The makers return a new emitter or affector holding one reference for the caller; they neither
//! attach nor keep it.
class IParticleSystemSceneNode : public ISceneNode
{
public:
    // Unlike IMeshSceneNode, every transform argument must be given; they go unchanged to
    // ISceneNode.
    IParticleSystemSceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
                             const core::vector3df& scale)
        : ISceneNode(id, position, rotation, scale)
    {
    }

    // The default lays every particle on a 5 by 5 quad.
    virtual void setParticleSize(const core::dimension2df& size = core::dimension2df(5.0f, 5.0f)) = 0;
    //! Global particles stay where they are in the world when the node moves; local ones move with it.
    virtual void setParticlesAreGlobal(bool global = true) = 0;
    // After setEmitter(nullptr) the node holds no emitter to hand back.
    virtual IParticleEmitter* getEmitter() = 0;
    //! Takes a reference to the new emitter (null allowed) and releases the old one.
    virtual void setEmitter(IParticleEmitter* emitter) = 0;
    //! Takes a reference and appends the affector.
    virtual void addAffector(IParticleAffector* affector) = 0;
    // Clears the list that addAffector appends to.
    virtual void removeAllAffectors() = 0;

    // Six leading arguments have no default. The rest match the other emitter makers: 5 to 10
    // particles per second, start colours between (255,0,0,0) and (255,255,255,255), lives of 2000
    // to 4000 ms, and maxAngleDegrees 0.
    virtual IParticleAnimatedMeshSceneNodeEmitter* createAnimatedMeshSceneNodeEmitter(
        IAnimatedMeshSceneNode* node, bool useNormalDirection, const core::vector3df& direction,
        f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex, u32 minParticlesPerSecond = 5,
        u32 maxParticlesPerSecond = 10, const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
        const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
        u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

    // setEmitter takes its own reference, so a caller that attaches the new emitter still holds
    // the one from this call and must drop it once done. The default box runs from (-10,0,-10) to
    // (5,30,10), and the default direction (0,0.03,0) points up the y axis.
    virtual IParticleBoxEmitter*
    createBoxEmitter(const core::aabbox3df& box = core::aabbox3df(-10, 0, -10, 5, 30, 10),
                     const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
                     u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
                     const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                     const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
                     u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

    // center, radius, normal and length have no default; outlineOnly, false by default, selects
    // the disc's rim instead of the whole disc.
    virtual IParticleCylinderEmitter* createCylinderEmitter(
        const core::vector3df& center, f32 radius, const core::vector3df& normal, f32 length, bool outlineOnly = false,
        const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f), u32 minParticlesPerSecond = 5,
        u32 maxParticlesPerSecond = 10, const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
        const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
        u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

    // The mesh counterpart of createAnimatedMeshSceneNodeEmitter, with the same six required
    // arguments; it takes an IMesh in place of a node.
    virtual IParticleMeshEmitter*
    createMeshEmitter(IMesh* mesh, bool useNormalDirection, const core::vector3df& direction,
                      f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex, u32 minParticlesPerSecond = 5,
                      u32 maxParticlesPerSecond = 10, const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                      const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
                      u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

    // Every argument has a default, so createPointEmitter() alone gives an upward emitter. Its
    // getType is the base class's EPET_POINT, so no subinterface is returned.
    virtual IParticleEmitter* createPointEmitter(const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
                                                 u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
                                                 const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                                                 const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255),
                                                 u32 lifeTimeMin = 2000, u32 lifeTimeMax = 4000,
                                                 s32 maxAngleDegrees = 0) = 0;

    // center, radius and ringThickness must be given.
    virtual IParticleRingEmitter*
    createRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness,
                      const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
                      u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
                      const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                      const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
                      u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

    // Only center and radius must be given.
    virtual IParticleSphereEmitter*
    createSphereEmitter(const core::vector3df& center, f32 radius,
                        const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
                        u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
                        const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                        const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
                        u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

    // No argument has a default; the three flags choose per axis which coordinates the affector
    // may change.
    virtual IParticleAttractionAffector* createAttractionAffector(const core::vector3df& point, f32 speed, bool attract,
                                                                  bool affectX, bool affectY, bool affectZ) = 0;

    // The time is taken here as whole ms while setFadeOutTime takes an f32. The default target
    // (0,0,0,0) has every channel at zero.
    virtual IParticleFadeOutAffector*
    createFadeOutParticleAffector(const video::SColor& targetColor = video::SColor(0, 0, 0, 0),
                                  u32 timeNeededToFadeOut = 1000) = 0;

    // The default gravity (0,-0.03,0) mirrors the emitters' default direction (0,0.03,0). With
    // timeForceLost 1000, velocity turns from its start value to this vector over 1000 ms.
    virtual IParticleGravityAffector*
    createGravityAffector(const core::vector3df& gravity = core::vector3df(0.0f, -0.03f, 0.0f),
                          u32 timeForceLost = 1000) = 0;

    // Both vectors must be given; the result reports EPAT_ROTATE.
    virtual IParticleRotationAffector* createRotationAffector(const core::vector3df& speed,
                                                              const core::vector3df& pivotPoint) = 0;

    // With the defaults, particles grow toward size 1 over their first 1000 ms, and fadeForTime 0
    // gives no shrinking phase before their end.
    virtual IParticleSizeAffector* createSizeAffector(f32 targetSize = 1.0f, f32 variation = 0.0f,
                                                      u32 growForTime = 1000, u32 fadeForTime = 0) = 0;

    // spinTime arrives as whole ms, so the truncation setSpinTime applies leaves it unchanged.
    // With 1000 each quad makes one full turn per second.
    virtual IParticleSpinAffector* createSpinAffector(u32 spinTime = 1000, f32 variation = 0.0f) = 0;

    // Counts the particles the node holds now, which changes as the emitter adds particles and old
    // ones expire.
    virtual u32 getNumberOfParticles() const = 0;
    // The enum's zero value, EPBT_VIEW_PLANE, lays quads in the camera's view plane;
    // EPBT_HORIZONTAL lays them flat across the camera's up vector.
    virtual void setBillboardType(E_PARTICLE_BILLBOARD_TYPE type) = 0;
    //! Below 1, every drawing blends the particles' colours toward the fade-out target.
    virtual void setTransparency(f32 transparency) = 0;
};
} // namespace scene
} // namespace irr
