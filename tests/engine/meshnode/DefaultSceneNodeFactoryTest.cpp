// The default scene node factory: its type table and the add operation each row asks for.
#include "MeshNodeTestSupport.h"

#include "MemHint.h"
#include "scene/CDefaultSceneNodeFactory.h"
#include "scene/nodes/CMeshSceneNode.h"

#include <gtest/gtest.h>

namespace meshnode_test
{
namespace
{
using scene::CDefaultSceneNodeFactory;

class FactoryTest : public ::testing::Test
{
protected:
    // The factory is built with placement new taking MemHint(0) and is released with drop in the
    // destructor, which runs before the members are destroyed, so the manager is still alive when
    // the factory goes.
    FactoryTest() : m_factory(new (MemHint(0)) CDefaultSceneNodeFactory(&m_smgr))
    {
        // The parent is made through the same recording manager, so its own add call lands in the
        // log; clearing the log afterwards leaves only the factory's requests for the tests to
        // compare.
        m_parent = m_smgr.addEmptySceneNode(nullptr, 99);
        m_smgr.calls.clear();
    }
    ~FactoryTest() override { m_factory->drop(); }

    // Declared before m_factory, so the manager is constructed before the initializer hands its
    // address to the factory.
    FakeSceneManager m_smgr;
    CDefaultSceneNodeFactory* m_factory;
    scene::ISceneNode* m_parent;
};

// One expected entry of the factory's type table, listed in the factory's index order.
struct Row
{
    // The name the factory reports and accepts in addSceneNode; it must match exactly, down to
    // case and spaces.
    const c8* name;
    // The numeric type, cast to ESCENE_NODE_TYPE wherever the factory is asked by type.
    u32 code;
    //! The call the scene manager receives, as the double records it; empty when none is made.
    const char* call;
};

// Every row's default arguments; "P" is the given parent.
const Row ROWS[] = {
    {"cube", 0x65627563, "addCubeSceneNode 10 P -1 (0,0,0) (0,0,0) (1,1,1)"},
    {"sphere", 0x72687073, "addSphereSceneNode 5 16 P -1 (0,0,0) (0,0,0) (1,1,1)"},
    {"text", 0x74786574, "addTextSceneNode null example 64FFFFFF P (0,0,0) -1"},
    {"waterSurface", 0x72746177, "addWaterSurfaceSceneNode null 2 300 10 P -1 (0,0,0) (0,0,0) (1,1,1)"},
    {"terrain", 0x72726574, ""},
    {"skyBox", 0x5F796B73, "addSkyBoxSceneNode null P -1"},
    {"shadowVolume", 0x77646873, ""},
    {"octTree", 0x7474636F, "addOctTreeSceneNode null P -1 128 true"},
    {"mesh", 0x6873656D, "addMeshSceneNode null P -1 (0,0,0) (0,0,0) (1,1,1) true"},
    {"light", 0x7468676C, "addLightSceneNode P (0,0,0) (1,1,1,1) 100 -1"},
    {"empty", 0x79746D65, "addEmptySceneNode P -1"},
    {"dummyTransformation", 0x796D6D64, "addDummyTransformationSceneNode P -1"},
    {"camera", 0x5F6D6163, "addCameraSceneNode P (0,0,0) (0,0,100) -1"},
    {"billBoard", 0x6C6C6962, "addBillboardSceneNode P (10,10) (0,0,0) -1 FFFFFFFF FFFFFFFF"},
    {"animatedMesh", 0x68736D61, "addAnimatedMeshSceneNode null P -1 (0,0,0) (0,0,0) (1,1,1) true"},
    {"particleSystem", 0x6C637470, "addParticleSystemSceneNode true P -1 (0,0,0) (0,0,0) (1,1,1)"},
    {"cameraMaya", 0x4D6D6163, "addCameraSceneNodeMaya P -1500 200 1500 -1"},
    {"cameraFPS", 0x466D6163, "addCameraSceneNodeFPS P 100 500 -1 null 0 false 0"},
};

TEST_F(FactoryTest, TypeTableInOrder)
{
    // Derived from the array, so adding a row raises the expected count: 18 rows give valid
    // indices 0 to 17.
    const u32 count = sizeof(ROWS) / sizeof(ROWS[0]);
    ASSERT_EQ(m_factory->getCreatableSceneNodeTypeCount(), count);
    for (u32 i = 0; i < count; ++i)
    {
        SCOPED_TRACE(ROWS[i].name);
        const scene::ESCENE_NODE_TYPE code = static_cast<scene::ESCENE_NODE_TYPE>(ROWS[i].code);
        EXPECT_EQ(m_factory->getCreateableSceneNodeType(i), code);
        EXPECT_STREQ(m_factory->getCreateableSceneNodeTypeName(i), ROWS[i].name);
        // The name lookup has an index overload and a type overload; both must give the row's
        // name.
        EXPECT_STREQ(m_factory->getCreateableSceneNodeTypeName(code), ROWS[i].name);
    }
    // Index 17 is the last row; 18 is one past the end, which yields ESNT_UNKNOWN and a null name.
    // The 18u picks the index overload.
    EXPECT_EQ(m_factory->getCreateableSceneNodeType(17), scene::ESNT_CAMERA_FPS);
    EXPECT_EQ(m_factory->getCreateableSceneNodeType(18), scene::ESNT_UNKNOWN);
    EXPECT_EQ(m_factory->getCreateableSceneNodeTypeName(18u), nullptr);
    // A type missing from the table has no name.
    EXPECT_EQ(m_factory->getCreateableSceneNodeTypeName(scene::ESNT_CAMERA_TARGET_TRACKER), nullptr);
}

TEST_F(FactoryTest, EachRowAsksForItsOperationWithDefaults)
{
    for (const Row& row : ROWS)
    {
        SCOPED_TRACE(row.name);
        // Each row is tried twice, by name and by type. The log is cleared before each attempt, so
        // the one recorded call belongs to that attempt.
        for (bool byName : {true, false})
        {
            m_smgr.calls.clear();
            scene::ISceneNode* node =
                byName ? m_factory->addSceneNode(row.name, m_parent)
                       : m_factory->addSceneNode(static_cast<scene::ESCENE_NODE_TYPE>(row.code), m_parent);
            // An empty expected call marks the rows the factory lists but makes nothing for:
            // terrain and shadowVolume.
            if (*row.call)
            {
                // Exactly one call with the default arguments, where P stands for the given
                // parent.
                ASSERT_EQ(m_smgr.calls.size(), 1u);
                EXPECT_EQ(m_smgr.calls[0], row.call);
            }
            else
            {
                EXPECT_TRUE(m_smgr.calls.empty());
                EXPECT_EQ(node, nullptr);
            }
            // Whatever the manager made is what the factory returns, under the given parent.
            if (node)
            {
                EXPECT_EQ(node->getParent(), m_parent);
                EXPECT_EQ(node->getType(), static_cast<scene::ESCENE_NODE_TYPE>(row.code));
            }
        }
    }
}

TEST_F(FactoryTest, NamesMatchExactly)
{
    // Only the exact name makes a node. A change of case, a trailing space, an empty or null name,
    // a listed row without an operation, and an unlisted name all give null.
    const struct
    {
        const c8* name;
        bool made;
    } cases[] = {{"mesh", true},   {"Mesh", false},         {"mesh ", false}, {"", false},
                 {nullptr, false}, {"shadowVolume", false}, {"camT", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(m_factory->addSceneNode(c.name, m_parent) != nullptr, c.made);
    }
    // An unknown type value gives null just as an unknown name does.
    EXPECT_EQ(m_factory->addSceneNode(static_cast<scene::ESCENE_NODE_TYPE>(0x12345678), m_parent), nullptr);
}

TEST_F(FactoryTest, MeshNodesComeWithoutMesh)
{
    scene::ISceneNode* node = m_factory->addSceneNode("mesh", m_parent);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getType(), scene::ESNT_MESH);
    // The static cast is valid because the type check above reports ESNT_MESH. With no mesh, the
    // node has no materials.
    EXPECT_EQ(static_cast<scene::CMeshSceneNode*>(node)->getMesh(), nullptr);
    EXPECT_EQ(node->getMaterialCount(), 0u);
    // The parent holds the node; the caller got no reference of its own.
    EXPECT_EQ(node->getReferenceCount(), 1);
}

TEST_F(FactoryTest, KeepsNoRecordOfWhatItMade)
{
    scene::ISceneNode* first = m_factory->addSceneNode("camera", m_parent);
    scene::ISceneNode* second = m_factory->addSceneNode("camera", m_parent);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two calls with one name give two distinct nodes, and both of them end up under the parent.
    EXPECT_NE(first, second);
    EXPECT_EQ(m_parent->getChildren().size(), 2u);
}

} // namespace
} // namespace meshnode_test
