/*
 * Turns the library's multi-user room callbacks into the chat layer's room operations. Invitations
 * arrive both from the library's own invitation callback, without a display name, and from the
 * invitation message handler, with one; both go through OnInvitation. Participant presences are
 * mapped to the numbers 1 to 5 before they are forwarded, and each room is named to the chat layer
 * as name@service rather than by its object. The subject, errors, info, items, configuration lists
 * and forms, and requests are only logged. Nothing is forwarded while m_chat is null.
 */
#include "VantorChatRoomHandler.h"

#include "QVApi.h"
#include "VantorChat.h"

#include <gloox/message.h>
#include <gloox/mucroom.h>

#include <cstdio>

namespace kivra
{

namespace
{
//! The room's address as "name@service", at most 255 characters.
std::string RoomAddress(gloox::MUCRoom* room)
{
    // 256 bytes hold 255 characters plus the terminator, and snprintf cuts anything longer. For
    // example, name "lobby" and service "conf" give "lobby@conf".
    char address[256];
    std::snprintf(address, sizeof(address), "%s@%s", room->name().c_str(), room->service().c_str());
    return address;
}
} // namespace

// m_chat may be null; every forward checks it first.
VantorChatRoomHandler::VantorChatRoomHandler(VantorChat* chat, gloox::ClientBase* client)
    : gloox::MUCInvitationHandler(client), m_chat(chat)
{
}

// Away and extended away both become 3. Any other type gives 0, which the callers drop.
int VantorChatRoomHandler::ParticipantState(gloox::Presence::PresenceType presence)
{
    switch (presence)
    {
    case gloox::Presence::Available:
        return 1;
    case gloox::Presence::Chat:
        return 2;
    case gloox::Presence::Away:
    case gloox::Presence::XA:
        return 3;
    case gloox::Presence::DND:
        return 4;
    case gloox::Presence::Unavailable:
        return 5;
    default:
        return 0;
    }
}

void VantorChatRoomHandler::handleMUCInvitation(const gloox::JID& room, const gloox::JID& from,
                                                const std::string& reason, const std::string&,
                                                const std::string& password, bool, const std::string&)
{
    // This callback carries no display name, so an empty one is passed; the unnamed arguments are
    // dropped.
    OnInvitation(room, from, reason, password, std::string());
}

void VantorChatRoomHandler::OnInvitation(const gloox::JID& room, const gloox::JID& from, const std::string& reason,
                                         const std::string& password, const std::string& displayName)
{
    QV_DEBUG_OUT("[VantorChatMUCHandler] invitation\n");
    if (m_chat)
        m_chat->OnChatMUCInvitation(room.full().c_str(), from.full().c_str(), reason.c_str(), password.c_str(),
                                    displayName.c_str());
}

void VantorChatRoomHandler::handleMUCParticipantPresence(gloox::MUCRoom* room,
                                                         const gloox::MUCRoomParticipant participant,
                                                         const gloox::Presence& presence)
{
    const int state = ParticipantState(presence.presence());
    // A presence type with no participant state is dropped before the nick is read.
    if (!m_chat || state == 0)
        return;
    // The nick is the resource of the participant's room address, e.g. "lobby@conf/Ann" gives
    // "Ann"; it is empty when the library gives none.
    const std::string nick = participant.nick ? participant.nick->resource() : std::string();
    m_chat->OnChatMUCParticipantPresence(RoomAddress(room).c_str(), nick.c_str(), state);
}

void VantorChatRoomHandler::handleMUCMessage(gloox::MUCRoom* room, const gloox::Message& msg, bool)
{
    // Messages from the room's history and private ones are passed on like the others.
    if (m_chat)
        m_chat->OnChatMUCMessage(RoomAddress(room).c_str(), msg.from().resource().c_str(), msg.body().c_str());
}

void VantorChatRoomHandler::handleMUCSubject(gloox::MUCRoom*, const std::string&, const std::string&)
{
    QV_DEBUG_OUT("[VantorChatRoomHandler] subject\n");
}

void VantorChatRoomHandler::handleMUCError(gloox::MUCRoom*, gloox::StanzaError error)
{
    QV_DEBUG_OUT("[VantorChatRoomHandler] error %d\n", static_cast<int>(error));
}

void VantorChatRoomHandler::handleMUCInfo(gloox::MUCRoom*, int, const std::string&, const gloox::DataForm*)
{
    QV_DEBUG_OUT("[VantorChatRoomHandler] info\n");
}

void VantorChatRoomHandler::handleMUCItems(gloox::MUCRoom*, const gloox::Disco::ItemList&)
{
    QV_DEBUG_OUT("[VantorChatRoomHandler] items\n");
}

void VantorChatRoomHandler::handleMUCInviteDecline(gloox::MUCRoom* room, const gloox::JID& invitee,
                                                   const std::string& reason)
{
    // The invitee keeps its full address and the reason is passed unchanged, possibly empty.
    if (m_chat)
        m_chat->OnChatMUCInviteDecline(RoomAddress(room).c_str(), invitee.full().c_str(), reason.c_str());
}

bool VantorChatRoomHandler::handleMUCRoomCreation(gloox::MUCRoom*)
{
    // A new room is taken with the server's default configuration (an instant room).
    return true;
}

void VantorChatRoomHandler::handleMUCConfigList(gloox::MUCRoom*, const gloox::MUCListItemList&, gloox::MUCOperation)
{
    QV_DEBUG_OUT("[VantorChatRoomHandler] configuration list\n");
}

void VantorChatRoomHandler::handleMUCConfigForm(gloox::MUCRoom*, const gloox::DataForm&)
{
    QV_DEBUG_OUT("[VantorChatRoomHandler] configuration form\n");
}

void VantorChatRoomHandler::handleMUCConfigResult(gloox::MUCRoom* room, bool success, gloox::MUCOperation)
{
    // Which operation finished is not passed on; the observer sees only the room and whether it
    // succeeded.
    if (m_chat)
        m_chat->OnChatMUCConfigResult(RoomAddress(room).c_str(), success);
}

void VantorChatRoomHandler::handleMUCRequest(gloox::MUCRoom*, const gloox::DataForm&)
{
    QV_DEBUG_OUT("[VantorChatRoomHandler] request\n");
}

} // namespace kivra
