// The tackle shop's 3D preview in the launched game: the model of the item shown with its clip,
// placed on the camera's ray (checked against numpy unprojecting through the camera's view and
// projection), turning by 0.01 radian per update (against scipy's rotations), the mesh nodes it
// draws, and its place over the 2D page from the third frame.
#include "TackleRun.h"

#include "CVavorivo.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"

#include "support/NumpyOracle.h"
#include "support/TestMeshNode.h"

#include <sstream>

namespace
{
using tackle_test::TackleRun;

// Helpers for the tests below: one reads the preview's clip, one formats numbers for the Python
// oracles and one samples a pixel from a captured frame.
class TacklePreviewTest : public TackleRun
{
protected:
    //! The name of the clip the model's first animator plays; empty without one.
    static std::string Clip(irr::scene::ISceneNode* node)
    {
        // A null node, or one with no animators, has no clip, so the empty string comes back; the
        // line case expects exactly that.
        if (!node || node->getAnimators().empty())
            return "";
        irr::scene::ITimelineController* timeline = (*node->getAnimators().begin())->getTimelineCtrl();
        // Only the first animator's timeline is asked. A missing timeline gives index -1, which
        // the next line also turns into an empty name.
        const int clip = timeline ? timeline->getCurrentClipIndex() : -1;
        return clip >= 0 ? timeline->getClipName(clip) : "";
    }

    static std::string Numbers(const float* values, int count)
    {
        std::ostringstream out;
        // Nine significant digits let each float be read back unchanged, so the oracle works on
        // the very values the camera holds.
        out.precision(9);
        for (int i = 0; i < count; ++i)
            out << values[i] << ' ';
        return out.str();
    }

    static irr::core::vector3df Probe(const test_support::Picture& picture, int x, int y)
    {
        // The capture is row-major with three bytes per pixel, so pixel (x, y) starts at (y *
        // width + x) * 3, and its three channels follow in order.
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 3;
        return irr::core::vector3df(picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]);
    }
};

TEST_F(TacklePreviewTest, TheModelStandsThirtyUnitsAlongTheRayThroughTheScreenPoint)
{
    struct Case
    {
        int category;
        int screenY;
        const char* clip;
    };
    // Each case gives the category, the screen row the model is placed on (x is 240 in every case)
    // and the clip name expected. The line has no clip, and the rod's clip name differs in case
    // from the reel's and the lure's.
    const Case cases[] = {{GSTackle::CATEGORY_ROD, 180, "menu"},
                          {GSTackle::CATEGORY_REEL, 160, "Menu"},
                          {GSTackle::CATEGORY_LINE, 160, ""},
                          {GSTackle::CATEGORY_LURE, 160, "Menu"}};
    const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/tackle/preview_position.py";
    GSTackle& shop = Open();
    irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
    ASSERT_NE(nullptr, camera);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("category " + std::to_string(c.category));
        EnterCategory(c.category);
        ASSERT_NE(nullptr, shop.m_previewNode);
        EXPECT_EQ(std::string(c.clip), Clip(shop.m_previewNode));
        const irr::core::vector3df& eye = camera->getPosition();
        const irr::core::vector3df& target = camera->getTarget();
        const irr::core::vector3df& up = camera->getUpVector();
        // The script is given fourteen numbers on one line: eye, target, up, field of view, near
        // and far planes, and the screen point (240, screenY). It answers one row holding the
        // world point where the model should stand.
        const float values[14] = {eye.X,
                                  eye.Y,
                                  eye.Z,
                                  target.X,
                                  target.Y,
                                  target.Z,
                                  up.X,
                                  up.Y,
                                  up.Z,
                                  camera->getFOV(),
                                  camera->getNearValue(),
                                  camera->getFarValue(),
                                  240.0f,
                                  static_cast<float>(c.screenY)};
        const std::string input = Numbers(values, 14);
        const auto rows = test_support::runNumpyOracle(script, input);
        ASSERT_EQ(1u, rows.size());
        ASSERT_EQ(3u, rows[0].size());
        const irr::core::vector3df at = shop.m_previewNode->getPosition();
        EXPECT_NEAR(rows[0][0], at.X, 1e-3);
        EXPECT_NEAR(rows[0][1], at.Y, 1e-3);
        EXPECT_NEAR(rows[0][2], at.Z, 1e-3);
        TapButton(shop.m_backButton);
        // Going back to the overview releases the preview: no node is left, and no nodes remain to
        // draw.
        EXPECT_EQ(nullptr, shop.m_previewNode);
        EXPECT_EQ(0u, shop.m_nodesToDraw.size());
    }
}

