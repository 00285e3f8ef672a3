// The friends screen's reputation page, the comparison of the games both players play with their
// trophies, and the invitation to play.
#include "NEW_STYLE_Game/KivraStateFriends.h"

#include "CGLImage.h"
#include "KivraMenu.h"
#include "KivraStateHandler.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraIconFiles.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "NEW_STYLE_Game/KivraStateTrophy.h"
#include "QVApi.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace
{

// Half-open test: a press at exactly x + w or y + h is outside, so the 58-wide button at 152 takes
// x from 152 to 209.
bool inside(const kivra::_event& event, int x, int y, int w, int h)
{
    return event.x >= x && event.x < x + w && event.y >= y && event.y < y + h;
}

//! The vote button under the event: 5 good, 1 bad, 0 none.
int voteAt(const kivra::_event& event)
{
    // The two buttons sit side by side on one row and do not overlap, so at most one vote matches
    // a point.
    if (inside(event, 152, 136, 58, 58))
        return KivraStateFriends::kVoteGood;
    if (inside(event, 268, 136, 58, 58))
        return KivraStateFriends::kVoteBad;
    return 0;
}

} // namespace

// Reputation.

bool KivraStateFriends::HandleEventEvaluate(const kivra::_event& event)
{
    switch (event.type)
    {
    case kivra::EVENT_PRESS:
        // A press outside the reputation panel closes it and goes back to the friend's details
        // without a vote.
        if (!inside(event, 99, 75, 280, 163))
        {
            m_subState = SUB_DETAILS;
            return true;
        }
        // A press inside the panel but on neither button sets the vote to 0, so the release that
        // follows sends nothing.
        m_vote = voteAt(event);
        m_votePressed = m_vote != 0;
        return true;
    case kivra::EVENT_HELD:
        // Sliding off the pressed button takes the vote back.
        if (m_votePressed && voteAt(event) != m_vote)
        {
            m_vote = 0;
            m_votePressed = false;
        }
        return true;
    case kivra::EVENT_RELEASE:
        // Only a release that follows a press still on its button sends the vote, and only once,
        // since the flag is cleared first.
        if (m_votePressed)
        {
            m_votePressed = false;
            m_subState = SUB_WAIT;
            m_gl_user->sendPointUserReputation(m_gl_userFriend->GetName(m_friendIndex), m_vote);
        }
        return true;
    default:
        return true;
    }
}

// Invitation to play.

bool KivraStateFriends::HandleEventPlayMode(const kivra::_event& event)
{
    // Only a press outside the mode panel goes back to the details; every other event, presses
    // inside included, goes to the mode menu.
    if (event.type == kivra::EVENT_PRESS && !inside(event, 69, 59, 344, 194))
    {
        m_subState = SUB_DETAILS;
        return true;
    }
    return m_modeMenu->HandleEvent(event);
}

// The details page is kept as the page to come back to, the page waits, and the flag marks the
// friend list asked for here as the invitation's.
void KivraStateFriends::startPlay()
{
    m_prevSubState = SUB_DETAILS;
    m_subState = SUB_WAIT;
    m_playPending = true;
    m_gl_userFriend->sendGetUserFriends(0, 0);
}

void KivraStateFriends::handOver()
{
    // The client is closed right after the game gets the chosen mode and the friend's name at
    // m_friendIndex.
    m_loggingOut = false;
    CKivra::AutoStartGame(m_playMode, m_gl_userFriend->GetName(m_friendIndex));
    m_handler->TerminateGame();
}

// Comparison.

void KivraStateFriends::clearComparison()
{
    // Frees everything of the friend's side and the derived lists, but keeps m_myGames, so the
    // player's own list is fetched once per screen. Zero counts leave both lists with no rows.
    delete[] m_friendGames;
    delete[] m_commonIds;
    delete[] m_commonGames;
    delete[] m_trophyTotals;
    delete[] m_trophyShared;
    m_friendGames = nullptr;
    m_friendGameCount = 0;
    m_commonIds = nullptr;
    m_commonGames = nullptr;
    m_trophyTotals = nullptr;
    m_trophyShared = nullptr;
    m_commonCount = 0;
    m_gameRows.clear();
    m_trophyRows.clear();
    m_scroll[LIST_GAMES].count = 0;
    m_scroll[LIST_TROPHIES].count = 0;
}

