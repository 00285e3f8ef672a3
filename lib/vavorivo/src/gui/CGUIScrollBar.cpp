/*
 * Implements a horizontal or vertical scroll bar with arrow buttons at both ends and a square
 * slider whose position m_pos runs from 0 to m_max. Every change goes through setPos, which clamps
 * the value and recomputes the slider's offset. setPosChanged tells callers whether the value
 * really moved, so they send EGUI_EVENT_KIND_SCROLL_BAR_CHANGED only then. A press on the slider
 * drags it with the pointer. A press elsewhere on the track stores a target, and draw pages
 * towards it by at most m_largeStep every 200 ms while the button stays down. Keys, the wheel
 * (only while focused) and the arrow buttons move the bar by small or large steps. Intermediate
 * values are computed in 64 bits and brought back into s32 range by clampToS32 or truncateToS32.
 */
#include "CGUIScrollBar.h"

#include "CGUIButton.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"
#include "OsServices.h"

#include <cmath>
#include <limits>

namespace irr
{
namespace gui
{
namespace
{
constexpr s64 MinS32 = std::numeric_limits<s32>::min();
constexpr s64 MaxS32 = std::numeric_limits<s32>::max();

s32 clampToS32(s64 value)
{
    // Clamps a 64-bit value into the s32 range, so a step past either end of s32 saturates instead
    // of wrapping.
    return static_cast<s32>(value < MinS32 ? MinS32 : (value > MaxS32 ? MaxS32 : value));
}

//! Truncates towards zero; values beyond the integer range saturate and NaN gives 0.
s32 truncateToS32(f64 value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<f64>(MinS32))
        return static_cast<s32>(MinS32);
    if (value >= static_cast<f64>(MaxS32))
        return static_cast<s32>(MaxS32);
    return static_cast<s32>(value);
}

//! Milliseconds between two paging steps of a track press.
constexpr u32 PagingInterval = 200;
} // namespace

CGUIScrollBar::CGUIScrollBar(bool horizontal, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                             const core::rect<s32>& rectangle, bool noclip)
    : IGUIScrollBar(environment, parent, id, rectangle), m_upButton(nullptr), m_downButton(nullptr),
      m_sliderRect(0, 0, 0, 0), m_dragging(false), m_horizontal(horizontal), m_draggedBySlider(false),
      m_trayClick(false), m_pos(0), m_drawPos(0), m_drawHeight(0), m_max(100), m_smallStep(10), m_largeStep(50),
      m_desiredPos(0), m_lastChange(0)
{
    // The arrow buttons are created before setPos, and the thumb is computed from the current
    // rectangle.
    refreshControls();
    setNoClip(noclip);
    setTabStop(true);
    setTabOrder(-1);
    setPos(0);
}

CGUIScrollBar::~CGUIScrollBar()
{
    if (m_upButton)
        m_upButton->drop();
    if (m_downButton)
        m_downButton->drop();
}

// Returns the size across the bar, which is both the arrow size and the slider size.
s32 CGUIScrollBar::thickness() const
{
    return m_horizontal ? m_relativeRect.getHeight() : m_relativeRect.getWidth();
}

// Returns the size along the bar, arrows included.
s32 CGUIScrollBar::length() const
{
    return m_horizontal ? m_relativeRect.getWidth() : m_relativeRect.getHeight();
}

void CGUIScrollBar::updateThumb()
{
    const s32 t = thickness();
    m_drawHeight = t;
    // The travel, meaning the length minus the two arrows and the slider, is divided over m_max.
    // For a vertical bar 16 wide and 200 high with max 100: (200 - 48) / 100 = 1.52 pixels per
    // unit.
    const f32 step =
        m_max ? static_cast<f32>(static_cast<s64>(length()) - 3 * static_cast<s64>(t)) / static_cast<f32>(m_max) : 0.0f;
    // Continuing that example, position 50 gives 8 + 50 × 1.52 = 84, the slider centre's offset
    // past the top arrow. With m_max 0 the step is 0, so the offset stays t/2.
    m_drawPos = truncateToS32(static_cast<f64>(static_cast<f32>(t) * 0.5f + static_cast<f32>(m_pos) * step));
}

s32 CGUIScrollBar::getPosFromMousePos(const core::position2di& point) const
{
    const s64 t = thickness();
    const s64 travel = static_cast<s64>(length()) - 3 * t;
    // A bar without travel has no position to point at.
    if (travel <= 0)
        return 0;
    const s64 coordinate = m_horizontal ? static_cast<s64>(point.X) - m_absoluteRect.UpperLeftCorner.X
                                        : static_cast<s64>(point.Y) - m_absoluteRect.UpperLeftCorner.Y;
    // This is the inverse of updateThumb. On the same bar, a pointer 92 pixels below the top gives
    // (92 - 24) / 152 × 100 = 44.7, which truncates to 44. The result can fall below 0 or above
    // m_max; setPos clamps it later.
    const f32 value = (static_cast<f32>(coordinate) - 1.5f * static_cast<f32>(t)) / static_cast<f32>(travel) *
                      static_cast<f32>(m_max);
    return truncateToS32(static_cast<f64>(value));
}

bool CGUIScrollBar::setPosChanged(s64 pos)
{
    // Reports whether the clamped value differs, so no change event is sent at an end or for a
    // repeated value.
    const s32 old = m_pos;
    setPos(clampToS32(pos));
    return m_pos != old;
}

void CGUIScrollBar::moveBy(s64 offset)
{
    setPosChanged(static_cast<s64>(m_pos) + offset);
}

void CGUIScrollBar::setPos(s32 pos)
{
    // Keeps the invariant 0 ≤ m_pos ≤ m_max.
    m_pos = pos < 0 ? 0 : (pos > m_max ? m_max : pos);
    updateThumb();
}

void CGUIScrollBar::setMax(s32 max)
{
    // Any max below 1 becomes 0. That disables both arrows, and draw then leaves out the slider.
    m_max = max < 1 ? 0 : max;
    const bool enable = m_max != 0;
    if (m_upButton)
        m_upButton->setEnabled(enable);
    if (m_downButton)
        m_downButton->setEnabled(enable);
    // The current position is clamped into the new range: position 80 after setMax(50) becomes 50.
    setPos(m_pos);
}

void CGUIScrollBar::setSmallStep(s32 step)
{
    // A step below 1 falls back to the constructor's default.
    m_smallStep = step < 1 ? 10 : step;
}

void CGUIScrollBar::setLargeStep(s32 step)
{
    m_largeStep = step < 1 ? 50 : step;
}

bool CGUIScrollBar::OnEvent(const SEvent& event)
{
    // A disabled bar handles nothing itself.
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    switch (event.EventType)
    {
    case EET_MOUSE_INPUT_EVENT:
    {
        const core::position2di point(event.MouseInput.X, event.MouseInput.Y);
        const bool inside = m_absoluteClippingRect.isPointInside(point);
        switch (event.MouseInput.Kind)
        {
        case EMIE_LMOUSE_PRESSED_DOWN:
            // A press outside the clipping rectangle goes to the base element.
            if (!inside)
                break;
            m_dragging = true;
            // The hit test uses m_sliderRect as draw last set it. When m_max is 0, that is the
            // whole bar.
            m_draggedBySlider = m_sliderRect.isPointInside(point);
            m_trayClick = !m_draggedBySlider;
            // A press on the track only records the target; draw does the paging. A press on the
            // slider moves nothing until the pointer moves or is released.
            m_desiredPos = getPosFromMousePos(point);
            return true;

        case EMIE_LMOUSE_LEFT_UP:
        case EMIE_MOUSE_MOVED:
        {
            if (!m_dragging)
                break;
            // A release ends the drag, but its final position is still applied below.
            const bool release = event.MouseInput.Kind == EMIE_LMOUSE_LEFT_UP;
            if (release)
                m_dragging = false;
            const s32 p = getPosFromMousePos(point);
            bool changed = false;
            if (m_draggedBySlider)
            {
                // A slider drag follows the pointer directly.
                changed = setPosChanged(p);
            }
            else if (!inside)
            {
                // Leaving the bar ends the paging.
                m_trayClick = false;
                if (!release)
                    return true;
                // A release outside the bar stores the target, but paging has already stopped.
                m_desiredPos = p;
            }
            else
            {
                // The pointer is tested again on each move, so sliding onto the slider turns a
                // track press into a drag, and sliding off it turns it back into paging.
                m_draggedBySlider = m_sliderRect.isPointInside(point);
                m_trayClick = !m_draggedBySlider;
                if (m_draggedBySlider)
                    changed = setPosChanged(p);
                else
                    m_desiredPos = p;
            }
            if (changed)
                sendGUIEvent(EGUI_EVENT_KIND_SCROLL_BAR_CHANGED);
            return true;
        }

        case EMIE_MOUSE_WHEEL:
        {
            // The wheel scrolls only a focused bar; otherwise the event goes to the base.
            if (!m_environment || !m_environment->hasFocus(this))
                break;
            // Wheel values that are not finite or out of range are clamped before they count.
            const s64 notches = truncateToS32(static_cast<f64>(event.MouseInput.Wheel));
            // A positive wheel moves towards 0: 1.0 with a small step of 10 moves by -10. The
            // event is sent even when the position cannot move.
            moveBy(notches * -static_cast<s64>(m_smallStep));
            sendGUIEvent(EGUI_EVENT_KIND_SCROLL_BAR_CHANGED);
            return true;
        }

        default:
            break;
        }
        break;
    }

    case EET_KEY_INPUT_EVENT:
    {
        // Key releases are not handled here.
        if (!event.KeyInput.PressedDown)
            break;
        const s64 pos = m_pos;
        s64 target = pos;
        switch (event.KeyInput.Key)
        {
        case KEY_PAGE_UP:
            target = pos - m_largeStep;
            break;
        case KEY_PAGE_DOWN:
            target = pos + m_largeStep;
            break;
        case KEY_END:
            target = m_max;
            break;
        case KEY_HOME:
            target = 0;
            break;
        case KEY_LEFT:
        case KEY_UP:
            target = pos - m_smallStep;
            break;
        case KEY_RIGHT:
        case KEY_DOWN:
            target = pos + m_smallStep;
            break;
        default:
            // Keys other than these are passed on unhandled.
            return IGUIElement::OnEvent(event);
        }
        if (setPosChanged(target))
            sendGUIEvent(EGUI_EVENT_KIND_SCROLL_BAR_CHANGED);
        return true;
    }

    case EET_GUI_EVENT:
        if (event.GUIEvent.Kind == EGUI_EVENT_KIND_BUTTON_CLICKED)
        {
            // The arrows report even at an end, where the position cannot move.
            if (event.GUIEvent.Caller == m_upButton)
                moveBy(-static_cast<s64>(m_smallStep));
            else if (event.GUIEvent.Caller == m_downButton)
                moveBy(m_smallStep);
            sendGUIEvent(EGUI_EVENT_KIND_SCROLL_BAR_CHANGED);
            return true;
        }
        // Losing the focus stops a drag and any paging.
        if (event.GUIEvent.Kind == EGUI_EVENT_KIND_FOCUS_LOST && event.GUIEvent.Caller == this)
            m_dragging = false;
        break;

    default:
        break;
    }
    return IGUIElement::OnEvent(event);
}

void CGUIScrollBar::draw()
{
    if (!m_isVisible)
        return;
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    if (!skin)
        return;

    const u32 now = os::Timer::getRealTime();
    // Paging runs from draw, so it advances only while frames are drawn, at most once every 200
    // ms. Starting at 10 with a target of 90 and a large step of 50: first 60, then 90, since 90
    // lies within 50 of 60.
    if (m_dragging && !m_draggedBySlider && m_trayClick && now - m_lastChange > PagingInterval)
    {
        m_lastChange = now;
        const s64 pos = m_pos;
        s64 target;
        if (m_desiredPos >= pos + m_largeStep)
            target = pos + m_largeStep;
        else if (m_desiredPos > pos - m_largeStep)
            target = m_desiredPos;
        else
            target = pos - m_largeStep;
        if (setPosChanged(target))
            sendGUIEvent(EGUI_EVENT_KIND_SCROLL_BAR_CHANGED);
    }

    // The whole bar is filled as the track first; m_sliderRect is then narrowed to the slider
    // along the bar's axis.
    m_sliderRect = m_absoluteRect;
    skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_SCROLL_BAR), m_sliderRect, &m_absoluteClippingRect);

    if (m_max != 0)
    {
        const s32 t = thickness();
        if (m_horizontal)
        {
            // The slider is t wide and centred t + m_drawPos from the start. With the example
            // above, it spans 16 + 84 - 8 = 92 to 108 pixels below the top.
            m_sliderRect.UpperLeftCorner.X = m_absoluteRect.UpperLeftCorner.X + t + m_drawPos - m_drawHeight / 2;
            m_sliderRect.LowerRightCorner.X = m_sliderRect.UpperLeftCorner.X + m_drawHeight;
        }
        else
        {
            m_sliderRect.UpperLeftCorner.Y = m_absoluteRect.UpperLeftCorner.Y + t + m_drawPos - m_drawHeight / 2;
            m_sliderRect.LowerRightCorner.Y = m_sliderRect.UpperLeftCorner.Y + m_drawHeight;
        }
        skin->draw3DButtonPaneStandard(this, m_sliderRect, &m_absoluteClippingRect);
    }
    IGUIElement::draw();
}

