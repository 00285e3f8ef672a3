// The login screen's pages: log in, registration, password reminder and the message page, their
// items, painting and touches, and the results of the account requests. The after-login chain and
// the conditions page are in KivraStateLoginChain.cpp.
//
// Each request is sent once the screen shows its wait and watches it: a request that fails at once
// (no service configured, no network) reports inside the send, and its message then replaces the
// wait instead of being hidden under it.
#include "NEW_STYLE_Game/KivraStateLogin.h"

#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "CKivraMessageBox.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KivraStateHandler.h"
#include "KivraUtil.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "NEW_STYLE_Game/KivraStateEdit.h"
#include "NEW_STYLE_Game/KivraSession.h"
#include "QVApi.h"
#include "StringManager.h"
#include "VantorLogin.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

// Describes one menu item: its id and string index, touch rect, font and spacing, title position
// with anchor and width, and a normal and a selected frame with their offsets. A frame of -1 means
// the item gets no pictures.
struct ItemSpec
{
    int id;
    int text;
    kivra::_TouchRect rect;
    int font, spacing;
    int titleX, titleY, anchor, width;
    int frame, frameX, frameY;
    int selFrame, selX, selY;
};

// The name and password fields have no pictures; their text is drawn by PaintLogin. The remember
// item uses frames 17 and 18 as its checkbox.
const ItemSpec kLoginItems[] = {
    {KivraStateLogin::kLoginId, 6, {174, 250, 163, 63}, 5, -1, 100, 31, 3, 100, 25, 0, 0, 26, 0, 0},
    {KivraStateLogin::kCreateAccountId, 15, {341, 249, 62, 65}, 3, 0, 31, -3, 33, 0, 27, -65, 0, 28, -65, 0},
    {KivraStateLogin::kForgetId, 7, {406, 249, 62, 65}, 3, 0, 31, -3, 33, 0, 29, 0, 0, 30, 0, 0},
    {KivraStateLogin::kRememberId, 46, {58, 210, 210, 25}, 3, -1, 30, 12, 6, 0, 17, 58, 210, 18, 53, 205},
    {KivraStateLogin::kUserNameId, 4, {58, 92, 366, 53}, 6, -1, 8, 5, 20, 0, -1, 0, 0, -1, 0, 0},
    {KivraStateLogin::kPasswordId, 5, {58, 149, 366, 53}, 6, -1, 8, 5, 20, 0, -1, 0, 0, -1, 0, 0},
};

const ItemSpec kRegisterItems[] = {
    {KivraStateLogin::kCreateId, 15, {406, 249, 62, 65}, 3, 0, 31, -3, 33, 0, 27, 0, 0, 28, 0, 0},
    {KivraStateLogin::kRegUserNameId, 10, {36, 98, 200, 48}, 6, -1, 8, 5, 20, 0, -1, 0, 0, -1, 0, 0},
    {KivraStateLogin::kRegEmailId, 11, {243, 98, 200, 48}, 6, -1, 8, 5, 20, 0, -1, 0, 0, -1, 0, 0},
    {KivraStateLogin::kRegPasswordId, 12, {35, 155, 200, 48}, 6, -1, 8, 5, 20, 0, -1, 0, 0, -1, 0, 0},
    {KivraStateLogin::kRegConfirmId, 13, {243, 155, 200, 48}, 6, -1, 8, 5, 20, 0, -1, 0, 0, -1, 0, 0},
    {KivraStateLogin::kEmailFlagId, 14, {35, 207, 300, 25}, 3, -1, 30, 12, 6, 0, 17, 35, 207, 18, 30, 202},
};

const ItemSpec kForgetItems[] = {
    {KivraStateLogin::kForgetUserNameId, 4, {55, 120, 366, 53}, 6, -1, 8, 5, 20, 0, -1, 0, 0, -1, 0, 0},
};

