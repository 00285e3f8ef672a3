/*
 * Runs the profile screen's main page and password page. The constructor copies the user's current
 * details into editable buffers and builds the two menus. OnMenuItemClicked moves between
 * sub-states, and HandleEvent, UpdateAnimation and Paint each dispatch on m_subState. Saving from
 * the main page first passes CheckProfile, then chains requests: the name change (if the name
 * differs), then user info, then the avatar, and finally sendGetUserInfo. OnRequestSuccess starts
 * each step from the reply of the one before. SUB_WAIT and SUB_MESSAGE keep the page underneath in
 * m_prevSubState, so Paint can draw it below the spinner or the message box.
 */
#include "NEW_STYLE_Game/KivraStateProfile.h"

#include "CGLImage.h"
#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "CKivraMessageBox.h"
#include "Chat/VantorChat.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KivraStateHandler.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "NEW_STYLE_Game/KivraStateEdit.h"
#include "NEW_STYLE_Game/KivraSession.h"
#include "QVApi.h"
#include "StringManager.h"
#include "VantorUser.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace
{

//! Failures after which a picture download is asked again later.
const int kNetworkErrorCode = -2;
const int kTimeoutCode = 41;

//! Copies from (null reads as empty) into to, cut to fit.
template <size_t N> void copyText(char (&to)[N], const char* from)
{
    // Copying stops after N-1 characters, so the terminator always fits. For example, N = 16 and a
    // 20-character source give its first 15 characters and then 0; a null source gives an empty
    // string.
    size_t i = 0;
    for (; from && from[i] && i + 1 < N; ++i)
        to[i] = from[i];
    to[i] = 0;
}

} // namespace

KivraStateProfile::KivraStateProfile(KivraStateHandler* handler) : KivraState(handler, true)
{
    // Edits go into these copies, and m_gl_user changes only when a request succeeds. m_avatarId
    // and m_selectedAvatarId both start as the current avatar, so the picker opens on it.
    copyText(m_email, m_gl_user->getEmail());
    copyText(m_newUserName, m_gl_user->getUserName());
    copyText(m_avatarId, m_gl_user->getAvatarId());
    copyText(m_selectedAvatarId, m_gl_user->getAvatarId());
    m_countryIndex = CountryToIndex(m_gl_user->getCountry());

    // The group value shifts the button frames: each of the five buttons uses frame 137+group, and
    // 142+group when selected.
    const int group = KvrPictureGroup();
    m_mainMenu = new KivraMenu(0, 0);
    const struct
    {
        int id;
        kivra::_TouchRect rect;
    } buttons[] = {{kAvatarId, {144, 80, 79, 26}},
                   {kCountryId, {382, 80, 79, 26}},
                   {kUserNameId, {382, 139, 79, 26}},
                   {kPasswordId, {382, 173, 79, 26}},
                   {kEmailId, {382, 207, 79, 26}}};
    for (const auto& button : buttons)
    {
        m_mainMenu->AddMenuItem(this, button.id, nullptr, button.rect);
        KivraMenuItem* item = m_mainMenu->GetItemById(button.id);
        item->SetPic(0, 137 + group, button.rect.x, button.rect.y);
        // The selected picture is drawn 7 pixels up and to the left; for the avatar button at
        // (144, 80) it is drawn at (137, 73).
        item->SetSelPic(0, 142 + group, button.rect.x - 7, button.rect.y - 7);
        item->SetFont(5, -1);
    }
    // A checkbox for the e-mail flag; SetEmailFlag keeps its picture in step with m_emailFlag.
    m_mainMenu->AddMenuItem(this, kEmailFlagId, kivra::GetString(14, -1), {120, 250, 280, 32});
    KivraMenuItem* box = m_mainMenu->GetItemById(kEmailFlagId);
    box->SetFont(3, -1);
    box->SetTitlePos(30, 13, 6, 250);
    box->SetPic(0, 17, 120, 250);
    box->SetSelPic(0, 18, 115, 245);

    m_passwordMenu = new KivraMenu(0, 0);
    const struct
    {
        int id;
        int text;
        kivra::_TouchRect rect;
    } fields[] = {{kOldPasswordId, 48, {56, 74, 368, 54}},
                  {kNewPasswordId, 49, {56, 130, 368, 54}},
                  {kConfirmPasswordId, 50, {56, 186, 368, 54}}};
    for (const auto& field : fields)
    {
        m_passwordMenu->AddMenuItem(this, field.id, kivra::GetString(field.text, -1), field.rect);
        KivraMenuItem* item = m_passwordMenu->GetItemById(field.id);
        item->SetFont(6, -1);
        item->SetTitlePos(8, 5, 20, 0);
        // The field picture is placed 22 pixels below the rectangle's top; for the old-password
        // field at y 74 it is drawn at y 96.
        item->SetPic(0, 83, field.rect.x, field.rect.y + 22);
    }
    m_passwordMenu->AddMenuItem(this, kChangePasswordId, kivra::GetString(51, -1), {368, 277, 113, 38});
    KivraMenuItem* change = m_passwordMenu->GetItemById(kChangePasswordId);
    change->SetPic(0, 99, 368, 277);
    change->SetSelPic(0, 100, 368, 277);
    change->SetFont(5, -1);

    // This menu handles events and updates only while the state is SUB_CONFIRM; its Yes and No
    // buttons come back through OnMenuItemClicked.
    m_confirmMenu = CKivraMessageBox::GenerateConfirmMenu(this);
    SetEmailFlag(m_gl_user->getEmailFlag() != 0);
    // The main page's Back and Go buttons carry no title. Opening the password page gives Back a
    // title, and leaving that page clears it again.
    m_menu->GetItemById(kBackId)->SetTitle("");
    m_menu->GetItemById(kGoId)->SetTitle("");
    EnableGo(true);
    // A message box already present is kept; one is created only when none exists.
    if (!m_messageBox)
        m_messageBox = new CKivraMessageBox(nullptr, nullptr);
}

