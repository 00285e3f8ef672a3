// The two ambient loops crossing over when the view comes up: the play state's cross-fade drives
// the game's real sound manager, whose mix is rendered through OpenAL's loopback device and
// measured by numpy, tone by tone.
#include "CIPhoneSoundEngine.h"
#include "Packs/CSoundPackDef.h"
#include "IReleaseable.h"

#include "support/GameObject.h"
#include "support/LoopbackAudio.h"
#include "support/NumpyOracle.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

namespace
{
const unsigned int kUp = 40;    // the location's loop above water
const unsigned int kUnder = 61; // "sound/underwater.msadpcm"
const char* const kTones = "440 1000";

TEST(AmbientCrossFadeTest, TheTwoLoopsCrossOverOneSecond)
{
    test_support::TempFolder bundle;
    CSoundPackDef sounds;
    ASSERT_EQ(mkdir(bundle.path("sound").c_str(), 0755), 0);
    // Each loop its own tone, three seconds long.
    ASSERT_TRUE(test_support::MakeAdpcmFile(bundle.path(sounds.GetSoundFileName(kUp)), 22050, 1, "3 sine 440", true));
    ASSERT_TRUE(
        test_support::MakeAdpcmFile(bundle.path(sounds.GetSoundFileName(kUnder)), 22050, 1, "3 sine 1000", true));
    test_support::ScopedWorkingDirectory cwd(bundle.root());
    ASSERT_TRUE(cwd.entered());
    test_support::UseLoopback();
    test_support::GameObject object{bundle.path("Documents")};
    test_support::TestGame* game = object.game;
    game->CSoundManager::Init(&sounds);
    ASSERT_NE(game->GetSoundEngine()->GetDevice(), nullptr);
    for (unsigned int id : {kUp, kUnder})
        game->SetSoundNeeded(id, true);
    game->RefreshSounds();

    GSGame* play = new GSGame();
    CSingletonFast<GSGame>::s_instance = play;
    play->m_ambientUpId = static_cast<int>(kUp);
    play->m_ambientUnderId = static_cast<int>(kUnder);
    // Coming up: the loop above starts silent and the one below still plays in full.
    game->CSoundManager::PlaySound(kUnder, true);
    game->CSoundManager::PlaySound(kUp, true);
    game->SetSoundVolume(kUp, 0.f);
    play->m_ambientFadeTime = 0;

    std::ostringstream mix;
    mix << kTones << "\n";
    for (int frame = 0; frame < 45; ++frame)
    {
        play->UpdateAmbientFade(game, false, 33);
        game->OnUpdate(33);
        const std::vector<short> piece =
            test_support::Render(game->GetSoundEngine()->GetDevice(), test_support::kFramesPerTick);
        for (size_t i = 0; i < piece.size(); i += 2)
            mix << piece[i] << " ";
    }
    const auto levels = test_support::runNumpyOracle(
        std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/play_sound/tone_levels.py", mix.str());
    ASSERT_EQ(levels.size(), 2u) << "numpy did not run";
    const std::vector<double>& up = levels[0];
    const std::vector<double>& under = levels[1];
    ASSERT_GE(up.size(), 14u);
    const double full = std::max(up[12], under[0]);
    ASSERT_GT(full, 1000.0) << "the tones are heard";
    // The first 100 ms are mostly the loop below, the tenth mostly the loop above; after the
    // second the loop below is stopped and the one above plays in full.
    EXPECT_GT(under[0], 3 * up[0]);
    EXPECT_GT(up[9], 3 * under[9]);
    EXPECT_LT(under[12], 0.02 * full);
    EXPECT_NEAR(up[12], full, 0.1 * full);
    // One crossing, half way.
    int crossing = -1;
    for (int w = 0; w < 10; ++w)
    {
        EXPECT_GE(up[w + 1] + 0.02 * full, up[w]) << "window " << w;
        EXPECT_LE(under[w + 1], under[w] + 0.02 * full) << "window " << w;
        if (crossing < 0 && up[w] > under[w])
            crossing = w;
    }
    EXPECT_GE(crossing, 4);
    EXPECT_LE(crossing, 6);
    IReleaseable::DeleteAll();
}
} // namespace
