// The tackle shop in the launched game, pushed over the world map, over a bundle with the menu
// background, the shop's sprites and every tackle model.
#pragma once

#include "Actors/Gear.h"
#include "Menus/GSTackle.h"

#include "support/GeneratedBundle.h"
#include "support/MenuRun.h"

namespace tackle_test
{
using test_support::MenuGame;

class TackleRun : public test_support::MenuRun
{
protected:
    static void SetUpTestSuite()
    {
        s_bundle = new test_support::TempFolder();
        s_generated = test_support::GenerateBundle(ANGLECREST_CONTENT_GENERATOR, s_bundle->root(),
                                                   test_support::MenuBackgroundContent("109,145", true) +
                                                       " --only textures:splash1.png,white.png --only strings");
    }

    void TearDown() override
    {
        MenuRun::TearDown();
        // The equipment outlives the game; the next test starts from its own progress.
        delete CSingleton<Gear>::s_instance;
        CSingleton<Gear>::s_instance = nullptr;
    }

    //! Launches with a progress the setup may change, opens the world map and pushes the shop.
    template <class Setup> GSTackle& Open(Setup setup)
    {
        Launch();
        ProgressData* progress = ProgressData::GetInstance();
        progress->SetTutorialComplete(true);
        setup(*progress);
        LoadTo(GS_WORLD_MAP, "GSWorldMap");
        m_game->PushState(new GSTackle());
        Frame();
        return *Shop();
    }
    GSTackle& Open()
    {
        return Open([](ProgressData&) {});
    }

    GSTackle* Shop() { return dynamic_cast<GSTackle*>(m_game->Top()); }

    void TapButton(const HUD::Button* button)
    {
        ASSERT_NE(nullptr, button);
        const irr::core::position2di centre = button->m_rect.getCenter();
        Tap(centre.X, centre.Y);
    }

    //! Chooses the category on the overview and runs frames until its screen is up.
    void EnterCategory(int category)
    {
        TapButton(Shop()->m_categoryButtons[static_cast<irr::u32>(category)]);
        FramesUntil([this, category] { return Shop()->m_category == category; }, 40);
        ASSERT_EQ(category, Shop()->m_category);
    }

    //! Runs out the purchase guard of the category just entered (or of the last purchase).
    void PassGuard() { Frame(GSTackle::kBuyGuardUpdates + 1); }

    //! Whether the button is shown (visible and enabled).
    static bool Shown(const HUD::Button* button) { return button->m_visible && button->m_enabled; }
};
} // namespace tackle_test
