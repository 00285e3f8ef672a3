// The overlay that offers the chat room invitations received, one after the other, over the screen
// the player was on. The root pushes it whenever it is not on top and the top screen is not busy;
// it clears the root's hold on it when it goes.
//
// Stand-in until the invitation overlay is built: it queues the invitations and shows the base's
// buttons; back pops it. The work that builds the overlay replaces this file pair.
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

#include <string>
#include <vector>

class KivraStateChatInvitation : public KivraState
{
public:
    struct Invitation
    {
        std::string room;
        std::string name;
        std::string reason;
        std::string invitor;
    };

    //! observer: the screen that received the first invitation.
    KivraStateChatInvitation(KivraStateHandler* handler, KivraState* observer)
        : KivraState(handler, false), m_observer(observer)
    {
    }
    ~KivraStateChatInvitation() override;

    void PushInvitation(const char* room, const char* name, const char* reason, const char* invitor);
    //! The screen drawn under the overlay.
    void SetLastState(KivraState* state) { m_lastState = state; }
    KivraState* GetLastState() const { return m_lastState; }
    const std::vector<Invitation>& GetInvitations() const { return m_invitations; }

    void SwitchState() override {}
    int State() override { return STATE_CHAT_INVITATION; }
    bool IsProcess() override { return false; }

private:
    KivraState* m_observer;
    KivraState* m_lastState = nullptr;
    std::vector<Invitation> m_invitations;
};
