// Modular skinned meshes: modules with equal materials merged into one draw buffer, the module
// choice per category (directly and through the node's attributes), skinning into the merged
// buffer and damaged category records.
#include "engine/bdae_skin/SkinTestScenes.h"

#include "IAttributes.h"
#include "IFileSystem.h"
#include "collada/CColladaModularSkinnedMesh.h"
#include "collada/CMeshBufferProxy.h"
#include "collada/CModularSkinnedMeshSceneNode.h"
#include "collada/IRootSceneNode.h"

#include <functional>
#include <memory>

namespace
{
using namespace irr;
using bdae_mesh_test::findNode;
using bdae_mesh_test::MeshSceneTest;
using namespace skin_test;

//! Marks a frame as prepared, as a driver handing out storage would.
struct PreparedFrame : scene::CColladaModularSkinnedMesh
{
    static void mark(scene::CColladaModularSkinnedMesh& mesh, bool on)
    {
        static_cast<PreparedFrame&>(mesh).m_prepared = on;
    }
};

class ModularSkinTest : public MeshSceneTest
{
protected:
    collada::CModularSkinnedMeshSceneNode* buildModular(const content::BdaeScene& scene = modularScene())
    {
        scene::ISceneNode* root = build(scene);
        return root ? findNode<collada::CModularSkinnedMeshSceneNode>(root) : nullptr;
    }

    static scene::CColladaModularSkinnedMesh& meshOf(collada::CModularSkinnedMeshSceneNode& node)
    {
        return *node.getModularMesh();
    }

