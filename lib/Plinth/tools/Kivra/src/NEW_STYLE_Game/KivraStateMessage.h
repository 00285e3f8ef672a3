// The messages screen, opened from the menu once the message headers arrived.
//
// Stand-in until the messages screen is built (see KivraStandInScreen.h).
#pragma once

#include "NEW_STYLE_Game/KivraStandInScreen.h"

class KivraStateMessage : public KivraStandInScreen<KivraState::STATE_MESSAGE>
{
public:
    //! recipient: the player to write to at once, or null for the inbox.
    KivraStateMessage(KivraStateHandler* handler, const char* recipient) : KivraStandInScreen(handler)
    {
        static_cast<void>(recipient);
    }
};
