// A save that fails (a full disc, a save folder that takes no file): the old file stays whole, the
// player is told once for the whole failing spell, and the progress kept in memory is written at
// the next chance, by the next save that goes through or by the game's retry a few seconds on.
#include "Progress/GameSettings.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"
#include "SafeSave.h"
#include "GameStates/GameState.h"

#include "ProgressTestSupport.h"
#include "support/TrophyTable.h"

#include "host/Record.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace save_failure_test
{

//! A state that does nothing, so that the game's frames run.
class Idle : public GameState
{
public:
    Idle() : GameState("Idle") {}
    void OnEnter(IGame*, unsigned int) override {}
    void OnExit(IGame*) override {}
    void OnSuspend(IGame*, unsigned int) override {}
    void OnResume(IGame*, unsigned int) override {}
    void Update(IGame*, unsigned int) override {}
    void Render(IGame*) override {}
};

//! The ways a save can fail, each undone by Mend.
enum class Fault
{
    FullDisc,       //!< files may not grow past a few bytes: the progress cannot be written whole
    NoFolder,       //!< a plain file stands where the save folder was
    ReadOnlyFolder, //!< the folder takes no new file (not for root, whom modes do not stop)
};

class SaveFailureTest : public progress_test::GameFixture
{
protected:
    void SetUp() override
    {
        m_game->SetString(896, L"Not saved: free some space in #");
        m_game->SetString(696, L"OK");
        m_game->PushState(new Idle());
        m_progress->ResetProgress();
        test_support::useCurrentDocumentsForClientSaves();
    }
    void TearDown() override { Mend(); }

    std::string Documents() const { return m_folder.path("Documents"); }
    std::string ProgressBytes() const { return test_support::readBytes(Documents() + "/progress.dat"); }
    size_t Alerts() const { return host::Record::entries("alert").size(); }

    //! The game's frames for that long.
    void Play(unsigned int ms)
    {
        for (unsigned int t = 0; t < ms; t += 100)
            m_game->Update(100);
    }

    void Break(Fault fault)
    {
        m_fault = fault;
        switch (fault)
        {
        case Fault::FullDisc:
        {
            // A write past the limit fails with EFBIG instead of raising SIGXFSZ.
            m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &m_oldLimit);
            rlimit limit = m_oldLimit;
            limit.rlim_cur = 100; // the mission file (one byte) fits, the progress (311) does not
            ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
            break;
        }
        case Fault::NoFolder:
            ASSERT_EQ(0, std::rename(Documents().c_str(), (Documents() + ".away").c_str()));
            test_support::writeBytes(Documents(), "not a folder");
            break;
        case Fault::ReadOnlyFolder:
            ASSERT_EQ(0, chmod(Documents().c_str(), 0555));
            break;
        }
    }

    void Mend()
    {
        switch (m_fault)
        {
        case Fault::FullDisc:
            setrlimit(RLIMIT_FSIZE, &m_oldLimit);
            std::signal(SIGXFSZ, m_oldSignal);
            break;
        case Fault::NoFolder:
            std::remove(Documents().c_str());
            std::rename((Documents() + ".away").c_str(), Documents().c_str());
            break;
        case Fault::ReadOnlyFolder:
            chmod(Documents().c_str(), 0755);
            break;
        }
        m_fault = Fault::ReadOnlyFolder;
    }

    ProgressData* m_progress = ProgressData::GetInstance();
    Fault m_fault = Fault::ReadOnlyFolder;
    rlimit m_oldLimit{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

TEST_F(SaveFailureTest, ThePlayerIsToldOnceAndTheProgressIsSavedAtTheNextChance)
{
    struct Case
    {
        const char* name;
        Fault fault;
        //! Mended: the next save point writes the progress too, else the game's retry does.
        bool nextSavePoint;
    };
    const Case cases[] = {{"full disc", Fault::FullDisc, true},
                          {"no folder", Fault::NoFolder, false},
                          {"read-only folder", Fault::ReadOnlyFolder, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.fault == Fault::ReadOnlyFolder && geteuid() == 0)
            continue; // the folder's mode does not stop root
        const std::string before = ProgressBytes();
        const size_t alerts = Alerts();
        Break(c.fault);
        m_progress->AddMoney(100);
        EXPECT_FALSE(m_progress->SaveGameProgress(true));
        Play(200);
        ASSERT_EQ(alerts + 1, Alerts());
        EXPECT_EQ("|Not saved: free some space in " + Documents() + "|OK",
                  host::Record::entries("alert").back().detail);

        // The spell goes on: more failed saves and retries, no more alerts.
        m_progress->AddMoney(10);
        EXPECT_FALSE(m_progress->SaveGameProgress(true));
        Play(3 * SafeSave::kRetryMs);
        EXPECT_EQ(alerts + 1, Alerts());
        EXPECT_TRUE(SafeSave::Failing());

        Mend();
        EXPECT_EQ(before, ProgressBytes()) << "the old file stays whole";
        if (c.nextSavePoint)
            EXPECT_TRUE(m_progress->SaveCurrentMission(true));
        else
            Play(SafeSave::kRetryMs + 100);
        EXPECT_FALSE(SafeSave::Failing());
        // What the retry wrote is the whole progress in memory: a save now writes the same bytes.
        const std::string retried = ProgressBytes();
        EXPECT_NE(before, retried);
        ASSERT_TRUE(m_progress->SaveGameProgress(true));
        EXPECT_EQ(retried, ProgressBytes());
        EXPECT_EQ(alerts + 1, Alerts());

        // The spell ended: a new failure is told again.
        Break(c.fault);
        EXPECT_FALSE(m_progress->SaveGameProgress(true));
        Play(200);
        EXPECT_EQ(alerts + 2, Alerts());
        Mend();
        Play(SafeSave::kRetryMs + 100);
        EXPECT_FALSE(SafeSave::Failing());
    }
}

TEST_F(SaveFailureTest, EveryFileOfThePlayersIsKeptThroughAFailureAndReadBackAtTheNextStart)
{
    std::unique_ptr<Livewell> well;
    std::unique_ptr<GameSettings> settings;
    struct Case
    {
        const char* name;
        Fault fault;
        //! Before the fault: the file as the session found it.
        std::function<void()> start;
        //! During the fault: what the player earned or chose, which the game saves at once.
        std::function<void()> change;
        //! The next start: whether the file holds the change.
        std::function<bool()> kept;
    };
    const Case cases[] = {
        {"catch statistics", Fault::FullDisc,
         [&]
         {
             well.reset(new Livewell());
             well->Init();
         },
         [&]
         {
             Fish fish = progress_test::MakeFish(4, 3.5f);
             well->StoreFishStats(&fish, true);
         },
         [&]
         {
             Livewell next;
             next.Init();
             return next.m_fishCount == 1 && next.m_speciesCount[4] == 1 && next.m_totalWeight == 3.5f;
         }},
        {"trophy", Fault::FullDisc, [] {}, [&] { m_game->UnlockTrophy(7); },
         [&] { return test_support::trophyWon(Documents(), 7); }},
        {"settings", Fault::NoFolder,
         [&]
         {
             settings.reset(new GameSettings());
             settings->Load();
         },
         [&]
         {
             settings->m_reelSide = 1;
             settings->Save();
         },
         [&]
         {
             GameSettings next;
             next.Load();
             return next.m_reelSide == 1;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.start();
        const size_t alerts = Alerts();
        Break(c.fault);
        c.change();
        Play(200);
        EXPECT_TRUE(SafeSave::Failing());
        EXPECT_EQ(alerts + 1, Alerts()) << "the player is told it is kept";
        Play(2 * SafeSave::kRetryMs);
        Mend();
        Play(SafeSave::kRetryMs + 100);
        EXPECT_FALSE(SafeSave::Failing());
        EXPECT_TRUE(c.kept());
    }
}

TEST_F(SaveFailureTest, AFailedSaveIsLoggedWithItsFolderAndReason)
{
    Break(Fault::NoFolder);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(m_progress->SaveGameProgress(true));
    Play(2 * SafeSave::kRetryMs); // retries add no line
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ("Cannot save progress.dat in " + Documents() + ": the folder cannot be made\n", printed);
}

} // namespace save_failure_test
