// What the static and the animated mesh nodes share: their registration in the solid and
// transparent passes, and the arrows of the debug display.
#pragma once

#include "IMesh.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "IVideoDriver.h"
#include "SMaterial.h"
#include "Matrix4.h"

namespace irr
{
namespace scene
{
namespace meshnode
{

//! Name under which the arrow of the normals display is kept in the mesh cache.
extern const c8* const NORMAL_ARROW_NAME;

//! Registers node for the solid pass, the transparent pass or both, after the count materials that
//! materialAt(i) gives (null counts as solid). Stops looking once both passes are needed.
template <class MaterialAt>
void registerForPasses(ISceneManager* smgr, ISceneNode* node, u32 count, MaterialAt&& materialAt)
{
    video::IVideoDriver* driver = smgr->getVideoDriver();
    u32 solid = 0;
    u32 transparent = 0;
    for (u32 i = 0; i < count && !(solid && transparent); ++i)
    {
        const video::SMaterial* material = materialAt(i);
        ++(material && video::isTransparentMaterial(driver, *material) ? transparent : solid);
    }
    if (solid)
        smgr->registerNodeForRendering(node, nullptr, nullptr, ESNRP_SOLID, nullptr, SCENE_NODE_OWN_LAYER);
    if (transparent)
        smgr->registerNodeForRendering(node, nullptr, nullptr, ESNRP_TRANSPARENT, nullptr, SCENE_NODE_OWN_LAYER);
}

//! The rotation that turns an arrow's +Y axis onto the normal, followed by the move to the vertex.
core::matrix4 normalArrowMatrix(const core::vector3df& position, const core::vector3df& normal);

//! The cached arrow mesh of that name, made with these measures on first use; null when none can
//! be had.
const IMesh* arrowMesh(ISceneManager* smgr, const c8* name, video::SColor color0, video::SColor color1, f32 height,
                       f32 cylinderHeight, f32 width0, f32 width1);

//! Draws every buffer of an arrow (or any mesh) under the given world transform.
void drawArrow(video::IVideoDriver* driver, const IMesh* arrow, const core::matrix4& world);

} // namespace meshnode
} // namespace scene
} // namespace irr
