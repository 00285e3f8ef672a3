// The erase-data confirmation over the options screen: cancel keeps everything, erase starts a new
// game on disk and in memory, and a failed write still leaves the game reset.
#include "Actors/Fish.h"
#include "Menus/GSMainMenu.h"
#include "Menus/GSNewGameEraseData.h"
#include "Menus/MenuServices.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"

#include "support/CapturedOutput.h"

#include "OptionsTest.h"

#include <sys/stat.h>

namespace
{
using options_test::OptionsRun;
using test_support::MenuGame;

// Builds on OptionsRun, whose EnterOptions gives the options screen over the main menu. The
// helpers save a played game, open the confirmation and tap buttons at the centres of their
// rectangles.
class EraseDataTest : public OptionsRun
{
protected:
    //! The options over the main menu, a played game saved, and the confirmation pushed with its
    //! buttons usable.
    MenuGame& EnterConfirmation()
    {
        MenuGame& game = EnterOptions();
        ProgressData* progress = ProgressData::GetInstance();
        // These flags are set so that the erase test can see m_profileCreated cleared and the
        // failed-write test can see m_newGameRequested set again.
        progress->m_profileCreated = 1;
        progress->m_newGameRequested = 0;
        // The saved game needs money other than a new game's, which the erase tests expect to be
        // 50.
        progress->AddMoney(700);
        progress->SetTutorialComplete(true);
        // Each save is checked so that the files under documents exist before erasing; the cancel
        // test asserts progress.dat, mission.dat and Anglecrest_save.data are present.
        EXPECT_TRUE(progress->SaveGameProgress(true));
        EXPECT_TRUE(progress->SaveCurrentMission(true));
        // Storing m_fish gives the livewell the single fish that cancel must keep and erase must
        // drop.
        Livewell::GetInstance()->StoreFishStats(&m_fish, true);
        EXPECT_TRUE(Livewell::GetInstance()->Save());

        const irr::core::position2di erase = Options()->m_eraseButton->m_rect.getCenter();
        // Tapping erase pushes the confirmation with its buttons not yet enabled; the first test
        // taps them in that window.
        Tap(erase.X, erase.Y);
        EXPECT_TRUE(OnTop("GSNewGameEraseData"));
        return game;
    }

    GSNewGameEraseData* Confirmation() { return dynamic_cast<GSNewGameEraseData*>(m_game->Top()); }

    void WaitForButtons()
    {
        // Polls up to 200 frames until cancel is enabled, then requires erase to be enabled in the
        // same frame.
        FramesUntil([this] { return Confirmation()->m_buttons[GSNewGameEraseData::BUTTON_CANCEL]->m_enabled; }, 200);
        ASSERT_TRUE(Confirmation()->m_buttons[GSNewGameEraseData::BUTTON_ERASE]->m_enabled);
    }

    void TapButton(int index)
    {
        const irr::core::position2di centre = Confirmation()->m_buttons[index]->m_rect.getCenter();
        Tap(centre.X, centre.Y);
    }

    //! Back from the options, then the main menu's play button once it is usable.
    void PlayFromTheMainMenu()
    {
        const irr::core::position2di back = Options()->m_backButton->m_rect.getCenter();
        Tap(back.X, back.Y);
        ASSERT_TRUE(OnTop("GSMainMenu"));
        GSMainMenu* menu = dynamic_cast<GSMainMenu*>(m_game->Top());
        FramesUntil([menu] { return menu->m_buttons[GSMainMenu::BUTTON_PLAY]->m_enabled; }, 200);
        const irr::core::position2di play = menu->m_buttons[GSMainMenu::BUTTON_PLAY]->m_rect.getCenter();
        Tap(play.X, play.Y);
    }

