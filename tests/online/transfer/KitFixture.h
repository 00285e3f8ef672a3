// Shared set-up of the transfer tests: a virtual clock, a scripted resolver in place of DNS for
// both kits, and a pump that advances a request frame by frame.
#pragma once

#include "CIPhoneSocket.h"
#include "VantorHttp.h"
#include "host/Clock.h"
#include "host/NetSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace online_test
{

//! Names the tests may look up, how often each kit asked, and a gate that holds lookups back.
class ScriptedResolver
{
public:
    ScriptedResolver() : m_state(std::make_shared<State>()) {}

    void add(const std::string& name, const std::string& address)
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->table[name] = address;
    }
    //! While held, lookups wait until release.
    void hold()
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->held = true;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->held = false;
        m_state->changed.notify_all();
    }
    int calls() const
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->calls;
    }
    //! Waits until n lookups have returned.
    void waitFinished(int n) const
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        m_state->changed.wait(lock, [&] { return m_state->finished >= n; });
    }
    //! Waits until n lookups have begun.
    void waitStarted(int n) const
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        m_state->changed.wait(lock, [&] { return m_state->calls >= n; });
    }

    VantorKit::Resolver function() const
    {
        std::shared_ptr<State> state = m_state;
        return [state](const std::string& name, std::string& address)
        {
            std::unique_lock<std::mutex> lock(state->mutex);
            ++state->calls;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return !state->held; });
            ++state->finished;
            state->changed.notify_all();
            auto it = state->table.find(name);
            if (it == state->table.end())
                return false;
            address = it->second;
            return true;
        };
    }

private:
    struct State
    {
        mutable std::mutex mutex;
        std::condition_variable changed;
        std::map<std::string, std::string> table;
        bool held = false;
        int calls = 0;
        int finished = 0;
    };
    std::shared_ptr<State> m_state;
};

class KitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        host::Clock::useVirtual(1000000);
        // The loopback services stand for the network.
        host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
        resolver.add("web.test", "127.0.0.1");
        for (VantorKit* kit : {&VantorKit::Client(), &VantorKit::Leaderboard()})
        {
            CIPhoneSocket::Startup(*kit);
            kit->SetResolver(resolver.function());
        }
    }
    void TearDown() override
    {
        resolver.release();
        for (VantorKit* kit : {&VantorKit::Client(), &VantorKit::Leaderboard()})
        {
            CIPhoneSocket::Clearup(*kit);
            kit->SetResolver(nullptr);
        }
        host::NetSettings::setReachability(host::NetSettings::Reachability::None);
        host::Clock::useMonotonic();
    }

    //! Advances the request until it is no longer in progress (at most about 10 s of real time).
    static bool pump(VantorHttp& http)
    {
        for (int frame = 0; frame < 10000; ++frame)
        {
            http.UpdateRequest();
            if (!http.IsInProgress())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    //! Advances until the socket is in state (at most about 10 s of real time).
    static bool pumpUntil(VantorHttp& http, int state)
    {
        for (int frame = 0; frame < 10000 && http.Socket().GetState() != state; ++frame)
        {
            http.UpdateRequest();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return http.Socket().GetState() == state;
    }

    ScriptedResolver resolver;
};

} // namespace online_test
