// The menu background's reflection: the listed nodes drawn a second time with the view mirrored at
// the water plane y = 0, into the 512 x 512 target, which is then laid over the screen through the
// rippling grid. Devices without the target get the mirrored nodes straight in the frame.
#include "Menus/MenuServices.h"

#include "CVavorivo.h"
#include "ISceneNode.h"
#include "IVideoDriver.h"
#include "Levels/LevelServices.h"
#include "Levels/ReflectionTarget.h"

namespace
{
//! The first mesh buffer of a node, as its render operation reads the argument.
void* const kFirstBuffer = reinterpret_cast<void*>(1);
} // namespace

void MenuServices::RenderReflection()
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!m_renderReflection || !driver)
        return;
    // World positions have their y negated first, then the normal view applies.
    irr::core::matrix4 mirror;
    mirror[5] = -1.0f;
    const irr::core::matrix4 view = driver->getTransform(irr::video::ETS_VIEW);
    driver->setTransform(irr::video::ETS_VIEW, view * mirror);

    const bool intoTarget = m_offscreen && level::IsFeatureAvailable(level::kFeatureRenderTargetReflection);
    if (intoTarget)
        driver->setRenderTarget(m_offscreen, irr::video::ECBF_COLOR | irr::video::ECBF_DEPTH);
    for (irr::u32 i = 0; i < m_nodesToReflect.size(); ++i)
    {
        irr::scene::ISceneNode* node = m_nodesToReflect[i];
        if (node && node->isVisible())
            node->render(kFirstBuffer);
    }
    driver->setTransform(irr::video::ETS_VIEW, view);
    if (!intoTarget)
        return;

    driver->setRenderTarget(nullptr, irr::video::ECBF_COLOR | irr::video::ECBF_DEPTH);
    level::RebindViewBuffers();
    level::DrawReflectionTarget(m_offscreen, m_reflectionPatch);
}
