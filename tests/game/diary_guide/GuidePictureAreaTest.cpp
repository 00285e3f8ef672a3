// Every species' picture on its guide page, with its shadow, stays inside the room the page leaves
// it: under the species' name and above the data card. The picture is found in the pixels, as the
// difference between the page drawn with and without its sprite.
#include "BookRun.h"

#include "Actors/Fish.h"
#include "CFont.h"

#include "support/ModelScreenBounds.h"
#include "support/PictureCompare.h"

#include <gtest/gtest.h>

#include <string>

namespace book_test
{
namespace
{
using GuidePictureArea = BookRun;

TEST_F(GuidePictureArea, EverySpeciesPictureStaysUnderItsNameAndAboveTheCard)
{
    GSFishingGuide& guide = OpenGuideAllMet();
    CFont* nameFont = m_game->GetFont(6);
    ASSERT_NE(nameFont, nullptr);
    // The guide's Render centres the name on y 50 in font 6; the card's top is kCardTop.
    const irr::core::rect<int> room(0, 50 + nameFont->GetGlyphHeight() / 2, 480, GSFishingGuide::kCardTop);
    struct Access : test_support::MenuGame
    {
        using CSpriteHandler::m_sprites;
    };
    std::vector<ASprite*>& sprites = m_game->*(&Access::m_sprites);

    for (int species = 0; species < GSFishingGuide::kSpeciesCount; ++species)
    {
        guide.m_currentSpecies = species;
        Frame();
        ASSERT_EQ(GSFishingGuide::kRestX, guide.m_scrollX);
        const test_support::Picture with = Capture();
        // The same page with the species' sprite missing, which draws no picture.
        const size_t sprite = static_cast<size_t>(Fish::FishSpecies[species].sprite);
        ASSERT_LT(sprite, sprites.size());
        ASSERT_NE(sprites[sprite], nullptr) << "species " << species;
        ASprite* kept = sprites[sprite];
        sprites[sprite] = nullptr;
        Frame();
        const test_support::Picture without = Capture();
        sprites[sprite] = kept;

        const irr::core::rect<int> picture =
            test_support::differingArea(with.width, with.height, with.rgb, without.rgb);
        ASSERT_TRUE(picture.isValid()) << "species " << species << " shows no picture";
        EXPECT_TRUE(test_support::Within(picture, room))
            << "species " << species << " covers " << test_support::RectText(picture) << ", its room is "
            << test_support::RectText(room);
    }
}
} // namespace
} // namespace book_test