// Builds a new menu that the caller owns; the destructor deletes it. Each spec is added and then
// looked up by id to set its font and title. Pictures are set only when frame is 0 or more. N is
// taken from the array's length.
template <size_t N> KivraMenu* makeMenu(kivra::VantorObserver* observer, const ItemSpec (&specs)[N])
{
    KivraMenu* menu = new KivraMenu(0, 0);
    for (const ItemSpec& s : specs)
    {
        menu->AddMenuItem(observer, s.id, kivra::GetString(s.text, -1), s.rect);
        KivraMenuItem* item = menu->GetItemById(s.id);
        item->SetFont(s.font, s.spacing);
        item->SetTitlePos(s.titleX, s.titleY, s.anchor, s.width);
        if (s.frame >= 0)
        {
            item->SetPic(0, s.frame, s.frameX, s.frameY);
            item->SetSelPic(0, s.selFrame, s.selX, s.selY);
        }
    }
    return menu;
}

// Does nothing when the menu or the item is null, so it can be called before the page's menu
// exists.
void setCheckBox(KivraMenu* menu, int id, bool ticked)
{
    if (KivraMenuItem* item = menu ? menu->GetItemById(id) : nullptr)
        item->SetCheckBox(ticked);
}

//! One "*" per character of a password; passwords are never drawn or logged in the clear.
std::string masked(const char* password)
{
    return std::string(std::strlen(password), '*');
}

// Paints each frame full-screen at (0, 0) in the order given, later frames over earlier ones.
// Nothing is painted without sprite 0.
void paintFrames(KivraStateHandler* handler, std::initializer_list<int> frames)
{
    CKivraASprite* sprite = handler->GetASprite(0);
    if (!sprite)
        return;
    for (int frame : frames)
        sprite->PaintFrame(handler->GetGraphics(), frame, 0, 0, 0, 0, 0);
}

} // namespace

KivraStateLogin::KivraStateLogin(KivraStateHandler* handler) : KivraState(handler, true)
{
    EnableGo(false);
    SetSubState(ONLINE_LOGIN);
    if (!m_messageBox)
        m_messageBox = new CKivraMessageBox(nullptr, nullptr);
    m_timeStamp = 0;
    // The profile is read before deciding on auto-login, because both the saved name and the
    // remember flag come from it.
    LoadProfile();
    // A value of -1 means no request is being watched. UpdateAnimation and OnRequestSuccess both
    // test for it.
    m_requestTime = -1;
    // Auto-login needs the saved flag and a saved name. Otherwise the read password is wiped, so
    // it is never sent without the flag.
    if (m_bAutoLogin && m_userName[0])
    {
        startWatch();
        SetSubState(ONLINE_PROCESS);
        sendLogin();
    }
    else
        std::memset(m_password, 0, sizeof m_password);
    // The box starts ticked on every opening, whatever the saved flag was.
    SetRememberMe(true);
    // This yes/no menu serves the question asked after a successful registration.
    m_confirmMenu = CKivraMessageBox::GenerateConfirmMenu(this);
    makeProtocolMenu();
}

KivraStateLogin::~KivraStateLogin()
{
    // Menus that were never built are null, and deleting null does nothing.
    delete[] m_conditionText;
    delete[] m_conditionTime;
    delete m_protocolMenu;
    delete m_loginMenu;
    delete m_registerMenu;
    delete m_forgetMenu;
    delete m_confirmMenu;
    delete[] m_trophyList;
}

void KivraStateLogin::makeLoginMenu()
{
    m_loginMenu = makeMenu(this, kLoginItems);
}

void KivraStateLogin::makeRegisterMenu()
{
    m_registerMenu = makeMenu(this, kRegisterItems);
}

void KivraStateLogin::makeForgetMenu()
{
    m_forgetMenu = makeMenu(this, kForgetItems);
}

