// The login screen's after-login chain, frame by frame, against a web service that takes every
// request and never answers (a black hole): each reply is handed to the screen between frames, so
// every request of the chain goes out inside a frame. Reports the worst CKivra::Update of the chain
// ("worst_update_ms", against the 33 ms frame budget) and, apart, the advertisement reply's
// handling, which runs the chat library's connect inside VantorChat::Login ("chat_login_ms").
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateLogin.h"

#include "host/Clock.h"
#include "host/Display.h"
#include "host/Folders.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace
{

//! A listening socket on 127.0.0.1 that never accepts: connections complete in the kernel's
//! queue and requests are swallowed.
class BlackHole
{
public:
    BlackHole()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_fd, 64) != 0 ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~BlackHole()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void loginChain(benchmark::State& state)
{
    std::unique_ptr<host::Display> display = host::Display::createHeadless();
    BlackHole hole;
    test_support::TempFolder folder;
    for (const char* pack : {"kvr_font.pak", "kvr_res.pak", "kvr_str.pak", "kvr_ad.pak"})
        test_support::writeBytes(folder.path(pack),
                                 test_support::readBytes(std::string(ANGLECREST_BINARY_DIR "/bundle/") + pack));
    if (!display || hole.port() == 0)
    {
        state.SkipWithError(display ? "no black-hole port" : "no headless display");
        return;
    }
    const std::string server = "127.0.0.1:" + std::to_string(hole.port());
    test_support::writeBytes(folder.path("oconf.bar"), "GGI:1000\nQuorvoURL:http://" + server +
                                                           "/svc/api.php\nQVPHPVerNo:2\nGameVer:1.0.0\nChatServer:" +
                                                           server + "\nChatDomian:localhost\n");
    host::Folders::setBundle(folder.root());
    host::Folders::setDocuments(folder.path("Documents"));
    host::Clock::useVirtual(1000000);

    double worst = 0.0, chat = 0.0;
    const std::pair<int, std::string> replies[] = {{15, "un|7|"},
                                                   {99, ""},
                                                   {73, ""},
                                                   {74, ""},
                                                   {86, ""},
                                                   {81, ""},
                                                   {88, "<rss><item><title>Sale</title></item></rss>"}};
    for (auto _ : state)
    {
        CKivra::SaveUserInfo(true, "bob", "pw1", 5);
        CKivra client(nullptr, nullptr, nullptr, 0, nullptr, false);
        // The first frame opens the client (measured by bench_kivra_open) and sends the login.
        client.Update();
        auto* login = static_cast<KivraStateLogin*>(client.GetCurState());
        for (const auto& reply : replies)
        {
            for (int frame = 0; frame < 3; ++frame)
            {
                const auto start = std::chrono::steady_clock::now();
                client.Update();
                worst = std::max(worst, msSince(start));
            }
            std::string payload = reply.second;
            payload.push_back(0);
            const auto start = std::chrono::steady_clock::now();
            login->OnRequestSuccess(reply.first, &payload[0], static_cast<int>(reply.second.size()));
            if (reply.first == 88)
                chat = std::max(chat, msSince(start));
        }
        const auto start = std::chrono::steady_clock::now();
        client.Update();
        worst = std::max(worst, msSince(start));
    }
    state.counters["worst_update_ms"] = worst;
    state.counters["chat_login_ms"] = chat;
    host::Clock::useMonotonic();
    host::Folders::setBundle("");
    host::Folders::setDocuments("");
}

} // namespace

BENCHMARK(loginChain)->Unit(benchmark::kMillisecond)->Iterations(5);
