// The friends screen's pages as drawn: the list, the details, and over them the waiting page, the
// delete question, the reputation, the play-mode question and the notice; the games in common and
// the trophies of one of them.
#include "NEW_STYLE_Game/KivraStateFriends.h"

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

#include <algorithm>
#include <cstdio>

namespace
{

//! The room the comparison pages' title has in its band.
const int kTitleWidth = 280;
//! The room the compared game's name has beside its icon, up to the players' columns.
const int kGameNameWidth = 120;

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

// Each painter's row loop adds one to m_work per row it draws. The count is zeroed before painting
// and copied to m_paintWork afterwards, so m_paintWork holds only the latest frame's rows.
void KivraStateFriends::Paint()
{
    m_work = 0;
    PaintPages();
    m_paintWork = m_work;
}

void KivraStateFriends::PaintPages()
{
    // Overlay states paint a page underneath first and then their own layer, because later drawing
    // covers earlier drawing. The wait and notice sit over the list when the list came before
    // them, and over the details otherwise. Delete, reputation and play mode always sit over the
    // details.
    switch (m_subState)
    {
    case SUB_WAIT:
        PaintPage(m_prevSubState == SUB_LIST ? SUB_LIST : SUB_DETAILS);
        return PaintLoading();
    case SUB_NOTICE:
        PaintPage(m_prevSubState == SUB_LIST ? SUB_LIST : SUB_DETAILS);
        return m_messageBox->Repaint(m_handler);
    case SUB_DELETE:
        // The delete question draws its message box first and then the yes/no menu over it.
        PaintPage(SUB_DETAILS);
        m_messageBox->Repaint(m_handler);
        return m_confirmMenu->Repaint(m_handler);
    case SUB_REPUTATION:
        PaintPage(SUB_DETAILS);
        return PaintReputation();
    case SUB_PLAY_MODE:
        PaintPage(SUB_DETAILS);
        return PaintPlayMode();
    default:
        return PaintPage(m_subState);
    }
}

void KivraStateFriends::PaintPage(int page)
{
    // The page painters below use the graphics and sprite 0 without checking them, so this single
    // guard keeps them from drawing with either missing.
    if (!m_handler->GetGraphics() || !m_handler->GetASprite(0))
        return;
    switch (page)
    {
    case SUB_LIST:
        return PaintFriendList();
    case SUB_DETAILS:
        return PaintDetails();
    case SUB_GAMES:
        return PaintGames();
    case SUB_TROPHIES:
        return PaintTrophies();
    default:
        return;
    }
}

// Picks a string and an icon for states 1 to 4; any other state draws neither. The list passes
// width 88, which draws the text with anchor 3; the details pass 80, which uses anchor 17.
void KivraStateFriends::PaintState(int state, const char* game, int x, int y, int iconX, int iconY, int width)
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    CKivraFont* font = m_handler->GetFont(3);
    // Texts longer than 159 characters are cut short by the bounded formatting calls.
    char text[160] = {};
    int icon = -1;
    switch (state)
    {
    case 1:
        std::snprintf(text, sizeof text, "%s", kivra::GetString(32, -1));
        icon = 90;
        break;
    case 2:
        std::snprintf(text, sizeof text, "%s", kivra::GetString(31, -1));
        icon = 91;
        break;
    case 3:
        // Text 30 names the game the friend plays.
        kivra::KvrFormatText(text, sizeof text, kivra::GetString(30, -1), "%s", orEmpty(game));
        icon = 91;
        break;
    case 4:
        std::snprintf(text, sizeof text, "%s", kivra::GetString(187, -1));
        icon = 90;
        break;
    default:
        return;
    }
    // The icon is drawn even without font 3; only the text needs the font.
    sprite->PaintFrame(g, icon, iconX, iconY, 0, 0, 0);
    if (!font)
        return;
    font->InitPage(text, width);
    font->DrawPage(g, text, x, y, width == 88 ? 3 : 17, 0);
}

