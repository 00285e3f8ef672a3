// The live well view in the launched game: the list it shows, paging, the texts it draws (through
// recording fonts), the preview model in the middle of the screen, and a screen pushed over it.
#include "LivewellRun.h"
#include "game/play/PlayRun.h"
#include "game/play_hud/HudFixture.h"

#include "Actors/Fish.h"
#include "Actors/PSLivewell.h"
#include "CVavorivo.h"
#include "Levels/LevelServices.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"

#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ISceneNode.h"

#include <string>
#include <vector>

namespace
{
using play_test::PlayRun;

// Builds the FishStats of one caught fish, taking the name id from the species table so that the
// view shows that species' name.
FishStats Caught(int species, float length, float weight)
{
    return FishStats{Fish::FishSpecies[species].nameId, species, length, weight};
}

// Counts a node and all its descendants; tests compare the scene's total across pages to show that
// the old preview model went when the new one was built.
int CountNodes(irr::scene::ISceneNode* node)
{
    int count = 1;
    for (irr::scene::ISceneNode* child : node->getChildren())
        count += CountNodes(child);
    return count;
}

// Walks up the parent chain from node, including node itself, so a node equal to root counts as
// below it; a null node gives false.
bool IsBelow(irr::scene::ISceneNode* node, irr::scene::ISceneNode* root)
{
    for (; node; node = node->getParent())
        if (node == root)
            return true;
    return false;
}

class LivewellViewTest : public livewell_test::LivewellRun
{
protected:
    // Fonts are put back before the play run tears down, so the game never keeps a pointer to a
    // recording font that m_fonts frees.
    void TearDown() override
    {
        RestoreFonts();
        PlayRun::TearDown();
    }

    // The texts of the next drawn frame.
    std::vector<hud_test::Drawn> DrawnTexts()
    {
        // Fonts 3, 5 and 7 are swapped for recording fonts that write into m_drawn for exactly one
        // frame, and then the originals are restored; each call starts with an empty record.
        m_drawn.clear();
        for (int id : {3, 5, 7})
        {
            m_saved.emplace_back(id, m_game->GetFont(id));
            m_fonts.emplace_back(new hud_test::RecordingFont(id, m_drawn));
            m_game->AddFont(id, m_fonts.back().get());
        }
        Frame();
        RestoreFonts();
        return m_drawn;
    }

    bool Drew(const std::vector<hud_test::Drawn>& drawn, const std::wstring& text) const
    {
        for (const hud_test::Drawn& d : drawn)
            if (d.text == text)
                return true;
        return false;
    }

    std::wstring Counter()
    {
        // The counter is the first drawn text that contains a slash, as in 2/3; an empty string
        // means no counter was drawn.
        for (const hud_test::Drawn& d : DrawnTexts())
            if (d.text.find(L'/') != std::wstring::npos)
                return d.text;
        return L"";
    }

    void Click(HUD::Button* button)
    {
        // Marks the button clicked and runs one frame, so the view has handled the click before
        // the test looks.
        button->m_clicked = true;
        Frame();
    }

    void RestoreFonts()
    {
        // The originals go back into the game before the recording fonts are freed; the m_game
        // check covers a teardown after the game is already gone.
        if (m_game)
            for (const auto& saved : m_saved)
                m_game->AddFont(saved.first, saved.second);
        m_saved.clear();
        m_fonts.clear();
    }

