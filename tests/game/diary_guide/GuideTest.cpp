// The fishing guide in the running game: paging and wrapping, swipes, the info page, a species not
// met, and the guide over a fishing trip.
#include "BookRun.h"

#include "Actors/Fish.h"
#include "CVavorivo.h"
#include "IVideoDriver.h"
#include "GameStates/GSGame.h"
#include "Menus/MenuDrawing.h"
#include "Progress/Statistics.h"
#include "TextLayoutObserver.h"
#include "support/Luminance.h"

#include "host/Record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace book_test
{
namespace
{
// Fixture for the guide tests: it opens the guide over the world map with every species met or
// none, and reads the drawn rows, the centre pixels and slow swipes.
class GuideTest : public BookRun
{
protected:
    //! The guide pushed over the world map, one frame drawn.
    GSFishingGuide& Open(bool allMet)
    {
        LaunchTo(GS_WORLD_MAP, "GSWorldMap");
        Statistics* stats = Statistics::GetInstance();
        // Every entry is set, so the guide shows either all species met or none of them.
        for (uint8_t& met : stats->m_speciesMet)
            met = allMet ? 1 : 0;
        m_game->PushState(CSingleton<GSFishingGuide>::GetInstance());
        // The first frame draws the page, which fills m_drawnTexts and sets the buttons the tests
        // read.
        Frame();
        return *Guide();
    }
    //! Black pixels of the 10 x 10 square at the current picture's centre.
    static int BlackPixels(const test_support::Picture& picture)
    {
        int black = 0;
        // Columns 235 to 244 and rows 118 to 127; a count of 100 means every pixel of the square
        // is black.
        for (int y = 118; y < 128; ++y)
            for (int x = 235; x < 245; ++x)
                black += picture.at(x, y) == 0 ? 1 : 0;
        return black;
    }
    int PanelLeft() { return 240 - FrameWidth(110, 85) / 2; }
    std::string Length()
    {
        // The length value is drawn at the panel's left edge plus the value inset, on row 0.
        return TextAt(Guide()->m_drawnTexts, PanelLeft() + GSFishingGuide::kValueInset, GSFishingGuide::RowY(0));
    }
    //! Finger 0 dragged horizontally by dx, two pixels a frame, then lifted.
    void SlowSwipe(int dx)
    {
        const int step = dx > 0 ? 2 : -2;
        Down(240, 120);
        Frame();
        int x = 240;
        while (x != 240 + dx)
        {
            // Steps of 2 would pass an odd end; when less than 2 is left the finger jumps to the
            // end. For dx 121 it goes 242, 244 … 360, then 361, and the loop ends.
            x = std::abs(240 + dx - x) < 2 ? 240 + dx : x + step;
            Move(x, 120);
            Frame();
        }
        // The lift ends the swipe; the caller draws the frame that handles it.
        Up();
    }
};

TEST_F(GuideTest, PagesWrapAroundBothWays)
{
    GSFishingGuide& guide = Open(true);
    EXPECT_EQ("1/29", TextAt(guide.m_drawnTexts, MenuDrawing::kPageCounterRight, GSFishingGuide::kCounterTop));
    // Cleared so the sound count below covers only the two page turns.
    m_game->calls.clear();
    // Previous on the first page wraps to the last one, index 28.
    Release(guide.m_previousButton);
    EXPECT_EQ(28, guide.m_currentSpecies);
    EXPECT_EQ("29/29", TextAt(guide.m_drawnTexts, MenuDrawing::kPageCounterRight, GSFishingGuide::kCounterTop));
    Release(guide.m_nextButton);
    EXPECT_EQ(0, guide.m_currentSpecies);
    // Each turn plays sound 36 once: two turns, two calls.
    EXPECT_EQ(2, m_game->Count("PlaySound 36"));
    // Each release is used up by the turn it caused.
    EXPECT_FALSE(guide.m_previousButton->m_clicked || guide.m_nextButton->m_clicked);
}

// A picture of a species not met is drawn all black; the data are question marks.
TEST_F(GuideTest, ASpeciesNotMetIsASilhouetteWithQuestionMarks)
{
    GSFishingGuide& guide = Open(false);
    const DrawnTexts& texts = guide.m_drawnTexts;
    EXPECT_EQ(4, Count(texts, "???")) << "name, length, weight, note";
    EXPECT_EQ("???", TextAt(texts, 240, 50));
    EXPECT_FALSE(guide.m_infoButton->m_visible || guide.m_infoButton->m_enabled);
    const test_support::Picture unmet = Capture();
    // All 100 pixels of the centre square are black.
    EXPECT_EQ(100, BlackPixels(unmet)) << "silhouette";

    // The lure icon is frame 14: the region equals that frame drawn alone at the same place.
    const int x = PanelLeft() + GSFishingGuide::kValueInset;
    // The lure icon's size, which the compared window below is built from.
    const int w = FrameWidth(144, 14);
    const int h = FrameHeight(144, 14);
    const int iconY = GSFishingGuide::RowY(GSFishingGuide::kLureRow);
    ASSERT_GT(w, 0);
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->beginScene();
    driver->clearBuffers(3);
    driver->beginScene2D();
    // The icon is drawn alone on a cleared screen with the guide's own x and row, so the two
    // captures line up pixel for pixel.
    m_game->GetLoadedSprite(144)->PaintFrame(14, x, iconY, 0x44, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    driver->endScene2D();
    driver->endScene();
    const test_support::Picture alone = Capture();
    // Its middle half: the badge's rounded corners and shadow show what lies under them.
    int differing = 0;
    // The window spans from three quarters to one quarter of the icon's width left of x, and a
    // quarter of its height either side of the row. For w 32 that is columns x − 24 to x − 9.
    for (int py = iconY - h / 4; py < iconY + h / 4; ++py)
        for (int px = x - w * 3 / 4; px < x - w / 4; ++px)
            differing += alone.at(px, py) != unmet.at(px, py) ? 1 : 0;
    EXPECT_EQ(0, differing);

    // Meeting species 0 and drawing again must bring back its data, the info button and a picture
    // that is not all black.
    Statistics::GetInstance()->m_speciesMet[0] = 1;
    Frame();
    EXPECT_EQ(0, Count(texts, "???"));
    EXPECT_TRUE(guide.m_infoButton->m_visible && guide.m_infoButton->m_enabled);
    EXPECT_LT(BlackPixels(Capture()), 100);
}

TEST_F(GuideTest, ASwipeOfMoreThan120PixelsTurnsThePage)
{
    const struct
    {
        int dx;
        int species;
    } cases[] = {{120, 0}, {121, 28}, {-120, 0}, {-121, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("swipe " + std::to_string(c.dx));
        GSFishingGuide& guide = Open(true);
        SlowSwipe(c.dx);
        // The frame after the lift, in which the swipe is judged.
        Frame();
        EXPECT_EQ(c.species, guide.m_currentSpecies);
        // The picture eases back to the centre.
        Frame(60);
        EXPECT_EQ(GSFishingGuide::kRestX, guide.m_scrollX);
        // Each case starts again from a fresh game and a new Open.
        Restart();
    }
}

TEST_F(GuideTest, InfoTurnsThePageOnlyWhenNoSwipeEndsInTheSameUpdate)
{
    GSFishingGuide& guide = Open(true);
    Release(guide.m_infoButton);
    EXPECT_EQ(1, guide.m_showDescription);
    // The buttons are hidden only from the next update, so one frame is drawn before they are
    // checked.
    Frame();
    EXPECT_FALSE(guide.m_previousButton->m_visible || guide.m_nextButton->m_enabled) << "hidden from the next update";
    EXPECT_EQ("(" + String(437) + ")", TextAt(guide.m_drawnTexts, 240, 72));
    // The info button's label switches between strings 258 and 259 with the page.
    EXPECT_EQ(259, guide.m_infoButton->m_stringId);
    Release(guide.m_infoButton);
    EXPECT_EQ(0, guide.m_showDescription);
    EXPECT_EQ(258, guide.m_infoButton->m_stringId);

    // A release that ends a swipe: the page turns, the info click is used up.
    SlowSwipe(-130);
    // The info click is marked as if the same release had hit it; the swipe wins and the click is
    // cleared.
    guide.m_infoButton->m_clicked = true;
    Frame();
    EXPECT_EQ(1, guide.m_currentSpecies);
    EXPECT_EQ(0, guide.m_showDescription);
    EXPECT_FALSE(guide.m_infoButton->m_clicked);
}

// The pages laid out while a frame is drawn, as the fonts report them.
std::vector<TextLayout> s_pages;
std::vector<irr::core::stringw> s_pageTexts;
void KeepPage(const TextLayout& layout)
{
    s_pages.push_back(layout);
    // A layout without text still gets an entry, so both vectors keep the same index for each
    // page.
    s_pageTexts.push_back(layout.text ? *layout.text : irr::core::stringw());
}

TEST_F(GuideTest, EveryDescriptionLiesOnItsCardClearOfTheInfoButtonAndReads)
{
    GSFishingGuide& guide = Open(true);
    guide.m_showDescription = 1;
    for (int lang = 0; lang < 8; ++lang)
    {
        m_game->SetLanguage(lang);
        for (int species = 0; species < GSFishingGuide::kSpeciesCount; ++species)
        {
            SCOPED_TRACE("language " + std::to_string(lang) + ", species " + std::to_string(species));
            guide.m_currentSpecies = species;
            s_pages.clear();
            s_pageTexts.clear();
            // The observer is set only around this frame, so no other drawing adds pages.
            g_textLayoutObserver = &KeepPage;
            Frame();
            g_textLayoutObserver = nullptr;
            const irr::core::stringw description = m_game->GetString(466 + species);
            // The description is found by its text; the matching layout shares its index.
            const auto found = std::find(s_pageTexts.begin(), s_pageTexts.end(), description);
            ASSERT_NE(s_pageTexts.end(), found) << "the description is drawn";
            const TextLayout& page = s_pages[static_cast<size_t>(found - s_pageTexts.begin())];
            // The lines are centred on the page's box: the ink spans the widest line about its middle.
            const int left = page.box.UpperLeftCorner.X + (page.box.getWidth() - page.width) / 2;
            const irr::core::rect<int> ink(left, page.box.UpperLeftCorner.Y, left + page.width,
                                           page.box.UpperLeftCorner.Y + page.height);
            const irr::core::rect<int> card = guide.DescriptionCard(m_game);
            // The ink must keep 4 pixels inside each edge of the card.
            EXPECT_TRUE(ink.UpperLeftCorner.X >= card.UpperLeftCorner.X + 4 &&
                        ink.LowerRightCorner.X <= card.LowerRightCorner.X - 4 &&
                        ink.UpperLeftCorner.Y >= card.UpperLeftCorner.Y + 4 &&
                        ink.LowerRightCorner.Y <= card.LowerRightCorner.Y - 4)
                << "text " << ink.UpperLeftCorner.X << "," << ink.UpperLeftCorner.Y << " to " << ink.LowerRightCorner.X
                << "," << ink.LowerRightCorner.Y << " on the card " << card.UpperLeftCorner.X << ","
                << card.UpperLeftCorner.Y << " to " << card.LowerRightCorner.X << "," << card.LowerRightCorner.Y;
            EXPECT_FALSE(ink.isRectCollided(guide.m_infoButton->m_rect)) << "the text runs under the info button";

            // What the text is drawn on (the commonest colour under it) against the font's colour.
            const auto screen = Capture();
            std::map<irr::u32, int> under;
            // Clamped to the 480 × 320 screen so ink past an edge reads no pixel outside the
            // picture.
            for (int y = std::max(0, ink.UpperLeftCorner.Y); y < std::min(320, ink.LowerRightCorner.Y); ++y)
                for (int x = std::max(0, ink.UpperLeftCorner.X); x < std::min(480, ink.LowerRightCorner.X); ++x)
                    ++under[screen.at(x, y)];
            ASSERT_FALSE(under.empty());
            // The commonest colour under the ink stands for what the text is drawn on.
            const irr::u32 background =
                std::max_element(under.begin(), under.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; })
                    ->first;
            // Palette entry 0 of the data font is taken as the text colour.
            const irr::video::SColor ink2 = m_game->GetFont(GSFishingGuide::kDataFont)->GetCurrentPalette()->colors[0];
            const contrast::Rgb text{double(ink2.getRed()), double(ink2.getGreen()), double(ink2.getBlue())};
            // The text colour must reach a contrast of at least 4.5 to 1 on that background.
            EXPECT_GE(contrast::Contrast(text, contrast::FromArgb(background)), 4.5)
                << "text colour on " << std::hex << background;
        }
    }
}

TEST_F(GuideTest, OverAFishingTripItKeepsThePlayMusicAndBackResumesPlay)
{
    Launch();
    GSGame* play = StartTrip();
    // With music enabled, the calls show whether the trip's music keeps playing.
    play->m_bgmEnabled = true;
    // Cleared so the counts cover only what happens once the guide is pushed.
    m_game->calls.clear();
    m_game->PushState(CSingleton<GSFishingGuide>::GetInstance());
    Frame();
    // The play's pause button is hidden while the guide lies over it.
    EXPECT_FALSE(play->m_pauseButton->m_visible);
    // No music 16 is started while the guide is open over play.
    EXPECT_EQ(0, m_game->Count("PlayMusic 16"));
    EXPECT_GE(m_game->Count("PlayMusic " + std::to_string(play->CurrentMusicId())), 1) << "the trip's music goes on";
    // Back pops the guide, and play must take up again where it was.
    Release(Guide()->m_backButton);
    ExpectBackInPlay(play);
}
} // namespace
} // namespace book_test
