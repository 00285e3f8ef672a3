// The trophy screen's cover flow and grid: drawing the cards in 3D and the touch handling that
// moves the cover flow, scrolls a grid and selects a trophy.
#include "NEW_STYLE_Game/KivraStateTrophy.h"

#include "CGLImage.h"
#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "KivraStateHandler.h"
#include "NEW_STYLE_Game/KivraRecords.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdlib>

namespace
{

//! The waiting animation's frame.
int waitingFrame()
{
    // Cycles through the eight sprite frames 232 to 239 with the state's frame counter, so every
    // waiting icon drawn in one frame shows the same step; a frame count of 21 gives 237.
    return 232 + KivraState::m_frameCount % 8;
}

//! A text at (x, y) top left, scrolling within width when wider.
void drawFitted(kivra::CKivraGraphics* g, CKivraFont* font, const char* text, int x, int y, int width)
{
    // The text is measured first so that GetWidth reflects it. Texts that fit are drawn plainly,
    // and wider ones scroll within width.
    font->UpdateStringSize(text);
    if (font->GetWidth() <= width)
        font->DrawString(g, text, x, y, 20);
    else
        font->DrawScrollString(g, text, x, y, width);
}

} // namespace

// Maps the grid scroll, which runs from 0 down to -span, to a thumb offset from 0 to 134. With
// span 268 and scroll -134, the offset is 67. When the content fits, span ≤ 0 gives 0 and avoids
// dividing by zero.
int KivraStateTrophy::ThumbTop(int game) const
{
    const int span = kCell * GetPageLines(game) - kGridHeight;
    return span > 0 ? -134 * GetGridScroll(game) / span : 0;
}

void KivraStateTrophy::ClampGridScroll(int game, int value)
{
    // Scroll is never positive. Content 100 pixels taller than the grid allows -100 to 0; content
    // that fits pins it at 0.
    const int lowest = std::min(0, kGridHeight - kCell * GetPageLines(game));
    m_gridScroll[static_cast<size_t>(game)] = std::clamp(value, lowest, 0);
}

bool KivraStateTrophy::HandleEvent(const kivra::_event& event)
{
    return HandleEventView(event);
}

bool KivraStateTrophy::HandleEventView(const kivra::_event& event)
{
    const kivra::_TouchPoint point = {event.x, event.y};
    // Guards every per-game array index below.
    const bool hasGame = m_curGame >= 0 && m_curGame < m_count;
    switch (event.type)
    {
    case kivra::EVENT_PRESS:
    {
        // Only presses inside these two rects start a gesture and set up a possible tap; all
        // others go to the base state.
        const kivra::_TouchRect upper = {0, 0, 480, 250};
        const kivra::_TouchRect lowerRight = {70, 250, 410, 70};
        if (!upper.Contain(point) && !lowerRight.Contain(point))
            return KivraState::HandleEvent(event); // the back button's corner
        m_pressX = event.x;
        m_pressY = event.y;
        m_tap = true;
        return true;
    }
    case kivra::EVENT_HELD:
    {
        const int lines = GetPageLines(m_curGame);
        const int dx = std::abs(event.x - m_pressX);
        const int dy = std::abs(event.y - m_pressY);
        // On the first move of more than 2 pixels on either axis, the tap is cancelled and the
        // gesture type is chosen once from the press point. From (200, 150) to (210, 153), dx 10
        // beats dy 3, so it is a horizontal drag. Thumb and grid drags need more than 2 lines;
        // otherwise the gesture drives nothing.
        if (m_tap && (dx > 2 || dy > 2))
        {
            m_tap = false;
            const kivra::_TouchPoint press = {m_pressX, m_pressY};
            // The thumb's hit rect follows its current position.
            const kivra::_TouchRect thumb = {375, static_cast<int16_t>(ThumbTop(m_curGame) + 121), 30, 30};
            const kivra::_TouchRect grid = {80, 130, 300, 150};
            if (dy < dx)
                m_hDrag = true;
            else if (lines > 2 && thumb.Contain(press))
                m_thumbDrag = true;
            else if (lines > 2 && grid.Contain(press))
                m_gridDrag = true;
        }
        if (m_hDrag)
            m_dragDelta = event.x - m_pressX;
        else if (m_thumbDrag && hasGame)
            ClampGridScroll(m_curGame,
                            static_cast<int>((136 - event.y) * static_cast<float>(kCell * lines - kGridHeight) / 134));
        else if (m_gridDrag && hasGame)
        {
            // Incremental: the movement since the last event is added, and the reference is then
            // reset so the same movement is not added twice.
            ClampGridScroll(m_curGame, GetGridScroll(m_curGame) + event.y - m_pressY);
            m_pressY = event.y;
        }
        return KivraState::HandleEvent(event);
    }
    case kivra::EVENT_RELEASE:
        if (m_tap)
        {
            m_tap = false;
            if (hasGame)
            {
                int& selected = m_selTrophy[static_cast<size_t>(m_curGame)];
                // A tap inside the grid picks row × kColumns + column, with the row taken after
                // undoing the scroll; a tap elsewhere clears the selection.
                if (event.x > 90 && event.x < 400 && event.y > 130 && event.y < 280)
                    selected = ((event.y - GetGridScroll(m_curGame) - 130) / kCell) * kColumns + (event.x - 90) / kCell;
                else
                    selected = -1;
            }
            return KivraState::HandleEvent(event);
        }
        if (m_gridDrag || m_thumbDrag)
        {
            // Ending a vertical drag leaves the scroll where it is.
            m_gridDrag = m_thumbDrag = false;
            return KivraState::HandleEvent(event);
        }
        if (m_hDrag)
        {
            m_hDrag = false;
            int offset = m_coverOffset + m_dragDelta;
            // To the nearest slot, halves away from zero, then within the cards there are.
            offset = (offset >= 0 ? offset + kSlotWidth / 2 : offset - kSlotWidth / 2) / kSlotWidth * kSlotWidth;
            m_coverOffset =
                std::clamp(offset, -(m_count / 2) * kSlotWidth, std::max(0, (m_count - 1) / 2) * kSlotWidth);
            m_dragDelta = 0;
            m_pressX = event.x;
            // The snapped slot decides the current game.
            m_curGame = GameOfSlot(m_coverOffset / kSlotWidth);
            return true;
        }
        return KivraState::HandleEvent(event);
    default:
        return KivraState::HandleEvent(event);
    }
}