// Only the four pages have a menu; the wait and message pages get null.
KivraMenu* KivraStateLogin::GetPageMenu() const
{
    switch (m_subState)
    {
    case ONLINE_LOGIN:
        return m_loginMenu;
    case ONLINE_REGISTER:
        return m_registerMenu;
    case ONLINE_FORGET:
        return m_forgetMenu;
    case ONLINE_PROTOCOL:
        return m_protocolMenu;
    default:
        return nullptr;
    }
}

const char* KivraStateLogin::languageCode() const
{
    const int index = g_pKivraInstance ? g_pKivraInstance->GetLanguageIndex() : 0;
    // Without a game instance, or with an index outside 0 to 5, the first server language is used.
    return LANG_FOR_SERVER[index >= 0 && index < 6 ? index : 0];
}

void KivraStateLogin::startWatch()
{
    // Records the start time that UpdateAnimation compares against kRequestWatchMs.
    m_requestTime = kivra::QV_API_GET_TIME();
}

void KivraStateLogin::sendLogin()
{
    // Without a game instance, no push token and an empty device id are sent.
    m_gl_login->SendLogin(m_userName, m_password, m_timeStamp, 1, false,
                          g_pKivraInstance ? g_pKivraInstance->GetPushToken() : nullptr, languageCode(),
                          g_pKivraInstance ? g_pKivraInstance->GetDeviceId() : "");
}

void KivraStateLogin::SendCreate()
{
    // An empty country is filled with "US" before registering.
    if (!kvr_country[0])
        std::snprintf(kvr_country, sizeof kvr_country, "US");
    startWatch();
    SetSubState(ONLINE_PROCESS);
    // The registration page is recorded as the page to return to. A failure message then comes
    // back to it with the fields kept, so the player can correct them and retry.
    m_prevSubState = ONLINE_REGISTER;
    m_gl_user->sendRegister(m_userName, m_password, m_email, kvr_country, m_emailFlag ? 1 : 0,
                            g_pKivraInstance ? g_pKivraInstance->GetPushToken() : nullptr, languageCode(),
                            g_pKivraInstance ? g_pKivraInstance->GetDeviceId() : "");
}

void KivraStateLogin::SaveProfile()
{
    // The remember flag, and with it the password, is written only for an account the server
    // accepted while the box is ticked: a typed password never reaches the disk before its login
    // succeeded, and unticking the box takes a kept one off.
    const bool keep = m_bAutoLogin && m_accountAccepted && m_password[0];
    CKivra::SaveUserInfo(keep, m_userName, m_password, m_timeStamp);
}

void KivraStateLogin::LoadProfile()
{
    CKivra::ReadUserInfo(m_userName, sizeof m_userName, m_password, sizeof m_password, &m_timeStamp, &m_bAutoLogin);
    // SaveProfile writes the remember flag only for an accepted account. A profile with the flag,
    // a name and a password therefore counts as accepted again.
    m_accountAccepted = m_bAutoLogin && m_userName[0] && m_password[0];
}

void KivraStateLogin::SetRememberMe(bool remember)
{
    // The checkbox and the flag are set together so they always agree.
    setCheckBox(m_loginMenu, kRememberId, remember);
    m_bAutoLogin = remember;
}

void KivraStateLogin::SetEmailFlag(bool flag)
{
    // An unchanged flag returns early and leaves the checkbox alone.
    if (flag == m_emailFlag)
        return;
    m_emailFlag = flag;
    setCheckBox(m_registerMenu, kEmailFlagId, flag);
}

// The code is stored first because entering the message page builds its text from m_errorCode.
void KivraStateLogin::showError(int code)
{
    m_errorCode = code;
    SetSubState(ONLINE_MESSAGE);
}

