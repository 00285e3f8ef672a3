/*
 * Implements the two test doubles declared in the header. DrawRecorder keeps the last material and
 * world matrix set on it and copies both into a Draw entry on each drawMeshBuffer, so setMaterial
 * and setTransform must come before the draw they describe. FakeSceneManager owns the recorder, a
 * real mesh cache and an empty root node. Its add operations append a text line built with text()
 * and parentText() to calls; the mesh, camera, light, empty and dummy kinds also build a real
 * node, hung under the parent or the root through attach. drawFrame runs registration, then the
 * solid and transparent passes over what registerNodeForRendering collected.
 */
#include "MeshNodeTestSupport.h"

#include "IImage.h"
#include "MemHint.h"
#include "SAnimatedMesh.h"
#include "support/MemoryTexture.h"
#include "support/StubMaterialRenderer.h"
#include "scene/CGeometryCreator.h"
#include "scene/nodes/CCameraSceneNode.h"
#include "scene/nodes/CDummyTransformationSceneNode.h"
#include "scene/nodes/CEmptySceneNode.h"
#include "scene/nodes/CLightSceneNode.h"
#include "scene/nodes/CMeshSceneNode.h"

#include <cstdio>

namespace meshnode_test
{
namespace
{
// The text records only whether a parent was passed, not which one.
const char* parentText(scene::ISceneNode* parent)
{
    return parent ? "P" : "null";
}
} // namespace

// %g gives the shortest form up to six significant digits, so 1.0f prints as "1", 0.5f as "0.5"
// and 1e6f as "1e+06". 32 characters hold any such output, and the explicit widening matches the
// double that %g reads.
std::string text(f32 f)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(f));
    return buffer;
}

// A vector (1, 0.5, -2) becomes "(1,0.5,-2)". With no spaces inside, the recorded calls stay
// space-separated by argument.
std::string text(const core::vector3df& v)
{
    return "(" + text(v.X) + "," + text(v.Y) + "," + text(v.Z) + ")";
}

// ---- DrawRecorder ----------------------------------------------------------------------------

DrawRecorder::DrawRecorder() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480))
{
    // One stub renderer is added for each built-in material type, in enum order.
    for (u32 i = 0; i < video::EMT_BUILT_IN_COUNT; ++i)
    {
        // The inclusive range from EMT_TRANSPARENT_ADD_COLOR to EMT_TRANSPARENT_REFLECTION_2_LAYER
        // gets transparent stubs; every other built-in type gets an opaque stub.
        const bool transparent =
            i >= video::EMT_TRANSPARENT_ADD_COLOR && i <= video::EMT_TRANSPARENT_REFLECTION_2_LAYER;
        video::IMaterialRenderer* renderer = new (MemHint(0)) test_support::StubMaterialRenderer(transparent);
        addMaterialRenderer(renderer, nullptr);
        // Once the renderer has been handed to the driver, the creation reference is released,
        // leaving the renderer's lifetime to the driver.
        renderer->drop();
    }
}

void DrawRecorder::setMaterial(const video::SMaterial& material)
{
    // The material is kept rather than forwarded to the base, and drawMeshBuffer reads it later. A
    // draw therefore records whatever was set last, even if an earlier node set it.
    m_current = material;
}

void DrawRecorder::setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat)
{
    // Only the world matrix is captured for the record. Every state, world included, still goes to
    // the base so that its own transform state stays current.
    if (state == video::ETS_WORLD)
        m_world = mat;
    CNullDriver::setTransform(state, mat);
}

void DrawRecorder::drawMeshBuffer(const scene::IMeshBuffer* mb)
{
    // The world matrix is copied into the entry, so later setTransform calls do not change draws
    // already recorded. The buffer pointer is stored as given.
    draws.push_back({mb, m_current.MaterialType, m_current.getFlag(video::EMF_WIREFRAME),
                     m_current.getFlag(video::EMF_LIGHTING), m_world});
}

void DrawRecorder::draw3DBox(const core::aabbox3df& box, video::SColor color)
{
    // The colour is stored as its 32-bit ARGB value so that entries compare as plain integers.
    boxes.push_back({box, color.toARGB()});
}

video::ITexture* DrawRecorder::addTexture(const c8* name, video::IImage* image)
{
    // The name is logged before refusal is checked, so refused requests still appear. A null name
    // is logged as an empty string.
    textureNames.push_back(name ? name : "");
    // With refuseTextures set, no texture is made and the caller gets nullptr.
    return refuseTextures ? nullptr : CNullDriver::addTexture(name, image);
}

