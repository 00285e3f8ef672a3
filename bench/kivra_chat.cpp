// Main-thread time of the chat layer against a local server: Login (the library opens the
// connection on the calling thread) and the Updates that take in 200 room messages at once
// ("updates" counts how many frames that took).
#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "support/ChatPeer.h"
#include "support/ChatTestServer.h"
#include "support/RecordingChatObserver.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{

using test_support::ChatPeer;
using test_support::ChatTestServer;

// Counts room messages without keeping them, so that the observer costs next to nothing.
class CountingObserver : public test_support::RecordingChatObserver
{
public:
    // Reset before each burst, and read as the stop condition of the timed loop.
    int roomMessages = 0;
    void OnChatRoomMessage(const char*, const char*, const char*) override { ++roomMessages; }
};

// The server config is written into a temporary bundle folder, and the host is pointed at that
// folder with TLS off, before any chat object exists.
struct Setup
{
    ChatTestServer server;
    test_support::TempFolder bundle;

    Setup()
    {
        server.addAccount("bob", "bob-pw");
        server.addAccount("alice", "alice-pw");
        test_support::writeBytes(bundle.path("oconf.bar"), server.config());
        host::Folders::setBundle(bundle.root());
        host::NetSettings::setTlsEnabled(false);
    }
};

Setup& TheSetup()
{
    // Built on first use and kept for the whole process; its destructor never runs, so the server
    // stays up across benchmarks.
    static Setup* setup = new Setup;
    return *setup;
}

// Calls Update about once a millisecond until done() holds; returns false after 10 seconds without
// it.
template <typename Done> bool Pump(kivra::VantorChat& chat, Done done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        chat.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void BM_Login(benchmark::State& state)
{
    // A port of 0 means the test server did not start.
    if (TheSetup().server.port() == 0)
    {
        state.SkipWithError("prosody did not start");
        return;
    }
    for (auto _ : state)
    {
        kivra::VantorChat chat;
        CountingObserver observer;
        chat.m_observer = chat.m_roomObserver = &observer;
        // Only Login is timed; waiting for the outcome and logging out run with the timer paused.
        benchmark::DoNotOptimize(chat.Login("bob", "bob-pw"));
        state.PauseTiming();
        // Stops on either outcome, connected or any event starting with "disconnect".
        Pump(chat, [&] { return observer.has("connected") || !observer.starting("disconnect").empty(); });
        chat.Logout();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Update200RoomMessages(benchmark::State& state)
{
    Setup& setup = TheSetup();
    if (setup.server.port() == 0)
    {
        state.SkipWithError("prosody did not start");
        return;
    }
    // Login, room creation and the peer's join all happen before the timed loop.
    kivra::VantorChat chat;
    CountingObserver observer;
    chat.m_observer = chat.m_roomObserver = &observer;
    chat.Login("bob", "bob-pw");
    Pump(chat, [&] { return observer.has("connected"); });
    std::unique_ptr<kivra::VantorChatRoom> room(chat.CreateChatRoom("bench", "bob"));
    // Waits for the room's configuration result before a peer joins.
    Pump(chat, [&] { return observer.has("config bench@rooms.chat.test|1"); });
    ChatPeer alice(std::string("alice@") + ChatTestServer::kDomain + "/peer", "alice-pw", setup.server.port());
    alice.command(
        "raw\t<presence to='bench@rooms.chat.test/alice'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    // Skips if the peer's room presence is not seen within Pump's 10 seconds.
    if (!Pump(chat, [&] { return observer.has("roomPresence bench@rooms.chat.test|alice|1"); }))
    {
        state.SkipWithError("no room");
        return;
    }
    // The 200 messages go out as one raw command, built once.
    std::string burst = "raw\t";
    for (int i = 0; i < 200; ++i)
        burst += "<message to='bench@rooms.chat.test' type='groupchat'><body>line " + std::to_string(i) +
                 " of the burst</body></message>";
    int64_t updates = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        observer.roomMessages = 0;
        alice.command(burst);
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the burst waits in the socket
        state.ResumeTiming();
        // The timed part: Update is called until all 200 messages are counted, and every call
        // counts as one frame.
        while (observer.roomMessages < 200)
        {
            chat.Update();
            ++updates;
        }
    }
    // kAvgIterations divides the total by the iteration count; for example, 30 updates over 10
    // iterations report 3.
    state.counters["updates"] = benchmark::Counter(static_cast<double>(updates), benchmark::Counter::kAvgIterations);
    // The room and the login are closed only after every iteration has run.
    room->Leave();
    chat.Logout();
}
BENCHMARK(BM_Update200RoomMessages)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
