/*
 * Drives one platform text field over the client's view for the text edit screen, turned a quarter
 * turn to match the landscape side. myInit builds and focuses the field, and its delegate sends
 * each edit through shouldChange and the return key through textFieldShouldReturn. clickOK or
 * clickBack closes the field; endInput, which the destructor also runs, destroys it. The caller's
 * buffer and limit are held, not copied, and only clickOK writes the buffer.
 */
#include "KivraViewController.h"

#include "KivraUtil.h"
#include "NEW_STYLE_Game/CKivra.h"

#include "host/Record.h"

#include <cstring>

namespace
{
const float kQuarterTurn = 1.57079632679f;
}

KivraViewController::KivraViewController(char* text, int maxLength, bool isView, bool isPassword, int width, int middle)
    : m_text(text), m_maxlen(maxLength), m_isView(isView), m_isPwd(isPassword), m_width(width), m_middle(middle)
{
    host::Record::setStatusBarOrientation(kvr_isLandscapeRight ? 4 : 3);
}

KivraViewController::~KivraViewController()
{
    endInput();
}

void KivraViewController::myInit()
{
    m_field = std::make_unique<host::TextField>();
    m_field->setDelegate([this](const std::string& replacement) { return shouldChange(replacement); },
                         [this] { textFieldShouldReturn(); });
    m_field->setMultiLine(m_isView);
    m_field->setSecureTextEntry(m_isPwd);
    m_field->setText(m_text ? m_text : "");
    place();
    // Made hidden, shown as editing begins with the keyboard.
    m_field->setHidden(true);
    m_field->becomeFirstResponder();
    m_field->setHidden(false);
}

void KivraViewController::place()
{
    if (!m_field)
        return;
    const float middle = static_cast<float>(m_middle);
    host::TextField::Placement p;
    p.width = static_cast<float>(m_width);
    p.height = m_isView ? 80.0f : 30.0f;
    // The two sides mirror each other in the 320 x 480 view: x is mirrored about 160 (120 against
    // 200, 123 against 197) and y about 240, so a middle of 100 gives centerY 380 on this side and
    // 100 on the other.
    if (kvr_isLandscapeRight)
    {
        p.centerX = m_isView ? 120.0f : 123.0f;
        p.centerY = 480.0f - middle;
        p.rotation = -kQuarterTurn;
    }
    else
    {
        p.centerX = m_isView ? 200.0f : 197.0f;
        p.centerY = middle;
        p.rotation = kQuarterTurn;
    }
    m_field->setPlacement(p);
}

bool KivraViewController::shouldChange(const std::string& replacement) const
{
    if (replacement.empty())
        return true;
    const size_t current = m_field ? m_field->text().size() : 0;
    // A negative limit counts as 0, which refuses every insertion; with a limit of 10 and 8 bytes
    // already present, a 3-byte replacement gives 11 and is refused.
    return current + replacement.size() <= static_cast<size_t>(m_maxlen < 0 ? 0 : m_maxlen);
}

size_t KivraViewController::WholeUtf8Length(const char* text, size_t length)
{
    size_t i = 0;
    size_t whole = 0;
    while (i < length)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the character's length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3
        // and 11110xxx is 4; any other byte, such as a stray continuation byte, stops the scan. A
        // two-byte character such as C3 A9 cut after C3 fails the i + n check, so whole stays at
        // the end of the previous character.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > length)
            break;
        bool continued = true;
        for (size_t k = 1; k < n; ++k)
            continued = continued && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!continued)
            break;
        i += n;
        whole = i;
    }
    return whole;
}

void KivraViewController::clickOK()
{
    if (!m_field || !m_text)
        return;
    m_field->setHidden(true);
    m_field->resignFirstResponder();
    const size_t limit = static_cast<size_t>(m_maxlen < 0 ? 0 : m_maxlen);
    // Clears limit + 1 bytes so the copied text is always terminated; this relies on the buffer
    // being at least that large.
    std::memset(m_text, 0, limit + 1);
    const std::string& typed = m_field->text();
    const size_t length = typed.size() < limit ? typed.size() : limit;
    // A character cut by the limit goes whole.
    std::memcpy(m_text, typed.data(), WholeUtf8Length(typed.data(), length));
}

void KivraViewController::clickBack()
{
    if (!m_field)
        return;
    m_field->setHidden(true);
    m_field->resignFirstResponder();
}

void KivraViewController::textFieldShouldReturn()
{
    clickOK();
    // The pop calls SwitchState on the screen that is now on top.
    if (g_pKivraInstance)
        g_pKivraInstance->PopKivraState(true);
}

void KivraViewController::onRotateDevice()
{
    if (!m_field)
        return;
    m_field->resignFirstResponder();
    place();
    m_field->becomeFirstResponder();
}

void KivraViewController::endInput()
{
    if (!m_field)
        return;
    m_field->setHidden(true);
    m_field->resignFirstResponder();
    m_field.reset();
}
