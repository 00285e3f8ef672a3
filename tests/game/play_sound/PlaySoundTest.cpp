// The play state's music and voices, the cross-fade of the two ambient loops and the random calls
// of the spot's animals, over a game that records its sound manager's calls.
#include "support/PlayStateObject.h"

#include "GlobalServices.h"
#include "data/WorldTables.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// The fixture's game records each sound manager call as a string in game->calls; musicStatus and
// anyQueued are what it reports back, and volumes and positions hold what was set.
class PlaySoundTest : public test_support::PlayStateFixture
{
protected:
    //! The music id of a "PlayMusic N loop" call.
    static int MusicId(const std::string& call) { return std::stoi(call.substr(std::string("PlayMusic ").size())); }
};

TEST_F(PlaySoundTest, LocationTwoStartsOnARockTrackAndAFightTakesItsActionVariant)
{
    play->m_location = 2;
    std::set<int> first;
    for (int seed = 1; seed <= 40; ++seed)
    {
        // The seed is set before StartMusic so each of the 40 runs may draw a different opening
        // track.
        setRand(seed);
        // Clearing the flag makes every run start on the calm variant, so id + 1 below is always
        // the action variant.
        play->m_bgmAction = false;
        game->calls.clear();
        play->StartMusic();
        ASSERT_EQ(game->calls.size(), 1u);
        const int id = MusicId(game->calls[0]);
        EXPECT_EQ(game->calls[0], "PlayMusic " + std::to_string(id) + " loop");
        first.insert(id);
        EXPECT_EQ(game->m_settings.m_musicChoice, 2) << "the location's set is kept in the settings";

        game->calls.clear();
        play->BGMGoAction(true);
        // The repeated call with the same value must add nothing to the one PlayMusic.
        play->BGMGoAction(true);
        EXPECT_EQ(game->calls, Calls{"PlayMusic " + std::to_string(id + 1) + " loop"})
            << "the second call restarts nothing";
        play->BGMGoAction(false);
        EXPECT_EQ(game->calls.back(), "PlayMusic " + std::to_string(id) + " loop");
    }
    // The five opening tracks are the even ids 22 to 30, each with its action variant one above.
    EXPECT_EQ(first, (std::set<int>{22, 24, 26, 28, 30}));
}

TEST_F(PlaySoundTest, WithTheMusicOffOnlyTheFieldsChange)
{
    play->m_bgmEnabled = false;
    play->m_bgmTrack = 1;
    // Two steps forward and one back move track 1 to 2 without any call, because the music is off.
    play->SetNextBGM();
    play->SetNextBGM();
    play->SetPrevBGM();
    play->BGMGoAction(true);
    play->RefreshBGM();
    play->PlayJingle(32);
    EXPECT_TRUE(game->calls.empty());
    EXPECT_EQ(play->m_bgmTrack, 2);
    EXPECT_TRUE(play->m_bgmAction);
    EXPECT_TRUE(play->m_bgmWatchEnd);

    // The jingle's end moves the track on silently; from then on the music is kept stopped.
    game->musicStatus = 2;
    play->WatchMusic();
    EXPECT_FALSE(play->m_bgmWatchEnd);
    EXPECT_EQ(play->m_bgmTrack, 3);
    EXPECT_EQ(game->calls, Calls{"StopMusic"});
    play->WatchMusic();
    // m_bgmWatchEnd is already false, yet the music is stopped again on each watch while it is
    // off.
    EXPECT_EQ(game->calls, (Calls{"StopMusic", "StopMusic"}));
}

TEST_F(PlaySoundTest, AJingleAtTheLastTrackHandsOverToTheFirst)
{
    play->m_location = 1;
    play->StartMusic();
    // Track 4 is the last of the set, so the jingle's end wraps to track 0.
    play->m_bgmTrack = 4;
    game->calls.clear();
    play->PlayJingle(32);
    EXPECT_EQ(game->calls, Calls{"PlayMusic 32"});
    // Still playing: nothing happens.
    game->musicStatus = 0;
    play->WatchMusic();
    EXPECT_EQ(game->calls.size(), 1u);
    game->musicStatus = 2;
    play->WatchMusic();
    EXPECT_EQ(game->calls, (Calls{"PlayMusic 32", "PlayMusic 0 loop"}));
    EXPECT_EQ(play->m_bgmTrack, 0);
    EXPECT_FALSE(play->m_bgmWatchEnd);
    play->WatchMusic();
    // With m_bgmWatchEnd cleared after the hand-over, a further watch makes no call.
    EXPECT_EQ(game->calls.size(), 2u) << "the set's own tracks loop";
}

