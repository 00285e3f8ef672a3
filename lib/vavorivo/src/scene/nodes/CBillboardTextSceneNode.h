// A text built as a row of camera-facing quads in world space, one per character, cut from the
// textures of a bitmap font's sprite bank; its size is in world units and the row is centred on the
// node. Each sprite bank texture has one mesh buffer, drawn with one call.
#pragma once

#include "CoreString.h"
#include "IBillboard.h"
#include "ITextSceneNode.h"
#include "S3DVertex.h"
#include "SMaterial.h"

namespace irr
{
namespace gui
{
class IGUIFont;
class IGUIFontBitmap;
} // namespace gui

namespace scene
{
class ICameraSceneNode;
class SMesh;

class CBillboardTextSceneNode : public ITextSceneNode, public IBillboard
{
public:
    //! Only a bitmap font is used; another kind is refused with a log line (the node then shows nothing).
    CBillboardTextSceneNode(s32 id, gui::IGUIFont* font, const wchar_t* text, const core::vector3df& position,
                            const core::dimension2df& size, video::SColor colorTop, video::SColor colorBottom);
    ~CBillboardTextSceneNode() override;

    //! Rebuilds the quads' texture coordinates, colours and indices; positions follow at registration.
    void setText(const wchar_t* text) override;
    //! Stored only: the quads take their colours from setColor and the constructor.
    void setTextColor(video::SColor color) override { m_textColor = color; }

    //! Lays the quads out facing the active camera and registers each buffer in the transparent pass.
    //! Without a font, a mesh or an active camera neither the node nor its children are registered.
    void OnRegisterSceneNode() override;
    //! Draws buffer (renderData - 1) in world space.
    void render(void* renderData) override;
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_TEXT; }

    //! A 0 component is stored as 1.
    void setSize(const core::dimension2df& size) override;
    const core::dimension2df& getSize() const override { return m_size; }
    //! Recolours every quad with c; the stored top and bottom colours stay.
    void setColor(const video::SColor& overallColor) override;
    void setColor(const video::SColor& topColor, const video::SColor& bottomColor) override;
    void getColor(video::SColor& topColor, video::SColor& bottomColor) const override;

private:
    struct SSymbolInfo
    {
        u32 bufNo;
        f32 Width;
        f32 Kerning;
        u32 firstInd;
        u32 firstVert;
    };

    void layOut(const ICameraSceneNode* camera);

    core::stringw m_text;
    video::SColor m_textColor;
    gui::IGUIFontBitmap* m_font;
    core::dimension2df m_size;
    core::aabbox3df m_box;
    video::SMaterial m_material;
    video::SColor m_colorTop;
    video::SColor m_colorBottom;
    core::array<SSymbolInfo> m_symbols;
    SMesh* m_mesh;
};

} // namespace scene
} // namespace irr