void KivraStateFriends::startComparison()
{
    m_commonCount = 0;
    m_prevSubState = m_subState;
    m_subState = SUB_WAIT;
    // The player's own list is asked for once per screen.
    m_gl_user->sendGetUserGameList(m_myGames ? m_gl_userFriend->GetName(m_friendIndex) : nullptr, 0, 0);
}

KivraGameInfo* KivraStateFriends::findGame(KivraGameInfo* list, int count, int id)
{
    // Linear search; a null list or a count of 0 finds nothing. Each record checked adds one to
    // m_work, so an id at index 2 costs 3.
    for (int i = 0; list && i < count; ++i)
    {
        ++m_work;
        if (list[i].gameId == id)
            return &list[i];
    }
    return nullptr;
}

void KivraStateFriends::onGameList()
{
    kivra::QV_DEBUG_OUT("[KivraStateFriends] Get user game list OK!\n");
    // A negative count is taken as 0; an array of 0 records is still a valid allocation.
    const int count = m_gl_user->getNumberUserGameList() > 0 ? m_gl_user->getNumberUserGameList() : 0;
    KivraGameInfo* games = new KivraGameInfo[static_cast<size_t>(count)];
    for (int i = 0; i < count; ++i)
    {
        const char* name = m_gl_user->getUserGameName(i);
        // A null name becomes an empty string, and a long one is cut to fit the record's buffer.
        std::snprintf(games[i].name, sizeof games[i].name, "%s", name ? name : "");
        games[i].gameId = kivra::QV_API_ATOI(m_gl_user->getUserGamePID(i));
        games[i].trophyScore = m_gl_user->getUserGameTrophy(i);
    }
    // The first list of a screen is the player's own; it is kept, and the friend's list is asked
    // for next.
    if (!m_myGames)
    {
        m_myGames = games;
        m_myGameCount = count;
        m_gl_user->sendGetUserGameList(m_gl_userFriend->GetName(m_friendIndex), 0, 0);
        return;
    }
    clearComparison();
    m_friendGames = games;
    m_friendGameCount = count;
    // Sized for every own game being shared, and at least 1. Ids keep the own list's order: own
    // ids 7, 3, 9 and friend's 9, 7 give 7, 9.
    m_commonIds = new int[static_cast<size_t>(m_myGameCount > 0 ? m_myGameCount : 1)];
    for (int i = 0; i < m_myGameCount; ++i)
        if (findGame(m_friendGames, m_friendGameCount, m_myGames[i].gameId))
            m_commonIds[m_commonCount++] = m_myGames[i].gameId;
    m_loadIndex = 0;
    // With no game in common the games page opens at once with no rows; no trophy list is asked
    // for.
    if (m_commonCount == 0)
    {
        m_scroll[LIST_GAMES].thumb = 0;
        ChangeOffset(0, LIST_GAMES);
        m_subState = SUB_GAMES;
        return;
    }
    // Trophy lists are fetched in turn, own then friend's per game: with two common games A and B
    // the order is own A, friend A, own B, friend B.
    m_nextIsMine = true;
    m_gl_user->sendGetUserGameTrophyList(m_commonIds[0], m_gl_user->getUserName());
}

