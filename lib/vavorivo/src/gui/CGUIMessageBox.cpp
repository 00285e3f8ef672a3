/*
 * Implements a message window that shows a word-wrapped text and a centred row of answer buttons,
 * chosen by flag bits, below the title bar. refreshControls builds or updates the text and
 * buttons, fits the box's height to the text and centres it vertically. It runs from the
 * constructor and again after deserialisation. A click on an answer button or on the close button,
 * or a key pressed and then released, leads to answer. answer sends the matching event to the
 * parent and removes the box. The BUTTON_KINDS table links each flag to its text, attribute name
 * and answer event, and it is indexed in step with m_buttons.
 */
#include "CGUIMessageBox.h"

#include "CGUISkin.h"
#include "IAttributes.h"
#include "IGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUIStaticText.h"

#include <cmath>
#include <initializer_list>

namespace irr
{
namespace gui
{
namespace
{
//! Per button: its flag, its default text, its attribute and the answer it gives.
struct ButtonKind
{
    s32 flag;
    EGUI_DEFAULT_TEXT text;
    const c8* attribute;
    EGUI_EVENT_KIND answer;
};
// The entries follow the EButton order OK, CANCEL, YES, NO, because the loops pair BUTTON_KINDS[i]
// with m_buttons[i].
const ButtonKind BUTTON_KINDS[] = {
    {1, EGUI_DEFAULT_TEXT_MESSAGE_BOX_OKAY, "OkayButton", EGUI_EVENT_KIND_MESSAGE_BOX_OK},
    {2, EGUI_DEFAULT_TEXT_MESSAGE_BOX_CANCEL, "CancelButton", EGUI_EVENT_KIND_MESSAGE_BOX_CANCEL},
    {4, EGUI_DEFAULT_TEXT_MESSAGE_BOX_YES, "YesButton", EGUI_EVENT_KIND_MESSAGE_BOX_YES},
    {8, EGUI_DEFAULT_TEXT_MESSAGE_BOX_NO, "NoButton", EGUI_EVENT_KIND_MESSAGE_BOX_NO},
};
} // namespace

CGUIMessageBox::CGUIMessageBox(IGUIEnvironment* environment, const wchar_t* caption, const wchar_t* text, s32 flags,
                               IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
    : CGUIWindow(environment, parent, id, rectangle), m_buttons{}, m_staticText(nullptr), m_flags(flags),
      m_messageText(text ? text : L""), m_pressed(false)
{
    m_type = EGUI_ELEMENT_TYPE_MESSAGE_BOX;
    // The focus is cleared here and given to the box only after setup. refreshControls then finds
    // the box focused and passes the focus on to its first button.
    environment->setFocus(nullptr);
    // The window's hidden title-bar buttons have no place here; its references keep them.
    getMaximizeButton()->remove();
    getMinimizeButton()->remove();
    // Without a caption, the window keeps its default text.
    if (caption)
        setText(caption);
    environment->setFocus(this);
    refreshControls();
}

CGUIMessageBox::~CGUIMessageBox()
{
    // Drops the references taken when the static text and the buttons were created.
    if (m_staticText)
        m_staticText->drop();
    for (IGUIButton* button : m_buttons)
        if (button)
            button->drop();
}

void CGUIMessageBox::refreshControls()
{
    // Without a skin the classic sizes and texts stand in.
    const IGUISkin* skin = m_environment->getSkin();
    const s32 bh = CGUISkin::sizeOf(skin, EGUI_DEFAULT_SIZE_BUTTON_HEIGHT);
    const s32 bw = CGUISkin::sizeOf(skin, EGUI_DEFAULT_SIZE_BUTTON_WIDTH);
    const s32 bd = CGUISkin::sizeOf(skin, EGUI_DEFAULT_SIZE_WINDOW_BUTTON_WIDTH);
    // The title-bar height is taken as the window button width plus 2.
    const s32 th = bd + 2;

    s32 cw = m_absoluteClippingRect.getWidth();
    const s32 ch = m_absoluteClippingRect.getHeight();
    core::rect<s32> textRect;
    // With bw=80, bh=30, bd=15 (so th=17) and a 400×200 clip, the text spans (40,32)-(360,142),
    // leaving half a button width on each side.
    textRect.UpperLeftCorner = core::position2d<s32>(bw / 2, bh / 2 + th);
    textRect.LowerRightCorner =
        core::position2d<s32>(textRect.UpperLeftCorner.X + (cw - bw), textRect.UpperLeftCorner.Y + (ch - 3 * bh));

    // The first call creates the text and keeps a reference to it; later calls only move it and
    // reset its message.
    if (!m_staticText)
    {
        m_staticText = m_environment->addStaticText(m_messageText.c_str(), textRect, false, false, this, -1, false);
        m_staticText->setWordWrap(true);
        m_staticText->setSubElement(true);
        m_staticText->grab();
    }
    else
    {
        m_staticText->setDesiredRect(textRect);
        m_staticText->setText(m_messageText.c_str());
    }

    // After wrapping at the given width, the rectangle's height is cut to the wrapped text's real
    // height.
    const s32 textHeight = m_staticText->getTextHeight();
    textRect = m_staticText->getRelativeRect();
    textRect.LowerRightCorner.Y = textRect.UpperLeftCorner.Y + textHeight;
    m_staticText->setDesiredRect(textRect);

    // The box fits the text and is centred vertically in its parent.
    const s32 height = th + static_cast<s32>(std::floor(static_cast<f32>(bh) * 2.5f)) + textHeight;
    core::rect<s32> boxRect = m_relativeRect;
    if (m_parent)
        boxRect.UpperLeftCorner.Y = (m_parent->getAbsoluteRect().getHeight() - height) / 2;
    boxRect.LowerRightCorner.Y = boxRect.UpperLeftCorner.Y + height;
    setDesiredRect(boxRect);

    s32 count = 0;
    for (const ButtonKind& kind : BUTTON_KINDS)
        count += (m_flags & kind.flag) != 0;
    const s32 step = bd + bw;
    cw = m_absoluteClippingRect.getWidth();
    core::rect<s32> buttonRect;
    // With two buttons, step 95 and a width of 400, the row starts at x = (400 - 190) / 2 = 105.
    // Its y is the title height plus about one button height plus the text height; for an odd bh
    // such as 31, that middle term is 15 + 15 = 30.
    buttonRect.UpperLeftCorner = core::position2d<s32>((cw - step * count) / 2, th + bh / 2 + bh / 2 + textHeight);
    buttonRect.LowerRightCorner = buttonRect.UpperLeftCorner + core::position2d<s32>(bw, bh);

    IGUIButton* focusCandidate = nullptr;
    // Each flagged button is created or moved and then shifted one step right. A button whose flag
    // is now clear is removed and released.
    for (s32 i = 0; i < BUTTON_COUNT; ++i)
    {
        IGUIButton*& button = m_buttons[i];
        if (m_flags & BUTTON_KINDS[i].flag)
        {
            if (!button)
            {
                button = m_environment->addButton(buttonRect, this, -1, nullptr, nullptr);
                button->setSubElement(true);
                button->grab();
            }
            else
                button->setDesiredRect(buttonRect);
            // The label is set on every call, so a skin change shows up after a refresh.
            button->setText(CGUISkin::textOf(skin, BUTTON_KINDS[i].text));
            buttonRect += core::position2d<s32>(step, 0);
            if (!focusCandidate)
                focusCandidate = button;
        }
        else if (button)
        {
            // The slot is cleared first; remove takes the button from the box, and drop releases
            // the box's own reference.
            IGUIButton* gone = button;
            button = nullptr;
            gone->remove();
            gone->drop();
        }
    }

    // The focus moves only when the box itself holds it, so a refresh never takes the focus from
    // elsewhere.
    if (focusCandidate && m_environment->hasFocus(this))
        m_environment->setFocus(focusCandidate);
}

bool CGUIMessageBox::answer(EGUI_EVENT_KIND kind)
{
    // The parent's handler may remove the box too: it stays alive until this returns.
    grab();
    sendGUIEvent(kind);
    remove();
    drop();
    // Returning true marks the event as handled.
    return true;
}

void CGUIMessageBox::press(IGUIButton* button)
{
    if (!button)
        return;
    // A press only shows the button down; the answer comes when the key is released, in onKey.
    button->setPressed(true);
    m_pressed = true;
}

bool CGUIMessageBox::onKey(const SEvent::SKeyInput& key)
{
    // Key-down events only mark a button and return false, so they still go to
    // CGUIWindow::OnEvent.
    if (key.PressedDown)
    {
        switch (key.Key)
        {
        case KEY_RETURN:
            press(m_buttons[OK]);
            break;
        case KEY_KEY_Y:
            press(m_buttons[YES]);
            break;
        case KEY_KEY_N:
            press(m_buttons[NO]);
            break;
        case KEY_ESCAPE:
            // A first Escape after Return, Y or N lifts OK, Yes and No again and clears m_pressed.
            // A later Escape presses Cancel, or else the visible close button.
            if (m_pressed)
            {
                for (IGUIButton* button : {m_buttons[OK], m_buttons[YES], m_buttons[NO]})
                    if (button)
                        button->setPressed(false);
                m_pressed = false;
            }
            else if (m_buttons[CANCEL])
                press(m_buttons[CANCEL]);
            else if (getCloseButton() && getCloseButton()->isVisible())
                press(getCloseButton());
            break;
        default:
            break;
        }
        return false;
    }
    // A release that follows no press does nothing. After any press, releasing Return, Escape, Y
    // or N answers, provided the matching button exists.
    if (!m_pressed)
        return false;
    // The released key alone chooses the answer.
    if (m_buttons[OK] && key.Key == KEY_RETURN)
        return answer(EGUI_EVENT_KIND_MESSAGE_BOX_OK);
    // Escape answers Cancel if there is a Cancel button or a close button.
    if ((m_buttons[CANCEL] || getCloseButton()) && key.Key == KEY_ESCAPE)
        return answer(EGUI_EVENT_KIND_MESSAGE_BOX_CANCEL);
    if (m_buttons[YES] && key.Key == KEY_KEY_Y)
        return answer(EGUI_EVENT_KIND_MESSAGE_BOX_YES);
    if (m_buttons[NO] && key.Key == KEY_KEY_N)
        return answer(EGUI_EVENT_KIND_MESSAGE_BOX_NO);
    return false;
}

bool CGUIMessageBox::OnEvent(const SEvent& event)
{
    // A disabled box passes every event straight to the window.
    if (isEnabled())
    {
        if (event.EventType == EET_GUI_EVENT && event.GUIEvent.Kind == EGUI_EVENT_KIND_BUTTON_CLICKED)
        {
            const IGUIElement* caller = event.GUIEvent.Caller;
            // A click on the title bar's close button counts as Cancel.
            if (caller && caller == getCloseButton())
                return answer(EGUI_EVENT_KIND_MESSAGE_BOX_CANCEL);
            // The clicked button's index selects its answer from the table.
            for (s32 i = 0; i < BUTTON_COUNT; ++i)
                if (caller && caller == m_buttons[i])
                    return answer(BUTTON_KINDS[i].answer);
        }
        else if (event.EventType == EET_KEY_INPUT_EVENT && onKey(event.KeyInput))
            return true;
    }
    return CGUIWindow::OnEvent(event);
}

void CGUIMessageBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    // Writes one bool per button kind, named by its attribute, then the message.
    for (const ButtonKind& kind : BUTTON_KINDS)
        out->addBool(kind.attribute, (m_flags & kind.flag) != 0);
    out->addString("MessageText", m_messageText.c_str());
}

void CGUIMessageBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    // The flags are rebuilt from the four bools alone, so bits outside 1, 2, 4 and 8 are not kept.
    m_flags = 0;
    for (const ButtonKind& kind : BUTTON_KINDS)
        if (in->getAttributeAsBool(kind.attribute))
            m_flags |= kind.flag;
    m_messageText = in->getAttributeAsStringW("MessageText");
    IGUIElement::deserializeAttributes(in, options);
    // The controls are rebuilt after the base attributes are read, so the buttons and text match
    // the new flags and message.
    refreshControls();
}
} // namespace gui
} // namespace irr