KivraStateProfile::~KivraStateProfile()
{
    // Frees the three menus and the downloaded avatar pictures; m_messageBox is not deleted here.
    delete m_passwordMenu;
    delete m_mainMenu;
    delete m_confirmMenu;
    clearAvatarPictures();
}

void KivraStateProfile::SwitchState()
{
    // CheckAvatarList sends nothing while a request is running, so this only restarts a download
    // that had stalled.
    CheckAvatarList();
}

void KivraStateProfile::SetEmailFlag(bool flag)
{
    // The box's picture is set every time, so that it always shows the flag.
    m_emailFlag = flag;
    m_mainMenu->GetItemById(kEmailFlagId)->SetCheckBox(flag);
}

void KivraStateProfile::showMessage(int title, const char* text, int returnTo)
{
    // Every message has a single button. returnTo goes into m_prevSubState, which HandleEvent
    // restores on release and which Paint draws beneath the box.
    m_messageBox->SetTitle(kivra::GetString(title, -1));
    m_messageBox->SetText(text);
    m_messageBox->SetButtonType(0);
    m_prevSubState = returnTo;
    m_subState = SUB_MESSAGE;
}

void KivraStateProfile::pushEdit(int title, char* buffer, bool password, unsigned maxLength)
{
    // The editor writes straight into buffer, so maxLength must leave room for the terminator.
    // Callers pass sizeof buffer - 1, for example 15 for the 16-byte user name.
    m_handler->PushKivraState(
        new KivraStateEdit(m_handler, kivra::GetString(title, -1), buffer, password, maxLength, false));
}

bool KivraStateProfile::CheckProfile()
{
    int code = 0;
    // The checks run in order and only the first failure is reported: an empty name gives 46 even
    // when the e-mail is empty too. The message returns to the current sub-state.
    if (!*m_newUserName)
        code = 46;
    else if (!*m_email)
        code = 54;
    else if (!CheckEmail(m_email))
        code = 55;
    else if (!CheckInput(m_newUserName))
        code = 1003;
    if (code == 0)
        return true;
    showMessage(22, GetErrorString(code), m_subState);
    return false;
}

bool KivraStateProfile::SendChangeUsername()
{
    // Returns false for an unchanged name, so the caller moves straight to the user-info step. The
    // request carries the stored name and password along with the new name.
    if (std::strcmp(m_newUserName, m_gl_user->getUserName()) == 0)
        return false;
    m_gl_user->sendChangeUserName(m_gl_user->getUserName(), m_gl_user->getPassword(), m_newUserName);
    return true;
}

