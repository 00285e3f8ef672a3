// The launched game, headless on the virtual clock, brought to the front-end screens: a bundle with
// the menus' sprites, fonts and strings (written by the content generator), the six map layers of
// the menu background, the sounds the screens ask for, and touches in landscape points.
// Header-only: only the game's test areas that define ANGLECREST_CONTENT_GENERATOR include it.
#pragma once

#include "AnglecrestGame.h"
#include "ApplicationShell.h"
#include "ISceneNode.h"
#include "CSingleton.h"
#include "GameStates/GSGame.h"
#include "GameStates/GSLoadMenu.h"
#include "Levels/CLevel.h"
#include "Menus/LocationMenu.h"
#include "Menus/MenuServices.h"
#include "Menus/GSFishingDiary.h"
#include "Menus/GSFishingGuide.h"
#include "support/StandInCalls.h"
#include "Progress/ProgressData.h"
#include "support/StandInCalls.h"
#include "TouchScreen/CControlManager.h"
#include "iphone/AppController.h"

#include "host/AlertView.h"
#include "host/DeviceFacts.h"
#include "host/Record.h"
#include "host/ViewRoot.h"
#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"

#include "support/GeneratedBundle.h"
#include "support/GameRun.h"
#include "support/ShownAlert.h"
#include "support/MenuBackgroundBundle.h"
#include "support/PictureCompare.h"
#include "support/PngFile.h"
#include "support/SpriteScreen.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace test_support
{

//! The game with the sound and music calls the screens make: "QueueSound 100", "PlaySound 36",
//! "PlayMusic 16", "StopMusic", "StopSound 100".
class MenuGame : public AnglecrestGame
{
public:
    void QueueSound(unsigned int id, int delayMs, bool loop, bool managed) override
    {
        calls.push_back("QueueSound " + std::to_string(id));
        AnglecrestGame::QueueSound(id, delayMs, loop, managed);
    }
    void PlaySound(unsigned int id, bool loop) override
    {
        calls.push_back("PlaySound " + std::to_string(id));
        AnglecrestGame::PlaySound(id, loop);
    }
    void PlayMusic(unsigned int index, bool loop) override
    {
        calls.push_back("PlayMusic " + std::to_string(index));
        AnglecrestGame::PlayMusic(index, loop);
    }
    using AnglecrestGame::PlayMusic;
    void StopMusic() override
    {
        calls.push_back("StopMusic");
        AnglecrestGame::StopMusic();
    }
    void StopSound(unsigned int id) override
    {
        calls.push_back("StopSound " + std::to_string(id));
        AnglecrestGame::StopSound(id);
    }
    //! Sound 100 counts as playing once queued, so that leaving stops it.
    int GetSoundStatus(unsigned int id) override { return Count("QueueSound " + std::to_string(id)) > 0 ? 0 : 2; }

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    std::vector<std::string> Stack() const
    {
        std::vector<std::string> names;
        for (const IState<IGame>* state : m_stateStack)
            names.push_back(state->m_name);
        return names;
    }
    //! The top state, null while the stack is empty.
    IState<IGame>* Top() { return m_stateStack.empty() ? nullptr : m_stateStack.back(); }

    std::vector<std::string> calls;
};

//! Whether map layer i shows its animated water.
inline bool WaterMapShown(int i)
{
    const LocationMenu* layer = MenuServices::m_locationMenu[i];
    return layer && layer->m_waterMapNode && layer->m_waterMapNode->isVisible();
}

class MenuRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { GenerateBundle(""); }
    //! Writes the suite's bundle, with further generator options (" --only client") when given.
    static void GenerateBundle(const std::string& extraOptions)
    {
        s_bundle = new TempFolder();
        s_generated = test_support::GenerateBundle(ANGLECREST_CONTENT_GENERATOR, s_bundle->root(),
                                                   MenuFrontEndContent(extraOptions));
    }
    static void TearDownTestSuite()
    {
        delete s_bundle;
        s_bundle = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_generated) << "the content generator failed";
        host::DeviceFacts::reset();
        host::DeviceFacts::setLanguage("en");
        StandInCalls().clear();
        m_run.reset(new GameRun());
        m_run->useBundle(s_bundle->root());
    }

    void TearDown() override
    {
        m_run.reset();
        m_game = nullptr;
        delete CSingleton<CLevel>::s_instance;
        delete CSingleton<GSFishingDiary>::s_instance;
        delete CSingleton<GSFishingGuide>::s_instance;
        delete CSingletonFast<GSGame>::s_instance;
        MenuServices::m_fadeTimer = 0;
        MenuServices::m_isFading = false;
        MenuServices::m_startShowButtonsIndex = 0;
        GSGame::m_cheatEnable = false;
        GSGame::m_cheatUnlockStep = 0;
        StandInCalls().clear();
        host::DeviceFacts::reset();
    }

    //! Ends this run and prepares a fresh one, for a table of cases that each need a new game.
    void Restart()
    {
        TearDown();
        SetUp();
    }

    //! Launches through the application delegate and runs the start-up to the title screen.
    MenuGame& Launch()
    {
        Device::s_instance = new Device();
        m_game = new MenuGame();
        CSingletonFast<AnglecrestGame>::s_instance = m_game;
        AppController::applicationDidFinishLaunching();
        for (int frame = 0; frame < 40 && !OnTop("GSSplash"); ++frame)
            Frame();
        EXPECT_TRUE(OnTop("GSSplash"));
        return *m_game;
    }

    //! Launches, then loads the menus as GSLoadMenu(target) does, until name is on top.
    MenuGame& LaunchTo(GAME_STATES target, const char* name)
    {
        Launch();
        return LoadTo(target, name);
    }

    //! Loads the menus as GSLoadMenu(target) does, until name is on top.
    MenuGame& LoadTo(GAME_STATES target, const char* name)
    {
        MenuGame& game = *m_game;
        game.SetState(new GSLoadMenu(target));
        for (int frame = 0; frame < 20 && !OnTop(name); ++frame)
            Frame();
        EXPECT_TRUE(OnTop(name)) << "top: " << (game.Top() ? game.Top()->m_name : "none");
        game.calls.clear();
        StandInCalls().clear();
        return game;
    }

    bool OnTop(const char* name) { return m_game && m_game->Top() && std::string(m_game->Top()->m_name) == name; }

    void Frame(int count = 1) { m_run->run(count); }

    //! Frames until the condition holds, at most limit; how many ran.
    template <class Condition> int FramesUntil(Condition condition, int limit)
    {
        int frames = 0;
        while (!condition() && frames < limit)
        {
            Frame();
            ++frames;
        }
        return frames;
    }

    // Touches of finger 0 in landscape points.
    void Down(int x, int y) { CControlManager::GetInstance()->OnTouchDown(x, y, &m_finger); }
    void Move(int x, int y) { CControlManager::GetInstance()->OnTouchMoved(x, y, &m_finger); }
    void Up() { CControlManager::GetInstance()->OnTouchUp(0, 0, &m_finger); }
    //! Down, a frame, up, a frame.
    void Tap(int x, int y)
    {
        Down(x, y);
        Frame();
        Up();
        Frame();
    }
    //! Down and up before the next frame, as a quick click at a window or a touchpad's tap comes.
    void QuickTap(int x, int y)
    {
        Down(x, y);
        Up();
        Frame();
    }

    //! A tap of the player's at a point of the window's view tree (the picture's points, in the
    //! orientation the window presents it in), handed on by the window as touches are: in the
    //! portrait view's points, turned from a landscape picture's.
    void WindowTap(float pictureX, float pictureY, int frames = 4)
    {
        int x = int(pictureX), y = int(pictureY);
        if (host::Record::pictureOrientation() == host::kOrientationLandscapeRight)
        {
            x = int(host::ViewRoot::bounds().height - pictureY);
            y = int(pictureX);
        }
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        m_run->run(frames, "0 touch 0 began " + at + "\n20 touch 0 ended " + at + "\n");
    }
    //! The alert drawn on top of the window, or null.
    static host::AlertView* ShownAlert() { return test_support::shownAlert(); }
    //! A tap on the shown alert's button i; false without an alert.
    bool TapAlertButton(int i = 0)
    {
        host::AlertView* alert = ShownAlert();
        if (!alert)
            return false;
        const host::Rect button = alert->buttonFrame(i);
        WindowTap(button.x + button.width / 2.0f, button.y + button.height / 2.0f);
        return true;
    }

    //! The frame's picture.
    Picture Capture()
    {
        host::ViewPicture frame;
        std::string error;
        EXPECT_TRUE(g_window->readPicture(frame, lastOrientation, &error)) << error;
        Picture screen;
        screen.width = frame.width;
        screen.height = frame.height;
        screen.rgb = frame.rgb;
        return screen;
    }

    //! Compares the frame with the reviewed picture tests/fixtures/menus/<name>.png (ImageMagick,
    //! fuzz 2 %). With ANGLECREST_WRITE_PICTURES set, writes the frame there instead, for review.
    void ExpectReviewedPicture(const Picture& screen, const std::string& name)
    {
        std::vector<uint8_t> rgba;
        for (size_t i = 0; i + 2 < screen.rgb.size(); i += 3)
            rgba.insert(rgba.end(), {screen.rgb[i], screen.rgb[i + 1], screen.rgb[i + 2], 255});
        const std::string reference = std::string(ANGLECREST_FIXTURES_DIR) + "/menus/" + name + ".png";
        if (std::getenv("ANGLECREST_WRITE_PICTURES"))
        {
            ASSERT_TRUE(WritePng(reference, screen.width, screen.height, rgba)) << reference;
            return;
        }
        const std::string frame = m_pictures.path(name + ".png");
        ASSERT_TRUE(WritePng(frame, screen.width, screen.height, rgba));
        EXPECT_EQ(0, differingPixels(frame, reference, "2%")) << name << ": " << frame << " against " << reference;
    }

    static TempFolder* s_bundle;
    static bool s_generated;
    std::unique_ptr<GameRun> m_run;
    MenuGame* m_game = nullptr;
    int m_finger = 0;
    TempFolder m_pictures;
};

inline TempFolder* MenuRun::s_bundle = nullptr;
inline bool MenuRun::s_generated = false;

} // namespace test_support
