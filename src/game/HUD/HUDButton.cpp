/*
 * Draws a HUD button's sprite frame and label and hit-tests points against its rect. Render picks
 * the pressed or normal frame and places it in m_rect by the anchor flags. It then centres the
 * label on the rect, lifted by kLabelLift and further while pressed, and moved by m_labelOffset.
 */
#include "HUD.h"

#include "ASprite.h"
#include "CFont.h"
#include "HUDSupport.h"

#include <cstdlib>

HUD::Button::Button()
    : m_pressed(false), m_clicked(false), m_slidOff(false), m_rect(0, 0, 0, 0), m_sprite(nullptr), m_frame(0), m_pressedFrame(0),
      m_anchor(0), m_transform(0), m_alpha(255), m_pressSound(-1), m_releaseSound(-1), m_stringId(-1),
      m_labelOffset(0, 0), m_wasInside(false)
{
}

// Both corners count as inside: a rect from (10,10) to (50,30) contains (50,30) and (10,10).
bool HUD::Button::Contains(const irr::core::position2di& point) const
{
    return point.X >= m_rect.UpperLeftCorner.X && point.X <= m_rect.LowerRightCorner.X &&
           point.Y >= m_rect.UpperLeftCorner.Y && point.Y <= m_rect.LowerRightCorner.Y;
}

void HUD::Button::Render()
{
    if (!m_sprite || !m_visible)
        return;
    const irr::core::rect<int>& r = m_rect;
    const int frame = m_pressed ? m_pressedFrame : m_frame;
    const int x =
        (m_anchor & ASprite::ANCHOR_HCENTER) ? (r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2 : r.UpperLeftCorner.X;
    int y = r.UpperLeftCorner.Y;
    if (m_anchor & ASprite::ANCHOR_VCENTER)
    {
        y = (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2;
        // With vertical centring and a Y flip, the frame is drawn lower by its own height.
        if (m_transform & ASprite::FLAG_FLIP_Y)
        {
            int width = 0;
            int height = 0;
            HUDSupport::FrameSize(m_sprite, frame, width, height);
            y += height;
        }
    }
    else if (m_anchor & ASprite::ANCHOR_BOTTOM)
    {
        y = r.LowerRightCorner.Y;
    }
    m_sprite->PaintFrame(frame, x, y, m_anchor, m_transform, 0, 0, m_alpha, 0, 100, 100, 0, 0);

    // Without a font the button has no label, even when m_stringId is set.
    if (!m_font)
        return;
    const irr::core::stringw label = HUDSupport::String(m_stringId);
    const int cx = (r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2;
    // With a rect from (100,200) to (180,240), cx is 140 and cy is 218, or 215 while pressed with
    // no vertical offset.
    int cy = (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2 - kLabelLift;
    if (m_pressed)
        cy -= m_labelOffset.Y == 0 ? 3 : 2;
    // The label is centred on the button, moved by its offset: it has the room left on both sides
    // of its centre.
    const int roomX = std::abs(m_labelOffset.X);
    const int roomY = std::abs(m_labelOffset.Y);
    // The layout rect is the button shrunk by the offset's size on each side: an offset of (4,-2)
    // takes 4 off left and right and 2 off top and bottom.
    m_font->ReportTextLayout(label, irr::core::rect<int>(r.UpperLeftCorner.X + roomX, r.UpperLeftCorner.Y + roomY,
                                                         r.LowerRightCorner.X - roomX, r.LowerRightCorner.Y - roomY),
                             true);
    // Drawn twice over itself, which deepens the glyphs' edges.
    for (int pass = 0; pass < 2; ++pass)
        m_font->DrawString(label, cx + m_labelOffset.X, cy + m_labelOffset.Y, 20, 255, 0, 100, 100, false, false);
}
