// The billboard scene node.
#include "scene/nodes/CBillboardSceneNode.h"

#include "IAttributes.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"

namespace irr
{
namespace scene
{
namespace
{
//! The render data the billboard registers with and receives back when it is drawn.
void* const DRAW_ENTRY = reinterpret_cast<void*>(1);

// The vertex colour a clone is built with.
const video::SColor WHITE(0xFFFFFFFF);
} // namespace

// The two triangles 0-1-2 and 0-2-3 cover the quad. Vertices 0 and 3 have texture v 1, the bottom,
// and vertices 1 and 2 have v 0, the top. The two-colour setColor follows that split.
CBillboardSceneNode::CBillboardSceneNode(s32 id, const core::vector3df& position, const core::dimension2df& size,
                                         video::SColor colorTop, video::SColor colorBottom)
    : IBillboardSceneNode(id, position), m_indices{0, 1, 2, 0, 2, 3}
{
    setSize(size);

    m_vertices[0].TCoords.set(1.0f, 1.0f);
    m_vertices[1].TCoords.set(1.0f, 0.0f);
    m_vertices[2].TCoords.set(0.0f, 0.0f);
    m_vertices[3].TCoords.set(0.0f, 1.0f);
    for (video::S3DVertex& v : m_vertices)
        v.Normal.set(0.0f, 0.0f, 0.0f);
    setColor(colorTop, colorBottom);
}

void CBillboardSceneNode::OnRegisterSceneNode()
{
    if (isVisible() && m_sceneManager)
        m_sceneManager->registerNodeForRendering(this, &m_material, DRAW_ENTRY, ESNRP_AUTOMATIC, nullptr,
                                                 SCENE_NODE_OWN_LAYER);
    ISceneNode::OnRegisterSceneNode();
}

void CBillboardSceneNode::render(void* renderData)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    ICameraSceneNode* camera = m_sceneManager ? m_sceneManager->getActiveCamera() : nullptr;
    if (!driver || !camera)
        return;

    // The quad is rebuilt here in world space on every call, even when renderData is null and
    // nothing is drawn.
    const core::vector3df pos = getAbsolutePosition();
    const core::vector3df campos = camera->getAbsolutePosition();
    core::vector3df view = camera->getTarget() - campos;
    view.normalize();
    const core::vector3df& up = camera->getUpVector();

    // Horizontal is view crossed with up and vertical is view crossed with horizontal. Each is
    // scaled to half the width or half the height.
    core::vector3df horizontal = view.crossProduct(up);
    // Looking along the up vector: take a sideways axis from the up vector itself.
    if (horizontal.getLength() == 0.0f)
        horizontal.set(up.Y, up.X, up.Z);
    horizontal.normalize();
    horizontal *= 0.5f * m_size.Width;

    core::vector3df vertical = view.crossProduct(horizontal);
    vertical.normalize();
    vertical *= 0.5f * m_size.Height;

    // The corner order matches the texture coordinates set in the constructor.
    const core::vector3df corners[4] = {horizontal + vertical, horizontal - vertical, -horizontal - vertical,
                                        -horizontal + vertical};
    // The node's own rotation turns the quad about its centre.
    const core::vector3df q(m_relativeRotation.X, m_relativeRotation.Y, m_relativeRotation.Z);
    const f32 w = m_relativeRotation.W;
    for (u32 k = 0; k < 4; ++k)
    {
        const core::vector3df& d = corners[k];
        const core::vector3df t = d.crossProduct(q);
        // The cross-product form of rotating a vector by a unit quaternion, applied to each corner
        // offset before it is added to the centre. Only the node's relative rotation is used, not
        // its parents'.
        m_vertices[k].Pos = pos + d + t * (2.0f * w) + t.crossProduct(q) * 2.0f;
        m_vertices[k].Normal = -view;
    }

    if (!renderData)
        return;
    // The vertices already hold world positions, so the world transform is identity.
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    driver->setMaterial(m_material);
    driver->drawVertexPrimitiveList(m_vertices, m_indices, 0, 4, 2, video::EVT_STANDARD, EPT_TRIANGLES,
                                    video::EIT_16BIT, nullptr);
}

void CBillboardSceneNode::setSize(const core::dimension2df& size)
{
    m_size = size;
    if (m_size.Width == 0.0f)
        m_size.Width = 1.0f;
    if (m_size.Height == 0.0f)
        m_size.Height = 1.0f;

    // Built from the size as passed in: (3,3) gives a half size of 1, a box from -1 to 1.
    const f32 avg = (size.Width + size.Height) / 6;
    m_bbox.MinEdge.set(-avg, -avg, -avg);
    m_bbox.MaxEdge.set(avg, avg, avg);
}

void CBillboardSceneNode::setColor(const video::SColor& overallColor)
{
    for (video::S3DVertex& v : m_vertices)
        v.Color = overallColor;
}

void CBillboardSceneNode::setColor(const video::SColor& topColor, const video::SColor& bottomColor)
{
    m_vertices[0].Color = bottomColor;
    m_vertices[3].Color = bottomColor;
    m_vertices[1].Color = topColor;
    m_vertices[2].Color = topColor;
}

void CBillboardSceneNode::getColor(video::SColor& topColor, video::SColor& bottomColor) const
{
    // Vertex 1 stands for the top and vertex 0 for the bottom. After the one-colour setColor, both
    // come back the same.
    topColor = m_vertices[1].Color;
    bottomColor = m_vertices[0].Color;
}

void CBillboardSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addFloat("Width", m_size.Width);
    out->addFloat("Height", m_size.Height);
    out->addColor("Shade_Top", m_vertices[1].Color);
    out->addColor("Shade_Down", m_vertices[0].Color);
}

void CBillboardSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    ISceneNode::deserializeAttributes(in, options);
    const core::dimension2df size(in->getAttributeAsFloat("Width"), in->getAttributeAsFloat("Height"));
    // Colours are applied before the size. The two do not depend on each other.
    setColor(in->getAttributeAsColor("Shade_Top"), in->getAttributeAsColor("Shade_Down"));
    setSize(size);
}

ISceneNode* CBillboardSceneNode::clone()
{
    // The clone is built white with the same id, position and size. Node members and the material
    // are copied afterwards.
    CBillboardSceneNode* copy = new (MemHint(0)) CBillboardSceneNode(m_id, m_relativeTranslation, m_size, WHITE, WHITE);
    copy->cloneMembers(this);
    copy->m_material = m_material;
    return copy;
}
} // namespace scene
} // namespace irr
