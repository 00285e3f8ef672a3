// The PDA's pages as the player sees them, against reviewed pictures: a new angler's empty list,
// an opened mail with its species picture and tackle notes, a tournament's status page with less
// than three minutes left and a mission's status page with one weight bound. While a trip waits
// for the accept sound nothing is drawn.
#include "PdaRun.h"

#include "CVavorivo.h"
#include "IVideoDriver.h"
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"
#include "Progress/ProgressData.h"
#include "support/StandInCalls.h"

#include "support/PictureCompare.h"
#include "support/PngFile.h"

#include <cstdlib>

namespace
{
const std::string kFixtures = std::string(ANGLECREST_FIXTURES_DIR) + "/pda/";

class PdaPictureTest : public pda_test::PdaRun
{
protected:
    //! Compares the frame with the reviewed picture; with ANGLECREST_PDA_PICTURES set, the frame
    //! is also written there for review.
    void ExpectPicture(const std::string& name)
    {
        const std::string shot = m_pictures.path(name);
        Capture(shot);
        if (const char* review = std::getenv("ANGLECREST_PDA_PICTURES"))
            Capture(std::string(review) + "/" + name);
        EXPECT_EQ(0, test_support::differingPixels(shot, kFixtures + name, "2%")) << name;
    }

    //! The mail of location 1's entry number, accepted while playing at the location's first spot;
    //! the progress, or null when it was not accepted.
    ProgressData* AcceptDuringPlay(int number)
    {
        Mails({{1, number}});
        ProgressData* progress = ProgressData::GetInstance();
        GSGame* play = new GSGame();
        CSingletonFast<GSGame>::s_instance = play;
        play->m_location = 1;
        play->m_spot = 0;
        // The lure families' icons and the finish button's icon come with the play state.
        m_game->SetSpriteNeeded(144, true);
        m_game->SetSpriteNeeded(109, true);
        return progress->AcceptMission(0, true) ? progress : nullptr;
    }

    test_support::TempFolder m_pictures;
};

TEST_F(PdaPictureTest, AnOpenedMailWithItsSpeciesAndMissingTackle)
{
    Launch();
    // A tournament of location 4 whose reward is the fourth rod, which a new player lacks.
    Mails({{1, 0}, {4, 9}});
    GSPDA& pda = OpenPda();
    Tap(pda.m_rowButtons[1]);
    FramesWhileOpening(200);
    Frame();
    Frame();
    ASSERT_TRUE(pda.m_needImprove);
    ExpectPicture("open_mail.png");
}

TEST_F(PdaPictureTest, ATournamentStatusPageWithUnderThreeMinutesLeft)
{
    Launch();
    ProgressData* progress = AcceptDuringPlay(2);
    ASSERT_NE(progress, nullptr);
    // Ten minutes of tournament, eight and a half gone as the play state's check last measured.
    progress->GetEntry(1, 2)->GetObjective(0)->m_elapsed = 510000;
    GSPDA& pda = OpenPda();
    ASSERT_EQ(GSPDA::PAGE_STATUS, pda.Page());
    ASSERT_LT(progress->GetEntry(1, 2)->getCountDown(), 180000);
    Frame();
    ExpectPicture("tournament_status.png");
}

TEST_F(PdaPictureTest, AMissionStatusPageWithOneWeightBound)
{
    Launch();
    ProgressData* progress = AcceptDuringPlay(0);
    ASSERT_NE(progress, nullptr);
    // Only an upper weight: one short line, its icon right after it, the lure line in its place.
    Objectives* objective = progress->GetEntry(1, 0)->GetObjective(0);
    objective->m_minLength = objective->m_maxLength = objective->m_minWeight = 0;
    objective->m_maxWeight = 5;
    GSPDA& pda = OpenPda();
    ASSERT_EQ(GSPDA::PAGE_STATUS, pda.Page());
    Frame();
    ExpectPicture("mission_status.png");
}

TEST_F(PdaPictureTest, ANewAnglersEmptyListSaysHowTheFirstMailComes)
{
    Launch();
    OpenPda();
    Frame();
    ExpectPicture("empty_list.png");
}

TEST_F(PdaPictureTest, NothingIsDrawnWhileTheTripWaitsForTheAcceptSound)
{
    pda_test::PdaGame& game = Launch();
    Mails({{1, 0}});
    GSPDA& pda = OpenPda();
    Tap(pda.m_rowButtons[0]);
    FramesWhileOpening(200);
    Frame();
    game.m_playingSound = GSPDA::kAcceptSound;
    Tap(pda.m_acceptButton);
    ASSERT_TRUE(pda.m_loadPending);
    // A colour put on the screen stays there.
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->setClearColor(irr::video::SColor(255, 10, 200, 30));
    driver->beginScene();
    driver->clearBuffers(3);
    driver->endScene();
    Frame();
    const std::string shot = m_pictures.path("pending.png");
    Capture(shot);
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(test_support::ReadPngRgb(shot, width, height, rgb));
    for (int i : {0, width * height / 2, width * height - 1})
        EXPECT_EQ((std::vector<uint8_t>{10, 200, 30}),
                  std::vector<uint8_t>(rgb.begin() + 3 * i, rgb.begin() + 3 * i + 3));
}
} // namespace
