// The friends screen: the player's friend list with pictures, countries, stars, trophy scores and
// online states; a friend's details; adding a friend by name and deleting one; a chat or a message
// to a friend; the friend's reputation with one vote per visit; the games both play with their
// trophies; and the invitation to play, which logs out and hands mode and name to the running game.
//
// Pushed by the menu with a null buffer (normal mode), or by the chat and messages screens with a
// 16-byte buffer to choose a friend (chooser mode): a tap writes the friend's name and pops.
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

#include <vector>

struct KivraGameInfo;

class KivraStateFriends : public KivraState
{
public:
    //! Pages (m_subState).
    enum
    {
        SUB_LIST = 1,
        SUB_DETAILS = 2,
        SUB_WAIT = 3,
        SUB_DELETE = 4,
        SUB_REPUTATION = 5,
        SUB_GAMES = 6,
        SUB_TROPHIES = 7,
        SUB_PLAY_MODE = 8,
        SUB_NOTICE = 9
    };
    //! The vertically scrolled lists.
    enum
    {
        LIST_FRIENDS = 0,
        LIST_GAMES = 1,
        LIST_TROPHIES = 2
    };
    static constexpr int kAddId = 1280;
    static constexpr int kDeleteId = 1536;
    static constexpr int kPlayId = 1537;
    static constexpr int kChatId = 1538;
    static constexpr int kMessageId = 1539;
    static constexpr int kCompareId = 1540;
    static constexpr int kModeOneId = 1541;
    static constexpr int kModeThreeId = 1542;
    //! Votes of the reputation page.
    static constexpr int kVoteGood = 5;
    static constexpr int kVoteBad = 1;

    //! Scroll state of one list.
    struct FriendScroll
    {
        int count = 0;
        int rows = 0;
        int rowHeight = 0;
        int top = 0;
        int barX = 0; //!< scroll bar x; 0 for none
        int thumb = 0;
        int m_scrollOffset = 0;
        int m_prevOffset = 0;
        int m_lastTouchY = 0;
        int m_scrollSpeed = 0;
        bool m_dragText = false;
        bool m_dragMoved = false;
    };

    //! One row of the games page: both players' figures in a game in common.
    struct GameRow
    {
        int myScore = 0;
        int myCount = 0;
        int theirScore = 0;
        int theirCount = 0;
    };
    //! One row of the trophies page: a trophy of the game's list that either player has.
    struct TrophyRow
    {
        int trophy = 0; //!< index in the game's trophy list
        bool mine = false;
        bool theirs = false;
    };

    //! chooserResult: a 16-byte buffer that receives the chosen friend's name, or null.
    KivraStateFriends(KivraStateHandler* handler, char* chooserResult);
    ~KivraStateFriends() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int function, char* reply, int length) override;
    void OnRequestFailure(int function, int code) override;
    bool HandleEvent(const kivra::_event& event) override;
    //! On top again (after the editor or the messages screen): the picture downloads go on.
    void SwitchState() override;
    void Paint() override;
    int UpdateAnimation() override;
    int State() override { return STATE_FRIENDS; }
    bool IsProcess() override { return m_subState == SUB_WAIT; }

    //! Drops every picture and makes n empty slots, filled from the picture files where possible.
    void ChangeFriendCount(int n);
    //! Sets the list's offset, clamped to its rows, and moves its thumb.
    void ChangeOffset(int offset, int list);

    int GetSubState() const { return m_subState; }
    int GetSelected() const { return m_selected; }
    int GetFriendIndex() const { return m_friendIndex; }
    int GetAvatarIndex() const { return m_avatarIndex; }
    kivra::CGLImage* GetAvatar(int i) const { return i >= 0 && i < m_avatarCount ? m_avatars[i] : nullptr; }
    const FriendScroll& GetScroll(int list) const { return m_scroll[list]; }
    KivraMenu* GetDetailMenu() const { return m_detailMenu; }
    CKivraMessageBox* GetMessageBox() const { return m_messageBox; }
    int GetVote() const { return m_vote; }
    int GetCommonCount() const { return m_commonCount; }
    const int* GetTrophyShared() const { return m_trophyShared; }
    const KivraGameInfo* GetCommonGames() const { return m_commonGames; }
    //! The trophies page's rows of a game in common; empty before the lists are in.
    const std::vector<TrophyRow>& GetTrophyRows(int game) const;
    //! How many times the comparison's rows were worked out since the screen opened.
    int GetRowBuilds() const { return m_rowBuilds; }
    //! The work of the last frame's drawing: one for each row of a list it went through and one for
    //! each game record it looked through. It stays with the rows in view, however long the lists.
    int GetPaintWork() const { return m_paintWork; }

