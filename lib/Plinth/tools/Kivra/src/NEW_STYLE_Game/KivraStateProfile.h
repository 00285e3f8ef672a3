// The player's profile screen, opened from the menu and after a registration: the user name,
// password, e-mail address and flag, country and avatar. Edits are collected on the main page and
// sent together by the save (go) button, a chain of requests that ends by reading the user's
// details again and closing the screen; the password has its own page and request.
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

class KivraStateProfile : public KivraState
{
public:
    enum
    {
        SUB_MAIN = 1,
        SUB_AVATAR = 2,
        SUB_COUNTRY = 3,
        SUB_PASSWORD = 4,
        SUB_CONFIRM = 5,
        SUB_REPLACE = 6,
        SUB_WAIT = 7,
        SUB_MESSAGE = 8
    };
    static constexpr int kAvatarId = 2560;
    static constexpr int kCountryId = 2561;
    static constexpr int kUserNameId = 2562;
    static constexpr int kEmailId = 2563;
    static constexpr int kPasswordId = 2564;
    static constexpr int kEmailFlagId = 2565;
    static constexpr int kOldPasswordId = 2567;
    static constexpr int kNewPasswordId = 2568;
    static constexpr int kConfirmPasswordId = 2569;
    static constexpr int kChangePasswordId = 2571;

    explicit KivraStateProfile(KivraStateHandler* handler);
    ~KivraStateProfile() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int function, char* data, int length) override;
    void OnRequestFailure(int function, int code) override;
    //! The chat connection is back after a name change: the screen closes.
    void OnChatConnected() override;
    bool HandleEvent(const kivra::_event& event) override;
    void SwitchState() override {}
    void Paint() override;
    int UpdateAnimation() override;
    int State() override { return STATE_PROFILE; }
    bool IsProcess() override { return m_subState == SUB_WAIT; }

    void SetEmailFlag(bool flag);

    int GetSubState() const { return m_subState; }
    KivraMenu* GetMainMenu() const { return m_mainMenu; }
    KivraMenu* GetPasswordMenu() const { return m_passwordMenu; }
    CKivraMessageBox* GetMessageBox() const { return m_messageBox; }
    const char* GetNewUserName() const { return m_newUserName; }
    const char* GetEmail() const { return m_email; }
    bool GetEmailFlag() const { return m_emailFlag; }
    int GetCountryIndex() const { return m_countryIndex; }
    //! The country the country page chose (1 … 83).
    void ChooseCountry(int index) { m_countryIndex = index; }

private:
    //! The main page's checks in order; a failure shows its message.
    bool CheckProfile();
    bool SendChangeUsername();
    bool SendChangeUserInfo();
    bool SendChangeAvatar();
    //! The save chain's next request after a user name change or a profile change.
    void sendNextAfter(int function);
    void checkAndChangePassword();
    void showMessage(int title, const char* text, int returnTo);
    void pushEdit(int title, char* buffer, bool password, unsigned maxLength);
    void PaintMain();
    void PaintChangePwd();
    //! Copies "gcTime_<old>" to "gcTime_<new>" after a name change.
    void moveConditionsTime(const char* oldName);

    kivra::_TouchRect m_avatarPreviewRect = {28, 18, 0, 0};
    kivra::_TouchRect m_flagPreviewRect = {28, 18, 0, 0};
    KivraMenu* m_mainMenu = nullptr;
    KivraMenu* m_passwordMenu = nullptr;
    KivraMenu* m_confirmMenu = nullptr;
    int m_countryIndex = 1;
    char m_avatarId[32] = {};
    int m_avatarIndex = -1;
    char m_email[128] = {};
    char m_newUserName[16] = {};
    bool m_emailFlag = false;
    char m_oldPassword[16] = {};
    char m_newPassword[16] = {};
    char m_passwordConfirm[16] = {};
    bool m_passwordChanged = false;
    bool m_userNameChanged = false;
    int m_subState = SUB_MAIN;
    int m_prevSubState = SUB_MAIN;
};
