// The states under the community client and the promotion catalogue in the launched game: the
// client or catalogue is opened on entering, the state waits while it is shown and the main menu
// is rebuilt once it has closed.
#include "CVavorivo.h"
#include "IVideoDriver.h"
#include "Menus/GSKivra.h"
#include "Menus/GSVur.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "Vur.h"

#include "support/MenuRun.h"

#include <algorithm>

namespace
{
using test_support::MenuGame;

class LaunchStatesTest : public test_support::MenuRun
{
protected:
    //! The client's packs are in the bundle, so that its back button has its picture and size.
    static void SetUpTestSuite() { GenerateBundle(" --only client"); }

    //! Frames until the main menu is up again after the loading state.
    void ExpectMainMenuRebuilt()
    {
        FramesUntil([this] { return OnTop("GSMainMenu"); }, 40);
        EXPECT_EQ((std::vector<std::string>{"GSMainMenu"}), m_game->Stack());
        EXPECT_TRUE(MenuServices::m_init);
    }

    bool Black()
    {
        const test_support::Picture screen = Capture();
        return !screen.rgb.empty() &&
               std::all_of(screen.rgb.begin(), screen.rgb.end(), [](uint8_t value) { return value == 0; });
    }
};

// The client's back button (12, 251, 62 x 65 on the landscape screen) in view points with the home
// button on the right, as the game runs: landscape (40, 280).
const char* const kOnClientBack = " 40 40\n";

TEST_F(LaunchStatesTest, ClientClosedInItsFirstFrameStillGivesItsStateOneUpdate)
{
    MenuGame& game = LaunchTo(GS_KIVRA, "GSKivra");
    ASSERT_NE(nullptr, game.GetKivra());
    game.GetKivra()->TerminateGame();
    Frame();
    ASSERT_EQ(nullptr, game.GetKivra()) << "closed in its first frame";
    // That frame painted the client instead of updating the game.
    EXPECT_TRUE(OnTop("GSKivra"));
    Frame();
    ASSERT_TRUE(OnTop("GSLoadMenu"));
    EXPECT_EQ(GS_MAIN_MENU, dynamic_cast<GSLoadMenu*>(game.Top())->m_target);
    ExpectMainMenuRebuilt();
}

TEST_F(LaunchStatesTest, BackInTheClientReturnsToARebuiltMainMenu)
{
    MenuGame& game = LaunchTo(GS_KIVRA, "GSKivra");
    ASSERT_NE(nullptr, game.GetKivra());
    // (The script's times run within one run of frames.)
    m_run->run(14, std::string("100 touch 0 began") + kOnClientBack + "300 touch 0 ended" + kOnClientBack);
    EXPECT_EQ(nullptr, game.GetKivra());
    ExpectMainMenuRebuilt();
}

TEST_F(LaunchStatesTest, CatalogueStateCountsOnlyAfterTheCatalogueClosedAndShowsBlack)
{
    MenuGame& game = LaunchTo(GS_VUR, "GSVur");
    Vur* catalogue = game.GetVur();
    ASSERT_NE(nullptr, catalogue);
    GSVur* state = dynamic_cast<GSVur*>(game.Top());
    Frame(20);
    EXPECT_EQ(catalogue, game.GetVur());
    EXPECT_EQ(0, state->m_closedUpdates);

    catalogue->setState(VUR_STATE_CLOSING);
    FramesUntil([&game] { return game.GetVur() == nullptr; }, 10);
    ASSERT_EQ(nullptr, game.GetVur());
    EXPECT_EQ(0, state->m_closedUpdates);

    for (int update = 1; update <= GSVur::kBlackUpdates; ++update)
    {
        Frame();
        ASSERT_TRUE(OnTop("GSVur")) << "update " << update;
        EXPECT_EQ(update, state->m_closedUpdates);
        if (update == 1 || update == GSVur::kBlackUpdates)
        {
            EXPECT_TRUE(Black()) << "update " << update;
        }
    }
    Frame();
    EXPECT_TRUE(OnTop("GSLoadMenu")) << "the 61st update leaves";
    ExpectMainMenuRebuilt();
}
} // namespace
