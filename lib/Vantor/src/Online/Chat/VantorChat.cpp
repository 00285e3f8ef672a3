#include "VantorChat.h"

#include "QVApi.h"
#include "VantorChatDiscoverHandler.h"
#include "VantorChatInvitationHandler.h"
#include "VantorChatRoom.h"
#include "VantorChatRoomHandler.h"
#include "VantorChatSessionHandler.h"
#include "VantorChatConnector.h"
#include "VantorChatTls.h"
#include "VantorConfigFile.h"
#include "VantorObserver.h"
#include "host/Folders.h"
#include "host/NetSettings.h"

#include <gloox/connectiontcpclient.h>
#include <gloox/disco.h>
#include <gloox/message.h>
#include <gloox/mucroom.h>
#include <gloox/rostermanager.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace kivra
{

namespace
{
void ReplaceText(char*& field, const char* text)
{
    delete[] field;
    field = text ? QV_API_STRNEW(text) : nullptr;
}

std::string Lower(const std::string& text)
{
    std::string out(text);
    VantorChat::ToLower(text.c_str(), out.data());
    return out;
}

//! A loopback address (a name never counts, "localhost" aside): the password may cross to it
//! unencrypted when TLS is off.
bool IsLoopback(const std::string& host)
{
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return host == "localhost";
}

//! The library's TCP connection over a socket the connector opened: its connect skips the
//! look-up and goes straight to the stream.
class HandedConnection : public gloox::ConnectionTCPClient
{
public:
    HandedConnection(gloox::ConnectionDataHandler* handler, const gloox::LogSink& log, const std::string& server,
                     int port, int socket)
        : gloox::ConnectionTCPClient(handler, log, server, port)
    {
        m_socket = socket;
    }
};

int g_connectTimeoutMillis = VantorChat::kConnectTimeoutMillis;

//! text lowered and cut at maxChars.
std::string LowerCut(const char* text, size_t maxChars)
{
    return Lower(std::string(text ? text : "").substr(0, maxChars));
}
} // namespace

//! What one login made. Its destruction closes the stream first, so that the rooms' library
//! objects, the sessions and the handlers go without sending anything, and the client last.
struct VantorChat::Connection
{
    //! Still registered as the client's connection listener (it cannot leave inside a callback).
    gloox::ConnectionListener* listener = nullptr;
    gloox::Client* client = nullptr;
    VantorChatSessionHandler* sessionHandler = nullptr;
    VantorChatRoomHandler* roomHandler = nullptr;
    VantorChatDiscoverHandler* discoverHandler = nullptr;
    VantorChatInvitationHandler* invitationHandler = nullptr;
    std::vector<gloox::MUCRoom*> rooms;

    ~Connection()
    {
        if (client && listener)
            client->removeConnectionListener(listener);
        if (client)
            client->disconnect();
        delete sessionHandler;
        for (gloox::MUCRoom* room : rooms)
            delete room;
        delete invitationHandler;
        delete roomHandler;
        if (client && discoverHandler)
            client->disco()->removeDiscoHandler(discoverHandler);
        delete discoverHandler;
        delete client;
    }
};

VantorChat::VantorChat()
{
    LoadConfig();
}

VantorChat::~VantorChat()
{
    Detach().reset();
    m_retired.clear();
    delete[] m_domain;
    delete[] m_conferenceDomain;
    delete[] m_server;
}

const char* VantorChat::ToLower(const char* src, char* dst)
{
    if (!src || !dst)
        return src;
    size_t i = 0;
    do
    {
        const char c = src[i];
        dst[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    } while (src[i++] != '\0');
    return src;
}

int VantorChat::LoadConfig()
{
    vantor::ConfigEntries entries;
    if (!vantor::ReadConfigFile(host::Folders::bundle() + "/oconf.bar", entries))
        return 0;
    for (const auto& entry : entries)
    {
        if (entry.first == "ChatDomian")
            SetDomain(entry.second.c_str());
        else if (entry.first == "ChatRoomDomian")
            SetConferenceDomain(entry.second.c_str());
    }
    // The password goes only to the server the user's online settings name; the bundle's own
    // server is never used, and without the setting the chat is unavailable.
    SetServer(host::NetSettings::host(host::NetSettings::kChatServer).c_str());
    return 1;
}

int VantorChat::SetServer(const char* server)
{
    ReplaceText(m_server, server && *server ? server : nullptr);
    return 1;
}

int VantorChat::SetDomain(const char* domain)
{
    ReplaceText(m_domain, domain);
    return 1;
}

int VantorChat::SetConferenceDomain(const char* domain)
{
    ReplaceText(m_conferenceDomain, domain);
    return 1;
}

template <typename Call> void VantorChat::InsideLibrary(Call call)
{
    ++m_libraryDepth;
    call();
    if (--m_libraryDepth == 0)
        m_retired.clear();
}

int VantorChat::Login(const char* user, const char* password)
{
    // A caller that did not log out first gets the old connection dropped, not leaked.
    if (m_client)
        Logout();
    if (!m_server || !m_domain || !*m_domain || !user || !password ||
        host::NetSettings::reachability() == host::NetSettings::Reachability::None)
    {
        // Nothing to connect to, or no network: reported as a server that cannot be found. The
        // domain alone never chooses the server: the password would go wherever it points.
        QV_DEBUG_OUT("[VantorChat] no chat server, domain, account or network\n");
        if (m_observer)
            m_observer->OnChatDisconnect(gloox::ConnDnsError);
        return 0;
    }
    if (std::strpbrk(user, "@/"))
    {
        // Such a name would make the address name another server or resource, and the password
        // would go there: no account of the chat domain has it.
        QV_DEBUG_OUT("[VantorChat] user name is not an account name\n");
        if (m_observer)
            m_observer->OnChatDisconnect(gloox::ConnAuthenticationFailed);
        return 0;
    }

    m_loggedIn = true;
    m_lastKeepAlive = QV_API_GET_TIME();

    // The handlers are bound to this chat layer and register what they need with the new client.
    const std::string address = Lower(user) + "@" + m_domain + "/VantorChat";
    m_client = new gloox::Client(gloox::JID(address), password, -1);
    m_sessionHandler = new VantorChatSessionHandler(this, m_client);
    m_roomHandler = new VantorChatRoomHandler(this, m_client);
    m_discoverHandler = new VantorChatDiscoverHandler(this);
    m_invitationHandler = new VantorChatInvitationHandler(m_roomHandler, m_client);

    m_client->setPresence(gloox::Presence::Available, 5, std::string());
    m_connectPort = kDefaultPort;
    if (m_server)
    {
        // "host:port" connects there directly; a bare host uses the default port.
        std::string host = m_server;
        const size_t colon = host.rfind(':');
        if (colon != std::string::npos && colon + 1 < host.size() && host.size() - colon <= 6 &&
            host.find_first_not_of("0123456789", colon + 1) == std::string::npos)
        {
            const int port = std::atoi(host.c_str() + colon + 1);
            if (port > 0 && port <= 65535)
            {
                m_client->setPort(port);
                m_connectPort = port;
                host.resize(colon);
            }
        }
        m_client->setServer(host);
    }
    m_connectHost = m_client->server();

    m_client->registerConnectionListener(this);
    m_client->registerMessageSessionHandler(m_sessionHandler, gloox::Message::Chat | gloox::Message::Headline);
    m_client->rosterManager()->registerRosterListener(this, false);

    m_client->disco()->setVersion("Chat", gloox::GLOOX_VERSION, "Win32");
    m_client->disco()->setIdentity("client", "quorvo");
    m_client->disco()->registerDiscoHandler(m_discoverHandler);

    // The web password is the chat password: it leaves as plain text only inside a TLS stream
    // whose certificate was accepted (onTLSConnect), or to a server on this machine when TLS is
    // turned off for testing; otherwise only a challenge-response mechanism may carry it.
    // A server that offers no TLS gets no session (messages would cross in clear); the settings
    // may waive that only for a server on this machine.
    m_client->setCompression(false);
    m_client->setEncryptionImpl(new VantorChatTls(m_client, m_domain, host::NetSettings::caFile()));
    if (host::NetSettings::tlsEnabled() || !IsLoopback(m_client->server()))
    {
        m_client->setTls(gloox::TLSRequired);
        m_client->setSASLMechanisms(gloox::SaslMechScramSha1);
    }
    else
    {
        m_client->setTls(gloox::TLSDisabled);
        m_client->setSASLMechanisms(gloox::SaslMechPlain);
    }

    m_streamUp = false;
    m_loginDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_connectTimeoutMillis);
    m_connector = std::make_unique<VantorChatConnector>(m_connectHost, m_connectPort, g_connectTimeoutMillis);
    return 1;
}

void VantorChat::SetConnectTimeoutMillis(int millis)
{
    g_connectTimeoutMillis = millis > 0 ? millis : kConnectTimeoutMillis;
}

void VantorChat::FailLogin(int error)
{
    m_loggedIn = false;
    m_connector.reset();
    if (m_client && m_client->connectionImpl())
        m_client->connectionImpl()->disconnect();
    QV_DEBUG_OUT("[VantorChat] Disconnected: %d\n", error);
    if (m_observer)
        m_observer->OnChatDisconnect(error);
}

void VantorChat::ContinueConnecting()
{
    const VantorChatConnector::State state = m_connector->Poll();
    if (state == VantorChatConnector::State::Pending)
        return;
    if (state == VantorChatConnector::State::Failed)
        return FailLogin(m_connector->Error());
    const int socket = m_connector->TakeSocket();
    m_connector.reset();
    m_client->setConnectionImpl(
        new HandedConnection(m_client, m_client->logInstance(), m_connectHost, m_connectPort, socket));
    bool connected = false;
    InsideLibrary([&] { connected = m_client && m_client->connect(false); });
    if (!connected && m_loggedIn && m_client)
        FailLogin(gloox::ConnConnectionRefused);
}

void VantorChat::Update()
{
    if (!m_loggedIn || !m_client)
        return;
    if (m_connector)
        return ContinueConnecting();
    if (!m_streamUp && std::chrono::steady_clock::now() > m_loginDeadline)
        return FailLogin(gloox::ConnConnectionRefused); // connected, but the stream never came up
    InsideLibrary([&] { m_client->recv(10); });
    if (m_loggedIn && m_client && QV_API_GET_TIME() - m_lastKeepAlive > kKeepAliveMillis)
        SendKeepAliveMessage();
}

void VantorChat::SendKeepAliveMessage()
{
    if (m_client)
        m_client->whitespacePing(); // one space on the stream
    m_lastKeepAlive = QV_API_GET_TIME();
}

std::unique_ptr<VantorChat::Connection> VantorChat::Detach()
{
    auto connection = std::make_unique<Connection>();
    if (m_client)
    {
        // The library walks its listener list while it reports, so inside a report this chat
        // layer stays registered (and ignores what comes) until the connection is freed.
        if (m_libraryDepth > 0)
            connection->listener = this;
        else
            m_client->removeConnectionListener(this);
        m_client->rosterManager()->removeRosterListener();
    }
    // Handlers still inside a library call must no longer reach the chat layer or the observers.
    if (m_sessionHandler)
        m_sessionHandler->Cut();
    if (m_roomHandler)
        m_roomHandler->m_chat = nullptr;
    if (m_discoverHandler)
        m_discoverHandler->m_chat = nullptr;
    if (m_invitationHandler)
        m_invitationHandler->m_rooms = nullptr;
    for (VantorChatRoom* room : m_rooms)
    {
        if (gloox::MUCRoom* libraryRoom = room->ReleaseLibraryRoom())
            connection->rooms.push_back(libraryRoom);
    }
    m_rooms.clear();

    connection->client = m_client;
    connection->sessionHandler = m_sessionHandler;
    connection->roomHandler = m_roomHandler;
    connection->discoverHandler = m_discoverHandler;
    connection->invitationHandler = m_invitationHandler;
    m_client = nullptr;
    m_sessionHandler = nullptr;
    m_roomHandler = nullptr;
    m_discoverHandler = nullptr;
    m_invitationHandler = nullptr;
    return connection;
}

void VantorChat::Logout()
{
    m_loggedIn = false;
    m_connector.reset();
    std::unique_ptr<Connection> connection = Detach();
    // Freeing the client inside one of its own callbacks would pull it from under the library.
    if (m_libraryDepth > 0)
        m_retired.push_back(std::move(connection));
}

int VantorChat::AcceptBuddyRequest(const char* address, const char* name, const char* group)
{
    if (!m_client || !address)
        return 1;
    const gloox::JID jid(address);
    m_client->rosterManager()->ackSubscriptionRequest(jid, true);
    gloox::StringList groups;
    groups.push_back(group ? group : "");
    m_client->rosterManager()->subscribe(jid, name ? name : "", groups, std::string());
    return 1;
}

VantorChatRoom* VantorChat::CreateChatRoom(const char* name, const char* nick)
{
    const std::string shortName = LowerCut(name, 63);
    std::string address = shortName + "@" + (m_conferenceDomain ? m_conferenceDomain : "");
    address.resize(std::min<size_t>(address.size(), VantorChatRoom::kMaxAddressChars));
    VantorChatRoom* room = new VantorChatRoom(this, address.c_str(), shortName.c_str(), nick);
    room->Join();
    return room;
}

VantorChatRoom* VantorChat::AcceptRoomInvitation(const char* address, const char* nick)
{
    const std::string lower = LowerCut(address, VantorChatRoom::kMaxAddressChars);
    VantorChatRoom* room = new VantorChatRoom(this, lower.c_str(), lower.substr(0, lower.find('@')).c_str(), nick);
    room->Join();
    return room;
}

int VantorChat::RejectRoomInvitation(const char* address, const char* inviter, const char* nick)
{
    const std::string lower = LowerCut(address, VantorChatRoom::kMaxAddressChars);
    const std::string lowerInviter = LowerCut(inviter, VantorChatRoom::kMaxAddressChars);
    VantorChatRoom room(this, lower.c_str(), lower.substr(0, lower.find('@')).c_str(), nick);
    room.Decline(lower.c_str(), lowerInviter.c_str(), nick);
    return 1;
}

void VantorChat::AttachRoom(VantorChatRoom* room)
{
    m_rooms.insert(room);
}

void VantorChat::DetachRoom(VantorChatRoom* room)
{
    m_rooms.erase(room);
}

void VantorChat::OnChatMUCInvitation(const char* room, const char* inviter, const char* reason, const char* password,
                                     const char* displayName)
{
    QV_DEBUG_OUT("[VantorChat] room invitation\n");
    if (m_roomObserver)
        m_roomObserver->OnChatRoomInvitation(room, inviter, reason, password, displayName);
}

void VantorChat::OnChatMUCInviteDecline(const char*, const char*, const char*)
{
    // Declines are not shown to the player.
}

void VantorChat::OnChatMUCConfigResult(const char* room, bool success)
{
    if (m_roomObserver)
        m_roomObserver->OnChatRoomConfigResult(room, success);
}

void VantorChat::OnChatMUCParticipantPresence(const char* room, const char* nick, int state)
{
    if (m_roomObserver)
        m_roomObserver->OnChatRoomPresence(room, nick, state);
}

void VantorChat::OnChatMUCMessage(const char* room, const char* nick, const char* text)
{
    if (m_roomObserver)
        m_roomObserver->OnChatRoomMessage(room, nick, text);
}

void VantorChat::OnChatSessionCreated(const char* address)
{
    std::string copy(address ? address : "");
    if (m_observer)
        m_observer->OnChatSession(copy.data());
}

void VantorChat::OnChatMessageArrived(const char* sender, const char* body)
{
    QV_DEBUG_OUT("[VantorChat] message from %s\n", sender);
    std::string senderCopy(sender ? sender : "");
    std::string bodyCopy(body ? body : "");
    if (m_observer)
        m_observer->OnChatMessage(senderCopy.data(), bodyCopy.data());
}

void VantorChat::OnChatMUCDiscover(const char* jid, const char* name)
{
    if (m_roomObserver)
        m_roomObserver->OnChatRoomFound(jid, name);
}

void VantorChat::onConnect()
{
    if (!m_client)
        return; // a connection logged out while it was reporting
    m_streamUp = true;
    QV_DEBUG_OUT("[VantorChat] Connected!!!\n");
    if (m_observer)
        m_observer->OnChatConnected();
}

void VantorChat::onDisconnect(gloox::ConnectionError error)
{
    if (!m_client)
        return;
    m_loggedIn = false;
    QV_DEBUG_OUT("[VantorChat] Disconnected: %d\n", static_cast<int>(error));
    if (error == gloox::ConnAuthenticationFailed && m_client)
        QV_DEBUG_OUT("[VantorChat] auth failed. reason: %d\n", static_cast<int>(m_client->authError()));
    if (m_observer)
        m_observer->OnChatDisconnect(static_cast<int>(error));
}

bool VantorChat::onTLSConnect(const gloox::CertInfo& info)
{
    if (!m_client)
        return false;
    const bool trusted = info.status == gloox::CertOk;
    QV_DEBUG_OUT("[VantorChat] TLS certificate status %d\n", info.status);
    // Under a trusted TLS stream the server is known, so the plain mechanism may carry the password.
    if (trusted && m_client)
        m_client->setSASLMechanisms(gloox::SaslMechPlain);
    return trusted;
}

int VantorChat::PresenceValue(gloox::Presence::PresenceType presence)
{
    return presence >= gloox::Presence::Available && presence <= gloox::Presence::Unavailable
               ? static_cast<int>(presence) + 1
               : 0;
}

void VantorChat::handleItemAdded(const gloox::JID&)
{
    QV_DEBUG_OUT("[VantorChat] item added\n");
}

void VantorChat::handleItemSubscribed(const gloox::JID& jid)
{
    if (m_observer)
        m_observer->OnChatAddBuddy(jid.full().c_str());
}

void VantorChat::handleItemRemoved(const gloox::JID& jid)
{
    if (m_observer)
        m_observer->OnChatRemoveBuddy(jid.full().c_str());
}

void VantorChat::handleItemUpdated(const gloox::JID&)
{
    QV_DEBUG_OUT("[VantorChat] item updated\n");
}

void VantorChat::handleItemUnsubscribed(const gloox::JID&)
{
    QV_DEBUG_OUT("[VantorChat] item unsubscribed\n");
}

void VantorChat::handleRoster(const gloox::Roster&)
{
    QV_DEBUG_OUT("[VantorChat] roster arrived\n");
}

void VantorChat::handleRosterPresence(const gloox::RosterItem& item, const std::string&,
                                      gloox::Presence::PresenceType presence, const std::string&)
{
    if (!m_observer)
        return;
    const std::string address = item.jidJID().full();
    const std::string name = item.name();
    for (const std::string& group : item.groups())
        m_observer->OnChatRosterPresence(address.c_str(), name.c_str(), group.c_str(), PresenceValue(presence));
}

void VantorChat::handleSelfPresence(const gloox::RosterItem&, const std::string&, gloox::Presence::PresenceType,
                                    const std::string&)
{
    QV_DEBUG_OUT("[VantorChat] self presence\n");
}

bool VantorChat::handleSubscriptionRequest(const gloox::JID& jid, const std::string& msg)
{
    if (m_observer)
        m_observer->OnChatBuddyRequest(jid.bare().c_str(), msg.c_str());
    return true;
}

bool VantorChat::handleUnsubscriptionRequest(const gloox::JID&, const std::string&)
{
    return true;
}

void VantorChat::handleNonrosterPresence(const gloox::Presence&)
{
    QV_DEBUG_OUT("[VantorChat] presence from outside the roster\n");
}

void VantorChat::handleRosterError(const gloox::IQ&)
{
    QV_DEBUG_OUT("[VantorChat] roster error\n");
}

} // namespace kivra
