/*
 * Wraps one library multi-user room for the chat screen and keeps its participant list. The
 * constructor creates the library room only when a chat layer with a client exists, sends its
 * callbacks to the chat layer's room handler and registers through AttachRoom. ReleaseLibraryRoom
 * lets the chat layer take the library room away before the client goes. The destructor, or a
 * Leave without a connection, frees the library room and detaches. Participants are heap records
 * with their own copies of their nicks; presence states 1 to 5 add, update and remove them.
 */
#include "VantorChatRoom.h"

#include "QVApi.h"
#include "VantorChat.h"
#include "VantorChatInvitationHandler.h"
#include "VantorChatRoomHandler.h"

#include <gloox/jid.h>
#include <gloox/mucroom.h>

#include <cstring>
#include <string>

namespace kivra
{

namespace
{
// A 300-character address keeps its first 255 characters; shorter ones pass unchanged.
std::string Cut(std::string text)
{
    if (text.size() > static_cast<size_t>(VantorChatRoom::kMaxAddressChars))
        text.resize(VantorChatRoom::kMaxAddressChars);
    return text;
}
} // namespace

VantorChatRoom::VantorChatRoom(VantorChat* chat, const char* address, const char* name, const char* nick)
    : m_chat(chat), m_name(QV_API_STRNEW(name ? name : "")), m_jid(QV_API_STRNEW(address ? address : ""))
{
    // Without a library room, Join, Leave and SendChatMessage do nothing.
    if (!m_chat || !m_chat->m_client)
        return;
    VantorChatRoomHandler* handler = m_chat->RoomHandler();
    // The room address with the nick as its resource, e.g. "lobby@conf" and "Ann" give
    // "lobby@conf/Ann".
    const std::string full = std::string(m_jid) + "/" + (nick ? nick : "");
    m_mucRoom = new gloox::MUCRoom(m_chat->m_client, gloox::JID(full), handler, handler);
    m_chat->AttachRoom(this);
}

VantorChatRoom::~VantorChatRoom()
{
    // Only a room that still holds a library room detaches. After ReleaseLibraryRoom, or after a
    // Leave without a connection, there is nothing left to free.
    if (m_mucRoom)
    {
        delete m_mucRoom;
        m_chat->DetachRoom(this);
    }
    for (_VantorChatRoomParticipant* participant : m_participants)
    {
        delete[] participant->m_nick;
        delete participant;
    }
    delete[] m_name;
    delete[] m_jid;
}

gloox::MUCRoom* VantorChatRoom::ReleaseLibraryRoom()
{
    gloox::MUCRoom* room = m_mucRoom;
    m_mucRoom = nullptr;
    return room;
}

void VantorChatRoom::Join()
{
    if (m_mucRoom)
        m_mucRoom->join();
}

void VantorChatRoom::Leave()
{
    if (!m_mucRoom)
        return;
    // While logged in, the library room sends its leave over the stream and stays held until the
    // room is destroyed.
    if (m_chat->IsLoggedIn())
    {
        m_mucRoom->leave(std::string());
        return;
    }
    // No connection: the library room goes now, while its client still exists; the stream is
    // closed, so its goodbye is not sent.
    delete m_mucRoom;
    m_mucRoom = nullptr;
    m_chat->DetachRoom(this);
}

int VantorChatRoom::SendChatMessage(const char* text)
{
    if (m_mucRoom)
        m_mucRoom->send(text ? text : "");
    return 1;
}

void VantorChatRoom::Invite(const char* user, const char* reason, const char* displayName)
{
    if (!m_chat || !m_chat->m_client || !m_chat->IsLoggedIn())
        return;
    // The user name becomes an address in the chat domain, e.g. "ann" with domain "d" gives
    // "ann@d", cut to 255 characters.
    const std::string invitee = Cut(std::string(user ? user : "") + "@" + (m_chat->Domain() ? m_chat->Domain() : ""));
    m_chat->m_client->send(VantorChatInvitationHandler::MakeInvitation(m_jid, invitee, reason ? reason : "",
                                                                       displayName ? displayName : ""));
}

void VantorChatRoom::Decline(const char* address, const char* inviter, const char* /*nick*/)
{
    if (!m_chat || !m_chat->m_client || !m_chat->IsLoggedIn())
        return;
    // Both addresses are reduced to their bare form, which drops any resource such as a nick.
    m_chat->m_client->send(VantorChatInvitationHandler::MakeDecline(gloox::JID(address ? address : "").bare(),
                                                                    gloox::JID(inviter ? inviter : "").bare()));
}

_VantorChatRoomParticipant* VantorChatRoom::GetParticipant(int index) const
{
    // Any index outside 0 to count-1 gives null.
    if (index < 0 || index >= GetParticipantCount())
        return nullptr;
    return m_participants[index];
}

_VantorChatRoomParticipant* VantorChatRoom::FindParticipant(const char* nick) const
{
    if (!nick)
        return nullptr;
    for (_VantorChatRoomParticipant* participant : m_participants)
    {
        // A case-sensitive exact match. Nicks stay unique in the list because only an unlisted
        // nick is ever added.
        if (std::strcmp(participant->m_nick, nick) == 0)
            return participant;
    }
    return nullptr;
}

bool VantorChatRoom::RemoveParticipant(const char* nick)
{
    for (auto it = m_participants.begin(); it != m_participants.end(); ++it)
    {
        if (nick && std::strcmp((*it)->m_nick, nick) == 0)
        {
            delete[](*it)->m_nick;
            delete *it;
            // The function returns right after the erase, so the invalidated iterator is never
            // advanced.
            m_participants.erase(it);
            return true;
        }
    }
    return false;
}

void VantorChatRoom::OnParticipantPresence(const char* nick, int state)
{
    if (!nick)
        return;
    _VantorChatRoomParticipant* participant = FindParticipant(nick);
    // The numbers are those of VantorChatRoomHandler::ParticipantState. A 2–4 presence for a nick
    // never seen as available lists nobody.
    switch (state)
    {
    case 1:
        if (!participant)
        {
            participant = new _VantorChatRoomParticipant;
            participant->m_nick = QV_API_STRNEW(nick);
            m_participants.push_back(participant);
        }
        participant->m_state = 1;
        break;
    case 2:
    case 3:
    case 4:
        if (participant)
            participant->m_state = state;
        break;
    case 5:
        RemoveParticipant(nick);
        break;
    default:
        break;
    }
}

} // namespace kivra
