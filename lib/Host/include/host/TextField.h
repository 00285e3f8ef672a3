// The text field behind the on-screen keyboard: holds the text, knows whether it has the keyboard
// (is first responder) and takes typed input only while it has; only one field has it at a time,
// and typed events go to that one. Its delegate hears of each edit before it is made, with the
// text it would add ("" for a deletion), and may refuse it; it also hears of the return key, which
// a one-line field does not act on (a field of several lines takes it as a line break). The return
// key works only when there is text. Showing and hiding the keyboard is recorded
// (Record::setKeyboardVisible), which the window follows to take text input. The field's place
// over the view (centre, size and turn) and whether it is hidden or hides what is typed are kept
// for whoever draws or checks it; the text itself is never recorded.
#pragma once

#include "host/Font.h"
#include "host/PlatformEvents.h"

#include <functional>
#include <string>

namespace host
{

class TextField
{
public:
    //! Before each edit, with the text it adds ("" for a deletion); false refuses it.
    using ShouldChange = std::function<bool(const std::string& replacement)>;
    //! On the return key.
    using ShouldReturn = std::function<void()>;

    //! Where the field lies over the view, in view points: its centre, its size and its turn in
    //! radians.
    struct Placement
    {
        float centerX = 0.0f;
        float centerY = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float rotation = 0.0f;
    };

    TextField() = default;
    ~TextField();
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    void setDelegate(ShouldChange shouldChange, ShouldReturn shouldReturn);

    //! Takes the keyboard from the field that has it.
    void becomeFirstResponder();
    void resignFirstResponder();
    bool isFirstResponder() const { return s_firstResponder == this; }
    //! The field that has the keyboard, or null.
    static TextField* firstResponder() { return s_firstResponder; }

    //! The text as UTF-8. setText replaces it without asking the delegate, as the platform does.
    const std::string& text() const { return m_text; }
    void setText(const std::string& text) { m_text = text; }

    void setSecureTextEntry(bool secure) { m_secure = secure; }
    bool isSecureTextEntry() const { return m_secure; }
    //! Several lines: the return key adds a line break.
    void setMultiLine(bool multiLine) { m_multiLine = multiLine; }
    bool isMultiLine() const { return m_multiLine; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    bool isHidden() const { return m_hidden; }
    void setPlacement(const Placement& placement) { m_placement = placement; }
    const Placement& placement() const { return m_placement; }
    //! How the field is shown: its opacity, whether it takes editing, and the font of its text
    //! (what its text is measured with).
    void setAlpha(float alpha) { m_alpha = alpha; }
    float alpha() const { return m_alpha; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setFont(const FontSpec& font) { m_font = font; }
    const FontSpec& font() const { return m_font; }

    //! Applies a Text, Backspace or Return event while first responder; other events and events
    //! while the field has no keyboard are ignored. Returns true when the event was taken.
    bool handle(const PlatformEvent& event);
    //! Hands a typed event to the field that has the keyboard; false when none has.
    static bool sendToFirstResponder(const PlatformEvent& event);

private:
    bool add(const std::string& text);

    static TextField* s_firstResponder;

    std::string m_text;
    ShouldChange m_shouldChange;
    ShouldReturn m_shouldReturn;
    bool m_secure = false;
    bool m_multiLine = false;
    bool m_hidden = false;
    Placement m_placement;
    float m_alpha = 1.0f;
    bool m_enabled = true;
    FontSpec m_font;
};

} // namespace host