bool KivraStateProfile::SendChangeUserInfo()
{
    const char* country = IndexToCountry(m_countryIndex);
    // Returns false when the e-mail, flag and country all match the stored values. The stored flag
    // is an int and is compared as a bool.
    if (std::strcmp(m_email, m_gl_user->getEmail()) == 0 && m_emailFlag == (m_gl_user->getEmailFlag() != 0) &&
        std::strcmp(country, m_gl_user->getCountry()) == 0)
        return false;
    m_gl_user->sendUpdateUserInfo(m_email, m_emailFlag ? 1 : 0, country, nullptr, nullptr, -1, nullptr);
    return true;
}

bool KivraStateProfile::SendChangeAvatar()
{
    // m_avatarIndex is below 0 until an avatar from the list has been chosen. Ids are compared
    // without regard to case, as in onAvatarList.
    if (m_avatarIndex < 0 || strcasecmp(m_avatarId, m_gl_user->getAvatarId()) == 0)
        return false;
    m_gl_user->sendUploadUserPhoto(m_avatarId);
    return true;
}

void KivraStateProfile::sendNextAfter(int function)
{
    // After the name step (14), the user-info step is tried; after user info (82), only the avatar
    // step remains. Any step with nothing to send falls through, ending at sendGetUserInfo, whose
    // reply (81) closes the screen. For example, if only the country changed: the name step sends
    // nothing, so user info is sent; its reply calls sendNextAfter(82); the avatar is unchanged,
    // so sendGetUserInfo follows.
    if (function == 14 && SendChangeUserInfo())
        return;
    if (!SendChangeAvatar())
        m_gl_user->sendGetUserInfo(nullptr);
}

void KivraStateProfile::moveConditionsTime(const char* oldName)
{
    // Both names go through the file-name check of the local files.
    char from[64], to[64];
    // snprintf returns the length the text would have had, so a result of 64 or more means it was
    // cut. In that case nothing is moved rather than using a shortened name. "gcTime_" takes 7
    // characters, so the 15-character names always fit.
    if (std::snprintf(from, sizeof from, "gcTime_%s", oldName) >= static_cast<int>(sizeof from) ||
        std::snprintf(to, sizeof to, "gcTime_%s", m_newUserName) >= static_cast<int>(sizeof to))
        return;
    char* data = nullptr;
    int length = 0;
    // Without a file under the old name there is nothing to move.
    if (!LoadFileFromLocal(from, data, length))
        return;
    SaveFileToLocal(to, data, length);
    // The old name's file keeps only its first byte.
    SaveFileToLocal(from, data, length > 0 ? 1 : 0);
    // The loaded bytes are released with delete[] only after both writes have used them.
    delete[] data;
}

void KivraStateProfile::checkAndChangePassword()
{
    const char* stored = m_gl_user->getPassword();
    int code = 0;
    const char* text = nullptr;
    // The checks run in order: the old password is empty; it differs from the stored one (this
    // case uses string 142 instead of an error code); the new password is empty; any of the three
    // fails CheckInput; the new password and its confirmation differ.
    if (!*m_oldPassword)
        code = 1001;
    else if (std::strcmp(m_oldPassword, stored) != 0)
        text = kivra::GetString(142, -1);
    else if (!*m_newPassword)
        code = 1002;
    else if (!CheckInput(m_oldPassword) || !CheckInput(m_newPassword) || !CheckInput(m_passwordConfirm))
        code = 1003;
    else if (std::strcmp(m_newPassword, m_passwordConfirm) != 0)
        code = 1000;
    if (code != 0 || text)
        return showMessage(22, text ? text : GetErrorString(code), SUB_PASSWORD);
    if (std::strcmp(m_oldPassword, m_newPassword) == 0)
    {
        // Nothing to change: the success message without a request.
        showMessage(241, kivra::GetString(191, -1), SUB_PASSWORD);
        m_passwordChanged = true;
        return;
    }
    // The reply (50) is handled in OnRequestSuccess, which stores the new password and shows the
    // success message.
    m_prevSubState = SUB_PASSWORD;
    m_subState = SUB_WAIT;
    m_gl_user->sendChangePassword(m_gl_user->getUserName(), m_oldPassword, m_newPassword, m_passwordConfirm);
}

