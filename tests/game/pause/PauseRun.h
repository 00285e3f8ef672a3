// The pause menu's tests over the play tests' launched game: a game that keeps the sound and music
// states a headless run cannot report, and a fixture that plays a spot and opens the menu.
#pragma once

#include "game/play/PlayRun.h"

#include "CMediaPlayer.h"
#include "Device.h"
#include "GameStates/GSIGM.h"
#include "iphone/AppController.h"

#include "ApplicationShell.h"

#include "Packs/GameFonts.h"
#include "host/DeviceFacts.h"
#include "host/MusicLibrary.h"
#include "host/MusicPlayer.h"
#include "host/Utf8.h"
#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"
#include "support/GeneratedBundle.h"
#include "support/LaunchedGame.h"

#include <functional>
#include <string>
#include <vector>

namespace pause_test
{
using play_test::PlayRun;

// Headless runs have no audio device, so nothing plays: the game keeps the states the sound
// manager would report for the cast loop and the music.
class PauseGame : public play_test::PlayGame
{
public:
    int GetSoundStatus(unsigned int id) override { return id == 9 ? m_castLoop : PlayGame::GetSoundStatus(id); }
    void PlaySound(unsigned int id, bool loop) override
    {
        if (id == 9)
            m_castLoop = 0;
        PlayGame::PlaySound(id, loop);
    }
    void StopSound(unsigned int id) override
    {
        if (id == 9)
            m_castLoop = 2;
        PlayGame::StopSound(id);
    }
    int GetMusicStatus() override { return m_music; }
    void PlayMusic(bool loop) override
    {
        m_music = 0;
        ++m_musicRequests;
        PlayGame::PlayMusic(loop);
    }
    void PlayMusic(unsigned int track, bool loop) override
    {
        m_music = 0;
        ++m_musicRequests;
        PlayGame::PlayMusic(track, loop);
    }
    void PauseMusic() override
    {
        m_music = m_music == 0 ? 1 : m_music;
        PlayGame::PauseMusic();
    }
    void ResumeMusic() override
    {
        m_music = m_music == 1 ? 0 : m_music;
        PlayGame::ResumeMusic();
    }
    void StopMusic() override
    {
        m_music = 2;
        PlayGame::StopMusic();
    }
    int m_castLoop = 2;
    //! 0 playing, 1 paused, 2 stopped, as the sound manager reports it.
    int m_music = 2;
    //! Calls of either PlayMusic.
    int m_musicRequests = 0;
};

//! The launched game at a spot, with the pause menu a button press away.
class PauseRun : public PlayRun
{
protected:
    //! The play bundle with the mission scripts and the menu's sounds.
    static void SetUpTestSuite()
    {
        PlayRun::SetUpTestSuite();
        s_generated =
            s_generated && test_support::GenerateBundle(ANGLECREST_CONTENT_GENERATOR, s_bundle->path("bundle"),
                                                        " --only missions --only sounds:menu_back,menu_browse,"
                                                        "menu_confirm,menu_pause,interface_tension");
    }

    void TearDown() override
    {
        host::MusicPlayer::device().reset();
        host::MusicLibrary::setSource("");
        host::DeviceFacts::reset();
        PlayRun::TearDown();
    }

    //! LaunchInto with the game above.
    void Launch(int location)
    {
        Device::s_instance = new Device();
        m_game = NewGame();
        CSingletonFast<AnglecrestGame>::s_instance = m_game;
        AppController::applicationDidFinishLaunching();
        ASSERT_TRUE(FramesUntilTop("GSSplash", 40));
        Travel(location, 0);
    }
    PauseGame* Game() const { return static_cast<PauseGame*>(m_game); }
    //! The game Launch plays; fixtures built on this one may record more of it.
    virtual PauseGame* NewGame() { return new PauseGame(); }

    //! Play at a spot, then the pause button.
    void Pause(int location = 0)
    {
        Launch(location);
        OpenMenu();
    }

    void OpenMenu()
    {
        Play()->m_pauseButton->m_clicked = true;
        ASSERT_TRUE(FramesUntilTop("GSIGM", 3));
    }

    GSIGM* Menu() const { return static_cast<GSIGM*>(m_game->GetCurrentState()); }

    void Click(HUD::Button* button)
    {
        button->m_clicked = true;
        Frame();
    }

    static bool Shown(const HUD::Button* button) { return button->m_visible && button->m_enabled; }

    //! The main page's buttons shown and the confirmation's hidden, or the other way round.
    void ExpectPage(int page)
    {
        GSIGM* menu = Menu();
        EXPECT_EQ(menu->m_page, page);
        for (HUD::Button* button : {menu->m_resumeButton, menu->m_optionsButton, menu->m_helpButton,
                                    menu->m_quitToMenuButton, menu->m_quitToMapButton, menu->m_musicSelectionButton,
                                    menu->m_prevTrackButton, menu->m_playPauseButton, menu->m_nextTrackButton})
            EXPECT_EQ(Shown(button), page == 0);
        EXPECT_EQ(Shown(menu->m_yesButton), page == 1);
        EXPECT_EQ(Shown(menu->m_noButton), page == 1);
    }

