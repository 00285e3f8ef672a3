// An open client over a headless view with the generated packs in its bundle, and a screen that
// notes what the root does to it.
#pragma once

#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraState.h"

#include "online/kivra_draw/DrawFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace kivra_root
{

using Log = std::vector<std::string>;

class ProbeScreen : public KivraState
{
public:
    ProbeScreen(KivraStateHandler* handler, Log& log, std::string name, int id = STATE_MENU)
        : KivraState(handler, false), m_log(log), m_name(std::move(name)), m_id(id)
    {
    }
    ~ProbeScreen() override { m_log.push_back(m_name + ".deleted"); }

    void SwitchState() override { m_log.push_back(m_name + ".switch"); }
    void Paint() override { m_log.push_back(m_name + ".paint"); }
    int UpdateAnimation() override
    {
        m_log.push_back(m_name + ".update");
        return KivraState::UpdateAnimation();
    }
    bool HandleEvent(const kivra::_event& event) override
    {
        m_log.push_back(m_name + ".event " + std::to_string(event.type));
        if (popInEvent)
            m_handler->PopKivraState(true);
        return false;
    }
    int State() override { return m_id; }
    bool IsProcess() override { return busy; }

    bool popInEvent = false;
    bool busy = false;

private:
    Log& m_log;
    std::string m_name;
    int m_id;
};

class ClientRootTest : public kivra_draw::ClientDrawTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    //! Makes the root and runs its first frame; SetUp does it unless m_openInSetUp was cleared.
    void openClient();

    //! The root after its first frame (the login screen on the stack).
    CKivra& root() { return *m_root; }
    std::unique_ptr<CKivra> m_root;
    Log m_log;
    //! Cleared by fixtures that prepare the bundle or the saves before the client opens.
    bool m_openInSetUp = true;
    //! The game's leaderboard flag the client is opened with.
    bool m_hasLeaderboard = false;
    //! The client's language index the client is opened with.
    int m_languageIndex = 0;
};

} // namespace kivra_root