void KivraStateProfile::OnMenuItemClicked(int id)
{
    switch (id)
    {
    case kGoId:
        // On the country page, m_selected is itself the country index.
        if (m_subState == SUB_COUNTRY)
        {
            m_countryIndex = m_selected;
            m_subState = SUB_MAIN;
            return;
        }
        if (m_subState == SUB_AVATAR)
        {
            // Picker cell 0 is the photo-library cell, so the list index is m_selected - 1; for
            // example, cell 3 gives avatar 2. The choice stays local until the main page is saved.
            m_avatarIndex = m_selected - 1;
            copyText(m_avatarId, m_selectedAvatarId);
            m_subState = SUB_MAIN;
            return;
        }
        // Saving is possible only from the main page and only after its checks pass.
        if (m_subState != SUB_MAIN || !CheckProfile())
            return;
        m_prevSubState = SUB_MAIN;
        m_subState = SUB_WAIT;
        // Cleared before the chain starts, so that reply 81 logs in to chat again only after a
        // name change in this save.
        m_userNameChanged = false;
        // With the name unchanged, the chain goes on as though the name step had finished.
        if (!SendChangeUsername())
            sendNextAfter(14);
        return;
    case kBackId:
        if (m_subState == SUB_COUNTRY || m_subState == SUB_AVATAR)
        {
            m_subState = SUB_MAIN;
            return;
        }
        if (m_subState == SUB_PASSWORD)
        {
            EnableGo(true);
            m_menu->GetItemById(kBackId)->SetTitle("");
            m_subState = SUB_MAIN;
            return;
        }
        // Back on any other page closes the screen without sending anything.
        m_handler->PopKivraState(true);
        return;
    case kUserNameId:
        return pushEdit(44, m_newUserName, false, sizeof m_newUserName - 1);
    case kEmailId:
        return pushEdit(43, m_email, false, sizeof m_email - 1);
    case kPasswordId:
        // The password fields are emptied each time the page opens. Go is turned off because the
        // page has its own change button.
        m_oldPassword[0] = m_newPassword[0] = m_passwordConfirm[0] = 0;
        EnableGo(false);
        m_menu->GetItemById(kBackId)->SetTitle(kivra::GetString(0, -1));
        m_subState = SUB_PASSWORD;
        return;
    case kOldPasswordId:
        return pushEdit(48, m_oldPassword, true, sizeof m_oldPassword - 1);
    case kNewPasswordId:
        return pushEdit(49, m_newPassword, true, sizeof m_newPassword - 1);
    case kConfirmPasswordId:
        return pushEdit(50, m_passwordConfirm, true, sizeof m_passwordConfirm - 1);
    case kChangePasswordId:
        return checkAndChangePassword();
    case kEmailFlagId:
        // The flag can be turned on only while an e-mail address is filled in; with an empty
        // address it stays off.
        return SetEmailFlag(*m_email ? !m_emailFlag : false);
    case kAvatarId:
        // The list's reply (103) reaches onAvatarList, which opens the avatar page.
        m_gl_user->sendGetAvatarList();
        m_prevSubState = SUB_MAIN;
        m_subState = SUB_WAIT;
        return;
    case kCountryId:
        return openCountryPage();
    case CKivraMessageBox::kYesId:
        // Yes answers one of two questions: replacing an avatar because there are too many own
        // ones (isAvatarChanged is still set), or deleting the avatar in cell m_target.
        if (isAvatarChanged)
        {
            // Too many own avatars: one goes first, on the replace page.
            isAvatarChanged = false;
            m_replaceTouchX = m_replaceTouchY = -1;
            m_subState = SUB_REPLACE;
            return;
        }
        // m_target is a cell index, so the avatar is m_target - 1. With m_uploadPending false, the
        // delete reply (102) fetches the list again.
        if (m_target > 0)
            m_gl_user->sendDelCustomAvatar(m_gl_user->getUserAvatarId(m_target - 1));
        m_prevSubState = SUB_AVATAR;
        m_target = -1;
        m_subState = SUB_WAIT;
        return;
    case CKivraMessageBox::kNoId:
        // No drops the picked photo and returns to the avatar page unchanged.
        isAvatarChanged = false;
        m_target = -1;
        m_subState = SUB_AVATAR;
        return;
    default:
        KivraState::OnMenuItemClicked(id);
    }
}

