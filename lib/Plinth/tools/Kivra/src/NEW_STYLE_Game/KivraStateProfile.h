// The player's profile screen, opened from the menu and after a registration.
//
// Stand-in until the profile screen is built (see KivraStandInScreen.h).
#pragma once

#include "NEW_STYLE_Game/KivraStandInScreen.h"

class KivraStateProfile : public KivraStandInScreen<KivraState::STATE_PROFILE>
{
public:
    explicit KivraStateProfile(KivraStateHandler* handler) : KivraStandInScreen(handler) {}
};
