// One multi-user room the player is in: wraps the library's room, sends the room's messages,
// invitations and declines, and keeps the participants the chat screen has seen arrive.
#pragma once

#include <vector>

namespace gloox
{
class MUCRoom;
}

namespace kivra
{

class VantorChat;

struct _VantorChatRoomParticipant
{
    char* m_nick = nullptr;
    int m_state = 0; //!< 1 available, 2 free for chat, 3 away, 4 busy
};

class VantorChatRoom
{
public:
    //! Largest room address and user address the room works with (longer ones are cut).
    static constexpr int kMaxAddressChars = 255;

    VantorChatRoom(VantorChat* chat, const char* address, const char* name, const char* nick);
    ~VantorChatRoom();
    VantorChatRoom(const VantorChatRoom&) = delete;
    VantorChatRoom& operator=(const VantorChatRoom&) = delete;

    void Join();
    //! Leaves the room; without a connection it sends nothing and lets go of the library room.
    void Leave();
    int SendChatMessage(const char* text);
    //! Invites user@domain with the reason and the inviter's display name (each left out when empty).
    void Invite(const char* user, const char* reason, const char* displayName);
    //! Declines an invitation to this room from inviter.
    void Decline(const char* address, const char* inviter, const char* nick);

    int GetParticipantCount() const { return static_cast<int>(m_participants.size()); }
    _VantorChatRoomParticipant* GetParticipant(int index) const;
    _VantorChatRoomParticipant* FindParticipant(const char* nick) const;
    bool RemoveParticipant(const char* nick);
    //! State 1 lists a new nick; 2–4 update a listed one; 5 removes it; others do nothing.
    void OnParticipantPresence(const char* nick, int state);

    const char* GetName() const { return m_name; }
    const char* GetJid() const { return m_jid; }

    //! The chat layer takes the library room away before its client goes (null when there is none).
    gloox::MUCRoom* ReleaseLibraryRoom();

private:
    VantorChat* m_chat;
    gloox::MUCRoom* m_mucRoom = nullptr;
    char* m_name;
    char* m_jid;
    std::vector<_VantorChatRoomParticipant*> m_participants;
};

} // namespace kivra
