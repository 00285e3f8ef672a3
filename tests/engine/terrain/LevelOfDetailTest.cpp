// Choosing each patch's level of detail from the camera and stitching the index list.
#include "TerrainTestSupport.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "scene/terrain/CTerrainSceneNode.h"

#include <cmath>
#include <set>

namespace terrain_test
{
namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;

// The fixture adds a camera, a way to draw a frame from a chosen view, and readers for patch
// levels and index-list rows.
class LevelOfDetailTest : public TerrainTest
{
protected:
    //! A flat terrain (all heights 0) of size × size vertices with patch size 17.
    CTerrainSceneNode* flatTerrain(int size)
    {
        const std::string side = std::to_string(size);
        return static_cast<CTerrainSceneNode*>(
            addTerrain(makeImage("flat" + side, "-size " + side + "x" + side + " xc:black")));
    }

    //! Places the camera and draws a frame.
    void frameFrom(const vector3df& position, const vector3df& target)
    {
        // The absolute position is refreshed before drawAll, so the frame sees the camera where it
        // was just placed.
        camera->setPosition(position);
        camera->setTarget(target);
        camera->updateAbsolutePosition();
        scene.smgr->drawAll();
    }

    // The node's level list is copied into a std::vector so that whole lists can be compared with
    // EXPECT_EQ.
    std::vector<s32> lods(ITerrainSceneNode* node)
    {
        core::array<s32> list;
        node->getCurrentLODOfPatches(list);
        return std::vector<s32>(list.pointer(), list.pointer() + list.size());
    }

    //! The rows of vertices in column c that the index list's entries first .. last - 1 use.
    static std::set<u32> rowsInColumn(IDynamicMeshBuffer* buffer, u32 first, u32 last, u32 size, u32 c)
    {
        std::set<u32> rows;
        for (u32 i = first; i < last; ++i)
        {
            const u32 v = buffer->getIndexBuffer()[i];
            if (v % size == c)
                rows.insert(v / size);
        }
        return rows;
    }

    // Every test gets its own camera, added to the fixture's scene manager.
    ICameraSceneNode* camera = scene.smgr->addCameraSceneNode();
};

// On a single 17×17 patch at scale 1, levels change at distances 34, 68 and 85. At X/Z scale 2 the
// first step moves to 68, so automatic distances grow with the scale.
TEST_F(LevelOfDetailTest, DistanceToThePatchCentreChoosesTheLevel)
{
    const struct
    {
        f32 scale, distance;
        s32 lod;
    } cases[] = {{1, 33.99f, 0}, {1, 34, 1}, {1, 40, 1},  {1, 67.99f, 1}, {1, 68, 2},
                 {1, 84.99f, 2}, {1, 85, 3}, {1, 500, 3}, {2, 67.99f, 0}, {2, 68, 1}};
    CTerrainSceneNode* node = flatTerrain(17);
    ASSERT_NE(node, nullptr);
    // A movement delta of 0 makes every frame choose the levels again. Otherwise small camera
    // moves keep the old choice.
    node->setCameraMovementDelta(0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", distance " << c.distance);
        node->setScale(vector3df(c.scale, 1, c.scale));
        const vector3df centre = node->getBoundingBox(0, 0).getCenter();
        // The camera sits c.distance units along -X from the patch centre and looks at that
        // centre.
        frameFrom(centre - vector3df(c.distance, 0, 0), centre);
        EXPECT_EQ(lods(node), std::vector<s32>{c.lod});
    }
}

// At scale 2, distance 34 gives level 0 when the distances are automatic. After any override call,
// even one that is refused for level 5, the unscaled distances apply and 34 gives level 1.
TEST_F(LevelOfDetailTest, OverriddenDistancesStayWhateverTheScale)
{
    const struct
    {
        bool overrideFirst;
        s32 lodAfterScaling;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.overrideFirst ? "overridden" : "automatic");
        CTerrainSceneNode* node = flatTerrain(17);
        ASSERT_NE(node, nullptr);
        if (c.overrideFirst)
        {
            EXPECT_FALSE(node->overrideLODDistance(5, 10));
        }
        node->setScale(vector3df(2, 1, 2));
        const vector3df centre = node->getBoundingBox(0, 0).getCenter();
        frameFrom(centre - vector3df(34, 0, 0), centre);
        EXPECT_EQ(lods(node), std::vector<s32>{c.lodAfterScaling});
        node->remove();
    }

    CTerrainSceneNode* node = flatTerrain(17);
    // With level 1 overridden to 50, the switch happens exactly at 50: 49.9 keeps level 0.
    ASSERT_TRUE(node->overrideLODDistance(1, 50));
    node->setCameraMovementDelta(0);
    const vector3df centre = node->getBoundingBox(0, 0).getCenter();
    for (const auto& step : {std::pair<f32, s32>{49.9f, 0}, {50, 1}})
    {
        frameFrom(centre - vector3df(step.first, 0, 0), centre);
        EXPECT_EQ(lods(node), std::vector<s32>{step.second}) << step.first;
    }
}

