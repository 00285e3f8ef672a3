// The test game with the sample catalogue in its bundle and no network: the game opens the
// catalogue in its second update, and the player's touches come from input scripts through the
// program's own dispatch (the view tree first, then the view).
#pragma once

#include "framework/device/TestGame.h"

#include "Vur.h"

#include "host/DeviceFacts.h"
#include "host/NetSettings.h"
#include "online/vur_pages/SampleCatalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vur_in_game
{

//! The test game in English, the language the catalogue is opened in.
class CatalogueGame : public device_test::TestGame
{
public:
    using device_test::TestGame::TestGame;
    int GetLanguageIndex() override { return 0; }
};

class CatalogueInGame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::NetSettings::setReachability(host::NetSettings::Reachability::None);
        host::DeviceFacts::setCountry("US");
        ASSERT_TRUE(test_support::SampleCatalogue::shared().written());
        m_run.useBundle(test_support::SampleCatalogue::shared().path());
        test_support::writeBytes(m_run.documents() + "/dateI", "2026-01-02_03:04:05");
        m_game = new CatalogueGame(m_run.log, 1);
        m_run.test_support::GameRun::start(m_game);
    }
    void TearDown() override
    {
        m_run.finish();
        host::NetSettings::reset();
        host::DeviceFacts::reset();
    }

    //! The game opens the catalogue; frames run until it browses its first cover page with the
    //! selected game's screenshots shown and its covers at rest. Null when it never gets there.
    Vur* openCatalogue()
    {
        openInSecondUpdate();
        if (!runUntil([this] { return vur() && vur()->GetState() == VUR_STATE_BROWSING; }, 300))
            return nullptr;
        m_run.run(30);
        return vur();
    }

    //! The game opens the catalogue in its second update.
    void openInSecondUpdate()
    {
        m_game->prepareFirstState = [](device_test::TestState& main)
        {
            main.onUpdate = [](IGame* g, int update)
            {
                if (update == 2)
                    g->OpenVur();
            };
        };
    }

    //! Runs frames until done, at most `most`; whether it got done.
    bool runUntil(const std::function<bool()>& done, int most)
    {
        for (int i = 0; i < most && !done(); ++i)
            m_run.run(1);
        return done();
    }

    Vur* vur() { return m_game->GetVur(); }
    //! The touches the game's device heard ("down 50 220" …), in order.
    device_test::EventLog gameTouches() const
    {
        return device_test::entriesWhere(m_run.log,
                                         [](const std::string& entry) { return entry.find('.') == std::string::npos; });
    }

    device_test::GameRun m_run;
    device_test::TestGame* m_game = nullptr;
};

} // namespace vur_in_game
