// A chat server for tests: prosody on 127.0.0.1 on a free port, with a throwaway configuration,
// data and pid file in a temporary folder, the domain "chat.test" and a room service
// "rooms.chat.test". With TLS it offers STARTTLS under a certificate for "chat.test" signed by a
// test authority made with openssl. Accounts are made with prosodyctl. The server is stopped on
// destruction.
#pragma once

#include "support/FakeWebService.h"
#include "support/TempFolder.h"

#include <string>
#include <sys/types.h>

namespace test_support
{

class ChatTestServer
{
public:
    static constexpr const char* kDomain = "chat.test";
    static constexpr const char* kRoomDomain = "rooms.chat.test";

    //! certificateName: the name the TLS certificate is issued for (the domain unless given).
    explicit ChatTestServer(bool tls = false, const std::string& certificateName = kDomain);
    ~ChatTestServer();
    ChatTestServer(const ChatTestServer&) = delete;
    ChatTestServer& operator=(const ChatTestServer&) = delete;

    //! 0 when the server did not start.
    int port() const { return m_port; }
    //! "127.0.0.1:port", the chat layer's server setting.
    std::string server() const { return "127.0.0.1:" + std::to_string(m_port); }
    bool addAccount(const std::string& user, const std::string& password);
    //! The test authority and the server's certificate (TLS servers only).
    const TestCertificates& certificates() const { return m_certificates; }
    //! What the server has logged so far.
    std::string log() const;
    //! The chat lines of an "oconf.bar" for this server: its domains, and its address as
    //! "ChatServer", which the chat layer takes from the setting host::NetSettings::kChatServer
    //! alone (the client fixtures turn the line into that setting).
    std::string config() const;

private:
    TempFolder m_folder;
    TestCertificates m_certificates;
    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace test_support