video::ITexture* DrawRecorder::createDeviceDependentTexture(video::IImage* image, const c8*)
{
    // The name is ignored. The texture is A8R8G8B8 and takes the image's width and height.
    return new (MemHint(0))
        test_support::MemoryTexture(video::ECF_A8R8G8B8, image->getDimension().Width, image->getDimension().Height);
}

// ---- FakeSceneManager ------------------------------------------------------------------------

FakeSceneManager::FakeSceneManager()
    : m_driver(new (MemHint(0)) DrawRecorder), m_cache(new (MemHint(0)) scene::CMeshCache),
      m_root(new (MemHint(0)) scene::CEmptySceneNode(-1)), m_pass(scene::ESNRP_NONE)
{
    // The root is given this manager so that nodes added under it reach this scene manager.
    m_root->setSceneManager(this);
}

FakeSceneManager::~FakeSceneManager()
{
    // Nodes are detached from the root before anything else is released; the cache and then the
    // driver go last.
    m_root->removeAll();
    m_root->drop();
    m_cache->drop();
    m_driver->drop();
}

void FakeSceneManager::drawFrame(scene::ISceneNode* node)
{
    // Registrations from an earlier frame are cleared first, so the list holds just this frame's.
    registrations.clear();
    // The node's OnRegisterSceneNode fills registrations through registerNodeForRendering before
    // any rendering happens.
    node->OnRegisterSceneNode();
    // The solid pass runs before the transparent one, and within a pass nodes render in the order
    // they registered. Registrations for any other pass are kept in the list but not rendered
    // here.
    for (scene::E_SCENE_NODE_RENDER_PASS pass : {scene::ESNRP_SOLID, scene::ESNRP_TRANSPARENT})
    {
        // m_pass is set before rendering, so a node that asks getSceneNodeRenderPass during render
        // sees the current pass.
        m_pass = pass;
        for (const Registration& r : registrations)
            if (r.pass == pass)
                r.node->render(nullptr);
    }
    // The pass returns to ESNRP_NONE once the frame is drawn.
    m_pass = scene::ESNRP_NONE;
}

scene::IAnimatedMesh* FakeSceneManager::getMesh(const c8* filename)
{
    // Nothing is loaded from disk. The call is logged and the cache is asked by filename, so only
    // meshes added earlier, for example by addArrowMesh, are found. A null filename is logged as
    // "null".
    calls.push_back(std::string("getMesh ") + (filename ? filename : "null"));
    return m_cache->getMeshByFilename(filename);
}

u32 FakeSceneManager::registerNodeForRendering(scene::ISceneNode* node, const video::SMaterial*, void*,
                                               scene::E_SCENE_NODE_RENDER_PASS pass, const core::vector3df*, s32 layer)
{
    // The material, render data and absolute position are dropped; node, pass and layer are kept
    // in call order. The return is 1 whatever is passed.
    registrations.push_back({node, pass, layer});
    return 1;
}

scene::E_SCENE_NODE_RENDER_PASS FakeSceneManager::setSceneNodeRenderPass(scene::E_SCENE_NODE_RENDER_PASS pass)
{
    // Returns the pass that was in force, which lets a caller restore it.
    const scene::E_SCENE_NODE_RENDER_PASS old = m_pass;
    m_pass = pass;
    return old;
}

scene::IAnimatedMesh* FakeSceneManager::addArrowMesh(const c8* name, video::SColor vtxColor0, video::SColor vtxColor1,
                                                     u32 tesselationCylinder, u32 tesselationCone, f32 height,
                                                     f32 cylinderHeight, f32 width0, f32 width1)
{
    // The call is logged even when the name is taken. A name already in the cache yields nullptr
    // rather than the existing mesh.
    calls.push_back(std::string("addArrowMesh ") + name);
    if (m_cache->isMeshLoaded(name))
        return nullptr;
    // The arguments go to the creator in its own order: the two segment counts, height, cylinder
    // height, the two widths and then the two colours.
    scene::IMesh* mesh = scene::CGeometryCreator::createArrowMesh(tesselationCylinder, tesselationCone, height,
                                                                  cylinderHeight, width0, width1, vtxColor0, vtxColor1);
    scene::SAnimatedMesh* animated = new (MemHint(0)) scene::SAnimatedMesh;
    animated->addMesh(mesh);
    // The creation reference on the mesh is dropped once the animated mesh has it. The animated
    // mesh is likewise dropped after going into the cache, so the returned pointer is not the
    // caller's to drop.
    mesh->drop();
    // The box is recalculated after the mesh is added, so the animated mesh's box covers it.
    animated->recalculateBoundingBox();
    m_cache->addMesh(name, animated);
    animated->drop();
    return animated;
}