// Setting the current state again changes nothing, so fields are not wiped. The state before the
// previous one is kept in before, so the message page can skip back over the wait page. The Go
// button is disabled on every change; only the forget page turns it on.
void KivraStateLogin::SetSubState(OnlineSubState state)
{
    if (state == m_subState)
        return;
    const OnlineSubState before = m_prevSubState;
    m_prevSubState = m_subState;
    m_subState = state;
    EnableGo(false);
    switch (state)
    {
    case ONLINE_LOGIN:
        // Returning from a message keeps what was typed. Any other entry builds the menu on first
        // use and clears the name and password.
        if (m_prevSubState == ONLINE_MESSAGE)
            break;
        if (!m_loginMenu)
            makeLoginMenu();
        std::memset(m_userName, 0, sizeof m_userName);
        std::memset(m_password, 0, sizeof m_password);
        break;
    case ONLINE_REGISTER:
        // Coming back from a message or a wait keeps the registration fields for another try.
        if (m_prevSubState == ONLINE_MESSAGE || m_prevSubState == ONLINE_PROCESS)
            break;
        if (!m_registerMenu)
            makeRegisterMenu();
        std::memset(m_userName, 0, sizeof m_userName);
        std::memset(m_password, 0, sizeof m_password);
        std::memset(m_passwordConfirm, 0, sizeof m_passwordConfirm);
        std::memset(m_email, 0, sizeof m_email);
        SetEmailFlag(false);
        break;
    case ONLINE_FORGET:
    {
        EnableGo(true);
        // Item 1 of the base menu becomes the send button for this page, with frames 84 and 85 and
        // string 42.
        KivraMenuItem* go = m_menu->GetItem(1);
        go->SetPic(0, 84, 0, 0);
        go->SetSelPic(0, 85, 0, 0);
        go->SetTitle(kivra::GetString(42, -1));
        if (!m_forgetMenu)
            makeForgetMenu();
        std::memset(m_userName, 0, sizeof m_userName);
        break;
    }
    case ONLINE_PROTOCOL:
        enterProtocol();
        break;
    case ONLINE_MESSAGE:
        m_messageBox->SetTitle(kivra::GetString(22, -1));
        m_messageBox->SetText(GetErrorString(m_errorCode));
        // For example, after registering and then failing: registration went to the wait, and the
        // wait goes to the message. before is REGISTER, so the message returns to registration,
        // and that entry keeps the fields.
        if (m_prevSubState == ONLINE_PROCESS)
            m_prevSubState = before;
        // The message always returns to a page the player can use.
        if (m_prevSubState == ONLINE_PROCESS || m_prevSubState == ONLINE_MESSAGE || m_prevSubState == 0)
            m_prevSubState = ONLINE_LOGIN;
        break;
    default:
        break;
    }
}

void KivraStateLogin::pushEdit(int title, char* buffer, bool password, unsigned maxLength)
{
    // Editing the name or password withdraws acceptance, so SaveProfile keeps no password until a
    // new login succeeds.
    if (buffer == m_userName || buffer == m_password)
        m_accountAccepted = false;
    // Names and passwords are limited to 15 characters and the email to 127.
    m_handler->PushKivraState(
        new KivraStateEdit(m_handler, kivra::GetString(title, -1), buffer, password, maxLength, false));
}

