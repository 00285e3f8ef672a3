// The launched game brought to the fishing diary and the fishing guide, over a bundle with the
// menus' content, the font sheets of every language, the portraits and the species pictures.
// The screens keep the texts of their last frame; the helpers read them by place.
#pragma once

#include "ASprite.h"
#include "GameStates/GSGame.h"
#include "HUD/HUDSupport.h"
#include "Menus/GSFishingDiary.h"
#include "Menus/GSFishingGuide.h"
#include "Progress/Statistics.h"
#include "RedirectLinks.h"

#include "host/Record.h"

#include "support/GeneratedBundle.h"
#include "support/MenuRun.h"

#include <string>
#include <vector>

namespace book_test
{
using test_support::MenuGame;

//! UTF-8 of a wide text, for messages and comparisons.
inline std::string Narrow(const irr::core::stringw& text)
{
    return WideToUtf8(text);
}

class BookRun : public test_support::MenuRun
{
protected:
    static void SetUpTestSuite()
    {
        s_bundle = new test_support::TempFolder();
        std::string sprites = "85,86,87,109,145";
        for (int id = 5; id <= 31; ++id)
            sprites += "," + std::to_string(id);
        for (int id = 32; id <= 50; ++id)
            sprites += "," + std::to_string(id);
        for (int id = 90; id <= 126; ++id)
            if (id < 105 || id > 111)
                sprites += "," + std::to_string(id);
        s_generated = test_support::GenerateBundle(ANGLECREST_CONTENT_GENERATOR, s_bundle->root(),
                                                   test_support::MenuBackgroundContent(sprites) +
                                                       " --only textures:splash1.png,white.png --only strings");
    }

    //! A text of the current language, replaced until the language changes.
    void SetString(int id, const irr::core::stringw& text)
    {
        struct Access : MenuGame
        {
            using MenuGame::m_strings;
        };
        (m_game->*(&Access::m_strings)).at(static_cast<size_t>(id)) = text;
    }
    std::string String(int id) { return Narrow(m_game->GetString(id)); }

    GSFishingDiary* Diary() { return CSingleton<GSFishingDiary>::s_instance; }
    GSFishingGuide* Guide() { return CSingleton<GSFishingGuide>::s_instance; }

    //! The text drawn at (x, y) in the last frame, "<none>" when nothing was.
    static std::string TextAt(const DrawnTexts& texts, int x, int y)
    {
        for (const DrawnText& t : texts)
            if (t.x == x && t.y == y)
                return Narrow(t.text);
        return "<none>";
    }
    static int Count(const DrawnTexts& texts, const std::string& text)
    {
        int n = 0;
        for (const DrawnText& t : texts)
            n += Narrow(t.text) == text ? 1 : 0;
        return n;
    }

    int FrameHeight(int sprite, int frame)
    {
        int width = 0;
        int height = 0;
        HUDSupport::FrameSize(m_game->GetLoadedSprite(sprite), frame, width, height);
        return height;
    }
    int FrameWidth(int sprite, int frame)
    {
        int width = 0;
        int height = 0;
        HUDSupport::FrameSize(m_game->GetLoadedSprite(sprite), frame, width, height);
        return width;
    }

    //! A loaded trip under the title screen: the play state with a visible pause button, the game
    //! paused and the idle timer on, as when a screen is opened from play.
    GSGame* StartTrip()
    {
        GSGame* play = new GSGame();
        CSingletonFast<GSGame>::s_instance = play;
        if (!CSingletonFast<HUD>::s_instance)
            CSingletonFast<HUD>::s_instance = new HUD();
        play->m_pauseButton = CSingletonFast<HUD>::s_instance->AddButton(irr::core::rect<int>(0, 0, 20, 20), nullptr, 0,
                                                                         0, -1, -1, nullptr, 0, 0, 255, 0, 0);
        m_game->m_paused = true;
        host::Record::setIdleTimerDisabled(false);
        return play;
    }
    //! Back from a screen over the trip: play runs on with the idle timer off.
    void ExpectBackInPlay(GSGame* play)
    {
        EXPECT_EQ(std::vector<std::string>{"GSSplash"}, m_game->Stack());
        EXPECT_FALSE(m_game->m_paused);
        EXPECT_TRUE(host::Record::idleTimerDisabled());
        CSingletonFast<HUD>::s_instance->RemoveButton(play->m_pauseButton);
        play->m_pauseButton = nullptr;
    }

    //! The button released, as the HUD reports it, then one frame.
    void Release(HUD::Button* button)
    {
        ASSERT_NE(nullptr, button);
        button->m_clicked = true;
        Frame();
    }

    //! The guide opened from the world map, every species met, after its first frame.
    GSFishingGuide& OpenGuideAllMet()
    {
        LaunchTo(GS_WORLD_MAP, "GSWorldMap");
        for (uint8_t& met : Statistics::GetInstance()->m_speciesMet)
            met = 1;
        m_game->PushState(CSingleton<GSFishingGuide>::GetInstance());
        Frame();
        return *Guide();
    }
};
} // namespace book_test
