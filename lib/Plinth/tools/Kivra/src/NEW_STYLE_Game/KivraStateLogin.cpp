// Stand-in for the login screen (see KivraStateLogin.h).
#include "NEW_STYLE_Game/KivraStateLogin.h"

#include "CKivraASprite.h"
#include "KivraStateHandler.h"

void KivraStateLogin::Paint()
{
    if (CKivraASprite* sprite = m_handler->GetASprite(0))
        sprite->PaintFrame(m_handler->GetGraphics(), 0, 0, 0, 0, 0, 0);
    KivraState::Paint();
}
