#include "host/TextField.h"

#include "host/Record.h"

namespace host
{

void TextField::setDelegate(ShouldChange shouldChange, ShouldReturn shouldReturn)
{
    m_shouldChange = std::move(shouldChange);
    m_shouldReturn = std::move(shouldReturn);
}

void TextField::becomeFirstResponder()
{
    if (m_firstResponder)
        return;
    m_firstResponder = true;
    Record::setKeyboardVisible(true);
}

void TextField::resignFirstResponder()
{
    if (!m_firstResponder)
        return;
    m_firstResponder = false;
    Record::setKeyboardVisible(false);
}

bool TextField::handle(const PlatformEvent& event)
{
    if (!m_firstResponder)
        return false;
    switch (event.kind)
    {
    case EventKind::Text:
        if (!m_shouldChange || m_shouldChange())
            m_text += event.text;
        return true;
    case EventKind::Backspace:
        if (!m_text.empty() && (!m_shouldChange || m_shouldChange()))
        {
            // Remove one whole character: its continuation bytes, then its first byte.
            size_t end = m_text.size() - 1;
            while (end > 0 && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80)
                --end;
            m_text.erase(end);
        }
        return true;
    case EventKind::Return:
        // The return key is enabled only when there is text.
        if (!m_text.empty() && m_shouldReturn)
            m_shouldReturn();
        return true;
    default:
        return false;
    }
}

} // namespace host
