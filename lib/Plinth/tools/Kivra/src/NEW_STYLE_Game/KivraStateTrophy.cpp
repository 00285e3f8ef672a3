/*
 * Holds the player's games and trophy lists for the trophy screen and fills them through a chain
 * of server requests, one outstanding at a time. The constructor copies the user's game list into
 * m_games. The first UpdateAnimation then loads the game icons from files, requesting any missing
 * ones (90). Next come the player's trophy list of every game (87) into m_games, every game's full
 * list (86) into m_allTrophies, and the icons of the player's trophies (84). Each reply or failure
 * handler advances the shared cursors m_loadGame, m_loadTrophy or m_listIndex and calls the next
 * step.
 */
#include "NEW_STYLE_Game/KivraStateTrophy.h"

#include "CGLImage.h"
#include "CKivraMessageBox.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "NEW_STYLE_Game/KivraIconFiles.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "QVApi.h"
#include "VantorUser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using kivra_icons::Replace;

// Sizes every per-game array to the game count, taking a negative count as 0, and fills each
// game's name, id and trophy score; trophy lists and icons come later.
KivraStateTrophy::KivraStateTrophy(KivraStateHandler* handler) : KivraState(handler, true)
{
    EnableGo(false);
    m_menu->GetItem(0)->SetTitle("");
    m_count = std::max(0, m_gl_user->getNumberUserGameList());
    m_gridScroll.assign(static_cast<size_t>(m_count), 0);
    m_selTrophy.assign(static_cast<size_t>(m_count), 0); // every game starts on its first trophy
    m_games.reset(new KivraGameInfo[static_cast<size_t>(m_count)]);
    m_allTrophies.reset(new KivraGameInfo[static_cast<size_t>(m_count)]);
    if (!m_messageBox)
        m_messageBox = new CKivraMessageBox(nullptr, nullptr);
    for (int i = 0; i < m_count; ++i)
    {
        KivraGameInfo& game = m_games[static_cast<size_t>(i)];
        const char* name = m_gl_user->getUserGameName(i);
        // A null name becomes empty text, and longer names are cut to the buffer.
        std::snprintf(game.name, sizeof game.name, "%s", name ? name : "");
        game.gameId = kivra::QV_API_ATOI(m_gl_user->getUserGamePID(i));
        game.trophyScore = m_gl_user->getUserGameTrophy(i);
    }
}

KivraStateTrophy::~KivraStateTrophy() = default;

// There is no range check here: game must be in [0, m_count).
const KivraGameInfo& KivraStateTrophy::GetGame(int game) const
{
    return m_games[static_cast<size_t>(game)];
}

const KivraGameInfo& KivraStateTrophy::GetFullList(int game) const
{
    return m_allTrophies[static_cast<size_t>(game)];
}

int KivraStateTrophy::GameId(int game) const
{
    return m_games[static_cast<size_t>(game)].gameId;
}

int KivraStateTrophy::GetPageLines(int game) const
{
    if (game < 0 || game >= m_count)
        return 0;
    // Rounds up over the full list's count: 9 trophies in 4 columns make (9 + 3) / 4 = 3 lines.
    return (m_allTrophies[static_cast<size_t>(game)].trophyCount + kColumns - 1) / kColumns;
}

bool KivraStateTrophy::HasTheTrophy(const TrophyInfo* list, int count, int id)
{
    for (int i = 0; list && i < count; ++i)
        if (list[i].id == id)
            return true;
    return false;
}

int KivraStateTrophy::UpdateAnimation()
{
    // With no games nothing is requested; m_started keeps the chain from starting twice.
    if (m_count > 0 && !m_started)
    {
        m_started = true;
        LoadGameIcon();
    }
    return KivraState::UpdateAnimation();
}

void KivraStateTrophy::LoadGameIcon()
{
    // Resumes at m_loadGame and passes over each game whose icon the file supplies. The first game
    // without one gets a request, and the call ends until that request's reply or failure moves
    // the cursor on.
    for (; m_loadGame < m_count; ++m_loadGame)
    {
        KivraGameInfo& game = m_games[static_cast<size_t>(m_loadGame)];
        if (!Replace(game.icon, kivra_icons::FromFile("Game-%d.png", game.gameId)))
            return (void)m_gl_user->sendGetGameIcon(game.gameId);
    }
    // All game icons are done: the cursor is reset for the trophy icons, and the list phase begins
    // at m_listIndex, still 0.
    m_loadGame = 0;
    m_gl_user->sendGetUserGameTrophyList(GameId(m_listIndex), m_gl_user->getUserName());
}

void KivraStateTrophy::LoadCurTrophyIcon()
{
    // Walks the player's trophies game by game from the saved cursors, resetting the trophy cursor
    // for each new game; it stops at the first icon that needs a request.
    for (; m_loadGame < m_count; ++m_loadGame, m_loadTrophy = 0)
    {
        KivraGameInfo& game = m_games[static_cast<size_t>(m_loadGame)];
        for (; m_loadTrophy < game.trophyCount; ++m_loadTrophy)
        {
            TrophyInfo& trophy = game.trophies[m_loadTrophy];
            if (!Replace(trophy.icon, kivra_icons::FromFile("Trophy-%d.png", trophy.id)))
                return (void)m_gl_user->sendGetTrophyIcon(trophy.id);
        }
    }
}

