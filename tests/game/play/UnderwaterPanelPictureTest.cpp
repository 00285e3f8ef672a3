// The underwater instrument panel as the player sees it, drawn by the launched game over an empty
// scene, against a reviewed picture. With ANGLECREST_PLAY_PICTURES set, the frame is also written
// there for review.
#include "PlayRun.h"

#include "CVavorivo.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "Actors/FishingLine.h"

namespace
{
using play_test::PlayRun;

const std::string kFixture = std::string(ANGLECREST_FIXTURES_DIR) + "/play_hud/underwater_panel.png";

TEST_F(PlayRun, TheUnderwaterPanelAsDrawn)
{
    LaunchInto(0, 0);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    GSGame* play = Play();
    ASSERT_NE(play, nullptr);
    // Only the 2D layer: the scene is hidden, the lure 3.5 m deep and 10 m away; the first aim's
    // camera glide is over, so the pause button shows.
    Angler()->ClearFirstAim();
    play->SetUnderwater(true);
    CVavorivo::s_scene->getRootSceneNode()->setVisible(false);
    Angler()->m_fishingLine->m_points[FishingLine::kLure].Y = -350.f;
    Angler()->m_lineTipDistance = 1000;
    play->m_lureIconMode = 0;
    Frame();

    // At most 0.1 % of the 480 x 320 pixels may differ by more than 2 %.
    const long differing = DifferingFromReviewed("underwater_panel.png", kFixture);
    EXPECT_GE(differing, 0) << "no picture to compare with";
    EXPECT_LE(differing, 480 * 320 / 1000);
    play->SetUnderwater(false);
}
} // namespace
