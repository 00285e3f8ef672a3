// The kit's platform socket: host names are looked up on a short-lived detached thread into the
// kit's host cache, and the connection is a host::NetConnection to the looked-up address, polled
// for connecting and never waited on.
#pragma once

#include "VantorSocket.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace host
{
class NetConnection;
}

class CIPhoneSocket : public VantorSocket
{
public:
    CIPhoneSocket(const char* host, int port, VantorSocketObserver* observer,
                  VantorKit& kit = VantorKit::Leaderboard());
    ~CIPhoneSocket() override;

    //! Empties the kit's host cache and ignores the broken-pipe signal, so that writing to a closed
    //! connection is an error rather than the end of the process.
    static void Startup(VantorKit& kit = VantorKit::Leaderboard());
    //! Empties the kit's host cache.
    static void Clearup(VantorKit& kit = VantorKit::Leaderboard());

    //! Longest host name that is looked up.
    static constexpr size_t kMaxHostName = 1024;

protected:
    bool GetHostByName(const char* name, std::string& address) override;
    int CreateSocket() override;
    int Connect() override;
    int CloseSocket() override;
    void AbandonLookup() override;
    long Send(const char* data, long length) override;
    long Recv(char* buffer, long size) override;

private:
    // Shared with the lookup thread, which may outlive the socket.
    // The address also comes back here, for a host the full cache does not keep.
    struct Lookup
    {
        std::atomic<bool> running{false};
        std::string name;
        std::mutex mutex;
        std::string address;
    };
    std::shared_ptr<Lookup> m_lookup;
    std::unique_ptr<host::NetConnection> m_connection;
};

namespace kivra
{
//! The community client kit's socket.
class CIPhoneSocket : public ::CIPhoneSocket
{
public:
    CIPhoneSocket(const char* host, int port, VantorSocketObserver* observer)
        : ::CIPhoneSocket(host, port, observer, VantorKit::Client())
    {
    }
    static void Startup() { ::CIPhoneSocket::Startup(VantorKit::Client()); }
    static void Clearup() { ::CIPhoneSocket::Clearup(VantorKit::Client()); }
};
} // namespace kivra
