#include "HUD.h"

#include "ASprite.h"
#include "CFont.h"
#include "Corelet/Util.h"
#include "HUDSupport.h"

#include <algorithm>

namespace
{
const int kCaptionFont = 1;
const int kSimplifiedChinese = 7;
const int kScreenW = 480;
const int kScreenH = 320;
// The caption's top below the box's top edge, inside its border.
const int kCaptionInset = 5;
// Between the caption's bottom and the room the text is centred in.
const int kCaptionGap = 3;
// Between the hint arrow, the text and the box's right edge.
const int kTextMargin = 5;
// How far in from the box's left edge the hint arrow's frame starts: the arrow clears the accent
// stripe down the box's left side, so both read.
const int kArrowInset = 8;
// The accent stripe's width, from kArrowInset on.
const int kStripeWidth = 6;

//! The centre of a box of the given size moved, when needed, so that the box stays on the screen.
int OnScreen(int centre, int size, int screen)
{
    if (size >= screen)
        return screen / 2;
    return std::min(std::max(centre, size / 2), screen - (size - size / 2));
}

//! The looping box's caption, upper-cased as the caption font draws it.
irr::core::stringw Caption()
{
    irr::core::stringw caption = HUDSupport::String(HUD::kCaptionString);
    Util::MakeUpper(caption);
    return caption;
}
} // namespace

HUD::TextBox::TextBox()
    : m_sprite(nullptr), m_frame(0), m_textWidth(0), m_animation(-1), m_animated(false), m_hintArrow(-1)
{
}

void HUD::TextBox::MeasuredSize(int& width, int& height) const
{
    const int frame = m_animated ? HUDSupport::FirstFrameOfAnimation(m_sprite, m_frame) : m_frame;
    HUDSupport::FrameSize(m_sprite, frame, width, height);
}

void HUD::TextBox::SetNewFrame(int frame)
{
    m_frame = frame;
    int width = 0;
    int height = 0;
    MeasuredSize(width, height);
    m_textWidth = width - 10;
}

HUD::TextBox::Layout HUD::TextBox::GetLayout() const
{
    int w = 0;
    int h = 0;
    MeasuredSize(w, h);
    // The box is drawn centred on its position, kept whole on the screen.
    const int x = OnScreen(m_position.X, w, kScreenW);
    const int y = OnScreen(m_position.Y, h, kScreenH);
    Layout layout;
    layout.box = irr::core::rect<int>(x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h);
    const int right = layout.box.LowerRightCorner.X - kTextMargin;

    // The caption starts after the hint arrow on the box's corner, clear of the head of an arrow
    // pointing right; a centred text keeps to the column right of the arrow.
    int captionX = x + 20 - w / 2;
    layout.text = irr::core::position2di(x, y);
    layout.textWidth = m_textWidth;
    // A centred text keeps to the column from left to the box's right margin.
    const auto keepRightOf = [&](int left)
    {
        if ((m_anchor & ASprite::ANCHOR_HCENTER) && right - left > 0)
        {
            layout.text.X = (left + right) / 2;
            layout.textWidth = std::min(layout.textWidth, right - left);
        }
    };
    if (m_sprite && m_hintArrow >= 0)
    {
        const int arrowX = x + kArrowInset - w / 2;
        const int arrowW = HUDSupport::FrameWidth(m_sprite, m_hintArrow);
        captionX = std::max(captionX, arrowX + arrowW * 3 / 4 + 4);
        keepRightOf(arrowX + arrowW + kTextMargin);
    }
    else if (m_animated)
    {
        // Without an arrow the text still keeps right of the stripe: a text that fills its lines
        // (one written without blanks) would otherwise run over it.
        keepRightOf(x - w / 2 + kArrowInset + kStripeWidth + kTextMargin);
    }
    layout.caption = irr::core::position2di(captionX, y - h / 2 + kCaptionInset);
    layout.underCaption = layout.box.UpperLeftCorner.Y;

    AnglecrestGame* game = HUDSupport::Game();
    // A box with a caption centres its text in the part of the box under the caption.
    int textMiddle = y;
    if (m_animated && game)
    {
        if (CFont* captionFont = game->GetFont(kCaptionFont))
        {
            // The caption is one line in the room it has up to the box's right margin; measured at
            // no width, a caption written without blanks ("ヒント") would count a line a character.
            const int captionRoom = std::max(right - captionX, 1);
            layout.underCaption = layout.caption.Y + captionFont->GetPageHeight(Caption(), captionRoom) + kCaptionGap;
            textMiddle = (layout.underCaption + y + h / 2 - kCaptionInset) / 2;
        }
    }
    layout.textTop = textMiddle;
    layout.textBottom = textMiddle;
    if (m_font)
    {
        m_font->SetLineSpacing(game && game->GetLanguageIndex() == kSimplifiedChinese ? 2 : -1);
        // A plain box anchors its text half a line above its middle.
        layout.text.Y = m_animated ? textMiddle : textMiddle - m_font->GetPageHeight(irr::core::stringw(L"I"), 0) / 2;
        const int pageHeight = m_font->GetPageHeight(HUDSupport::String(m_stringId), layout.textWidth);
        layout.textTop = layout.text.Y;
        if (m_anchor & ASprite::ANCHOR_VCENTER)
            layout.textTop -= pageHeight >> 1;
        else if (m_anchor & ASprite::ANCHOR_BOTTOM)
            layout.textTop -= pageHeight;
        layout.textBottom = layout.textTop + pageHeight;
    }
    return layout;
}

