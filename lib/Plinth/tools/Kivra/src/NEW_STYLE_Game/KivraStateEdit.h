// The screen on which the player types a text (a friend's name, a message, a chat line): the
// keyboard's field over the view and two buttons of its own, back and OK. OK writes the typed text
// into the caller's buffer, back leaves it; either way the screen pops itself.
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

class KivraViewController;

class KivraStateEdit : public KivraState
{
public:
    //! A chat line: 127 bytes over several lines into buffer (128 bytes), drawn over the screen
    //! below under a veil when there is one, without a title.
    KivraStateEdit(KivraStateHandler* handler, char* buffer, KivraState* below);
    //! buffer holds maxLength + 1 bytes; title is borrowed.
    KivraStateEdit(KivraStateHandler* handler, char* title, char* buffer, bool password, unsigned maxLength,
                   bool multiLine);
    ~KivraStateEdit() override;

    //! 1 OK, 0 back; the screen closes.
    void OnMenuItemClicked(int id) override;
    //! Only the screen's own buttons take the event.
    bool HandleEvent(const kivra::_event& event) override;
    void SwitchState() override {}
    void Paint() override;
    //! Moves the editor after a turn, then updates the buttons and the components.
    int UpdateAnimation() override;
    int State() override { return STATE_EDIT; }
    bool IsProcess() override { return false; }

    KivraViewController* GetController() const { return m_controller; }
    KivraMenu* GetOwnMenu() const { return m_ownMenu; }

private:
    void makeOwnMenu();

    KivraViewController* m_controller;
    char* m_title;
    bool m_password;
    KivraMenu* m_ownMenu = nullptr;
    bool m_landscapeRight = false;
    KivraState* m_below;
};
