// The live well's model of every species, at the smallest and the largest length a fish of it is
// landed at, stays over its swim inside the room the view leaves it: between the two arrows, under
// the fish's name and above the tab of its size and weight.
#include "LivewellRun.h"

#include "Actors/Fish.h"
#include "Actors/PSLivewell.h"
#include "CFont.h"
#include "CVavorivo.h"

#include "support/ModelScreenBounds.h"

#include <string>
#include <vector>

namespace
{
using LivewellPreviewAreaTest = livewell_test::LivewellRun;

TEST_F(LivewellPreviewAreaTest, EverySpeciesSmallestAndLargestStaysBetweenTheArrowsUnderItsNameAboveTheTab)
{
    // A fish is landed at a share of its species' maximum length no smaller than the minimum
    // (Fish::SetRandomSize), so the view shows lengths from the minimum to the maximum; the scale
    // is piecewise linear in the length, so the two ends are the extremes.
    std::vector<FishStats> fishes;
    for (int species = 0; species < FISH_SPECIES_COUNT; ++species)
    {
        const FishInfo& info = Fish::FishSpecies[species];
        fishes.push_back(FishStats{info.nameId, species, info.minLength, info.minWeight});
        fishes.push_back(FishStats{info.nameId, species, info.maxLength, info.maxWeight});
    }
    Open(fishes);
    PSLivewell* view = View();
    ASSERT_STREQ(view->m_name, "PSLivewell");
    CFont* nameFont = m_game->GetFont(7);
    ASSERT_NE(nameFont, nullptr);
    // PSLivewell::OnEnter sets the arrows at the sides; RenderTexts centres the name on y 60 in
    // font 7 and lays the tab of the size and weight from y 234.
    const irr::core::rect<int> room(view->m_prevButton->m_rect.LowerRightCorner.X, 60 + nameFont->GetGlyphHeight() / 2,
                                    view->m_nextButton->m_rect.UpperLeftCorner.X, 234);

    for (size_t i = 0; i < fishes.size(); ++i)
    {
        view->m_index = static_cast<int>(i);
        view->UpdateNodeToDraw();
        const std::string what = "species " + std::to_string(fishes[i].m_species) + " at " +
                                 std::to_string(fishes[i].m_length) + " in";
        ASSERT_NE(view->m_previewNode, nullptr) << what;
        ASSERT_FALSE(view->m_nodesToDraw.empty()) << what;
        // Over more than a stroke of its swim (the clip, slowed, takes about 550 ms a stroke).
        Frame();
        irr::core::rect<int> model = test_support::ScreenBounds(CVavorivo::s_scene, view->m_nodesToDraw);
        for (int frame = 0; frame < 24; ++frame)
        {
            Frame();
            if (frame % 2)
                model = test_support::Union(model, test_support::ScreenBounds(CVavorivo::s_scene, view->m_nodesToDraw));
        }
        ASSERT_TRUE(model.isValid()) << what;
        EXPECT_TRUE(test_support::Within(model, room))
            << what << " covers " << test_support::RectText(model) << ", its room is " << test_support::RectText(room);
    }
}
} // namespace