// Three level-0 patches contribute 3 × 1536 indices. The level-2 patch has 16 / 4 = 4 cells per
// side, giving 4 × 4 × 2 × 3 = 96 indices. Level 2 keeps every fourth row, so rows 0, 4, 8, 12 and
// 16.
TEST_F(LevelOfDetailTest, AFinerBorderSnapsToItsCoarserNeighbour)
{
    CTerrainSceneNode* node = flatTerrain(33);
    ASSERT_NE(node, nullptr);
    node->setLODOfPatch(0, 0, 0);
    node->setLODOfPatch(0, 1, 2);
    node->setLODOfPatch(1, 0, 0);
    node->setLODOfPatch(1, 1, 0);
    node->preRenderIndicesCalculations();
    ASSERT_EQ(node->getIndexCount(), 3u * 1536 + 96);
    IDynamicMeshBuffer* buffer = node->getRenderBuffer();
    // Patch (0, 0) comes first, then (0, 1); they share column 16, rows 0 .. 16.
    const std::set<u32> expected{0, 4, 8, 12, 16};
    EXPECT_EQ(rowsInColumn(buffer, 0, 1536, 33, 16), expected);
    EXPECT_EQ(rowsInColumn(buffer, 1536, 1536 + 96, 33, 16), expected);
    // The border with the equally fine patch (1, 0) keeps every vertex.
    EXPECT_EQ(rowsInColumn(buffer, 0, 1536, 33, 15).count(16), 1u);
}

// With the far value at 10 and the camera at (-5, 0, 4) looking along +X, only patch (0, 0) is in
// view. The other three get level -1 and add no indices.
TEST_F(LevelOfDetailTest, PatchesOutsideTheViewAreOffAndDoNotSnapTheirNeighbours)
{
    CTerrainSceneNode* node = flatTerrain(33);
    ASSERT_NE(node, nullptr);
    camera->setFarValue(10);
    frameFrom(vector3df(-5, 0, 4), vector3df(0, 0, 4));
    EXPECT_EQ(lods(node), (std::vector<s32>{0, -1, -1, -1}));
    ASSERT_EQ(node->getIndexCount(), 1536u);
    // Every vertex of the borders with the switched-off patches is used.
    EXPECT_EQ(rowsInColumn(node->getRenderBuffer(), 0, 1536, 33, 16).size(), 17u);
    EXPECT_EQ(rowsInColumn(node->getRenderBuffer(), 0, 1536, 33, 1).count(16), 1u);
    // Exactly one buffer draw happens, and it uses the terrain's render buffer.
    ASSERT_EQ(scene.driver->bufferDraws.size(), 1u);
    EXPECT_EQ(scene.driver->bufferDraws[0], node->getRenderBuffer());
}

// On the 129 grid of 8×8 patches, patch 63 is the far corner (7, 7). Marking it 0 after a frame
// shows whether the next frame chose again. Moves under 10, turns under 1 degree and FOV changes
// under 0.1 keep the mark; 10.1 and 0.11 replace it.
TEST_F(LevelOfDetailTest, SmallCameraChangesKeepEveryLevel)
{
    CTerrainSceneNode* node = flatTerrain(129);
    ASSERT_NE(node, nullptr);
    const vector3df start(-30, 20, 40), target(64, 0, 64);
    vector3df view = target - start;
    // rotateXZBy takes degrees, so the target turns 0.9 degrees about the start.
    view.rotateXZBy(0.9);
    const vector3df turned = start + view;
    const struct
    {
        const char* what;
        vector3df position, target;
        f32 fov;
        bool recomputed;
    } cases[] = {
        {"moved 9.9", start + vector3df(9.9f, -9.9f, 9.9f), target + vector3df(9.9f, -9.9f, 9.9f), 0, false},
        {"turned 0.9 degrees", start, turned, 0, false},
        {"zoomed by 0.09", start, target, 0.09f, false},
        {"moved 10.1", start + vector3df(10.1f, 0, 0), target + vector3df(10.1f, 0, 0), 0, true},
        {"zoomed by 0.11", start, target, 0.11f, true},
    };
    const f32 fov = camera->getFOV();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        camera->setFOV(fov);
        frameFrom(start, target);
        // The far corner patch is chosen at level 3; a mark of 0 lasts until the next choice.
        ASSERT_EQ(lods(node)[63], 3);
        node->setLODOfPatch(7, 7, 0);
        camera->setFOV(fov + c.fov);
        frameFrom(c.position, c.target);
        EXPECT_EQ(lods(node)[63], c.recomputed ? 3 : 0);
        // Start the next case from a fresh choice.
        frameFrom(start + vector3df(500, 0, 0), target);
    }
}

// Overriding every level's distance to 1e6 keeps all 64 patches at level 0. This gives 64 × 1536 =
// 98304 indices.
TEST_F(LevelOfDetailTest, AllPatchesAtTheFinestLevelDrawTheWholeIndexList)
{
    CTerrainSceneNode* node = flatTerrain(129);
    ASSERT_NE(node, nullptr);
    for (s32 lod = 0; lod < 4; ++lod)
        ASSERT_TRUE(node->overrideLODDistance(lod, 1e6));
    frameFrom(vector3df(64, 200, -100), vector3df(64, 0, 64));
    EXPECT_EQ(lods(node), std::vector<s32>(64, 0));
    EXPECT_EQ(node->getIndexCount(), 98304u);
    // Drawing shortens the list only for the draw call.
    EXPECT_EQ(node->getRenderBuffer()->getIndexCount(), 98304u);
}
} // namespace
} // namespace terrain_test