private:
    // Friend list and details (KivraStateFriends.cpp).
    void UpdateFriendAvatar();
    void onAvatarReply(char* reply, int length);
    void onFriendList();
    void continueChat(int k);
    int HandleEventList(const kivra::_event& event, int list);
    void UpdateAnimationList(int list);
    void checkAddName();
    void showNotice(int title, const char* text, int returnTo);
    int findFriend(const char* name) const;

    // Reputation, comparison and play (KivraStateFriendsCompare.cpp).
    bool HandleEventEvaluate(const kivra::_event& event);
    bool HandleEventPlayMode(const kivra::_event& event);
    void startComparison();
    void onGameList();
    void onUserTrophyList(char* reply, int length);
    void onGameTrophyList(char* reply, int length);
    //! Names the games in common and works out both pages' rows from the lists just loaded.
    void SortCommonGameList();
    void LoadGameIcon();
    void LoadTrophyIcon();
    void onGameIcon(char* reply, int length);
    void onTrophyIcon(char* reply, int length);
    //! The game of that id in the list, or null; each record looked at counts as work.
    KivraGameInfo* findGame(KivraGameInfo* list, int count, int id);
    void clearComparison();
    void startPlay();
    //! Hands mode and name to the game and closes the client.
    void handOver();

    // Drawing (KivraStateFriendsPaint.cpp).
    //! The frame's pages, as Paint draws them with its work counted.
    void PaintPages();
    void PaintPage(int page);
    void PaintFriendList();
    void PaintDetails();
    void PaintState(int state, const char* game, int x, int y, int iconX, int iconY, int width);
    void PaintReputation();
    void PaintPlayMode();
    //! Background, frame 2 and the title of the comparison pages.
    void PaintCompareTop(const char* title);
    void PaintGames();
    void PaintTrophies();
    void PaintScrollBar(int list);
    void PaintIcon(kivra::CGLImage* icon, int side, float scale, float loadScale, int x, int y);

    int m_subState = SUB_LIST;
    int m_prevSubState = SUB_LIST;
    char* m_chooserResult;
    KivraMenu* m_addMenu = nullptr;
    KivraMenu* m_detailMenu = nullptr;
    KivraMenu* m_confirmMenu = nullptr;
    KivraMenu* m_modeMenu = nullptr;
    char m_addName[16] = {};
    int m_selected = -1;
    int m_friendIndex = -1;
    kivra::CGLImage** m_avatars = nullptr;
    int m_avatarCount = 0;
    int m_avatarIndex = -1;
    char m_targetName[16] = {};
    bool m_chatPending = false;
    bool m_dragThumb = false;
    FriendScroll m_scroll[3];

    int m_vote = 0;
    bool m_votePressed = false;
    bool m_refreshAfterNotice = false;
    KivraGameInfo* m_myGames = nullptr;
    int m_myGameCount = 0;
    KivraGameInfo* m_friendGames = nullptr;
    int m_friendGameCount = 0;
    int* m_commonIds = nullptr;
    int m_commonCount = 0;
    KivraGameInfo* m_commonGames = nullptr;
    int* m_trophyTotals = nullptr;
    int* m_trophyShared = nullptr;
    // The pages' rows, worked out once each time the lists change, never while drawing.
    std::vector<GameRow> m_gameRows;
    std::vector<std::vector<TrophyRow>> m_trophyRows;
    int m_rowBuilds = 0;
    //! The work counted since the frame began, and the last whole frame's.
    int m_work = 0;
    int m_paintWork = 0;
    int m_loadIndex = 0;
    int m_trophyIconIndex = 0;
    bool m_nextIsMine = false;
    bool m_playPending = false;
    int m_playMode = 1;
    bool m_loggingOut = false;
};