void KivraStateFriends::PaintFriendList()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    sprite->PaintFrame(g, 0, 0, 0, 0, 0, 0);
    sprite->PaintFrame(g, 93, 1, -1, 0, 0, 0);
    if (CKivraFont* title = m_handler->GetFont(1))
        title->DrawString(g, kivra::GetString(29, -1), 65, 39, 6);
    // The add menu is hidden while m_chooserResult is set.
    if (!m_chooserResult)
        m_addMenu->Repaint(m_handler);
    const FriendScroll& s = m_scroll[LIST_FRIENDS];
    // Rows are 50 px tall and clipped to the band from y 58 to 258, which shows four rows.
    g->SetClip(0, 58, 480, 200);
    // Drawing starts at the first row in view, maybe cut at the top, and stops below the last.
    for (int i = std::max(0, s.m_scrollOffset / 50); i < m_avatarCount; ++i, ++m_work)
    {
        // For example, with offset 120 the loop starts at row 2 at y = 58 + 100 - 120 = 38, which
        // the clip cuts at the top. The loop stops at the first row whose y reaches 258.
        const int y = 58 + i * 50 - s.m_scrollOffset;
        if (y >= 258)
            break;
        // Frame 94 is placed at the row's bottom edge, y + 50.
        sprite->PaintFrame(g, 94, 0, y + 50, 0, 0, 0);
        PaintAvatar(m_avatars[i], 100, y + 5, 46, 46);
        if (CKivraASprite* flags = m_handler->GetASprite(1))
        {
            // The flag is drawn at half size, scaled around its own corner.
            g->BeginScale(0.5f, 0.5f, 24, y + 6);
            flags->PaintFrame(g, CountryToIndex(m_gl_userFriend->GetCountry(i)), 24, y + 6, 0, 0, 0);
            g->EndScale();
        }
        const double reputation = m_gl_userFriend->GetReputation(i);
        // Each star k is filled while k is below the reputation, so a fraction rounds up. For
        // example, 2.5 fills stars 0, 1 and 2 and leaves 3 and 4 empty.
        for (int k = 0; k < 5; ++k)
            sprite->PaintFrame(g, k < reputation ? 269 : 270, 5 + k * 15, y + 35, 0, 0, 0);
        if (CKivraFont* name = m_handler->GetFont(12))
            name->DrawString(g, orEmpty(m_gl_userFriend->GetName(i)), 155, y + 40, 36, 110);
        if (CKivraFont* score = m_handler->GetFont(13))
            score->DrawNumber(g, m_gl_userFriend->GetTotalTrophyScore(i), 321, y + 40, 40);
        sprite->PaintFrame(g, 268, 323, y + 18, 0, 0, 0);
        PaintState(m_gl_userFriend->GetState(i), m_gl_userFriend->GetCurrentGame(i), 390, y + 30, 437, y + 17, 88);
    }
    g->ResetClip();
    // The up arrow shows once the list is scrolled at all. The down arrow shows while the offset
    // is below (count - 4) * 50; with 6 friends that limit is 100. With four friends or fewer the
    // limit is zero or less, so the down arrow never shows.
    if (s.m_scrollOffset > 0)
        sprite->PaintFrame(g, 152, 0, 0, 0, 0, 0);
    if (s.m_scrollOffset < (s.count - 4) * 50)
        sprite->PaintFrame(g, 154, 0, 40, 0, 0, 0);
    // The base state paints after the page, so its own items sit on top.
    KivraState::Paint();
}

