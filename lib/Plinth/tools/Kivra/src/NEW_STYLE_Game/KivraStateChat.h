// The chat room screen, opened from the menu over the room the menu made and joined.
//
// Stand-in until the chat screen is built (see KivraStandInScreen.h).
#pragma once

#include "Chat/VantorChatRoom.h"
#include "NEW_STYLE_Game/KivraStandInScreen.h"

namespace kivra
{
class VantorChatRoom;
}

class KivraStateChat : public KivraStandInScreen<KivraState::STATE_CHAT>
{
public:
    KivraStateChat(KivraStateHandler* handler, kivra::VantorChatRoom* room) : KivraStandInScreen(handler), m_room(room)
    {
    }
    //! The screen owns its room, as the real screen's room list will.
    ~KivraStateChat() override { delete m_room; }
    kivra::VantorChatRoom* GetRoom() const { return m_room; }

private:
    kivra::VantorChatRoom* m_room;
};
