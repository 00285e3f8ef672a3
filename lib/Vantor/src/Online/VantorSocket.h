// The kit's socket: one web request's exchange as a state machine that its owner advances once a
// frame with Run, so a frame never waits for the network. The platform class supplies the host
// lookup, the connection and the sends and receives; this base drives them:
// 0 idle, 1 resolving, 2 connecting, 3 sending, 4 receiving, 5 complete, 6 done, 7 error, 8 cancelled.
#pragma once

#include "VantorKit.h"
#include "VantorSocketObserver.h"

#include <cstdint>
#include <string>

class VantorSocket
{
public:
    enum State
    {
        kIdle = 0,
        kResolving = 1,
        kConnecting = 2,
        kSending = 3,
        kReceiving = 4,
        kComplete = 5,
        kDone = 6,
        kError = 7,
        kCancelled = 8
    };

    static constexpr uint32_t kLookupLimitMs = 9999;
    static constexpr uint32_t kConnectLimitMs = 30000;
    static constexpr int kReceiveBytes = 2048;

    VantorSocket(VantorKit& kit, const char* host, int port, VantorSocketObserver* observer);
    virtual ~VantorSocket() = default;
    VantorSocket(const VantorSocket&) = delete;
    VantorSocket& operator=(const VantorSocket&) = delete;

    //! Where the next request goes: the host name (looked up), its port, and TLS for https.
    void SetTarget(const std::string& host, int port, bool tls);

    //! Begins a request (closing a connection a previous one left open).
    void Start();
    //! Advances the request by one step.
    void Run();
    //! Ends a request in progress with state 8.
    void Cancel();
    bool IsInProgress() const { return m_state >= kResolving && m_state <= kComplete; }
    bool IsErrorOccurred() const { return m_state == kError; }
    int GetState() const { return m_state; }

protected:
    //! True once the host's address is known (it is then in *address).
    virtual bool GetHostByName(const char* name, std::string& address) = 0;
    virtual int CreateSocket() = 0;
    //! 1 once connected; 0 while connecting or after a failure (then state 7).
    virtual int Connect() = 0;
    virtual int CloseSocket() = 0;
    //! Gives up waiting for a lookup that took too long (the next request looks up again).
    virtual void AbandonLookup() = 0;
    //! Bytes, 0 when the peer closed (Recv), kNotReady, or another negative value on error.
    virtual long Send(const char* data, long length) = 0;
    virtual long Recv(char* buffer, long size) = 0;

    static constexpr long kNotReady = -2;

    void Fail();

    VantorKit& m_kit;
    int m_state = kIdle;
    std::string m_host;
    int m_port;
    bool m_tls = false;
    std::string m_address; //!< the resolved address; empty until resolved
    int m_connectPhase = 0;
    bool m_lookupStarted = false; //!< a lookup thread was started for this socket
    uint32_t m_lookupStart = 0;
    uint32_t m_connectStart = 0;

private:
    void RunSending();
    void RunReceiving();
    void Deliver();

    VantorSocketObserver* m_observer;
    std::string m_reply;
    bool m_headerPending = false;
    long m_expectedLength = 0;
    bool m_lengthKnown = false;
    long m_sent = 0;
};