void KivraStateFriends::PaintDetails()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    sprite->PaintFrame(g, 0, 0, 0, 0, 0, 0);
    sprite->PaintFrame(g, 80, 0, 0, 0, 0, 0);
    const int f = m_friendIndex;
    // An index outside the avatars gives null, which is passed on to PaintAvatar. An image that
    // exists but is empty gets placeholder frame 293 instead.
    kivra::CGLImage* picture = f >= 0 && f < m_avatarCount ? m_avatars[f] : nullptr;
    if (picture && picture->IsNull())
        sprite->PaintFrame(g, 293, 22, 15, 0, 0, 0);
    else
        PaintAvatar(picture, 22, 15, 97, 97);
    if (CKivraASprite* flags = m_handler->GetASprite(1))
    {
        g->BeginScale(0.5f, 0.5f, 5, 98);
        flags->PaintFrame(g, CountryToIndex(m_gl_userFriend->GetCountry(f)), 5, 98, 0, 0, 0);
        g->EndScale();
    }
    CKivraFont* big = m_handler->GetFont(0);
    if (big)
        big->DrawString(g, orEmpty(m_gl_userFriend->GetName(f)), 134, 15, 20, 180);
    const double reputation = m_gl_userFriend->GetReputation(f);
    for (int k = 0; k < 5; ++k)
        sprite->PaintFrame(g, k < reputation ? 81 : 82, 134 + k * 21, 45, 0, 0, 0);
    const int score = m_gl_userFriend->GetTotalTrophyScore(f);
    if (big)
    {
        big->DrawNumber(g, score, 134, 110, 36);
        // UpdateStringSize measures the score just drawn, so the trophy icon lands 5 px past the
        // number's width from x 134. A 40 px wide number puts it at 179.
        big->UpdateStringSize(score);
        sprite->PaintFrame(g, 79, 139 + big->GetWidth(), 85, 0, 0, 0);
    }
    // Width 80 here selects anchor 17 in PaintState, unlike the list's 88.
    PaintState(m_gl_userFriend->GetState(f), m_gl_userFriend->GetCurrentGame(f), 368, 90, 355, 55, 80);
    m_detailMenu->Repaint(m_handler);
    KivraState::Paint();
}

void KivraStateFriends::PaintReputation()
{
    // The vote counts are drawn only when PaintPanel reports that it drew the panel.
    if (PaintPanel({32, 33, 34}, 1, 167, 200, 100))
        PaintVoteCounts();
}

void KivraStateFriends::PaintPlayMode()
{
    // Nothing of the play-mode question is drawn unless its panel was drawn. The text goes first
    // and the mode menu over it.
    if (!PaintPanel({272}, 2, 201, 195, 100))
        return;
    if (CKivraFont* text = m_handler->GetFont(6))
        text->DrawString(m_handler->GetGraphics(), kivra::GetString(193, -1), 240, 145, 3);
    m_modeMenu->Repaint(m_handler);
}

// Draws an icon of side × side pixels scaled by scale around (x, y). While the icon is still null,
// it draws the loading animation instead: one of frames 232 to 239 picked by m_frameCount % 8, at
// loadScale. Both branches open a scale, so the single EndScale closes either one.
void KivraStateFriends::PaintIcon(kivra::CGLImage* icon, int side, float scale, float loadScale, int x, int y)
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    if (icon)
    {
        g->BeginScale(scale, scale, x, y);
        g->DrawRegion(icon, 0, 0, side, side, 1, x, y, 0);
    }
    else
    {
        g->BeginScale(loadScale, loadScale, x, y);
        m_handler->GetASprite(0)->PaintFrame(g, 232 + m_frameCount % 8, x, y, 0, 0, 0);
    }
    g->EndScale();
}

void KivraStateFriends::PaintCompareTop(const char* title)
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    // The background and band come first, then the title, which is limited to kTitleWidth.
    sprite->PaintFrame(g, 0, 0, 0, 0, 0, 0);
    sprite->PaintFrame(g, 2, 0, 0, 0, 0, 0);
    if (CKivraFont* font = m_handler->GetFont(2))
        font->DrawString(g, title, 180, 27, 20, kTitleWidth);
}

