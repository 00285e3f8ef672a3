// Every screen a session can open first, entered from a fresh start by the optimised program on the
// generated bundle, draws only the sprites and fonts its state made needed: anything else loads late,
// and the program logs a "late load" line for it, which fails the session here. The mission and the
// tournament as a session's first trip play to their end in each of the eight languages.
//
// The sessions share tests/fixtures/first_entry/start.txt (the splash to the main menu) and the
// saved angler mail-progress.dat; each screen's own steps are a file of that folder.
#include "../trip/TripRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::string kSessions = std::string(ANGLECREST_FIXTURES_DIR) + "/first_entry/";

class FirstEntry : public TripRun
{
protected:
    void SetUp() override
    {
        const std::string problem = PlayProgramProblem();
        ASSERT_EQ("", problem) << problem;
        ASSERT_FALSE(s_bundle.empty()) << "the content generator failed";
        m_progress = kSessions + "mail-progress.dat";
    }

    //! Plays start.txt and then <steps>.txt in the optimised program, in the locale, as out/<name>;
    //! the run must end with status 0, every line played and no late load.
    void PlaySession(const std::string& steps, const std::string& locale, const std::string& name)
    {
        m_locale = locale;
        const std::string script = m_out.path(name + ".txt");
        ASSERT_EQ(0,
                  test_support::runCommand("cat " + kSessions + "start.txt " + kSessions + steps + ".txt > " + script));
        ASSERT_NO_FATAL_FAILURE(PlayWell(PlayProgram(), script, name));
        const std::string log = test_support::readBytes(m_out.path(name + "/log"));
        EXPECT_EQ(std::string::npos, log.find("late load:")) << name << ":\n" << log;
    }

    //! The captures the run wrote, by name.
    bool Captured(const std::string& name, const std::string& capture) const
    {
        return !test_support::readBytes(Shot(name, capture)).empty();
    }
};

// The screens a session can open before any other, each from the main menu of a fresh session: one
// suite for each kind, so that a parallel run spreads them.
class FirstScreens : public FirstEntry
{
protected:
    void PlayEach(const std::vector<std::string>& screens)
    {
        for (const std::string& screen : screens)
        {
            SCOPED_TRACE(screen);
            PlaySession(screen, "en_US.UTF-8", screen);
        }
    }
};

using FirstTripScreens = FirstScreens;
using FirstMenuScreens = FirstScreens;
using FirstOnlineScreens = FirstScreens;

TEST_F(FirstTripScreens, EachDrawsOnlyWhatItsStateMadeNeeded)
{
    PlayEach({"trip"});
}

TEST_F(FirstMenuScreens, EachDrawsOnlyWhatItsStateMadeNeeded)
{
    PlayEach({"shop", "diary", "guide", "pda", "options", "info"});
}

TEST_F(FirstOnlineScreens, EachDrawsOnlyWhatItsStateMadeNeeded)
{
    PlayEach({"catalogue", "community"});
}

// The mission and the tournament as the first trip of a session, one suite a language so that a
// parallel run spreads them.
class FirstTrips : public FirstEntry
{
protected:
    void PlayBoth(const std::string& locale)
    {
        {
            SCOPED_TRACE("mission");
            PlaySession("mission", locale, "mission");
            EXPECT_TRUE(Captured("mission", "card"));
            EXPECT_TRUE(Captured("mission", "deck"));
            EXPECT_TRUE(Captured("mission", "given-up"));
        }
        {
            SCOPED_TRACE("tournament");
            PlaySession("tournament", locale, "tournament");
            EXPECT_TRUE(Captured("tournament", "card"));
            EXPECT_TRUE(Captured("tournament", "played-on"));
        }
    }
};

#define FIRST_TRIPS(Suite, locale)                                                                                     \
    class Suite : public FirstTrips                                                                                    \
    {                                                                                                                  \
    };                                                                                                                 \
    TEST_F(Suite, MissionAndTournamentPlayToTheirEnd)                                                                  \
    {                                                                                                                  \
        PlayBoth(locale);                                                                                              \
    }

FIRST_TRIPS(FirstTripsEnglish, "en_US.UTF-8")
FIRST_TRIPS(FirstTripsFrench, "fr_FR.UTF-8")
FIRST_TRIPS(FirstTripsGerman, "de_DE.UTF-8")
FIRST_TRIPS(FirstTripsSpanish, "es_ES.UTF-8")
FIRST_TRIPS(FirstTripsItalian, "it_IT.UTF-8")
FIRST_TRIPS(FirstTripsJapanese, "ja_JP.UTF-8")
FIRST_TRIPS(FirstTripsKorean, "ko_KR.UTF-8")
FIRST_TRIPS(FirstTripsChinese, "zh_CN.UTF-8")
} // namespace
