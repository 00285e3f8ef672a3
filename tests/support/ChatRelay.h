// A TCP relay on 127.0.0.1 between one chat client and a server port, keeping every byte the
// client sent, so that tests can look at the wire of a plain (unencrypted) stream.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace test_support
{

class ChatRelay
{
public:
    explicit ChatRelay(int serverPort);
    ~ChatRelay();
    ChatRelay(const ChatRelay&) = delete;
    ChatRelay& operator=(const ChatRelay&) = delete;

    int port() const { return m_port; }
    //! Everything the client has sent so far.
    std::string fromClient() const;
    //! True once either side closed and the relay stopped: nothing more will be recorded.
    bool finished() const { return m_finished; }

private:
    void Run(int listener, int serverPort);

    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    mutable std::mutex m_mutex;
    std::string m_fromClient;
    std::thread m_thread;
};

} // namespace test_support
