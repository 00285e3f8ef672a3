// The client's main menu, pushed by the login screen once the player is logged in to the web
// service and the chat server. It shows the player's card (avatar, name, reputation stars, total
// trophies), the friend and new-message counters and the advertisement, and opens the trophies,
// profile, inbox, chat room, friends and leaderboard, each after asking the server for what that
// screen needs. It also asks to bind the local trophy table to the account, refreshes its counters
// every minute and logs out (back to the login screen, or out of the client).
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

#include <cstdint>
#include <initializer_list>

struct TrophyInfo;

class KivraStateMenu : public KivraState
{
public:
    enum
    {
        SUB_MAIN = 0,
        SUB_WAIT = 1,
        SUB_MESSAGE = 2,
        SUB_NOTICE = 3,
        SUB_REPUTATION = 4,
        SUB_BIND = 5
    };
    static constexpr int kTrophiesId = 1024;
    static constexpr int kChatRoomId = 1025;
    static constexpr int kInboxId = 1026;
    static constexpr int kLogoutId = 1027;
    static constexpr int kProfileId = 1028;
    static constexpr int kFriendsId = 1029;
    static constexpr int kLeaderboardId = 1030;
    //! Counters are refreshed once this long has passed since the last refresh.
    static constexpr uint32_t kRefreshMs = 60000;

    explicit KivraStateMenu(KivraStateHandler* handler);
    ~KivraStateMenu() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int function, char* data, int length) override;
    void OnRequestFailure(int function, int code) override;
    bool HandleEvent(const kivra::_event& event) override;
    //! On top again: refreshes the counters.
    void SwitchState() override;
    void Paint() override;
    int UpdateAnimation() override;
    int State() override { return STATE_MENU; }
    bool IsProcess() override { return m_subState == SUB_WAIT; }
    void PaintAvatar(kivra::CGLImage* image, int x, int y, int w, int h) override;

    //! New messages of every type.
    static int GetNewMsgCount();

    int GetSubState() const { return m_subState; }
    KivraMenu* GetMainMenu() const { return m_mainMenu; }
    KivraMenu* GetConfirmMenu() const { return m_confirmMenu; }
    CKivraMessageBox* GetMessageBox() const { return m_messageBox; }
    bool IsRefreshing() const { return m_refreshing; }

private:
    void PaintMain();
    void PaintNotify();
    void PaintReputationDetail();
    //! The card darkened with a panel over it (the frames, then text title in font 2 at (x, y));
    //! false when nothing could be drawn.
    bool darkenedPanel(std::initializer_list<int> frames, int title, int x, int y);
    void logout(bool toLogin);
    //! Ends a logout, whether its reply succeeded or failed.
    void finishLogout();
    void askGameList();
    void showMessage(int code);
    void askBinding();

    KivraMenu* m_mainMenu = nullptr;
    KivraMenu* m_confirmMenu = nullptr;
    int m_subState = SUB_MAIN;
    kivra::_TouchRect m_avatarRect = {20, 30, 97, 97};
    kivra::_TouchRect m_starsRect = {136, 60, 125, 33};
    kivra::_TouchRect m_adTextRect = {193, 203, 285, 70};
    bool m_logoutToLogin = false;
    bool m_logoutPending = false;
    bool m_friendsAsked = false;
    bool m_refreshing = false;
    bool m_uploadedTrophies = false;
    bool m_leaderboardAsked = false;
    uint32_t m_lastRefresh = 0;
    TrophyInfo* m_trophyList = nullptr;
    int m_trophyCount = 0;
};
