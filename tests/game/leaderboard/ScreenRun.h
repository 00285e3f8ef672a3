// The game run to the online leaderboard screen over a bundle with its sprites, fonts and strings,
// with the leaderboard service played by the fake web service: each request is answered with the
// reply the test keeps for its function.
#pragma once

#include "Menus/GSOnlineLeaderBoard.h"
#include "Online/QuorvoManager.h"

#include "game/states/StateRun.h"
#include "online/transfer/KitFixture.h"
#include "support/FakeWebService.h"

#include <map>
#include <string>
#include <vector>

namespace leaderboard_test
{

class ScreenRun : public states_test::StateRun
{
protected:
    static constexpr int kGameId = 1234;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    //! Launches to the title screen, sets the live well's records and enters the leaderboard
    //! through the menu loading state's target 22.
    GSOnlineLeaderBoard& Enter();
    //! Enters the leaderboard again in the same game, as the loading state's target 22 does.
    GSOnlineLeaderBoard& EnterAgain();
    //! The screen on top; null when another state is.
    GSOnlineLeaderBoard* Top();
    QuorvoManager* Manager() { return QuorvoManager::s_instance; }

    //! Runs frames (answering each request by its function) until done holds; false after limit.
    template <class Done> bool Serve(Done done, int limit = 3000)
    {
        for (int frame = 0; frame < limit; ++frame)
        {
            Answer();
            Frame();
            if (done())
                return true;
            Pause();
        }
        return false;
    }
    //! Runs n frames, answering as Serve does.
    void ServeFrames(int n);
    //! Until the first ranking has arrived.
    bool ServeToRanking();

    //! The decoded request lines received since the test began, but the login's keep-alives (16),
    //! which the kit sends on its own.
    std::vector<std::string> Requests() const;
    //! Their function ids.
    std::vector<std::string> Functions() const;
    //! The messages of the alerts shown so far.
    static std::vector<std::string> AlertMessages();

    //! A button of the screen released, as the HUD reports it.
    void Release(int button) { Top()->m_buttons[button]->m_clicked = true; }

    //! Replies by the function they answer.
    std::string m_configReply;
    std::string m_loginReply = "f|15|r|s|u|uid-9|t|77|";
    std::string m_scoresReply = "f|0|r|s|";
    std::string m_rankingReply = "f|12|r|s|n|1|pa|2500|2|pb|1200|3|pc|900|";
    std::string m_keepAliveReply = "f|16|r|s|t|78|";

    static test_support::FakeWebService* s_service;
    online_test::ScriptedResolver m_resolver;

    //! Hands the service the replies above as they stand (Serve does before each frame).
    void Answer();

private:
    static void Pause();
    std::map<int, std::string> m_lastBodies;
    size_t m_seen = 0;
};

} // namespace leaderboard_test