void KivraStateFriends::PaintGames()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    PaintCompareTop(kivra::GetString(235, -1));
    const int f = m_friendIndex;
    // The player's own avatar is on the left and the friend's on the right. An out-of-range friend
    // index passes null.
    PaintAvatar(g_pAvatarImage, 40, 65, 0, 0);
    PaintAvatar(f >= 0 && f < m_avatarCount ? m_avatars[f] : nullptr, 376, 65, 0, 0);
    if (CKivraFont* font = m_handler->GetFont(11))
    {
        font->DrawString(g, m_gl_user->getUserName(), 120, 65, 20, 90);
        font->DrawNumber(g, m_gl_user->getTotalTrophy(), 120, 128, 36);
        // This uses the same measuring step as the details page: the player's trophy icon sits 5
        // px past the width of their drawn total.
        font->UpdateStringSize(m_gl_user->getTotalTrophy());
        sprite->PaintFrame(g, 268, 125 + font->GetWidth(), 105, 0, 0, 0);
        font->DrawString(g, orEmpty(m_gl_userFriend->GetName(f)), 360, 65, 24, 90);
        font->DrawNumber(g, m_gl_userFriend->GetTotalTrophyScore(f), 337, 128, 40);
        sprite->PaintFrame(g, 268, 342, 105, 0, 0, 0);
    }
    if (CKivraFont* font = m_handler->GetFont(3))
    {
        // The headings mirror each other. String 156 stands over the scores, which are the outer
        // columns, and 157 over the counts, which are the inner ones, matching the row values
        // drawn below.
        font->DrawString(g, kivra::GetString(156, -1), 85, 155, 33);
        font->DrawString(g, kivra::GetString(157, -1), 170, 155, 33);
        font->DrawString(g, kivra::GetString(157, -1), 290, 155, 33);
        font->DrawString(g, kivra::GetString(156, -1), 375, 155, 33);
    }
    sprite->PaintFrame(g, 281, 0, 0, 0, 0, 0);
    CKivraFont* font = m_handler->GetFont(6);
    // Game rows are 30 px tall, clipped to y 169 to 289.
    g->SetClip(0, 169, 480, 120);
    // The rows were worked out when the lists came in; only those in view are drawn.
    const int offset = m_scroll[LIST_GAMES].m_scrollOffset;
    // Rows are capped by both the common-game count and the precomputed rows. With no common games
    // the count is zero and nothing is drawn.
    const int rows = m_commonGames ? std::min(m_commonCount, static_cast<int>(m_gameRows.size())) : 0;
    // The loop starts one row before the first visible one. With offset 100 it starts at row 2: y
    // = 169 + 60 - 100 = 129, and 129 + 30 = 159 is above 164, so that row is skipped. Row 3 at y
    // 159 is drawn and cut by the clip.
    for (int i = std::max(0, offset / 30 - 1); i < rows; ++i, ++m_work)
    {
        const int y = 169 + i * 30 - offset;
        if (y > 284)
            break;
        if (y + 30 < 164)
            continue;
        // Even rows get a background stripe, which alternates the rows.
        if (i % 2 == 0)
            sprite->PaintFrame(g, 191, 32, y, 0, 0, 0);
        PaintIcon(m_commonGames[i].icon, 57, 28.0f / 57.0f, 0.4375f, 220, y + 2);
        if (!font)
            continue;
        // Without trophy totals the denominator shows as 0, for example "3/0".
        const int total = m_trophyTotals ? m_trophyTotals[i] : 0;
        const GameRow& row = m_gameRows[static_cast<size_t>(i)];
        char text[32];
        font->DrawNumber(g, row.myScore, 85, y + 8, 17);
        // A count of 3 out of 12 trophies prints as "3/12"; two ints always fit in 32 characters.
        std::snprintf(text, sizeof text, "%d/%d", row.myCount, total);
        font->DrawString(g, text, 170, y + 8, 17);
        std::snprintf(text, sizeof text, "%d/%d", row.theirCount, total);
        font->DrawString(g, text, 290, y + 8, 17);
        font->DrawNumber(g, row.theirScore, 375, y + 8, 17);
    }
    g->ResetClip();
    PaintScrollBar(LIST_GAMES);
    KivraState::Paint();
}

