// The player's profile screen, opened from the menu and after a registration: the user name,
// password, e-mail address and flag, country and avatar. Edits are collected on the main page and
// sent together by the save (go) button, a chain of requests that ends by reading the user's
// details again and closing the screen; the password has its own page and request.
#pragma once

#include "NEW_STYLE_Game/KivraState.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kivra
{
class CGLImage;
}

//! The photo the player picked for an own avatar (64 x 64 PNG bytes, delete[]) and whether it waits
//! to be uploaded; the photo library's callback fills them.
extern unsigned char* pPicBuf;
extern int iPicLength;
extern bool isAvatarChanged;
//! The photo library's callback after the picker closed.
void CallBackEndPhotoLibrary();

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

    //! A picture download that timed out or met a network error is asked again this much later at
    //! the earliest.
    static constexpr uint32_t kDownloadRetryMs = 18000;
    //! Own avatars the server keeps at most.
    static constexpr int kMaxOwnAvatars = 10;

    explicit KivraStateProfile(KivraStateHandler* handler);
    ~KivraStateProfile() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int function, char* data, int length) override;
    void OnRequestFailure(int function, int code) override;
    //! The chat connection is back after a name change: the screen closes.
    void OnChatConnected() override;
    bool HandleEvent(const kivra::_event& event) override;
    //! On top again after the text editor: the picture downloads go on.
    void SwitchState() override;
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
    int GetAvatarIndex() const { return m_avatarIndex; }
    const char* GetAvatarId() const { return m_avatarId; }

    // The picker pages (avatar and country).
    int GetPage() const { return m_page; }
    int GetPageCount() const { return m_pageCount; }
    int GetScrollOffset() const { return m_scrollOffset; }
    int GetSelected() const { return m_selected; }
    int GetTarget() const { return m_target; }
    bool IsFlying() const { return m_flying; }
    bool IsPulsing() const { return m_pulsing; }
    bool IsDeleteMode() const { return m_deleteMode; }
    int GetAvatarCount() const { return static_cast<int>(m_avatarPictures.size()); }
    kivra::CGLImage* GetAvatarPicture(int i) const { return m_avatarPictures[static_cast<size_t>(i)]; }
    int GetDownloadIndex() const { return m_downloadIndex; }
    //! The grid's place of cell i at the current offset.
    void CellPlace(int i, int& x, int& y) const;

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
    //! The page's frames and its title (text title in font at (180, 35)); false without graphics.
    bool PaintPageTop(std::initializer_list<int> frames, int font, int title);
    void PaintMain();
    void PaintChangePwd();
    //! Copies "gcTime_<old>" to "gcTime_<new>" after a name change.
    void moveConditionsTime(const char* oldName);

    // Picker pages (KivraStateProfilePicker.cpp, KivraStateProfileAvatars.cpp).
    void openCountryPage();
    void setPickerLayout(bool avatars);
    void PageUp();
    void PageDown();
    void updatePicker();
    bool handlePickerEvent(const kivra::_event& event);
    bool handleReplaceEvent(const kivra::_event& event);
    //! Starts the fly of the cell under (x, y), if any.
    void chooseCell(int x, int y);
    void onCellReleased(int x, int y);
    void PaintPicker();
    void PaintCountryCells();
    void PaintAvatarCells();
    void PaintListAvatar(int i, int x, int y, int w, int h);
    void PaintReplace();
    bool isOwnAvatar(int i) const;
    //! List positions of the own avatars the replace page shows, in slot order.
    std::vector<int> replaceSlots() const;
    void onAvatarList();
    void onAvatarPicture(char* data, int length);
    //! Asks for the first missing picture, unless one is on its way or a retry is not yet due.
    void CheckAvatarList();
    void clearAvatarPictures();
    void uploadPhoto();
    void onPhotoPicked();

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

    // The picker.
    int m_gridX = 0;
    int m_gridY = 0;
    int m_visibleWidth = 0;
    int m_pageWidth = 0;
    int m_totalWidth = 0;
    int m_cellCount = 0;
    int m_cellSize = 0;
    int m_cellGap = 0;
    int m_cellsPerPage = 0;
    int m_pageCount = 0;
    int m_page = 0;
    int m_dotsX = 0;
    int m_dotsY = 0;
    int m_scrollOffset = 0;
    int m_prevOffset = 0;
    int m_scrollSpeed = 0;
    int m_stillFrames = 0;
    int m_lastTouchX = 0;
    bool m_dragging = false;
    bool m_moved = false;
    bool m_leftPressed = false;
    bool m_rightPressed = false;
    int m_selected = 0;
    int m_target = -1;
    bool m_flying = false;
    bool m_pulsing = false;
    float m_flyX = 0;
    float m_flyY = 0;
    float m_flyDistX = 0;
    float m_flyDistY = 0;
    float m_flyScale = 0;
    float m_baseScale = 1.0f;
    bool m_deleteMode = false;
    bool m_leaveDeleteMode = false;
    bool m_cellPressed = false;
    int m_holdFrames = 0;
    int m_pressX = 0;
    int m_pressY = 0;
    std::vector<kivra::CGLImage*> m_avatarPictures;
    int m_downloadIndex = -1;
    //! Clock time before which no picture download is asked again (after a time-out or a network
    //! error); 0 for none.
    uint32_t m_retryAt = 0;
    bool m_uploadPending = false;
    char m_selectedAvatarId[35] = {};
    int m_replaceTouchX = -1;
    int m_replaceTouchY = -1;
};
