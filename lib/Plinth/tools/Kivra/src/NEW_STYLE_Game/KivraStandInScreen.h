// The shape of the client screens that later work builds (profile, friends, messages, chat room,
// trophies): a screen of the given id that shows the background and the base's back button, which
// pops it. Each of those screens' file pair derives from this until it is built; the work that
// builds a screen replaces its derivation with the real one.
#pragma once

#include "CKivraASprite.h"
#include "KivraStateHandler.h"
#include "NEW_STYLE_Game/KivraState.h"

template <int Id> class KivraStandInScreen : public KivraState
{
public:
    explicit KivraStandInScreen(KivraStateHandler* handler) : KivraState(handler, false) { EnableGo(false); }

    void SwitchState() override {}
    void Paint() override
    {
        if (CKivraASprite* sprite = m_handler->GetASprite(0))
            sprite->PaintFrame(m_handler->GetGraphics(), 0, 0, 0, 0, 0, 0);
        KivraState::Paint();
    }
    int State() override { return Id; }
    bool IsProcess() override { return false; }
};
