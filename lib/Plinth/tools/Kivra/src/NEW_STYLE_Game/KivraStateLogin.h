// The client's first screen, pushed when the client opens and left at the bottom of the stack.
//
// Stand-in until the login screen is built: it shows the background and the base's back and go
// buttons; back closes the client. The work that builds the login screen replaces this file pair.
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

class KivraStateLogin : public KivraState
{
public:
    explicit KivraStateLogin(KivraStateHandler* handler) : KivraState(handler, false) {}

    void SwitchState() override {}
    void Paint() override;
    int State() override { return STATE_LOGIN; }
    bool IsProcess() override { return false; }
};