void HUD::TextBox::Render()
{
    if (!m_visible)
        return;
    const Layout layout = GetLayout();
    const irr::core::position2di centre = layout.box.getCenter();
    const int x = centre.X;
    const int y = centre.Y;
    if (m_sprite)
    {
        if (m_animation >= 0)
        {
            m_sprite->PaintAnimation(m_animation, x, y, m_anchor, 0, true, 100, 100, 0, 0, 255);
            // Once through, then back to the frame.
            if (static_cast<size_t>(m_animation) >= m_sprite->m_anims.size() ||
                m_sprite->m_anims[static_cast<size_t>(m_animation)].current >=
                    m_sprite->m_anims[static_cast<size_t>(m_animation)].aframeCount - 1)
                m_animation = -1;
        }
        else if (m_animated)
        {
            m_sprite->PaintAnimation(m_frame, x, y, m_anchor, 0, true, 100, 100, 0, 0, 255);
        }
        else
        {
            m_sprite->PaintFrame(m_frame, x, y, m_anchor, 0, 0, 0, m_alpha, 0, 100, 100, 0, 0);
        }
        if (m_hintArrow >= 0)
            m_sprite->PaintFrame(m_hintArrow, layout.box.UpperLeftCorner.X + kArrowInset,
                                 layout.box.UpperLeftCorner.Y - 5, 0, 0, 0, 0, m_alpha, 0, 100, 100, 0, 0);
    }

    AnglecrestGame* game = HUDSupport::Game();
    if (m_animated && game)
    {
        if (CFont* captionFont = game->GetFont(kCaptionFont))
        {
            const irr::core::stringw caption = Caption();
            captionFont->ReportTextLayout(caption,
                                          irr::core::rect<int>(layout.caption.X, layout.caption.Y,
                                                               layout.box.LowerRightCorner.X - kTextMargin,
                                                               layout.underCaption),
                                          true);
            captionFont->DrawString(caption, layout.caption.X, layout.caption.Y, ASprite::ANCHOR_TOP, 255, 0, 100,
                                    100, false, false);
        }
    }
    if (m_font)
    {
        // The text's column, from under the caption to the box's bottom border.
        const irr::core::stringw text = HUDSupport::String(m_stringId);
        const int left = (m_anchor & ASprite::ANCHOR_HCENTER) ? layout.text.X - layout.textWidth / 2 : layout.text.X;
        const int top = m_animated ? layout.underCaption : layout.box.UpperLeftCorner.Y;
        m_font->ReportTextLayout(
            text, irr::core::rect<int>(left, top, left + layout.textWidth, layout.box.LowerRightCorner.Y - kCaptionInset),
            false);
        m_font->DrawPage(text, layout.text.X, layout.text.Y, layout.textWidth, m_anchor, false, m_alpha);
    }
}
