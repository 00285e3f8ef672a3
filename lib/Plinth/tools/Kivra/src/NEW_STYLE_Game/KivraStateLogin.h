// The client's first screen, pushed when the client opens and left at the bottom of the stack: log
// in, create an account, ask for a password reminder. It keeps the saved account and logs in by
// itself when the account was saved with the remember-me flag. After a successful login it walks
// the after-login chain (general conditions, attention, counters, offline trophies, user
// information, avatar, advertisement, chat login) and pushes the menu screen once the chat server
// accepted the player. The whole chain runs under a 90 s watch.
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

#include <cstddef>
#include <cstdint>

struct TrophyInfo;

class KivraStateLogin : public KivraState
{
public:
    enum OnlineSubState
    {
        ONLINE_LOGIN = 1,
        ONLINE_REGISTER = 2,
        ONLINE_FORGET = 3,
        ONLINE_PROCESS = 4,
        ONLINE_PROTOCOL = 5,
        ONLINE_MESSAGE = 6
    };
    // Items of the pages.
    static constexpr int kLoginId = 256;
    static constexpr int kForgetId = 257;
    static constexpr int kCreateAccountId = 258;
    static constexpr int kUserNameId = 259;
    static constexpr int kPasswordId = 260;
    static constexpr int kRememberId = 261;
    static constexpr int kCreateId = 512;
    static constexpr int kRegUserNameId = 513;
    static constexpr int kRegEmailId = 514;
    static constexpr int kRegPasswordId = 515;
    static constexpr int kRegConfirmId = 516;
    static constexpr int kEmailFlagId = 517;
    static constexpr int kAgreeId = 518;
    static constexpr int kAcceptId = 519;
    static constexpr int kForgetUserNameId = 768;
    //! The error of a typed login or reminder name (or password) holding '|', which the service's
    //! request lines cannot carry; every other character goes through.
    static constexpr int kVerticalBarError = 1006;
    //! The service's code for a wrong password, and the error the login page shows for it: the
    //! service's own text for the code speaks of the old password of a password change.
    static constexpr int kWrongPasswordCode = 49;
    static constexpr int kWrongLoginPasswordError = 1007;
    //! How long a request chain may take.
    static constexpr uint32_t kRequestWatchMs = 90000;
    //! The visible height of the conditions text.
    static constexpr int kConditionsView = 160;
    //! The accept button's caption: its text, font and colours (active; dark on the greyed button,
    //! where it still reads).
    static constexpr int kAcceptText = 65;
    static constexpr int kAcceptFont = 3;
    static constexpr unsigned kCaptionColour = 0xFFFFFFFFu;
    static constexpr unsigned kGreyedCaptionColour = 0xFF30353Bu;

    explicit KivraStateLogin(KivraStateHandler* handler);
    ~KivraStateLogin() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int function, char* data, int length) override;
    void OnRequestFailure(int function, int code) override;
    void OnChatConnected() override;
    void OnChatDisconnect(int code) override;
    bool HandleEvent(const kivra::_event& event) override;
    void SwitchState() override;
    void Paint() override;
    int UpdateAnimation() override;
    int State() override { return STATE_LOGIN; }
    bool IsProcess() override { return m_subState == ONLINE_PROCESS; }

    void SetSubState(OnlineSubState state);
    void SendCreate();
    //! Saves the account; the password (and the remember flag) only for an accepted account with
    //! the box ticked.
    void SaveProfile();
    void LoadProfile();
    void SetRememberMe(bool remember);
    void SetEmailFlag(bool flag);
    //! Sends the ids of the list's trophies that the local table (bound to this account) marks as
    //! won; the sum of their score values, or -1 when nothing was sent. The list is freed either way.
    static int UploadTrophyData(TrophyInfo*& list, int count);

    OnlineSubState GetSubState() const { return m_subState; }
    OnlineSubState GetPrevSubState() const { return m_prevSubState; }
    const char* GetUserName() const { return m_userName; }
    const char* GetPassword() const { return m_password; }
    const char* GetEmail() const { return m_email; }
    bool GetEmailFlag() const { return m_emailFlag; }
    int GetErrorCode() const { return m_errorCode; }
    bool IsWatching() const { return m_requestTime >= 0; }
    KivraMenu* GetPageMenu() const;
    KivraMenu* GetConfirmMenu() const { return m_confirmMenu; }
    KivraMenu* GetProtocolMenu() const { return m_protocolMenu; }
    const char* GetConditionText() const { return m_conditionText; }
    int GetScrollOffset() const { return m_scrollOffset; }
    int GetTextHeight() const { return m_textHeight; }
    int GetThumbSize() const { return m_thumbSize; }
    CKivraMessageBox* GetMessageBox() const { return m_messageBox; }

