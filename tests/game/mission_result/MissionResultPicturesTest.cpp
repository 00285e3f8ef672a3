// The result screen's report and ranking pages as drawn against reviewed pictures: the catch's
// rows inside their panel, the ranking's texts readable on theirs with the player's row marked.
// With ANGLECREST_PLAY_PICTURES set, the drawn pictures are also written into that folder.
#include "game/mission_result/MissionResultRun.h"

#include "CVavorivo.h"
#include "GlobalServices.h"
#include "ISceneManager.h"
#include "ISceneNode.h"

namespace
{
using mission_result_test::MissionResultRun;

const std::string kFixtures = std::string(ANGLECREST_FIXTURES_DIR) + "/mission_result/";

class MissionResultPicturesTest : public MissionResultRun
{
protected:
    //! The pages' panels and icons as well.
    static void SetUpTestSuite() { GenerateSuiteBundle("1,110,139", " --only missions"); }

    //! The page over an empty world, its prompt still, against the reviewed picture.
    void ExpectDrawnAs(GSMissionFinished* screen, const std::string& name)
    {
        CVavorivo::s_scene->getRootSceneNode()->setVisible(false);
        screen->m_blinkAlpha = 255;
        screen->Render(m_game);
        // At most 0.1 % of the 480 x 320 pixels may differ by more than 2 %.
        const long differing = DifferingFromReviewed(name, kFixtures + name);
        EXPECT_GE(differing, 0) << "no picture to compare with";
        EXPECT_LE(differing, 480 * 320 / 1000) << name;
    }
};

TEST_F(MissionResultPicturesTest, TheReportOfAWonMission)
{
    LaunchInto(0, 0);
    Accept(kMoneyMission);
    GSMissionFinished* screen = Show(true, true, nullptr, false);
    ASSERT_EQ(screen->m_phase, GSMissionFinished::PHASE_REPORT);
    ExpectDrawnAs(screen, "report.png");
}

TEST_F(MissionResultPicturesTest, TheRankingOfATournament)
{
    LaunchInto(0, 0);
    ProgressData* progress = ProgressData::GetInstance();
    const wchar_t name[] = L"Sam";
    progress->m_nameLength = 3;
    for (int i = 0; i < 3; ++i)
        progress->m_name[i] = static_cast<uint16_t>(name[i]);
    Accept(kTournament);
    setRand(1);
    GSMissionFinished* screen = Show(false, false, nullptr, false);
    ASSERT_EQ(screen->m_phase, GSMissionFinished::PHASE_RANKING);
    ExpectDrawnAs(screen, "ranking.png");
}
} // namespace
