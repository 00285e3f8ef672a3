/*
 * Keeps a fixed pool of kPoolSize billboards for bubbles and dust, a set of ambient bubbles that
 * gather around the camera under water, and two particle systems for a landing lure's splash.
 * AddParticle claims the lowest free slot through GetFreeIndex, gives it a look and lifetime by
 * kind, and marks it alive. Update, called with the elapsed milliseconds, ages and moves the live
 * slots and frees the spent ones. The arrays m_alive, m_age, m_lifeTime, m_kind and m_direction
 * are indexed by slot alongside m_billboards. SetSplashParticles starts a timer that Update counts
 * down, first to stop the splash emitters and then to hide them.
 */
#include "SpecialFX/ParticleManager.h"

#include "CVavorivo.h"
#include "GlobalServices.h"
#include "Levels/IWorldPlayState.h"
#include "Levels/LevelServices.h"
#include "data/WorldTables.h"

#include "IBillboardSceneNode.h"
#include "ICameraSceneNode.h"
#include "IParticleSystemSceneNode.h"
#include "ISceneManager.h"

#include <cmath>

namespace
{

const irr::video::E_MATERIAL_TYPE kVertexAlphaTexture = irr::video::E_MATERIAL_TYPE(25);
const irr::video::E_MATERIAL_TYPE kAdditive = irr::video::E_MATERIAL_TYPE(13);
//! Ambient bubbles farther from the camera than this (squared) come back near it.
const float kBubbleRangeSQ = 1800000.f;

// Each billboard starts 10 by 10 at the origin, white at top and bottom, with no parent; callers
// resize, colour and place it.
irr::scene::IBillboardSceneNode* AddBillboard()
{
    return CVavorivo::s_scene->addBillboardSceneNode(nullptr, irr::core::dimension2df(10.f, 10.f),
                                                     irr::core::vector3df(0, 0, 0), -1, irr::video::SColor(0xFFFFFFFF),
                                                     irr::video::SColor(0xFFFFFFFF));
}

//! Unlit, two-sided, depth-tested without depth writes, culled by its box, additive.
void MakeAdditive(irr::scene::ISceneNode* node, irr::video::ITexture* texture)
{
    node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    node->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    node->setMaterialFlag(irr::video::EMF_ZBUFFER, true);
    node->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
    node->setAutomaticCulling(irr::scene::EAC_FRUSTUM_BOX);
    node->setMaterialType(kAdditive);
    node->setMaterialTexture(0, texture);
}

// Newly made ambient bubbles sit exactly here, so UpdateRandomBubbles reads this spot, within a
// millionth on each axis, as not yet placed.
bool AtOrigin(const irr::core::vector3df& p)
{
    return std::fabs(p.X) <= 1e-06f && std::fabs(p.Y) <= 1e-06f && std::fabs(p.Z) <= 1e-06f;
}

// Truncates toward zero through int: 7.8 gives 7 and -2.5 gives -2, so particle sizes come out
// whole.
float Whole(float value)
{
    return static_cast<float>(static_cast<int>(value));
}

} // namespace

