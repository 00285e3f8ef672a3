// A second chat client for tests: a slixmpp client (tests/support/chat_peer.py) logged in to a
// ChatTestServer, driven by commands and reporting every stanza it receives as a line "IN <xml>".
// Waiting for a line runs a pump (the chat layer's Update) meanwhile, as the game's frames would.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace test_support
{

class ChatPeer
{
public:
    //! Starts the peer for jid (with a resource) and waits for its login; ready() tells the outcome.
    ChatPeer(const std::string& jid, const std::string& password, int port);
    ~ChatPeer();
    ChatPeer(const ChatPeer&) = delete;
    ChatPeer& operator=(const ChatPeer&) = delete;

    bool ready() const { return m_ready; }
    //! Sends one command line (fields separated by tabs, see chat_peer.py) and waits until it ran.
    void command(const std::string& line);
    //! Runs pump until a line not yet returned contains text, or about timeoutMs passed; the line
    //! (which no later wait returns again) or empty.
    std::string waitFor(const std::string& text, const std::function<void()>& pump = {}, int timeoutMs = 10000);
    //! Every line received so far.
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    //! Reads what the peer printed into m_lines; false once the peer has ended.
    bool readLines();

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_partial;
    std::vector<std::string> m_lines;
    std::vector<bool> m_taken;
    bool m_ready = false;
};

} // namespace test_support
