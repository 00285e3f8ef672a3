// The billboard text node.
#include "scene/nodes/CBillboardTextSceneNode.h"

#include "ICameraSceneNode.h"
#include "IGUIFont.h"
#include "IGUISpriteBank.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SMesh.h"
#include "SMeshBuffer.h"

namespace irr
{
namespace scene
{
namespace
{
// The constructor adds only buffers of this type, and the cast in textBuffer relies on that.
typedef CMeshBuffer<video::S3DVertex> STextBuffer;

STextBuffer* textBuffer(SMesh* mesh, u32 i)
{
    return static_cast<STextBuffer*>(mesh->getMeshBuffer(i));
}

void normalizeIfLong(core::vector3df& v)
{
    // A zero-length vector is left at zero rather than normalised.
    if (v.getLengthSQ() != 0.f)
        v.normalize();
}
} // namespace

CBillboardTextSceneNode::CBillboardTextSceneNode(s32 id, gui::IGUIFont* font, const wchar_t* text,
                                                 const core::vector3df& position, const core::dimension2df& size,
                                                 video::SColor colorTop, video::SColor colorBottom)
    : ITextSceneNode(id, position), m_font(nullptr), m_size(0.f, 0.f), m_box(-1, -1, -1, 1, 1, 1), m_colorTop(colorTop),
      m_colorBottom(colorBottom), m_mesh(nullptr)
{
    m_material.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    m_material.setMaterialTypeParam(1.f / 255.f);
    m_material.setFlag(video::EMF_BACK_FACE_CULLING, false);
    m_material.setFlag(video::EMF_LIGHTING, false);
    m_material.setFlag(video::EMF_ZBUFFER, true);
    m_material.setFlag(video::EMF_ZWRITE_ENABLE, false);

    // Only bitmap fonts are used. Any other font, or none, leaves m_font and m_mesh null, so the
    // node has no materials and draws nothing.
    if (font)
    {
        if (font->getType() != gui::EGUI_FONT_TYPE_BITMAP)
            os::Printer::log("Sorry, CBillboardTextSceneNode does not support this font type", ELL_INFORMATION);
        else
        {
            m_font = static_cast<gui::IGUIFontBitmap*>(font);
            m_font->grab();
            m_mesh = new (MemHint(0)) SMesh();
            gui::IGUISpriteBank* bank = m_font->getSpriteBank();
            const u32 textures = bank ? bank->getTextureCount() : 0;
            // One buffer per sprite bank texture, each with a copy of the template material plus
            // that texture, so a glyph's texture number is also its buffer index.
            for (u32 i = 0; i < textures; ++i)
            {
                STextBuffer* buffer = new (MemHint(0)) STextBuffer();
                buffer->Material = m_material;
                buffer->Material.setTexture(0, bank->getTexture(i));
                m_mesh->addMeshBuffer(buffer);
                // The mesh keeps its own reference to the buffer, so the creation reference is
                // dropped.
                buffer->drop();
            }
        }
    }
    setText(text);
    setSize(size);
    m_automaticCulling = 1;
}

CBillboardTextSceneNode::~CBillboardTextSceneNode()
{
    if (m_font)
        m_font->drop();
    if (m_mesh)
        m_mesh->drop();
}

void CBillboardTextSceneNode::setText(const wchar_t* text)
{
    // The guard covers passing the node's own c_str back in, which would otherwise assign the
    // string to itself.
    if (text != m_text.c_str())
        m_text = text ? text : L"";
    // Old glyphs are cleared from every buffer before the new text is built, even when there is no
    // font to build it with.
    m_symbols.clear();
    if (m_mesh)
    {
        for (u32 i = 0; i < m_mesh->getMeshBufferCount(); ++i)
        {
            textBuffer(m_mesh, i)->Vertices.clear();
            textBuffer(m_mesh, i)->Indices.clear();
        }
    }
    if (!m_font || !m_mesh)
        return;

    gui::IGUISpriteBank* bank = m_font->getSpriteBank();
    if (!bank)
        return;
    const core::array<core::rect<s32>>& rects = bank->getPositions();
    const core::array<gui::SBankSprite>& sprites = bank->getSprites();

    for (u32 i = 0; i < m_text.size(); ++i)
    {
        const u32 spriteNo = m_font->getSpriteNoFromChar(&m_text[i]);
        // Characters with no sprite, no frames, a bad texture or a bad rectangle add no symbol and
        // take no space in the layout.
        if (spriteNo >= sprites.size() || sprites[spriteNo].Frames.empty())
            continue;
        const gui::SBankSpriteFrame& frame = sprites[spriteNo].Frames[0];
        // A frame that points past the bank's textures or rectangles has nothing to cut from.
        const video::ITexture* texture =
            frame.textureNumber < m_mesh->getMeshBufferCount() ? bank->getTexture(frame.textureNumber) : nullptr;
        if (!texture || frame.rectNumber >= rects.size())
            continue;

        const f32 w = static_cast<f32>(texture->getSize().Width);
        const f32 h = static_cast<f32>(texture->getSize().Height);
        const core::rect<s32>& r = rects[frame.rectNumber];
        // Widens the cut by half a texel on each side. A rectangle from x 10 to 20 on a 256-wide
        // texture gives u from 9.5/256 to 20.5/256.
        const f32 left = (r.UpperLeftCorner.X - 0.5f) / w, right = (r.LowerRightCorner.X + 0.5f) / w;
        const f32 top = (r.UpperLeftCorner.Y - 0.5f) / h, bottom = (r.LowerRightCorner.Y + 0.5f) / h;

        STextBuffer* buffer = textBuffer(m_mesh, frame.textureNumber);
        SSymbolInfo info;
        info.bufNo = frame.textureNumber;
        info.Width = static_cast<f32>(r.getWidth());
        // Kerning is taken against the previous character, and the first character has none.
        info.Kerning = static_cast<f32>(m_font->getKerningWidth(&m_text[i], i > 0 ? &m_text[i - 1] : nullptr));
        info.firstInd = buffer->Indices.size();
        info.firstVert = buffer->Vertices.size();

        const u16 k = static_cast<u16>(info.firstVert);
        // Two triangles per glyph, k,k+2,k+1 and k,k+3,k+2, over the four vertices added below.
        // Positions are left for layOut.
        const u16 quad[6] = {k, static_cast<u16>(k + 2), static_cast<u16>(k + 1),
                             k, static_cast<u16>(k + 3), static_cast<u16>(k + 2)};
        for (u16 index : quad)
            buffer->Indices.push_back(index);
        const f32 uv[4][2] = {{right, bottom}, {right, top}, {left, top}, {left, bottom}};
        for (u32 c = 0; c < 4; ++c)
        {
            video::S3DVertex v;
            v.TCoords.set(uv[c][0], uv[c][1]);
            // Vertices 0 and 3 take the bottom colour, matching their bottom texture coordinate.
            v.Color = (c == 0 || c == 3) ? m_colorBottom : m_colorTop;
            buffer->Vertices.push_back(v);
        }
        m_symbols.push_back(info);
    }
}

void CBillboardTextSceneNode::OnRegisterSceneNode()
{
    ICameraSceneNode* camera = m_sceneManager ? m_sceneManager->getActiveCamera() : nullptr;
    // Returns before the base call, so when this returns early its children are not registered
    // either.
    if (!isVisible() || !m_font || !m_mesh || !camera)
        return;

    layOut(camera);
    // Each buffer registers for the transparent pass with render data j+1, so that 0 stays
    // distinct from a valid entry and render can subtract 1.
    for (u32 j = 0; j < m_mesh->getMeshBufferCount(); ++j)
        m_sceneManager->registerNodeForRendering(this, &m_mesh->getMeshBuffer(j)->getMaterial(),
                                                 reinterpret_cast<void*>(static_cast<uintptr_t>(j) + 1),
                                                 ESNRP_TRANSPARENT, nullptr, SCENE_NODE_OWN_LAYER);
    ISceneNode::OnRegisterSceneNode();
}

void CBillboardTextSceneNode::layOut(const ICameraSceneNode* camera)
{
    // Total row length in font pixels, each glyph's width plus its kerning. Each glyph gets a
    // share of m_size.Width in proportion to it.
    f32 length = 0.f;
    for (u32 i = 0; i < m_symbols.size(); ++i)
        length += m_symbols[i].Width + m_symbols[i].Kerning;
    // A row of zero width would divide by zero below; it is laid out as if one unit long.
    if (length <= 0.f)
        length = 1.f;

    const core::vector3df pos = getAbsolutePosition();
    const core::vector3df campos = camera->getAbsolutePosition();
    const core::vector3df up = camera->getUpVector();
    core::vector3df view = camera->getTarget() - campos;
    normalizeIfLong(view);

    core::vector3df horizontal = view.crossProduct(up);
    if (horizontal.getLength() == 0.f)
        horizontal.set(up.Y, up.X, up.Z);
    normalizeIfLong(horizontal);

    // The scaling of horizontal here is undone by the normalisation that follows. Only the
    // direction counts.
    core::vector3df vertical = view.crossProduct(horizontal * (m_size.Width * 0.5f));
    normalizeIfLong(vertical);
    const f32 halfHeight = m_size.Height * 0.5f;
    vertical *= halfHeight;

    core::vector3df start = pos - horizontal * (m_size.Width * 0.5f);
    for (u32 i = 0; i < m_symbols.size(); ++i)
    {
        const SSymbolInfo& info = m_symbols[i];
        // Two glyphs 10 wide with no kerning and a width of 4 give length 20 and half 1. The first
        // centre lands 1 unit right of start and the next start 2 units right of it, so the row
        // spans exactly 4.
        const f32 half = (info.Width / length) * m_size.Width * 0.5f;
        const core::vector3df centre = start + horizontal * half;
        const core::vector3df across = horizontal * half;

        video::S3DVertex* v = &textBuffer(m_mesh, info.bufNo)->Vertices[info.firstVert];
        v[0].Pos = centre + across + vertical;
        v[1].Pos = centre + across - vertical;
        v[2].Pos = centre - across - vertical;
        v[3].Pos = centre - across + vertical;
        for (u32 c = 0; c < 4; ++c)
            v[c].Normal = -view;
        start = centre + horizontal * (half + (info.Kerning / length) * m_size.Width);
    }

    for (u32 j = 0; j < m_mesh->getMeshBufferCount(); ++j)
        m_mesh->getMeshBuffer(j)->recalculateBoundingBox();
    m_mesh->recalculateBoundingBox();

    core::matrix4 toLocal;
    // The vertices are in world space, so the box is taken back into node space. If the inverse
    // fails, the zero matrix collapses m_box to the origin.
    if (!m_absoluteTransformation.getInverse(toLocal))
    {
        for (u32 i = 0; i < 16; ++i)
            toLocal[i] = 0.f;
    }
    m_box = m_mesh->getBoundingBox();
    toLocal.transformBoxEx(m_box);
}

void CBillboardTextSceneNode::render(void* renderData)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    const uintptr_t entry = reinterpret_cast<uintptr_t>(renderData);
    // Render data is a buffer index plus one, as registered. Zero or anything past the buffer
    // count draws nothing.
    if (!entry || !driver || !m_mesh || entry > m_mesh->getMeshBufferCount())
        return;
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    const IMeshBuffer* buffer = m_mesh->getMeshBuffer(static_cast<u32>(entry - 1));
    driver->setMaterial(buffer->getMaterial());
    driver->drawMeshBuffer(buffer);
}

video::SMaterial& CBillboardTextSceneNode::getMaterial(u32 i)
{
    if (m_mesh && i < m_mesh->getMeshBufferCount())
        return m_mesh->getMeshBuffer(i)->getMaterial();
    // Out of range, or without a mesh, the template material comes back. Changes to it do not
    // reach existing buffers.
    return m_material;
}

u32 CBillboardTextSceneNode::getMaterialCount() const
{
    return m_mesh ? m_mesh->getMeshBufferCount() : 0;
}

void CBillboardTextSceneNode::setSize(const core::dimension2df& size)
{
    // A zero dimension becomes 1. The new size shows only when the next registration runs layOut.
    m_size.Width = size.Width == 0.f ? 1.f : size.Width;
    m_size.Height = size.Height == 0.f ? 1.f : size.Height;
}

void CBillboardTextSceneNode::setColor(const video::SColor& overallColor)
{
    if (!m_mesh)
        return;
    // Only the vertices change, not m_colorTop or m_colorBottom, so the next setText rebuilds the
    // glyphs in the stored colours.
    for (u32 i = 0; i < m_mesh->getMeshBufferCount(); ++i)
    {
        STextBuffer* buffer = textBuffer(m_mesh, i);
        for (u32 v = 0; v < buffer->Vertices.size(); ++v)
            buffer->Vertices[v].Color = overallColor;
    }
}

void CBillboardTextSceneNode::setColor(const video::SColor& topColor, const video::SColor& bottomColor)
{
    m_colorTop = topColor;
    m_colorBottom = bottomColor;
    if (!m_mesh)
        return;
    for (u32 i = 0; i < m_mesh->getMeshBufferCount(); ++i)
    {
        STextBuffer* buffer = textBuffer(m_mesh, i);
        for (u32 v = 0; v < buffer->Vertices.size(); ++v)
            buffer->Vertices[v].Color = (v % 4 == 0 || v % 4 == 3) ? bottomColor : topColor;
    }
}

void CBillboardTextSceneNode::getColor(video::SColor& topColor, video::SColor& bottomColor) const
{
    topColor = m_colorTop;
    bottomColor = m_colorBottom;
}

} // namespace scene
} // namespace irr
