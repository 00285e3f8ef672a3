// The screen on which the player types a text (a friend's name, a message, a chat line): the
// keyboard's field over the view, drawn by the screen with what is typed (a password as bullets),
// and two buttons of its own, back and OK. OK writes the typed text into the caller's buffer, back
// leaves it; either way the screen pops itself.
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
    //! Where the keyboard's field lies on the landscape screen; empty before it is built.
    kivra::_TouchRect FieldRect() const;

private:
    void makeOwnMenu();
    //! The field as a white box with its text, the typing end in view.
    void paintField(kivra::CKivraGraphics* g);

    KivraViewController* m_controller;
    char* m_title;
    bool m_password;
    KivraMenu* m_ownMenu = nullptr;
    bool m_landscapeRight = false;
    KivraState* m_below;
};
