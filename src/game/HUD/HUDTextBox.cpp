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

void HUD::TextBox::Render()
{
    if (!m_visible)
        return;
    int w = 0;
    int h = 0;
    MeasuredSize(w, h);
    // The box is drawn centred on its position, kept whole on the screen.
    const int x = OnScreen(m_position.X, w, kScreenW);
    const int y = OnScreen(m_position.Y, h, kScreenH);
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
    }
    // The caption starts after the hint arrow on the box's corner, clear of the head of an arrow
    // pointing right; a centred text keeps to the column right of the arrow.
    int captionX = x + 20 - w / 2;
    int textX = x;
    int textWidth = m_textWidth;
    // A centred text keeps to the column from left to the box's right margin.
    const auto keepRightOf = [&](int left)
    {
        const int right = x + w / 2 - kTextMargin;
        if ((m_anchor & ASprite::ANCHOR_HCENTER) && right - left > 0)
        {
            textX = (left + right) / 2;
            textWidth = std::min(textWidth, right - left);
        }
    };
    if (m_sprite && m_hintArrow >= 0)
    {
        const int arrowX = x + kArrowInset - w / 2;
        m_sprite->PaintFrame(m_hintArrow, arrowX, y - h / 2 - 5, 0, 0, 0, 0, m_alpha, 0, 100, 100, 0, 0);
        captionX = std::max(captionX, arrowX + HUDSupport::FrameWidth(m_sprite, m_hintArrow) * 3 / 4 + 4);
        keepRightOf(arrowX + HUDSupport::FrameWidth(m_sprite, m_hintArrow) + kTextMargin);
    }
    else if (m_animated)
    {
        // Without an arrow the text still keeps right of the stripe: a text that fills its lines
        // (one written without blanks) would otherwise run over it.
        keepRightOf(x - w / 2 + kArrowInset + kStripeWidth + kTextMargin);
    }

    AnglecrestGame* game = HUDSupport::Game();
    // A box with a caption centres its text in the part of the box under the caption.
    int textMiddle = y;
    if (m_animated && game)
    {
        if (CFont* captionFont = game->GetFont(kCaptionFont))
        {
            irr::core::stringw caption = game->GetString(kCaptionString);
            Util::MakeUpper(caption);
            const int captionTop = y - h / 2 + kCaptionInset;
            captionFont->DrawString(caption, captionX, captionTop, ASprite::ANCHOR_TOP, 255, 0, 100, 100, false,
                                    false);
            const int below = captionTop + captionFont->GetPageHeight(caption, 0) + kCaptionGap;
            textMiddle = (below + y + h / 2 - kCaptionInset) / 2;
        }
    }
    if (!m_font)
        return;
    m_font->SetLineSpacing(game && game->GetLanguageIndex() == kSimplifiedChinese ? 2 : -1);
    const int lineHeight = m_font->GetPageHeight(irr::core::stringw(L"I"), 0);
    m_font->DrawPage(HUDSupport::String(m_stringId), textX, textMiddle - (m_animated ? 0 : lineHeight / 2), textWidth,
                     m_anchor, false, m_alpha);
}
