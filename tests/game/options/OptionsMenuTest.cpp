// The options screen in the launched game: the language, the three sliders and the switches they
// throw, the samples played when a slider is let go, the vibration choice and which of the reel
// side and erase-data buttons is offered, and the column the choices and the vibration marks share.
#include "CFont.h"
#include "Device.h"
#include "GameStates/GSGame.h"
#include "GlobalServices.h"
#include "HUD/HUDSupport.h"
#include "Menus/GSMainMenu.h"

#include "host/MusicPlayer.h"
#include "host/Record.h"

#include "OptionsTest.h"

namespace
{
using options_test::OptionsRun;
using test_support::MenuGame;

class OptionsMenuTest : public OptionsRun
{
protected:
    int VoiceLinesQueued()
    {
        int count = 0;
        for (int id = 62; id <= 101; ++id)
            count += m_game->Count("QueueSound " + std::to_string(id));
        return count;
    }
};

TEST(OptionsSlider, ValueFromTheFingerAndKnobFromTheValue)
{
    // Track 100 to 200 with a knob 20 wide: the knob's centre runs from 110 to 190.
    const irr::core::rect<int> track(100, 0, 200, 10);
    struct Case
    {
        int x;
        float value;
    };
    const Case cases[] = {{100, 0.0f}, {110, 0.0f}, {150, 0.5f}, {190, 1.0f}, {200, 1.0f}, {130, 0.25f}};
    for (const Case& c : cases)
    {
        float v = -1.0f;
        ASSERT_TRUE(GSOptionsMenu::SliderValue(track, 20, c.x, v)) << c.x;
        EXPECT_EQ(c.value, v) << c.x;
        EXPECT_EQ(100 + static_cast<int>(c.value * 80), GSOptionsMenu::KnobX(track, 20, c.value));
    }
    // A track no wider than its knob has no room to slide: the value stays as it was.
    for (int knobWidth : {100, 120})
    {
        float v = 0.7f;
        EXPECT_FALSE(GSOptionsMenu::SliderValue(track, knobWidth, 150, v));
        EXPECT_EQ(0.7f, v);
        EXPECT_EQ(100, GSOptionsMenu::KnobX(track, knobWidth, 0.7f));
    }
}

TEST_F(OptionsMenuTest, LanguageCyclesWithItsButtonTextAndFontsAndIsStored)
{
    // Font 3's glyph sheet in each language: French, Japanese, Korean and Chinese have their own.
    const int sheets[GSOptionsMenu::kLanguageCount] = {38, 41, 38, 38, 38, 8, 17, 26};
    MenuGame& game = EnterOptions();
    ASSERT_EQ(0, game.GetLanguageIndex());
    for (int tap = 1; tap <= GSOptionsMenu::kLanguageCount; ++tap)
    {
        const int language = tap % GSOptionsMenu::kLanguageCount;
        SCOPED_TRACE("language " + std::to_string(language));
        TapButton(Options()->m_languageButton);
        EXPECT_EQ(language, game.GetLanguageIndex());
        EXPECT_EQ(language, Options()->m_language);
        EXPECT_EQ(26 + language, Options()->m_languageButton->m_stringId);
        EXPECT_EQ(sheets[language], game.GetFont(3)->GetCurrentSpriteId());
        EXPECT_EQ(std::to_string(language), Unpack("Anglecrest_lang.cfg", "<i").at(0));
    }
    EXPECT_EQ(GSOptionsMenu::kLanguageCount, game.Count("PlaySound 36"));
}

TEST_F(OptionsMenuTest, SliderEndsGiveExactlyZeroAndOneAndTheKnobFollows)
{
    EnterOptions();
    for (int slider = 0; slider < GSOptionsMenu::SLIDER_COUNT; ++slider)
    {
        SCOPED_TRACE("slider " + std::to_string(slider));
        const irr::core::rect<int> track = Options()->m_tracks[slider];
        const HUD::Button* knob = Options()->m_knobs[slider];
        const int y = TrackMiddleY(slider);
        Down(track.UpperLeftCorner.X, y);
        Frame();
        EXPECT_EQ(0.0f, Volume(slider));
        EXPECT_EQ(track.UpperLeftCorner.X, knob->m_rect.UpperLeftCorner.X);
        Move(track.LowerRightCorner.X, y);
        Frame();
        EXPECT_EQ(1.0f, Volume(slider));
        EXPECT_EQ(track.LowerRightCorner.X, knob->m_rect.LowerRightCorner.X);
        Up();
        Frame(2);
    }
    // The sound manager stores them at its next update: volumes are floats after the two flags.
    Frame();
    EXPECT_EQ((std::vector<std::string>{"1", "1", "1.0", "1.0", "1.0", "1.0"}),
              Unpack("Anglecrest_sound.cfg", "<BBffff"));
}

TEST_F(OptionsMenuTest, AFingerMovesOnlyTheTrackItIsIn)
{
    EnterOptions();
    const irr::core::rect<int> sound = Options()->m_tracks[GSOptionsMenu::SLIDER_SOUND];
    const irr::core::rect<int> music = Options()->m_tracks[GSOptionsMenu::SLIDER_MUSIC];
    ASSERT_LT(sound.LowerRightCorner.Y + 1, music.UpperLeftCorner.Y) << "the tracks have a gap between them";
    Down(sound.UpperLeftCorner.X, TrackMiddleY(GSOptionsMenu::SLIDER_SOUND));
    Frame();
    // Slid off the track into the gap: nothing moves.
    Move(sound.LowerRightCorner.X, sound.LowerRightCorner.Y + 1);
    Frame();
    EXPECT_EQ(0.0f, Volume(GSOptionsMenu::SLIDER_SOUND));
    EXPECT_EQ(1.0f, Volume(GSOptionsMenu::SLIDER_MUSIC));
    // On into the music track: that one moves.
    Move(music.UpperLeftCorner.X, TrackMiddleY(GSOptionsMenu::SLIDER_MUSIC));
    Frame();
    EXPECT_EQ(0.0f, Volume(GSOptionsMenu::SLIDER_SOUND));
    EXPECT_EQ(0.0f, Volume(GSOptionsMenu::SLIDER_MUSIC));
    Up();
    Frame(2);
}

TEST_F(OptionsMenuTest, SoundsGoOffOnlyWithBothEffectsAndVoicesAtZero)
{
    struct Step
    {
        int slider;
        bool right;
        bool enabled;
    };
    const Step steps[] = {{GSOptionsMenu::SLIDER_SOUND, false, true},
                          {GSOptionsMenu::SLIDER_VOICE, false, false},
                          {GSOptionsMenu::SLIDER_SOUND, true, true},
                          {GSOptionsMenu::SLIDER_SOUND, false, false},
                          {GSOptionsMenu::SLIDER_VOICE, true, true}};
    MenuGame& game = EnterOptions();
    for (const Step& step : steps)
    {
        const irr::core::rect<int> track = Options()->m_tracks[step.slider];
        Drag(step.slider, step.right ? track.LowerRightCorner.X : track.UpperLeftCorner.X);
        EXPECT_EQ(step.enabled, game.IsSoundEnabled()) << "slider " << step.slider << (step.right ? " right" : " left");
    }
}

TEST_F(OptionsMenuTest, RaisingTheMusicFromZeroStopsThePlayersOwnMusic)
{
    MenuGame& game = EnterOptions();
    host::MusicPlayer& player = host::MusicPlayer::device();
    player.setQueue({7});
    player.play();
    const irr::core::rect<int> track = Options()->m_tracks[GSOptionsMenu::SLIDER_MUSIC];

    Drag(GSOptionsMenu::SLIDER_MUSIC, track.UpperLeftCorner.X);
    EXPECT_FALSE(game.IsMusicEnabled());
    EXPECT_EQ(host::PlaybackState::Playing, player.state()) << "lowering leaves the player alone";

    Drag(GSOptionsMenu::SLIDER_MUSIC, track.getCenter().X);
    EXPECT_TRUE(game.IsMusicEnabled());
    EXPECT_EQ(host::PlaybackState::Stopped, player.state());
    EXPECT_GT(game.GetMasterMusicVolume(), 0.0f);

    // Raising it further while the music is on leaves the player alone.
    player.play();
    Drag(GSOptionsMenu::SLIDER_MUSIC, track.LowerRightCorner.X);
    EXPECT_EQ(host::PlaybackState::Playing, player.state());
    player.reset();
}

TEST_F(OptionsMenuTest, LettingGoOfASliderPlaysOneSample)
{
    MenuGame& game = EnterOptions();
    setRand(5);
    const int voiceX = Options()->m_tracks[GSOptionsMenu::SLIDER_VOICE].getCenter().X;

    // A touch that never entered a track plays nothing.
    Tap(440, 60);
    EXPECT_EQ(0, game.Count("PlaySound 36"));
    EXPECT_EQ(0, VoiceLinesQueued());

    Drag(GSOptionsMenu::SLIDER_SOUND, Options()->m_tracks[GSOptionsMenu::SLIDER_SOUND].getCenter().X);
    EXPECT_EQ(1, game.Count("PlaySound 36"));
    Frame(3);
    EXPECT_EQ(1, game.Count("PlaySound 36")) << "once per release";

    Drag(GSOptionsMenu::SLIDER_VOICE, voiceX);
    EXPECT_EQ(1, VoiceLinesQueued());
    const int sample = Options()->m_lastVoiceSample;
    EXPECT_LE(62, sample);
    EXPECT_GE(101, sample);
    EXPECT_EQ(1, game.Count("QueueSound " + std::to_string(sample)));

    // The test game counts a queued line as playing until its calls are cleared.
    Drag(GSOptionsMenu::SLIDER_VOICE, voiceX);
    EXPECT_EQ(1, VoiceLinesQueued()) << "none while the last sample plays";
    game.calls.clear();
    Drag(GSOptionsMenu::SLIDER_VOICE, voiceX);
    EXPECT_EQ(1, VoiceLinesQueued());
}

TEST_F(OptionsMenuTest, VibrationChoiceIsStoredAndOnlyTurningItOnVibrates)
{
    MenuGame& game = EnterOptions();
    ASSERT_TRUE(Device::s_instance->IsFeatureSupported(2)) << "the default device vibrates";
    GSOptionsMenu* options = Options();
    ASSERT_FALSE(options->m_vibrationOn->m_visible);
    ASSERT_TRUE(options->m_vibrationOff->m_visible);

    struct Step
    {
        HUD::Button* mark;
        bool quick; //!< press and release in one frame, as a quick click comes
        bool on;
        bool vibrates;
    };
    const Step steps[] = {{options->m_vibrationOn, false, true, true},
                          {options->m_vibrationOn, true, true, false},
                          {options->m_vibrationOff, true, false, false},
                          {options->m_vibrationOff, false, false, false},
                          {options->m_vibrationOn, true, true, true}};
    for (const Step& step : steps)
    {
        host::Record::clear();
        if (step.quick)
        {
            const irr::core::position2di centre = step.mark->m_rect.getCenter();
            QuickTap(centre.X, centre.Y);
        }
        else
            TapButton(step.mark);
        // Long enough for a vibration to end.
        Frame(30);
        EXPECT_EQ(step.on, options->m_vibrationOn->m_visible);
        EXPECT_EQ(!step.on, options->m_vibrationOff->m_visible);
        EXPECT_EQ(step.on ? 1 : 0, game.m_settings.m_vibration);
        // "Anglecrest.cfg": music choice, post effect, reel side, vibration.
        EXPECT_EQ(step.on ? "1" : "0", Unpack("Anglecrest.cfg", "<iBBB").at(3));
        // The device buzzes in every frame that starts with vibration time left.
        const std::vector<host::RecordEntry> buzzes = host::Record::entries("vibrate");
        ASSERT_EQ(step.vibrates, !buzzes.empty());
        if (step.vibrates)
        {
            const uint64_t length = buzzes.back().timeMillis - buzzes.front().timeMillis;
            EXPECT_LE(500u - 34u, length);
            EXPECT_GE(500u + 34u, length);
        }
    }
}

TEST_F(OptionsMenuTest, ChoicesAndVibrationMarksShareOneColumnInsideThePanel)
{
    MenuGame& game = EnterOptions();
    const GSOptionsMenu* options = Options();
    const int column = options->m_languageButton->m_rect.UpperLeftCorner.X;
    // The reel side button is laid out (hidden) outside play as well.
    EXPECT_EQ(column, options->m_reelSideButton->m_rect.UpperLeftCorner.X);
    EXPECT_EQ(column, options->m_vibrationOn->m_rect.UpperLeftCorner.X);
    EXPECT_FALSE(options->m_vibrationOn->m_rect.isRectCollided(options->m_vibrationOff->m_rect));
    const int panelRight =
        GSOptionsMenu::kPanelLeft + HUDSupport::FrameWidth(game.GetLoadedSprite(110), 70) - GSOptionsMenu::kPanelMargin;
    for (const HUD::Button* button : {options->m_languageButton, options->m_reelSideButton, options->m_vibrationOn,
                                      options->m_vibrationOff})
    {
        EXPECT_GT(button->m_rect.getWidth(), 0);
        EXPECT_LE(button->m_rect.LowerRightCorner.X, panelRight);
        EXPECT_GT(button->m_rect.UpperLeftCorner.X, GSOptionsMenu::kLabelRight);
    }
}

TEST_F(OptionsMenuTest, EraseIsOfferedOutsidePlayAndReelSideDuringIt)
{
    MenuGame& game = EnterOptions();
    EXPECT_TRUE(Options()->m_eraseButton->m_visible && Options()->m_eraseButton->m_enabled);
    EXPECT_FALSE(Options()->m_reelSideButton->m_visible || Options()->m_reelSideButton->m_enabled);
    TapButton(Options()->m_eraseButton);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSOptionsMenu", "GSNewGameEraseData"}), game.Stack());
    game.PopState();
    EXPECT_TRUE(Options()->m_eraseButton->m_visible && Options()->m_eraseButton->m_enabled) << "after a resume too";
    EXPECT_FALSE(Options()->m_reelSideButton->m_visible || Options()->m_reelSideButton->m_enabled);
    game.PopState();

    // With a trip loaded (the screen reads the play state, not how it was opened).
    CSingletonFast<GSGame>::s_instance = new GSGame();
    game.PushState(new GSOptionsMenu(false));
    Frame();
    HUD::Button* reel = Options()->m_reelSideButton;
    EXPECT_FALSE(Options()->m_eraseButton->m_visible || Options()->m_eraseButton->m_enabled);
    ASSERT_TRUE(reel->m_visible && reel->m_enabled);
    EXPECT_EQ(308, reel->m_stringId);
    for (int tap = 1; tap <= 2; ++tap)
    {
        TapButton(reel);
        const bool set = tap == 1;
        EXPECT_EQ(set ? 1 : 0, game.m_settings.m_reelSide);
        EXPECT_EQ(set ? 309 : 308, reel->m_stringId);
        EXPECT_EQ(set ? "1" : "0", Unpack("Anglecrest.cfg", "<iBBB").at(2));
    }
    game.PopState();
}

TEST_F(OptionsMenuTest, BackPopsToTheMainMenuAndTakesItsButtonsAlong)
{
    MenuGame& game = EnterOptions();
    TapButton(Options()->m_backButton);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu"}), game.Stack());
    // Only the main menu's own buttons are left.
    EXPECT_EQ(static_cast<irr::u32>(GSMainMenu::BUTTON_COUNT), HUD::s_instance->m_buttons.size());
}
} // namespace
