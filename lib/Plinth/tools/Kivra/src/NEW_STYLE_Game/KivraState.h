// The base of every screen of the community client. A screen lives on the root's stack, which
// animates, feeds and paints the top one each frame. The base owns the web components and the chat
// layer the screens share (made with the first screen, deleted with the last), observes them for
// whichever screen registered last, gives every screen the back and go buttons, counts keep-alive
// failures towards the disconnect overlay and raises the chat invitation overlay.
#pragma once

#include "KivraTypes.h"

#include <initializer_list>
#include "VantorObserver.h"

class CKivraASprite;
class CKivraMessageBox;
class KivraMenu;
class KivraStateHandler;
namespace kivra
{
class CGLImage;
class CKivraGraphics;
class VantorChat;
class VantorLogin;
class VantorMessage;
class VantorUser;
class VantorUserFriend;
} // namespace kivra

class KivraState : public kivra::VantorObserver
{
public:
    //! Screen ids (State()).
    enum
    {
        STATE_PROFILE = 1,
        STATE_FRIENDS = 2,
        STATE_MENU = 3,
        STATE_LOGIN = 4,
        STATE_CHAT = 6,
        STATE_EDIT = 7,
        STATE_MESSAGE = 8,
        STATE_TROPHY = 9,
        STATE_CHAT_INVITATION = 10,
        STATE_DISCONNECT = 11
    };
    //! The base menu's items.
    static constexpr int kBackId = 0;
    static constexpr int kGoId = 1;
    //! The login component's keep-alive request.
    static constexpr int kKeepAliveFunction = 16;
    //! Failures in a row that raise the disconnect overlay.
    static constexpr int kMaxKeepAliveFailures = 3;

    //! The first screen made creates the shared components; every new screen becomes their
    //! observer. cancelRequests drops the requests still open.
    KivraState(KivraStateHandler* handler, bool cancelRequests);
    KivraState(const KivraState&) = delete;
    KivraState& operator=(const KivraState&) = delete;

    // kivra::VantorObserver
    //! The back button pops this screen.
    void OnMenuItemClicked(int id) override;
    void OnNetworkError() override;
    void OnRequestTimeout(int function) override;
    void OnRequestSuccess(int function, char* reply, int length) override;
    //! Counts network and keep-alive failures; the third raises the disconnect overlay.
    void OnRequestFailure(int function, int code) override;
    void OnChatConnected() override {}
    void OnChatDisconnect(int reason) override;
    void OnChatRoster(const char*, const char*, const char*, int) override {}
    void OnChatRosterPresence(const char*, const char*, const char*, int) override {}
    void OnChatSession(char*) override {}
    void OnChatMessage(char*, char*) override {}
    void OnChatAddBuddy(const char*) override {}
    void OnChatRemoveBuddy(const char*) override {}
    void OnChatBuddyRequest(const char*, const char*) override {}
    //! Queues the invitation on the invitation overlay, made when there is none yet.
    void OnChatRoomInvitation(const char* room, const char* invitor, const char* reason, const char* password,
                              const char* invitorName) override;
    //! Forwarded to the chat screen on the stack.
    void OnChatRoomMessage(const char* room, const char* sender, const char* text) override;
    void OnChatRoomFound(const char*, const char*) override {}
    //! Forwarded to the chat screen on the stack.
    void OnChatRoomPresence(const char* room, const char* participant, int state) override;
    void OnChatRoomInvitationDecline(const char*, const char*, const char*) override {}
    void OnChatRoomConfigResult(const char*, bool) override {}

