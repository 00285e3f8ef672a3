/*
 * Lays out kRayCount camera-facing billboards as shafts of light between the angler's boat end and
 * the sun, and fades them while the view is under water. The node draws nothing itself: render is
 * empty and the rays are separate scene nodes, so it only registers, animates and passes its
 * visibility on to them. OnAnimate runs Init once on its first call. After that, each call shows
 * the rays only below the surface and sets each ray's top alpha from its squared camera distance
 * over the location's squared fog end.
 */
#include "SpecialFX/Sunray.h"

#include "Levels/CLevel.h"
#include "CVavorivo.h"
#include "GlobalServices.h"
#include "Levels/IWorldPlayState.h"
#include "data/WorldTables.h"

#include "IBillboardSceneNode.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "OsServices.h"

#include <algorithm>
#include <cmath>

namespace
{
const double kDegToRad = 0.017453292519943295;
const float kSunDistance = 2500.f;
const float kNearestRay = 800.f;
//! The height of every ray's top edge.
const float kRayTop = 20.f;
} // namespace

Sunray::Sunray() : m_texture(nullptr), m_needsInit(true), m_box(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f)
{
    for (int k = 0; k < kRayCount; ++k)
    {
        m_rays[k] = nullptr;
        m_raySizes[k] = irr::core::dimension2df(0.f, 0.f);
    }
}

Sunray::~Sunray()
{
    // Before the first animation no texture was taken, and nothing is handed to the driver.
    if (m_texture && CVavorivo::s_driver)
        CVavorivo::s_driver->removeTexture(m_texture);
}

void Sunray::OnRegisterSceneNode()
{
    // Registering in its own layer while visible keeps OnAnimate called through the scene manager
    // each frame.
    if (isVisible() && getSceneManager())
        getSceneManager()->registerNodeForRendering(this, nullptr, nullptr, irr::scene::ESNRP_AUTOMATIC, nullptr,
                                                    irr::scene::SCENE_NODE_OWN_LAYER);
    ISceneNode::OnRegisterSceneNode();
}

void Sunray::render(void* /*renderData*/) {}

void Sunray::setVisible(bool visible)
{
    ISceneNode::setVisible(visible);
    for (irr::scene::IBillboardSceneNode* ray : m_rays)
        if (ray)
            ray->setVisible(visible);
}

void Sunray::Init()
{
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    if (!scene)
        return;
    m_texture = CVavorivo::GetTexture("rays02.png");

    irr::core::vector3df boatEnd(0.f, 0.f, 0.f);
    IWorldAngler* angler = IWorldAngler::Get();
    irr::scene::ISceneNode* boatEndNode = angler ? angler->GetBoatEnd() : nullptr;
    if (boatEndNode)
        boatEnd = boatEndNode->getAbsolutePosition();
    else
        irr::os::Printer::log("No boat end for the light rays, they start at the origin", irr::ELL_WARNING);

    const irr::core::vector3df& sun = CLevel::GetInstance()->m_sunPosition;
    // Only the sun's horizontal direction counts; with the sun's X and Z both 0 the direction
    // stays zero, the step is 0, and every ray lands at the boat end.
    irr::core::vector3df direction(sun.X, 0.f, sun.Z);
    if (direction.getLengthSQ() != 0.f)
        direction.normalize();
    direction *= kSunDistance;
    // With kSunDistance 2500 the step between rays is 250.
    const float step = direction.getLength() * 0.1f;

    for (int k = 0; k < kRayCount; ++k)
    {
        irr::scene::IBillboardSceneNode* ray = scene->addBillboardSceneNode(
            nullptr, irr::core::dimension2df(10.f, 10.f), irr::core::vector3df(0.f, 0.f, 0.f), -1,
            irr::video::SColor(0xFFFFFFFF), irr::video::SColor(0xFFFFFFFF));
        m_rays[k] = ray;
        ray->setVisible(true);
        ray->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        ray->setMaterialFlag(irr::video::EMF_FOG_ENABLE, true);
        // Light, not lit: the scene's dim ambient light would turn the shafts into dark bands.
        ray->setMaterialFlag(irr::video::EMF_LIGHTING, false);
        ray->setMaterialTexture(0, m_texture);
        // Opaque at the top and transparent at the bottom; OnAnimate later changes only the top's
        // alpha.
        ray->setColor(irr::video::SColor(255, 255, 255, 255), irr::video::SColor(0, 255, 255, 255));
        const float width = getRand(400.f, 600.f);
        const float height = getRand(400.f, 600.f);
        m_raySizes[k] = irr::core::dimension2df(width, height);
        ray->setSize(m_raySizes[k]);

        // Ray 0 is farthest, at 9 × 250 + 800 = 3050 from the boat end, and ray 9 nearest at 800.
        const float distance = static_cast<float>(kRayCount - 1 - k) * step + kNearestRay;
        // The previous ray scaled the direction, so it is made unit length again before being
        // scaled to this ray's distance.
        if (direction.getLengthSQ() != 0.f)
            direction.normalize();
        direction *= distance;
        const float x = boatEnd.X + direction.X;
        // Lowering the centre by half the random height puts every ray's top edge at kRayTop.
        const float y = kRayTop + direction.Y - 0.5f * ray->getSize().Height;
        const float z = boatEnd.Z + direction.Z;

        // A random angle of -5 to 5 degrees rotates the X and Z position about the world origin's
        // vertical axis, so the line of rays is not perfectly straight.
        const double angle = static_cast<double>(getRand(-5.f, 5.f)) * kDegToRad;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        ray->setPosition(irr::core::vector3df(static_cast<float>(x * c - z * s), y, static_cast<float>(x * s + z * c)));
    }
}

void Sunray::OnAnimate(irr::u32 /*timeMs*/)
{
    if (m_needsInit)
    {
        // The flag is cleared before Init, so an Init that finds no scene is not tried again.
        m_needsInit = false;
        Init();
    }
    const IWorldPlayState* play = IWorldPlayState::Get();
    const bool underWater = play && play->IsUnderWater();
    setVisible(underWater);
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    irr::scene::ICameraSceneNode* camera = scene ? scene->getActiveCamera() : nullptr;
    // Without a camera there is no distance to fade by.
    if (!underWater || !camera)
        return;

    const irr::core::vector3df eye = camera->getAbsolutePosition();
    const LevelInfo* location = play->GetLocation();
    const float fogEnd = location ? location->fogEnd : 0.f;
    for (irr::scene::IBillboardSceneNode* ray : m_rays)
    {
        if (!ray)
            continue;
        const float distanceSQ = (eye - ray->getAbsolutePosition()).getLengthSQ();
        // With a fog end of 1000 and a ray 500 away, t is 250000 / 1000000 = 0.25 and the alpha is
        // 191; a fog end of 0 gives t 1, which hides the ray.
        float t = fogEnd != 0.f ? distanceSQ / (fogEnd * fogEnd) : 1.f;
        t = std::min(1.f, std::max(0.f, t));
        irr::video::SColor top, bottom;
        ray->getColor(top, bottom);
        top.setAlpha(static_cast<irr::u32>((1.f - t) * 255.f));
        ray->setColor(top, bottom);
    }
}
