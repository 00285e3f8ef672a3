// CKeyboard: the on-screen keyboard over the view's hidden text field (g_keyboardTextField). Shows
// and hides the keyboard, reads and writes the text, drops characters that are not allowed, cuts
// the text to a maximum length and tells one listener of changes and of the return key. The view
// calls OnTextChanged at the frame after an edit, so the listener sees the text already filtered.
//
// Texts are UTF-8; lengths and allowed characters count whole characters. Main thread only.
#pragma once

#include "CSingleton.h"
#include "CoreString.h"
#include "IKeyboardListener.h"

//! The text field becomes the first responder: the keyboard comes up.
void GEnableKeyboard();
//! The text field resigns the first responder: the keyboard goes.
void GDisableKeyboard();
//! Resigns and becomes the first responder again, so the keyboard is laid out for the current
//! interface orientation.
void GCheckKeyboardOrientation();
void GSetKeyboardText(irr::core::string<char> text);
//! The field's text; empty when there is no field or no text.
irr::core::string<char> GGetKeyboardText();

class CKeyboard : public CSingleton<CKeyboard>, public IKeyboardListener
{
public:
    //! The most bytes a filtered text keeps.
    static const int kMaxFilteredBytes = 1023;

    //! Hidden, no length limit, no listener, every character allowed.
    CKeyboard();

    bool GetEnabled() const { return m_enabled; }
    //! Shows or hides the keyboard; nothing when it already is so.
    void SetEnabled(bool enabled);

    //! Not owned; null for none.
    void SetListener(IKeyboardListener* listener) { m_listener = listener; }
    //! -1 (or any negative value): no limit.
    void SetMaxLength(int maxLength) { m_maxLength = maxLength; }
    //! Empty: every character is allowed.
    void SetAllowedCharacters(irr::core::string<char> allowed) { m_allowedCharacters = allowed; }

    irr::core::string<char> GetText() { return GGetKeyboardText(); }
    void SetText(irr::core::string<char> text) { GSetKeyboardText(text); }

    //! Lays the keyboard out again when it is shown; the view calls it when it applies an orientation.
    void ResetOrientation();

    //! Filters and cuts the field's text, then tells the listener.
    void OnTextChanged() override;
    //! Passes the return key on to the listener.
    void OnEnterPressed() override;

private:
    bool m_enabled;
    int m_maxLength;
    IKeyboardListener* m_listener;
    irr::core::string<char> m_allowedCharacters;
};
