// The level's own drawing passes: the scenery mirrored in the water plane, drawn before the scene,
// and the transparent objects, drawn after it nearest first. Both draw each node's first mesh buffer
// directly after a box test against the camera's view.
#include "Levels/CLevel.h"

#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "Levels/IWorldPlayState.h"
#include "Levels/LevelServices.h"
#include "Levels/ReflectionTarget.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "SViewFrustum.h"
#include "host/FramebufferOES.h"

#include <algorithm>

namespace
{

//! Argument of a node's render that draws its first mesh buffer with its material.
void* const kDrawFirstBuffer = reinterpret_cast<void*>(1);

//! The view's own framebuffer.
const GLuint kViewFramebuffer = 1;

void BindViewFramebuffer()
{
    const irr::video::E_DRIVER_TYPE type = CVavorivo::s_driver->getDriverType();
    if (type != irr::video::EDT_OGLES1 && type != irr::video::EDT_OGLES1_DRIVER && type != irr::video::EDT_COMMON_GL)
        return;
    if (const host::FramebufferOES* oes = host::FramebufferOES::shared())
        oes->bindFramebuffer(GL_FRAMEBUFFER_OES, kViewFramebuffer);
}

bool BloomOn()
{
    return AnglecrestGame::s_instance && AnglecrestGame::s_instance->m_settings.m_postEffect;
}

} // namespace

namespace level
{

bool InView(const irr::scene::SViewFrustum& frustum, const irr::core::aabbox3df& box)
{
    const irr::core::aabbox3df& f = frustum.getBoundingBox();
    if (f.MinEdge.X > box.MaxEdge.X || f.MinEdge.Y > box.MaxEdge.Y || f.MinEdge.Z > box.MaxEdge.Z ||
        box.MinEdge.X > f.MaxEdge.X || box.MinEdge.Y > f.MaxEdge.Y || box.MinEdge.Z > f.MaxEdge.Z)
        return false;
    for (const irr::core::plane3df& plane : frustum.Planes)
    {
        const irr::core::vector3df& n = plane.Normal;
        const irr::core::vector3df p(n.X >= 0 ? box.MinEdge.X : box.MaxEdge.X, n.Y >= 0 ? box.MinEdge.Y : box.MaxEdge.Y,
                                     n.Z >= 0 ? box.MinEdge.Z : box.MaxEdge.Z);
        if (n.dotProduct(p) + plane.D > 0)
            return false;
    }
    return true;
}

} // namespace level

void CLevel::RenderReflection()
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    if (!driver || !scene || level::IsUnderWater() || !level::IsFeatureAvailable(level::kFeatureReflection))
        return;
    // Without a camera there is no view to mirror.
    irr::scene::ICameraSceneNode* camera = scene->getActiveCamera();
    if (!camera)
        return;
    camera->OnRegisterSceneNode();
    camera->render(nullptr);

    const irr::core::matrix4 view = driver->getTransform(irr::video::ETS_VIEW);
    // The view of (x, -y, z): the scene mirrored in the plane y = 0.
    irr::core::matrix4 mirrored = view;
    for (int i = 4; i < 8; ++i)
        mirrored[i] = -mirrored[i];
    driver->setTransform(irr::video::ETS_VIEW, mirrored);

    // Without its target the reflection goes straight into the frame, as on devices without one.
    const bool intoTarget = m_reflectionTexture && level::IsFeatureAvailable(level::kFeatureRenderTargetReflection);
    if (intoTarget)
        driver->setRenderTarget(m_reflectionTexture, irr::video::ECBF_COLOR | irr::video::ECBF_DEPTH);

    const irr::scene::SViewFrustum* frustum = camera->getViewFrustum();
    for (irr::u32 i = 0; i < m_nodesToReflect.size(); ++i)
    {
        irr::scene::ISceneNode* node = m_nodesToReflect[i];
        if (!node || !node->isVisible())
            continue;
        irr::core::aabbox3df box = node->getTransformedBoundingBox();
        const float height = box.MaxEdge.Y - box.MinEdge.Y;
        const float drop = height < 0 ? -height : height;
        box.MinEdge.Y -= drop;
        box.MaxEdge.Y -= drop;
        if (frustum && level::InView(*frustum, box))
            node->render(kDrawFirstBuffer);
    }
    driver->flush();

    if (intoTarget)
    {
        driver->setRenderTarget(nullptr, irr::video::ECBF_COLOR | irr::video::ECBF_DEPTH);
        BindViewFramebuffer();
        if (BloomOn())
            if (IWorldPlayState* play = IWorldPlayState::Get())
                play->SetPostProcess();
        level::DrawReflectionTarget(m_reflectionTexture, m_reflectionPatch);
    }
    driver->setTransform(irr::video::ETS_VIEW, view);
}

void CLevel::RenderTransparentObjects()
{
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    if (!scene || !level::IsFeatureAvailable(level::kFeatureReflection) || level::IsUnderWater())
        return;
    irr::scene::ICameraSceneNode* camera = scene->getActiveCamera();
    if (!camera)
        return;
    const irr::core::vector3df eye = camera->getAbsolutePosition();
    auto distance = [&eye](irr::scene::ISceneNode* node)
    { return node ? node->getAbsolutePosition().getDistanceFromSQ(eye) : 0.f; };
    // Sorted anew every frame, as the camera moves; equal distances keep no particular order.
    irr::scene::ISceneNode** first = m_transparentObjects.pointer();
    irr::scene::ISceneNode** last = first + m_transparentObjects.size();
    std::make_heap(first, last,
                   [&](irr::scene::ISceneNode* a, irr::scene::ISceneNode* b) { return distance(a) < distance(b); });
    std::sort_heap(first, last,
                   [&](irr::scene::ISceneNode* a, irr::scene::ISceneNode* b) { return distance(a) < distance(b); });

    const irr::scene::SViewFrustum* frustum = camera->getViewFrustum();
    irr::core::array<irr::scene::ISceneNode*> meshes;
    for (irr::u32 i = 0; i < m_transparentObjects.size(); ++i)
    {
        irr::scene::ISceneNode* node = m_transparentObjects[i];
        if (!node)
            continue;
        node->setVisible(true);
        meshes.set_used(0);
        scene->getSceneNodesFromType(level::kMeshNode, meshes, node);
        for (irr::u32 j = 0; j < meshes.size(); ++j)
        {
            irr::scene::ISceneNode* mesh = meshes[j];
            if (frustum && level::InView(*frustum, mesh->getTransformedBoundingBox()))
                mesh->render(kDrawFirstBuffer);
        }
        node->setVisible(false);
    }
}