void KivraStateLogin::OnMenuItemClicked(int id)
{
    switch (id)
    {
    case kUserNameId:
    case kForgetUserNameId:
        return pushEdit(4, m_userName, false, 15);
    case kPasswordId:
        return pushEdit(5, m_password, true, 15);
    case kRegUserNameId:
        return pushEdit(10, m_userName, false, 15);
    case kRegEmailId:
        return pushEdit(11, m_email, false, 127);
    case kRegPasswordId:
        return pushEdit(12, m_password, true, 15);
    case kRegConfirmId:
        return pushEdit(13, m_passwordConfirm, true, 15);
    case kRememberId:
        // The change is saved at once, so unticking drops a kept password straight away.
        SetRememberMe(!m_bAutoLogin);
        return SaveProfile();
    case kEmailFlagId:
        // The email flag can only be ticked once an email is entered; with an empty email it is
        // forced off.
        return SetEmailFlag(m_email[0] ? !m_emailFlag : false);
    case kForgetId:
        return SetSubState(ONLINE_FORGET);
    case kCreateAccountId:
        // The conditions are fetched before registering. The state is assigned directly, bypassing
        // SetSubState, so no page setup runs, and the wait returns to login.
        startWatch();
        m_subState = ONLINE_PROCESS;
        m_prevSubState = ONLINE_LOGIN;
        m_gl_user->sendGetGeneralCondition(languageCode());
        return;
    case kLoginId:
        // Checks run in this order: empty name (46), empty password (47), then text the request
        // format does not allow.
        if (!m_userName[0])
            return showError(46);
        if (!m_password[0])
            return showError(47);
        if (!CheckRequestText(m_userName) || !CheckRequestText(m_password))
            return showError(kVerticalBarError);
        startWatch();
        SetSubState(ONLINE_PROCESS);
        return sendLogin();
    case kCreateId:
        // Checks run in this order: an empty name, unusable characters, an empty password or
        // confirmation, then a mismatch. For example, "abc" and "abd" get past the earlier checks
        // and stop at the comparison with 1000. The email is checked for being empty and then for
        // its form.
        if (!m_userName[0])
            return showError(46);
        if (!CheckInput(m_userName) || !CheckInput(m_password) || !CheckInput(m_passwordConfirm))
            return showError(1003);
        if (!m_password[0] || !m_passwordConfirm[0])
            return showError(1004);
        if (std::strcmp(m_password, m_passwordConfirm) != 0)
            return showError(1000);
        if (!m_email[0])
            return showError(54);
        if (!CheckEmail(m_email))
            return showError(55);
        return SendCreate();
    case kGoId:
        // Go acts only on the password reminder page.
        if (m_subState != ONLINE_FORGET)
            return;
        if (!m_userName[0])
            return showError(46);
        if (!CheckRequestText(m_userName))
            return showError(kVerticalBarError);
        startWatch();
        SetSubState(ONLINE_PROCESS);
        m_gl_user->sendRetrievalPassword(m_userName);
        return;
    case kAgreeId:
        return setAgreed(!m_agreed);
    case kAcceptId:
        // When the conditions have changed, accepting saves their time and goes on with the
        // attention request. Otherwise it opens registration.
        if (m_conditionChanged)
        {
            m_conditionChanged = false;
            m_prevSubState = ONLINE_LOGIN;
            m_subState = ONLINE_PROCESS;
            startWatch();
            saveConditionsTime();
            m_gl_user->sendGetAttention();
        }
        else
            SetSubState(ONLINE_REGISTER);
        return;
    case kBackId:
        if (m_subState == ONLINE_REGISTER || m_subState == ONLINE_FORGET)
            return SetSubState(ONLINE_LOGIN);
        // This assignment bypasses SetSubState, so leaving the conditions page keeps the login
        // fields.
        if (m_subState == ONLINE_PROTOCOL)
        {
            m_conditionChanged = false;
            m_subState = ONLINE_LOGIN;
            return;
        }
        // The wait is drawn before the base state handles leaving the screen.
        PaintLoading();
        return KivraState::OnMenuItemClicked(kBackId);
    case CKivraMessageBox::kYesId:
        // Yes and No only mean something for the question asked after registration; otherwise the
        // base state handles them.
        if (!m_askBindAfterRegister)
            break;
        m_subState = ONLINE_PROCESS;
        startWatch();
        m_askBindAfterRegister = false;
        // Yes logs in with the name and password just registered, which are still in their
        // buffers.
        return sendLogin();
    case CKivraMessageBox::kNoId:
        if (!m_askBindAfterRegister)
            break;
        SetSubState(ONLINE_LOGIN);
        m_askBindAfterRegister = false;
        return;
    default:
        break;
    }
    KivraState::OnMenuItemClicked(id);
}