void KivraStateFriends::onUserTrophyList(char* reply, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateFriends] Get user game trophy list OK!\n");
    // A reply that arrives after every list is in is dropped.
    if (m_loadIndex >= m_commonCount)
        return;
    const int id = m_commonIds[m_loadIndex];
    KivraGameInfo* game =
        m_nextIsMine ? findGame(m_myGames, m_myGameCount, id) : findGame(m_friendGames, m_friendGameCount, id);
    if (game)
    {
        delete[] game->trophies;
        // The old trophies are freed before the reply is parsed into the record and its trophy
        // count.
        game->trophies = KivraStateTrophy::processTrophyList(reply, length, game->trophyCount);
    }
    m_nextIsMine = !m_nextIsMine;
    if (!m_nextIsMine)
        return (void)m_gl_user->sendGetUserGameTrophyList(id, m_gl_userFriend->GetName(m_friendIndex));
    // After the friend's list, the next common game's own list is asked for.
    if (++m_loadIndex < m_commonCount)
        return (void)m_gl_user->sendGetUserGameTrophyList(m_commonIds[m_loadIndex], m_gl_user->getUserName());
    // With both players' lists in, the common games get records holding only their ids and zeroed
    // totals, and each game's full trophy list is fetched from index 0.
    m_loadIndex = 0;
    m_commonGames = new KivraGameInfo[static_cast<size_t>(m_commonCount)];
    m_trophyTotals = new int[static_cast<size_t>(m_commonCount)]();
    for (int i = 0; i < m_commonCount; ++i)
        m_commonGames[i].gameId = m_commonIds[i];
    m_gl_user->sendGetGameTrophyList(m_commonIds[0]);
}

void KivraStateFriends::onGameTrophyList(char* reply, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateFriends] Get game trophy list OK!\n");
    if (!m_commonGames || m_loadIndex >= m_commonCount)
        return;
    KivraGameInfo& game = m_commonGames[m_loadIndex];
    delete[] game.trophies;
    game.trophies = KivraStateTrophy::processTrophyList(reply, length, game.trophyCount);
    // The game's full trophy count bounds which trophies get icons later.
    m_trophyTotals[m_loadIndex] = game.trophyCount;
    if (++m_loadIndex < m_commonCount)
        return (void)m_gl_user->sendGetGameTrophyList(m_commonIds[m_loadIndex]);
    // After the last game's list: rows are built, the games list is reset to its top, the page
    // opens, and icons load from the first game.
    SortCommonGameList();
    m_scroll[LIST_GAMES].count = m_commonCount;
    m_scroll[LIST_GAMES].thumb = 0;
    ChangeOffset(0, LIST_GAMES);
    m_subState = SUB_GAMES;
    m_loadIndex = 0;
    LoadGameIcon();
}

namespace
{

//! The trophy ids of a player's list in one game.
std::unordered_set<int> trophyIds(const KivraGameInfo* game)
{
    std::unordered_set<int> ids;
    for (int t = 0; game && t < game->trophyCount; ++t)
        ids.insert(game->trophies[t].id);
    return ids;
}

} // namespace

void KivraStateFriends::SortCommonGameList()
{
    ++m_rowBuilds;
    m_trophyShared = new int[static_cast<size_t>(m_commonCount)]();
    m_gameRows.assign(static_cast<size_t>(m_commonCount), GameRow());
    m_trophyRows.assign(static_cast<size_t>(m_commonCount), std::vector<TrophyRow>());
    for (int i = 0; i < m_commonCount; ++i)
    {
        KivraGameInfo& game = m_commonGames[i];
        const KivraGameInfo* mine = findGame(m_myGames, m_myGameCount, m_commonIds[i]);
        const KivraGameInfo* theirs = findGame(m_friendGames, m_friendGameCount, m_commonIds[i]);
        // The name comes from the player's own record; the friend's record only gives figures.
        if (mine)
            std::snprintf(game.name, sizeof game.name, "%s", mine->name);
        GameRow& row = m_gameRows[static_cast<size_t>(i)];
        row.myScore = mine ? mine->trophyScore : 0;
        row.myCount = mine ? mine->trophyCount : 0;
        row.theirScore = theirs ? theirs->trophyScore : 0;
        row.theirCount = theirs ? theirs->trophyCount : 0;
        // Only the parsed records of the game's list count, in the list's order.
        const std::unordered_set<int> myIds = trophyIds(mine);
        const std::unordered_set<int> theirIds = trophyIds(theirs);
        std::vector<TrophyRow>& rows = m_trophyRows[static_cast<size_t>(i)];
        for (int t = 0; t < game.trophyCount; ++t)
        {
            const int id = game.trophies[t].id;
            TrophyRow trophy;
            trophy.trophy = t;
            trophy.mine = myIds.count(id) != 0;
            trophy.theirs = theirIds.count(id) != 0;
            // Only trophies at least one player has get a row: a game of 4 trophies where the
            // player has trophies 0 and 2 and the friend has 2 gives rows 0 and 2, so the shared
            // count is 2.
            if (trophy.mine || trophy.theirs)
                rows.push_back(trophy);
        }
        m_trophyShared[i] = static_cast<int>(rows.size());
    }
}

