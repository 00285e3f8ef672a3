// The main menu in the launched game: its buttons coming in one after another, where each leads,
// the hidden corner sequence, and the shared button animation and fade it uses.
#include "ASprite.h"
#include "CVavorivo.h"
#include "IVideoDriver.h"
#include "GameStates/GSGame.h"
#include "Menus/GSMainMenu.h"
#include "Menus/GSOptionsMenu.h"
#include "Menus/MenuServices.h"
#include "support/StandInCalls.h"

#include "support/MenuRun.h"

namespace
{
using test_support::MenuGame;

// Every helper reads the menu through Menu(), which casts the top state, so each helper must be
// called while GSMainMenu is on top of the stack.
class MainMenuTest : public test_support::MenuRun
{
protected:
    MenuGame& Enter() { return LaunchTo(GS_MAIN_MENU, "GSMainMenu"); }

    GSMainMenu* Menu() { return dynamic_cast<GSMainMenu*>(m_game->Top()); }

    // A button counts as shown only when it is both visible and enabled, because the appearance
    // animation hides and reveals both flags together.
    bool Shown(int button) { return Menu()->m_buttons[button]->m_visible && Menu()->m_buttons[button]->m_enabled; }

    //! Frames until all five buttons are usable.
    void AllButtonsIn()
    {
        // Waits for the options button because the ordering test finds options, info and catalogue
        // becoming usable in the same frame, after play and community; once options is shown, all
        // five should be, which the catalogue check confirms.
        FramesUntil([this] { return Shown(GSMainMenu::BUTTON_OPTIONS); }, 200);
        ASSERT_TRUE(Shown(GSMainMenu::BUTTON_CATALOGUE));
    }

    void TapButton(int button)
    {
        const irr::core::position2di centre = Menu()->m_buttons[button]->m_rect.getCenter();
        Tap(centre.X, centre.Y);
    }

    //! A point of the corner the hidden sequence expects at step, on no button.
    irr::core::position2di CornerPoint(int step)
    {
        // These values are the centres and edges of the four corner squares, 0–100 and 380–480
        // across by 0–100 and 220–320 down. The centre comes first so that a point away from the
        // buttons is tried early.
        for (int x : {50, 0, 100, 380, 430, 480})
            for (int y : {50, 0, 100, 220, 270, 320})
            {
                bool onButton = false;
                // Points on a button are skipped because a tap there goes to the button alone and
                // does not advance the hidden sequence.
                for (HUD::Button* button : Menu()->m_buttons)
                    onButton = onButton || button->Contains(irr::core::position2di(x, y));
                if (!onButton && GSMainMenu::InCheatCorner(step, x, y))
                    return irr::core::position2di(x, y);
            }
        // If every candidate lies on a button, the failure is recorded without stopping the test,
        // and the point returned is outside all the candidates.
        ADD_FAILURE() << "no free point in the corner of step " << step;
        return irr::core::position2di(-1, -1);
    }

    void TapCorner(int step)
    {
        const irr::core::position2di point = CornerPoint(step);
        Tap(point.X, point.Y);
    }
};

// Runs twice: once on entry and once after the options screen is pushed and popped. Both runs must
// show the same order, starting from all buttons hidden.
TEST_F(MainMenuTest, ButtonsComeInOneAfterAnotherAndAgainAfterAPushedScreen)
{
    MenuGame& game = Enter();
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass == 0 ? "entered" : "resumed");
        for (int i = 0; i < GSMainMenu::BUTTON_COUNT; ++i)
            EXPECT_FALSE(Menu()->m_buttons[i]->m_visible || Menu()->m_buttons[i]->m_enabled) << "button " << i;

