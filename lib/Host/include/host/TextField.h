// The text field behind the on-screen keyboard: holds the text, knows whether it has the keyboard
// (is first responder) and takes typed input only while it has. Its delegate hears of each edit
// before it is made (and may refuse it) and of the return key, which the field does not act on.
// The return key works only when there is text. Showing and hiding the keyboard is recorded
// (Record::setKeyboardVisible), which the window follows to take text input.
#pragma once

#include "host/PlatformEvents.h"

#include <functional>
#include <string>

namespace host
{

class TextField
{
public:
    //! Before each edit; false refuses it.
    using ShouldChange = std::function<bool()>;
    //! On the return key.
    using ShouldReturn = std::function<void()>;

    void setDelegate(ShouldChange shouldChange, ShouldReturn shouldReturn);

    void becomeFirstResponder();
    void resignFirstResponder();
    bool isFirstResponder() const { return m_firstResponder; }

    //! The text as UTF-8. setText replaces it without asking the delegate, as the platform does.
    const std::string& text() const { return m_text; }
    void setText(const std::string& text) { m_text = text; }

    //! Applies a Text, Backspace or Return event while first responder; other events and events
    //! while the field has no keyboard are ignored. Returns true when the event was taken.
    bool handle(const PlatformEvent& event);

private:
    std::string m_text;
    bool m_firstResponder = false;
    ShouldChange m_shouldChange;
    ShouldReturn m_shouldReturn;
};

} // namespace host
