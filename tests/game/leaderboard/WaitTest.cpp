// The board while it waits for the leaderboard server: the spinner from its first frame, the word
// that the server is out of reach once the wait fails, said once, and a configuration that fails at
// once asked for again after growing waits instead of on every frame.
#include "ScreenRun.h"
#include "WordlessServer.h"

#include "CLoadingIndicator.h"
#include "Device.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "TextLayoutObserver.h"
#include "VantorSereverConfig.h"
#include "host/Clock.h"
#include "host/NetSettings.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace leaderboard_test
{
namespace
{
std::vector<std::string> g_laidTexts;

void RecordLaidText(const TextLayout& layout)
{
    if (layout.text)
        g_laidTexts.push_back(test_support::Utf8(*layout.text));
}

class LeaderboardWait : public ScreenRun
{
protected:
    void TearDown() override
    {
        g_textLayoutObserver = nullptr;
        ScreenRun::TearDown();
    }
    //! The texts laid into boxes in one more frame (the strip's hint among them).
    std::vector<std::string> LaidTexts()
    {
        g_laidTexts.clear();
        g_textLayoutObserver = RecordLaidText;
        ServeFrames(1);
        g_textLayoutObserver = nullptr;
        return g_laidTexts;
    }
    bool Shows(const std::vector<std::string>& texts, int id)
    {
        return std::count(texts.begin(), texts.end(), test_support::Utf8(m_game->GetString(id))) > 0;
    }
    static bool Spinning() { return Device::s_instance->GetLoadingIndicator()->GetVisible(); }
    //! Keeps the board open for that long on the game's clock, a tenth of a second a frame.
    void OpenFor(int seconds)
    {
        const uint64_t end = host::Clock::nowMillis() + static_cast<uint64_t>(seconds) * 1000;
        while (host::Clock::nowMillis() < end)
        {
            ServeFrames(1);
            host::Clock::advanceMicros(67000);
        }
    }
    //! As OpenFor, but the clock stands still while a configuration request is on its way, so that
    //! a failing server's answer (or hang-up) is seen however slowly the machine runs.
    void OpenAnsweredFor(int seconds)
    {
        const uint64_t end = host::Clock::nowMillis() + static_cast<uint64_t>(seconds) * 1000;
        while (host::Clock::nowMillis() < end)
        {
            ASSERT_TRUE(Serve([&] { return Manager()->GetState() != QuorvoManager::STATE_CONFIGURING; }));
            host::Clock::advanceMicros(67000);
        }
    }
    void UseServer(const WordlessServer& server)
    {
        ASSERT_NE(0, server.port());
        host::NetSettings::setHost(VantorSereverConfig::kHostKey, "web.test:" + std::to_string(server.port()));
    }
    int ConfigurationRequests() const
    {
        const std::vector<std::string> functions = Functions();
        return static_cast<int>(std::count(functions.begin(), functions.end(), "1"));
    }

    static constexpr int kLoginHint = 691;
    static constexpr int kOutOfReach = 693;
};

TEST_F(LeaderboardWait, AConfigurationFailingAtOnceIsAskedForAgainAfterGrowingWaitsAndSaidOnce)
{
    const struct
    {
        const char* name;
        const char* reply; // null: the server hangs up without a word
    } cases[] = {
        {"refused", "f|1|r|e|5|"},
        {"naming another host", "f|1|r|s|QuorvoURL|http://elsewhere.test/svc/api.php|type|1|QVPHPVerNo|2|"},
        {"cut", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(CKivra::SaveUserInfo(true, "angler", "secret1", 0));
        std::unique_ptr<WordlessServer> cut;
        if (c.reply)
        {
            m_configReply = c.reply;
            Answer();
        }
        else
        {
            cut = std::make_unique<WordlessServer>(WordlessServer::Mode::kHangUp);
            UseServer(*cut);
        }
        Enter();
        OpenAnsweredFor(60);
        // Asked at once, then again 1, 2, 4, 8, 16 and 32 s after each failure: not once a frame.
        const int requests = cut ? cut->requests() : ConfigurationRequests();
        EXPECT_GE(requests, 4);
        EXPECT_LE(requests, 7);
        // Said once: the alert, and the strip under the list; the spinner is off.
        EXPECT_EQ((std::vector<std::string>{test_support::Utf8(m_game->GetString(kOutOfReach))}), AlertMessages());
        const std::vector<std::string> texts = LaidTexts();
        EXPECT_TRUE(Shows(texts, kOutOfReach));
        EXPECT_FALSE(Shows(texts, kLoginHint));
        EXPECT_FALSE(Spinning());
        if (cut)
            continue;

        // A server that answers at last brings the board at its next retry.
        m_configReply = "f|1|r|s|QuorvoURL|" + s_service->url("/svc/api.php", "web.test") + "|type|1|QVPHPVerNo|2|";
        ASSERT_TRUE(Serve(
            [&]
            {
                host::Clock::advanceMicros(67000);
                return Top()->m_rankingRequested && Manager()->m_requestState == QuorvoManager::REQUEST_DONE;
            }));
        EXPECT_EQ(3, Manager()->GetLeaderboard()->getLeaderboardSize());
        EXPECT_FALSE(Spinning());
        EXPECT_FALSE(Shows(LaidTexts(), kOutOfReach));
    }
}

TEST_F(LeaderboardWait, WithAnAccountSavedTheBoardSpinsFromItsFirstFrameUntilTheWaitFails)
{
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "angler", "secret1", 0));
    WordlessServer silent(WordlessServer::Mode::kSilence);
    UseServer(silent);
    Enter();
    EXPECT_TRUE(Spinning()) << "the first frame";
    std::vector<std::string> texts = LaidTexts();
    EXPECT_FALSE(Shows(texts, kLoginHint));
    EXPECT_FALSE(Shows(texts, kOutOfReach));

    // Still waiting for the configuration's answer, with no word yet.
    ASSERT_TRUE(Serve([&] { return silent.requests() == 1; }));
    OpenFor(15);
    EXPECT_EQ(1, silent.requests());
    EXPECT_TRUE(Spinning());
    EXPECT_FALSE(Shows(LaidTexts(), kLoginHint));
    EXPECT_TRUE(AlertMessages().empty());

    // The request runs out of time: the spinner stops and the board says the server is out of reach.
    OpenFor(5);
    EXPECT_FALSE(Spinning());
    texts = LaidTexts();
    EXPECT_TRUE(Shows(texts, kOutOfReach));
    EXPECT_FALSE(Shows(texts, kLoginHint));
    EXPECT_EQ((std::vector<std::string>{test_support::Utf8(m_game->GetString(kOutOfReach))}), AlertMessages());
}

TEST_F(LeaderboardWait, WithoutASavedAccountTheStripAsksToLogIn)
{
    m_loginReply = "f|15|r|e|3|";
    Enter();
    EXPECT_TRUE(Shows(LaidTexts(), kLoginHint));
    ASSERT_TRUE(Serve([&] { return Manager()->m_requestState == QuorvoManager::REQUEST_FAILED; }));
    ServeFrames(2);
    EXPECT_FALSE(Spinning());
    EXPECT_TRUE(Shows(LaidTexts(), kLoginHint));
    EXPECT_TRUE(AlertMessages().empty());
}
} // namespace
} // namespace leaderboard_test
