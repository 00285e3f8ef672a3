// A client observer for chat tests that writes every call down as one line of text, e.g.
// "disconnect 16", "roomMessage room@rooms|nick|text"; the web operations are ignored.
#pragma once

#include "VantorObserver.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace test_support
{

// Each chat callback appends one line to events, in call order; the menu and web callbacks record
// nothing.
class RecordingChatObserver : public kivra::VantorObserver
{
public:
    // A line is the callback's word, then its arguments joined by '|'; OnChatRoomPresence("r",
    // "n", 3) gives "roomPresence r|n|3".
    std::vector<std::string> events;
    //! Runs at the end of every chat call, e.g. to log out from inside it.
    std::function<void(const std::string&)> onEvent;

    // Matches whole lines only; "disconnect" does not match "disconnect 16".
    bool has(const std::string& event) const { return std::count(events.begin(), events.end(), event) > 0; }
    // Counts exact duplicates, so two identical calls give 2.
    int count(const std::string& event) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    //! Events starting with prefix, in order.
    std::vector<std::string> starting(const std::string& prefix) const
    {
        // Prefix match in recording order; starting("roomMessage ") returns every room message
        // line with its arguments.
        std::vector<std::string> out;
        for (const std::string& event : events)
            if (event.compare(0, prefix.size(), prefix) == 0)
                out.push_back(event);
        return out;
    }

    // These ignore their arguments and add nothing, so has, count and starting see only chat
    // calls.
    void OnMenuItemClicked(int) override {}
    void OnNetworkError() override {}
    void OnRequestTimeout(int) override {}
    void OnRequestSuccess(int, char*, int) override {}
    void OnRequestFailure(int, int) override {}
    void OnChatConnected() override { add("connected"); }
    void OnChatDisconnect(int reason) override { add("disconnect " + std::to_string(reason)); }
    void OnChatRoster(const char* a, const char* b, const char* c, int d) override
    {
        add("roster " + join({a, b, c, std::to_string(d)}));
    }
    void OnChatRosterPresence(const char* a, const char* b, const char* c, int d) override
    {
        add("rosterPresence " + join({a, b, c, std::to_string(d)}));
    }
    void OnChatSession(char* a) override { add(std::string("session ") + a); }
    void OnChatMessage(char* a, char* b) override { add("message " + join({a, b})); }
    void OnChatAddBuddy(const char* a) override { add(std::string("addBuddy ") + a); }
    void OnChatRemoveBuddy(const char* a) override { add(std::string("removeBuddy ") + a); }
    void OnChatBuddyRequest(const char* a, const char* b) override { add("buddyRequest " + join({a, b})); }
    void OnChatRoomInvitation(const char* a, const char* b, const char* c, const char* d, const char* e) override
    {
        add("invitation " + join({a, b, c, d, e}));
    }
    void OnChatRoomMessage(const char* a, const char* b, const char* c) override
    {
        add("roomMessage " + join({a, b, c}));
    }
    void OnChatRoomFound(const char* a, const char* b) override { add("found " + join({a, b})); }
    void OnChatRoomPresence(const char* a, const char* b, int c) override
    {
        add("roomPresence " + join({a, b, std::to_string(c)}));
    }
    void OnChatRoomInvitationDecline(const char* a, const char* b, const char* c) override
    {
        add("decline " + join({a, b, c}));
    }
    // The bool is written as "1" or "0", so OnChatRoomConfigResult("r", true) gives "config r|1".
    void OnChatRoomConfigResult(const char* a, bool b) override { add("config " + join({a, b ? "1" : "0"})); }

private:
    static std::string join(const std::vector<std::string>& parts)
    {
        std::string out;
        for (size_t i = 0; i < parts.size(); ++i)
            out += (i ? "|" : "") + parts[i];
        return out;
    }
    void add(const std::string& event)
    {
        // The line is stored before onEvent runs, so the callback already sees it in events; chat
        // calls made from inside onEvent are recorded after it.
        events.push_back(event);
        if (onEvent)
            onEvent(event);
    }
};

} // namespace test_support