TEST_F(PlaySoundTest, WithTheDeviceLibraryPlayingNothingAdvancesOrStops)
{
    // A nonzero m_musicTrack in the settings makes WatchMusic leave the track and the end watch
    // untouched, even with status 2.
    game->m_settings.m_musicTrack = 1;
    play->m_bgmWatchEnd = true;
    play->m_bgmTrack = 2;
    game->musicStatus = 2;
    play->WatchMusic();
    EXPECT_TRUE(play->m_bgmWatchEnd);
    EXPECT_EQ(play->m_bgmTrack, 2);
    play->m_bgmWatchEnd = false;
    play->m_bgmEnabled = false;
    play->WatchMusic();
    EXPECT_TRUE(game->calls.empty());
}

TEST_F(PlaySoundTest, ASavedMusicSetOutsideTheTableCountsAsTheFirst)
{
    game->m_settings.m_musicChoice = 7;
    play->m_bgmTrack = 3;
    // Choices 7 and -1 both fall back to the first set, where track 3 gives id 6.
    EXPECT_EQ(play->CurrentMusicId(), 6);
    game->m_settings.m_musicChoice = -1;
    EXPECT_EQ(play->CurrentMusicId(), 6);
}

TEST_F(PlaySoundTest, AVoiceIsDroppedOrReplacesTheOneStillPlaying)
{
    struct Case
    {
        int last;
        bool queued;
        bool replace;
        Calls calls;
        int lastAfter;
    };
    // No previous voice, or one that has finished (not queued), lets 70 through; a voice still
    // queued drops the new one unless replace is set, and then it is stopped first.
    const Case cases[] = {{-1, true, false, {"QueueSound 70 0"}, 70},
                          {65, false, false, {"QueueSound 70 0"}, 70},
                          {65, true, false, {}, 65},
                          {65, true, true, {"StopSound 65", "QueueSound 70 0"}, 70}};
    for (const Case& c : cases)
    {
        game->calls.clear();
        play->m_lastVfx = c.last;
        game->anyQueued = c.queued;
        play->PlayVFX(70, c.replace);
        EXPECT_EQ(game->calls, c.calls) << c.last << " " << c.queued << " " << c.replace;
        EXPECT_EQ(play->m_lastVfx, c.lastAfter);
    }
}

TEST_F(PlaySoundTest, ThePlaySoundsAreMarkedInOrderThenRefreshed)
{
    play->m_ambientUnderId = 61;
    play->m_ambientUpId = 40;
    play->SetSoundsNeeded(false);
    Calls expected;
    // Each needed sound is marked in this order, ending with the underwater and above-water loops,
    // and then one RefreshSounds follows.
    for (int id : {51, 52, 53, 20, 19, 21, 9, 50, 26, 6, 7, 8, 39, 46, 61, 40})
        expected.push_back("SetSoundNeeded " + std::to_string(id) + " false");
    expected.push_back("RefreshSounds");
    EXPECT_EQ(game->calls, expected);
}

TEST_F(PlaySoundTest, TheCrossFadeEndsAfterThirtyOneFramesExactly)
{
    play->m_ambientUpId = 40;
    play->m_ambientUnderId = 61;
    for (bool under : {false, true})
    {
        const unsigned int in = under ? 61 : 40;
        const unsigned int out = under ? 40 : 61;
        play->m_ambientFadeTime = 0;
        game->calls.clear();
        float previous = 0.f;
        // 30 frames of 33 ms make 990 ms and 31 make 1023 ms, so the fade reaches its end on the
        // 31st frame.
        for (int frame = 1; frame <= 31; ++frame)
        {
            play->UpdateAmbientFade(game, under, 33);
            // The incoming volume must rise on every frame, never stand still.
            EXPECT_GT(game->volumes[in], previous) << frame;
            EXPECT_LE(game->volumes[in], 1.f);
            EXPECT_GE(game->volumes[out], 0.f);
            previous = game->volumes[in];
        }
        EXPECT_EQ(game->volumes[in], 1.f);
        EXPECT_EQ(game->volumes[out], 0.f);
        EXPECT_TRUE(game->calls.empty()) << "the other loop stops once the fade is over";
        // The outgoing loop is stopped only on the update after the fade completes, here the 32nd.
        play->UpdateAmbientFade(game, under, 33);
        EXPECT_EQ(game->calls, Calls{"StopSound " + std::to_string(out)});
        EXPECT_EQ(game->volumes[in], 1.f);
    }
}

