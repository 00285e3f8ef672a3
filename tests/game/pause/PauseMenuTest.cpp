// The pause menu over play in the launched game: what pausing freezes and resuming gives back,
// quitting with and without a running mission, its two pages and the screens pushed over it, the
// music buttons and the now-playing ticker, and the veil over the frozen world.
#include "game/pause/PauseRun.h"

#include "ApplicationShell.h"
#include "CMediaPlayer.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameStates/GSIGM.h"
#include "GameStates/ScriptFonts.h"
#include "GlobalServices.h"
#include "iphone/AppController.h"
#include "Actors/Fish.h"
#include "Actors/PSTurning.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"

#include "ISceneManager.h"
#include "IVideoDriver.h"

#include "host/DeviceFacts.h"
#include "host/MusicLibrary.h"
#include "host/MusicPlayer.h"
#include "host/Record.h"
#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"
#include "support/HeldFile.h"
#include "support/LaunchedGame.h"
#include "support/NumpyOracle.h"
#include "support/SaveFiles.h"
#include "support/ScopedEnv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace
{
class PauseMenuTest : public pause_test::PauseRun
{
};

TEST_F(PauseMenuTest, AFadeOfPlayIsFrozenAndGoesOnShiftedByThePause)
{
    Launch(0);
    // The intro over first: entering the turning state fades in whatever fade runs.
    for (int frame = 0; frame < 100 && std::strcmp(Angler()->GetCurrentState()->m_name, "PSTurning") != 0; ++frame)
        Frame();
    ASSERT_STREQ(Angler()->GetCurrentState()->m_name, "PSTurning");
    HUD* hud = HUD::s_instance;
    hud->FadeOut(2000);
    Frame();
    const unsigned int start = hud->m_fadeStart;
    const unsigned int end = hud->m_fadeEnd;
    const unsigned int opened = GetCurrentTimeMiliseconds();
    OpenMenu();
    for (int frame = 0; frame < 20; ++frame)
    {
        Frame();
        EXPECT_EQ(hud->GetFaderAction(), 0) << "frozen while the menu is open";
    }
    Menu()->m_resumeButton->m_clicked = true;
    const unsigned int paused = GetCurrentTimeMiliseconds() - Menu()->m_pauseStartTime;
    Frame();
    ASSERT_EQ(m_game->Stack().back(), "GSGame");
    EXPECT_EQ(hud->GetFaderAction(), 2);
    EXPECT_GT(paused, 300u);
    EXPECT_EQ(hud->m_fadeStart - start, hud->m_fadeEnd - end);
    EXPECT_GE(hud->m_fadeStart - start, paused);
    EXPECT_LE(hud->m_fadeStart - start, GetCurrentTimeMiliseconds() - opened);
    EXPECT_FALSE(m_game->m_paused);
    EXPECT_FALSE(Device::s_instance->GetAutoDetectLandscapeOrientation());
    EXPECT_TRUE(host::Record::statusBarHidden());
}

TEST_F(PauseMenuTest, EnteringPausesTheMissionClockAndHidesTheArrows)
{
    Launch(0);
    for (irr::scene::ISceneNode* arrow : Play()->m_arrowNodes)
        arrow->setVisible(true);
    m_game->m_soundCalls.clear();
    OpenMenu();
    EXPECT_EQ(ProgressData::GetInstance()->m_missionPaused, 1);
    EXPECT_TRUE(Device::s_instance->GetAutoDetectLandscapeOrientation());
    EXPECT_FALSE(host::Record::statusBarHidden());
    for (irr::scene::ISceneNode* arrow : Play()->m_arrowNodes)
        EXPECT_FALSE(arrow->isVisible());
    const std::vector<std::string>& sounds = m_game->m_soundCalls;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "PlaySound 39"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "StopSound 26"), sounds.end());
    ExpectPage(0);
    EXPECT_EQ(Menu()->m_titleX, GSIGM::kTitleStartX);
}

TEST_F(PauseMenuTest, TheCastLoopStopsAndIsQueuedAgainAfterResuming)
{
    Launch(0);
    m_game->PlaySound(9, true);
    ASSERT_EQ(m_game->GetSoundStatus(9), 0) << "the cast loop plays";
    Play()->m_restartCastLoop = false;
    OpenMenu();
    Frame();
    EXPECT_NE(m_game->GetSoundStatus(9), 0);
    EXPECT_TRUE(Play()->m_restartCastLoop);
    Click(Menu()->m_resumeButton);
    EXPECT_TRUE(Play()->m_restartCastLoop) << "left for the throwing state";
}