// The parent, or the root when parent is null, takes the node. The creation reference is then
// dropped, so the tree holds the node and the caller gets a pointer it must not drop.
template <class N> N* FakeSceneManager::attach(N* node, scene::ISceneNode* parent)
{
    (parent ? parent : m_root)->addChild(node);
    node->drop();
    return node;
}

scene::IMeshSceneNode* FakeSceneManager::addCubeSceneNode(f32 size, scene::ISceneNode* parent, s32 id,
                                                          const core::vector3df& position,
                                                          const core::vector3df& rotation, const core::vector3df& scale)
{
    // For example, size 10, no parent, id -1, zero position and rotation, and unit scale record
    // "addCubeSceneNode 10 null -1 (0,0,0) (0,0,0) (1,1,1)". No node is built.
    calls.push_back("addCubeSceneNode " + text(size) + " " + parentText(parent) + " " + std::to_string(id) + " " +
                    text(position) + " " + text(rotation) + " " + text(scale));
    return nullptr;
}

scene::IMeshSceneNode* FakeSceneManager::addSphereSceneNode(f32 radius, s32 polyCount, scene::ISceneNode* parent,
                                                            s32 id, const core::vector3df& position,
                                                            const core::vector3df& rotation,
                                                            const core::vector3df& scale)
{
    // Same layout as the cube, with the poly count after the radius. No node is built.
    calls.push_back("addSphereSceneNode " + text(radius) + " " + std::to_string(polyCount) + " " + parentText(parent) +
                    " " + std::to_string(id) + " " + text(position) + " " + text(rotation) + " " + text(scale));
    return nullptr;
}

scene::IAnimatedMeshSceneNode*
FakeSceneManager::addAnimatedMeshSceneNode(scene::IAnimatedMesh* mesh, scene::ISceneNode* parent, s32 id,
                                           const core::vector3df& position, const core::vector3df& rotation,
                                           const core::vector3df& scale, bool addEvenWithoutMesh)
{
    // Only the presence of a mesh is recorded, as "mesh" or "null", and the flag comes last. No
    // node is made.
    calls.push_back(std::string("addAnimatedMeshSceneNode ") + (mesh ? "mesh" : "null") + " " + parentText(parent) +
                    " " + std::to_string(id) + " " + text(position) + " " + text(rotation) + " " + text(scale) + " " +
                    (addEvenWithoutMesh ? "true" : "false"));
    return nullptr;
}

scene::IMeshSceneNode* FakeSceneManager::addMeshSceneNode(scene::IMesh* mesh, scene::ISceneNode* parent, s32 id,
                                                          const core::vector3df& position,
                                                          const core::vector3df& rotation, const core::vector3df& scale,
                                                          bool addEvenWithoutMesh)
{
    calls.push_back(std::string("addMeshSceneNode ") + (mesh ? "mesh" : "null") + " " + parentText(parent) + " " +
                    std::to_string(id) + " " + text(position) + " " + text(rotation) + " " + text(scale) + " " +
                    (addEvenWithoutMesh ? "true" : "false"));
    // With no mesh and addEvenWithoutMesh false, the call is logged but nothing is built.
    if (!mesh && !addEvenWithoutMesh)
        return nullptr;
    // The rotation vector passes through core::quaternion's constructor before the node gets it,
    // and the node joins the tree through attach.
    return attach(new (MemHint(0)) scene::CMeshSceneNode(mesh, id, position, core::quaternion(rotation), scale),
                  parent);
}

scene::ISceneNode* FakeSceneManager::addWaterSurfaceSceneNode(scene::IMesh* mesh, f32 waveHeight, f32 waveSpeed,
                                                              f32 waveLength, scene::ISceneNode* parent, s32 id,
                                                              const core::vector3df& position,
                                                              const core::vector3df& rotation,
                                                              const core::vector3df& scale)
{
    // The wave parameters are recorded with text(), but no node is built.
    calls.push_back(std::string("addWaterSurfaceSceneNode ") + (mesh ? "mesh" : "null") + " " + text(waveHeight) + " " +
                    text(waveSpeed) + " " + text(waveLength) + " " + parentText(parent) + " " + std::to_string(id) +
                    " " + text(position) + " " + text(rotation) + " " + text(scale));
    return nullptr;
}