void KivraStateFriends::PaintTrophies()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    const int sel = m_selected;
    // With no common games or no valid selection, only the band is drawn before the base paint.
    if (!m_commonGames || sel < 0 || sel >= m_commonCount)
    {
        PaintCompareTop(kivra::GetString(235, -1));
        return KivraState::Paint();
    }
    const KivraGameInfo& game = m_commonGames[sel];
    PaintCompareTop(kivra::GetString(235, -1));
    if (game.icon)
    {
        // The reflection flag is raised only around this one icon draw and lowered right after, so
        // no other drawing picks it up.
        g->m_isReflection = 1;
        PaintIcon(game.icon, 57, 64.0f / 57.0f, 1.0f, 50, 40);
        g->m_isReflection = 0;
    }
    else
        sprite->PaintFrame(g, 232 + m_frameCount % 8, 57, 40, 0, 0, 0);
    if (CKivraFont* font = m_handler->GetFont(12))
        font->DrawString(g, orEmpty(game.name), 130, 55, 20, kGameNameWidth);
    if (CKivraFont* font = m_handler->GetFont(11))
    {
        font->DrawString(g, m_gl_user->getUserName(), 290, 55, 17, 80);
        font->DrawString(g, orEmpty(m_gl_userFriend->GetName(m_friendIndex)), 390, 55, 17, 80);
    }
    if (CKivraFont* font = m_handler->GetFont(3))
    {
        font->DrawString(g, kivra::GetString(157, -1), 130, 95, 36);
        font->DrawString(g, kivra::GetString(156, -1), 130, 115, 36);
    }
    // A selection past the computed rows falls back to a default-built GameRow.
    const GameRow figures =
        sel < static_cast<int>(m_gameRows.size()) ? m_gameRows[static_cast<size_t>(sel)] : GameRow();
    if (CKivraFont* font = m_handler->GetFont(6))
    {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", figures.myCount, m_trophyTotals[sel]);
        font->DrawString(g, text, 290, 95, 33);
        std::snprintf(text, sizeof text, "%d/%d", figures.theirCount, m_trophyTotals[sel]);
        font->DrawString(g, text, 390, 95, 33);
        font->DrawNumber(g, figures.myScore, 290, 115, 33);
        font->DrawNumber(g, figures.theirScore, 390, 115, 33);
    }
    sprite->PaintFrame(g, 280, 0, 0, 0, 0, 0);
    // Trophy rows are 48 px tall, clipped to y 138 to 282. Drawing starts one row early and skips
    // rows wholly above the band, as in the games list.
    g->SetClip(0, 138, 480, 144);
    // The rows were worked out when the lists came in; only those in view are drawn.
    const std::vector<TrophyRow>& rows = GetTrophyRows(sel);
    const int offset = m_scroll[LIST_TROPHIES].m_scrollOffset;
    // The row count is capped by both the scroll's count and the rows actually built for this
    // game.
    const int count = std::min(m_scroll[LIST_TROPHIES].count, static_cast<int>(rows.size()));
    for (int j = std::max(0, offset / 48 - 1); j < count; ++j, ++m_work)
    {
        const int y = 138 + j * 48 - offset;
        if (y > 330)
            break;
        if (y + 48 < 138)
            continue;
        const TrophyRow& row = rows[static_cast<size_t>(j)];
        // Each row holds an index into the game's trophies plus whether each player has that
        // trophy.
        const TrophyInfo& trophy = game.trophies[row.trophy];
        if (j % 2 == 0)
            sprite->PaintFrame(g, 192, 32, y, 0, 0, 0);
        PaintIcon(trophy.icon, 48, 40.0f / 48.0f, 0.625f, 70, y + 1);
        if (CKivraFont* font = m_handler->GetFont(12))
            font->DrawString(g, orEmpty(trophy.name), 110, y + 15, 20, 160);
        // Frame 193 marks a trophy as held and 194 as not held, shown for the player and then the
        // friend.
        sprite->PaintFrame(g, row.mine ? 193 : 194, 275, y + 5, 0, 0, 0);
        sprite->PaintFrame(g, row.theirs ? 193 : 194, 370, y + 5, 0, 0, 0);
    }
    g->ResetClip();
    PaintScrollBar(LIST_TROPHIES);
    KivraState::Paint();
}

void KivraStateFriends::PaintScrollBar(int list)
{
    const FriendScroll& s = m_scroll[list];
    // The bar appears only when the list holds more items than fit in view. The track frame
    // depends on the list, and the thumb is drawn 5 px left of barX and 6 px above the thumb
    // position.
    if (s.count <= s.rows)
        return;
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    sprite->PaintFrame(g, list == LIST_GAMES ? 282 : 283, 0, 0, 0, 0, 0);
    sprite->PaintFrame(g, 98, s.barX - 5, s.top + s.thumb - 6, 0, 0, 0);
}