    //! The merged buffer's indices.
    static std::vector<u16> indicesOf(const scene::IMeshBuffer& buffer)
    {
        const u16* data = static_cast<const u16*>(buffer.getIndices());
        return std::vector<u16>(data, data + buffer.getIndexCount());
    }
};

TEST_F(ModularSkinTest, ModulesWithEqualMaterialsShareOneBufferWithOffsetIndices)
{
    collada::CModularSkinnedMeshSceneNode* node = buildModular();
    ASSERT_NE(nullptr, node);
    scene::CColladaModularSkinnedMesh& mesh = meshOf(*node);
    EXPECT_EQ(3, mesh.getType());
    EXPECT_EQ(2, mesh.getCategoryCount());
    EXPECT_EQ(0, mesh.getCurrentModuleId(0));
    EXPECT_EQ(0, mesh.getCurrentModuleId(1));

    ASSERT_EQ(1u, mesh.getMeshBufferCount());
    const core::array<s32>& slots = *mesh.getMergedSlots(0);
    ASSERT_EQ(2u, slots.size());
    EXPECT_EQ(0, slots[0]);
    EXPECT_EQ(1, slots[1]);
    const scene::IMeshBuffer* merged = mesh.getMeshBuffer(0);
    ASSERT_NE(nullptr, merged);
    EXPECT_EQ(7u, merged->getVertexCount());
    // The coat's triangles count from the helmet's three vertices on.
    EXPECT_EQ((std::vector<u16>{0, 1, 2, 3, 4, 5, 4, 5, 6}), indicesOf(*merged));
    // Texture coordinates are copied in module order; positions come at drawing time.
    const auto& arrays = *static_cast<const video::S3DVertexComponentArrays*>(merged->getVertices());
    EXPECT_EQ(nullptr, arrays.Position.Data);
    EXPECT_EQ(core::vector2df(2, 1), merged->getTCoords(2));
    EXPECT_EQ(core::vector2df(20, 1), merged->getTCoords(3));
    EXPECT_EQ(core::vector2df(23, 1), merged->getTCoords(6));
    EXPECT_EQ(1u, node->getMaterialCount());

    // A module of another material gets a buffer of its own, with its own indices.
    mesh.setCategoryModule(0, 1);
    ASSERT_EQ(2u, mesh.getMeshBufferCount());
    EXPECT_EQ(0, (*mesh.getMergedSlots(0))[0]);
    EXPECT_EQ(1, (*mesh.getMergedSlots(1))[0]);
    EXPECT_EQ((std::vector<u16>{0, 1, 2, 1, 2, 3}), indicesOf(*mesh.getMeshBuffer(0)));
    EXPECT_EQ(core::vector2df(10, 1), mesh.getMeshBuffer(0)->getTCoords(0));
    EXPECT_EQ(core::vector2df(20, 1), mesh.getMeshBuffer(1)->getTCoords(0));
}

TEST_F(ModularSkinTest, ModuleChoiceAndNames)
{
    collada::CModularSkinnedMeshSceneNode* node = buildModular();
    ASSERT_NE(nullptr, node);
    scene::CColladaModularSkinnedMesh& mesh = meshOf(*node);
    EXPECT_STREQ("Head", mesh.getCategoryName(0));
    EXPECT_EQ(nullptr, mesh.getCategoryName(2));
    EXPECT_EQ(2, mesh.getCategoryModuleCount(0));
    EXPECT_EQ(0, mesh.getCategoryModuleCount(2));
    EXPECT_STREQ("#hood", mesh.getModuleName(0, 1));
    EXPECT_EQ(nullptr, mesh.getModuleName(0, 2));
    EXPECT_EQ(nullptr, mesh.getModuleName(-1, 0));
    EXPECT_EQ(1, mesh.getModuleId("#hood"));
    EXPECT_EQ(0, mesh.getModuleId("#coat"));
    EXPECT_EQ(-1, mesh.getModuleId(collada::CModularSkinnedMeshSceneNode::NotUsed));

    // The same module again changes nothing: the merged buffer is not rebuilt.
    const scene::IMeshBuffer* before = mesh.getMeshBuffer(0);
    mesh.setCategoryModule(0, 0);
    EXPECT_EQ(before, mesh.getMeshBuffer(0));

    // Indices out of range leave the slots as they are, or empty them.
    mesh.setCategoryModule(5, 0);
    mesh.setCategoryModule(-1, 0);
    EXPECT_EQ(before, mesh.getMeshBuffer(0));
    mesh.setCategoryModule(1, 3);
    EXPECT_EQ(-1, mesh.getCurrentModuleId(1));
    EXPECT_EQ(nullptr, mesh.getModuleMesh(1));
    ASSERT_EQ(1u, mesh.getMeshBufferCount());
    EXPECT_EQ(3u, mesh.getMeshBuffer(0)->getVertexCount());

    // Fewer slots drop the modules beyond them.
    mesh.setModuleCount(1, true);
    EXPECT_EQ(1u, mesh.getSlotCount());
    EXPECT_EQ(0, mesh.getCurrentModuleId(0));
}

TEST_F(ModularSkinTest, CategoryAttributesRoundTrip)
{
    collada::CModularSkinnedMeshSceneNode* node = buildModular();
    ASSERT_NE(nullptr, node);
    scene::CColladaModularSkinnedMesh& mesh = meshOf(*node);
    mesh.setCategoryModule(1, -1);

    std::unique_ptr<io::IAttributes, void (*)(io::IAttributes*)> attributes(fileSystem->createEmptyAttributes(nullptr),
                                                                            [](io::IAttributes* a) { a->drop(); });
    node->serializeAttributes(attributes.get());
    EXPECT_STREQ("#helmet", attributes->getAttributeAsEnumeration("Head"));
    EXPECT_STREQ("not used (-1)", attributes->getAttributeAsEnumeration("Body"));
    core::array<core::stringc> literals;
    attributes->getAttributeEnumerationLiteralsOfEnumeration("Head", literals);
    ASSERT_EQ(3u, literals.size());
    EXPECT_EQ(core::stringc("#hood"), literals[1]);
    EXPECT_EQ(core::stringc("not used (-1)"), literals[2]);

    // Reading chooses by name: the head empties, the body takes the coat again.
    attributes->setAttribute("Head", "not used (-1)", nullptr);
    attributes->setAttribute("Body", "#coat", nullptr);
    node->deserializeAttributes(attributes.get());
    EXPECT_EQ(-1, mesh.getCurrentModuleId(0));
    EXPECT_EQ(0, mesh.getCurrentModuleId(1));
    ASSERT_EQ(1u, mesh.getMeshBufferCount());
    EXPECT_EQ(4u, mesh.getMeshBuffer(0)->getVertexCount());
    EXPECT_EQ(1u, node->getMaterialCount());

    // A list without a category keeps that category's module.
    std::unique_ptr<io::IAttributes, void (*)(io::IAttributes*)> partial(fileSystem->createEmptyAttributes(nullptr),
                                                                         [](io::IAttributes* a) { a->drop(); });
    node->deserializeAttributes(partial.get());
    EXPECT_EQ(0, mesh.getCurrentModuleId(1));
}

TEST_F(ModularSkinTest, ModulesSkinIntoTheirStretchOfTheMergedBuffer)
{
    collada::CModularSkinnedMeshSceneNode* node = buildModular();
    ASSERT_NE(nullptr, node);
    scene::CColladaModularSkinnedMesh& mesh = meshOf(*node);
    node->getParent()->OnAnimate(0);
    mesh.onAnimate(0);
    // The box spans every module's.
    EXPECT_EQ(core::vector3df(0, 0, 0), mesh.getBoundingBox().MinEdge);
    EXPECT_EQ(core::vector3df(23, 0, 0), mesh.getBoundingBox().MaxEdge);

    // Storage of the test's own, as the driver would hand it out.
    std::vector<core::vector3df> positions(7, core::vector3df(-1, -1, -1));
    auto& arrays = *static_cast<video::S3DVertexComponentArrays*>(mesh.getMeshBuffer(0)->getVertices());
    arrays.Position.Data = positions.data();
    arrays.Position.Stride = sizeof(core::vector3df);
    mesh.skin(0);
    arrays.Position.Data = nullptr;
    const std::vector<core::vector3df> expected = {{0, 0, 0},  {1, 0, 0},  {2, 0, 0}, {20, 0, 0},
                                                   {21, 0, 0}, {22, 0, 0}, {23, 0, 0}};
    EXPECT_EQ(expected, positions);
    // The modules' own streams are restored.
    auto* proxy = static_cast<collada::CMeshBufferProxy*>(mesh.getModuleMesh(1)->getMeshBuffer(0));
    EXPECT_EQ(nullptr, proxy->getArrays().Position.Data);
}

TEST_F(ModularSkinTest, AModuleBufferPastTheMeshStartMergesOnlyItsOwnVertices)
{
    // The coat's buffer covers vertices 2 and 3 of its four: the merge takes those two, at the
    // coat's place in the block, and reads nothing past the coat's streams.
    content::BdaeScene scene = modularScene();
    content::BdaeMeshBuffer& coat = scene.geometries[2].mesh->buffers[0];
    coat.first = 2;
    coat.last = 3;
    coat.indices = {2, 3, 3};
    collada::CModularSkinnedMeshSceneNode* node = buildModular(scene);
    ASSERT_NE(nullptr, node);
    scene::CColladaModularSkinnedMesh& mesh = meshOf(*node);
    ASSERT_EQ(1u, mesh.getMeshBufferCount());
    scene::IMeshBuffer* merged = mesh.getMeshBuffer(0);
    ASSERT_EQ(5u, merged->getVertexCount());
    EXPECT_EQ((std::vector<u16>{0, 1, 2, 3, 4, 4}), indicesOf(*merged));
    EXPECT_EQ(core::vector2df(2, 1), merged->getTCoords(2));
    EXPECT_EQ(core::vector2df(22, 1), merged->getTCoords(3));
    EXPECT_EQ(core::vector2df(23, 1), merged->getTCoords(4));

    node->getParent()->OnAnimate(0);
    mesh.onAnimate(0);
    std::vector<core::vector3df> positions(5, core::vector3df(-1, -1, -1));
    auto& arrays = *static_cast<video::S3DVertexComponentArrays*>(merged->getVertices());
    arrays.Position.Data = positions.data();
    arrays.Position.Stride = sizeof(core::vector3df);
    mesh.skin(0);
    arrays.Position.Data = nullptr;
    const std::vector<core::vector3df> expected = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {22, 0, 0}, {23, 0, 0}};
    EXPECT_EQ(expected, positions);
}