bool KivraStateLogin::HandleEvent(const kivra::_event& event)
{
    switch (m_subState)
    {
    case ONLINE_LOGIN:
    case ONLINE_REGISTER:
    case ONLINE_FORGET:
        // The page's menu sees the event first; the base state gets it only when the menu does not
        // consume it.
        if (GetPageMenu() && GetPageMenu()->HandleEvent(event))
            return true;
        return KivraState::HandleEvent(event);
    case ONLINE_PROTOCOL:
        return handleProtocolEvent(event);
    case ONLINE_MESSAGE:
        // While the post-registration question is open, only its yes/no menu receives events.
        if (m_askBindAfterRegister)
            return m_confirmMenu->HandleEvent(event);
        // After a reminder, the first event of any kind clears the flag and is consumed. A press
        // leaves for login: setting the state to the reminder page first makes SetSubState treat
        // it as a normal entry, which clears the fields.
        if (m_reminderSent)
        {
            m_reminderSent = false;
            if (event.type == kivra::EVENT_PRESS)
            {
                m_subState = ONLINE_FORGET;
                SetSubState(ONLINE_LOGIN);
            }
            return true;
        }
        // Other messages close on release and go back to the recorded page.
        if (event.type != kivra::EVENT_RELEASE)
            return false;
        SetSubState(m_prevSubState);
        return true;
    default:
        return false;
    }
}

void KivraStateLogin::SwitchState()
{
    // Leaving the screen puts the checkbox in step with the flag, saves the profile from the login
    // page and stops the watch.
    SetRememberMe(m_bAutoLogin);
    if (m_subState == ONLINE_LOGIN)
        SaveProfile();
    m_requestTime = -1;
}

int KivraStateLogin::UpdateAnimation()
{
    // Only the current page's menu is updated. A true result from its Update returns 1 at once and
    // skips the rest of this frame's checks.
    for (KivraMenu* menu : {m_loginMenu, m_registerMenu, m_forgetMenu})
        if (menu && menu == GetPageMenu() && menu->Update())
            return 1;
    // Clearing the email also clears the email flag.
    if (m_subState == ONLINE_REGISTER && m_emailFlag && !m_email[0])
        SetEmailFlag(false);
    if (m_askBindAfterRegister && m_confirmMenu->Update())
        return 1;
    if (m_subState == ONLINE_PROTOCOL)
        updateProtocol();
    // Unsigned subtraction gives the elapsed time. The watch is stopped before reporting, so a
    // timeout is handled once.
    if (m_requestTime >= 0 && kivra::QV_API_GET_TIME() - static_cast<uint32_t>(m_requestTime) > kRequestWatchMs)
    {
        m_requestTime = -1;
        if (m_gl_login)
        {
            OnRequestTimeout(0);
            CancelRequest();
        }
    }
    return KivraState::UpdateAnimation();
}

void KivraStateLogin::paintPage(int page)
{
    switch (page)
    {
    case ONLINE_LOGIN:
        return PaintLogin();
    case ONLINE_REGISTER:
        return PaintRegister();
    case ONLINE_FORGET:
        return PaintForget();
    case ONLINE_PROTOCOL:
        return PaintProtocol();
    default:
        break;
    }
}

void KivraStateLogin::Paint()
{
    switch (m_subState)
    {
    case ONLINE_PROCESS:
        // The wait and the message both paint over the page they came from.
        paintPage(m_prevSubState);
        PaintLoading();
        return;
    case ONLINE_MESSAGE:
        paintPage(m_prevSubState);
        m_messageBox->Repaint(m_handler);
        if (m_askBindAfterRegister)
            m_confirmMenu->Repaint(m_handler);
        return;
    default:
        paintPage(m_subState);
        return;
    }
}

