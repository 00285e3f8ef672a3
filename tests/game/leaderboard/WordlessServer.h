// A loopback server that reads each request to its blank line and never answers it: it hangs up at
// once, as a service cut off mid-request would, or holds the connection open in silence until the
// client gives up. It counts the requests it read.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

namespace leaderboard_test
{

class WordlessServer
{
public:
    enum class Mode
    {
        kHangUp,
        kSilence
    };

    //! Listens on 127.0.0.1 at a port of its own; port() is 0 when it could not.
    explicit WordlessServer(Mode mode);
    ~WordlessServer();
    WordlessServer(const WordlessServer&) = delete;
    WordlessServer& operator=(const WordlessServer&) = delete;

    int port() const { return m_port; }
    int requests() const { return m_requests.load(); }

private:
    void serve();

    const Mode m_mode;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_requests{0};
    std::atomic<bool> m_stop{false};
    //! The connections held in silence (the server's thread only, then the destructor).
    std::vector<int> m_held;
    std::thread m_thread;
};

} // namespace leaderboard_test
