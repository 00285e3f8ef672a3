// The cost of one frame's step of an online request that waits on the network: resolving (the
// lookup is stalled), connecting (the peer never answers) and receiving (the peer stays silent),
// each against a step of an idle request. The "vs_idle" counter is the ratio.
#include "CIPhoneSocket.h"
#include "VantorHttp.h"

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace
{
// A lookup that never returns; kept for the life of the process, as its threads are.
struct Stall
{
    std::mutex mutex;
    std::condition_variable never;
};

VantorKit& StalledKit()
{
    static Stall* stall = new Stall;
    VantorKit& kit = VantorKit::Client();
    kit.SetResolver(
        [](const std::string& name, std::string& address)
        {
            if (name != "stalled.test")
            {
                address = "127.0.0.1";
                return true;
            }
            std::unique_lock<std::mutex> lock(stall->mutex);
            stall->never.wait(lock, [] { return false; });
            return false;
        });
    return kit;
}

// A listener that never accepts: with backlog 0 and a filled queue new connections never
// complete; with room in its queue connections complete and stay silent.
int Listener(bool full, int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(fd, full ? 0 : 16);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    if (full)
        for (int i = 0; i < 3; ++i)
        {
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        }
    return fd;
}

double NanosPerIdleRun()
{
    kivra::VantorHttp idle("idle.test", "1", "/");
    const int kRuns = 100000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i)
        idle.UpdateRequest();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void Measure(benchmark::State& state, kivra::VantorHttp& http, int expected)
{
    const double idle = NanosPerIdleRun();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        http.UpdateRequest();
    const double nanos = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(state.iterations());
    if (http.Socket().GetState() != expected)
        state.SkipWithError("the request left the state it was to wait in");
    state.counters["vs_idle"] = nanos / idle;
}

void BM_RunIdle(benchmark::State& state)
{
    kivra::VantorHttp http("idle.test", "1", "/");
    Measure(state, http, VantorSocket::kIdle);
}
BENCHMARK(BM_RunIdle);

void BM_RunResolving(benchmark::State& state)
{
    StalledKit();
    kivra::VantorHttp http("stalled.test", "1", "/");
    http.sendByGet("http://stalled.test/x", "b=Hb");
    http.UpdateRequest();
    Measure(state, http, VantorSocket::kResolving);
}
BENCHMARK(BM_RunResolving);

void BM_RunConnecting(benchmark::State& state)
{
    StalledKit();
    int port = 0;
    const int fd = Listener(true, port);
    kivra::VantorHttp http("web.test", "1", "/");
    http.sendByGet(("http://web.test:" + std::to_string(port) + "/x").c_str(), "b=Hb");
    while (http.Socket().GetState() == VantorSocket::kResolving)
        http.UpdateRequest();
    Measure(state, http, VantorSocket::kConnecting);
    close(fd);
}
BENCHMARK(BM_RunConnecting);

void BM_RunReceiving(benchmark::State& state)
{
    StalledKit();
    int port = 0;
    const int fd = Listener(false, port);
    kivra::VantorHttp http("web.test", "1", "/");
    http.sendByGet(("http://web.test:" + std::to_string(port) + "/x").c_str(), "b=Hb");
    while (http.IsInProgress() && http.Socket().GetState() != VantorSocket::kReceiving)
        http.UpdateRequest();
    Measure(state, http, VantorSocket::kReceiving);
    close(fd);
}
BENCHMARK(BM_RunReceiving);
} // namespace