void KivraStateProfile::OnRequestSuccess(int function, char* data, int length)
{
    switch (function)
    {
    case 14:
    {
        kivra::QV_DEBUG_OUT("[KivraStateProfile] Change username OK!\n");
        // The saved account takes the new name and loses its time stamp.
        CKivra::SaveUserInfo(m_bAutoLogin, m_newUserName, m_gl_user->getPassword(), 0);
        KivraSession::Begin(m_newUserName, m_gl_user->getPassword());
        // The buffer is the same size as m_newUserName, so both names are copied and cut in the
        // same way.
        char oldName[16];
        copyText(oldName, m_gl_user->getUserName());
        moveConditionsTime(oldName);
        // Tells the final reply (81) that the chat account must be logged in again.
        m_userNameChanged = true;
        return sendNextAfter(14);
    }
    case 82:
        kivra::QV_DEBUG_OUT("[KivraStateProfile] Change user info OK!\n");
        return sendNextAfter(82);
    case 71:
        // Reply 71 answers both a photo upload and an avatar change; m_uploadPending tells them
        // apart. After an upload, the list is fetched again so the new avatar appears in it.
        if (m_uploadPending)
        {
            kivra::QV_DEBUG_OUT("[KivraStateProfile] Upload avatar OK!\n");
            m_uploadPending = false;
            m_gl_user->sendGetAvatarList();
            return;
        }
        kivra::QV_DEBUG_OUT("[KivraStateProfile] Change avatar OK!\n");
        // The shared avatar picture is replaced with the local copy of the chosen avatar. Reading
        // the user info then ends the save chain.
        delete g_pAvatarImage;
        g_pAvatarImage = LoadPicFromLocal(m_avatarId);
        m_gl_user->avatarId = m_avatarId;
        m_gl_user->sendGetUserInfo(nullptr);
        return;
    case 50:
        kivra::QV_DEBUG_OUT("[KivraStateProfile] Change password OK!\n");
        // The new password goes to the user, the saved account and the session before the message
        // appears. m_passwordChanged makes the message's release go back to the main page.
        m_gl_user->setPassword(m_newPassword);
        CKivra::SaveUserInfo(m_bAutoLogin, m_gl_user->getUserName(), m_newPassword, 0);
        KivraSession::Begin(m_gl_user->getUserName(), m_newPassword);
        showMessage(241, kivra::GetString(191, -1), SUB_PASSWORD);
        m_passwordChanged = true;
        return;
    case 101:
        return onAvatarPicture(data, length);
    case 102:
        kivra::QV_DEBUG_OUT("[KivraStateProfile] Delete avatar data OK!\n");
        // When the delete made room for a photo on the replace page, the photo is uploaded now;
        // otherwise the list is fetched again.
        if (m_uploadPending)
            uploadPhoto();
        else
            m_gl_user->sendGetAvatarList();
        return;
    case 103:
        return onAvatarList();
    case 81:
        kivra::QV_DEBUG_OUT("[KivraStateProfile] Reget user info OK!\n");
        // This is the end of the save chain: the screen closes at once unless the name changed.
        if (!m_userNameChanged)
        {
            m_handler->PopKivraState(true);
            return;
        }
        // The chat account follows the new name: out and in again; the connection closes the screen.
        m_gl_chat->Logout();
        m_gl_chat->Login(m_gl_user->getUserName(), m_gl_user->getPassword());
        return;
    default:
        KivraState::OnRequestSuccess(function, data, length);
    }
}

void KivraStateProfile::OnChatConnected()
{
    kivra::QV_DEBUG_OUT("[KivraStateProfile] Relogin chat server OK!\n");
    m_handler->PopKivraState(true);
}

