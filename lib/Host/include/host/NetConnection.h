// One TCP connection, optionally under TLS, to an address the caller has already looked up. It
// never blocks: connecting (and the TLS handshake) advances on each poll, and sending or receiving
// reports "would block" when the connection is not ready. TLS peers are checked against the
// certificate authority of host::NetSettings (or the system's store) and against the host name.
#pragma once

#include <cstddef>
#include <string>

namespace host
{

class NetConnection
{
public:
    enum Status
    {
        Connecting,
        Connected,
        Failed
    };

    //! Returned by send and recv when the connection is not ready now.
    static constexpr long kWouldBlock = -2;

    //! Starts connecting to host:port at the dotted IPv4 address; tls for "https://" servers.
    NetConnection(const std::string& host, int port, const std::string& address, bool tls);
    ~NetConnection();
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;

    //! Advances the connection; Connected and Failed are final.
    Status poll();

    //! Bytes sent, kWouldBlock, or -1 on error.
    long send(const void* data, size_t length);
    //! Bytes received, 0 once the peer has closed, kWouldBlock, or -1 on error.
    long recv(void* buffer, size_t size);

private:
    void* m_easy = nullptr;
    void* m_multi = nullptr;
    void* m_resolve = nullptr;
    Status m_status = Failed;
};

} // namespace host
