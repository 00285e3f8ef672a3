// Draws the current animation frame of a mesh into the element's inner rectangle, with the
// driver's view and projection as they stand.
#pragma once

#include "IGUIMeshViewer.h"
#include "SMaterial.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace gui
{
class CGUIMeshViewer : public IGUIMeshViewer
{
public:
    CGUIMeshViewer(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);
    ~CGUIMeshViewer() override;

    void setMesh(scene::IAnimatedMesh* mesh) override;
    scene::IAnimatedMesh* getMesh() const override { return m_mesh; }
    void setMaterial(const video::SMaterial& material) override { m_material = material; }
    const video::SMaterial& getMaterial() const override { return m_material; }

    //! The viewer takes no input: every event goes to the parent.
    bool OnEvent(const SEvent& event) override { return IGUIElement::OnEvent(event); }
    void draw() override;

private:
    //! Draws the frame the engine clock selects; the view port is set to area for it and restored.
    void drawMesh(video::IVideoDriver* driver, const core::rect<s32>& area);

    video::SMaterial m_material;
    scene::IAnimatedMesh* m_mesh;
};
} // namespace gui
} // namespace irr
