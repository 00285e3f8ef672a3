// The overlay raised when the client lost its connection (repeated keep-alive or network failures,
// or the chat connection gone); always busy, so no invitation is pushed over it.
//
// Stand-in until the disconnect overlay is built: it paints the screen it covers and the base's
// buttons; back pops it. The work that builds the overlay replaces this file pair.
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

class KivraStateDisconnect : public KivraState
{
public:
    //! below: the screen that was on top (drawn under the overlay), may be null.
    KivraStateDisconnect(KivraStateHandler* handler, KivraState* below) : KivraState(handler, false), m_below(below) {}

    void SwitchState() override {}
    void Paint() override;
    int State() override { return STATE_DISCONNECT; }
    bool IsProcess() override { return true; }
    KivraState* GetBelow() const { return m_below; }

private:
    KivraState* m_below;
};
