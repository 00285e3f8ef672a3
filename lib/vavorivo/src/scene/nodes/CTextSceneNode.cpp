// The text node.
#include "scene/nodes/CTextSceneNode.h"

#include "IGUIFont.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"

namespace irr
{
namespace scene
{
// A null text becomes an empty string. The box is a fixed cube from -1 to 1 and does not follow
// the size of the drawn text.
CTextSceneNode::CTextSceneNode(s32 id, gui::IGUIFont* font, ISceneCollisionManager* collisionManager,
                               const core::vector3df& position, const wchar_t* text, video::SColor color)
    : ITextSceneNode(id, position), m_text(text ? text : L""), m_color(color), m_font(font),
      m_collisionManager(collisionManager), m_box(-1, -1, -1, 1, 1, 1)
{
    // The destructor releases the font reference taken here.
    if (m_font)
        m_font->grab();
    m_automaticCulling = 0;
}

CTextSceneNode::~CTextSceneNode()
{
    if (m_font)
        m_font->drop();
}

void CTextSceneNode::setText(const wchar_t* text)
{
    // Handing back the node's own buffer needs no copy.
    if (text == m_text.c_str())
        return;
    m_text = text ? text : L"";
}

void CTextSceneNode::OnRegisterSceneNode()
{
    if (isVisible() && m_sceneManager)
        m_sceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_TRANSPARENT, nullptr,
                                                 SCENE_NODE_OWN_LAYER);
    ISceneNode::OnRegisterSceneNode();
}

void CTextSceneNode::render(void*)
{
    // Without a font or a collision manager nothing is drawn. A missing scene manager still allows
    // a projection, with a null camera.
    if (!m_font || !m_collisionManager)
        return;
    const core::position2di p = m_collisionManager->getScreenCoordinatesFrom3DPosition(
        getAbsolutePosition(), m_sceneManager ? m_sceneManager->getActiveCamera() : nullptr);
    // With a one-pixel rectangle at the projected point and both centring flags set, the text's
    // middle lands on that point at the font's pixel size.
    m_font->draw(m_text.c_str(), core::rect<s32>(p.X, p.Y, p.X + 1, p.Y + 1), m_color, true, true, nullptr);
}

} // namespace scene
} // namespace irr
