// Drawing of the fishing line: the whole strip, one taut segment while reeling, or, with a fish
// hooked under water, one segment from the edge of the screen to the lure.
#include "FishingLine.h"

#include "Fish.h"
#include "GameStates/GSGame.h"

#include "Corelet/Util.h"
#include "Device.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "SViewFrustum.h"

namespace
{
const irr::video::SColor kAboveWater(0x90FFFFFF);
const irr::video::SColor kUnderWater(0x50FFFFFF);

//! The line's shift along the screen edge toward the side the fish pulls to; kept between frames.
float blendDist = 0.f;

//! The middle of the near plane's edge on the screen side given by the device orientation, and the
//! edge's direction; false when the frustum's planes do not meet.
bool NearEdge(const irr::scene::SViewFrustum& frustum, int orientation, irr::core::vector3df& middle,
              irr::core::vector3df& edge)
{
    using F = irr::scene::SViewFrustum;
    const irr::core::plane3df& nearPlane = frustum.Planes[F::VF_NEAR_PLANE];
    int a1 = F::VF_TOP_PLANE, a2 = F::VF_LEFT_PLANE, b1 = F::VF_TOP_PLANE, b2 = F::VF_RIGHT_PLANE;
    if (orientation == 3)
    {
        a1 = F::VF_TOP_PLANE, a2 = F::VF_RIGHT_PLANE, b1 = F::VF_BOTTOM_PLANE, b2 = F::VF_RIGHT_PLANE;
    }
    else if (orientation == 4)
    {
        a1 = F::VF_BOTTOM_PLANE, a2 = F::VF_LEFT_PLANE, b1 = F::VF_TOP_PLANE, b2 = F::VF_LEFT_PLANE;
    }
    irr::core::vector3df a, b;
    if (!nearPlane.getIntersectionWithPlanes(frustum.Planes[a1], frustum.Planes[a2], a) ||
        !nearPlane.getIntersectionWithPlanes(frustum.Planes[b1], frustum.Planes[b2], b))
        return false;
    edge = b - a;
    middle = a + edge * 0.5f;
    return true;
}
} // namespace

int FishingLine::FillVertices(bool underWater)
{
    const irr::video::SColor colour = underWater ? kUnderWater : kAboveWater;
    const Fish* hooked = HookedFish();
    if (hooked && underWater)
    {
        irr::scene::ICameraSceneNode* camera = getSceneManager()->getActiveCamera();
        const int orientation = Device::s_instance ? Device::s_instance->GetCurrentOrientation() : 0;
        irr::core::vector3df middle, edge;
        // Without a frustum corner the segment runs from the tip, as when reeling.
        m_vertices[0].Pos = m_points[kTip];
        if (camera && NearEdge(*camera->getViewFrustum(), orientation, middle, edge))
        {
            const float length = edge.getLength();
            const float target = hooked->m_pullSpeed > 0.f   ? -0.125f * length
                                 : hooked->m_pullSpeed < 0.f ? 0.125f * length
                                                             : 0.f;
            Util::Blend(blendDist, target, 50.f, 20);
            m_vertices[0].Pos = middle + (length > 0.f ? edge * (1.f / length) : edge) * blendDist;
        }
        m_vertices[1].Pos = m_points[kLure];
        m_vertices[0].Color = m_vertices[1].Color = kUnderWater;
        return 2;
    }
    if (m_reeling)
    {
        m_vertices[0].Pos = m_points[kTip];
        m_vertices[1].Pos = m_points[kLure];
        m_vertices[0].Color = m_vertices[1].Color = colour;
        return 2;
    }
    for (int i = 0; i < kPointCount; ++i)
    {
        m_vertices[i].Pos = m_points[i];
        m_vertices[i].Color = colour;
    }
    return kPointCount;
}

void FishingLine::render2()
{
    if (!isVisible() || !m_vertices || !getSceneManager())
        return;
    irr::video::IVideoDriver* driver = getSceneManager()->getVideoDriver();
    const bool underWater = GSGame::m_underWater;
    m_material.setThickness(underWater ? 2.f : 1.f);

    const int n = FillVertices(underWater);
    static const irr::u16 kIndices[kPointCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                                   17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                                   34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49};
    driver->setMaterial(m_material);
    driver->setTransform(irr::video::ETS_WORLD, getAbsoluteTransformation());
    // The vertex range ends after the last vertex the strip uses.
    driver->drawVertexPrimitiveList(m_vertices, kIndices, 0, irr::u32(n), irr::u32(n - 1), irr::video::EVT_STANDARD,
                                    irr::scene::EPT_LINE_STRIP, irr::video::EIT_16BIT, nullptr);
}