        // The frame at which each button became usable.
        int at[GSMainMenu::BUTTON_COUNT] = {-1, -1, -1, -1, -1};
        // Stops once catalogue, the last button, is usable, or after 200 frames. A button that
        // never appears keeps -1, which fails the checks below.
        for (int frame = 1; frame <= 200 && at[GSMainMenu::BUTTON_CATALOGUE] < 0; ++frame)
        {
            Frame();
            for (int i = 0; i < GSMainMenu::BUTTON_COUNT; ++i)
                if (at[i] < 0 && Shown(i))
                    at[i] = frame;
        }
        EXPECT_LT(0, at[GSMainMenu::BUTTON_PLAY]);
        EXPECT_LT(at[GSMainMenu::BUTTON_PLAY], at[GSMainMenu::BUTTON_COMMUNITY]);
        EXPECT_LT(at[GSMainMenu::BUTTON_COMMUNITY], at[GSMainMenu::BUTTON_OPTIONS]);
        // Options, info and catalogue are revealed in one frame.
        EXPECT_EQ(at[GSMainMenu::BUTTON_OPTIONS], at[GSMainMenu::BUTTON_INFO]);
        EXPECT_EQ(at[GSMainMenu::BUTTON_OPTIONS], at[GSMainMenu::BUTTON_CATALOGUE]);

        TapButton(GSMainMenu::BUTTON_OPTIONS);
        ASSERT_EQ((std::vector<std::string>{"GSMainMenu", "GSOptionsMenu"}), game.Stack());
        // Options opened from the main menu is not the in-game options screen.
        EXPECT_FALSE(dynamic_cast<GSOptionsMenu*>(game.Top())->m_inGame);
        // Popping resumes the main menu, and the next pass expects every button hidden again, so
        // resuming restarts the appearance sequence.
        game.PopState();
    }
    // Checks that music 33 was requested at least once across both passes.
    EXPECT_LT(0, game.Count("PlayMusic 33"));
}

TEST_F(MainMenuTest, PlayLeadsToTheMapWithAProfileElseToTheAnglerChoice)
{
    struct Case
    {
        bool profile;
        bool newGame;
        const char* pushed;
    };
    // Only a created profile with no new-game request goes to the world map. Each other
    // combination leads to the character menu.
    const Case cases[] = {{false, false, "GSCharacterMenu"},
                          {true, false, "GSWorldMap"},
                          {true, true, "GSCharacterMenu"},
                          {false, true, "GSCharacterMenu"}};
    MenuGame& game = Enter();
    ProgressData* progress = ProgressData::GetInstance();
    progress->SetTutorialComplete(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("profile ") + (c.profile ? "yes" : "no") + ", new game " + (c.newGame ? "yes" : "no"));
        progress->m_profileCreated = c.profile;
        progress->m_newGameRequested = c.newGame;
        // Needed on every case, because each pop restarts the button appearance.
        AllButtonsIn();
        TapButton(GSMainMenu::BUTTON_PLAY);
        EXPECT_EQ((std::vector<std::string>{"GSMainMenu", c.pushed}), game.Stack());
        game.PopState();
    }
}

// A progress file found damaged at start was kept aside and a new game began: on the way to the
// angler choice an alert says so and where the copy is, once.
TEST_F(MainMenuTest, PlayAfterADamagedProgressFileTellsWhereItsCopyIs)
{
    const std::string documents = m_run->documents();
    // Written before launch so that startup finds bytes that are not a progress file.
    test_support::writeBytes(documents + "/progress.dat", "not a progress file");
    MenuGame& game = Enter();
    // Earlier alerts may already be recorded, so only the increase is checked.
    const size_t alerts = host::Record::entries("alert").size();
    AllButtonsIn();
    TapButton(GSMainMenu::BUTTON_PLAY);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSCharacterMenu"}), game.Stack());
    const std::vector<host::RecordEntry> shown = host::Record::entries("alert");
    ASSERT_EQ(alerts + 1, shown.size());
    EXPECT_EQ("|Your saved progress could not be read, so a new angler starts. A copy of it is kept in the file " +
                  documents + "/progress.dat.damaged|OK",
              shown.back().detail);
    // The kept copy holds exactly the bytes that were damaged.
    EXPECT_EQ("not a progress file", test_support::readBytes(documents + "/progress.dat.damaged"));
    TapAlertButton(); // where the window shows it

    game.PopState();
    AllButtonsIn();
    TapButton(GSMainMenu::BUTTON_PLAY);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSCharacterMenu"}), game.Stack());
    // A second Play after the pop raises no new alert.
    EXPECT_EQ(alerts + 1, host::Record::entries("alert").size()) << "told once";
}