// Quitting writes the mission first when one runs, then the progress; the mission is abandoned
// after that save; the front end is rebuilt for the chosen target.
TEST_F(PauseMenuTest, QuittingSavesAndAbandonsAndRebuildsTheFrontEnd)
{
    struct Case
    {
        bool mission;
        bool toMap;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}, Case{false, true}})
    {
        SCOPED_TRACE(std::string(c.mission ? "mission" : "free") + (c.toMap ? " to map" : " to menu"));
        Pause(2);
        ProgressData* progress = ProgressData::GetInstance();
        Livewell* livewell = Livewell::GetInstance();
        Fish fish;
        fish.m_info = &Fish::FishSpecies[5];
        fish.m_weight = 3.5f;
        fish.m_length = 12.0f;
        livewell->StoreFishStats(&fish, true);
        if (c.mission)
        {
            progress->AddMail(2, 1);
            ASSERT_TRUE(progress->AcceptMission(static_cast<int>(progress->m_mails.size()) - 1, true));
            livewell->StoreFishStats(&fish, false);
            ASSERT_EQ(progress->m_currentMission[2], 1);
        }
        progress->m_newMailNotice = 1;
        std::remove(documents("mission.dat").c_str());
        std::remove(documents("progress.dat").c_str());

        Click(c.toMap ? Menu()->m_quitToMapButton : Menu()->m_quitToMenuButton);
        ExpectPage(1);
        EXPECT_EQ(Menu()->m_quitTarget, c.toMap ? GS_WORLD_MAP : GS_MAIN_MENU);
        Click(Menu()->m_yesButton);

        ASSERT_EQ(m_game->Stack(), std::vector<std::string>{"GSLoadMenu"});
        EXPECT_EQ(static_cast<GSLoadMenu*>(m_game->GetCurrentState())->m_target, c.toMap ? GS_WORLD_MAP : GS_MAIN_MENU);
        EXPECT_EQ(CSingletonFast<GSGame>::s_instance, nullptr);
        EXPECT_FALSE(m_game->m_paused);
        EXPECT_EQ(progress->m_missionActive, 0);
        EXPECT_EQ(progress->m_newMailNotice, 0);
        EXPECT_EQ(progress->m_currentMission[2], -1);
        EXPECT_EQ(livewell->GetFishCount(true), c.mission ? 1 : 0) << "the free list is emptied outside missions";
        EXPECT_FALSE(test_support::readBytes(documents("progress.dat")).empty());
        const std::string mission = test_support::readBytes(documents("mission.dat"));
        if (!c.mission)
        {
            EXPECT_TRUE(mission.empty()) << "no mission file without a mission";
            TearDown();
            SetUp();
            continue;
        }
        // The mission file read by an independent decoder: started flag, elapsed time, the fish.
        const std::string script = m_run->folder().path("mission.py");
        test_support::writeBytes(script, test_support::SaveFilesImport() + R"(
mission = save_files.mission(sys.stdin.buffer.read())
print(mission['started'], mission['elapsed'], len(mission['fish']))
for fish in mission['fish']:
    print(fish['species'], fish['length'], fish['weight'])
)");
        const auto rows = test_support::runNumpyOracle(script, mission);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][0], 1);
        EXPECT_GE(rows[0][1], 0);
        EXPECT_EQ(rows[0][2], 1);
        EXPECT_EQ(rows[1], (std::vector<double>{5, 12.0, 3.5}));
        // The progress was saved before the mission was abandoned: its file keeps the old index.
        ASSERT_TRUE(progress->SaveGameProgress(false));
        EXPECT_EQ(progress->m_currentMission[2], 1);
        TearDown();
        SetUp();
    }
}

