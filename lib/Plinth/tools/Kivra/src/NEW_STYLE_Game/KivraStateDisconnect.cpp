// Stand-in for the disconnect overlay (see KivraStateDisconnect.h).
#include "NEW_STYLE_Game/KivraStateDisconnect.h"

void KivraStateDisconnect::Paint()
{
    KivraState::Paint();
}