private:
    void PaintLogin();
    void PaintRegister();
    void PaintForget();
    void PaintProtocol();
    void paintAcceptCaption();
    void paintPage(int page);
    void makeLoginMenu();
    void makeRegisterMenu();
    void makeForgetMenu();
    void makeProtocolMenu();
    void showError(int code);
    void startWatch();
    void pushEdit(int title, char* buffer, bool password, unsigned maxLength);
    void sendLogin();
    const char* languageCode() const;

    // The after-login chain and the conditions page.
    void onLoggedIn(char* data, int length);
    void onConditions(char* data, int length);
    void onTrophyList(char* data, int length);
    void onUserInfo();
    void onAvatar(char* data, int length);
    void onAdvertisement(char* data, int length);
    //! The conditions time saved for the typed user; empty when none.
    bool conditionsChanged() const;
    void saveConditionsTime() const;
    void enterProtocol();
    void setAgreed(bool agreed);
    void clampOffset(int end);
    bool handleProtocolEvent(const kivra::_event& event);
    void updateProtocol();

    char m_userName[16] = {};
    char m_password[16] = {};
    char m_passwordConfirm[16] = {};
    char m_email[128] = {};
    bool m_emailFlag = false;
    int m_timeStamp = 0;
    //! The typed account is one the server accepted (this session, or a remembered one): only
    //! then may its password be saved.
    bool m_accountAccepted = false;
    KivraMenu* m_loginMenu = nullptr;
    KivraMenu* m_registerMenu = nullptr;
    KivraMenu* m_forgetMenu = nullptr;
    KivraMenu* m_confirmMenu = nullptr;
    KivraMenu* m_protocolMenu = nullptr;
    int m_errorCode = 0;
    OnlineSubState m_subState = OnlineSubState(0);
    OnlineSubState m_prevSubState = OnlineSubState(0);
    //! QV_API_GET_TIME at the start of the watched chain; -1 when nothing is watched.
    int64_t m_requestTime = -1;
    bool m_askBindAfterRegister = false;
    bool m_reminderSent = false;

    TrophyInfo* m_trophyList = nullptr;
    int m_trophyCount = 0;
    char* m_conditionText = nullptr;
    char* m_conditionTime = nullptr;
    bool m_conditionChanged = false;
    bool m_agreed = false;
    int m_textHeight = 0;
    int m_thumbSize = 0;
    int m_thumbPos = 0;
    int m_scrollOffset = 0;
    int m_prevOffset = 0;
    int m_lastTouchY = 0;
    bool m_dragText = false;
    bool m_dragThumb = false;
    int m_scrollSpeed = 0;
};

//! Copies the content of the first element whose name starts with tag (up to its closing tag, or
//! the text's end when that is missing) into dst, at most dstSize - 1 bytes, and terminates it.
//! Nothing is copied for an empty tag or when the element is missing.
void getXMLContent(char* dst, size_t dstSize, const char* text, const char* tag);
template <size_t N> void getXMLContent(char (&dst)[N], const char* text, const char* tag)
{
    getXMLContent(dst, N, text, tag);
}