TEST_F(TacklePreviewTest, TheModelTurnsAHundredthOfARadianPerUpdateAboutY)
{
    const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/tackle/preview_rotation.py";
    GSTackle& shop = Open();
    std::string input;
    std::vector<irr::core::quaternion> turned;
    for (int category : {GSTackle::CATEGORY_ROD, GSTackle::CATEGORY_REEL, GSTackle::CATEGORY_LURE})
    {
        SCOPED_TRACE("category " + std::to_string(category));
        EnterCategory(category);
        // Only the y angle is checked here. Afterwards the script converts all three stored
        // angles, so the node's quaternion is checked too.
        const float start = shop.m_previewRotation[1];
        Frame(5);
        EXPECT_NEAR(start + 5 * GSTackle::kTurnPerUpdate, shop.m_previewRotation[1], 1e-5);
        input += Numbers(shop.m_previewRotation, 3) + "\n";
        turned.push_back(shop.m_previewNode->getRotation());
        TapButton(shop.m_backButton);
    }
    const auto rows = test_support::runNumpyOracle(script, input);
    ASSERT_EQ(turned.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // A quaternion and its negation give the same rotation, so the engine's result is flipped
        // whenever its W differs in sign from the script's, before the components are compared.
        const double sign = rows[i][3] * turned[i].W < 0 ? -1.0 : 1.0;
        EXPECT_NEAR(rows[i][0], sign * turned[i].X, 1e-6);
        EXPECT_NEAR(rows[i][1], sign * turned[i].Y, 1e-6);
        EXPECT_NEAR(rows[i][2], sign * turned[i].Z, 1e-6);
        EXPECT_NEAR(rows[i][3], sign * turned[i].W, 1e-6);
    }
}

TEST_F(TacklePreviewTest, OnlyMeshAndSkinnedMeshNodesAreCollectedDepthFirst)
{
    using test_support::TestMeshNode;
    const auto type = [](char a, char b, char c, char d)
    { return irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID(a, b, c, d)); };
    // The tree has six nodes. The root holds first, a group and last; the group holds inner and
    // one more node whose type differs from the collected ones.
    TestMeshNode* root = new TestMeshNode(type('d', 'a', 'e', 'n'), "");
    TestMeshNode* first = root->Add(type('d', 'a', 'e', 'm'), "");
    TestMeshNode* group = root->Add(type('d', 'a', 'e', 'n'), "");
    TestMeshNode* inner = group->Add(type('d', 'a', 'e', 's'), "");
    group->Add(type('d', 'a', 'e', 'c'), "");
    TestMeshNode* last = root->Add(type('d', 'a', 'e', 'm'), "");
    GSTackle shop;
    shop.SetNodesToDraw(root);
    // Only three nodes are expected, in depth-first order: first, then inner from inside the
    // group, then last. The root, the group and the group's other child are left out.
    ASSERT_EQ(3u, shop.m_nodesToDraw.size());
    EXPECT_EQ(first, shop.m_nodesToDraw[0]);
    EXPECT_EQ(inner, shop.m_nodesToDraw[1]);
    EXPECT_EQ(last, shop.m_nodesToDraw[2]);
    // The test created root with new, so it gives up that reference itself once the checks are
    // done.
    root->drop();
}

TEST_F(TacklePreviewTest, TheModelIsDrawnOverThePageFromTheThirdFrame)
{
    GSTackle& shop = Open();
    TapButton(shop.m_categoryButtons[GSTackle::CATEGORY_LINE]);
    FramesUntil([&shop] { return shop.m_category == GSTackle::CATEGORY_LINE; }, 40);
    ASSERT_NE(nullptr, shop.m_previewNode);
    // The frame that loaded it and the next show the page only; the third shows the spool.
    const irr::core::vector3df loaded = Probe(Capture(), 240, 160);
    Frame();
    const irr::core::vector3df second = Probe(Capture(), 240, 160);
    Frame();
    const irr::core::vector3df third = Probe(Capture(), 240, 160);
    EXPECT_EQ(loaded, second);
    // The colour is the same on the first two frames and changes on the third, which pins the
    // model's first draw to exactly the third frame.
    EXPECT_NE(second, third);
}
} // namespace