const std::vector<KivraStateFriends::TrophyRow>& KivraStateFriends::GetTrophyRows(int game) const
{
    // An index out of range returns a static empty list, so the reference stays valid.
    static const std::vector<TrophyRow> none;
    return game >= 0 && game < static_cast<int>(m_trophyRows.size()) ? m_trophyRows[static_cast<size_t>(game)] : none;
}

void KivraStateFriends::LoadGameIcon()
{
    // Icons are taken from files while they can be; the first missing one is asked for and the
    // loop stops with m_loadIndex on it, and onGameIcon goes on from the next.
    for (; m_commonGames && m_loadIndex < m_commonCount; ++m_loadIndex)
    {
        KivraGameInfo& game = m_commonGames[m_loadIndex];
        if (!kivra_icons::Replace(game.icon, kivra_icons::FromFile("Game-%d.png", game.gameId)))
            return (void)m_gl_user->sendGetGameIcon(game.gameId);
    }
}

void KivraStateFriends::onGameIcon(char* reply, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateFriends] Get game icon OK!\n");
    if (!m_commonGames || m_loadIndex >= m_commonCount)
        return;
    KivraGameInfo& game = m_commonGames[m_loadIndex];
    kivra_icons::Replace(game.icon, kivra_icons::FromGameIconReply(reply, length, game.gameId));
    // The index moves on whatever the reply held, so one missing icon does not stop the rest.
    ++m_loadIndex;
    LoadGameIcon();
}

void KivraStateFriends::LoadTrophyIcon()
{
    if (!m_commonGames || m_selected < 0 || m_selected >= m_commonCount)
        return;
    KivraGameInfo& game = m_commonGames[m_selected];
    // Trophies past the smaller of the total and the parsed count are never touched.
    const int end = std::min(m_trophyTotals[m_selected], game.trophyCount);
    // Only the trophies either player has get an icon: the rows, from the one at the index on.
    const std::vector<TrophyRow>& rows = GetTrophyRows(m_selected);
    // Rows are built in the list's order, so their trophy indexes rise and lower_bound finds the
    // first row at or after the current index.
    auto row = std::lower_bound(rows.begin(), rows.end(), m_trophyIconIndex,
                                [](const TrophyRow& r, int index) { return r.trophy < index; });
    for (; row != rows.end() && row->trophy < end; ++row)
    {
        // The index is set before a request so that onTrophyIcon knows which trophy the reply
        // belongs to.
        m_trophyIconIndex = row->trophy;
        TrophyInfo& trophy = game.trophies[row->trophy];
        if (trophy.icon)
            continue;
        if (!kivra_icons::Replace(trophy.icon, kivra_icons::FromFile("Trophy-%d.png", trophy.id)))
            return (void)m_gl_user->sendGetTrophyIcon(trophy.id);
    }
    // Once every row has an icon, the index sits at the end and further calls do nothing.
    m_trophyIconIndex = end;
}

void KivraStateFriends::onTrophyIcon(char* reply, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateFriends] Get trophy icon OK!\n");
    if (!m_commonGames || m_selected < 0 || m_selected >= m_commonCount)
        return;
    KivraGameInfo& game = m_commonGames[m_selected];
    // An empty reply leaves the icon unset, but the index still moves past the trophy.
    if (m_trophyIconIndex < game.trophyCount && reply && length > 0)
    {
        TrophyInfo& trophy = game.trophies[m_trophyIconIndex];
        kivra_icons::Replace(trophy.icon, kivra_icons::FromReply(reply, length, "Trophy-%d.png", trophy.id));
    }
    ++m_trophyIconIndex;
    LoadTrophyIcon();
}
