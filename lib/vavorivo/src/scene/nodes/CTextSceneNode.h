// A text drawn with a GUI font, centred on the screen point of the node's position; its size is in
// pixels and does not change with distance.
#pragma once

#include "CoreString.h"
#include "ITextSceneNode.h"

namespace irr
{
namespace gui
{
class IGUIFont;
} // namespace gui

namespace scene
{
class ISceneCollisionManager;

class CTextSceneNode : public ITextSceneNode
{
public:
    //! Holds the font; the collision manager projects the position and is not held.
    CTextSceneNode(s32 id, gui::IGUIFont* font, ISceneCollisionManager* collisionManager,
                   const core::vector3df& position, const wchar_t* text, video::SColor color);
    ~CTextSceneNode() override;

    void setText(const wchar_t* text) override;
    void setTextColor(video::SColor color) override { m_color = color; }
    //! Registers in the transparent pass when visible, then the children.
    void OnRegisterSceneNode() override;
    void render(void* renderData) override;
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_TEXT; }

private:
    core::stringw m_text;
    video::SColor m_color;
    gui::IGUIFont* m_font;
    ISceneCollisionManager* m_collisionManager;
    core::aabbox3df m_box;
};

} // namespace scene
} // namespace irr