void KivraStateLogin::PaintLogin()
{
    paintFrames(m_handler, {0, 14, 31, 108});
    if (m_loginMenu)
    {
        CKivraFont* font = m_handler->GetFont(3);
        kivra::CKivraGraphics* g = m_handler->GetGraphics();
        const kivra::_TouchRect& user = m_loginMenu->GetItemById(kUserNameId)->GetRect();
        const kivra::_TouchRect& password = m_loginMenu->GetItemById(kPasswordId)->GetRect();
        if (font && g)
        {
            // Text is placed 15 px below the field's middle. For example, a rect at y 92 with
            // height 53 puts it at 92 + 26 + 15 = 133.
            font->DrawString(g, m_userName, user.x + 10, user.y + user.height / 2 + 15, 2);
            font->DrawString(g, masked(m_password).c_str(), password.x + 10, password.y + password.height / 2 + 15, 2);
        }
        m_loginMenu->Repaint(m_handler);
    }
    KivraState::Paint();
}

void KivraStateLogin::PaintRegister()
{
    paintFrames(m_handler, {0, 14, 31, 15});
    if (m_registerMenu)
    {
        CKivraFont* font = m_handler->GetFont(3);
        kivra::CKivraGraphics* g = m_handler->GetGraphics();
        const std::string password = masked(m_password);
        const std::string confirm = masked(m_passwordConfirm);
        const struct
        {
            int id;
            const char* text;
        } fields[] = {{kRegUserNameId, m_userName},
                      {kRegEmailId, m_email},
                      {kRegPasswordId, password.c_str()},
                      {kRegConfirmId, confirm.c_str()}};
        for (const auto& f : fields)
        {
            const kivra::_TouchRect& r = m_registerMenu->GetItemById(f.id)->GetRect();
            if (font && g)
                font->DrawString(g, f.text, r.x + 10, r.y + r.height / 2 + 11, 6, r.width - 10);
        }
        m_registerMenu->Repaint(m_handler);
    }
    KivraState::Paint();
}

void KivraStateLogin::PaintForget()
{
    paintFrames(m_handler, {0, 14, 31});
    if (m_forgetMenu)
    {
        const kivra::_TouchRect& r = m_forgetMenu->GetItemById(kForgetUserNameId)->GetRect();
        CKivraFont* font = m_handler->GetFont(3);
        kivra::CKivraGraphics* g = m_handler->GetGraphics();
        if (CKivraASprite* sprite = m_handler->GetASprite(0))
            sprite->PaintFrame(g, 83, r.x, r.y + 25, 0, 0, 0);
        if (font && g)
        {
            font->DrawString(g, m_userName, r.x + 10, r.y + r.height / 2 + 14, 2);
            const char* hint = kivra::GetString(8, -1);
            // The hint is laid out to the field's width and drawn 10 px below it.
            font->InitPage(hint, r.width);
            font->DrawPage(g, hint, r.x, r.y + r.height + 10, 4, 0);
        }
        m_forgetMenu->Repaint(m_handler);
    }
    KivraState::Paint();
}

void KivraStateLogin::OnRequestFailure(int function, int code)
{
    // Keep-alive and logout failures show no message. A failed login also ends the session, and
    // its wrong-password code is mapped to a login-specific error.
    if (function != kKeepAliveFunction && function != 17)
    {
        if (function == 15)
            KivraSession::End();
        MarkLoggedOut();
        m_requestTime = -1;
        m_errorCode = function == 15 && code == kWrongPasswordCode ? kWrongLoginPasswordError : code;
        SetSubState(ONLINE_MESSAGE);
        kivra::QV_DEBUG_OUT("[KivraStateLogin] OnRequestFailure: %d\n", code);
    }
    static const struct
    {
        int function;
        const char* line;
    } kLines[] = {{11, "[KivraStateLogin] Register failed!!!\n"},
                  {15, "[KivraStateLogin] Login failed!!!\n"},
                  {52, "[KivraStateLogin] Retrieval passowrd failed!\n"},
                  {67, "[KivraStateLogin] Get reputation failed!\n"},
                  {70, "[KivraStateLogin] Get user avatar failed!\n"},
                  {73, "[KivraStateLogin] Get friend count failed!\n"},
                  {74, "[KivraStateLogin] Get message count failed!\n"},
                  {81, "[KivraStateLogin] Get user info failed!\n"},
                  {98, "[KivraStateLogin] Get general condition failed!\n"},
                  {99, "[KivraStateLogin] Get attention failed!\n"}};
    // The functions in the table only log a line; anything else falls to the logout case or the
    // base state.
    for (const auto& l : kLines)
        if (l.function == function)
        {
            kivra::QV_DEBUG_OUT(l.line);
            return;
        }
    if (function == 17)
    {
        kivra::QV_DEBUG_OUT("[KivraStateLogin] Logout failed!!!\n");
        // A failed logout still returns to the login page.
        SetSubState(ONLINE_LOGIN);
        return;
    }
    KivraState::OnRequestFailure(function, code);
}

