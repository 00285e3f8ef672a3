// The sliding message: its speed and its stop at the centre, the split at the first blank, and the pause.
#include "HudFixture.h"

#include "GlobalServices.h"

#include <algorithm>

namespace
{
using namespace hud_test;

class PlayMessageTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        clock.reset(new test_support::VirtualClock());
        clock->advance(1000);
        game->SetString(700, L"line broken");
        game->SetString(701, L"catch");
        game->SetString(702, L" free");
        game->SetString(703, L"wow ");
    }
    void TearDown() override
    {
        clock.reset();
        game->m_paused = false;
        HudTest::TearDown();
    }

    //! One frame of ms, then the message drawn.
    void Step(unsigned int ms, int id = 701, bool blink = false)
    {
        clock->advance(ms);
        drawn.clear();
        play->PaintMessage(id, blink, 0);
    }

    std::unique_ptr<test_support::VirtualClock> clock;
};

TEST_F(PlayMessageTest, ItSlidesAtHalfAPixelPerMillisecondAndStopsAtTheCentre)
{
    play->PaintMessage(-1, false, 0);
    Step(0);
    EXPECT_EQ(play->m_messageX, 0) << "the first step only starts the clock";
    Step(33);
    EXPECT_EQ(play->m_messageX, 16);
    Step(33);
    EXPECT_EQ(play->m_messageX, 32) << "16 + 16.5, truncated";
    // A frame that would carry it past the centre stops it there: beyond, the parts of a split
    // message would cross for as long as that frame shows.
    play->m_messageX = 230;
    Step(40);
    EXPECT_EQ(play->m_messageX, 240);
    play->m_messageX = 100;
    Step(300, 700);
    EXPECT_EQ(play->m_messageX, 240) << "a slow frame";
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].x, 240 - 35) << "the parts meet, side by side";
    EXPECT_EQ(drawn[1].x, 240 + 25);
    Step(40);
    EXPECT_EQ(play->m_messageX, 240);
    Step(40);
    EXPECT_EQ(play->m_messageX, 240);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, L"CATCH") << "upper case";
    EXPECT_EQ(drawn[0].font, 8);
    EXPECT_EQ(drawn[0].x, 240);
    EXPECT_EQ(drawn[0].y, 160);
    EXPECT_EQ(drawn[0].alpha, 255);

    // -1 starts the slide anew.
    play->PaintMessage(-1, false, 0);
    EXPECT_EQ(play->m_messageX, 0);
    EXPECT_EQ(play->m_messageTime, 0u);
}

TEST_F(PlayMessageTest, TheFirstWordComesFromTheLeftAndTheRestFromTheRight)
{
    struct Case
    {
        int id;
        std::vector<std::pair<std::wstring, int>> parts;
    };
    // At x 240 the parts meet with the blank (10 wide) between them: a part's x moves by half of
    // the other's width and the blank; an empty part adds no blank.
    const Case cases[] = {{700, {{L"LINE", 240 - 35}, {L"BROKEN", 240 + 25}}},
                          {701, {{L"CATCH", 240}}},
                          {702, {{L"", 240 - 20}, {L"FREE", 240}}},
                          {703, {{L"WOW", 240}, {L"", 240 + 15}}}};
    for (const Case& c : cases)
    {
        play->m_messageX = 240;
        Step(33, c.id);
        ASSERT_EQ(drawn.size(), c.parts.size()) << c.id;
        for (size_t i = 0; i < c.parts.size(); ++i)
        {
            EXPECT_EQ(drawn[i].text, c.parts[i].first) << c.id;
            EXPECT_EQ(drawn[i].x, c.parts[i].second) << c.id;
        }
    }
    // On the way in the first word is on the left and the rest mirrored on the right.
    play->m_messageX = 100;
    play->m_messageTime = 0;
    Step(33, 700);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].x, 100 - 35);
    EXPECT_EQ(drawn[1].x, 480 - 100 + 25);
}

TEST_F(PlayMessageTest, PausedTheSlideStandsAndABlinkingMessageIsOpaqueElseItPulsesAboveItsLowPoint)
{
    play->PaintMessage(-1, false, 0);
    Step(0, 701, true);
    Step(100, 701, true);
    const int x = play->m_messageX;
    EXPECT_EQ(x, 50);
    game->m_paused = true;
    for (int frame = 0; frame < 3; ++frame)
    {
        Step(500, 701, true);
        EXPECT_EQ(play->m_messageX, x);
        EXPECT_EQ(drawn[0].alpha, 255);
    }
    // Play goes on without a jump.
    game->m_paused = false;
    Step(33, 701, true);
    EXPECT_EQ(play->m_messageX, x + 16);

    // Over one beat (about 314 ms) it pulses down to its low point and up to opaque, never fainter.
    int faintest = 255;
    int fullest = 0;
    for (int ms = 0; ms < 320; ms += 4)
    {
        Step(4, 701, true);
        faintest = std::min(faintest, drawn[0].alpha);
        fullest = std::max(fullest, drawn[0].alpha);
    }
    EXPECT_GE(faintest, GSGame::kMessagePulseLow);
    EXPECT_LE(faintest, GSGame::kMessagePulseLow + 4);
    EXPECT_GE(fullest, 250);
}
} // namespace
