// Every model the tackle shop previews stays, over its whole turn, inside the room the shop's page
// leaves it: between the two arrows, under the item's name and above its hint. The model's boxes
// are swept round its own axis (its clip spins it), for a rod at every step of the shop's turn of
// the whole preview, and projected with the shop's own camera.
#include "TackleRun.h"

#include "CVavorivo.h"
#include "ISceneNode.h"
#include "data/TackleTables.h"

#include "support/ModelScreenBounds.h"

#include <iterator>
#include <string>

namespace
{
using tackle_test::TackleRun;
using test_support::RectText;

//! The screen rectangle the model covers at any angle of its turn about its own y axis.
irr::core::rect<int> TurnedScreenBounds(const GSTackle& shop)
{
    return test_support::TurnedScreenBounds(CVavorivo::s_scene, shop.m_previewNode, shop.m_nodesToDraw);
}

class PreviewAreaTest : public TackleRun
{
protected:
    //! The shown model, a few frames on (its clip placed), against the room the page leaves it;
    //! with wholeTurn, at every step of the shop's turn of the whole preview too (a rod, tilted
    //! nearly level, grows and shrinks on the screen as the shop turns it).
    void ExpectInsideItsRoom(GSTackle& shop, const std::string& what, bool wholeTurn = false)
    {
        Frame(3);
        ASSERT_NE(nullptr, shop.m_previewNode) << what;
        ASSERT_FALSE(shop.m_nodesToDraw.empty()) << what;
        const irr::core::rect<int> room(shop.m_leftArrowButton->m_rect.LowerRightCorner.X, kRoomTop,
                                        shop.m_rightArrowButton->m_rect.UpperLeftCorner.X, kRoomBottom);
        irr::core::rect<int> model = TurnedScreenBounds(shop);
        for (int step = 1; wholeTurn && step < 16; ++step)
        {
            const float turn = static_cast<float>(step) * 2.0f * 3.14159265f / 16.0f;
            shop.m_previewNode->setRotation(
                irr::core::quaternion(shop.m_previewRotation[0], turn, shop.m_previewRotation[2]));
            const irr::core::rect<int> turned = TurnedScreenBounds(shop);
            model.addInternalPoint(turned.UpperLeftCorner);
            model.addInternalPoint(turned.LowerRightCorner);
        }
        EXPECT_TRUE(test_support::Within(model, room))
            << what << " covers " << RectText(model) << ", its room is " << RectText(room);
    }

    //! Under the title band and the item's name, above the item's hint.
    static constexpr int kRoomTop = 40;
    static constexpr int kRoomBottom = 262;
};

TEST_F(PreviewAreaTest, EveryLureLineReelAndRodStaysBetweenTheArrowsAndTheTexts)
{
    GSTackle& shop = Open();
    ProgressData* progress = ProgressData::GetInstance();
    EnterCategory(GSTackle::CATEGORY_LURE);
    for (int family = 0; family < LURE_FAMILY_COUNT; ++family)
        for (int level = 0; level < 4; ++level)
        {
            progress->m_tackle[ProgressData::TACKLE_LURE][family] = level;
            shop.m_lureFamily = family;
            shop.UpdateNodeToDraw();
            ExpectInsideItsRoom(shop, "lure family " + std::to_string(family) + " level " + std::to_string(level));
        }
    TapButton(shop.m_backButton);
    const int kinds[] = {GSTackle::CATEGORY_LINE, GSTackle::CATEGORY_REEL, GSTackle::CATEGORY_ROD};
    const int counts[] = {LINE_COUNT, REEL_COUNT, ROD_COUNT};
    for (size_t k = 0; k < std::size(kinds); ++k)
    {
        EnterCategory(kinds[k]);
        for (int level = 0; level < counts[k]; ++level)
        {
            progress->m_tackle[kinds[k]][0] = level;
            shop.UpdateNodeToDraw();
            ExpectInsideItsRoom(shop, "category " + std::to_string(kinds[k]) + " level " + std::to_string(level),
                                kinds[k] == GSTackle::CATEGORY_ROD);
        }
        TapButton(shop.m_backButton);
    }
}
} // namespace
