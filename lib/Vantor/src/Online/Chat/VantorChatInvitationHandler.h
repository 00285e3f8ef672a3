// Room invitations with the inviter's display name. An invitation is a message to the room whose
// multi-user "x" holds an "invite"; this system adds the element "invitorName", a direct child of
// the message after "x", holding the inviter's display name. The library does not pass the message
// to its own invitation callback, so this handler looks at every message, reads the name through a
// registered stanza extension and hands the invitation to the room handler.
#pragma once

#include <gloox/messagehandler.h>
#include <gloox/stanzaextension.h>

#include <string>

namespace gloox
{
class ClientBase;
class Tag;
} // namespace gloox

namespace kivra
{

class VantorChatRoomHandler;

//! The "invitorName" element of a message.
class VantorChatInvitorName : public gloox::StanzaExtension
{
public:
    static const int kType; //!< the extension's type, above the library's own

    explicit VantorChatInvitorName(const gloox::Tag* tag = nullptr);
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new VantorChatInvitorName(*this); }

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

class VantorChatInvitationHandler : public gloox::MessageHandler
{
public:
    //! Registers itself and the extensions it reads with the client.
    VantorChatInvitationHandler(VantorChatRoomHandler* rooms, gloox::ClientBase* client);
    ~VantorChatInvitationHandler() override;
    VantorChatInvitationHandler(const VantorChatInvitationHandler&) = delete;
    VantorChatInvitationHandler& operator=(const VantorChatInvitationHandler&) = delete;

    void handleMessage(const gloox::Message& msg, gloox::MessageSession* session) override;

    //! The invitation message to room for invitee; "reason" and "invitorName" only when not empty.
    static gloox::Tag* MakeInvitation(const std::string& room, const std::string& invitee, const std::string& reason,
                                      const std::string& displayName);
    //! The decline of an invitation to room from inviter (bare addresses), without a reason.
    static gloox::Tag* MakeDecline(const std::string& room, const std::string& inviter);

    //! Cut off once its connection is logged out.
    VantorChatRoomHandler* m_rooms;

private:
    gloox::ClientBase* m_client;
};

} // namespace kivra
