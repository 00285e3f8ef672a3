// The chat room screen, opened from the menu over the room the menu made and joined.
//
// Stand-in until the chat screen is built (see KivraStandInScreen.h).
#pragma once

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
    kivra::VantorChatRoom* GetRoom() const { return m_room; }

private:
    kivra::VantorChatRoom* m_room;
};