// Quitting deletes play, the angler and its current state, whichever it is.
TEST_F(PauseMenuTest, QuittingInEachAnglerStateLeavesForTheMenu)
{
    for (int state = 0; state < 3; ++state)
    {
        Launch(1);
        if (state == 1)
            Angler()->SetState(new PSTurning());
        if (state == 2)
            Angler()->SetState(new play_test::RecordingState());
        OpenMenu();
        Click(Menu()->m_quitToMapButton);
        Click(Menu()->m_yesButton);
        ASSERT_EQ(m_game->Stack(), std::vector<std::string>{"GSLoadMenu"});
        ASSERT_TRUE(FramesUntilTop("GSWorldMap", 80)) << state;
        EXPECT_EQ(CSingletonFast<CPlayer>::s_instance, nullptr);
        TearDown();
        SetUp();
    }
}

TEST_F(PauseMenuTest, NoReturnsToTheMainPageAndPushedScreensRestoreThePage)
{
    Pause();
    EXPECT_FALSE(Menu()->m_yesButton->m_enabled) << "inactive on the main page";
    Click(Menu()->m_quitToMenuButton);
    ExpectPage(1);
    EXPECT_TRUE(host::Record::statusBarHidden());
    Click(Menu()->m_noButton);
    ExpectPage(0);
    EXPECT_FALSE(host::Record::statusBarHidden());

    // Over the main page: help and music selection; over the confirmation, any screen.
    std::vector<std::string> pushed;
    for (HUD::Button* button : {Menu()->m_helpButton, Menu()->m_musicSelectionButton, Menu()->m_optionsButton})
    {
        Click(button);
        ASSERT_NE(m_game->Stack().back(), "GSIGM");
        pushed.push_back(m_game->Stack().back());
        EXPECT_TRUE(host::Record::statusBarHidden());
        m_game->PopState();
        ExpectPage(0);
        EXPECT_FALSE(host::Record::statusBarHidden());
    }
    EXPECT_EQ(pushed, (std::vector<std::string>{"GSHelp", "GSMusicSelection", "GSOptionsMenu"}));
    Click(Menu()->m_quitToMapButton);
    m_game->PushState(new StandInState("GSHelp"));
    m_game->PopState();
    ExpectPage(1);
}

// The ticker measures the title as its font draws it: a Latin title of narrow letters stands still,
// a Japanese one of fewer characters, wider than the strip, runs until its end shows, holds, runs
// back and holds; it stands still while the game is interrupted.
TEST_F(PauseMenuTest, TheTitleRunsOnlyWhenItsDrawnWidthExceedsTheStrip)
{
    struct Case
    {
        const char* artist;
        const char* title;
        bool runs;
    };
    const Case cases[] = {
        {"Abc", "Defghijk", false}, // "Abc - Defghijk": 14 characters
        {"\xe3\x81\x86\xe3\x81\xbf",
         "\xe3\x81\x97\xe3\x81\x9a\xe3\x81\x8b\xe3\x81\xaa\xe3\x81\x95\xe3\x81\x8b\xe3\x81\xaa",
         true}, // "うみ - しずかなさかな": 12
    };
    const int room = GSIGM::kTitleEndX - GSIGM::kTitleStartX;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        Launch(0);
        m_game->m_settings.m_musicTrack = 1;
        DeviceTrack(c.artist, c.title, true);
        OpenMenu();
        Frame();
        ScriptFonts fonts(3); // the small font the title is drawn in
        const int width = fonts.GetStringLength(m_game, Menu()->m_title);
        fonts.Release(m_game);
        ASSERT_EQ(width > room, c.runs) << width << " pixels in " << room;
        std::vector<int> turns;
        int held = 0;
        int last = Menu()->m_titleX;
        bool left = true;
        for (int frame = 0; frame < 200 && turns.size() < 3; ++frame)
        {
            Frame();
            const int x = Menu()->m_titleX;
            if (x == last)
                ++held;
            else if ((x < last) != left)
            {
                turns.push_back(last);
                EXPECT_GE(held * 33, 450) << "a hold of about 500 ms at " << last;
                left = !left;
                held = 0;
            }
            else
            {
                EXPECT_EQ(std::abs(x - last), 1);
                held = 0;
            }
            last = x;
        }
        if (!c.runs)
        {
            EXPECT_TRUE(turns.empty());
            EXPECT_EQ(Menu()->m_titleX, GSIGM::kTitleStartX);
            TearDown();
            SetUp();
            continue;
        }
        // Its end a pixel inside the strip's right end, then back at the start.
        const int end = GSIGM::kTitleEndX - width - 1;
        EXPECT_EQ(turns, (std::vector<int>{end, GSIGM::kTitleStartX, end}));

        Device::s_instance->OnInterrupt();
        ASSERT_TRUE(Device::s_instance->IsInterrupted());
        const int still = Menu()->m_titleX;
        for (int frame = 0; frame < 40; ++frame)
            Menu()->Render(m_game);
        EXPECT_EQ(Menu()->m_titleX, still);
        TearDown();
        SetUp();
    }
}

