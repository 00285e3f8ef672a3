// Receives the library's room callbacks for every room of the chat layer and passes the ones the
// screens want on to it: invitations, participants' presence, messages and configuration results.
#pragma once

#include <gloox/mucinvitationhandler.h>
#include <gloox/mucroomconfighandler.h>
#include <gloox/mucroomhandler.h>

#include <string>

namespace kivra
{

class VantorChat;

class VantorChatRoomHandler : public gloox::MUCInvitationHandler,
                              public gloox::MUCRoomHandler,
                              public gloox::MUCRoomConfigHandler
{
public:
    VantorChatRoomHandler(VantorChat* chat, gloox::ClientBase* client);
    ~VantorChatRoomHandler() override = default;

    //! The library's own invitation callback, which carries no display name.
    void handleMUCInvitation(const gloox::JID& room, const gloox::JID& from, const std::string& reason,
                             const std::string& body, const std::string& password, bool cont,
                             const std::string& thread) override;
    //! An invitation with the inviter's display name (empty when it had none).
    void OnInvitation(const gloox::JID& room, const gloox::JID& from, const std::string& reason,
                      const std::string& password, const std::string& displayName);

    void handleMUCParticipantPresence(gloox::MUCRoom* room, const gloox::MUCRoomParticipant participant,
                                      const gloox::Presence& presence) override;
    void handleMUCMessage(gloox::MUCRoom* room, const gloox::Message& msg, bool priv) override;
    void handleMUCSubject(gloox::MUCRoom* room, const std::string& nick, const std::string& subject) override;
    void handleMUCError(gloox::MUCRoom* room, gloox::StanzaError error) override;
    void handleMUCInfo(gloox::MUCRoom* room, int features, const std::string& name,
                       const gloox::DataForm* infoForm) override;
    void handleMUCItems(gloox::MUCRoom* room, const gloox::Disco::ItemList& items) override;
    void handleMUCInviteDecline(gloox::MUCRoom* room, const gloox::JID& invitee, const std::string& reason) override;
    bool handleMUCRoomCreation(gloox::MUCRoom* room) override;

    void handleMUCConfigList(gloox::MUCRoom* room, const gloox::MUCListItemList& items,
                             gloox::MUCOperation operation) override;
    void handleMUCConfigForm(gloox::MUCRoom* room, const gloox::DataForm& form) override;
    void handleMUCConfigResult(gloox::MUCRoom* room, bool success, gloox::MUCOperation operation) override;
    void handleMUCRequest(gloox::MUCRoom* room, const gloox::DataForm& form) override;

    //! The participant state of a library presence: 1–5, or 0 when it is not passed on.
    static int ParticipantState(gloox::Presence::PresenceType presence);

    //! Cut off from the chat layer once its connection is logged out.
    VantorChat* m_chat;
};

} // namespace kivra