void KivraStateProfile::OnRequestFailure(int function, int code)
{
    // Keep-alive and picture-download failures show no message; any other failure replaces the
    // spinner with the error text. Releasing that message returns to m_prevSubState.
    if (function != kKeepAliveFunction && function != 101)
    {
        kivra::QV_DEBUG_OUT("[KivraStateProfile] OnRequestFailure.\n");
        m_messageBox->SetTitle(kivra::GetString(22, -1));
        m_messageBox->SetText(GetErrorString(code));
        m_messageBox->SetButtonType(0);
        m_subState = SUB_MESSAGE;
    }
    // A failed picture download: a server error gives the empty picture; after a time-out or a
    // network error the same picture is asked again, but not before a pause.
    const bool downloading = m_downloadIndex >= 0 && (function == 101 || function == 0);
    if (downloading && (code == kNetworkErrorCode || code == kTimeoutCode))
        m_retryAt = kivra::QV_API_GET_TIME() + kDownloadRetryMs;
    else if (downloading && function == 101 && !m_avatarPictures[static_cast<size_t>(m_downloadIndex)])
        m_avatarPictures[static_cast<size_t>(m_downloadIndex)] = new kivra::CGLImage();
    if (downloading)
        m_downloadIndex = -1;
    // Any failure cancels a pending photo upload.
    m_uploadPending = false;
    switch (function)
    {
    case 14:
        kivra::QV_DEBUG_OUT("[KivraStateProfile] Change username failed!\n");
        break;
    case 50:
        kivra::QV_DEBUG_OUT("[KivraStateProfile] Change password failed!\n");
        break;
    case 71:
        kivra::QV_DEBUG_OUT("[KivraStateProfile] Change avatar failed!\n");
        break;
    case 82:
        kivra::QV_DEBUG_OUT("[KivraStateProfile] Change user info failed!\n");
        break;
    case 101:
        break;
    default:
        KivraState::OnRequestFailure(function, code);
    }
    // Asks for the next missing picture, unless a retry time is pending.
    CheckAvatarList();
}

bool KivraStateProfile::HandleEvent(const kivra::_event& event)
{
    switch (m_subState)
    {
    case SUB_MAIN:
        // The page's own menu sees the event first, then the base state handles it.
        m_mainMenu->HandleEvent(event);
        return KivraState::HandleEvent(event);
    case SUB_PASSWORD:
        m_passwordMenu->HandleEvent(event);
        return KivraState::HandleEvent(event);
    case SUB_AVATAR:
    case SUB_COUNTRY:
        return handlePickerEvent(event);
    case SUB_REPLACE:
        return handleReplaceEvent(event);
    case SUB_CONFIRM:
        return m_confirmMenu->HandleEvent(event);
    case SUB_MESSAGE:
        // On release after a password change, the screen goes back to the main page with Go turned
        // on. With a picked photo still pending, the photo is uploaded. Otherwise the page
        // underneath comes back.
        if (event.type == kivra::EVENT_RELEASE)
        {
            if (m_passwordChanged)
            {
                m_passwordChanged = false;
                EnableGo(true);
                m_subState = SUB_MAIN;
            }
            else if (isAvatarChanged)
                uploadPhoto();
            else
                m_subState = m_prevSubState;
        }
        return true;
    default:
        return true; // waiting, and the pages still to come
    }
}

int KivraStateProfile::UpdateAnimation()
{
    // Clearing the e-mail turns the flag off on the next frame.
    if (m_subState == SUB_MAIN && !*m_email)
        SetEmailFlag(false);
    if (m_subState == SUB_AVATAR || m_subState == SUB_COUNTRY)
        updatePicker();
    // The photo-library callback only sets the global flag; the check happens here, on the avatar
    // page. onPhotoPicked leaves SUB_AVATAR, so it runs once per pick.
    if (m_subState == SUB_AVATAR && isAvatarChanged)
        onPhotoPicked();
    // A pending retry is attempted on each frame until its time comes.
    if (m_retryAt != 0)
        CheckAvatarList();
    if (m_subState == SUB_CONFIRM)
        m_confirmMenu->Update();
    // Both menus are updated on every frame, whichever page is showing.
    m_mainMenu->Update();
    m_passwordMenu->Update();
    return KivraState::UpdateAnimation();
}

void KivraStateProfile::Paint()
{
    // Draws one page by sub-state. The wait and message states draw m_prevSubState beneath their
    // own layer.
    const auto page = [this](int sub)
    {
        if (sub == SUB_MAIN)
            PaintMain();
        else if (sub == SUB_PASSWORD)
            PaintChangePwd();
        else if (sub == SUB_AVATAR || sub == SUB_COUNTRY)
            PaintPicker();
    };
    switch (m_subState)
    {
    case SUB_MAIN:
    case SUB_PASSWORD:
    case SUB_AVATAR:
    case SUB_COUNTRY:
        return page(m_subState);
    case SUB_CONFIRM:
        // A delete question is shown over the picker, behind the veil.
        PaintPicker();
        if (PaintVeil())
        {
            m_messageBox->Repaint(m_handler);
            m_confirmMenu->Repaint(m_handler);
        }
        return;
    case SUB_REPLACE:
        return PaintReplace();
    case SUB_WAIT:
        page(m_prevSubState);
        return PaintLoading();
    case SUB_MESSAGE:
        page(m_prevSubState);
        m_messageBox->Repaint(m_handler);
        return;
    default:
        return;
    }
}