void KivraStateTrophy::Paint()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    if (!g || !sprite)
        return;
    m_handler->ClearScreen();
    sprite->PaintFrame(g, 0, 0, 0, 0, 0, 0);
    // The centre card last, over its neighbours.
    for (int a : {-3, 3, -2, 2, -1, 1, 0})
        PaintCover(a);
    // PaintCover leaves narrower clips set, so the full screen is restored before the base state
    // paints.
    g->SetClip(0, 0, 480, 320);
    KivraState::Paint();
}

void KivraStateTrophy::PaintCover(int a)
{
    // a is the card's position from the centre. p splits into whole slots q and a remainder r.
    // Once r passes ±60, the card shows the next slot's game, and e shifts back one slot width to
    // match.
    const int p = m_coverOffset + m_dragDelta;
    const int q = p / kSlotWidth;
    const int r = p % kSlotWidth;
    const int slot = a + q + (r > 60 ? 1 : 0) - (r < -60 ? 1 : 0);
    const int b = GameOfSlot(slot);
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    CKivraFont* nameFont = m_handler->GetFont(1);
    CKivraFont* trophyFont = m_handler->GetFont(5);
    CKivraFont* numberFont = m_handler->GetFont(13);
    CKivraFont* textFont = m_handler->GetFont(3);
    // Cards past the last game are skipped, as is the whole card when any graphics object is
    // missing.
    if (b >= m_count || !g || !sprite || !nameFont || !trophyFont || !numberFont || !textFont)
        return;
    const KivraGameInfo& game = m_games[static_cast<size_t>(b)];
    const KivraGameInfo& all = m_allTrophies[static_cast<size_t>(b)];

    g->BeginDraw3D();
    const int e = r + (r < -60 ? kSlotWidth : 0) - (r > 60 ? kSlotWidth : 0) - kSlotWidth * a;
    // Farther cards sit lower and deeper. e = 0 gives (0, -160, 415.68), and e = 300 gives (300,
    // -175, 615.68).
    glTranslatef(static_cast<float>(e), static_cast<float>(-(std::abs(e) / 20) - 160),
                 static_cast<float>(std::abs(e)) / 1.5f + 415.68f);
    // The card's left edge for 2D drawing: e = 0 gives -163, e = 400 gives -326 and e = -400 gives
    // 0.
    const float gx = static_cast<float>(163 * e) / -400.0f - 163.0f;
    const int h = static_cast<int>(gx);
    // The offset is added before truncating, so a fractional gx is rounded only once.
    const auto at = [gx](float amount) { return static_cast<int>(gx + amount); };

    g->SetClip(h, 0, 480, 320);
    sprite->PaintFrame(g, 147, h, 20, 0, 0, 0);
    // Without an icon, the waiting animation is scaled down in its place.
    if (game.icon)
        g->DrawRegion(game.icon, 0, 0, 57, 57, 1, at(8), 30, 0);
    else
    {
        g->BeginScaleIn3D(0.890625f, 0.890625f, at(8), 30);
        sprite->PaintFrame(g, waitingFrame(), at(8), 30, 0, 0, 0);
        g->EndScaleIn3D();
    }
    drawFitted(g, nameFont, game.name, at(95), 35, 115);

    // "score/2000", right-aligned.
    numberFont->UpdateStringSize(2000);
    const int w1 = numberFont->GetWidth();
    // Drawn right to left from at(298): "2000", then "/" w1 further left, then the score w1 + w2
    // left. With w1 = 40 and w2 = 6, the score ends at at(298) - 46.
    numberFont->DrawNumber(g, 2000, at(298), 37, 24);
    numberFont->UpdateStringSize("/");
    const int w2 = numberFont->GetWidth();
    numberFont->DrawString(g, "/", at(298) - w1, 37, 24);
    numberFont->DrawNumber(g, game.trophyScore, at(298) - w1 - w2, 37, 24);
    sprite->PaintFrame(g, 268, at(301), 29, 0, 0, 0);

    const int k = m_selTrophy[static_cast<size_t>(b)];
    const int scroll = m_gridScroll[static_cast<size_t>(b)];
    // Details appear only for a selection inside this game's trophy list. The highlight frame is
    // drawn at that trophy's cell, offset by the scroll and clipped to the grid band.
    if (all.trophies && k >= 0 && k < all.trophyCount)
    {
        const TrophyInfo& trophy = all.trophies[k];
        drawFitted(g, trophyFont, trophy.name ? trophy.name : "", at(72), 70, 190);
        numberFont->DrawNumber(g, trophy.scoreValue, at(298), 72, 24);
        sprite->PaintFrame(g, 268, at(301), 64, 0, 0, 0);
        const char* description = trophy.description ? trophy.description : "";
        textFont->InitPage(description, 315);
        textFont->DrawPage(g, description, at(10), 106, 6, 2);
        g->SetClip(h, 130, 480, kGridHeight);
        sprite->PaintFrame(g, 148, at(static_cast<float>(14 + (k % kColumns) * kCell)),
                           scroll + (k / kColumns) * kCell + 138, 0, 0, 0);
    }
    // The centre card always gets its grid; side cards only when b is below m_loadGame.
    if (a == 0 || b < m_loadGame)
        PaintGrid(b, gx, h);
    g->EndDraw3D();
}

