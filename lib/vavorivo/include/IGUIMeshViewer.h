// An element that draws an animated mesh in a sunken frame.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace scene
{
class IAnimatedMesh;
} // namespace scene
namespace video
{
class SMaterial;
} // namespace video

namespace gui
{
class IGUIMeshViewer : public IGUIElement
{
public:
    IGUIMeshViewer(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_MESH_VIEWER, environment, parent, id, rectangle)
    {
    }

    //! Shows the mesh (null empties the viewer); the viewer holds one reference.
    virtual void setMesh(scene::IAnimatedMesh* mesh) = 0;
    virtual scene::IAnimatedMesh* getMesh() const = 0;
    //! The material every mesh buffer is drawn with.
    virtual void setMaterial(const video::SMaterial& material) = 0;
    virtual const video::SMaterial& getMaterial() const = 0;
};
} // namespace gui
} // namespace irr
