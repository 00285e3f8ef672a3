// The sky box.
#include "scene/nodes/CSkyBoxSceneNode.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MemHint.h"

namespace irr
{
namespace scene
{
namespace
{
//! Wrap mode that stops the face edges from picking up texels of the opposite edge.
const u8 WRAP_CLAMP = 1;

// Corner and normal entries are signs from -1 to 1, scaled by HALF_SIZE for positions; texture
// coordinates are 0 or 1.
struct SFace
{
    s8 corners[4][3];
    s8 normal[3];
    u8 uv[4][2];
};

// Corner signs of the half size, the inward normal and the texture coordinates of each face, in
// face order front, left, back, right, top, bottom.
const SFace FACES[6] = {
    {{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}, {0, 0, 1}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
    {{{1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}}, {-1, 0, 0}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
    {{{1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}, {0, 0, -1}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
    {{{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}}, {1, 0, 0}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
    {{{1, 1, -1}, {1, 1, 1}, {-1, 1, 1}, {-1, 1, -1}}, {0, -1, 0}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
    {{{1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}}, {0, 1, 0}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
};

// Each face is 20 units wide. The faces are drawn with depth testing and writing off, so the box's
// size never hides the scene drawn after it.
const f32 HALF_SIZE = 10.f;
} // namespace

// Builds four vertices per face in FACES order, 24 in all. The textures array reorders the
// parameters to that same order. All faces share indices 0 to 3, drawn as a fan from each face's
// first vertex.
CSkyBoxSceneNode::CSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                   video::ITexture* right, video::ITexture* front, video::ITexture* back, s32 id)
    : ISceneNode(id), m_box(core::vector3df(0, 0, 0)), m_indices{0, 1, 2, 3}
{
    m_automaticCulling = 0;
    video::ITexture* const textures[6] = {front, left, back, right, top, bottom};
    for (u32 f = 0; f < 6; ++f)
    {
        const SFace& face = FACES[f];
        for (u32 c = 0; c < 4; ++c)
        {
            video::S3DVertex& v = m_vertices[f * 4 + c];
            // For example, corner 0 of the front face becomes (-10, -10, -10).
            v.Pos.set(face.corners[c][0] * HALF_SIZE, face.corners[c][1] * HALF_SIZE, face.corners[c][2] * HALF_SIZE);
            v.Normal.set(face.normal[0], face.normal[1], face.normal[2]);
            v.Color = video::SColor(0xFFFFFFFF);
            v.TCoords.set(face.uv[c][0], face.uv[c][1]);
        }
        video::SMaterial& m = m_materials[f];
        m.setFlag(video::EMF_LIGHTING, false);
        m.setFlag(video::EMF_ZBUFFER, false);
        m.setFlag(video::EMF_ZWRITE_ENABLE, false);
        m.setTexture(0, textures[f]);
        if (textures[f])
        {
            textures[f]->setWrapS(WRAP_CLAMP);
            textures[f]->setWrapT(WRAP_CLAMP);
        }
    }
}

void CSkyBoxSceneNode::OnRegisterSceneNode()
{
    if (isVisible() && m_sceneManager)
    {
        // Render data is face index + 1, so face 0 is not passed as a null pointer; render
        // subtracts 1.
        for (uintptr_t face = 1; face <= 6; ++face)
            m_sceneManager->registerNodeForRendering(this, nullptr, reinterpret_cast<void*>(face), ESNRP_SKY_BOX,
                                                     nullptr, SCENE_NODE_OWN_LAYER);
    }
    ISceneNode::OnRegisterSceneNode();
}

void CSkyBoxSceneNode::render(void* renderData)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    ICameraSceneNode* camera = m_sceneManager ? m_sceneManager->getActiveCamera() : nullptr;
    if (!driver || !camera)
        return;

    if (camera->isOrthogonal())
    {
        renderOrthogonal(driver, camera);
        return;
    }

    // Null render data wraps to the largest unsigned value and is rejected by the face >= 6 test.
    const uintptr_t face = reinterpret_cast<uintptr_t>(renderData) - 1;
    if (face >= 6 || !m_materials[face].getTexture(0))
        return;

    core::matrix4 world = m_absoluteTransformation;
    // Only the translation is replaced, so the box keeps the node's rotation and scale but always
    // surrounds the camera.
    world.setTranslation(camera->getAbsolutePosition());
    driver->setTransform(video::ETS_WORLD, world);
    driver->setMaterial(m_materials[face]);
    // Four vertices starting at this face's first vertex, drawn as a two-triangle fan over the
    // shared indices.
    driver->drawVertexPrimitiveList(&m_vertices[face * 4], m_indices, 0, 4, 2, video::EVT_STANDARD, EPT_TRIANGLE_FAN,
                                    video::EIT_16BIT, nullptr);
}

// Picks the face for the dominant axis of the view direction; ties go to X, then Y. The mapping is
// +X front, -X back, +Y top, -Y bottom, +Z left, -Z right. A look of (0.2, -0.9, 0.1) gives face
// 5, the bottom. The chosen texture is stretched across the render target.
void CSkyBoxSceneNode::renderOrthogonal(video::IVideoDriver* driver, const ICameraSceneNode* camera)
{
    core::vector3df look = camera->getTarget() - camera->getAbsolutePosition();
    look.normalize();
    const f32 ax = core::abs_(look.X), ay = core::abs_(look.Y), az = core::abs_(look.Z);
    u32 face;
    if (ax >= ay && ax >= az)
        face = look.X > 0 ? 0 : 2;
    else if (ay >= az)
        face = look.Y > 0 ? 4 : 5;
    else
        face = look.Z > 0 ? 1 : 3;

    video::ITexture* texture = m_materials[face].getTexture(0);
    if (!texture)
        return;
    const core::dimension2d<s32>& target = driver->getCurrentRenderTargetSize();
    const core::dimension2d<s32>& size = texture->getSize();
    driver->draw2DImage(texture, core::rect<s32>(-1, 0, target.Width - 1, target.Height),
                        core::rect<s32>(0, 0, size.Width, size.Height), nullptr, nullptr, false);
}

// The copy is made with null textures. The copied face materials bring the textures back, and
// those textures were already set to clamp by this node's constructor.
ISceneNode* CSkyBoxSceneNode::clone(ISceneNode* newParent, ISceneManager* newManager)
{
    resolveCloneTarget(newParent, newManager);
    CSkyBoxSceneNode* copy =
        new (MemHint(0)) CSkyBoxSceneNode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, m_id);
    if (newParent)
        newParent->addChild(copy);
    else
        copy->setSceneManager(newManager);
    completeClone(copy, newParent);
    for (u32 i = 0; i < 6; ++i)
        copy->m_materials[i] = m_materials[i];
    return copy;
}

} // namespace scene
} // namespace irr