void KivraStateTrophy::PaintGrid(int b, float gx, int h)
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    const KivraGameInfo& game = m_games[static_cast<size_t>(b)];
    const KivraGameInfo& all = m_allTrophies[static_cast<size_t>(b)];
    const int scroll = m_gridScroll[static_cast<size_t>(b)];
    g->SetClip(h, 130, 480, kGridHeight);
    // Walks every trophy in the game's full list and looks each one up by id in the won list.
    // Trophies not won show frame 258; won ones show their icon, or the waiting animation until
    // the icon exists.
    for (int i = 0; all.trophies && i < all.trophyCount; ++i)
    {
        const int x = static_cast<int>(gx + static_cast<float>(8 + (i % kColumns) * kCell));
        const int y = scroll + (i / kColumns) * kCell + 143;
        const TrophyInfo* won = nullptr;
        for (int j = 0; game.trophies && j < game.trophyCount && !won; ++j)
            if (game.trophies[j].id == all.trophies[i].id)
                won = &game.trophies[j];
        if (!won)
            sprite->PaintFrame(g, 258, x + 10, y, 0, 0, 0); // not won
        else if (won->icon)
            g->DrawRegion(won->icon, 0, 0, 48, 48, 1, x + 13, y, 0);
        else
        {
            g->BeginScaleIn3D(0.75f, 0.75f, x + 13, y);
            sprite->PaintFrame(g, waitingFrame(), x + 13, y, 0, 0, 0);
            g->EndScaleIn3D();
        }
    }
    // The scroll bar and thumb appear only when the trophies fill more than two rows.
    if (all.trophyCount > 2 * kColumns)
    {
        sprite->PaintFrame(g, 149, static_cast<int>(gx + 308), 132, 0, 0, 0);
        sprite->PaintFrame(g, 98, static_cast<int>(gx + 302), ThumbTop(b) + 126, 0, 0, 0);
    }
    // The clip is reset once the grid and scroll bar are drawn.
    g->ResetClip();
}
