// Buttons against scripted touches: which flags an update leaves, which sounds it plays and what
// becomes of the touches.
#include "HUD/HUD.h"

#include "TouchScreen/CControlManager.h"

#include "support/GameObject.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const int kPress = 7;
const int kRelease = 37;

class HudTouchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_input = CControlManager::GetInstance();
        m_button = m_hud.AddButton(irr::core::rect<int>(100, 50, 140, 70), nullptr, 0, 1, kRelease, -1, nullptr, 0, 0,
                                   255, 0, 0);
        m_button->m_pressSound = kPress;
    }

    // One frame: the update, then the input layer's end of frame.
    void Frame()
    {
        m_hud.Update(16);
        m_input->OnUpdate(16);
    }

    int m_fingers[3] = {};
    test_support::TempFolder m_folder;
    // The input layer goes with the game's singletons.
    test_support::GameObject m_object{m_folder.path("Documents")};
    test_support::TestGame* m_game = m_object.game;
    CControlManager* m_input = nullptr;
    HUD m_hud;
    HUD::Button* m_button = nullptr;
};

TEST_F(HudTouchTest, TapBetweenUpdatesClicksWithoutPressing)
{
    m_input->OnTouchDown(120, 60, &m_fingers[0]);
    m_input->OnTouchUp(120, 60, &m_fingers[0]);
    m_hud.Update(16);
    EXPECT_TRUE(m_button->m_clicked);
    EXPECT_FALSE(m_button->m_pressed);
    EXPECT_EQ(m_game->sounds, (std::vector<int>{kRelease}));
    EXPECT_TRUE(m_input->GetTouches().empty());

    // Without touches the flags stay for the state to read.
    m_hud.Update(16);
    EXPECT_TRUE(m_button->m_clicked);
}

TEST_F(HudTouchTest, EdgesAreInside)
{
    struct Case
    {
        int x, y;
        bool inside;
    } cases[] = {{100, 50, true},  {140, 70, true},  {140, 50, true}, {100, 70, true},
                 {141, 60, false}, {120, 71, false}, {99, 60, false}, {120, 49, false}};
    for (const Case& c : cases)
    {
        m_input->OnTouchDown(c.x, c.y, &m_fingers[0]);
        m_hud.Update(16);
        EXPECT_EQ(m_button->m_pressed, c.inside) << c.x << ", " << c.y;
        m_input->ReleaseAllTouchs();
    }
}

TEST_F(HudTouchTest, PressSoundOncePerPress)
{
    m_input->OnTouchDown(120, 60, &m_fingers[0]);
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_TRUE(m_button->m_pressed);
    EXPECT_EQ(m_game->sounds, (std::vector<int>{kPress}));

    // Sliding off and back on presses again.
    m_input->OnTouchMoved(200, 60, &m_fingers[0]);
    Frame();
    EXPECT_FALSE(m_button->m_pressed);
    m_input->OnTouchMoved(110, 55, &m_fingers[0]);
    Frame();
    EXPECT_EQ(m_game->sounds, (std::vector<int>{kPress, kPress}));

    // A second finger elsewhere, tested after the first, clears the held state on every update:
    // from the next update on the sound plays every time.
    m_input->OnTouchDown(300, 200, &m_fingers[1]);
    Frame();
    EXPECT_EQ(m_game->sounds.size(), 2u);
    Frame();
    Frame();
    EXPECT_EQ(m_game->sounds, (std::vector<int>{kPress, kPress, kPress, kPress}));

    // The release clicks and takes every touch.
    m_input->OnTouchUp(110, 55, &m_fingers[0]);
    m_hud.Update(16);
    EXPECT_TRUE(m_button->m_clicked);
    EXPECT_TRUE(m_input->GetTouches().empty());
}

TEST_F(HudTouchTest, AHeldTouchLeavingTheButtonSlidesOffForOneUpdate)
{
    // A touch that never held the button does not slide off it.
    m_input->OnTouchDown(200, 60, &m_fingers[0]);
    Frame();
    EXPECT_FALSE(m_button->m_slidOff);
    m_input->OnTouchMoved(120, 60, &m_fingers[0]);
    Frame();
    EXPECT_TRUE(m_button->m_pressed);
    EXPECT_FALSE(m_button->m_slidOff);

    m_input->OnTouchMoved(200, 60, &m_fingers[0]);
    Frame();
    EXPECT_FALSE(m_button->m_pressed);
    EXPECT_TRUE(m_button->m_slidOff);
    Frame();
    EXPECT_FALSE(m_button->m_slidOff) << "the next update with the touch still outside clears it";
}

TEST_F(HudTouchTest, OneReleaseReachesEveryButtonUnderIt)
{
    HUD::Button* below =
        m_hud.AddButton(irr::core::rect<int>(110, 40, 200, 80), nullptr, 0, 1, 35, -1, nullptr, 0, 0, 255, 0, 0);
    HUD::Button* disabled =
        m_hud.AddButton(irr::core::rect<int>(0, 0, 479, 319), nullptr, 0, 1, 36, -1, nullptr, 0, 0, 255, 0, 0);
    disabled->m_enabled = false;
    m_input->OnTouchDown(130, 60, &m_fingers[0]);
    m_input->OnTouchUp(130, 60, &m_fingers[0]);
    m_hud.Update(16);
    EXPECT_TRUE(m_button->m_clicked);
    EXPECT_TRUE(below->m_clicked);
    EXPECT_FALSE(disabled->m_clicked);
    EXPECT_EQ(m_game->sounds, (std::vector<int>{kRelease, 35}));

    // A cancelled finger neither clicks nor stays held.
    m_input->OnTouchDown(130, 60, &m_fingers[1]);
    m_input->OnTouchCancelled(130, 60, &m_fingers[1]);
    m_hud.Update(16);
    EXPECT_FALSE(m_button->m_clicked);
    EXPECT_FALSE(m_button->m_pressed);
}

TEST_F(HudTouchTest, RemovingItems)
{
    HUD::Button* other =
        m_hud.AddButton(irr::core::rect<int>(0, 0, 10, 10), nullptr, 0, 1, -1, -1, nullptr, 0, 0, 255, 0, 0);
    HUD::TextBox* box = m_hud.AddTextBox(1, irr::core::position2di(5, 5), nullptr, nullptr, 0, 0, 255, false);
    HUD::Button stranger;
    m_hud.RemoveButton(&stranger); // not in the list: nothing
    EXPECT_EQ(m_hud.m_buttons.getSize(), 2u);
    m_hud.RemoveButton(other);
    m_hud.RemoveTextBox(box);
    EXPECT_EQ(m_hud.m_buttons.getSize(), 1u);
    EXPECT_EQ(m_hud.m_texts.getSize(), 0u);
    m_hud.AddTextBox(1, irr::core::position2di(5, 5), nullptr, nullptr, 0, 0, 255, false);
    m_hud.RemoveEverything();
    EXPECT_EQ(m_hud.m_buttons.getSize() + m_hud.m_texts.getSize(), 0u);
}

} // namespace
