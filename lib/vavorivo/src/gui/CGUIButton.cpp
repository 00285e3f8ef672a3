/*
 * A clickable GUI button that acts either as a momentary button or as a toggling push button.
 * OnEvent turns mouse and key input into pressed-state changes through setPressed, which stamps
 * the click time, and sends EGUI_EVENT_KIND_BUTTON_CLICKED. draw picks the released or pressed
 * frame, image and sprite from that state. The skin supplies frames, the fallback font and text
 * colours. Images, the override font and the sprite bank are set through holdReference and set to
 * null in the destructor. The attribute methods save and restore the push, image and border
 * settings.
 */
#include "CGUIButton.h"

#include "GUIHeldReference.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IGUISpriteBank.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "OsServices.h"

namespace irr
{
namespace gui
{
namespace
{
// A source rectangle covering the texture's original size; image must not be null.
core::rect<s32> wholeTexture(video::ITexture* image)
{
    const core::dimension2d<s32>& size = image->getOriginalSize();
    return core::rect<s32>(0, 0, size.Width, size.Height);
}
} // namespace

CGUIButton::CGUIButton(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
                       bool noclip)
    : IGUIButton(environment, parent, id, rectangle), m_pressed(false), m_isPushButton(false), m_useAlphaChannel(false),
      m_drawBorder(true), m_clickTime(0), m_spriteBank(nullptr), m_overrideFont(nullptr), m_image(nullptr),
      m_pressedImage(nullptr), m_imageRect(0, 0, 0, 0), m_pressedImageRect(0, 0, 0, 0)
{
    setNoClip(noclip);
    // Index -1 marks a state with no sprite, and drawState skips it.
    for (ButtonSprite& sprite : m_sprites)
        sprite = {-1, video::SColor(0), false};
    setTabStop(true);
    setTabOrder(-1);
}

CGUIButton::~CGUIButton()
{
    // Each held resource is set to null through holdReference, the same path its setter used.
    holdReference<IGUIFont>(m_overrideFont, nullptr);
    holdReference<video::ITexture>(m_image, nullptr);
    holdReference<video::ITexture>(m_pressedImage, nullptr);
    holdReference<IGUISpriteBank>(m_spriteBank, nullptr);
}

void CGUIButton::setOverrideFont(IGUIFont* font)
{
    holdReference(m_overrideFont, font);
}

void CGUIButton::setImage(video::ITexture* image)
{
    holdReference(m_image, image);
    // A null image keeps the previous m_imageRect.
    if (image)
        m_imageRect = wholeTexture(image);
    // With no pressed image yet, the same image serves both states. Once a pressed image exists,
    // including one set by this fallback, later setImage calls leave it alone.
    if (!m_pressedImage)
        setPressedImage(image);
}

void CGUIButton::setImage(video::ITexture* image, const core::rect<s32>& pos)
{
    holdReference(m_image, image);
    m_imageRect = pos;
    if (!m_pressedImage)
        setPressedImage(image, pos);
}

void CGUIButton::setPressedImage(video::ITexture* image)
{
    holdReference(m_pressedImage, image);
    if (image)
        m_pressedImageRect = wholeTexture(image);
}

void CGUIButton::setPressedImage(video::ITexture* image, const core::rect<s32>& pos)
{
    holdReference(m_pressedImage, image);
    m_pressedImageRect = pos;
}

void CGUIButton::setSpriteBank(IGUISpriteBank* bank)
{
    holdReference(m_spriteBank, bank);
}

void CGUIButton::setSprite(EGUI_BUTTON_STATE state, s32 index, video::SColor color, bool loop)
{
    // States outside 0 to EGBS_STATE_COUNT - 1 are ignored.
    if (state < 0 || state >= EGBS_STATE_COUNT)
        return;
    // Without a sprite bank, the state's sprite is cleared to -1 instead of stored.
    if (m_spriteBank)
        m_sprites[state] = {index, color, loop};
    else
        m_sprites[state].index = -1;
}

void CGUIButton::setPressed(bool pressed)
{
    // An unchanged state returns early, so the click time, which drives sprite animation, restarts
    // only on real changes.
    if (pressed == m_pressed)
        return;
    m_clickTime = os::Timer::getTime();
    m_pressed = pressed;
}

bool CGUIButton::OnEvent(const SEvent& event)
{
    // A disabled button leaves all input to the base element.
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    switch (event.EventType)
    {
    case EET_GUI_EVENT:
        // Losing focus releases a momentary button so it cannot stay held down; a push button
        // keeps its state.
        if (event.GUIEvent.Kind == EGUI_EVENT_KIND_FOCUS_LOST && event.GUIEvent.Caller == this && !m_isPushButton)
            setPressed(false);
        break;

    case EET_MOUSE_INPUT_EVENT:
    {
        const core::position2d<s32> point(event.MouseInput.X, event.MouseInput.Y);
        const bool inside = m_absoluteClippingRect.isPointInside(point);
        if (event.MouseInput.Kind == EMIE_LMOUSE_PRESSED_DOWN)
        {
            // A press outside the button while it has focus gives focus up and returns false,
            // leaving the event unconsumed.
            if (m_environment && m_environment->hasFocus(this) && !inside)
            {
                m_environment->removeFocus(this);
                return false;
            }
            if (!m_isPushButton)
                setPressed(true);
            if (m_environment)
                m_environment->setFocus(this);
            return true;
        }
        if (event.MouseInput.Kind == EMIE_LMOUSE_LEFT_UP)
        {
            // Captured before any setPressed(false) below, which would lose it.
            const bool wasPressed = m_pressed;
            // A release outside unpresses a momentary button without a click and leaves a push
            // button as it was.
            if (!inside)
            {
                if (!m_isPushButton)
                    setPressed(false);
                return true;
            }
            // A momentary button clicks only if it was pressed, so a drag that began elsewhere
            // sends nothing. A push button toggles and clicks on every release inside.
            if (!m_isPushButton)
            {
                setPressed(false);
                if (wasPressed)
                    sendGUIEvent(EGUI_EVENT_KIND_BUTTON_CLICKED);
            }
            else
            {
                setPressed(!wasPressed);
                sendGUIEvent(EGUI_EVENT_KIND_BUTTON_CLICKED);
            }
            return true;
        }
        break;
    }

    case EET_KEY_INPUT_EVENT:
    {
        const s32 key = event.KeyInput.Key;
        const bool activating = key == KEY_SPACE || key == KEY_RETURN;
        if (event.KeyInput.PressedDown && activating)
        {
            // On key down a push button toggles at once and a momentary button presses. On key up
            // a click follows only if the button is then pressed, so a push button toggled off
            // sends none.
            setPressed(m_isPushButton ? !m_pressed : true);
            return true;
        }
        // Escape cancels a held momentary press without a click.
        if (event.KeyInput.PressedDown && key == KEY_ESCAPE && m_pressed && !m_isPushButton)
        {
            setPressed(false);
            return true;
        }
        if (!event.KeyInput.PressedDown && activating && m_pressed)
        {
            if (!m_isPushButton)
                setPressed(false);
            sendGUIEvent(EGUI_EVENT_KIND_BUTTON_CLICKED);
            return true;
        }
        break;
    }

    default:
        break;
    }
    return IGUIElement::OnEvent(event);
}

void CGUIButton::drawState(video::ITexture* image, const core::rect<s32>& imageRect, EGUI_BUTTON_STATE state,
                           bool shift)
{
    const core::position2d<s32> centre = m_absoluteRect.getCenter();
    video::IVideoDriver* driver = m_environment->getVideoDriver();
    if (image && driver)
    {
        // Image and sprite are centred on the button. A 40 × 20 image with the centre at (100, 50)
        // is drawn at (80, 40).
        core::position2d<s32> pos(centre.X - imageRect.getWidth() / 2, centre.Y - imageRect.getHeight() / 2);
        // The one-pixel shift down and right makes a pressed button that shares its released image
        // still look pushed.
        if (shift)
            pos += core::position2d<s32>(1, 1);
        driver->draw2DImage(image, pos, imageRect, &m_absoluteClippingRect, video::SColor(255, 255, 255, 255),
                            m_useAlphaChannel);
    }
    const ButtonSprite& sprite = m_sprites[state];
    // The sprite animation is timed from m_clickTime, so it restarts at each state change.
    if (m_spriteBank && sprite.index != -1)
        m_spriteBank->draw2DSprite(static_cast<u32>(sprite.index), centre, &m_absoluteClippingRect, sprite.color,
                                   m_clickTime, os::Timer::getTime(), sprite.loop, true);
}

void CGUIButton::draw()
{
    // Returning here also skips drawing the children.
    if (!m_isVisible)
        return;
    // Frames, the font fallback and the caption colour all come from the skin.
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    if (!skin)
        return;
    IGUIFont* font = m_overrideFont ? m_overrideFont : skin->getFont(EGUI_DEFAULT_FONT_BUTTON);

    if (!m_pressed)
    {
        if (m_drawBorder)
            skin->draw3DButtonPaneStandard(this, m_absoluteRect, &m_absoluteClippingRect);
        drawState(m_image, m_imageRect, EGBS_RELEASED, false);
    }
    else
    {
        if (m_drawBorder)
            skin->draw3DButtonPanePressed(this, m_absoluteRect, &m_absoluteClippingRect);
        // The shift applies only when both the texture and its source rectangle match the released
        // ones.
        const bool sameImage = m_pressedImage == m_image && m_pressedImageRect == m_imageRect;
        drawState(m_pressedImage, m_pressedImageRect, EGBS_PRESSED, sameImage);
    }

    if (!m_text.empty() && font)
    {
        core::rect<s32> textRect = m_absoluteRect;
        // Raising the top by 2 moves the vertically centred caption down one pixel.
        if (m_pressed)
            textRect.UpperLeftCorner.Y += 2;
        font->draw(m_text.c_str(), textRect,
                   skin->getColor(isEnabled() ? EGUI_DEFAULT_COLOR_BUTTON_TEXT : EGUI_DEFAULT_COLOR_GRAY_TEXT), true,
                   true, &m_absoluteClippingRect);
    }
    // Children are drawn after, and so over, the button.
    IGUIElement::draw();
}

void CGUIButton::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addBool("PushButton", m_isPushButton);
    // Pressed is saved only for push buttons, and deserializeAttributes reads it back only for
    // them. A momentary press is not persisted.
    if (m_isPushButton)
        out->addBool("Pressed", m_pressed);
    out->addTexture("Image", m_image);
    out->addRect("ImageRect", m_imageRect);
    out->addTexture("PressedImage", m_pressedImage);
    out->addRect("PressedImageRect", m_pressedImageRect);
    out->addBool("Border", m_drawBorder);
    out->addBool("UseAlphaChannel", m_useAlphaChannel);
}

void CGUIButton::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    m_isPushButton = in->getAttributeAsBool("PushButton");
    m_pressed = m_isPushButton ? in->getAttributeAsBool("Pressed") : false;

    const core::rect<s32> imageRect = in->getAttributeAsRect("ImageRect");
    // An invalid ImageRect selects the whole-texture form.
    if (imageRect.isValid())
        setImage(in->getAttributeAsTexture("Image"), imageRect);
    else
        setImage(in->getAttributeAsTexture("Image"));

    // The pressed image is set after the image, so the saved pressed image replaces any fallback
    // setImage put there.
    const core::rect<s32> pressedRect = in->getAttributeAsRect("PressedImageRect");
    if (pressedRect.isValid())
        setPressedImage(in->getAttributeAsTexture("PressedImage"), pressedRect);
    else
        setPressedImage(in->getAttributeAsTexture("PressedImage"));

    setDrawBorder(in->getAttributeAsBool("Border"));
    m_useAlphaChannel = in->getAttributeAsBool("UseAlphaChannel");
    // Recomputes the absolute rectangles after the base attributes may have changed the position.
    updateAbsolutePosition();
}
} // namespace gui
} // namespace irr
