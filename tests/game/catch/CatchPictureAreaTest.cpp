// The picture of every species on the close-up's panel stays inside the room the panel leaves it:
// within the panel, under the species' name and above the length row. The picture is found in the
// pixels of the 2D layer, as the difference between the panel drawn with and without it.
#include "CatchRun.h"

#include "ASprite.h"
#include "Actors/Fish.h"
#include "ApplicationShell.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "HUD/HUDSupport.h"

#include "ISceneManager.h"
#include "ISceneNode.h"

#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"
#include "support/ModelScreenBounds.h"
#include "support/PictureCompare.h"

#include <algorithm>
#include <string>
#include <vector>

namespace catch_test
{
namespace
{
class CatchPictureAreaTest : public CatchRun
{
protected:
    //! The species pictures (sprites 90 to 104) besides the suite's usual content.
    static void SetUpTestSuite() { GenerateSuiteBundle("90,91,92,93,94,95,96,97,98,99,100,101,102,103,104"); }

    //! The frame as the player sees it.
    static host::ViewPicture Shown()
    {
        host::ViewPicture picture;
        std::string error;
        EXPECT_TRUE(g_window->readPicture(picture, lastOrientation, &error)) << error;
        return picture;
    }
};

TEST_F(CatchPictureAreaTest, EverySpeciesPictureStaysOnThePanelUnderItsNameAboveTheLength)
{
    Launch();
    Fish* fish = ToCloseUp();
    ASSERT_TRUE(Angler()->m_showHugeCatch);
    PSTakeFish* scene = TakeFish();
    ASSERT_NE(scene, nullptr);
    // Only the 2D layer, after the close-up's fade-in: no scene, and under water neither the
    // level's reflection nor its transparent objects, which move with the boat (the depth gauge
    // shows instead).
    CVavorivo::s_scene->getRootSceneNode()->setVisible(false);
    GSGame::m_underWater = true;
    for (int frame = 0; frame < 130; ++frame)
        Frame();

    // PSTakeFish::RenderPanel: the panel (frame 0 of sprite 110) from x 210, or 5 pixels from the
    // right edge, and y 15; the name in font 5 from y 23; the length row from y 165.
    const int width = HUDSupport::FrameWidth(m_game->GetLoadedSprite(110), 0);
    ASSERT_GT(width, 0);
    const int left = std::min(210, 480 - 5 - width);
    CFont* nameFont = m_game->GetFont(5);
    ASSERT_NE(nameFont, nullptr);
    const irr::core::rect<int> room(left, 23 + nameFont->GetGlyphHeight(), left + width, 165);
    // How far the middle of a species' ink may stand from the panel's middle (a fin or a tail
    // makes the ink lopsided within its frame).
    const int kCentring = 12;

    const FishInfo* landed = fish->m_info;
    const int landedSprite = scene->m_fishSprite;
    for (int species = 0; species < FISH_SPECIES_COUNT; ++species)
    {
        const FishInfo& info = Fish::FishSpecies[species];
        fish->m_info = &info;
        m_game->LoadSpriteNow(info.sprite);
        // The depth gauge over the panel changes from frame to frame: the picture shown in
        // frames 0, 3 and 4 and hidden in 1, 2 and 5, and only the pixels the same in every frame
        // that shows it and the same in every frame that hides it compared.
        const bool pattern[6] = {true, false, false, true, true, false};
        host::ViewPicture frames[6];
        for (int f = 0; f < 6; ++f)
        {
            scene->m_fishSprite = pattern[f] ? info.sprite : -1;
            Frame();
            frames[f] = Shown();
            ASSERT_EQ(frames[0].rgb.size(), frames[f].rgb.size()) << "species " << species;
        }
        std::vector<uint8_t> steady = frames[0].rgb;
        for (size_t at = 0; at < steady.size(); ++at)
            for (int f = 1; f < 6; ++f)
                if (frames[f].rgb[at] != (pattern[f] ? frames[0] : frames[1]).rgb[at])
                    steady[at] = frames[1].rgb[at];
        const irr::core::rect<int> picture =
            test_support::differingArea(frames[0].width, frames[0].height, steady, frames[1].rgb);
        ASSERT_TRUE(picture.isValid()) << "species " << species << " shows no picture";
        EXPECT_TRUE(test_support::Within(picture, room))
            << "species " << species << " covers " << test_support::RectText(picture) << ", its room is "
            << test_support::RectText(room);
        // Centred under the name: a fish drawn well to one side of the panel looks misplaced.
        EXPECT_NEAR(picture.getCenter().X, left + width / 2, kCentring)
            << "species " << species << " covers " << test_support::RectText(picture);
    }
    fish->m_info = landed;
    scene->m_fishSprite = landedSprite;
    GSGame::m_underWater = false;
    CVavorivo::s_scene->getRootSceneNode()->setVisible(true);
}
} // namespace
} // namespace catch_test