    std::vector<hud_test::Drawn> m_drawn;
    // m_saved holds each replaced font id with its original font; m_fonts owns the recording fonts
    // while they are installed.
    std::vector<std::pair<int, CFont*>> m_saved;
    std::vector<std::unique_ptr<hud_test::RecordingFont>> m_fonts;
};

TEST(LivewellScale, ShareOfTheMaximumShrunkAboveTwentyInchesWithAFloorAndSlenderSpecies)
{
    struct Case
    {
        int species;
        float length, maxLength, scale;
    };
    // Traced: the scale is length over maxLength; 30 of 60 gives 0.5, less 0.09 for being above 20
    // inches, so 0.41; 150 of 160 shrinks below 0.15 and is floored there; species 2 and 23 then
    // multiply by 0.6, and species 24 does not.
    const Case cases[] = {
        {0, 10.f, 40.f, 0.25f},           // within 20 inches: the share alone
        {0, 20.f, 40.f, 0.5f},            // exactly 20: not shrunk
        {0, 30.f, 60.f, 0.5f - 0.09f},    // 10 inches above 20
        {0, 150.f, 160.f, 0.15f},         // shrunk below the floor
        {2, 30.f, 60.f, 0.41f * 0.6f},    // a slender species
        {23, 150.f, 160.f, 0.15f * 0.6f}, // floored, then slender
        {24, 30.f, 60.f, 0.41f},          // the species after the last slender one
    };
    for (const Case& c : cases)
    {
        // A copy of the species entry with maxLength overridden, so each case sets the share
        // without touching the real table.
        FishInfo info = Fish::FishSpecies[c.species];
        info.maxLength = c.maxLength;
        EXPECT_NEAR(PSLivewell::PreviewScale(FishStats{0, c.species, c.length, 1.f}, info), c.scale, 1e-5f)
            << c.species << " " << c.length;
    }
}

// IsTrophy takes the length and the record; the cases show it true only strictly above 95 of 100,
// and true again for a length equal to the record.
TEST(LivewellTrophy, OnlyAboveNinetyFivePercentOfTheRecord)
{
    EXPECT_FALSE(PSLivewell::IsTrophy(94.f, 100.f));
    EXPECT_FALSE(PSLivewell::IsTrophy(95.f, 100.f)) << "touching the share is not enough";
    EXPECT_TRUE(PSLivewell::IsTrophy(95.01f, 100.f));
    EXPECT_TRUE(PSLivewell::IsTrophy(100.f, 100.f));
}

TEST_F(LivewellViewTest, AnEmptyLiveWellSaysSoWithoutCounterModelOrPaging)
{
    // An empty list gives no preview model, a hidden previous button, a disabled next button and a
    // visible back button, and the string with id 496 is drawn with no counter.
    Open({});
    PSLivewell* view = View();
    ASSERT_STREQ(view->m_name, "PSLivewell");
    EXPECT_FALSE(view->m_prevButton->m_visible);
    EXPECT_FALSE(view->m_nextButton->m_enabled);
    EXPECT_TRUE(view->m_backButton->m_visible);
    EXPECT_EQ(view->m_previewNode, nullptr);
    const std::vector<hud_test::Drawn> drawn = DrawnTexts();
    EXPECT_TRUE(Drew(drawn, m_game->GetString(496).c_str()));
    for (const hud_test::Drawn& d : drawn)
        EXPECT_EQ(d.text.find(L'/'), std::wstring::npos) << "no counter";

    // While it is up the mission clock stays paused and the pause button hidden; back goes to
    // the deck, whose hub keeps it hidden, and leaving the deck brings it back.
    EXPECT_TRUE(ProgressData::GetInstance()->m_missionPaused);
    EXPECT_FALSE(Play()->m_pauseButton->m_visible);
    Click(view->m_backButton);
    EXPECT_STREQ(Angler()->GetCurrentState()->m_name, "PSDeck");
    EXPECT_FALSE(Play()->m_pauseButton->m_visible);
    Angler()->SetState(new play_test::RecordingState());
    EXPECT_TRUE(Play()->m_pauseButton->m_visible);
}

TEST_F(LivewellViewTest, OneFishHasNoPagingAndCountsOneOfOne)
{
    // One fish, of species 5 at 12.5 inches and 3 pounds: both arrows are hidden and the counter
    // reads 1/1.
    Open({Caught(5, 12.5f, 3.f)});
    EXPECT_FALSE(View()->m_prevButton->m_visible);
    EXPECT_FALSE(View()->m_nextButton->m_visible);
    ASSERT_NE(View()->m_previewNode, nullptr);
    EXPECT_EQ(Counter(), L"1/1");
    // English keeps inches and pounds, one decimal, a whole number without its ".0".
    const std::vector<hud_test::Drawn> drawn = DrawnTexts();
    EXPECT_TRUE(Drew(drawn, m_game->GetString(Fish::FishSpecies[5].nameId).c_str()));
    EXPECT_TRUE(Drew(drawn, std::wstring(L"12.5 ") + m_game->GetString(363).c_str()));
    EXPECT_TRUE(Drew(drawn, std::wstring(L"3 ") + m_game->GetString(362).c_str()));
}

TEST_F(LivewellViewTest, PagingWrapsBothWaysAndRebuildsTheModel)
{
    // Three fish; the steps trace the wrap: previous from the first goes to 3/3, then next four
    // times walks 1/3, 2/3, 3/3 and wraps to 1/3.
    Open({Caught(1, 10.f, 2.f), Caught(7, 15.f, 4.f), Caught(12, 30.f, 9.f)});
    PSLivewell* view = View();
    EXPECT_TRUE(view->m_prevButton->m_visible);
    EXPECT_TRUE(view->m_nextButton->m_visible);
    EXPECT_EQ(Counter(), L"1/3");
    // The node count with one preview model in the scene; every page must leave it unchanged, so
    // each new model replaces the old one.
    const int nodes = CountNodes(CVavorivo::s_scene->getRootSceneNode());

    struct Step
    {
        bool next;
        const wchar_t* counter;
    };
    for (const Step& step :
         {Step{false, L"3/3"}, Step{true, L"1/3"}, Step{true, L"2/3"}, Step{true, L"3/3"}, Step{true, L"1/3"}})
    {
        Click(step.next ? view->m_nextButton : view->m_prevButton);
        EXPECT_EQ(Counter(), step.counter);
        EXPECT_EQ(CountNodes(CVavorivo::s_scene->getRootSceneNode()), nodes) << "the old model went";
    }
}

TEST_F(LivewellViewTest, ThePreviewSitsInTheMiddleOfTheScreenAHundredUnitsAhead)
{
    Open({Caught(9, 20.f, 6.f)});
    PSLivewell* view = View();
    // A fresh build, measured before it is animated: its mesh's centre in the model's pose.
    view->UpdateNodeToDraw();
    ASSERT_NE(view->m_previewNode, nullptr);
    view->m_previewNode->updateAbsolutePosition(true);
    irr::scene::ISceneNode* mesh = view->m_previewNode->getSceneNodeFromType(level::kSkinnedMeshNode);
    ASSERT_NE(mesh, nullptr);
    // The mesh's bounding-box centre is moved into world space and projected through the active
    // camera; it must land within a pixel of (240, 160) and lie about 100 units from the camera.
    irr::core::vector3df centre = mesh->getBoundingBox().getCenter();
    mesh->getAbsoluteTransformation().transformVect(centre);
    irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
    const irr::core::position2di screen =
        CVavorivo::s_scene->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(centre, camera);
    EXPECT_NEAR(screen.X, 240, 1);
    EXPECT_NEAR(screen.Y, 160, 1);
    EXPECT_NEAR(centre.getDistanceFrom(camera->getPosition()), 100.f, 0.5f);
    // Turned to the camera: a quarter-turn about the vertical axis only.
    const irr::core::quaternion turn = view->m_previewNode->getRotation();
    EXPECT_FLOAT_EQ(turn.X, 0.f);
    EXPECT_FLOAT_EQ(turn.Z, 0.f);

    // Animated, the model swims about that place.
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    // After five animated frames the transformed box centre may wander, but it stays within 10
    // pixels of the same point.
    const irr::core::position2di swimming =
        CVavorivo::s_scene->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
            mesh->getTransformedBoundingBox().getCenter(), camera);
    EXPECT_NEAR(swimming.X, 240, 10);
    EXPECT_NEAR(swimming.Y, 160, 10);
}

