// The static mesh node: materials, render passes, drawing, debug data, attributes and copies.
#include "MeshNodeTestSupport.h"

#include "IAnimatedMesh.h"
#include "MemHint.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "support/MemoryTexture.h"
#include "io/CAttributes.h"
#include "scene/nodes/CEmptySceneNode.h"
#include "scene/nodes/CMeshSceneNode.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace meshnode_test
{
namespace
{
using scene::CMeshSceneNode;
using video::E_MATERIAL_TYPE;

const E_MATERIAL_TYPE SOLID = video::EMT_SOLID;
const E_MATERIAL_TYPE LIGHTMAP = video::EMT_LIGHTMAP;
const E_MATERIAL_TYPE TRANS_ADD = video::EMT_TRANSPARENT_ADD_COLOR;
const E_MATERIAL_TYPE TRANS_ALPHA = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
//! A type the driver has no renderer for.
const E_MATERIAL_TYPE UNKNOWN_TYPE = static_cast<E_MATERIAL_TYPE>(40);

//! A buffer of kind T with one triangle, its material of the given type.
template <class T = video::S3DVertex> scene::CMeshBuffer<T>* triangleBuffer(E_MATERIAL_TYPE type, f32 x = 0.f)
{
    // The buffer's three vertices are (x,0,0), (x+1,0,0) and (x,1,0), each with normal (0,0,-1).
    // It comes back holding the reference from new, so meshOf drops it right after addMeshBuffer.
    scene::CMeshBuffer<T>* b = new (MemHint(0)) scene::CMeshBuffer<T>;
    const core::vector3df positions[3] = {{x, 0.f, 0.f}, {x + 1.f, 0.f, 0.f}, {x, 1.f, 0.f}};
    for (const core::vector3df& p : positions)
    {
        T v;
        v.Pos = p;
        v.Normal.set(0.f, 0.f, -1.f);
        b->Vertices.push_back(v);
    }
    // Indices 0,1,2 form the one triangle, in the same order as the vertices.
    for (u16 i : {0, 1, 2})
        b->Indices.push_back(i);
    b->Material.setMaterialType(type);
    // The box is recomputed after the vertices are in, so the per-buffer boxes the debug-box test
    // compares really enclose each triangle.
    b->recalculateBoundingBox();
    return b;
}

//! A mesh with one triangle buffer per material type, each a unit further along X.
scene::SMesh* meshOf(std::initializer_list<E_MATERIAL_TYPE> types)
{
    scene::SMesh* mesh = new (MemHint(0)) scene::SMesh;
    f32 x = 0.f;
    for (E_MATERIAL_TYPE t : types)
    {
        scene::IMeshBuffer* b = triangleBuffer(t, x);
        mesh->addMeshBuffer(b);
        b->drop();
        // Triangles are one unit wide and start two units apart, so the buffers never overlap. For
        // {SOLID, TRANS_ADD, SOLID} they span x 0..1, 2..3 and 4..5, and each buffer box differs
        // from the others.
        x += 2.f;
    }
    // The mesh box is computed last, so it encloses every buffer added above; with three buffers
    // it runs from x 0 to 5.
    mesh->recalculateBoundingBox();
    return mesh;
}

//! Puts a mesh's buffer list back as it was when the test ends (tests blank entries out).
class BufferListGuard
{
public:
    // Copies the pointer list at construction. Whatever entries the test then blanks to nullptr or
    // appends is undone by the destructor before the fixture drops the mesh.
    explicit BufferListGuard(scene::SMesh* mesh) : m_mesh(mesh), m_saved(mesh->MeshBuffers) {}
    ~BufferListGuard() { m_mesh->MeshBuffers = m_saved; }

private:
    scene::SMesh* m_mesh;
    core::array<scene::IMeshBuffer*> m_saved;
};

class MeshNodeTest : public ::testing::Test
{
protected:
    // Gives back the one reference each mesh passed through keep came with. A node that still
    // holds such a mesh keeps it alive until the node itself is released.
    ~MeshNodeTest() override
    {
        for (scene::IMesh* m : m_meshes)
            m->drop();
    }

    //! A node with the mesh under the manager's root (the root holds it).
    CMeshSceneNode* addNode(scene::IMesh* mesh)
    {
        // ID 7 is the value the clone and attribute tests later read back.
        CMeshSceneNode* node = new (MemHint(0)) CMeshSceneNode(mesh, 7);
        m_smgr.getRootSceneNode()->addChild(node);
        // The node starts with one reference from new and addChild gives the root another.
        // Dropping here leaves the root as sole owner, so node->remove() frees it.
        node->drop();
        // The absolute transform must be current before drawing, because each draw records it as
        // the world matrix. Tests that move the node call this again.
        node->updateAbsolutePosition();
        return node;
    }

    // A mesh from meshOf starts with a count of one, which this vector owns until the fixture
    // destructor. A node that takes the mesh raises it to two, as the reference test checks.
    scene::SMesh* keep(scene::SMesh* mesh)
    {
        m_meshes.push_back(mesh);
        return mesh;
    }

    // The passes come back in registration order, one entry per OnRegisterSceneNode registration
    // the fake manager recorded.
    std::vector<scene::E_SCENE_NODE_RENDER_PASS> passes() const
    {
        std::vector<scene::E_SCENE_NODE_RENDER_PASS> p;
        for (const Registration& r : m_smgr.registrations)
            p.push_back(r.pass);
        return p;
    }

    //! The buffers drawn, in order, with the material type each was drawn with.
    std::vector<std::pair<const scene::IMeshBuffer*, E_MATERIAL_TYPE>> drawn() const
    {
        std::vector<std::pair<const scene::IMeshBuffer*, E_MATERIAL_TYPE>> d;
        // Reads what the fake driver recorded since the last clearRecord, so a test that draws
        // more than one frame clears it in between.
        for (const DrawRecorder::Draw& draw : m_smgr.driver().draws)
            d.push_back({draw.buffer, draw.type});
        return d;
    }

    FakeSceneManager m_smgr;
    std::vector<scene::IMesh*> m_meshes;
};

using Pass = scene::E_SCENE_NODE_RENDER_PASS;

TEST_F(MeshNodeTest, NodeWithoutMeshHasNothingToShow)
{
    CMeshSceneNode* node = addNode(nullptr);
    scene::ISceneNode* child = new (MemHint(0)) CMeshSceneNode(keep(meshOf({SOLID})), 8);
    node->addChild(child);
    child->drop();

    EXPECT_EQ(node->getMaterialCount(), 0u);
    EXPECT_EQ(node->getBoundingBox(), core::aabbox3df(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f));
    EXPECT_EQ(node->getType(), scene::ESNT_MESH);
    m_smgr.drawFrame(node);
    // Only the child registers. A node without a mesh does not register itself, but it still
    // passes registration on to its children.
    ASSERT_EQ(m_smgr.registrations.size(), 1u);
    EXPECT_EQ(m_smgr.registrations[0].node, child);
    m_smgr.driver().clearRecord();
    m_smgr.setSceneNodeRenderPass(scene::ESNRP_SOLID);
    // Even with the solid pass current, render on a node without a mesh draws nothing.
    node->render(nullptr);
    EXPECT_TRUE(m_smgr.driver().draws.empty());
}

TEST_F(MeshNodeTest, MaterialsChooseTheRenderPasses)
{
    // Each row pairs the buffer material types with the passes the node should register for. An
    // unknown type counts as solid, and an empty mesh registers nowhere.
    const struct
    {
        std::initializer_list<E_MATERIAL_TYPE> types;
        std::vector<Pass> passes;
    } cases[] = {
        {{SOLID, LIGHTMAP}, {scene::ESNRP_SOLID}},
        {{TRANS_ADD, TRANS_ALPHA}, {scene::ESNRP_TRANSPARENT}},
        {{TRANS_ADD, SOLID}, {scene::ESNRP_SOLID, scene::ESNRP_TRANSPARENT}},
        {{UNKNOWN_TYPE}, {scene::ESNRP_SOLID}},
        {{}, {}},
    };
    for (const auto& c : cases)
    {
        CMeshSceneNode* node = addNode(keep(meshOf(c.types)));
        // Registrations from the previous row's node are cleared first, so only this node's
        // registrations are compared.
        m_smgr.registrations.clear();
        node->OnRegisterSceneNode();
        EXPECT_EQ(passes(), c.passes);
        for (const Registration& r : m_smgr.registrations)
        {
            EXPECT_EQ(r.node, node);
            // Every registration, in either pass, uses the same layer value.
            EXPECT_EQ(r.layer, 0x7FFFFFFF);
        }
        // The node is taken out of the scene so the next row's node is alone under the root.
        node->remove();
    }
}

TEST_F(MeshNodeTest, EachPassDrawsItsOwnBuffers)
{
    scene::SMesh* mesh = keep(meshOf({SOLID, TRANS_ADD, SOLID}));
    CMeshSceneNode* node = addNode(mesh);
    node->setPosition(core::vector3df(5.f, 0.f, 0.f));
    node->updateAbsolutePosition();

    m_smgr.drawFrame(node);
    EXPECT_EQ(passes(), (std::vector<Pass>{scene::ESNRP_SOLID, scene::ESNRP_TRANSPARENT}));
    using D = std::pair<const scene::IMeshBuffer*, E_MATERIAL_TYPE>;
    // Each pass walks all buffers and draws only those whose material belongs to it. The solid
    // pass draws buffers 0 and 2 in index order, and the transparent pass then draws buffer 1.
    EXPECT_EQ(drawn(), (std::vector<D>{{mesh->getMeshBuffer(0), SOLID},
                                       {mesh->getMeshBuffer(2), SOLID},
                                       {mesh->getMeshBuffer(1), TRANS_ADD}}));
    // Every buffer is drawn with the node's absolute transform, here moved 5 units along X.
    for (const DrawRecorder::Draw& d : m_smgr.driver().draws)
        EXPECT_EQ(d.world, node->getAbsoluteTransformation());
}

TEST_F(MeshNodeTest, ChangedMaterialsMoveTheNodeNextFrame)
{
    scene::SMesh* mesh = keep(meshOf({SOLID, SOLID}));
    CMeshSceneNode* node = addNode(mesh);
    // The edit goes to the node's own copy of buffer 1's material. The next frame therefore also
    // registers the transparent pass and draws buffer 1 with TRANS_ALPHA.
    node->getMaterial(1).setMaterialType(TRANS_ALPHA);
    m_smgr.drawFrame(node);
    EXPECT_EQ(passes(), (std::vector<Pass>{scene::ESNRP_SOLID, scene::ESNRP_TRANSPARENT}));
    EXPECT_EQ(m_smgr.driver().draws.back().buffer, mesh->getMeshBuffer(1));
    EXPECT_EQ(m_smgr.driver().draws.back().type, TRANS_ALPHA);
    // The mesh keeps its own material.
    EXPECT_EQ(mesh->getMeshBuffer(1)->getMaterial().MaterialType, SOLID);
}

TEST_F(MeshNodeTest, ReadOnlyMaterialsDrawWithTheBuffersOwn)
{
    scene::SMesh* mesh = keep(meshOf({SOLID, LIGHTMAP}));
    CMeshSceneNode* node = addNode(mesh);
    node->getMaterial(0).setMaterialType(TRANS_ADD);
    node->setReadOnlyMaterials(true);
    EXPECT_TRUE(node->isReadOnlyMaterials());
    EXPECT_EQ(node->getMaterialCount(), 2u);

    video::SMaterial& first = node->getMaterial(0);
    video::SMaterial& second = node->getMaterial(1);
    // With read-only materials, both indices hand back the same object. Each call refills it from
    // that buffer's material, so after fetching index 1 it holds LIGHTMAP.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.MaterialType, LIGHTMAP);
    second.setMaterialType(TRANS_ALPHA);

    // The buffers' materials decide: both solid, and the edit above reaches nothing.
    m_smgr.drawFrame(node);
    EXPECT_EQ(passes(), std::vector<Pass>{scene::ESNRP_SOLID});
    using D = std::pair<const scene::IMeshBuffer*, E_MATERIAL_TYPE>;
    EXPECT_EQ(drawn(), (std::vector<D>{{mesh->getMeshBuffer(0), SOLID}, {mesh->getMeshBuffer(1), LIGHTMAP}}));

    // Back to the node's copies, which kept the earlier change.
    node->setReadOnlyMaterials(false);
    // Leaving read-only mode brings back the per-buffer copies untouched, including the TRANS_ADD
    // set before read-only was switched on.
    EXPECT_EQ(node->getMaterial(0).MaterialType, TRANS_ADD);
}

TEST_F(MeshNodeTest, MissingBuffersRepeatTheMaterialBefore)
{
    scene::SMesh* mesh = keep(meshOf({LIGHTMAP, TRANS_ADD}));
    // The guard is taken while both buffers are still in place, so the blanking below is undone
    // before the mesh is dropped.
    BufferListGuard guard(mesh);
    scene::IMeshBuffer* lightmap = mesh->MeshBuffers[0];
    scene::IMeshBuffer* transparent = mesh->MeshBuffers[1];

    // The second buffer missing: it repeats the first one's material and is not drawn.
    mesh->MeshBuffers[1] = nullptr;
    CMeshSceneNode* node = addNode(mesh);
    // A null buffer still gets a material slot, so the count follows the buffer list, not the
    // number of real buffers.
    ASSERT_EQ(node->getMaterialCount(), 2u);
    EXPECT_EQ(node->getMaterial(0).MaterialType, LIGHTMAP);
    EXPECT_EQ(node->getMaterial(1).MaterialType, LIGHTMAP);
    m_smgr.drawFrame(node);
    ASSERT_EQ(m_smgr.driver().draws.size(), 1u);
    EXPECT_EQ(m_smgr.driver().draws[0].buffer, lightmap);

    // The first buffer missing: the default material stands in; read-only, it counts as solid.
    mesh->MeshBuffers[0] = nullptr;
    mesh->MeshBuffers[1] = transparent;
    // Calling setMesh again with the same mesh rebuilds the material copies from the current
    // buffer list. That is why the slots change here.
    node->setMesh(mesh);
    EXPECT_EQ(node->getMaterial(0).MaterialType, SOLID);
    EXPECT_EQ(node->getMaterial(1).MaterialType, TRANS_ADD);
    node->setReadOnlyMaterials(true);
    m_smgr.drawFrame(node);
    // In read-only mode the null first buffer counts as solid and the real second buffer as
    // transparent, so the node registers for both passes.
    EXPECT_EQ(passes(), (std::vector<Pass>{scene::ESNRP_SOLID, scene::ESNRP_TRANSPARENT}));
}

TEST_F(MeshNodeTest, HalfTransparencyDrawsEveryBufferAdditivelyInTheFirstPassOnly)
{
    scene::SMesh* mesh = keep(meshOf({SOLID, TRANS_ALPHA, LIGHTMAP}));
    CMeshSceneNode* node = addNode(mesh);
    node->setDebugDataVisible(scene::EDS_HALF_TRANSPARENCY);

    m_smgr.drawFrame(node);
    using D = std::pair<const scene::IMeshBuffer*, E_MATERIAL_TYPE>;
    // The solid pass draws all three buffers additively, whatever their own type. The transparent
    // pass then draws only the truly transparent buffer 1, with its real TRANS_ALPHA. Solid
    // buffers 0 and 2 are not drawn a second time.
    EXPECT_EQ(drawn(), (std::vector<D>{{mesh->getMeshBuffer(0), TRANS_ADD},
                                       {mesh->getMeshBuffer(1), TRANS_ADD},
                                       {mesh->getMeshBuffer(2), TRANS_ADD},
                                       {mesh->getMeshBuffer(1), TRANS_ALPHA}}));
}

TEST_F(MeshNodeTest, DrawingStaysWithinTheMaterialsOfAMeshThatGrew)
{
    scene::SMesh* mesh = keep(meshOf({SOLID}));
    CMeshSceneNode* node = addNode(mesh);
    // Buffers added after setMesh, one of them missing: the node has no material for them.
    scene::IMeshBuffer* extra = triangleBuffer(SOLID, 4.f);
    mesh->addMeshBuffer(extra);
    extra->drop();
    // The guard is created after the extra buffer is added, so on restore the extra buffer stays
    // and only the pushed nullptr is removed.
    BufferListGuard guard(mesh);
    mesh->MeshBuffers.push_back(nullptr);

    for (s32 debug : {0, static_cast<s32>(scene::EDS_HALF_TRANSPARENCY)})
    {
        node->setDebugDataVisible(debug);
        m_smgr.driver().clearRecord();
        m_smgr.drawFrame(node);
        // The node's single material slot limits drawing to buffer 0, both in normal mode and in
        // half transparency. The extra buffer and the null entry are never touched.
        ASSERT_EQ(m_smgr.driver().draws.size(), 1u) << debug;
        EXPECT_EQ(m_smgr.driver().draws[0].buffer, mesh->getMeshBuffer(0));
    }
}

TEST_F(MeshNodeTest, DebugBoxesAndWireOverlayOncePerFrame)
{
    scene::SMesh* mesh = keep(meshOf({SOLID, TRANS_ADD}));
    CMeshSceneNode* node = addNode(mesh);
    node->setDebugDataVisible(scene::EDS_BBOX | scene::EDS_BBOX_BUFFERS | scene::EDS_MESH_WIRE_OVERLAY);

    m_smgr.drawFrame(node);
    const std::vector<DrawRecorder::Box>& boxes = m_smgr.driver().boxes;
    // Three boxes: one for the whole mesh in white, then one per buffer. The node registers for
    // two passes, but the boxes are drawn once, not once per pass.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].box, mesh->getBoundingBox());
    EXPECT_EQ(boxes[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(boxes[1].box, mesh->getMeshBuffer(0)->getBoundingBox());
    EXPECT_EQ(boxes[2].box, mesh->getMeshBuffer(1)->getBoundingBox());
    EXPECT_EQ(boxes[2].color, 0xFF8080BEu);

    // Solid buffer, the wire overlay of both (unlit), then the transparent buffer in its own pass.
    const std::vector<DrawRecorder::Draw>& draws = m_smgr.driver().draws;
    // The wire overlay follows the solid buffer within the solid pass. It covers both buffers with
    // lighting off, before the transparent pass draws buffer 1 normally.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_FALSE(draws[0].wireframe);
    for (u32 i : {1u, 2u})
    {
        EXPECT_TRUE(draws[i].wireframe);
        EXPECT_FALSE(draws[i].lighting);
        EXPECT_EQ(draws[i].buffer, mesh->getMeshBuffer(i - 1));
    }
    EXPECT_EQ(draws[3].buffer, mesh->getMeshBuffer(1));
    EXPECT_FALSE(draws[3].wireframe);

    // The next frame draws the debug data again.
    m_smgr.driver().clearRecord();
    m_smgr.drawFrame(node);
    // The count is three again rather than zero: debug data is drawn every frame, not only once.
    EXPECT_EQ(m_smgr.driver().boxes.size(), 3u);
}

TEST_F(MeshNodeTest, NormalsShowAsArrowsAlongEachNormal)
{
    // A buffer of two-coordinate vertices, so the vertex stride is not the standard one.
    scene::SMesh* mesh = new (MemHint(0)) scene::SMesh;
    scene::CMeshBuffer<video::S3DVertex2TCoords>* buffer = triangleBuffer<video::S3DVertex2TCoords>(SOLID);
    buffer->Vertices[0].Normal.set(1.f, 0.f, 0.f);
    buffer->Vertices[1].Normal.set(0.f, -1.f, 0.f);
    buffer->Vertices[2].Normal = core::vector3df(0.f, 1.f, 1.f).normalize();
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    keep(mesh);

    CMeshSceneNode* node = addNode(mesh);
    node->setPosition(core::vector3df(0.f, 0.f, 10.f));
    node->updateAbsolutePosition();
    node->setDebugDataVisible(scene::EDS_NORMALS);

    // Two frames are drawn so the cache checks after the loop can show the arrow mesh is built on
    // the first frame and reused on the second.
    for (int frame = 0; frame < 2; ++frame)
    {
        m_smgr.driver().clearRecord();
        m_smgr.drawFrame(node);
        const std::vector<DrawRecorder::Draw>& draws = m_smgr.driver().draws;
        // The buffer itself, then the two parts of the arrow at each of the three vertices.
        ASSERT_EQ(draws.size(), 1u + 3u * 2u);
        for (u32 v = 0; v < 3; ++v)
        {
            // Each vertex's arrow is drawn as two buffers with one world matrix, read here from
            // the first of the pair.
            const core::matrix4& world = draws[1 + 2 * v].world;
            core::vector3df foot(0.f, 0.f, 0.f), tip(0.f, 1.f, 0.f);
            world.transformVect(foot);
            world.transformVect(tip);
            const video::S3DVertex2TCoords& vtx = buffer->Vertices[v];
            const core::vector3df expectedFoot = vtx.Pos + core::vector3df(0.f, 0.f, 10.f);
            EXPECT_NEAR((foot - expectedFoot).getLength(), 0.f, 1e-5f) << v;
            // The matrix maps the arrow's origin to the vertex and its unit +Y axis to the vertex
            // normal. For vertex 1 at (1,0,0) with normal (0,-1,0), the foot lands at (1,0,10) and
            // the tip at (1,-1,10). That normal points exactly against the arrow's axis, and
            // vertex 2's normal (0,0.707,0.707) is a diagonal.
            EXPECT_NEAR((tip - foot - vtx.Normal).getLength(), 0.f, 1e-5f) << v;
        }
    }
    scene::IAnimatedMesh* arrow = m_smgr.getMeshCache()->getMeshByFilename("__debugnormal");
    ASSERT_NE(arrow, nullptr);
    // After both frames the cache still holds a single mesh, so the arrow was not added again on
    // the second frame.
    EXPECT_EQ(m_smgr.getMeshCache()->getMeshCount(), 1u);
    EXPECT_EQ(m_smgr.driver().draws[1].buffer, arrow->getMesh(0)->getMeshBuffer(0));
    EXPECT_EQ(m_smgr.driver().draws[2].buffer, arrow->getMesh(0)->getMeshBuffer(1));
}

TEST_F(MeshNodeTest, InvisibleNodesRegisterNothing)
{
    CMeshSceneNode* node = addNode(keep(meshOf({SOLID})));
    scene::ISceneNode* child = new (MemHint(0)) CMeshSceneNode(keep(meshOf({TRANS_ADD})), 8);
    node->addChild(child);
    child->drop();

    m_smgr.drawFrame(node);
    // Both the parent and its child register while the parent is visible.
    EXPECT_EQ(m_smgr.registrations.size(), 2u);
    node->setVisible(false);
    m_smgr.drawFrame(node);
    // Hiding the parent leaves the registrations empty, so its child, though visible itself, is
    // skipped too.
    EXPECT_TRUE(m_smgr.registrations.empty());
}

TEST_F(MeshNodeTest, SetMeshKeepsAndReleasesReferences)
{
    scene::SMesh* first = keep(meshOf({SOLID}));
    scene::SMesh* second = keep(meshOf({TRANS_ADD, SOLID}));
    // This node is never put under the manager, so the drop at the end of the test is what
    // destroys it.
    CMeshSceneNode* node = new (MemHint(0)) CMeshSceneNode(first, -1);
    EXPECT_EQ(first->getReferenceCount(), 2);

    // A null mesh is ignored: the node keeps the previous mesh and its single material.
    node->setMesh(nullptr);
    EXPECT_EQ(node->getMesh(), first);
    EXPECT_EQ(node->getMaterialCount(), 1u);

    node->setMesh(first);
    // Setting the mesh the node already holds leaves the count at two, with no second reference
    // taken.
    EXPECT_EQ(first->getReferenceCount(), 2);

    node->setMesh(second);
    // Switching meshes releases the old one and takes the new one. The material count and bounding
    // box then follow the new mesh.
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(second->getReferenceCount(), 2);
    EXPECT_EQ(node->getMaterialCount(), 2u);
    EXPECT_EQ(node->getBoundingBox(), second->getBoundingBox());

    node->drop();
    EXPECT_EQ(second->getReferenceCount(), 1);
}

TEST_F(MeshNodeTest, CloneSharesMeshAndCopiesMaterials)
{
    scene::SMesh* mesh = keep(meshOf({SOLID, SOLID}));
    test_support::MemoryTexture* texture = new (MemHint(0)) test_support::MemoryTexture(video::ECF_A8R8G8B8, 2, 2);
    CMeshSceneNode* node = addNode(mesh);
    node->getMaterial(1).setTexture(0, texture);
    node->getMaterial(1).setMaterialType(TRANS_ADD);
    node->setReadOnlyMaterials(true);
    node->setName("original");
    // The texture's count is one from new plus one from the node's material.
    EXPECT_EQ(texture->getReferenceCount(), 2);

    scene::ISceneNode* copy = node->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getReferenceCount(), 1);
    EXPECT_EQ(copy->getParent(), nullptr);
    // clone was called without a parent or manager, so the copy has neither, and it starts with
    // one reference that the test owns.
    EXPECT_EQ(copy->getSceneManager(), nullptr);
    EXPECT_STREQ(copy->getName(), "original");
    EXPECT_EQ(copy->getID(), 7);
    // The mesh is shared, not copied: the counts are the fixture's, the original node's and the
    // copy's. The texture likewise gains one for the copy's own material.
    EXPECT_EQ(mesh->getReferenceCount(), 3);
    EXPECT_EQ(texture->getReferenceCount(), 3);

    CMeshSceneNode* meshCopy = static_cast<CMeshSceneNode*>(copy);
    EXPECT_EQ(meshCopy->getMesh(), mesh);
    EXPECT_TRUE(meshCopy->isReadOnlyMaterials());
    meshCopy->setReadOnlyMaterials(false);
    // The copy keeps the read-only flag and, underneath it, copies of the per-buffer materials,
    // including the texture.
    EXPECT_EQ(meshCopy->getMaterial(1).MaterialType, TRANS_ADD);
    EXPECT_EQ(meshCopy->getMaterial(1).getTexture(0), texture);

    copy->drop();
    EXPECT_EQ(mesh->getReferenceCount(), 2);
    EXPECT_EQ(texture->getReferenceCount(), 2);
    node->remove();
    // Removing the original node frees it, leaving the test's own reference as the texture's last.
    EXPECT_EQ(texture->getReferenceCount(), 1);
    texture->drop();
}

class MeshNodeAttributesTest : public MeshNodeTest
{
protected:
    MeshNodeAttributesTest()
    {
        // Both meshes are entered under file names, so serialization can write a name and
        // deserialization can look one up.
        m_boat = cache("boat.obj", meshOf({SOLID, LIGHTMAP}));
        m_fish = cache("fish.obj", meshOf({TRANS_ADD}));
    }
    ~MeshNodeAttributesTest() override { m_attributes->drop(); }

    //! Enters the mesh in the manager's cache under the name; returns its frame mesh.
    scene::IMesh* cache(const c8* name, scene::SMesh* mesh)
    {
        scene::SAnimatedMesh* animated = new (MemHint(0)) scene::SAnimatedMesh;
        animated->addMesh(mesh);
        // The animated mesh now holds the frame mesh and the cache holds the animated mesh. After
        // both drops, the returned pointer stays valid as long as the cache keeps the entry.
        mesh->drop();
        m_smgr.getMeshCache()->addMesh(name, animated);
        animated->drop();
        return mesh;
    }

    scene::IMesh* m_boat;
    scene::IMesh* m_fish;
    // One attribute set is shared by each test body and released in the destructor.
    io::CAttributes* m_attributes = new (MemHint(0)) io::CAttributes;
};

TEST_F(MeshNodeAttributesTest, WritesTheCachedMeshName)
{
    CMeshSceneNode* node = addNode(m_boat);
    node->setReadOnlyMaterials(true);
    node->serializeAttributes(m_attributes);
    EXPECT_EQ(m_attributes->getAttributeAsString("Mesh"), core::stringc("boat.obj"));
    EXPECT_TRUE(m_attributes->getAttributeAsBool("ReadOnlyMaterials"));
    EXPECT_EQ(m_attributes->getAttributeAsInt("Id"), 7);

    // A mesh the cache does not know has no name.
    scene::SMesh* loose = keep(meshOf({SOLID}));
    node->setMesh(loose);
    m_attributes->clear();
    node->serializeAttributes(m_attributes);
    // For a mesh the cache has no name for, the Mesh attribute is still written, as an empty
    // string.
    EXPECT_TRUE(m_attributes->existsAttribute("Mesh"));
    EXPECT_EQ(m_attributes->getAttributeAsString("Mesh"), core::stringc(""));
}

TEST_F(MeshNodeAttributesTest, ReadsTheMeshByNameFirst)
{
    CMeshSceneNode* node = addNode(m_boat);
    node->getMaterial(0).setMaterialType(TRANS_ALPHA);

    const struct
    {
        const c8* mesh;
        scene::IMesh* expected;
        E_MATERIAL_TYPE material0;
        bool asksManager;
    } cases[] = {
        // The current mesh's own name: neither reloaded nor its materials reset.
        {"boat.obj", m_boat, TRANS_ALPHA, false},
        {"", m_boat, TRANS_ALPHA, false},
        // A name nothing can load leaves the node as it is.
        {"missing.obj", m_boat, TRANS_ALPHA, true},
        {"fish.obj", m_fish, TRANS_ADD, true},
    };
    // All rows act on the same node in order. The missing.obj row must leave the boat mesh in
    // place for the fish row's change to show.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mesh);
        m_attributes->clear();
        m_attributes->addString("Mesh", c.mesh);
        m_attributes->addBool("ReadOnlyMaterials", false);
        m_attributes->addInt("Id", 12);
        // The manager's call record is cleared per row, so asksManager reflects only this
        // deserialization. An empty or unchanged name asks nothing, while any other name asks even
        // if nothing loads.
        m_smgr.calls.clear();
        node->deserializeAttributes(m_attributes);
        EXPECT_EQ(node->getMesh(), c.expected);
        // Only a real mesh change rebuilds the material copies. The TRANS_ALPHA edit survives
        // every row until fish.obj replaces it with that mesh's TRANS_ADD.
        EXPECT_EQ(node->getMaterial(0).MaterialType, c.material0);
        EXPECT_EQ(!m_smgr.calls.empty(), c.asksManager);
        // The Id is applied in every row, whether or not the mesh changed.
        EXPECT_EQ(node->getID(), 12);
    }
}

} // namespace
} // namespace meshnode_test
