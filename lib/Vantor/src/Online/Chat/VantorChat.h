// The community client's connection to the chat server: logs in with the web account, pumps the
// connection once per frame, keeps it alive with a space every 180 s and turns the XMPP library's
// callbacks into the chat operations of the client's observer. Rooms and invitations go to
// m_roomObserver, everything else to m_observer. Main thread only; the TCP connection is opened
// on a worker (VantorChatConnector) and the stream negotiated from Update, so a slow or silent
// server never holds up a frame.
#pragma once

#include <gloox/client.h>
#include <gloox/connectionlistener.h>
#include <gloox/rosterlistener.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kivra
{

class VantorObserver;
class VantorChatSessionHandler;
class VantorChatRoomHandler;
class VantorChatDiscoverHandler;
class VantorChatInvitationHandler;
class VantorChatRoom;
class VantorChatConnector;

class VantorChat : public gloox::ConnectionListener, public gloox::RosterListener
{
public:
    //! Keep-alive interval in milliseconds: a space goes out once more than this has passed.
    static constexpr uint32_t kKeepAliveMillis = 180000;
    //! A login whose connection and stream are not up after this long fails as refused (9).
    static constexpr int kConnectTimeoutMillis = 20000;
    //! The port of a server given without one.
    static constexpr int kDefaultPort = 5222;
    //! The time-out of later logins (tests); not positive: back to kConnectTimeoutMillis.
    static void SetConnectTimeoutMillis(int millis);

    VantorChat();
    ~VantorChat() override;
    VantorChat(const VantorChat&) = delete;
    VantorChat& operator=(const VantorChat&) = delete;

    //! Copies src into dst with 'A'–'Z' lowered, terminator included; nothing when either is null.
    static const char* ToLower(const char* src, char* dst);

    //! Reads "ChatDomian" and "ChatRoomDomian" from the bundle's "oconf.bar" and takes the server
    //! from the setting host::NetSettings::kChatServer (none without it); 0 when the file does not
    //! open.
    int LoadConfig();
    //! "host" or "host:port"; null or empty leaves no server, and a login then fails at once.
    int SetServer(const char* server);
    int SetDomain(const char* domain);
    int SetConferenceDomain(const char* domain);

    //! Starts connecting as user@domain/VantorChat and returns at once; the outcome arrives from
    //! Update as OnChatConnected or OnChatDisconnect (9 for a refused or timed-out connection, 10
    //! for an unknown host). Without a server, a chat domain, an account or a network it fails at
    //! once.
    int Login(const char* user, const char* password);
    //! Whether a login is still waiting for its connection or stream.
    bool IsConnecting() const { return m_loggedIn && !m_streamUp; }
    void Update();
    void SendKeepAliveMessage();
    //! Drops the connection, the handlers and every room's hold on the client; reports nothing.
    //! Called from inside an observer call, it takes effect once the library call returns.
    void Logout();
    int AcceptBuddyRequest(const char* address, const char* name, const char* group);

    //! Rooms, owned by the caller; they need a logged-in chat layer to join.
    VantorChatRoom* CreateChatRoom(const char* name, const char* nick);
    VantorChatRoom* AcceptRoomInvitation(const char* address, const char* nick);
    int RejectRoomInvitation(const char* address, const char* inviter, const char* nick);

    // Forwarders of the handlers.
    void OnChatMUCInvitation(const char* room, const char* inviter, const char* reason, const char* password,
                             const char* displayName);
    void OnChatMUCInviteDecline(const char* room, const char* invitee, const char* reason);
    void OnChatMUCConfigResult(const char* room, bool success);
    void OnChatMUCParticipantPresence(const char* room, const char* nick, int state);
    void OnChatMUCMessage(const char* room, const char* nick, const char* text);
    void OnChatSessionCreated(const char* address);
    void OnChatMessageArrived(const char* sender, const char* body);
    void OnChatMUCDiscover(const char* jid, const char* name);

    bool IsLoggedIn() const { return m_loggedIn; }
    const char* Domain() const { return m_domain; }
    const char* ConferenceDomain() const { return m_conferenceDomain; }
    const char* Server() const { return m_server; }
    VantorChatRoomHandler* RoomHandler() const { return m_roomHandler; }

    // ConnectionListener
    void onConnect() override;
    void onDisconnect(gloox::ConnectionError error) override;
    bool onTLSConnect(const gloox::CertInfo& info) override;

    // RosterListener
    void handleItemAdded(const gloox::JID& jid) override;
    void handleItemSubscribed(const gloox::JID& jid) override;
    void handleItemRemoved(const gloox::JID& jid) override;
    void handleItemUpdated(const gloox::JID& jid) override;
    void handleItemUnsubscribed(const gloox::JID& jid) override;
    void handleRoster(const gloox::Roster& roster) override;
    void handleRosterPresence(const gloox::RosterItem& item, const std::string& resource,
                              gloox::Presence::PresenceType presence, const std::string& msg) override;
    void handleSelfPresence(const gloox::RosterItem& item, const std::string& resource,
                            gloox::Presence::PresenceType presence, const std::string& msg) override;
    bool handleSubscriptionRequest(const gloox::JID& jid, const std::string& msg) override;
    bool handleUnsubscriptionRequest(const gloox::JID& jid, const std::string& msg) override;
    void handleNonrosterPresence(const gloox::Presence& presence) override;
    void handleRosterError(const gloox::IQ& iq) override;

    //! The library's presence as the observer's value: 0 none, 1 available … 6 unavailable.
    static int PresenceValue(gloox::Presence::PresenceType presence);

    // Rooms tell the chat layer that they hold a library room, so that it can free them before the
    // client goes.
    void AttachRoom(VantorChatRoom* room);
    void DetachRoom(VantorChatRoom* room);

    VantorObserver* m_observer = nullptr;
    VantorObserver* m_roomObserver = nullptr;
    //! Exists from Login to Logout; the screens read its stream error after a disconnection.
    gloox::Client* m_client = nullptr;

private:
    //! What Logout takes down; inside a library call it waits until the call has returned.
    struct Connection;

    //! Takes what Login made away from the chat layer, so that nothing of it reports any more.
    std::unique_ptr<Connection> Detach();
    //! Runs a library call that may report to the observer; a Logout asked for inside it is
    //! finished once the outermost such call returns.
    template <typename Call> void InsideLibrary(Call call);
    //! Advances a login whose TCP connection is being opened; hands the socket to the library.
    void ContinueConnecting();
    //! Ends a login that did not come up: reported as error, the client kept for the screens.
    void FailLogin(int error);

    char* m_domain = nullptr;
    char* m_conferenceDomain = nullptr;
    char* m_server = nullptr;
    VantorChatSessionHandler* m_sessionHandler = nullptr;
    VantorChatRoomHandler* m_roomHandler = nullptr;
    VantorChatDiscoverHandler* m_discoverHandler = nullptr;
    VantorChatInvitationHandler* m_invitationHandler = nullptr;
    bool m_loggedIn = false;
    bool m_streamUp = false; //!< the stream of the current login is negotiated
    uint32_t m_lastKeepAlive = 0;
    std::unique_ptr<VantorChatConnector> m_connector;
    std::string m_connectHost;
    int m_connectPort = 0;
    std::chrono::steady_clock::time_point m_loginDeadline;

    std::set<VantorChatRoom*> m_rooms;
    int m_libraryDepth = 0;
    std::vector<std::unique_ptr<Connection>> m_retired;
};

} // namespace kivra
