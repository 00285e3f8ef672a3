/*
 * Drives one request through the socket states, one step per Run call. It resolves the host,
 * giving up after the lookup limit, then creates and connects the socket, sends the observer's
 * request in pieces, and receives until the reply is complete or the server closes. The platform
 * subclass does the lookup, connection and transfers; this code only moves m_state and the
 * buffers. Run does nothing but log until Start sets resolving, and it also only logs in idle,
 * done, error and cancelled. A finished reply reaches the observer through Deliver, which leaves
 * state done; failures close the socket and leave state error.
 */
#include "VantorSocket.h"

#include "QVApi.h"
#include "VantorHttpReply.h"

VantorSocket::VantorSocket(VantorKit& kit, const char* host, int port, VantorSocketObserver* observer)
    : m_kit(kit), m_host(host ? host : ""), m_port(port), m_observer(observer)
{
}

void VantorSocket::SetTarget(const std::string& host, int port, bool tls)
{
    m_host = host;
    m_port = port;
    m_tls = tls;
}

void VantorSocket::Start()
{
    // Clearing the address makes every request look its host up again instead of reusing the
    // previous request's address.
    CloseSocket();
    m_sent = 0;
    m_reply.clear();
    m_address.clear();
    m_connectPhase = 0;
    m_state = kResolving;
}

void VantorSocket::Cancel()
{
    // A request that is idle, done or failed keeps its state, so its result can still be read
    // after a cancel.
    if (m_state == kIdle || m_state == kDone || m_state == kError)
        return;
    m_state = kCancelled;
    CloseSocket();
    m_connectPhase = 0;
}

void VantorSocket::Fail()
{
    CloseSocket();
    m_state = kError;
}

void VantorSocket::Run()
{
    switch (m_state)
    {
    case kResolving:
        // A non-empty address skips the lookup. That also covers a CreateSocket failure below:
        // state stays resolving and the next Run retries the creation without a new lookup.
        if (m_address.empty() && !GetHostByName(m_host.c_str(), m_address))
        {
            // Example: a lookup started at 1000 ms is abandoned once the timer passes 10999 ms,
            // because 10000 > 9999. The unsigned difference stays correct across a timer wrap.
            if (m_lookupStarted && static_cast<uint32_t>(QV_API_GET_TIME() - m_lookupStart) > kLookupLimitMs)
            {
                AbandonLookup();
                m_state = kError;
            }
            return;
        }
        if (CreateSocket())
            m_state = kConnecting;
        return;
    case kConnecting:
        // When not connected, phase 1 means the connection is still pending and is retried next
        // Run; any other phase counts as a failure.
        if (Connect() == 1)
        {
            m_state = kSending;
            m_connectPhase = 0;
            m_sent = 0;
        }
        else if (m_connectPhase != 1)
        {
            Fail();
            m_connectPhase = 0;
        }
        return;
    case kSending:
        RunSending();
        return;
    case kReceiving:
        RunReceiving();
        return;
    case kComplete:
        // Closing before delivering frees the connection even though the reply is already
        // complete.
        CloseSocket();
        Deliver();
        return;
    default:
        vantor::DebugOut(m_kit, "VantorSocket::Run(): m_state is %d, quit Run()!!\n", m_state);
        return;
    }
}

void VantorSocket::RunSending()
{
    const char* data = m_observer ? m_observer->GetRequestData() : nullptr;
    const long length = m_observer ? m_observer->GetRequestLength() : 0;
    // A missing observer or an empty request fails at once, since there is nothing to send.
    if (!data || length <= 0)
        return Fail();
    long piece = length - m_sent;
    const int limit = m_kit.profile().sendPieceBytes;
    // Example: a 5000-byte request with a 2048-byte limit goes out as 2048, 2048 and 904 bytes
    // over three Runs. A limit of 0 or less sends everything left in one call.
    if (limit > 0 && piece > limit)
        piece = limit;
    const long sent = Send(data + m_sent, piece);
    if (sent == kNotReady)
        return;
    if (sent < 0)
        return Fail();
    m_sent += sent;
    vantor::DebugOut(m_kit, "QSocket::Run(): The amount of sent is: %d\n", static_cast<int>(m_sent));
    // A partial send returns here, and the next Run continues from m_sent.
    if (m_sent < length)
        return;
    vantor::DebugOut(m_kit, "QSocket::Run(): Send successful. \n");
    // The receive state is reset so that header parsing starts over for this reply.
    m_reply.clear();
    m_headerPending = true;
    m_lengthKnown = false;
    m_expectedLength = 0;
    m_state = kReceiving;
}

void VantorSocket::RunReceiving()
{
    // With this profile flag, a close by the server ends the reply; without it, a close is an
    // error.
    const bool leaderboard = m_kit.profile().closeEndsReply;
    char buffer[kReceiveBytes];
    const long received = Recv(buffer, sizeof(buffer));
    if (received == kNotReady)
        return;
    if (received < 0 || (received == 0 && !leaderboard))
    {
        Fail();
        // The flag's observer also hears that no body bytes arrived.
        if (leaderboard && m_observer)
            m_observer->SetResponseLen(0);
        return;
    }
    if (received == 0)
    {
        // The server closed: what arrived is the reply, decoded as chunks when it was not sized.
        vantor::DebugOut(m_kit, "QSocket::Run(): Close connection \n");
        CloseSocket();
        // A header without a length means chunked data, which is decoded here. A close before the
        // header ends delivers an empty reply. With a known length, whatever has arrived is
        // delivered as it is.
        if (!m_lengthKnown && !m_headerPending)
        {
            std::string body;
            if (!vantor::ParseChunkedContent(m_reply, body))
                return Fail();
            m_reply.swap(body);
        }
        else if (m_headerPending)
            m_reply.clear();
        return Deliver();
    }
    m_reply.append(buffer, static_cast<size_t>(received));
    vantor::DebugOut(m_kit, "QSocket::Run(): The amount of recv is: %d\n", static_cast<int>(received));
    if (m_headerPending)
    {
        bool present = false;
        const long expected = vantor::CalculateTotalLength(m_reply, m_kit.profile().acceptLowerCaseLength, &present);
        // -2 fails. A non-negative value is the body length from a complete header. Any other
        // value leaves the header pending until more bytes arrive.
        if (expected == -2)
            return Fail();
        if (expected >= 0)
        {
            // Without a length header the client kit's reply cannot complete (the close is an error).
            m_lengthKnown = leaderboard ? vantor::HasLengthHeader(m_reply) : present;
            m_expectedLength = expected;
            // Only the body stays in m_reply, so its size can be compared with m_expectedLength
            // below.
            if (!vantor::RemoveHttpHeader(m_reply))
                return Fail();
            m_headerPending = false;
        }
    }
    // While the header is still pending, 16384 more bytes are allowed for it on top of the reply
    // cap.
    if (m_reply.size() > vantor::kMaxReplyBytes + (m_headerPending ? 16384u : 0u))
        return Fail();
    if (leaderboard && m_observer && !m_headerPending)
        m_observer->SetResponseLen(static_cast<int>(m_reply.size()));
    // The reply completes only when the body size equals the expected length exactly; otherwise
    // receiving goes on until a close or the cap.
    if (!m_headerPending && m_lengthKnown && static_cast<long>(m_reply.size()) == m_expectedLength)
        m_state = kComplete;
}

void VantorSocket::Deliver()
{
    // The observer takes a copy, so the buffer can be cleared right after.
    if (m_observer)
        m_observer->SetResponseData(m_reply.data(), static_cast<int>(m_reply.size()));
    m_reply.clear();
    m_state = kDone;
}
