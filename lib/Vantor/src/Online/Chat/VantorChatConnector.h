// Opens the chat's TCP connection on a worker thread, so that a slow name look-up or a server that
// drops connection attempts never holds up a frame: the worker looks the host up and tries each
// address until one accepts or the time-out passes, and the frame polls for the connected socket
// or the failure. A connector given up before its worker ends leaves the worker to close what it
// opened.
#pragma once

#include <gloox/gloox.h>

#include <memory>
#include <string>

namespace kivra
{

class VantorChatConnector
{
public:
    enum class State
    {
        Pending,
        Connected,
        Failed
    };

    //! Starts connecting to host:port; the attempt ends after timeoutMillis of real time.
    VantorChatConnector(const std::string& host, int port, int timeoutMillis);
    ~VantorChatConnector();
    VantorChatConnector(const VantorChatConnector&) = delete;
    VantorChatConnector& operator=(const VantorChatConnector&) = delete;

    //! Where the attempt stands; Failed once the time-out has passed without a connection.
    State Poll();
    //! The connected (blocking) socket, handed over once; −1 otherwise.
    int TakeSocket();
    //! Why the attempt failed: the host was not found, or no address accepted in time.
    gloox::ConnectionError Error() const { return m_error; }

    //! What the connector and its worker share.
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    gloox::ConnectionError m_error = gloox::ConnNoError;
};

} // namespace kivra