ParticleManager::ParticleManager()
    : m_bubbleTexture(nullptr), m_dustTexture(nullptr), m_alive(new bool[kPoolSize]), m_age(new irr::u32[kPoolSize]),
      m_lifeTime(new irr::u32[kPoolSize]), m_kind(new PARTICLE_TYPE[kPoolSize]),
      m_direction(new irr::core::vector3df[kPoolSize]), m_splashWide(nullptr), m_splashNarrow(nullptr), m_splashTime(0)
{
    // Every slot starts free and as debris, so Update, SetVisible and KillAll are harmless even
    // when no scene exists below.
    for (int i = 0; i < kPoolSize; ++i)
    {
        m_billboards[i] = nullptr;
        m_alive[i] = false;
        m_age[i] = 0;
        m_lifeTime[i] = 0;
        m_kind[i] = PARTICLE_DEBRIS;
    }
    // Without a scene the billboards stay null and the textures unloaded; every other method skips
    // null slots, so the pool then shows nothing.
    if (!CVavorivo::s_scene)
        return;
    for (int i = 0; i < kPoolSize; ++i)
    {
        m_billboards[i] = AddBillboard();
        // Bubbles and dust show their own colours: lit by the scene's dim ambient light, white
        // bubbles would come out as dark specks.
        m_billboards[i]->setMaterialFlag(irr::video::EMF_LIGHTING, false);
        m_billboards[i]->setVisible(false);
    }
    // Loaded once here and shared by every bubble or dust spawn.
    m_bubbleTexture = CVavorivo::GetTexture(PBubble.texture);
    m_dustTexture = CVavorivo::GetTexture(PDirt.texture);
    // The ambient bubbles start hidden at the origin, so the first Update under water scatters
    // them around the camera.
    for (int i = 0; i < kAmbientBubbles; ++i)
    {
        irr::scene::IBillboardSceneNode* bubble = AddBillboard();
        MakeAdditive(bubble, CVavorivo::GetTexture("bubble.png"));
        bubble->setVisible(false);
        bubble->setPosition(irr::core::vector3df(0, 0, 0));
        m_ambientBubbles.push_back(bubble);
    }
}

ParticleManager::~ParticleManager()
{
    delete[] m_alive;
    delete[] m_age;
    delete[] m_lifeTime;
    delete[] m_kind;
    delete[] m_direction;
    m_ambientBubbles.clear();
    m_splashWide = nullptr;
}

int ParticleManager::GetFreeIndex()
{
    // Linear scan from slot 0, so freed low slots are reused first.
    for (int i = 0; i < kPoolSize; ++i)
        if (!m_alive[i])
            return i;
    return -1;
}

void ParticleManager::SetVisible(bool visible)
{
    for (int i = 0; i < kPoolSize; ++i)
        if (m_alive[i] && m_billboards[i])
            m_billboards[i]->setVisible(visible);
}

void ParticleManager::KillAll()
{
    for (int i = 0; i < kPoolSize; ++i)
    {
        m_alive[i] = false;
        if (m_billboards[i])
            m_billboards[i]->setVisible(false);
    }
}

void ParticleManager::AddParticle(irr::core::vector3df position, bool belowSurface, PARTICLE_TYPE kind)
{
    // With the surface flag, spawns above -3 are dropped: -2 is refused, while -3 and anything
    // deeper pass.
    if (belowSurface && position.Y > -3.0f)
        return;
    const int i = GetFreeIndex();
    // A full pool drops the particle without any notice to the caller.
    if (i < 0 || !m_billboards[i])
        return;
    irr::scene::IBillboardSceneNode* billboard = m_billboards[i];
    if (kind == PARTICLE_BUBBLE)
    {
        const float s = Whole(getRand(PBubble.minSize, PBubble.maxSize));
        billboard->setSize(irr::core::dimension2df(s, s));
        billboard->setColor(irr::video::SColor(255, 255, 255, 255));
        billboard->setMaterialTexture(0, m_bubbleTexture);
        // Bubbles last 3.5 to 5.5 s of summed dt unless they reach the surface first; dust lasts 2
        // s.
        m_lifeTime[i] = static_cast<irr::u32>(getRand(3500, 5500));
        billboard->setMaterialType(kVertexAlphaTexture);
    }
    else if (kind == PARTICLE_DUST)
    {
        const float s = Whole(getRand(PDirt.minSize, PDirt.maxSize));
        billboard->setSize(irr::core::dimension2df(s, s));
        billboard->setColor(PDirt.colour);
        billboard->setMaterialTexture(0, m_dustTexture);
        m_lifeTime[i] = 2000;
        billboard->setMaterialType(kVertexAlphaTexture);
        // Drifting away from where the cast aims, a little to either side.
        IWorldAngler* angler = IWorldAngler::Get();
        // Without an angler the offset is zero, and the rotated result then depends only on the
        // spawn point.
        irr::core::vector3df d = angler ? angler->GetAimPoint() - angler->GetLure() : irr::core::vector3df(0, 0, 0);
        // A random angle of -10 to 10 whole degrees, turned into radians, rotates the offset from
        // the spawn point about the vertical axis.
        const double a = static_cast<double>(getRand(-10, 10)) * 0.017453292519943295;
        const float c = static_cast<float>(std::cos(a)), s2 = static_cast<float>(std::sin(a));
        const float dx = d.X - position.X, dz = d.Z - position.Z;
        d.X = position.X + dx * c - dz * s2;
        d.Z = position.Z + dx * s2 + dz * c;
        // The length check keeps a zero vector from being normalized.
        if (d.getLengthSQ() > 0.f)
            d.normalize();
        m_direction[i] = d;
    }
    m_kind[i] = kind;
    m_alive[i] = true;
    m_age[i] = 0;
    billboard->setPosition(position);
    billboard->setVisible(true);
    // Fog is enabled on each spawn, so slots of every kind fade with the scene's fog.
    billboard->setMaterialFlag(irr::video::EMF_FOG_ENABLE, true);
}

