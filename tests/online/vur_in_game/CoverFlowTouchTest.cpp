// The cover flow under the player's fingers, sent through the program's own dispatch: the touches
// that land on the cover flow pass the pages' views and reach the catalogue, which drags its row,
// brings a side cover to the middle and opens the middle cover's page; the overlay's buttons keep
// theirs.
#include "CatalogueInGame.h"

#include "GameInformationViewController.h"
#include "WhatsNewViewController.h"

#include "host/ViewRoot.h"

namespace vur_in_game
{

TEST_F(CatalogueInGame, FingersDragTheCoversAndOpenTheMiddleOnesPage)
{
    Vur* root = openCatalogue();
    ASSERT_NE(nullptr, root);
    // The first tab: two covers, the first in the middle, the second to its right.
    ASSERT_EQ(VUR_PAGE_COVER1, root->GetCurrentPageId());
    ASSERT_EQ(2, root->GetGameListCount());
    ASSERT_EQ(0, root->GetSelectedCover(1));
    WhatsNewViewController* page = root->GetCoverPage(1);
    ASSERT_TRUE(page->shouldRender());

    // Dragged left by 30 points over the covers: the right cover comes to the middle and the row
    // glides there.
    m_run.run(30, "0 touch 0 began 160 390\n"
                  "30 touch 0 moved 130 390\n"
                  "60 touch 0 ended 130 390\n");
    EXPECT_EQ(1, root->GetSelectedCover(1));
    EXPECT_NEAR(0.0f, root->GetCoverX(1), 10.0f);
    EXPECT_NEAR(-120.0f, root->GetCoverX(0), 10.0f);
    EXPECT_EQ(VUR_STATE_BROWSING, root->GetState());

    // A tap on the cover now to the left brings it back.
    m_run.run(30, "0 touch 0 began 100 390\n"
                  "50 touch 0 ended 100 390\n");
    EXPECT_EQ(0, root->GetSelectedCover(1));
    EXPECT_NEAR(0.0f, root->GetCoverX(0), 10.0f);

    // A double tap on the middle cover opens nothing; a single one, pressed and released within
    // one frame, opens its game's page on the page's stack.
    m_run.run(5, "0 touch 0 began 160 390 2\n"
                 "40 touch 0 ended 160 390\n");
    EXPECT_TRUE(page->shouldRender());
    m_run.run(20, "0 touch 0 began 160 390\n"
                  "0 touch 0 ended 160 390\n");
    EXPECT_FALSE(page->shouldRender()) << "the game's page is over the cover flow";
    EXPECT_NE(nullptr, dynamic_cast<GameInformationViewController*>(page->top()));
    EXPECT_EQ(device_test::EventLog{}, gameTouches()) << "no touch reaches the game";
}

TEST_F(CatalogueInGame, TheOverlaysButtonsKeepTheirTouches)
{
    Vur* root = openCatalogue();
    ASSERT_NE(nullptr, root);
    // A tap in the lower right corner is the tap code's first digit; the video button over the
    // cover flow then takes its press (the link fails without a network and says so), and the
    // catalogue's own handler, which would have started the code over, hears nothing of it.
    m_run.run(5, "0 touch 0 began 300 420\n"
                 "50 touch 0 ended 300 420\n");
    ASSERT_EQ(1, root->GetTapCodePosition());
    m_run.run(5, "0 touch 0 began 90 291\n"
                 "50 touch 0 ended 90 291\n");
    EXPECT_EQ(1u, host::Record::count("alert"));
    EXPECT_EQ(1, root->GetTapCodePosition());
    EXPECT_EQ(0, root->GetSelectedCover(1));
}

} // namespace vur_in_game