bool KivraStateProfile::PaintPageTop(std::initializer_list<int> frames, int font, int title)
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    if (!g || !sprite)
        return false;
    // The frames are painted in the given order at (0, 0).
    for (int frame : frames)
        sprite->PaintFrame(g, frame, 0, 0, 0, 0, 0);
    if (CKivraFont* titleFont = m_handler->GetFont(font))
        titleFont->DrawString(g, kivra::GetString(title, -1), 180, 35, 6);
    return true;
}

void KivraStateProfile::PaintMain()
{
    if (!PaintPageTop({0, 2}, 1, 135))
        return;
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    // Shows the avatar chosen from the list while its index is valid, and otherwise the shared
    // avatar picture.
    kivra::CGLImage* avatar = m_avatarIndex >= 0 && m_avatarIndex < static_cast<int>(m_avatarPictures.size())
                                  ? m_avatarPictures[static_cast<size_t>(m_avatarIndex)]
                                  : g_pAvatarImage;
    KivraState::PaintAvatar(avatar, 23, 28, 92, 92);
    if (CKivraASprite* flags = m_handler->GetASprite(1))
    {
        // The flag frame is the country index, scaled by 0.5 across and 26/53 down around (320,
        // 80).
        g->BeginScale(0.5f, 26.0f / 53.0f, 320, 80);
        flags->PaintFrame(g, m_countryIndex, 320, 80, 0, 0, 0);
        g->EndScale();
    }
    // Four row backgrounds, 34 pixels apart, one behind each text row.
    for (int y : {135, 169, 203, 237})
        sprite->PaintFrame(g, 94, 0, y, 0, 0, 0);
    if (CKivraFont* font = m_handler->GetFont(6))
    {
        font->DrawString(g, kivra::GetString(44, -1), 23, 154, 6);
        font->DrawString(g, kivra::GetString(45, -1), 23, 188, 6);
        font->DrawString(g, kivra::GetString(43, -1), 23, 222, 6);
        // The password is shown as one star per character, never as text.
        char stars[16] = {};
        // The star count is capped at 15, so the terminator stays; a 20-character password shows
        // 15 stars.
        std::memset(stars, '*',
                    std::strlen(m_gl_user->getPassword()) < sizeof stars ? std::strlen(m_gl_user->getPassword())
                                                                         : sizeof stars - 1);
        font->DrawString(g, stars, 120, 188, 6, 255);
        font->DrawString(g, m_email, 120, 222, 6, 255);
    }
    if (CKivraFont* font = m_handler->GetFont(0))
        font->DrawString(g, m_newUserName, 120, 154, 6, 255);
    m_mainMenu->Repaint(m_handler);
    KivraState::Paint();
}

void KivraStateProfile::PaintChangePwd()
{
    if (!PaintPageTop({0, 2}, 2, 47))
        return;
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    m_passwordMenu->Repaint(m_handler);
    if (CKivraFont* font = m_handler->GetFont(3))
    {
        const struct
        {
            int id;
            const char* text;
        } fields[] = {
            {kOldPasswordId, m_oldPassword}, {kNewPasswordId, m_newPassword}, {kConfirmPasswordId, m_passwordConfirm}};
        for (const auto& field : fields)
        {
            // Each star text is placed inside its field's rectangle at (x + 10, y + height / 2 +
            // 12); the old-password rectangle (56, 74, 368, 54) gives (66, 113).
            const kivra::_TouchRect rect = m_passwordMenu->GetItemById(field.id)->GetRect();
            char stars[16] = {};
            // pushEdit limits these buffers to 15 characters, so the stars and the terminator fit
            // in 16 bytes.
            std::memset(stars, '*', std::strlen(field.text));
            font->DrawString(g, stars, rect.x + 10, rect.y + rect.height / 2 + 12, 2);
        }
    }
    KivraState::Paint();
}