TEST_F(PauseMenuTest, ThePlayAndPauseIconFollowsTheMusicSource)
{
    struct Case
    {
        const char* name;
        int source;
        bool gameMusicPlays;
        bool devicePlays;
        bool library; // feature 4
        int iconOnEntry;
        int iconAfterClick;
        bool devicePlaysAfter;
    };
    const Case cases[] = {
        {"game music playing", 0, true, false, true, 41, 43, false},
        {"game music stopped", 0, false, false, true, 43, 41, false},
        {"device playing", 1, false, true, true, 41, 43, false},
        {"device stopped, library", 1, false, false, true, 43, 41, true},
        {"device stopped, no library", 1, false, false, false, 43, 43, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host::DeviceFacts::setOSVersion(c.library ? "3.1" : "2.2");
        Launch(0);
        m_game->m_settings.m_musicTrack = c.source;
        DeviceTrack("Artist", "Song", c.devicePlays);
        // The device player's state is read in the background and polled once a second.
        for (int poll = 0; poll < 2; ++poll)
        {
            m_game->GetIPodMusicPlaying();
            for (int frame = 0; frame < 35; ++frame)
                Frame();
        }
        m_game->GetIPodMusicPlaying();
        CMediaPlayer* player = Device::s_instance->GetMediaPlayer();
        player->m_playlist->m_songs.clear();
        player->m_playlist->m_songs.push_back(CSong(7, "Song"));
        if (c.gameMusicPlays)
            m_game->PlayMusic(true);
        else
            m_game->StopMusic();
        ASSERT_EQ(m_game->GetMusicStatus() == 0, c.gameMusicPlays);
        OpenMenu();
        if (c.gameMusicPlays)
            m_game->ResumeMusic();
        Menu()->OnResume(m_game, 0);
        EXPECT_EQ(Menu()->m_playPauseButton->m_frame, c.iconOnEntry);
        Click(Menu()->m_playPauseButton);
        EXPECT_EQ(Menu()->m_playPauseButton->m_frame, c.iconAfterClick);
        EXPECT_EQ(Menu()->m_playPauseButton->m_pressedFrame, c.iconAfterClick + 1);
        EXPECT_EQ(host::MusicPlayer::device().state() == host::PlaybackState::Playing, c.devicePlaysAfter);
        if (c.source == 0)
        {
            EXPECT_EQ(Play()->m_bgmEnabled, !c.gameMusicPlays);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PauseMenuTest, TrackButtonsStepTheSourceThatPlaysAndRestartTheTicker)
{
    Launch(0);
    OpenMenu();
    const int track = Play()->m_bgmTrack;
    Menu()->m_titleX = 90;
    Click(Menu()->m_nextTrackButton);
    EXPECT_EQ(Menu()->m_titleX, GSIGM::kTitleStartX);
    EXPECT_NE(Play()->m_bgmTrack, track) << "the game's music stepped on";
    Menu()->m_titleX = 90;
    Click(Menu()->m_prevTrackButton);
    EXPECT_EQ(Menu()->m_titleX, GSIGM::kTitleStartX);
    EXPECT_EQ(Play()->m_bgmTrack, track) << "and back";

    // The device player steps through its queue; the game's music is left alone.
    m_game->m_settings.m_musicTrack = 1;
    const std::string manifest = m_run->folder().path("two.txt");
    test_support::writeBytes(manifest, "track\t7\tOne\tA\tB\ntrack\t8\tTwo\tA\tB\n");
    ASSERT_TRUE(host::MusicLibrary::setSource(manifest));
    host::MusicPlayer& player = host::MusicPlayer::device();
    player.setQueue({7, 8});
    player.play();
    StandInCalls().clear();
    Click(Menu()->m_nextTrackButton);
    EXPECT_EQ(player.currentIndex(), 1u);
    Click(Menu()->m_prevTrackButton);
    EXPECT_EQ(player.currentIndex(), 0u);
    EXPECT_TRUE(StandInCalls().empty());
}

// With nothing to play the play button stays play, the device player is not started, and the title
// strip says why when the library itself is missing or empty.
TEST_F(PauseMenuTest, WithNothingToPlayThePlayButtonStaysPlayAndSaysWhy)
{
    struct Case
    {
        const char* name;
        const char* library; // a manifest, "folder" (an empty folder) or "missing"
        std::vector<unsigned long long> saved;
        const wchar_t* title;
    };
    const Case cases[] = {
        {"no music folder", "missing", {7}, L"Your music folder was not found."},
        {"nothing playable", "folder", {7}, L"Your music folder holds no songs the game can play."},
        {"an empty list", "track\t7\tSong\tArtist\tAlbum\n", {}, L"My music"},
        {"saved songs gone from the library", "track\t8\tSong\tArtist\tAlbum\n", {7}, L"My music"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host::DeviceFacts::setOSVersion("3.1");
        Launch(0);
        m_game->m_settings.m_musicTrack = 1;
        const std::string library = m_run->folder().path("library");
        std::filesystem::create_directories(library + "/Band");
        test_support::writeBytes(library + "/manifest.txt", c.library);
        const std::string source = std::string(c.library) == "missing"  ? library + "/gone"
                                   : std::string(c.library) == "folder" ? library + "/Band"
                                                                        : library + "/manifest.txt";
        host::MusicLibrary::setSource(source);
        std::vector<CSong>& songs = Device::s_instance->GetMediaPlayer()->m_playlist->m_songs;
        songs.clear();
        for (unsigned long long id : c.saved)
            songs.push_back(CSong(id, "Song"));
        OpenMenu();
        Click(Menu()->m_playPauseButton);
        EXPECT_EQ(Menu()->m_playPauseButton->m_frame, 43) << "the play icon";
        EXPECT_NE(host::MusicPlayer::device().state(), host::PlaybackState::Playing);
        EXPECT_FALSE(m_game->m_mediaPlayerStarted);
        Frame();
        EXPECT_EQ(std::wstring(Menu()->m_title.c_str()), c.title);
        TearDown();
        SetUp();
    }
}

// A play tap while the music folder is still being read says so; once the read ends the strip
// follows the library as it is now, not as it was at the tap.
TEST_F(PauseMenuTest, AfterAPlayThatFoundNothingTheTitleFollowsTheLibrarysReading)
{
    const std::string config = m_run->folder().path("config");
    std::filesystem::create_directories(config);
    test_support::ScopedEnv configHome("XDG_CONFIG_HOME", config.c_str());
    test_support::HeldFile userDirs(config + "/user-dirs.dirs");
    ASSERT_TRUE(userDirs.made());
    host::MusicLibrary::clearSource();
    host::DeviceFacts::setOSVersion("3.1");
    Launch(0);
    m_game->m_settings.m_musicTrack = 1;
    Device::s_instance->GetMediaPlayer()->m_playlist->m_songs.push_back(CSong(7, "Song"));
    OpenMenu();
    Click(Menu()->m_playPauseButton);
    Frame();
    EXPECT_EQ(std::wstring(Menu()->m_title.c_str()), L"Reading your music...");

    ASSERT_TRUE(userDirs.release("XDG_MUSIC_DIR=\"" + m_run->folder().path("Gone") + "\"\n"));
    host::MusicLibrary::waitForDefault();
    Frame();
    EXPECT_EQ(std::wstring(Menu()->m_title.c_str()), L"Your music folder was not found.");
    EXPECT_EQ(Menu()->m_playPauseButton->m_frame, 43) << "still the play icon";
}

TEST_F(PauseMenuTest, TheNowPlayingTitleIsDecodedAsUtf8)
{
    Launch(0);
    m_game->m_settings.m_musicTrack = 1;
    // The library's title carries one byte of another encoding (Latin-1 "\xe9").
    DeviceTrack("Caf\xc3\xa9 \xe2\x80\x93 \xc3\x91u", "Tr\xe9s", true);
    OpenMenu();
    Frame();
    EXPECT_EQ(Menu()->m_title, irr::core::stringw(L"Caf\u00e9 \u2013 \u00d1u - Tr\ufffds"));

    // A longer name is cut at the player's most bytes (254), here inside a character: the title
    // ends with the last whole one.
    std::string longTitle;
    for (int i = 0; i < 90; ++i)
        longTitle += "\xe6\xb9\x96"; // 湖
    DeviceTrack("A", longTitle, true);
    Frame();
    EXPECT_EQ(Menu()->m_title, irr::core::stringw(L"A - ") + irr::core::stringw(std::wstring(83, L'\u6e56').c_str()));

    struct Case
    {
        const char* bytes;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"Caf\xc3\xa9 \xe2\x80\x93 \xc3\x91u", L"Caf\u00e9 \u2013 \u00d1u"},
        {"Caf\xc3 \xe2\x80\x93 \xc3\x91u", L"Caf\ufffd \u2013 \u00d1u"}, // a lead byte cut short
        {"Caf\xc3\xa9 \xe2\x80 \xc3\x91u", L"Caf\u00e9 \ufffd \u00d1u"}, // one replacement per cut sequence
        {"Caf\xff\xc3\xa9", L"Caf\ufffd\u00e9"},                         // a byte that starts nothing
        {"\xed\xa0\x80x", L"\ufffd\ufffd\ufffdx"},                       // a surrogate is not a character
        {"\xf0\x9f\x8e\xa3", L"\U0001F3A3"},
        {"\xe2\x80", L"\ufffd"}, // cut by the end
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GSIGM::DecodeTitle(c.bytes, static_cast<int>(std::strlen(c.bytes))), irr::core::stringw(c.text))
            << c.bytes;
    }
}

// A title in Japanese, Korean or Chinese shows in English and French just as the game in its own
// language shows it: drawn from that language's glyph sheet, not as missing glyphs.
TEST_F(PauseMenuTest, TitlesInAsianScriptsAreDrawnFromTheirOwnSheetsInEveryLanguage)
{
    struct Case
    {
        int language;
        const char* artist;
        const char* title;
    };
    const Case cases[] = {{5, "\xe3\x81\x86\xe3\x81\xbf", "\xe3\x81\x95\xe3\x81\x8b\xe3\x81\xaa"}, // うみ - さかな
                          {6, "\xeb\xb0\x94\xeb\x8b\xa4", "\xeb\x85\xb8\xeb\x9e\x98"},             // 바다 - 노래
                          {7, "\xe9\x92\x93\xe9\xb1\xbc", "\xe6\xad\x8c"}};                        // 钓鱼 - 歌
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        Launch(0);
        m_game->m_settings.m_musicTrack = 1;
        DeviceTrack(c.artist, c.title, true);
        OpenMenu();
        const irr::core::rect<int> strip(108, Menu()->m_titleY + 2, 234, Menu()->m_titleY + 20);
        ExpectDrawnAsIn(c.language, strip);
        TearDown();
        SetUp();
    }
}

// A title of characters no glyph sheet holds is drawn from a system face, character by character,
// in English and in Japanese.
TEST_F(PauseMenuTest, TitlesOfCharactersNoSheetHoldsAreDrawnFromASystemFace)
{
    ExpectDrawnCharacterByCharacter(
        [this](const std::string& title)
        {
            Launch(0);
            m_game->m_settings.m_musicTrack = 1;
            DeviceTrack("A", title, true);
            OpenMenu();
            return irr::core::rect<int>(108, Menu()->m_titleY + 2, 234, Menu()->m_titleY + 20);
        });
}

TEST_F(PauseMenuTest, TheVeilHalvesTheFrozenWorld)
{
    Launch(0);
    OpenMenu();
    // A flat grey world: nothing drawn over the cleared view.
    CVavorivo::s_scene->getRootSceneNode()->setVisible(false);
    CVavorivo::s_driver->setClearColor(irr::video::SColor(255, 200, 200, 200));
    Frame();
    host::ViewPicture picture;
    std::string error;
    ASSERT_TRUE(g_window->readPicture(picture, lastOrientation, &error)) << error;
    CVavorivo::s_scene->getRootSceneNode()->setVisible(true);
    // A corner outside the panel, the buttons and the title box.
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(picture.rgb[(2 * picture.width + 2) * 3 + channel], 100, 1);
}
} // namespace
