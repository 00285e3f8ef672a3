/*
 * Carries out VantorSocket's steps over host::NetConnection, with every step polled and none
 * blocking. GetHostByName answers from the kit's host cache at once; otherwise it starts one
 * detached resolver thread and returns false until a later call finds the address, either in the
 * cache or in the shared Lookup record. Connect is a phase machine advanced by repeated calls:
 * phase 0 opens the connection, 1 polls it, 2 is connected and 3 failed. CreateSocket resets it to
 * phase 0. Send and Recv map the connection's would-block result to kNotReady.
 */
#include "CIPhoneSocket.h"

#include "QVApi.h"
#include "host/NetConnection.h"

#include <csignal>
#include <cstring>
#include <system_error>
#include <thread>

CIPhoneSocket::CIPhoneSocket(const char* host, int port, VantorSocketObserver* observer, VantorKit& kit)
    : VantorSocket(kit, host, port, observer)
{
}

CIPhoneSocket::~CIPhoneSocket()
{
    // A lookup still running finishes on its own; it holds everything it touches.
    CloseSocket();
}

void CIPhoneSocket::Startup(VantorKit& kit)
{
    kit.ClearHosts();
    std::signal(SIGPIPE, SIG_IGN);
}

void CIPhoneSocket::Clearup(VantorKit& kit)
{
    kit.ClearHosts();
}

bool CIPhoneSocket::GetHostByName(const char* name, std::string& address)
{
    // A null name or one longer than kMaxHostName is refused without a lookup.
    if (!name || std::strlen(name) > kMaxHostName)
        return false;
    if (m_kit.FindHost(name, address))
    {
        vantor::DebugOut(m_kit, "GetHostByName() Existed %s \n", name);
        return true;
    }
    // Only one lookup runs at a time; while it runs, every call returns false, even for another
    // name.
    if (m_lookup && m_lookup->running)
        return false;
    // A finished lookup for the same name hands over its address even when the cache did not keep
    // it, and the record is then dropped.
    if (m_lookup && m_lookup->name == name)
    {
        std::string found;
        {
            std::lock_guard<std::mutex> lock(m_lookup->mutex);
            found = m_lookup->address;
        }
        if (!found.empty())
        {
            address = found;
            m_lookup.reset();
            return true;
        }
    }
    auto lookup = std::make_shared<Lookup>();
    lookup->running = true;
    lookup->name = name;
    try
    {
        // The thread holds its own shared_ptr to the record and copies of the resolver and the
        // name, so the record outlives the socket while the thread needs it.
        std::thread(
            [lookup, kit = &m_kit, resolver = m_kit.GetResolver(), host = std::string(name)]
            {
                std::string found;
                if (!resolver(host, found))
                    return; // the request gives up on its own time limit
                kit->AddHost(host, found);
                vantor::DebugOut(*kit, "GetHostByName() - Add %s \n", host.c_str());
                {
                    std::lock_guard<std::mutex> lock(lookup->mutex);
                    lookup->address = found;
                }
                lookup->running = false;
            })
            .detach();
    }
    catch (const std::system_error&)
    {
        // Thread creation failed, so m_lookup is left unchanged.
        return false; // the next call tries again
    }
    m_lookup = lookup;
    m_lookupStarted = true;
    m_lookupStart = QV_API_GET_TIME();
    return false;
}

void CIPhoneSocket::AbandonLookup()
{
    m_lookup.reset();
    m_lookupStarted = false;
}

int CIPhoneSocket::CreateSocket()
{
    m_connection.reset();
    // Phase 0 makes the next Connect open a fresh connection.
    m_connectPhase = 0;
    return 1;
}

int CIPhoneSocket::Connect()
{
    switch (m_connectPhase)
    {
    case 0:
        m_connection = std::make_unique<host::NetConnection>(m_host, m_port, m_address, m_tls);
        m_connectPhase = 1;
        m_connectStart = QV_API_GET_TIME();
        vantor::DebugOut(m_kit, "QSocket::Run(): Connecting... \n");
        [[fallthrough]];
    case 1:
        switch (m_connection->poll())
        {
        case host::NetConnection::Connected:
            m_connectPhase = 2;
            vantor::DebugOut(m_kit, "QSocket::Run(): Connected \n");
            return 1;
        case host::NetConnection::Connecting:
            // The difference is taken as uint32_t, so a 32-bit clock that wraps still gives the
            // elapsed time: a start of 0xFFFFFF00 and a now of 0x100 give 0x200.
            if (static_cast<uint32_t>(QV_API_GET_TIME() - m_connectStart) <= kConnectLimitMs)
                return 0;
            break;
        case host::NetConnection::Failed:
            break;
        }
        // A timeout and a failure both close the connection and set phase 3, where later calls
        // return 0 through default until CreateSocket.
        CloseSocket();
        m_state = kError;
        m_connectPhase = 3;
        return 0;
    default:
        return 0;
    }
}

int CIPhoneSocket::CloseSocket()
{
    m_connection.reset();
    return 1;
}

long CIPhoneSocket::Send(const char* data, long length)
{
    // With no connection or a negative length, nothing is sent and the result is -1.
    if (!m_connection || length < 0)
        return -1;
    const long sent = m_connection->send(data, static_cast<size_t>(length));
    return sent == host::NetConnection::kWouldBlock ? kNotReady : sent;
}

long CIPhoneSocket::Recv(char* buffer, long size)
{
    if (!m_connection || size < 0)
        return -1;
    const long received = m_connection->recv(buffer, static_cast<size_t>(size));
    return received == host::NetConnection::kWouldBlock ? kNotReady : received;
}