    //! The pixels (RGB rows) of an area of the last frame's picture.
    static std::vector<uint8_t> PictureOf(const irr::core::rect<int>& area)
    {
        host::ViewPicture picture;
        std::string error;
        if (!g_window->readPicture(picture, lastOrientation, &error))
        {
            ADD_FAILURE() << error;
            return {};
        }
        std::vector<uint8_t> pixels;
        for (int y = std::max(0, area.UpperLeftCorner.Y); y < std::min(picture.height, area.LowerRightCorner.Y); ++y)
            for (int x = std::max(0, area.UpperLeftCorner.X); x < std::min(picture.width, area.LowerRightCorner.X); ++x)
                for (int channel = 0; channel < 3; ++channel)
                    pixels.push_back(picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3 + channel]);
        return pixels;
    }

    //! The area's pixels drawn in each language, one frame after switching to it; the game is in
    //! English again afterwards.
    std::vector<std::vector<uint8_t>> PicturesIn(const std::vector<int>& languages, const irr::core::rect<int>& area)
    {
        std::vector<std::vector<uint8_t>> pictures;
        for (int language : languages)
        {
            m_game->SetLanguage(language);
            m_game->RefreshFonts();
            Frame();
            pictures.push_back(PictureOf(area));
        }
        m_game->SetLanguage(0);
        m_game->RefreshFonts();
        return pictures;
    }

    //! The area in English and in French is as the game in `language` draws it, and that is more
    //! than its bare background: the text's strip or bar is one colour, so the area drawn with the
    //! text empty would be that colour alone.
    void ExpectDrawnAsIn(int language, const irr::core::rect<int>& area)
    {
        const std::vector<std::vector<uint8_t>> pictures = PicturesIn({language, 0, 1}, area);
        ASSERT_GE(pictures[0].size(), 3u);
        std::vector<uint8_t> bare(pictures[0].size());
        for (size_t i = 0; i < bare.size(); ++i)
            bare[i] = pictures[0][i % 3];
        EXPECT_TRUE(pictures[0] != bare) << "nothing drawn over the background";
        EXPECT_TRUE(pictures[1] == pictures[0]) << "English";
        EXPECT_TRUE(pictures[2] == pictures[0]) << "French";
    }

    //! Whether any glyph sheet holds a character of the text: the Latin sheets (Latin-1 and the oe
    //! ligatures) or a Japanese, Korean or Chinese one, normal or gold.
    static bool AnySheetHolds(const std::string& utf8)
    {
        for (char32_t c : host::decodeUtf8(utf8))
        {
            if (c <= 0xFF || c == 0x152 || c == 0x153)
                return true;
            for (int map = 0; map < GameFonts::kCharMapCount && c <= 0xFFFF; ++map)
                if (GameFonts::GetCharMap(static_cast<GameFonts::ECharMap>(map))[c] >= 0)
                    return true;
        }
        return false;
    }

    //! The text's characters in the reverse order.
    static std::string Reversed(const std::string& utf8)
    {
        const std::u32string codes = host::decodeUtf8(utf8);
        std::string out;
        for (auto c = codes.rbegin(); c != codes.rend(); ++c)
            host::appendUtf8(out, *c);
        return out;
    }

    //! Expects every character of Japanese, Korean and Chinese names no glyph sheet holds drawn as
    //! its own glyph in English and in Japanese: the area drawn (by `show`, from a fresh launch)
    //! with the name and with its characters reversed differs, which names drawn as rows of missing
    //! glyphs would not.
    void ExpectDrawnCharacterByCharacter(const std::function<irr::core::rect<int>(const std::string&)>& show)
    {
        // 鯱鰆鷗, 윤슬뭍, 鹦鹉潇湘
        const char* const names[] = {"\xe9\xaf\xb1\xe9\xb0\x86\xe9\xb7\x97",
                                     "\xec\x9c\xa4\xec\x8a\xac\xeb\xad\x8d",
                                     "\xe9\xb9\xa6\xe9\xb9\x89\xe6\xbd\x87\xe6\xb9\x98"};
        for (const std::string& name : std::vector<std::string>(std::begin(names), std::end(names)))
        {
            SCOPED_TRACE(name);
            ASSERT_FALSE(AnySheetHolds(name));
            std::vector<std::vector<std::vector<uint8_t>>> drawn;
            for (const std::string& text : {name, Reversed(name)})
            {
                const irr::core::rect<int> area = show(text);
                drawn.push_back(PicturesIn({0, 5}, area));
                TearDown();
                SetUp();
            }
            EXPECT_TRUE(drawn[0][0] != drawn[1][0]) << "English";
            EXPECT_TRUE(drawn[0][1] != drawn[1][1]) << "Japanese";
        }
    }

    //! The device library holds one track; the device player plays it when play is true.
    void DeviceTrack(const std::string& artist, const std::string& title, bool play)
    {
        const std::string manifest = m_run->folder().path("music.txt");
        test_support::writeBytes(manifest, "track\t7\t" + title + "\t" + artist + "\tAlbum\n");
        ASSERT_TRUE(host::MusicLibrary::setSource(manifest));
        host::MusicPlayer::device().setQueue({7});
        if (play)
            host::MusicPlayer::device().play();
    }
};
} // namespace pause_test
