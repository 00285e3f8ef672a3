/*
 * Implements the invitorName stanza extension and the message handler that picks room invitations
 * out of all incoming messages. The constructor registers the multi-user extension and invitorName
 * with the client and subscribes to every message. The destructor removes the handler and
 * invitorName, so the handler has to go before its client. Only incoming invitations reach the
 * room handler, with any missing field passed as an empty string. MakeInvitation and MakeDecline
 * only build message trees for the caller to send.
 */
#include "VantorChatInvitationHandler.h"

#include "VantorChatRoomHandler.h"

#include <gloox/clientbase.h>
#include <gloox/message.h>
#include <gloox/mucroom.h>
#include <gloox/tag.h>

namespace kivra
{

// Types from ExtUser upward are left to applications; this takes the one after it.
const int VantorChatInvitorName::kType = gloox::ExtUser + 1;

VantorChatInvitorName::VantorChatInvitorName(const gloox::Tag* tag) : gloox::StanzaExtension(kType)
{
    // The prototype registered with the client is built with a null tag and has no name;
    // newInstance passes the matched tag, whose text becomes the name.
    if (tag)
        m_name = tag->cdata();
}

const std::string& VantorChatInvitorName::filterString() const
{
    // Matches an invitorName element that is a direct child of a message stanza.
    static const std::string filter = "/message/invitorName";
    return filter;
}

gloox::StanzaExtension* VantorChatInvitorName::newInstance(const gloox::Tag* tag) const
{
    return new VantorChatInvitorName(tag);
}

gloox::Tag* VantorChatInvitorName::tag() const
{
    return new gloox::Tag("invitorName", m_name);
}

VantorChatInvitationHandler::VantorChatInvitationHandler(VantorChatRoomHandler* rooms, gloox::ClientBase* client)
    : m_rooms(rooms), m_client(client)
{
    m_client->registerStanzaExtension(new gloox::MUCRoom::MUCUser());
    m_client->registerStanzaExtension(new VantorChatInvitorName());
    m_client->registerMessageHandler(this);
}

VantorChatInvitationHandler::~VantorChatInvitationHandler()
{
    m_client->removeMessageHandler(this);
    m_client->removeStanzaExtension(VantorChatInvitorName::kType);
}

void VantorChatInvitationHandler::handleMessage(const gloox::Message& msg, gloox::MessageSession*)
{
    const auto* user = msg.findExtension<gloox::MUCRoom::MUCUser>(gloox::ExtMUCUser);
    // Declines and other multi-user messages, as well as plain messages, are ignored here.
    if (!m_rooms || !user || user->operation() != gloox::MUCRoom::OpInviteFrom)
        return;
    const auto* invitor = msg.findExtension<VantorChatInvitorName>(VantorChatInvitorName::kType);
    // The room is the message's sender; a missing jid, reason, password or name becomes an empty
    // string, so the room handler always receives five values.
    m_rooms->OnInvitation(msg.from(), gloox::JID(user->jid() ? *user->jid() : std::string()),
                          user->reason() ? *user->reason() : std::string(),
                          user->password() ? *user->password() : std::string(),
                          invitor ? invitor->name() : std::string());
}

namespace
{
//! A message to room with its multi-user "x"; the caller fills "x".
gloox::Tag* UserMessage(const std::string& room, gloox::Tag*& x)
{
    gloox::Tag* message = new gloox::Tag("message");
    message->addAttribute("to", room);
    // "x" is created as a child of message, so the whole tree is freed together with message.
    x = new gloox::Tag(message, "x");
    x->setXmlns(gloox::XMLNS_MUC_USER);
    return message;
}
} // namespace

gloox::Tag* VantorChatInvitationHandler::MakeInvitation(const std::string& room, const std::string& invitee,
                                                        const std::string& reason, const std::string& displayName)
{
    gloox::Tag* x = nullptr;
    gloox::Tag* message = UserMessage(room, x);
    gloox::Tag* invite = new gloox::Tag(x, "invite");
    invite->addAttribute("to", invitee);
    if (!reason.empty())
        new gloox::Tag(invite, "reason", reason);
    if (!displayName.empty())
        new gloox::Tag(message, "invitorName", displayName);
    return message;
}

gloox::Tag* VantorChatInvitationHandler::MakeDecline(const std::string& room, const std::string& inviter)
{
    gloox::Tag* x = nullptr;
    gloox::Tag* message = UserMessage(room, x);
    gloox::Tag* decline = new gloox::Tag(x, "decline");
    decline->addAttribute("to", inviter);
    return message;
}

} // namespace kivra
