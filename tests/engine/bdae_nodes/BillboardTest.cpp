// Billboard nodes of binary scenes: both facing modes and both direction sources under a rotated,
// scaled parent against an independent reference (billboard_reference.py), an up axis along the
// view, and no active camera.
#include "engine/bdae_mesh/MeshSceneSupport.h"

#include "ICameraSceneNode.h"
#include "SColladaRecords.h"
#include "collada/CBillboardSceneNode.h"
#include "support/NumpyOracle.h"

#include <cmath>
#include <sstream>

namespace
{
using namespace irr;
using bdae_mesh_test::findNode;
using bdae_mesh_test::MeshSceneTest;

// The reference script gets one line per case on its input and returns one row of 16 numbers per
// case, compared element by element with the engine's matrices.
const std::string Oracle = std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/bdae_nodes/billboard_reference.py";

//! A node "Parent" turned 30° about y, scaled by 2 and moved to (1, 2, 3), with the billboard
//! "Board" below it at (0.5, 0, 0), itself turned 20° about x.
content::BdaeScene billboardScene(const content::BdaeBillboard& facing)
{
    // Starts from the single-quad scene, then replaces the visual scene's nodes with the parent
    // and board pair built below.
    content::BdaeScene scene = test_support::meshScene(bdae_mesh_test::quadMesh());
    content::BdaeNode parent;
    parent.name = "Parent";
    // A turn of θ about y is the quaternion (0, sin θ/2, 0, cos θ/2), so this 15° half-angle gives
    // the parent's 30° turn.
    const float half = 15.f * core::DEGTORAD;
    const float parentRotation[4] = {0, std::sin(half), 0, std::cos(half)};
    std::copy(parentRotation, parentRotation + 4, parent.rotation);
    const float parentPosition[3] = {1, 2, 3};
    std::copy(parentPosition, parentPosition + 3, parent.position);
    parent.scale[0] = parent.scale[1] = parent.scale[2] = 2;
    content::BdaeNode board;
    board.name = "Board";
    board.position[0] = 0.5f;
    // Likewise halved: 10° here stored as (sin, 0, 0, cos) gives the board's 20° turn about x.
    const float tilt = 10.f * core::DEGTORAD;
    const float boardRotation[4] = {std::sin(tilt), 0, 0, std::cos(tilt)};
    std::copy(boardRotation, boardRotation + 4, board.rotation);
    board.billboard = facing;
    // Being the parent's child, the board's absolute transform includes the parent's turn, its
    // scale of 2 and its offset (1, 2, 3).
    parent.children = {board};
    scene.visualScenes[0].nodes = {parent};
    return scene;
}

// The case table labels modes 0 and 1 as full facing and mode 2 as facing about u, and sources 1
// and 2 as towards the camera and along the view.
content::BdaeBillboard facing(uint32_t mode, uint32_t source, core::vector3df axis, core::vector3df up)
{
    content::BdaeBillboard b;
    b.mode = mode;
    b.directionSource = source;
    const float a[3] = {axis.X, axis.Y, axis.Z};
    const float u[3] = {up.X, up.Y, up.Z};
    std::copy(a, a + 3, b.axis);
    std::copy(u, u + 3, b.up);
    return b;
}

// Writes the elements in the matrix's own index order, the same order the comparison loop indexes
// both sides.
void put(std::ostringstream& out, const core::matrix4& m)
{
    for (u32 i = 0; i < 16; ++i)
        out << ' ' << m[i];
}

class BillboardTest : public MeshSceneTest
{
protected:
    // Takes the last built scene off the manager's root before the base fixture drops it.
    void TearDown() override
    {
        if (m_attached)
            smgr->getRootSceneNode()->removeChild(m_attached);
        MeshSceneTest::TearDown();
    }

    //! Builds the scene under the scene manager's root and returns its billboard.
    collada::CBillboardSceneNode* buildBoard(const content::BdaeBillboard& b)
    {
        // Each build replaces the previous scene, because build() drops its earlier root; the old
        // one is unhooked from the root first.
        if (m_attached)
            smgr->getRootSceneNode()->removeChild(m_attached);
        m_attached = build(billboardScene(b));
        if (!m_attached)
            return nullptr;
        smgr->getRootSceneNode()->addChild(m_attached);
        return findNode<collada::CBillboardSceneNode>(m_attached);
    }

    //! A camera at `at` looking at `target`, active and with its view matrix computed.
    scene::ICameraSceneNode* camera(const core::vector3df& at, const core::vector3df& target)
    {
        // The absolute position is brought up to date before registration, which computes the view
        // matrix from it.
        scene::ICameraSceneNode* eye = smgr->addCameraSceneNode(nullptr, at, target);
        eye->updateAbsolutePosition();
        eye->OnRegisterSceneNode();
        return eye;
    }