TEST_F(ModularSkinTest, SkinningSwitchWaitsForAPreparedFrame)
{
    collada::CModularSkinnedMeshSceneNode* node = buildModular();
    ASSERT_NE(nullptr, node);
    scene::CColladaModularSkinnedMesh& mesh = meshOf(*node);
    ASSERT_FALSE(mesh.isPrepared());
    mesh.setIsSkinningEnabled(false);
    EXPECT_TRUE(mesh.isSkinningEnabled());
    EXPECT_TRUE(mesh.getModuleMesh(0)->isSkinningEnabled());

    // The null driver hands out nothing: no frame is ever prepared, and the answer is its own.
    video::IVideoDriver* driver = smgr->getVideoDriver();
    EXPECT_EQ(8u, mesh.onPrepareBufferForRendering(scene::IColladaMesh::EPBS_DRAW, driver, 0));
    EXPECT_FALSE(mesh.isPrepared());

    // While a frame is prepared the switch reaches every module; off, every buffer draws as it is.
    PreparedFrame::mark(mesh, true);
    mesh.setIsSkinningEnabled(false);
    EXPECT_FALSE(mesh.isSkinningEnabled());
    EXPECT_FALSE(mesh.getModuleMesh(0)->isSkinningEnabled());
    EXPECT_FALSE(mesh.getModuleMesh(1)->isSkinningEnabled());
    for (auto step : {scene::IColladaMesh::EPBS_REGISTER, scene::IColladaMesh::EPBS_DRAW})
        EXPECT_EQ(16u, mesh.onPrepareBufferForRendering(step, driver, 0));
    PreparedFrame::mark(mesh, false);
}