scene::ISceneNode* FakeSceneManager::addOctTreeSceneNode(scene::IAnimatedMesh*, scene::ISceneNode* parent, s32 id,
                                                         s32 minimalPolysPerNode, bool addEvenWithoutMesh)
{
    // The animated overload does not record its mesh. The word "animated" is what tells the two
    // overloads apart in calls.
    calls.push_back(std::string("addOctTreeSceneNode animated ") + parentText(parent) + " " + std::to_string(id) + " " +
                    std::to_string(minimalPolysPerNode) + " " + (addEvenWithoutMesh ? "true" : "false"));
    return nullptr;
}

scene::ISceneNode* FakeSceneManager::addOctTreeSceneNode(scene::IMesh* mesh, scene::ISceneNode* parent, s32 id,
                                                         s32 minimalPolysPerNode, bool addEvenWithoutMesh)
{
    // Same fields as the animated overload, plus whether a mesh was given.
    calls.push_back(std::string("addOctTreeSceneNode ") + (mesh ? "mesh" : "null") + " " + parentText(parent) + " " +
                    std::to_string(id) + " " + std::to_string(minimalPolysPerNode) + " " +
                    (addEvenWithoutMesh ? "true" : "false"));
    return nullptr;
}

scene::ICameraSceneNode* FakeSceneManager::addCameraSceneNode(scene::ISceneNode* parent,
                                                              const core::vector3df& position,
                                                              const core::vector3df& lookat, s32 id)
{
    calls.push_back("addCameraSceneNode " + std::string(parentText(parent)) + " " + text(position) + " " +
                    text(lookat) + " " + std::to_string(id));
    // Unlike the Maya and FPS cameras, this one builds a real camera node under the parent or the
    // root.
    return attach(new (MemHint(0)) scene::CCameraSceneNode(id, position, lookat), parent);
}

scene::ICameraSceneNode* FakeSceneManager::addCameraSceneNodeMaya(scene::ISceneNode* parent, f32 rotateSpeed,
                                                                  f32 zoomSpeed, f32 translationSpeed, s32 id)
{
    calls.push_back("addCameraSceneNodeMaya " + std::string(parentText(parent)) + " " + text(rotateSpeed) + " " +
                    text(zoomSpeed) + " " + text(translationSpeed) + " " + std::to_string(id));
    return nullptr;
}

scene::ICameraSceneNode* FakeSceneManager::addCameraSceneNodeFPS(scene::ISceneNode* parent, f32 rotateSpeed,
                                                                 f32 moveSpeed, s32 id, SKeyMap* keyMapArray,
                                                                 s32 keyMapSize, bool noVerticalMovement, f32 jumpSpeed)
{
    // Records whether a key map was passed and its size, not its entries.
    calls.push_back("addCameraSceneNodeFPS " + std::string(parentText(parent)) + " " + text(rotateSpeed) + " " +
                    text(moveSpeed) + " " + std::to_string(id) + " " + (keyMapArray ? "keys" : "null") + " " +
                    std::to_string(keyMapSize) + " " + (noVerticalMovement ? "true" : "false") + " " + text(jumpSpeed));
    return nullptr;
}

scene::ILightSceneNode* FakeSceneManager::addLightSceneNode(scene::ISceneNode* parent, const core::vector3df& position,
                                                            video::SColorf color, f32 radius, s32 id)
{
    // The colour is written as its four float components in r, g, b, a order, for example
    // "(1,1,1,1)". A real light node is then attached.
    calls.push_back("addLightSceneNode " + std::string(parentText(parent)) + " " + text(position) + " (" +
                    text(color.r) + "," + text(color.g) + "," + text(color.b) + "," + text(color.a) + ") " +
                    text(radius) + " " + std::to_string(id));
    return attach(new (MemHint(0)) scene::CLightSceneNode(id, position, color, radius), parent);
}

scene::IBillboardSceneNode* FakeSceneManager::addBillboardSceneNode(scene::ISceneNode* parent,
                                                                    const core::dimension2df& size,
                                                                    const core::vector3df& position, s32 id,
                                                                    video::SColor colorTop, video::SColor colorBottom)
{
    // Two eight-digit hex values and a space take 17 characters, well inside 32. Opaque white and
    // opaque black, for example, give "FFFFFFFF FF000000".
    char colors[32];
    std::snprintf(colors, sizeof(colors), "%08X %08X", colorTop.toARGB(), colorBottom.toARGB());
    calls.push_back("addBillboardSceneNode " + std::string(parentText(parent)) + " (" + text(size.Width) + "," +
                    text(size.Height) + ") " + text(position) + " " + std::to_string(id) + " " + colors);
    return nullptr;
}