TEST_F(LivewellViewTest, AfterAPushedScreenOnlyTheNewModelIsInTheSceneAndDrawn)
{
    // Two fish, paged to the second, then a screen is pushed over the view and popped again.
    Open({Caught(3, 14.f, 2.f), Caught(16, 8.f, 1.f)});
    Click(View()->m_nextButton);
    PSLivewell* view = View();
    const int nodes = CountNodes(CVavorivo::s_scene->getRootSceneNode());
    irr::scene::ISceneNode* before = view->m_previewNode;
    ASSERT_NE(before, nullptr);

    m_game->PushState(new StandInState("GSPushed"));
    Frame();
    // While covered, the view hides its buttons and the preview model.
    EXPECT_FALSE(view->m_backButton->m_visible);
    EXPECT_FALSE(view->m_nextButton->m_visible);
    EXPECT_FALSE(before->isVisible());
    m_game->PopState();
    Frame();

    // After the pop the node count matches the one taken before the push, so the model built on
    // return replaced the old one; the view is back at index 0 even though next had moved it on.
    EXPECT_EQ(CountNodes(CVavorivo::s_scene->getRootSceneNode()), nodes);
    ASSERT_NE(view->m_previewNode, nullptr);
    EXPECT_TRUE(view->m_previewNode->isVisible());
    EXPECT_TRUE(view->m_nextButton->m_visible);
    EXPECT_EQ(view->m_index, 0);
    irr::core::array<irr::scene::ISceneNode*> meshes;
    view->m_previewNode->getSceneNodesFromType(level::kSkinnedMeshNode, meshes);
    ASSERT_GT(meshes.size(), 0u);
    // Every node the view draws is one of the new preview's skinned mesh nodes, one for each, so
    // nothing from the old model is still drawn.
    ASSERT_EQ(view->m_nodesToDraw.size(), meshes.size());
    for (irr::u32 i = 0; i < view->m_nodesToDraw.size(); ++i)
        EXPECT_TRUE(IsBelow(view->m_nodesToDraw[i], view->m_previewNode));
    // The pause button stays hidden while the live well is back on top.
    EXPECT_FALSE(Play()->m_pauseButton->m_visible);
}
} // namespace