TEST_F(ModularSkinTest, ADroppedModuleLeavesNothingInTheRootsLists)
{
    // The hood skins a morph of its strip: the morph is in the root's list while the hood is worn.
    content::BdaeScene scene = modularScene();
    content::BdaeMorph morph;
    morph.id = "hoodMorph";
    morph.base = "#hoodMesh";
    morph.targets = {1};
    morph.weights = {0.f};
    scene.morphs = {morph};
    scene.skins[1].source = "#hoodMorph";
    modularOf(scene).categories[0].module = "#hood";
    collada::CModularSkinnedMeshSceneNode* node = buildModular(scene);
    ASSERT_NE(nullptr, node);
    auto* root = dynamic_cast<collada::IRootSceneNode*>(node->getParent()->getParent()->getParent());
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(1u, root->m_morphingMeshes.size());
    EXPECT_EQ(2u, root->m_skinnedMeshes.size());

    meshOf(*node).setCategoryModule(0, 0);
    EXPECT_EQ(0u, root->m_morphingMeshes.size());
    EXPECT_EQ(2u, root->m_skinnedMeshes.size());
    meshOf(*node).setCategoryModule(1, -1);
    EXPECT_EQ(1u, root->m_skinnedMeshes.size());
}

TEST_F(ModularSkinTest, AStreamAModuleLacksReadsZeros)
{
    content::BdaeScene scene = modularScene();
    content::BdaeMesh& helmet = *scene.geometries[0].mesh;
    helmet.streams.pop_back();
    helmet.buffers[0].texCoord0 = -1;
    collada::CModularSkinnedMeshSceneNode* node = buildModular(scene);
    ASSERT_NE(nullptr, node);
    const scene::IMeshBuffer* merged = meshOf(*node).getMeshBuffer(0);
    ASSERT_NE(nullptr, merged);
    ASSERT_EQ(7u, merged->getVertexCount());
    for (u32 v = 0; v < 3; ++v)
        EXPECT_EQ(core::vector2df(0, 0), merged->getTCoords(v)) << v;
    EXPECT_EQ(core::vector2df(20, 1), merged->getTCoords(3));
}

