// The title screen in the launched game: the welcome voice, the music, the blinking prompt, the
// first touch, the picture's release, and the whole road from launch to the main menu as the
// player sees it.
#include "StateRun.h"

#include "CVavorivo.h"
#include "GameStates/GSSplash.h"
#include "ITexture.h"
#include "IVideoDriver.h"

#include <string>
#include <vector>

namespace
{
using states_test::Box;
using states_test::RecordingGame;
using states_test::Screen;

// One scripted event at time 0: a touch beginning at (160, 240). Frame feeds it to the game before
// that frame runs.
const char* const kTouch = "0 touch 0 began 160 240\n";
// Where the prompt is drawn, centred on (240, 240).
const Box kPromptBox{0, 200, 480, 280};

class GSSplashTest : public states_test::StateRun
{
protected:
    // Gives null when the top state is not a GSSplash, so each test asserts on the result before
    // using it.
    GSSplash* Splash() { return dynamic_cast<GSSplash*>(m_game->GetCurrentState()); }
};

TEST_F(GSSplashTest, WelcomeIsSpokenOnceAtTheFirstUpdateFourSecondsInAndTheTitleMusicAskedForEachUpdate)
{
    RecordingGame& game = LaunchToSplash();
    GSSplash* splash = Splash();
    ASSERT_NE(nullptr, splash);
    game.m_soundCalls.clear();
    // countedAtVoice keeps m_timeInState as read before the frame that queued sound 99.
    // countedBeforeVoice keeps the same reading for each frame before that one. Together they pin
    // the voice to the first update whose count had already reached 4000 ms.
    unsigned int countedAtVoice = 0;
    unsigned int countedBeforeVoice = 0;
    const int updates = 200;
    for (int i = 0; i < updates; ++i)
    {
        const unsigned int counted = splash->m_timeInState;
        const int before = game.Count("QueueSound 99");
        Frame();
        if (game.Count("QueueSound 99") > before)
            countedAtVoice = counted;
        else if (countedAtVoice == 0)
            countedBeforeVoice = counted;
    }
    EXPECT_EQ(1, game.Count("QueueSound 99"));
    EXPECT_GE(countedAtVoice, 4000u);
    EXPECT_LT(countedBeforeVoice, 4000u) << "the update before did not have four seconds counted";
    // After its one QueueSound 99, the splash is expected to hold m_voiceTimer at -1.
    EXPECT_EQ(-1, splash->m_voiceTimer);
    // A loop request is recorded on every one of the 200 frames. So the title music is asked for
    // on each update, not once.
    EXPECT_EQ(updates, game.Count("PlayMusic 33 loop"));
    EXPECT_EQ((std::vector<std::string>{"GSSplash"}), game.Stack()) << "the title waits for a touch";
}

TEST_F(GSSplashTest, TouchInTheFirstUpdateLeadsToTheMainMenuAndReleasesThePicture)
{
    RecordingGame& game = LaunchToSplash();
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    const irr::u32 textures = driver->getTextureCount();
    ASSERT_NE(nullptr, Splash()->m_splashTexture);
    EXPECT_FALSE(game.m_beforeSplash);
    game.m_soundCalls.clear();

    // The touch comes before the update, so this single frame replaces the title with the main
    // menu. The texture count drops by exactly one, and no remaining texture is named splash1.png.
    Frame(kTouch);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu"}), game.Stack());
    EXPECT_EQ(1, game.Count("PlaySound 37"));
    EXPECT_EQ(textures - 1, driver->getTextureCount());
    for (irr::u32 i = 0; i < driver->getTextureCount(); ++i)
        EXPECT_NE("splash1.png", std::string(driver->getTextureByIndex(i)->getName().c_str()));

    // Left before four seconds: no welcome, ever.
    for (int i = 0; i < 150; ++i)
        Frame();
    // The title left at its first update, so 150 more frames never reach the four-second welcome.
    EXPECT_EQ(0, game.Count("QueueSound 99"));
}

TEST_F(GSSplashTest, PromptFadesInAndOutByHalfTheFrameTime)
{
    // Each case sets the prompt's alpha and direction, runs one Update of dt ms and checks both
    // after it. With dt 33 the step is 16: 100 rising gives 116, and 200 falling gives 184. Past a
    // bound the value clamps and the direction flips: 250 + 16 becomes 255 falling, and 5 - 16
    // becomes 0 rising. The last case gives a step of 0, so 255 stays rising without flipping.
    struct Case
    {
        int alpha;
        bool rising;
        unsigned int dt;
        int alphaAfter;
        bool risingAfter;
    };
    const Case cases[] = {{0, true, 600, 255, false},  {255, false, 600, 0, true},   {100, true, 33, 116, true},
                          {250, true, 33, 255, false}, {200, false, 33, 184, false}, {5, false, 33, 0, true},
                          {255, true, 1, 255, true}};
    RecordingGame& game = LaunchToSplash();
    GSSplash* splash = Splash();
    ASSERT_NE(nullptr, splash);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.alpha) + (c.rising ? " rising, " : " falling, ") + std::to_string(c.dt) + " ms");
        splash->m_blinkAlpha = c.alpha;
        splash->m_blinkRising = c.rising;
        splash->Update(&game, c.dt);
        EXPECT_EQ(c.alphaAfter, splash->m_blinkAlpha);
        EXPECT_EQ(c.risingAfter, splash->m_blinkRising);
    }
}

TEST_F(GSSplashTest, FromLaunchThroughTheTitleToTheMainMenu)
{
    RecordingGame& game = Launch();
    int frames = 0;
    // Launch runs no frames itself. The count is every frame until the title is pushed, expected
    // to be 6 + 11 = 17.
    while (!game.OnStack("GSSplash") && frames < 40)
    {
        Frame();
        ++frames;
    }
    ASSERT_EQ((std::vector<std::string>{"GSSplash"}), game.Stack());
    EXPECT_EQ(6 + 11, frames) << "start-up, then the menu background";

    // The first picture: the prompt still fully transparent.
    const Screen picture = BundlePicture("splash1.png");
    GSSplash* splash = Splash();
    ASSERT_EQ(0, splash->m_blinkAlpha);
    // At alpha 0 the prompt adds nothing, so the capture must equal splash1.png at every pixel.
    EXPECT_EQ(0, DifferencesOutside(Capture(), picture, {}));

    // Fully opaque: the prompt over the picture, nothing else changed.
    while (splash->m_blinkAlpha < 255 && frames < 80)
    {
        Frame();
        ++frames;
    }
    ASSERT_EQ(255, splash->m_blinkAlpha);
    const Screen prompt = Capture();
    // Only pixels inside kPromptBox may differ, and more than 100 of them must, which shows the
    // opaque prompt was drawn.
    EXPECT_EQ(0, DifferencesOutside(prompt, picture, {kPromptBox}));
    EXPECT_GT(DifferencesInside(prompt, picture, kPromptBox), 100);

    Frame(kTouch);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu"}), game.Stack());
    EXPECT_EQ(1, game.Count("PlaySound 37"));
}
} // namespace