    // A default member initializer, so each test's fixture gets its own fish from MakeFish.
    Fish m_fish = MakeFish();

private:
    static Fish MakeFish()
    {
        Fish fish;
        // m_info points into the shared species table rather than owning a copy.
        fish.m_info = &Fish::FishSpecies[3];
        fish.m_weight = 4.5f;
        fish.m_length = 20.0f;
        return fish;
    }
};

TEST_F(EraseDataTest, ButtonsWorkOnlyOnceTheyHaveAppeared)
{
    EnterConfirmation();
    const int money = ProgressData::GetInstance()->GetMoney();
    // Tapped before they are enabled, neither button may close the confirmation or touch the
    // money.
    for (int index : {GSNewGameEraseData::BUTTON_ERASE, GSNewGameEraseData::BUTTON_CANCEL})
    {
        TapButton(index);
        EXPECT_TRUE(OnTop("GSNewGameEraseData")) << "button " << index;
    }
    EXPECT_EQ(money, ProgressData::GetInstance()->GetMoney()) << "nothing erased";
    WaitForButtons();
    TapButton(GSNewGameEraseData::BUTTON_CANCEL);
    EXPECT_TRUE(OnTop("GSOptionsMenu"));
}

TEST_F(EraseDataTest, CancelLeavesProgressLiveWellAndSettingsAsTheyWere)
{
    MenuGame& game = EnterConfirmation();
    const int money = ProgressData::GetInstance()->GetMoney();
    // This snapshot of the document files is compared again after three more frames, so a write
    // that is put off still shows.
    const std::map<std::string, std::string> before = DocumentFiles();
    ASSERT_TRUE(before.count("progress.dat") && before.count("mission.dat") && before.count("Anglecrest_save.data"));
    WaitForButtons();
    TapButton(GSNewGameEraseData::BUTTON_CANCEL);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSOptionsMenu"}), game.Stack());
    Frame(3);
    EXPECT_EQ(before, DocumentFiles());
    EXPECT_EQ(money, ProgressData::GetInstance()->GetMoney());
    EXPECT_EQ(1, Livewell::GetInstance()->GetFishCount(true));
    // The cancel tap records exactly one PlaySound 35.
    EXPECT_EQ(1, game.Count("PlaySound 35"));
}

TEST_F(EraseDataTest, EraseWritesANewGameAndTheNextPlayChoosesAnAngler)
{
    MenuGame& game = EnterConfirmation();
    WaitForButtons();
    TapButton(GSNewGameEraseData::BUTTON_ERASE);
    // Erasing leaves the options screen under the popped confirmation.
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSOptionsMenu"}), game.Stack()) << "only the confirmation goes";

    const std::string progress = test_support::readBytes(m_run->documents() + "/progress.dat");
    // The new game's progress.dat has a fixed size of 311 bytes.
    EXPECT_EQ(311u, progress.size());
    // A new game has no mission under way: "mission.dat" is the one cleared flag.
    EXPECT_EQ(std::string(1, '\0'), test_support::readBytes(m_run->documents() + "/mission.dat"));
    EXPECT_EQ(50, ProgressData::GetInstance()->GetMoney());
    EXPECT_EQ(0, Livewell::GetInstance()->GetFishCount(true));
    // The reset clears the profile flag; it is set again below to show the angler menu comes first
    // anyway.
    EXPECT_FALSE(ProgressData::GetInstance()->m_profileCreated);

    // Even with a profile the angler choice comes first.
    ProgressData::GetInstance()->m_profileCreated = 1;
    PlayFromTheMainMenu();
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSCharacterMenu"}), game.Stack());
}

TEST_F(EraseDataTest, AFailedWriteIsLoggedAndTheGameIsResetAllTheSame)
{
    MenuGame& game = EnterConfirmation();
    const std::string before = test_support::readBytes(m_run->documents() + "/progress.dat");
    // A folder where the new file is written first: the old file stays.
    ASSERT_EQ(0, mkdir((m_run->documents() + "/progress.dat.tmp").c_str(), 0700));
    WaitForButtons();
    // The log lives under m_pictures, outside the documents folder whose files the erase rewrites.
    const std::string log = m_pictures.path("log.txt");
    {
        // Output goes to the log only while this object lives, so the block closes before the log
        // is read.
        test_support::CapturedOutput captured(log);
        TapButton(GSNewGameEraseData::BUTTON_ERASE);
    }
    const std::string printed = test_support::readBytes(log);
    EXPECT_NE(std::string::npos, printed.find("Cannot save progress.dat")) << printed;
    EXPECT_NE(std::string::npos, printed.find("GSNewGameEraseData")) << printed;
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSOptionsMenu"}), game.Stack());
    // The blocked temporary file leaves the earlier progress.dat byte for byte.
    EXPECT_EQ(before, test_support::readBytes(m_run->documents() + "/progress.dat"));
    EXPECT_EQ(50, ProgressData::GetInstance()->GetMoney());
    EXPECT_EQ(0, Livewell::GetInstance()->GetFishCount(true));
    // The request for a new game is raised even though the save failed, alongside the reset money
    // and livewell.
    EXPECT_TRUE(ProgressData::GetInstance()->m_newGameRequested);
}
} // namespace
