// The pause menu's launched game: play at a spot with the menu's sounds generated, a game that keeps
// the music and cast-loop states headless runs cannot report, and helpers that open the menu and
// fill the device's music library.
#pragma once

#include "game/play/PlayRun.h"

#include "CMediaPlayer.h"
#include "Device.h"
#include "GameStates/GSIGM.h"
#include "iphone/AppController.h"

#include "host/DeviceFacts.h"
#include "host/MusicLibrary.h"
#include "host/MusicPlayer.h"
#include "support/LaunchedGame.h"

#include <string>

namespace pause_test
{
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
        PlayGame::PlayMusic(loop);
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
    int m_music = 2;
};

class PauseRun : public play_test::PlayRun
{
protected:
    //! The play bundle with the mission scripts and the menu's sounds.
    static void SetUpTestSuite()
    {
        PlayRun::SetUpTestSuite();
        s_generated =
            s_generated &&
            test_support::runCommand(std::string(ANGLECREST_CONTENT_GENERATOR) + " --out " + s_bundle->path("bundle") +
                                     " --only missions --only sounds:menu_back,menu_browse,menu_confirm,"
                                     "menu_pause,interface_tension > /dev/null") == 0;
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
        m_game = new PauseGame();
        CSingletonFast<AnglecrestGame>::s_instance = m_game;
        AppController::applicationDidFinishLaunching();
        ASSERT_TRUE(FramesUntilTop("GSSplash", 40));
        Travel(location, 0);
    }
    PauseGame* Game() const { return static_cast<PauseGame*>(m_game); }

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