bool KivraStateTrophy::storeList(KivraGameInfo* lists, const char* data, int length)
{
    if (m_listIndex >= m_count)
        return false;
    // The index moves on even if parsing yields nothing; delete[] frees the list from an earlier
    // reply.
    KivraGameInfo& entry = lists[static_cast<size_t>(m_listIndex++)];
    delete[] entry.trophies;
    entry.trophies = processTrophyList(data, length, entry.trophyCount);
    return true;
}

void KivraStateTrophy::OnRequestSuccess(int function, char* data, int length)
{
    switch (function)
    {
    case 90:
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Get game icon OK!\n");
        // The guard keeps a late reply from writing past the games; the cursor still moves on.
        if (m_loadGame < m_count)
        {
            KivraGameInfo& game = m_games[static_cast<size_t>(m_loadGame)];
            Replace(game.icon, kivra_icons::FromGameIconReply(data, length, game.gameId));
        }
        ++m_loadGame;
        return LoadGameIcon();
    case 87:
        kivra::QV_DEBUG_OUT("[KivraStateTrophy] Get user game trophy list OK!\n");
        if (!storeList(m_games.get(), data, length))
            return;
        // After the last game's own list, the index restarts at 0 for the full lists.
        if (m_listIndex < m_count)
            m_gl_user->sendGetUserGameTrophyList(GameId(m_listIndex), m_gl_user->getUserName());
        else
        {
            m_listIndex = 0;
            m_gl_user->sendGetGameTrophyList(GameId(0));
        }
        return;
    case 86:
        kivra::QV_DEBUG_OUT("[KivraStateTrophy] Get game trophy list OK!\n");
        if (!storeList(m_allTrophies.get(), data, length))
            return;
        // After the last full list the trophy icons follow; LoadGameIcon already reset m_loadGame
        // to 0, and m_loadTrophy is still 0.
        if (m_listIndex < m_count)
            m_gl_user->sendGetGameTrophyList(GameId(m_listIndex));
        else
            LoadCurTrophyIcon();
        return;
    case 84:
        kivra::QV_DEBUG_OUT("[KivraStateTrophy] Get trophy icon OK!\n");
        if (m_loadGame >= m_count)
            return;
        // An empty reply leaves the icon as it was but still moves on to the next trophy.
        if (data && length > 0)
        {
            KivraGameInfo& game = m_games[static_cast<size_t>(m_loadGame)];
            if (m_loadTrophy < game.trophyCount)
            {
                TrophyInfo& trophy = game.trophies[m_loadTrophy];
                Replace(trophy.icon, kivra_icons::FromReply(data, length, "Trophy-%d.png", trophy.id));
            }
        }
        ++m_loadTrophy;
        return LoadCurTrophyIcon();
    default:
        KivraState::OnRequestSuccess(function, data, length);
    }
}

void KivraStateTrophy::OnRequestFailure(int function, int code)
{
    // Nothing is shown and nothing retried: a missing icon keeps its waiting animation.
    switch (function)
    {
    case 90:
        kivra::QV_DEBUG_OUT("[KivraStateFriends] Get game icon fail!\n");
        ++m_loadGame;
        return LoadGameIcon();
    case 84:
        kivra::QV_DEBUG_OUT("[KivraStateTrophy] Get trophy icon fail!\n");
        ++m_loadTrophy;
        return LoadCurTrophyIcon();
    // A failed player list ends the chain: no later list or trophy icon is requested.
    case 87:
        kivra::QV_DEBUG_OUT("[KivraStateTrophy] Get user game trophy list fail!\n");
        return;
    default:
        KivraState::OnRequestFailure(function, code);
    }
}

TrophyInfo* KivraStateTrophy::processTrophyList(const char* text, int length, int& count)
{
    // The count is 0 on every early return, so callers get a count that matches the null array.
    count = 0;
    if (!text || length <= 0)
        return nullptr;
    // The reply need not end with a zero: only its first length bytes count.
    const std::string list(text, static_cast<size_t>(std::find(text, text + length, '\0') - text));
    if (list.empty())
        return nullptr;
    // One trophy per "|" field, read in one pass; no game has more trophies than the bound.
    const size_t maxTrophies = 4096;
    const std::vector<std::string> entries = vantor::SplitFields(list.c_str(), '|', maxTrophies, 256);
    count = static_cast<int>(entries.size());
    TrophyInfo* trophies = new TrophyInfo[entries.size()];
    for (size_t j = 0; j < entries.size(); ++j)
    {
        const std::vector<std::string> fields = vantor::SplitFields(entries[j].c_str(), '^', 5, 128);
        // Missing fields read as empty text.
        const auto field = [&fields](size_t k) { return k < fields.size() ? fields[k].c_str() : ""; };
        TrophyInfo& t = trophies[j];
        t.id = kivra::QV_API_ATOI(field(0));
        t.name = kivra::QV_API_STRNEW(field(1));
        t.description = kivra::QV_API_STRNEW(field(2));
        t.scoreValue = kivra::QV_API_ATOI(field(3));
        t.fifth = kivra::QV_API_STRNEW(field(4));
    }
    return trophies;
}