    scene::ISceneNode* m_attached = nullptr;
};

TEST_F(BillboardTest, FacingMatchesTheReference)
{
    struct Case
    {
        const char* what;
        content::BdaeBillboard b;
        core::vector3df eye;
    };
    const core::vector3df z(0, 0, 1), y(0, 1, 0), x(1, 0, 0);
    // Every eye looks at the parent's position (1, 2, 3); the last eye, at (1, 12, 3), sits
    // straight above it along y, the up axis.
    const Case cases[] = {
        {"full, towards the camera", facing(1, 1, z, y), {5, 4, -6}},
        {"full, along the view", facing(1, 2, z, y), {5, 4, -6}},
        {"full, another rest frame", facing(0, 1, x, {0, 1, 1}), {-3, 7, 8}},
        {"about u, towards the camera", facing(2, 1, z, y), {5, 4, -6}},
        {"about u, along the view", facing(2, 2, z, y), {-4, 1, 9}},
        {"about u, u along the view", facing(2, 1, z, y), {1, 12, 3}},
    };
    std::ostringstream input;
    std::vector<core::matrix4> engine;
    for (const Case& c : cases)
    {
        collada::CBillboardSceneNode* board = buildBoard(c.b);
        ASSERT_NE(nullptr, board) << c.what;
        scene::ICameraSceneNode* eye = camera(c.eye, core::vector3df(1, 2, 3));
        // Recomputes the parent and then the board with this case's camera present; the board's
        // result is kept for the comparison.
        m_attached->updateAbsolutePosition(true);
        engine.push_back(board->getAbsoluteTransformation());
        EXPECT_TRUE(board->isAnimated(scene::ESNF_ABSOLUTE_CHANGED)) << c.what;

        // Each line carries the billboard record, the parent's world matrix, the eye position, the
        // view matrix and the board's relative matrix, enough for the script to recompute the
        // facing on its own.
        input << c.b.mode << ' ' << c.b.directionSource;
        for (float v : c.b.axis)
            input << ' ' << v;
        for (float v : c.b.up)
            input << ' ' << v;
        put(input, board->getParent()->getAbsoluteTransformation());
        const core::vector3df p = eye->getAbsolutePosition();
        input << ' ' << p.X << ' ' << p.Y << ' ' << p.Z;
        put(input, eye->getViewMatrix());
        put(input, board->getRelativeTransformation());
        input << '\n';
        // Removed per case, so each later case sees only its own camera.
        eye->remove();
    }
    const auto rows = test_support::runNumpyOracle(Oracle, input.str());
    ASSERT_EQ(engine.size(), rows.size()) << "numpy oracle did not run";
    for (size_t i = 0; i < rows.size(); ++i)
        for (u32 k = 0; k < 16; ++k)
            EXPECT_NEAR(rows[i][k], engine[i][k], 1e-4) << cases[i].what << " element " << k;
}

TEST_F(BillboardTest, AnUpAxisAlongTheViewTurnsByMinusAQuarter)
{
    // The camera straight above the parent along u: the direction projects to nothing, acos(0)
    // is a quarter turn and the zero triple product negates it.
    collada::CBillboardSceneNode* board = buildBoard(facing(2, 1, {0, 0, 1}, {0, 1, 0}));
    ASSERT_NE(nullptr, board);
    // With the parent's turn and scale and the board's tilt cleared, u is world y and the eye sits
    // 10 units straight above the parent.
    board->getParent()->setRotation(core::quaternion());
    board->getParent()->setScale(core::vector3df(1, 1, 1));
    board->setRotation(core::quaternion());
    scene::ICameraSceneNode* eye = camera(core::vector3df(1, 12, 3), core::vector3df(1, 2, 3));
    m_attached->updateAbsolutePosition(true);
    // The rest facing axis (0, 0, 1) turned by -π/2 about y in the node's sense.
    core::vector3df a(0, 0, 1);
    // rotateVect applies only the rotation part, so the expected (1, 0, 0) is the rest axis (0, 0,
    // 1) turned a quarter about y.
    board->getAbsoluteTransformation().rotateVect(a);
    EXPECT_NEAR(1.f, a.X, 1e-5f);
    EXPECT_NEAR(0.f, a.Y, 1e-5f);
    EXPECT_NEAR(0.f, a.Z, 1e-5f);
    eye->remove();
}

TEST_F(BillboardTest, WithoutAnActiveCameraTheTransformationStays)
{
    collada::CBillboardSceneNode* board = buildBoard(facing(1, 1, {0, 0, 1}, {0, 1, 0}));
    ASSERT_NE(nullptr, board);
    // With no active camera, moving both the board and its parent below must leave the board's
    // absolute matrix exactly equal to this one.
    smgr->setActiveCamera(nullptr);
    m_attached->updateAbsolutePosition(true);
    const core::matrix4 before = board->getAbsoluteTransformation();
    board->setPosition(core::vector3df(40, 0, 0));
    board->getParent()->setPosition(core::vector3df(0, 50, 0));
    m_attached->updateAbsolutePosition(true);
    EXPECT_EQ(before, board->getAbsoluteTransformation());
}

} // namespace