void ParticleManager::Update(irr::u32 dt)
{
    for (int i = 0; i < kPoolSize; ++i)
    {
        if (!m_alive[i] || !m_billboards[i])
            continue;
        // Age is kept in the same units as dt, which AddParticle's lifetimes take as milliseconds.
        m_age[i] += dt;
        irr::scene::IBillboardSceneNode* billboard = m_billboards[i];
        if (m_kind[i] == PARTICLE_BUBBLE)
        {
            irr::core::vector3df p = billboard->getPosition();
            // Bubbles rise one unit per Update call, whatever dt is, so their speed follows the
            // frame rate; they are freed on crossing the surface at 0 or on outliving their
            // lifetime.
            p.Y += 1.f;
            billboard->setPosition(p);
            if (p.Y > 0.f || m_age[i] > m_lifeTime[i])
            {
                m_alive[i] = false;
                billboard->setVisible(false);
            }
        }
        else if (m_kind[i] == PARTICLE_DUST)
        {
            if (m_age[i] > m_lifeTime[i])
            {
                // Left where it is shown, at the origin; the next spawn in the slot reuses it.
                billboard->setPosition(irr::core::vector3df(0, 0, 0));
                m_alive[i] = false;
            }
            else
                billboard->setPosition(billboard->getPosition() - m_direction[i] * (PDirt.speed * float(dt)) +
                                       irr::core::vector3df(0, 0.1f, 0));
        }
        else
        {
            // Nothing asks for debris: such a particle just stands until freed.
        }
    }

    // Above water the ambient bubbles are only hidden and keep their positions;
    // UpdateRandomBubbles replaces them once the view is under water again.
    if (level::IsUnderWater())
        UpdateRandomBubbles(dt);
    else
        for (irr::u32 i = 0; i < m_ambientBubbles.size(); ++i)
            m_ambientBubbles[i]->setVisible(false);

    if (!m_splashWide)
        return;
    // The splash hides once its timer has run out, or at once when the view goes under water.
    if (m_splashTime <= 0 || level::IsUnderWater())
    {
        m_splashWide->setVisible(false);
        if (m_splashNarrow)
            m_splashNarrow->setVisible(false);
        return;
    }
    m_splashTime -= static_cast<irr::s32>(dt);
    // With 3000 to start and 33 ms frames, the eighth Update leaves 2736, so emission stops about
    // 250 ms in; the particles already out then fly on until the timer reaches 0.
    if (m_splashTime <= 2749)
        for (irr::scene::IParticleSystemSceneNode* system : {m_splashWide, m_splashNarrow})
            if (system && system->getEmitter())
            {
                system->getEmitter()->setMaxParticlesPerSecond(0);
                system->getEmitter()->setMinParticlesPerSecond(0);
            }
}

