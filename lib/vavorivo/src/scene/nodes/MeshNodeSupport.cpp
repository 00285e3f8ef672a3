/*
 * Helpers for the static and animated mesh nodes' debug display. normalArrowMatrix places an arrow
 * along a vertex normal, arrowMesh fetches the cached arrow or makes it once, and drawArrow draws
 * it under a world matrix.
 */
#include "scene/nodes/MeshNodeSupport.h"

#include "IAnimatedMesh.h"
#include "IMeshBuffer.h"
#include "Quaternion.h"

namespace irr
{
namespace scene
{
namespace meshnode
{

const c8* const NORMAL_ARROW_NAME = "__debugnormal";

core::matrix4 normalArrowMatrix(const core::vector3df& position, const core::vector3df& normal)
{
    // (Z, 0, -X) is the cross product of +Y with the normal, and W is 1 plus their dot product, so
    // after normalising this is the half-way rotation from +Y to a unit normal. For example, a
    // normal of (0,1,0) gives (0,0,0,2), which becomes the identity.
    core::quaternion q(normal.Z, 0.f, -normal.X, 1.f + normal.Y);
    // Straight down the construction above degenerates; half a turn about X is the rotation meant.
    if (q.X == 0.f && q.Y == 0.f && q.Z == 0.f && q.W == 0.f)
        q.X = 1.f;
    q.normalize();
    core::matrix4 m;
    q.getPlainMatrix(m);
    m.setTranslation(position);
    return m;
}

const IMesh* arrowMesh(ISceneManager* smgr, const c8* name, video::SColor color0, video::SColor color1, f32 height,
                       f32 cylinderHeight, f32 width0, f32 width1)
{
    IAnimatedMesh* arrow = smgr->addArrowMesh(name, color0, color1, 4, 8, height, cylinderHeight, width0, width1);
    // When adding fails, an arrow of that name may already be cached, so it is fetched by name
    // instead.
    if (!arrow)
        arrow = smgr->getMesh(name);
    return arrow ? arrow->getMesh(0, 255, -1, -1) : nullptr;
}

void drawArrow(video::IVideoDriver* driver, const IMesh* arrow, const core::matrix4& world)
{
    // No material is set here, so the caller's current material applies to every buffer.
    driver->setTransform(video::ETS_WORLD, world);
    for (u32 a = 0; a < arrow->getMeshBufferCount(); ++a)
        if (const IMeshBuffer* part = arrow->getMeshBuffer(a))
            driver->drawMeshBuffer(part);
}

} // namespace meshnode
} // namespace scene
} // namespace irr