scene::ISceneNode* FakeSceneManager::addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom,
                                                        video::ITexture* left, video::ITexture* right,
                                                        video::ITexture* front, video::ITexture* back,
                                                        scene::ISceneNode* parent, s32 id)
{
    // "null" is logged only when all six textures are null; a single texture is enough for
    // "textures".
    const bool none = !top && !bottom && !left && !right && !front && !back;
    calls.push_back(std::string("addSkyBoxSceneNode ") + (none ? "null" : "textures") + " " + parentText(parent) + " " +
                    std::to_string(id));
    return nullptr;
}

scene::IParticleSystemSceneNode* FakeSceneManager::addParticleSystemSceneNode(bool withDefaultEmitter,
                                                                              scene::ISceneNode* parent, s32 id,
                                                                              const core::vector3df& position,
                                                                              const core::vector3df& rotation,
                                                                              const core::vector3df& scale)
{
    calls.push_back(std::string("addParticleSystemSceneNode ") + (withDefaultEmitter ? "true" : "false") + " " +
                    parentText(parent) + " " + std::to_string(id) + " " + text(position) + " " + text(rotation) + " " +
                    text(scale));
    return nullptr;
}

scene::ITerrainSceneNode* FakeSceneManager::addTerrainSceneNode(const c8* heightMapFileName, scene::ISceneNode* parent,
                                                                s32 id, const core::vector3df& position,
                                                                const core::vector3df& rotation,
                                                                const core::vector3df& scale, video::SColor vertexColor,
                                                                s32 maxLOD, scene::E_TERRAIN_PATCH_SIZE patchSize,
                                                                s32 smoothFactor, bool addEvenWithoutHeightMap)
{
    // Eight hex digits and the terminator fit in 16 characters.
    char color[16];
    std::snprintf(color, sizeof(color), "%08X", vertexColor.toARGB());
    // The patch size is logged as the integer value of its enum.
    calls.push_back(std::string("addTerrainSceneNode ") + (heightMapFileName ? heightMapFileName : "null") + " " +
                    parentText(parent) + " " + std::to_string(id) + " " + text(position) + " " + text(rotation) + " " +
                    text(scale) + " " + color + " " + std::to_string(maxLOD) + " " +
                    std::to_string(static_cast<s32>(patchSize)) + " " + std::to_string(smoothFactor) + " " +
                    (addEvenWithoutHeightMap ? "true" : "false"));
    return nullptr;
}

scene::ISceneNode* FakeSceneManager::addEmptySceneNode(scene::ISceneNode* parent, s32 id)
{
    calls.push_back("addEmptySceneNode " + std::string(parentText(parent)) + " " + std::to_string(id));
    // Builds a real empty node under the parent or the root.
    return attach(new (MemHint(0)) scene::CEmptySceneNode(id), parent);
}

scene::IDummyTransformationSceneNode* FakeSceneManager::addDummyTransformationSceneNode(scene::ISceneNode* parent,
                                                                                        s32 id)
{
    calls.push_back("addDummyTransformationSceneNode " + std::string(parentText(parent)) + " " + std::to_string(id));
    // Builds a real dummy transformation node under the parent or the root.
    return attach(new (MemHint(0)) scene::CDummyTransformationSceneNode(id), parent);
}

scene::ITextSceneNode* FakeSceneManager::addTextSceneNode(gui::IGUIFont* font, const wchar_t* text_,
                                                          video::SColor color, scene::ISceneNode* parent,
                                                          const core::vector3df& position, s32 id)
{
    char colour[16];
    std::snprintf(colour, sizeof(colour), "%08X", color.toARGB());
    std::string narrow;
    // Each wide character is cut to a char, so text beyond ASCII does not come through as written.
    // A null text_ gives an empty string, because the null check comes before the dereference.
    for (const wchar_t* c = text_; c && *c; ++c)
        narrow += static_cast<char>(*c);
    // The font is recorded only as present or absent.
    calls.push_back(std::string("addTextSceneNode ") + (font ? "font" : "null") + " " + narrow + " " + colour + " " +
                    parentText(parent) + " " + text(position) + " " + std::to_string(id));
    return nullptr;
}

} // namespace meshnode_test