TEST_F(MainMenuTest, InfoPushesItsScreenAndCatalogueAndCommunityReplaceTheStack)
{
    struct Case
    {
        int button;
        std::vector<std::string> stack;
        int target;
    };
    // Info pushes over the menu and its case uses -1 as "no target". Catalogue and community leave
    // only a GSLoadMenu, whose target is checked.
    const Case cases[] = {{GSMainMenu::BUTTON_INFO, {"GSMainMenu", "GSInfoMenu"}, -1},
                          {GSMainMenu::BUTTON_CATALOGUE, {"GSLoadMenu"}, GS_VUR},
                          {GSMainMenu::BUTTON_COMMUNITY, {"GSLoadMenu"}, GS_KIVRA}};
    MenuGame& game = Enter();
    for (const Case& c : cases)
    {
        SCOPED_TRACE("button " + std::to_string(c.button));
        // A replacing case removes the main menu, so it is loaded again through GSLoadMenu,
        // allowing up to 20 frames.
        if (!OnTop("GSMainMenu"))
        {
            game.SetState(new GSLoadMenu(GS_MAIN_MENU));
            FramesUntil([this] { return OnTop("GSMainMenu"); }, 20);
        }
        game.calls.clear();
        AllButtonsIn();
        TapButton(c.button);
        EXPECT_EQ(c.stack, game.Stack());
        if (c.target >= 0)
        {
            EXPECT_EQ(c.target, dynamic_cast<GSLoadMenu*>(game.Top())->m_target);
        }
        else
        {
            // Only the pushing case needs a pop to get back to the menu.
            game.PopState();
        }
    }
}

