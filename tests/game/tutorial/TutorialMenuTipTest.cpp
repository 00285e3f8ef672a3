// The maps' tutorial tip: its text box drawn on demand only, and the highlighted button blinking
// 400 ms on, 400 ms off on the framework clock, dark while the game is paused.
#include "GlobalServices.h"
#include "HUD/HUD.h"
#include "Tutorial/TutorialMenuTip.h"

#include "support/GameObject.h"
#include "support/TempFolder.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

namespace
{
class CountingButton : public HUD::Button
{
public:
    void Render() override { ++renders; }
    int renders = 0;
};

class TutorialMenuTipTest : public ::testing::Test
{
protected:
    void SetUp() override { CSingletonFast<HUD>::s_instance = new HUD(); }
    void TearDown() override
    {
        delete CSingletonFast<HUD>::s_instance;
        CSingletonFast<HUD>::s_instance = nullptr;
    }

    //! Lets time pass up to the next multiple of 400 ms of the framework clock, plus extra.
    void ToNextBlinkEdge(unsigned int extra)
    {
        const unsigned int now = GetCurrentTimeMiliseconds();
        m_clock.advance(400 - now % 400 + extra);
    }

    test_support::TempFolder m_documents;
    test_support::GameObject m_object{m_documents.path("Documents")};
    test_support::VirtualClock m_clock;
};

TEST_F(TutorialMenuTipTest, TheButtonBlinksFourHundredMillisecondsOnAndOffAndStaysOffWhilePaused)
{
    CountingButton button;
    TutorialMenuTip tip(-1, &button, nullptr, 0, nullptr, 0);
    EXPECT_EQ(nullptr, tip.m_textBox) << "no text for a negative string id";

    ToNextBlinkEdge(0);
    const bool litFirst = (GetCurrentTimeMiliseconds() / 400) % 2 == 1;
    // Each 400 ms half: at its first and last millisecond.
    int expected = 0;
    bool lit = litFirst;
    for (int half = 0; half < 4; ++half)
    {
        tip.Render();
        m_clock.advance(399);
        tip.Render();
        m_clock.advance(1);
        expected += lit ? 2 : 0;
        EXPECT_EQ(expected, button.renders) << "half " << half;
        lit = !lit;
    }

    m_object.game->m_paused = true;
    for (int i = 0; i < 8; ++i)
    {
        tip.Render();
        m_clock.advance(100);
    }
    EXPECT_EQ(expected, button.renders) << "nothing blinks while paused";
    m_object.game->m_paused = false;
}

TEST_F(TutorialMenuTipTest, TheTextBoxIsDrawnByTheTipOnlyAndLeavesTheHudWithIt)
{
    {
        TutorialMenuTip tip(244, nullptr, nullptr, 0, nullptr, 0);
        ASSERT_NE(nullptr, tip.m_textBox);
        EXPECT_EQ(244, tip.m_textBox->m_stringId);
        EXPECT_EQ(irr::core::position2di(210, 160), tip.m_textBox->m_position);
        EXPECT_EQ(1u, HUD::s_instance->m_texts.size());
        EXPECT_FALSE(tip.m_textBox->m_visible) << "the HUD's own drawing skips it";
        tip.Render();
        EXPECT_FALSE(tip.m_textBox->m_visible);
    }
    EXPECT_EQ(0u, HUD::s_instance->m_texts.size());
}
} // namespace