void ParticleManager::UpdateRandomBubbles(irr::u32)
{
    irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene ? CVavorivo::s_scene->getActiveCamera() : nullptr;
    // Without a camera there is nowhere to gather them.
    if (!camera)
        return;
    const irr::core::vector3df c = camera->getPosition();
    for (irr::u32 i = 0; i < m_ambientBubbles.size(); ++i)
    {
        irr::scene::IBillboardSceneNode* bubble = m_ambientBubbles[i];
        irr::core::vector3df p = bubble->getPosition();
        // A bubble is replaced when it is 1800000 or more in squared distance from the camera,
        // still unplaced at the origin, or at or above the surface at 0.
        if (c.getDistanceFromSQ(p) >= kBubbleRangeSQ || AtOrigin(p) || p.Y >= 0.f)
        {
            // A new place lies within 2000 of the camera on X and 1500 on Z, and 500 to 800 below
            // the surface whatever the camera's height.
            const float x = c.X + static_cast<float>(getRand(-2000, 2000));
            const float y = static_cast<float>(getRand(-800, -500));
            const float z = c.Z + static_cast<float>(getRand(-1500, 1500));
            bubble->setPosition(irr::core::vector3df(x, y, z));
            const float s = static_cast<float>(getRand(8, 12));
            bubble->setSize(irr::core::dimension2df(s, s));
            bubble->setVisible(true);
        }
        else
        {
            // An ambient bubble rises one unit per call, like a pool bubble.
            p.Y += 1.f;
            bubble->setPosition(p);
        }
    }
}

irr::scene::IParticleSystemSceneNode* ParticleManager::MakeSplash(const char* texture, float size, float rise,
                                                                  irr::u32 maxRate, irr::s32 angle, float targetSize,
                                                                  float variation, irr::u32 growTime, float gravity,
                                                                  irr::u32 gravityTime,
                                                                  const irr::core::vector3df& position)
{
    irr::scene::IParticleSystemSceneNode* system =
        CVavorivo::s_scene->addParticleSystemSceneNode(false, nullptr, -1, irr::core::vector3df(0, 0, 0),
                                                       irr::core::vector3df(0, 0, 0), irr::core::vector3df(1, 1, 1));
    system->setParticleSize(irr::core::dimension2df(size, size));
    MakeAdditive(system, CVavorivo::GetTexture(texture));
    // The emitter sends particles up along the rise vector at 60 to maxRate a second, each living
    // 1.8 to 2.4 s, spread within the given angle.
    irr::scene::IParticleEmitter* emitter = system->createPointEmitter(
        irr::core::vector3df(0, rise, 0), 60, maxRate, irr::video::SColor(120, 205, 205, 255),
        irr::video::SColor(180, 255, 255, 255), 1800, 2400, angle);
    system->setEmitter(emitter);
    // The system keeps its own reference to its emitter and affectors, so the creator's reference
    // to each is dropped right after it is handed over.
    emitter->drop();
    irr::scene::IParticleAffector* affector = system->createSizeAffector(targetSize, variation, growTime, 400);
    system->addAffector(affector);
    affector->drop();
    affector = system->createGravityAffector(irr::core::vector3df(0, gravity, 0), gravityTime);
    system->addAffector(affector);
    affector->drop();
    system->setPosition(position);
    system->setVisible(true);
    return system;
}

void ParticleManager::SetSplashParticles(irr::core::vector3df position)
{
    if (!CVavorivo::s_scene)
        return;
    // Resetting the timer makes the Update countdown stop both new systems' emission about 250 ms
    // after this call.
    m_splashTime = 3000;
    // An earlier splash stays in the scene with the rates it had.
    m_splashWide = MakeSplash("Flare_1.png", 6.f, 0.45f, 60, 9, 6.f, 3.f, 10, -0.2f, 1000,
                              position - irr::core::vector3df(0, 10, 0));
    // The narrow system starts 2 units below the point and the wide one 10 units below.
    m_splashNarrow = MakeSplash("Flare_3.png", 3.f, 0.5f, 80, 18, 2.f, 1.f, 20, -0.18f, 950,
                                position - irr::core::vector3df(0, 2, 0));
}
