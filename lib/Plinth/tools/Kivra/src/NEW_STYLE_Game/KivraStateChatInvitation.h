// The overlay that asks the player to accept or refuse the chat room invitations received, newest
// first, over the screen the player was on. An invitation into a room whose address begins with
// "-gameinv-" comes from another player's game: accepting it logs out, hands the inviter to the
// running game and closes the client. The root pushes the overlay whenever it is not on top and the
// top screen is not busy; the overlay clears the root's hold on it when it goes.
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

#include <string>
#include <vector>

class KivraStateChatInvitation : public KivraState
{
public:
    static constexpr int kAcceptId = 1792;
    static constexpr int kRefuseId = 1793;
    //! Invitations queued at most; later ones are dropped.
    static constexpr int kMaxInvitations = 50;
    static constexpr const char* kGamePrefix = "-gameinv-";

    //! One queued invitation; the strings are the overlay's own copies.
    struct InvitorInfo
    {
        InvitorInfo(const char* room, const char* inviter, const char* reason, const char* from);
        ~InvitorInfo();
        InvitorInfo(const InvitorInfo&) = delete;
        InvitorInfo& operator=(const InvitorInfo&) = delete;

        char* room;
        char* inviter;
        char* reason;
        char* from;
    };
    //! A queued invitation as callers read it.
    struct Invitation
    {
        std::string room;
        std::string name;
        std::string reason;
        std::string invitor;
    };

    //! lastState: the screen drawn under the overlay.
    KivraStateChatInvitation(KivraStateHandler* handler, KivraState* lastState);
    ~KivraStateChatInvitation() override;

    //! 0 when the queue is full and the invitation is dropped.
    int PushInvitation(const char* room, const char* inviter, const char* reason, const char* from);
    //! Drops the shown invitation.
    void PopInvitation();
    void SetLastState(KivraState* state) { m_lastState = state; }
    KivraState* GetLastState() const { return m_lastState; }
    //! The queued invitations, oldest first.
    std::vector<Invitation> GetInvitations() const;
    int GetCurrent() const { return m_current; }
    bool IsLoggingOut() const { return m_loggingOut; }
    bool IsNoticeShown() const { return m_noticeShown; }
    CKivraMessageBox* GetMessageBox() const { return m_messageBox; }
    //! The title of the shown invitation: its kind's text and the number queued.
    std::string Title() const;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int function, char* reply, int length) override;
    void OnRequestFailure(int function, int code) override;
    bool HandleEvent(const kivra::_event& event) override;
    void SwitchState() override;
    void Paint() override;
    int UpdateAnimation() override;
    int State() override { return STATE_CHAT_INVITATION; }
    bool IsProcess() override { return false; }

private:
    InvitorInfo* shown() const { return m_current >= 0 ? m_invitations[m_current] : nullptr; }
    bool isGameInvitation(const InvitorInfo* info) const;
    void accept();
    void acceptWithoutChatScreen(InvitorInfo& info);
    void popSelfWhenEmpty();
    void clearRootHold();
    //! Hands the inviter to the game and closes the client.
    void startGame();

    KivraState* m_lastState;
    KivraMenu* m_confirm = nullptr;
    InvitorInfo* m_invitations[kMaxInvitations] = {};
    int m_current = -1;
    kivra::CGLImage* m_inviterAvatar = nullptr;
    bool m_avatarRequested = false;
    bool m_loggingOut = false;
    bool m_noticeShown = false;
};