void KivraStateLogin::OnRequestSuccess(int function, char* data, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateLogin] OnRequestSuccess, fun_id = %d\n", function);
    if (function == kKeepAliveFunction)
        return;
    // A reply that arrives after the watch expired is dropped.
    if (m_requestTime < 0)
    {
        kivra::QV_DEBUG_OUT("[KivraStateLogin] OnRequestSuccess, fun_id = %d, but already time out!", function);
        return;
    }
    switch (function)
    {
    case 11:
    {
        m_messageBox->SetTitle(kivra::GetString(241, -1));
        m_messageBox->SetText(kivra::GetString(205, -1));
        m_messageBox->SetButtonType(1);
        // The state is set directly so the message returns to registration, and the yes/no
        // question about logging in is raised.
        m_subState = ONLINE_MESSAGE;
        m_prevSubState = ONLINE_REGISTER;
        m_askBindAfterRegister = true;
        m_requestTime = -1;
        saveConditionsTime();
        return;
    }
    case 17:
        kivra::QV_DEBUG_OUT("[KivraStateLogin] Logout OK!!!\n");
        SetSubState(ONLINE_LOGIN);
        return;
    case 52:
        kivra::QV_DEBUG_OUT("[KivraStateLogin] Retrieval passowrd OK!\n");
        m_messageBox->SetTitle(kivra::GetString(241, -1));
        m_messageBox->SetText(kivra::GetString(186, -1));
        m_prevSubState = ONLINE_FORGET;
        m_subState = ONLINE_MESSAGE;
        // This flag makes the next event take the player back to login.
        m_reminderSent = true;
        m_requestTime = -1;
        return;
    case 15:
        return onLoggedIn(data, length);
    case 98:
        return onConditions(data, length);
    case 99:
        kivra::QV_DEBUG_OUT("[KivraStateLogin] Get attention OK!\n");
        // After login, each success sends the next request: attention, then friend count, then
        // message count, then the trophy list.
        m_gl_userFriend->sendGetUserFriendsCount();
        return;
    case 73:
        kivra::QV_DEBUG_OUT("[KivraStateLogin] Get friend count OK!\n");
        m_gl_message->SendGetMessageCount(-1, 1);
        return;
    case 74:
        kivra::QV_DEBUG_OUT("[KivraStateLogin] Get message count OK!\n");
        m_gl_user->sendGetGameTrophyList(-1);
        return;
    case 86:
        return onTrophyList(data, length);
    case 85:
        kivra::QV_DEBUG_OUT("[KivraStateLogin] Upload trophy list OK!\n");
        // Once the trophy list is uploaded, the user's info is requested.
        m_gl_user->sendGetUserInfo(nullptr);
        return;
    case 81:
        return onUserInfo();
    case 101:
        return onAvatar(data, length);
    case 88:
        return onAdvertisement(data, length);
    default:
        KivraState::OnRequestSuccess(function, data, length);
    }
}