void CGUIScrollBar::updateAbsolutePosition()
{
    // After a move or resize, the arrows are laid out again and the slider offset is recomputed
    // for the new length.
    IGUIElement::updateAbsolutePosition();
    refreshControls();
    updateThumb();
}

void CGUIScrollBar::refreshControls()
{
    // Without a skin, the icon colour stays white and the buttons get no sprites.
    video::SColor iconColor(255, 255, 255, 255);
    IGUISkin* skin = m_environment ? m_environment->getSkin() : nullptr;
    IGUISpriteBank* bank = nullptr;
    if (skin)
    {
        iconColor = skin->getColor(EGUI_DEFAULT_COLOR_WINDOW_SYMBOL);
        bank = skin->getSpriteBank();
    }

    const s32 w = m_relativeRect.getWidth();
    const s32 h = m_relativeRect.getHeight();
    struct Layout
    {
        core::rect<s32> rect;
        EGUI_DEFAULT_ICON icon;
        EGUI_ALIGNMENT left, right, top, bottom;
    };
    const EGUI_ALIGNMENT UL = EGUI_ALIGNMENT_UPPER_LEFT;
    const EGUI_ALIGNMENT LR = EGUI_ALIGNMENT_LOWER_RIGHT;
    // Each arrow is a t×t square at its end. The alignments keep it fixed in size along the bar,
    // pinned to its own end, and stretched across the bar when the bar resizes.
    const Layout up = m_horizontal ? Layout{core::rect<s32>(0, 0, h, h), EGUI_DEFAULT_ICON_CURSOR_LEFT, UL, UL, UL, LR}
                                   : Layout{core::rect<s32>(0, 0, w, w), EGUI_DEFAULT_ICON_CURSOR_UP, UL, LR, UL, UL};
    const Layout down = m_horizontal
                            ? Layout{core::rect<s32>(w - h, 0, w, h), EGUI_DEFAULT_ICON_CURSOR_RIGHT, LR, LR, UL, LR}
                            : Layout{core::rect<s32>(0, h - w, w, h), EGUI_DEFAULT_ICON_CURSOR_DOWN, UL, LR, LR, LR};

    for (int i = 0; i < 2; ++i)
    {
        CGUIButton*& button = i == 0 ? m_upButton : m_downButton;
        const Layout& layout = i == 0 ? up : down;
        // The buttons are created only once, and the references kept in m_upButton and
        // m_downButton are dropped in the destructor. Later calls only restyle and reposition
        // them.
        if (!button)
        {
            button = new CGUIButton(m_environment, this, -1, layout.rect, m_noClip);
            button->setSubElement(true);
            button->setTabStop(false);
        }
        if (bank)
        {
            button->setSpriteBank(bank);
            // The same sprite is used for the released and pressed states.
            const s32 icon = static_cast<s32>(skin->getIcon(layout.icon));
            button->setSprite(EGBS_RELEASED, icon, iconColor);
            button->setSprite(EGBS_PRESSED, icon, iconColor);
        }
        button->setDesiredRect(layout.rect);
        button->setAlignment(layout.left, layout.right, layout.top, layout.bottom);
    }
}

void CGUIScrollBar::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addBool("Horizontal", m_horizontal);
    out->addInt("Value", m_pos);
    out->addInt("Max", m_max);
    out->addInt("SmallStep", m_smallStep);
    out->addInt("LargeStep", m_largeStep);
}

void CGUIScrollBar::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    // The orientation is read before refreshControls, so the arrow layout matches it.
    m_horizontal = in->getAttributeAsBool("Horizontal");
    // Max is set before Value, so the value is clamped against the new range rather than the old
    // one.
    setMax(in->getAttributeAsInt("Max"));
    setPos(in->getAttributeAsInt("Value"));
    setSmallStep(in->getAttributeAsInt("SmallStep"));
    setLargeStep(in->getAttributeAsInt("LargeStep"));
    refreshControls();
}
} // namespace gui
} // namespace irr
