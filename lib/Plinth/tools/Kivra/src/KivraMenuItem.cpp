/*
 * Implements one menu item: it owns a copy of its title and up to two pictures, draws them through
 * the state handler's sprites and fonts, and forwards clicks to its observer with its id.
 * Visibility gates both drawing and enabling.
 */
#include "KivraMenuItem.h"

#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "KivraStateHandler.h"
#include "VantorObserver.h"

#include <cstring>

namespace
{
// A fresh new[] copy that the item owns and frees in its destructor; text must not be null.
char* copyText(const char* text)
{
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}
} // namespace

// The title defaults to the rectangle's centre with a page two points wider: a 100 x 40 rectangle
// puts it at (50, 20) from the corner with page width 102.
KivraMenuItem::KivraMenuItem(kivra::VantorObserver* observer, int id, const kivra::_TouchRect& rect, const char* title)
    : m_rect(rect), m_observer(observer), m_title(title ? copyText(title) : nullptr), m_titleX(rect.width / 2),
      m_titleY(rect.height / 2), m_titleWidth(rect.width + 2), m_id(id)
{
}

KivraMenuItem::~KivraMenuItem()
{
    delete[] m_title;
    delete m_picture;
    delete m_selPicture;
}

void KivraMenuItem::OnClicked()
{
    if (m_observer)
        m_observer->OnMenuItemClicked(m_id);
}

void KivraMenuItem::SetEnable(bool enable)
{
    // A hidden item stays disabled whatever is asked; only SetVisible enables it again.
    if (m_visible)
        m_enabled = enable ? 1 : 0;
}

void KivraMenuItem::SetVisible(bool visible)
{
    m_visible = m_enabled = visible ? 1 : 0;
}

void KivraMenuItem::SetFont(int font, int spacing)
{
    if (font < 0)
        return;
    m_font = font;
    m_lineSpacing = spacing;
}

void KivraMenuItem::SetTitlePos(int x, int y, int anchor, int width)
{
    m_titleX = x;
    m_titleY = y;
    m_titleAnchor = anchor;
    if (width > 0)
        m_titleWidth = width;
}

void KivraMenuItem::SetTitle(const char* title)
{
    if (!title)
        return;
    // The copy is made before the old title is freed, so passing GetTitle() itself stays valid.
    char* copy = copyText(title);
    delete[] m_title;
    m_title = copy;
}

void KivraMenuItem::setPicture(Picture*& picture, int sprite, int frame, int x, int y)
{
    // The picture is allocated on first use and overwritten in place afterwards.
    if (!picture)
        picture = new Picture;
    *picture = {sprite, frame, x, y};
}

void KivraMenuItem::SetPic(int sprite, int frame, int x, int y)
{
    setPicture(m_picture, sprite, frame, x, y);
}

void KivraMenuItem::SetSelPic(int sprite, int frame, int x, int y)
{
    setPicture(m_selPicture, sprite, frame, x, y);
}

void KivraMenuItem::SetCheckBox(bool ticked)
{
    SetPic(0, ticked ? kTickedFrame : kUntickedFrame, m_rect.x, m_rect.y);
}

void KivraMenuItem::Repaint(KivraStateHandler* handler)
{
    if (!m_visible || !handler)
        return;
    kivra::CKivraGraphics* g = handler->GetGraphics();
    // The pressed picture is used only while highlighted and present; otherwise the normal
    // picture, or none when that is absent too.
    const Picture* picture = m_highlighted && present(m_selPicture) ? m_selPicture
                             : present(m_picture)                   ? m_picture
                                                                    : nullptr;
    // The root holds two sprites and 14 fonts; an index beyond them names nothing to draw.
    if (picture && picture->sprite < kSprites)
        if (CKivraASprite* sprite = handler->GetASprite(picture->sprite))
            sprite->PaintFrame(g, picture->frame, picture->x, picture->y, 0, 0, 0);
    // Indices at or beyond kFonts give no font, so only the picture is drawn.
    CKivraFont* font = m_font < kFonts ? handler->GetFont(m_font) : nullptr;
    if (!m_title || !font)
        return;
    const int spacing = font->GetLineSpacing();
    // The font comes from the handler and may serve other items, so its spacing is overridden only
    // for this drawing and restored afterwards.
    if (m_lineSpacing != -1)
        font->SetLineSpacing(m_lineSpacing);
    // The page is laid out at the title width, then drawn at the rectangle's corner plus the title
    // offset.
    font->InitPage(m_title, m_titleWidth);
    font->DrawPage(g, m_title, m_rect.x + m_titleX, m_rect.y + m_titleY, m_titleAnchor, 0);
    font->SetLineSpacing(spacing);
}
