/*
 * A text input that takes events only while it is the single first responder, held in the static
 * s_firstResponder. Becoming first responder shows the keyboard only when no field held it, so
 * focus moving between fields keeps it up. Resigning, and destruction, hide it. handle() applies
 * text, backspace and return events, asking the shouldChange and shouldReturn callbacks first.
 */
#include "host/TextField.h"

#include "host/Record.h"

namespace host
{

TextField* TextField::s_firstResponder = nullptr;

TextField::~TextField()
{
    // Keeps the static from pointing at a destroyed field.
    resignFirstResponder();
}

void TextField::setDelegate(ShouldChange shouldChange, ShouldReturn shouldReturn)
{
    m_shouldChange = std::move(shouldChange);
    m_shouldReturn = std::move(shouldReturn);
}

void TextField::becomeFirstResponder()
{
    if (s_firstResponder == this)
        return;
    if (s_firstResponder)
        s_firstResponder = nullptr; // the keyboard stays up and changes hands
    else
        Record::setKeyboardVisible(true);
    s_firstResponder = this;
}

void TextField::resignFirstResponder()
{
    if (s_firstResponder != this)
        return;
    s_firstResponder = nullptr;
    Record::setKeyboardVisible(false);
}

bool TextField::add(const std::string& text)
{
    // Asked with the inserted text; backspace asks with an empty string.
    if (m_shouldChange && !m_shouldChange(text))
        return false;
    m_text += text;
    return true;
}

bool TextField::handle(const PlatformEvent& event)
{
    if (!isFirstResponder())
        return false;
    switch (event.kind)
    {
    case EventKind::Text:
        add(event.text);
        return true;
    case EventKind::Backspace:
        if (!m_text.empty() && (!m_shouldChange || m_shouldChange("")))
        {
            // Remove one whole character: its continuation bytes, then its first byte.
            size_t end = m_text.size() - 1;
            // Steps back over UTF-8 continuation bytes: for "é" (C3 A9), end moves from 1 to 0 and
            // both bytes go.
            while (end > 0 && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80)
                --end;
            m_text.erase(end);
        }
        return true;
    case EventKind::Return:
        // In a multi-line field, return inserts a newline through add, so shouldChange can refuse
        // it.
        if (m_multiLine)
            add("\n");
        // The return key is enabled only when there is text.
        else if (!m_text.empty() && m_shouldReturn)
            m_shouldReturn();
        return true;
    default:
        // Unhandled kinds return false so the caller can route them elsewhere.
        return false;
    }
}

bool TextField::sendToFirstResponder(const PlatformEvent& event)
{
    // False when no field is first responder.
    return s_firstResponder && s_firstResponder->handle(event);
}

} // namespace host
