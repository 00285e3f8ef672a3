// The menu screen's pages: the player's card with the counters and the advertisement, the
// new-message notice and the reputation detail over the darkened card, and the avatar.
#include "NEW_STYLE_Game/KivraStateMenu.h"

#include "CGLImage.h"
#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "CKivraMessageBox.h"
#include "KivraMenu.h"
#include "KivraStateHandler.h"
#include "KvrFormatText.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "StringManager.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <cstdio>

namespace
{

// The number of star frames drawn on the card.
const int kStars = 5;

//! A counter in font 9 above 99, else in font 1.
void drawCounter(KivraStateHandler* handler, int value, int x, int y)
{
    // The number is drawn with anchor 33 at (x, y). Nothing is drawn when the font is missing.
    if (CKivraFont* font = handler->GetFont(value > 99 ? 9 : 1))
        font->DrawNumber(handler->GetGraphics(), value, x, y, 33);
}

} // namespace

// The waiting, message and binding pages draw over the main card. The notice and reputation pages
// go through darkenedPanel, which paints the card itself.
void KivraStateMenu::Paint()
{
    switch (m_subState)
    {
    case SUB_WAIT:
        PaintMain();
        PaintLoading();
        return;
    case SUB_MESSAGE:
        PaintMain();
        m_messageBox->Repaint(m_handler);
        return;
    case SUB_NOTICE:
        return PaintNotify();
    case SUB_REPUTATION:
        return PaintReputationDetail();
    case SUB_BIND:
        PaintMain();
        m_messageBox->Repaint(m_handler);
        m_confirmMenu->Repaint(m_handler);
        return;
    default:
        return PaintMain();
    }
}

// Layers are painted back to front: background frames, the advertisement picture, frame 292 over
// it, the menu, then the texts, stars, avatar and counters. The base state's Paint comes last so
// its items stay on top. Nothing is drawn without graphics or the sprite.
void KivraStateMenu::PaintMain()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    if (!g || !sprite)
        return;
    sprite->PaintFrame(g, 0, 0, 0, 0, 0, 0);
    sprite->PaintFrame(g, 114, 0, 0, 0, 0, 0);
    KivraAdvertisement* ad = g_pKivraInstance ? &g_pKivraInstance->GetAdvertisement() : nullptr;
    if (ad && ad->picture)
        g->DrawRegion(ad->picture, 0, 0, 200, 146, 1, 0, 174, 0);
    sprite->PaintFrame(g, 292, 0, 174, 0, 0, 0);
    sprite->PaintFrame(g, 111, 0, 0, 0, 0, 0);
    m_mainMenu->Repaint(m_handler);

    if (CKivraFont* font = m_handler->GetFont(1))
        font->DrawString(g, kivra::GetString(28, -1), 203, 195, 6);
    if (CKivraFont* font = m_handler->GetFont(4); font && ad)
    {
        // The ad title is laid out as a page m_adTextRect.width wide, then centred in that rect:
        // (193 + 142, 203 + 35) = (335, 238).
        font->InitPage(ad->title, m_adTextRect.width);
        font->DrawPage(g, ad->title, m_adTextRect.x + m_adTextRect.width / 2, m_adTextRect.y + m_adTextRect.height / 2,
                       3, 0);
    }
    if (CKivraFont* font = m_handler->GetFont(0))
    {
        font->DrawString(g, m_gl_user->getUserName(), 136, 30, 20, 105);
        const int trophies = m_gl_user->getTotalTrophy();
        font->DrawNumber(g, trophies, 136, 100, 20);
        font->UpdateStringSize(trophies);
        // The trophy icon sits 3 pixels past the right edge of the number, at 139 plus the
        // number's width.
        sprite->PaintFrame(g, 112, 139 + font->GetWidth(), 95, 0, 0, 0);
    }
    const double reputation = m_gl_user->getUserReputation();
    for (int i = 0; i < kStars; ++i)
        sprite->PaintFrame(g, i < reputation ? 113 : 82, m_starsRect.x + 21 * i, m_starsRect.y, 0, 0, 0);
    PaintAvatar(g_pAvatarImage, m_avatarRect.x, m_avatarRect.y, m_avatarRect.width, m_avatarRect.height);
    // On the discs at the top right of the friends and inbox buttons.
    drawCounter(m_handler, m_gl_userFriend->GetFriendsCount(), 387, 113);
    drawCounter(m_handler, GetNewMsgCount(), 461, 113);
    KivraState::Paint();
}

// When w and h are both positive, the 64-pixel picture is scaled to fit; the card's 97 by 97
// avatar uses about 1.52. A null image gets frame 224. An image that is IsNull ends the scale
// first and gets a frame chosen by the language index, where any index outside 0 to 5 counts as 0.
void KivraStateMenu::PaintAvatar(kivra::CGLImage* image, int x, int y, int w, int h)
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    if (!g || !sprite)
        return;
    bool scaled = w > 0 && h > 0;
    if (scaled)
        g->BeginScale(w / 64.0f, h / 64.0f, x, y);
    if (!image)
        sprite->PaintFrame(g, 224, x, y, 0, 0, 0);
    else if (image->IsNull())
    {
        if (scaled)
            g->EndScale();
        scaled = false;
        const int index = g_pKivraInstance ? g_pKivraInstance->GetLanguageIndex() : 0;
        sprite->PaintFrame(g, 225 + KVR_PICTURE_GROUP[index >= 0 && index < 6 ? index : 0], x, y, 0, 0, 0);
    }
    else
        g->DrawRegion(image, 0, 0, 64, 64, 1, x, y, 0);
    if (scaled)
        g->EndScale();
}

// The main card is painted first so the panel covers it.
bool KivraStateMenu::darkenedPanel(std::initializer_list<int> frames, int title, int x, int y)
{
    PaintMain();
    return PaintPanel(frames, 2, title, x, y);
}

void KivraStateMenu::PaintNotify()
{
    // Nothing more is drawn when the panel could not be painted.
    if (!darkenedPanel({122, 121}, 23, 210, 87))
        return;
    char text[32];
    // The string is formatted with the new-message count.
    kivra::KvrFormatText(text, sizeof text, kivra::GetString(24, -1), "%d", GetNewMsgCount());
    if (CKivraFont* font = m_handler->GetFont(6))
        font->DrawString(m_handler->GetGraphics(), text, 240, 220, 17);
}

void KivraStateMenu::PaintReputationDetail()
{
    // The vote counts are drawn only when the panel was painted.
    if (darkenedPanel({32, 33, 34}, 169, 200, 100))
        PaintVoteCounts();
}
