// The cube scene node.
#include "scene/nodes/CCubeSceneNode.h"

#include "IAttributes.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "SMeshBuffer.h"

namespace irr
{
namespace scene
{
namespace
{
// Eight corners plus four duplicates with other texture coordinates make 12 vertices; 36 indices
// make 12 triangles, two per face.
const u32 CUBE_VERTICES = 12;
const u32 CUBE_INDICES = 36;

//! Twelve triangles over the twelve vertices below.
const u16 CUBE_INDEX_TABLE[CUBE_INDICES] = {0, 2, 1, 0, 3, 2, 1, 5, 4, 1, 2, 5, 4, 6,  7,  4, 5,  6,
                                            7, 3, 0, 7, 6, 3, 9, 5, 2, 9, 8, 5, 0, 11, 10, 0, 10, 7};

//! The unit cube's corners from (0, 0, 0) to (1, 1, 1), with unnormalised corner normals and
//! texture coordinates; some corners appear twice with other texture coordinates.
const struct
{
    f32 x, y, z, nx, ny, nz, u, v;
} CUBE_VERTEX_TABLE[CUBE_VERTICES] = {
    {0, 0, 0, -1, -1, -1, 0, 1}, {1, 0, 0, 1, -1, -1, 1, 1}, {1, 1, 0, 1, 1, -1, 1, 0}, {0, 1, 0, -1, 1, -1, 0, 0},
    {1, 0, 1, 1, -1, 1, 0, 1},   {1, 1, 1, 1, 1, 1, 0, 0},   {0, 1, 1, -1, 1, 1, 1, 0}, {0, 0, 1, -1, -1, 1, 1, 1},
    {0, 1, 1, -1, 1, 1, 0, 1},   {0, 1, 0, -1, 1, -1, 1, 1}, {1, 0, 1, 1, -1, 1, 1, 0}, {1, 0, 0, 1, -1, -1, 0, 0}};

// The lower bound for a size read from attributes; it keeps the cube from collapsing to a point or
// turning inside out.
const f32 MIN_SIZE = 0.0001f;
} // namespace

CCubeSceneNode::CCubeSceneNode(f32 size, s32 id, const core::vector3df& position, const core::vector3df& rotation,
                               const core::vector3df& scale)
    : IMeshSceneNode(id, position, core::quaternion(rotation), scale), m_size(size)
{
    SMeshBuffer* mb = new (MemHint(0)) SMeshBuffer();
    m_mesh.addMeshBuffer(mb);
    // The mesh keeps the buffer after the creating reference is dropped.
    mb->drop();
    // Indices are filled once here; setSize only rewrites the vertices.
    mb->Indices.reallocate(CUBE_INDICES);
    for (u16 index : CUBE_INDEX_TABLE)
        mb->Indices.push_back(index);
    setSize();
}

void CCubeSceneNode::setSize()
{
    SMeshBuffer* mb = static_cast<SMeshBuffer*>(buffer());
    mb->Vertices.reallocate(CUBE_VERTICES);
    // Emptying first makes every setSize call rebuild the 12 vertices from the table instead of
    // appending to them.
    mb->Vertices.set_used(0);
    const video::SColor white(255, 255, 255, 255);
    for (const auto& v : CUBE_VERTEX_TABLE)
        mb->Vertices.push_back(video::S3DVertex(v.x, v.y, v.z, v.nx, v.ny, v.nz, white, v.u, v.v));

    // The origin lies inside the centred cube, so starting the box there does not enlarge it.
    mb->BoundingBox.reset(0, 0, 0);
    for (u32 i = 0; i < CUBE_VERTICES; ++i)
    {
        core::vector3df& pos = mb->Vertices[i].Pos;
        // Moving by -0.5 centres the unit cube on the origin before scaling. Size 2 turns corner
        // (1,1,1) into (1,1,1) and (0,0,0) into (-1,-1,-1), so the box spans -1 to 1. Normals are
        // not scaled.
        pos -= core::vector3df(0.5f, 0.5f, 0.5f);
        pos *= m_size;
        mb->BoundingBox.addInternalPoint(pos);
    }
}

void CCubeSceneNode::render(void*)
{
    // Without a scene manager or driver nothing is drawn.
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    driver->setMaterial(buffer()->getMaterial());
    driver->setTransform(video::ETS_WORLD, m_absoluteTransformation);
    driver->drawMeshBuffer(buffer());
}

const core::aabbox3df& CCubeSceneNode::getBoundingBox() const
{
    return buffer()->getBoundingBox();
}

void CCubeSceneNode::OnRegisterSceneNode()
{
    // The buffer's material is passed so that the manager can choose the pass for ESNRP_AUTOMATIC.
    if (isVisible() && m_sceneManager)
        m_sceneManager->registerNodeForRendering(this, &buffer()->getMaterial(), nullptr, ESNRP_AUTOMATIC, nullptr,
                                                 SCENE_NODE_OWN_LAYER);
    ISceneNode::OnRegisterSceneNode();
}

video::SMaterial& CCubeSceneNode::getMaterial(u32)
{
    // The index is ignored because the cube has a single material, the one held by its buffer.
    return buffer()->getMaterial();
}

void CCubeSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addFloat("Size", m_size);
}

void CCubeSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    // The size is clamped and the vertices rebuilt before the base attributes are read.
    m_size = in->getAttributeAsFloat("Size");
    if (m_size < MIN_SIZE)
        m_size = MIN_SIZE;
    setSize();
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CCubeSceneNode::clone()
{
    // Rotation and scale are left at their defaults here for cloneMembers to fill in. The material
    // is copied separately because it lives in the buffer, which the constructor created anew.
    CCubeSceneNode* copy = new (MemHint(0)) CCubeSceneNode(m_size, m_id, m_relativeTranslation);
    copy->cloneMembers(this);
    copy->getMaterial(0) = getMaterial(0);
    return copy;
}
} // namespace scene
} // namespace irr