TEST_F(ModularSkinTest, AGroupPastTheIndexRangeContinuesInANewBuffer)
{
    // Two modules of 32,768 vertices fill one merged buffer's 16-bit range exactly; a third
    // module of the same material starts another buffer.
    content::BdaeScene scene = modularScene();
    scene.geometries = {strip("helmetMesh", 32768, 0), strip("hoodMesh", 4, 10), strip("coatMesh", 32768, 20),
                        strip("bootsMesh", 3, 30)};
    scene.skins = {skinOf("helmet", "helmetMesh", 32768, 0), skinOf("hood", "hoodMesh", 4, 10),
                   skinOf("coat", "coatMesh", 32768, 20), skinOf("boots", "bootsMesh", 3, 30)};
    content::BdaeModularCategory feet;
    feet.name = "Feet";
    feet.module = "#boots";
    feet.modules = {module("boots", 0)};
    modularOf(scene).categories.push_back(feet);
    collada::CModularSkinnedMeshSceneNode* node = buildModular(scene);
    ASSERT_NE(nullptr, node);
    scene::CColladaModularSkinnedMesh& mesh = meshOf(*node);
    ASSERT_EQ(2u, mesh.getMeshBufferCount());
    EXPECT_EQ(65536u, mesh.getMeshBuffer(0)->getVertexCount());
    EXPECT_EQ(3u, mesh.getMeshBuffer(1)->getVertexCount());
    EXPECT_EQ(2, (*mesh.getMergedSlots(1))[0]);
    EXPECT_EQ(mesh.getMaterialBinding(0), mesh.getMaterialBinding(1));
    // The last index of the full buffer reaches its last vertex.
    const u16* indices = static_cast<const u16*>(mesh.getMeshBuffer(0)->getIndices());
    EXPECT_EQ(65535u, indices[mesh.getMeshBuffer(0)->getIndexCount() - 1]);
}

TEST_F(ModularSkinTest, DamagedCategoriesLeaveSlotsEmpty)
{
    struct Case
    {
        const char* what;
        std::function<void(content::BdaeScene&)> damage;
        std::vector<s32> ids;
        u32 slots;
    };
    const std::vector<Case> cases = {
        {"unknown chosen module",
         [](content::BdaeScene& s) { modularOf(s).categories[0].module = "#none"; },
         {-1, 0},
         2},
        {"no chosen module", [](content::BdaeScene& s) { modularOf(s).categories[1].module = {}; }, {0, -1}, 2},
        {"controller missing", [](content::BdaeScene& s) { s.skins.pop_back(); }, {0, -1}, 2},
        {"slots beyond the categories", [](content::BdaeScene& s) { modularOf(s).extraSlots = 2; }, {0, 0, -1, -1}, 4},
        {"a huge slot count", [](content::BdaeScene& s) { modularOf(s).extraSlots = 0xFFFFFFF0u; }, {0, 0}, 258},
        {"no categories", [](content::BdaeScene& s) { modularOf(s).categories.clear(); }, {}, 0},
    };
    for (const Case& c : cases)
    {
        content::BdaeScene scene = modularScene();
        c.damage(scene);
        collada::CModularSkinnedMeshSceneNode* node = buildModular(scene);
        ASSERT_NE(nullptr, node) << c.what;
        scene::CColladaModularSkinnedMesh& mesh = meshOf(*node);
        EXPECT_EQ(c.slots, mesh.getSlotCount()) << c.what;
        for (size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(c.ids[i], mesh.getCurrentModuleId(s32(i))) << c.what << " slot " << i;
        // Slots without a category cannot be filled.
        mesh.setCategoryModule(s32(c.slots) - 1, 0);
        if (c.slots > 2)
        {
            EXPECT_EQ(-1, mesh.getCurrentModuleId(s32(c.slots) - 1)) << c.what;
        }
    }
}

} // namespace