    //! The menu's hit test; true when an item took the event.
    virtual bool HandleEvent(const kivra::_event& event);
    //! On top again after the screen above popped with switchState.
    virtual void SwitchState() = 0;
    virtual void Paint();
    //! Pumps the shared components; 1 when the menu reported a click this frame.
    virtual int UpdateAnimation();
    virtual int State() = 0;
    //! Busy: waiting for a reply.
    virtual bool IsProcess() = 0;
    //! The loading animation over what was drawn so far.
    virtual void PaintLoading();
    //! Restarts the 2D set-up in portrait with tinting on, for what is drawn over the page; false
    //! (nothing changed) without the drawing layer or the menu sprite.
    bool BeginTintedOverlay(kivra::CKivraGraphics*& g, CKivraASprite*& sprite);
    //! The page drawn so far darkened by half-transparent black (portrait 2D set-up after it); false
    //! when nothing could be drawn.
    bool PaintVeil();
    //! The veil, then the panel's frames and its title (text title in font at (x, y), centred);
    //! false when nothing could be drawn.
    bool PaintPanel(std::initializer_list<int> frames, int font, int title, int x, int y);
    //! The user component's good and bad vote counts as the reputation panels show them.
    void PaintVoteCounts();
    //! A 64 x 64 avatar at (x, y), scaled to w x h when both are above 0; null draws the waiting
    //! animation, an empty picture the default one.
    virtual void PaintAvatar(kivra::CGLImage* image, int x, int y, int w, int h);
    virtual ~KivraState();
    //! Drops the open requests of the message, user and friends components.
    virtual void CancelRequest();

    //! Clears the login component's logged-in flag: no more keep-alives are sent.
    static void MarkLoggedOut();
    //! Makes this screen the observer of every shared component and of the chat layer.
    void RegisterOnlineObject();
    //! Shows (and enables) or hides the go button.
    void EnableGo(bool enable);
    KivraMenu* GetMenu() const { return m_menu; }

    //! The client text of an error code (text 136 for a code not listed).
    static const char* GetErrorString(int code);
    //! Letters, digits and "_" only (an empty text passes).
    static bool CheckInput(const char* text);
    //! No space, and no '|', the request line's separator.
    static bool CheckEmail(const char* text);
    //! No '|': a typed text that goes into a request line as it is must not add fields of its own.
    static bool CheckRequestText(const char* text);
    //! Country code of index 1 … 83; "" otherwise.
    static const char* IndexToCountry(int index);
    //! Index 1 … 83 of the code; 1 for null or an unknown code.
    static int CountryToIndex(const char* code);
    //! Whether name may name a file of the Documents folder: A-Z, a-z, 0-9, "_", "@", ".", "-" and
    //! no "..". Names come from the server and from other players.
    static bool IsSafeFileName(const char* name);
    //! A new buffer (delete[]) with the whole file name (lower-cased) of the Documents folder.
    static bool LoadFileFromLocal(const char* name, char*& data, int& length);
    //! Writes length bytes to the file name (lower-cased) of the Documents folder.
    static bool SaveFileToLocal(const char* name, const char* data, int length);
    //! SaveFileToLocal of name + ".png".
    static bool SavePicToLocal(const char* name, const char* data, int length);
    //! The picture name + ".png" of the Documents folder (the caller owns it): an empty picture for
    //! a null or empty name, null when there is no such file.
    static kivra::CGLImage* LoadPicFromLocal(const char* name);
    //! The picture of a picture reply (its first character dropped, the rest in Base64), kept in
    //! the picture cache under avatarId; an empty picture when nothing decodes.
    static kivra::CGLImage* PictureFromReply(const char* reply, int length, const char* avatarId);

    static kivra::VantorLogin* m_gl_login;
    static kivra::VantorMessage* m_gl_message;
    static kivra::VantorUser* m_gl_user;
    static kivra::VantorUserFriend* m_gl_userFriend;
    static kivra::VantorChat* m_gl_chat;
    static int m_instanceCount;
    static int m_frameCount;
    static int m_iKeepFailedCount;
    static bool m_bLoginFromOtherPlace;
    static bool m_bAutoLogin;

protected:
    KivraStateHandler* m_handler;
    KivraMenu* m_menu = nullptr;
    CKivraMessageBox* m_messageBox = nullptr;
};