class SpotSoundTest : public PlaySoundTest
{
protected:
    // The SpotInfo is a fixture member and play keeps only a pointer to it, so it has to outlive
    // the updates that read it.
    void Spot(std::vector<int> ids)
    {
        m_spot = SpotInfo{};
        m_spot.randomSoundCount = static_cast<int>(ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
            m_spot.randomSounds[i] = ids[i];
        play->m_spotInfo = &m_spot;
    }
    //! The id of the one sound queued by the last update, or -1.
    int Queued()
    {
        if (game->calls.size() != 1)
            return -1;
        const std::string& call = game->calls[0];
        // Each spot call is queued with a 200 ms delay, which appears as the last four characters
        // of the call.
        EXPECT_EQ(call.substr(call.size() - 4), " 200") << "spot sounds start 200 ms later";
        return std::stoi(call.substr(std::string("QueueSound ").size()));
    }
    SpotInfo m_spot{};
};

TEST_F(SpotSoundTest, TheFirstCallComesWithTheFirstFrameThatTakesTime)
{
    Spot({10, 11, 12});
    // A zero-length frame queues nothing; the first call waits for a frame with time in it.
    play->UpdateSpotSounds(game, 0);
    EXPECT_TRUE(game->calls.empty());
    play->UpdateSpotSounds(game, 33);
    const int id = Queued();
    ASSERT_GE(id, 10);
    const irr::core::vector3df at = game->positions[static_cast<unsigned int>(id)];
    // The call is placed on a horizontal circle of radius 3 around the listener.
    EXPECT_NEAR(at.getLength(), 3.f, 1e-5f) << "three units from the listener";
    EXPECT_EQ(at.Y, 0.f);
    EXPECT_GE(play->m_spotSoundDelay, 5000u);
    EXPECT_LE(play->m_spotSoundDelay, 10000u);
    // The next one waits for the delay.
    game->calls.clear();
    // Since the call, delay - 33 ms have now passed, still short of the delay, so nothing is
    // queued.
    play->UpdateSpotSounds(game, play->m_spotSoundDelay - 33);
    EXPECT_TRUE(game->calls.empty());
}

TEST_F(SpotSoundTest, NoCallTwiceInARowButASpotWithOneRepeatsIt)
{
    setRand(7);
    Spot({10, 11, 12});
    int previous = -1;
    std::set<int> heard;
    for (int call = 0; call < 200; ++call)
    {
        game->calls.clear();
        // 10001 ms exceeds the longest delay of 10000, so every update queues exactly one call.
        play->UpdateSpotSounds(game, 10001);
        const int id = Queued();
        ASSERT_NE(id, -1);
        EXPECT_NE(id, previous);
        heard.insert(id);
        previous = id;
    }
    EXPECT_EQ(heard, (std::set<int>{10, 11, 12}));

    Spot({14});
    for (int call = 0; call < 3; ++call)
    {
        game->calls.clear();
        play->UpdateSpotSounds(game, 10001);
        EXPECT_EQ(Queued(), 14);
    }
}

TEST_F(SpotSoundTest, ASpotWithoutCallsStaysQuiet)
{
    Spot({});
    // Neither an empty list nor a null spot info queues anything, however long the frame.
    play->UpdateSpotSounds(game, 20000);
    play->m_spotInfo = nullptr;
    play->UpdateSpotSounds(game, 20000);
    EXPECT_TRUE(game->calls.empty());
}
} // namespace
