// SpecialFX/ holds the effects drawn over a spot: water particles, sun rays and the lens flare.

// The game's small water effects: bubbles rising from the lure, the line and a struggling fish, dust
// where the lure touches the bottom, ambient bubbles drifting up around the camera under water, and
// the splash of a landing lure. Particles reuse a pool of billboards made once.
#pragma once

#include "CSingleton.h"

#include "BaseTypes.h"
#include "CoreArray.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
class IBillboardSceneNode;
class IParticleSystemSceneNode;
} // namespace scene
namespace video
{
class ITexture;
}
} // namespace irr

enum PARTICLE_TYPE : irr::s32
{
    PARTICLE_DEBRIS = 0,
    PARTICLE_BUBBLE = 1,
    PARTICLE_DUST = 2
};

class ParticleManager : public CSingleton<ParticleManager>
{
public:
    static constexpr int kPoolSize = 120;
    static constexpr int kAmbientBubbles = 35;

    //! Makes the pool's billboards and the ambient bubbles, all hidden.
    ParticleManager();
    //! The billboards and splash systems stay with the scene, which owns them.
    ~ParticleManager() override;
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    //! Ages and moves the live particles, the ambient bubbles and the splash.
    virtual void Update(irr::u32 dt);
    //! The lowest free slot, or -1 when all are live.
    virtual int GetFreeIndex();
    //! Spawns one particle; nothing above -3 with the surface flag or when no slot is free.
    virtual void AddParticle(irr::core::vector3df position, bool belowSurface, PARTICLE_TYPE kind);
    //! Shows or hides the live particles.
    virtual void SetVisible(bool visible);
    //! Frees and hides every slot; ambient bubbles and the splash are left alone.
    virtual void KillAll();

    void UpdateRandomBubbles(irr::u32 dt);
    //! Starts a splash at the water surface point.
    void SetSplashParticles(irr::core::vector3df position);

    irr::video::ITexture* m_bubbleTexture;
    irr::video::ITexture* m_dustTexture;
    irr::scene::IBillboardSceneNode* m_billboards[kPoolSize];
    bool* m_alive;
    irr::u32* m_age;
    irr::u32* m_lifeTime;
    PARTICLE_TYPE* m_kind;
    irr::core::vector3df* m_direction;
    irr::scene::IParticleSystemSceneNode* m_splashWide;
    irr::scene::IParticleSystemSceneNode* m_splashNarrow;
    irr::s32 m_splashTime;
    irr::core::array<irr::scene::IBillboardSceneNode*> m_ambientBubbles;

private:
    //! A splash system with its emitter and affectors, shown at the position.
    irr::scene::IParticleSystemSceneNode* MakeSplash(const char* texture, float size, float rise, irr::u32 maxRate,
                                                     irr::s32 angle, float targetSize, float variation,
                                                     irr::u32 growTime, float gravity, irr::u32 gravityTime,
                                                     const irr::core::vector3df& position);
};
