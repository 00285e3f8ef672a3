// The friends screen, opened from the menu once the friend list arrived.
//
// Stand-in until the friends screen is built (see KivraStandInScreen.h).
#pragma once

#include "NEW_STYLE_Game/KivraStandInScreen.h"

class KivraStateFriends : public KivraStandInScreen<KivraState::STATE_FRIENDS>
{
public:
    //! friendName: the friend to show at once, or null for the list.
    KivraStateFriends(KivraStateHandler* handler, const char* friendName) : KivraStandInScreen(handler)
    {
        static_cast<void>(friendName);
    }
};
