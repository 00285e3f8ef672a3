// The overlay raised when the client lost its connection (repeated keep-alive or network failures,
// or the chat connection gone). It shows the reason over the screen it covers; a release takes the
// client back to the login screen. Always busy, so no invitation is pushed over it.
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

class KivraStateDisconnect : public KivraState
{
public:
    //! below: the screen that was on top (drawn under the overlay, not owned), may be null.
    KivraStateDisconnect(KivraStateHandler* handler, KivraState* below);

    //! Every event is swallowed; a release pops every screen above the login screen and logs out.
    bool HandleEvent(const kivra::_event& event) override;
    void SwitchState() override {}
    void Paint() override;
    int State() override { return STATE_DISCONNECT; }
    bool IsProcess() override { return true; }
    KivraState* GetBelow() const { return m_below; }
    CKivraMessageBox* GetMessageBox() const { return m_messageBox; }

private:
    KivraState* m_below;
};