TEST_F(MainMenuTest, CornerSquaresIncludeTheirEdgesAndGoRoundTheScreen)
{
    struct Case
    {
        int step, x, y;
        bool inside;
    };
    // Each square includes its edges: at step 0, 100 is in and 101 is out; at step 1, 380 is in
    // and 379 is out. The squares go clockwise from the top left (top left, top right, bottom
    // right, bottom left) and repeat every four steps. So step 4 is the top left again, and step
    // 11, with 11 mod 4 = 3, is the bottom left.
    const Case cases[] = {{0, 0, 0, true},      {0, 100, 100, true},  {0, 101, 50, false}, {0, 50, 101, false},
                          {1, 380, 0, true},    {1, 379, 0, false},   {1, 480, 100, true}, {2, 480, 320, true},
                          {2, 380, 220, true},  {2, 380, 219, false}, {3, 0, 220, true},   {3, 100, 320, true},
                          {3, 101, 320, false}, {4, 10, 10, true},    {11, 10, 300, true}, {11, 400, 300, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, GSMainMenu::InCheatCorner(c.step, c.x, c.y))
            << "step " << c.step << " at " << c.x << ", " << c.y;
}

TEST_F(MainMenuTest, TwelveCornerTapsToggleTheCheatsAndAWrongOneStartsAgain)
{
    MenuGame& game = Enter();
    for (bool expected : {true, false})
    {
        // The first round of kCheatTaps taps turns cheats on and the second turns them off. After
        // each complete round the step returns to 0.
        for (int step = 0; step < GSMainMenu::kCheatTaps; ++step)
        {
            // The flag must not change before the last tap of a round.
            EXPECT_FALSE(GSGame::m_cheatEnable == expected) << "step " << step;
            TapCorner(step);
        }
        EXPECT_EQ(expected, GSGame::m_cheatEnable);
        EXPECT_EQ(0, GSGame::m_cheatUnlockStep);
    }

    // A wrong corner in the middle starts the sequence again.
    for (int step = 0; step < 5; ++step)
        TapCorner(step);
    EXPECT_EQ(5, GSGame::m_cheatUnlockStep);
    // Step 5 expects the top-right corner (5 mod 4 = 1), so the top-left tap is wrong. The step
    // resets to 0 rather than counting this tap as a new step 0.
    TapCorner(0);
    EXPECT_EQ(0, GSGame::m_cheatUnlockStep);

    // A tap that clicks a button is the button's only.
    TapCorner(0);
    AllButtonsIn();
    TapButton(GSMainMenu::BUTTON_OPTIONS);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSOptionsMenu"}), game.Stack());
    // The corner tap made the step 1, and the button tap left it unchanged.
    EXPECT_EQ(1, GSGame::m_cheatUnlockStep);
    game.PopState();
    // Still off, because the two full rounds toggled the cheats on and then off.
    EXPECT_FALSE(GSGame::m_cheatEnable);
}

// The shared appearance animation: a button appears once its sprite's animation reached the last
// frame, which is then rewound for the next one.
TEST_F(MainMenuTest, ButtonAnimationRevealsAtTheLastFrameAndNothingPastTheCount)
{
    MenuGame& game = Enter();
    ASprite* sprite = game.GetLoadedSprite(84);
    ASSERT_NE(nullptr, sprite);
    ASSERT_FALSE(sprite->m_anims.empty());
    ASprite::Anim& animation = sprite->m_anims[0];
    const int frames = animation.aframeCount;
    ASSERT_GT(frames, 1);

    // Both buttons share sprite 84, so they share its animation 0 and its frame counter.
    HUD::Button a;
    HUD::Button b;
    a.m_sprite = b.m_sprite = sprite;
    HUD::Button* buttons[] = {&a, &b};

    // A count of 0 hides nothing and reveals nothing.
    MenuServices::InitButtonsAnim(0, buttons);
    animation.current = frames - 1;
    MenuServices::UpdateButtons(0, buttons);
    EXPECT_TRUE(a.m_visible && a.m_enabled);
    EXPECT_EQ(frames - 1, animation.current);

    MenuServices::InitButtonsAnim(2, buttons);
    EXPECT_FALSE(a.m_visible || a.m_enabled || b.m_visible || b.m_enabled);
    animation.current = frames - 2;
    MenuServices::UpdateButtons(2, buttons);
    EXPECT_FALSE(a.m_visible);
    // Reaching the last frame reveals the button at m_startShowButtonsIndex (0), advances the
    // index to 1 and rewinds the animation to frame 0 for b.
    animation.current = frames - 1;
    MenuServices::UpdateButtons(2, buttons);
    EXPECT_TRUE(a.m_visible && a.m_enabled);
    EXPECT_FALSE(b.m_visible);
    EXPECT_EQ(0, animation.current);
    EXPECT_EQ(1, MenuServices::m_startShowButtonsIndex);

    // A one-frame animation reveals in the first update; past the count nothing moves.
    animation.aframeCount = 1;
    MenuServices::UpdateButtons(2, buttons);
    EXPECT_TRUE(b.m_visible && b.m_enabled);
    EXPECT_EQ(2, MenuServices::m_startShowButtonsIndex);
    MenuServices::UpdateButtons(2, buttons);
    EXPECT_EQ(2, MenuServices::m_startShowButtonsIndex);
    // Restored because the sprite is the game's own loaded one.
    animation.aframeCount = frames;
}

TEST_F(MainMenuTest, FadeIsDrawnAndStoredWithinItsRange)
{
    Enter();
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    // Each pair is a starting timer and the value it is stored as: anything below 0 becomes 0 and
    // anything above 255 becomes 255.
    const int cases[][2] = {{-5, 0}, {0, 0}, {128, 128}, {255, 255}, {300, 255}};
    for (const auto& c : cases)
    {
        MenuServices::m_fadeTimer = c[0];
        // DrawFade is called inside a 2D scene.
        driver->beginScene2D();
        MenuServices::DrawFade();
        driver->endScene2D();
        EXPECT_EQ(c[1], MenuServices::m_fadeTimer) << "from " << c[0];
    }
}

} // namespace

namespace
{
TEST_F(MainMenuTest, TheMenuWithAllItsButtonsMatchesTheReviewedPicture)
{
    Enter();
    // 60 frames are meant to give the buttons time to appear before the capture.
    Frame(60);
    ExpectReviewedPicture(Capture(), "main_menu");
}
} // namespace
