/*
 * Connects the game's keyboard object to the shared text field made by ViewInitialization. The G
 * functions show, hide, read and write that field, and do nothing while it does not exist.
 * CKeyboard tracks whether the keyboard is on. On each text change it filters the field's text to
 * the allowed characters, cuts it to the maximum length, and then tells its listener. Characters
 * are counted as UTF-8 sequences, not bytes.
 */
#include "CKeyboard.h"

#include "ApplicationShell.h"

#include "host/TextField.h"

#include <string>

namespace
{
// The length in bytes of the UTF-8 character at pos; a malformed byte counts as one character.
size_t characterLength(const std::string& text, size_t pos)
{
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    // For example, lead byte 0xE2 gives 3, 0xF0 gives 4, and a stray continuation byte such as
    // 0x80 (below 0xC0) or a byte of 0xF8 and up gives 1.
    const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    // A sequence cut short by the end of the text, or one with a bad continuation byte, counts as
    // a single byte.
    if (pos + length > text.size())
        return 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

bool isAllowed(const std::string& allowed, const std::string& character)
{
    for (size_t pos = 0; pos < allowed.size();)
    {
        const size_t length = characterLength(allowed, pos);
        // Whole characters are compared, so a one-byte character never matches the first byte of a
        // longer allowed character.
        if (allowed.compare(pos, length, character) == 0)
            return true;
        pos += length;
    }
    return false;
}
} // namespace

void GEnableKeyboard()
{
    if (g_keyboardTextField)
        g_keyboardTextField->becomeFirstResponder();
}

void GDisableKeyboard()
{
    if (g_keyboardTextField)
        g_keyboardTextField->resignFirstResponder();
}

void GCheckKeyboardOrientation()
{
    if (!g_keyboardTextField)
        return;
    // Resigning and becoming first responder again brings the keyboard back up; this does nothing
    // without a text field.
    g_keyboardTextField->resignFirstResponder();
    g_keyboardTextField->becomeFirstResponder();
}

void GSetKeyboardText(irr::core::string<char> text)
{
    if (g_keyboardTextField)
        g_keyboardTextField->setText(text.c_str());
}

irr::core::string<char> GGetKeyboardText()
{
    if (!g_keyboardTextField)
        return irr::core::string<char>();
    return irr::core::string<char>(g_keyboardTextField->text().c_str());
}

CKeyboard::CKeyboard() : m_enabled(false), m_maxLength(-1), m_listener(nullptr) {}

void CKeyboard::SetEnabled(bool enabled)
{
    // Asking for the current state again makes no keyboard calls.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        GEnableKeyboard();
    else
        GDisableKeyboard();
}

void CKeyboard::ResetOrientation()
{
    if (m_enabled)
        GCheckKeyboardOrientation();
}

void CKeyboard::OnTextChanged()
{
    const std::string allowed = m_allowedCharacters.c_str();
    // An empty allowed set means no filtering.
    if (!allowed.empty())
    {
        const std::string text = GGetKeyboardText().c_str();
        std::string kept;
        for (size_t pos = 0; pos < text.size();)
        {
            const size_t length = characterLength(text, pos);
            const std::string character = text.substr(pos, length);
            pos += length;
            if (!isAllowed(allowed, character))
                continue;
            // The first allowed character that would pass kMaxFilteredBytes ends the filtering, so
            // it and everything after it are dropped, even shorter characters.
            if (kept.size() + length > static_cast<size_t>(kMaxFilteredBytes))
                break;
            kept += character;
        }
        // The filtered text is written back even when nothing was removed.
        GSetKeyboardText(kept.c_str());
    }

    // A negative maximum means no limit, and 0 empties the text.
    if (m_maxLength >= 0)
    {
        const std::string text = GGetKeyboardText().c_str();
        size_t pos = 0;
        int characters = 0;
        // For example, with a maximum of 2 and "aéb" (4 bytes), pos stops at 3 after "a" and "é",
        // and the text is cut to "aé".
        while (pos < text.size() && characters < m_maxLength)
        {
            pos += characterLength(text, pos);
            ++characters;
        }
        if (pos < text.size())
            GSetKeyboardText(text.substr(0, pos).c_str());
    }

    if (m_listener)
        m_listener->OnTextChanged();
}

void CKeyboard::OnEnterPressed()
{
    if (m_listener)
        m_listener->OnEnterPressed();
}
