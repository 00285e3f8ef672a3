// The chat screen: every chat room the player has open, as tabs along the top, the current room's
// conversation in the middle and a column of buttons on the left that invite a friend, open a new
// room, close the current one and leave. The screen owns its rooms and leaves every one it still
// has when it goes.
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

#include <list>
#include <map>
#include <string>

class KivraMenu;
namespace kivra
{
class CGLImage;
class VantorChatRoom;
class VantorChatRoomList;
} // namespace kivra

class KivraStateChat : public KivraState
{
public:
    //! Pages (m_subState).
    enum
    {
        SUB_CHAT = 1,
        SUB_WAIT = 2,
        SUB_COLOR = 3,
        SUB_LEAVE = 4,
        SUB_CLOSE_ROOM = 5,
        SUB_ADD_FRIEND = 6,
        SUB_NOTICE = 7
    };
    //! Items of the screen's menu.
    static constexpr int kSendId = 3072;
    static constexpr int kLeaveId = 3073;
    static constexpr int kColorId = 3074;
    static constexpr int kInviteId = 3075;
    static constexpr int kCloseRoomId = 3076;
    static constexpr int kNewRoomId = 3077;
    static constexpr int kTextFieldId = 3078;
    static constexpr int kYesId = 1792;
    static constexpr int kNoId = 1793;
    //! Rooms one screen holds at most.
    static constexpr int kMaxRooms = 8;
    //! A room takes no more invitations from this many participants on.
    static constexpr int kMaxParticipants = 20;
    //! A room nobody joined gets its notice after this long.
    static constexpr int kWaitMs = 30000;
    //! Sender of the screen's own notices.
    static constexpr const char* kSystemSender = "Ostrana";
    //! The eight message colours.
    static const unsigned g_chatColor[8];

    struct MsgRecord
    {
        std::string sender;
        std::string text;
        int color = 0;
        bool senderIsFriend = true;
    };

    struct ChatRoomInfo
    {
        ChatRoomInfo() = default;
        ~ChatRoomInfo();
        ChatRoomInfo(const ChatRoomInfo&) = delete;
        ChatRoomInfo& operator=(const ChatRoomInfo&) = delete;

        std::list<MsgRecord> m_messages;
        int m_waitStart = -1;
        bool m_private = true;
        bool m_partnerIsFriend = true;
        kivra::CGLImage* m_partnerAvatar = nullptr;
    };

    //! room is already joined or being joined; the screen takes it over.
    KivraStateChat(KivraStateHandler* handler, kivra::VantorChatRoom* room);
    ~KivraStateChat() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int function, char* reply, int length) override;
    void OnRequestFailure(int function, int code) override;
    void OnChatDisconnect(int reason) override;
    void OnChatRoomMessage(const char* room, const char* sender, const char* text) override;
    void OnChatRoomPresence(const char* room, const char* nick, int presence) override;
    void OnChatRoomInvitationDecline(const char* room, const char* invitee, const char* reason) override;
    void OnChatRoomConfigResult(const char* room, bool ok) override;
    bool HandleEvent(const kivra::_event& event) override;
    void SwitchState() override;
    void Paint() override;
    int UpdateAnimation() override;
    int State() override { return STATE_CHAT; }
    bool IsProcess() override { return false; }

    //! Takes room over as a new tab and makes it current.
    void AddChatRoom(kivra::VantorChatRoom* room);
    bool IsInRoom(const char* address) const;
    int GetRoomCount() const;

    //! Splits a received line into its colour and its text. A line that does not start with a
    //! backslash, or whose colour is not a plain 0 … 7 closed by a second backslash within 15
    //! characters, is taken whole in colour 0.
    static void ParseColorPrefix(const char* line, int& color, std::string& text);

    kivra::VantorChatRoom* GetRoom() const { return m_room; }
    ChatRoomInfo* GetCurInfo() const { return m_curInfo; }
    const ChatRoomInfo* GetInfo(const char* address) const;
    int GetSubState() const { return m_subState; }
    int GetColor() const { return m_color; }
    int GetPendingColor() const { return m_pendingColor; }
    int GetScrollOffset() const { return m_scrollOffset; }
    int GetTextHeight() const { return m_textHeight; }
    int GetScrollSpeed() const { return m_scrollSpeed; }
    const char* GetTalkerName() const { return m_talkerName; }
    CKivraMessageBox* GetMessageBox() const { return m_messageBox; }
    char* GetInputText() { return m_inputText; }
    //! The friend chooser's buffer while it is open, else null.
    char* GetInviteName() { return m_inviteName; }
    //! nick is one of room's participants, without regard to case.
    static bool IsParticipant(const kivra::VantorChatRoom* room, const char* nick);
    //! Left edge and width of the tab of the room at index (list order).
    void GetTabRect(int index, float& left, float& width) const;

private:
    // Rooms and pages.
    void showNotice(int title, const char* text);
    void addNotice(ChatRoomInfo& info, const char* text);
    bool IsExist(const char* name) const;
    void newRoom();
    void closeCurrentRoom();
    void setCurrent(kivra::VantorChatRoom* room);
    void leaveAllRooms();
    void checkWaitingRooms();
    void onFriendList();
    bool isFriend(const char* name) const;
    bool isOwnName(const char* name) const;
    //! The participant of a two-person room that is not the player, or null.
    const char* partnerOf(const kivra::VantorChatRoom* room) const;
    void CheckShowAvatar(const char* address);

    // Conversation.
    int messageLines(const MsgRecord& message) const;
    int lineHeight() const;
    void UpdateMobileHeight();
    void scrollToEnd() { m_scrollOffset = m_textHeight; }
    void clampScroll();
    bool HandleEventChat(const kivra::_event& event);
    bool HandleEventSetColor(const kivra::_event& event);
    int swatchAt(int x, int y) const;
    const char* GetPosTalker(int y) const;
    void askAddTalker(const char* name);
    void UpdateAnimationChat();
    void fetchPartnerAvatar();
    void onAvatarId();
    void onAvatar(char* reply, int length);
    void sendInput();
    void inviteChosenFriend();

    // Drawing.
    void paintConversation();
    void paintMessages();
    void PaintMessageRect(bool own, int y, int h);
    void paintTabs();
    void paintColorPanel();

    kivra::VantorChatRoom* m_room;
    kivra::VantorChatRoomList* m_roomList;
    int m_subState = SUB_WAIT;
    char m_inputText[256] = {};
    std::map<std::string, ChatRoomInfo> m_roomInfos;
    ChatRoomInfo* m_curInfo = nullptr;
    int m_color = 0;
    int m_pendingColor = 0;
    KivraMenu* m_chatMenu = nullptr;
    KivraMenu* m_confirmMenu = nullptr;
    bool m_avatarLoading = false;
    ChatRoomInfo* m_avatarTarget = nullptr;
    char m_talkerName[16] = {};
    bool m_friendsKnown = false;
    bool m_friendsRequested = false;
    bool m_backToChat = false;
    bool m_inviteRequested = false;
    char* m_inviteName = nullptr;

    int m_scrollOffset = 0;
    int m_textHeight = 0;
    int m_prevOffset = 0;
    int m_lastTouchY = 0;
    int m_scrollSpeed = 0;
    bool m_dragText = false;
    bool m_dragThumb = false;
    bool m_tabPressed = false;
    bool m_swatchPressed = false;
    bool m_outsidePressed = false;
};
