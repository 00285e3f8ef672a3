/*
 * Keeps the lure's scene node and clip player in step with the equipped lure. Init first tears
 * down any previous model, then loads the model of the lure Gear reports, sets up its texture,
 * material and clip player, and reads its buoyancy kind, drift factor and vertical bounds. Deinit,
 * also run by the destructor, takes the node out of the scene and frees the clips. SetDirection
 * and SetAnimSpeed act on whatever node and player Init left, and do nothing without them.
 * OnCollisionWithBottom adds up the time spent on the bottom for the dust effect.
 */
#include "Actors/Lure.h"

#include "Actors/AnimationManager.h"
#include "Actors/Gear.h"
#include "CVavorivo.h"
#include "Levels/LevelServices.h"
#include "SpecialFX/ParticleManager.h"

#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"

#include <cmath>

namespace
{
// Dust rises while the lure has lain on the bottom this long or less.
const int kDustMs = 2499;
} // namespace

Lure::Lure()
    : m_type(0), m_driftFactor(1.f), m_node(nullptr), m_anim(nullptr), m_bottomTime(0), m_top(0.f), m_bottom(0.f)
{
}

Lure::~Lure()
{
    Deinit();
}

void Lure::Init()
{
    // Deinit runs first so that calling Init again replaces the previous model and clip player
    // instead of keeping both.
    Deinit();
    const LureInfo* info = Gear::GetInstance()->GetLureInfo();
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    if (scene && info)
    {
        m_node = scene->loadColladaScene(info->model);
        if (m_node)
            scene->getRootSceneNode()->addChild(m_node);
        else
            CVavorivo::Log("Lure: the model \"%s\" is missing", info->model);
    }
    if (m_node)
    {
        // Deinit has just cleared m_node, so a node here was loaded from info, and info cannot be
        // null.
        m_node->setMaterialTexture(0, CVavorivo::GetTexture(info->texture));
        CVavorivo::SetNodeCulling(m_node, false, false);
        CVavorivo::SetNodeMaterialType(m_node, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, false);
        m_node->setMaterialFlag(irr::video::EMF_FOG_ENABLE, true);
        const irr::core::list<irr::scene::ISceneNodeAnimator*>& animators = m_node->getAnimators();
        // The clip player drives the node's first animator, or none when the model brings no
        // animators.
        m_anim = new AnimationManager(animators.empty() ? nullptr : *animators.begin());
        m_anim->SetLoop(true);
    }

    // The record's second rating is the buoyancy kind, its third the speed class.
    m_type = info ? info->rating2 : 0;
    // Without a record, speed class 1 is used, which gives a drift factor of 2.
    m_driftFactor = DriftFactor(info ? info->rating3 : 1);

    irr::scene::ISceneNode* mesh = nullptr;
    if (m_node)
    {
        mesh = m_node->getSceneNodeFromType(level::kMeshNode);
        if (!mesh)
            mesh = m_node->getSceneNodeFromType(level::kSkinnedMeshNode);
    }
    if (mesh)
    {
        // The transformed box holds the mesh's bounds as the node stands at load time, not its
        // untransformed mesh box.
        const irr::core::aabbox3df& box = mesh->getTransformedBoundingBox();
        m_top = box.MaxEdge.Y;
        m_bottom = box.MinEdge.Y;
    }
    else
    {
        CVavorivo::Log("WARNING: %s has no vertical bounds", info ? info->model : "");
        // Without a mesh node, the lure falls back to a height of 2 units, from -1 up to 1.
        m_top = 1.f;
        m_bottom = -1.f;
    }
    // A fresh cast starts with no time on the bottom, so dust can rise again.
    m_bottomTime = 0;
}

void Lure::Deinit()
{
    if (m_node)
    {
        // remove takes the node out of its parent, and drop then gives up the lure's own
        // reference.
        m_node->remove();
        m_node->drop();
        m_node = nullptr;
    }
    delete m_anim;
    m_anim = nullptr;
}

void Lure::SetDirection(irr::core::vector3d<float> direction)
{
    // In double: close to +X the arc's terms nearly cancel.
    double x = direction.X, y = direction.Y, z = direction.Z;
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length != 0.0)
    {
        x /= length;
        y /= length;
        z /= length;
    }
    // d is the cosine of the angle between -X and the unit direction. A direction along -X gives d
    // = 1 and no turn; one along +X gives d = -1, which is handled apart because the arc's axis is
    // then undefined.
    const double d = -x;
    irr::core::quaternion rotation;
    if (d >= 1.0)
        rotation = irr::core::quaternion(0.f, 0.f, 0.f, 1.f);
    else if (d <= -1.0)
        rotation = irr::core::quaternion(0.f, 0.f, 1.f, std::cos(irr::core::PI / 2.f));
    else
    {
        // s = sqrt(2(1 + d)) is twice the cosine of half the angle, so s / 2 is w. For a direction
        // along +Y, d = 0 and s = sqrt 2, giving (0, 0, 0.707, 0.707), a quarter turn about Z.
        const double s = std::sqrt(2.0 * (1.0 + d));
        rotation = irr::core::quaternion(0.f, static_cast<float>(-z / s), static_cast<float>(y / s),
                                         static_cast<float>(s / 2.0));
    }
    if (m_node)
        m_node->setRotation(rotation);
}

void Lure::SetAnimSpeed(float speed)
{
    // A speed of 0 still plays the clips at half scale.
    if (m_anim)
        m_anim->SetScale(speed + 0.5f);
}

float Lure::DriftFactor(int speedClass)
{
    return speedClass == 0 ? 1.f : speedClass == 2 ? 4.f : 2.f;
}

void Lure::OnCollisionWithWater(int /*dt*/) {}

void Lure::OnCollisionWithBottom(int dt)
{
    // dt adds up across frames until the line clears m_bottomTime. With kDustMs at 2499 and 16 ms
    // frames, dust is added on each of the first 156 frames on the bottom (2496 ms) and stops at
    // the 157th (2512 ms).
    m_bottomTime += dt;
    if (m_bottomTime <= kDustMs && m_node)
        ParticleManager::GetInstance()->AddParticle(m_node->getPosition(), true, PARTICLE_DUST);
}
