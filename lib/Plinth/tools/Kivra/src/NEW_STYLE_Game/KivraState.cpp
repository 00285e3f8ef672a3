/*
 * Base of the client screens: it builds each screen's back and go buttons and shares one set of
 * network components (login, messages, user, friends, chat) among all screens. The first screen
 * constructed makes the components and the last one destroyed frees them. Each new screen
 * registers itself as their observer, and the handlers here count keep-alive failures toward the
 * disconnect overlay, raise the chat invitation overlay and forward room traffic to the chat
 * screen. UpdateAnimation drives the components once per call, the paint helpers draw veils,
 * panels, the loading animation and avatars, and the file helpers keep names inside the Documents
 * folder and lower-case them.
 */
#include "NEW_STYLE_Game/KivraState.h"

#include "CGLImage.h"
#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "CKivraMessageBox.h"
#include "Chat/VantorChat.h"
#include "KivraBase64.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KvrPaths.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateChatInvitation.h"
#include "NEW_STYLE_Game/KivraStateDisconnect.h"
#include "QVApi.h"
#include "StringManager.h"
#include "VantorLogin.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <cstdio>
#include <cstring>

// One set of components serves every screen: the first KivraState constructed makes them and the
// last one destroyed deletes them, counted by m_instanceCount.
kivra::VantorLogin* KivraState::m_gl_login = nullptr;
kivra::VantorMessage* KivraState::m_gl_message = nullptr;
kivra::VantorUser* KivraState::m_gl_user = nullptr;
kivra::VantorUserFriend* KivraState::m_gl_userFriend = nullptr;
kivra::VantorChat* KivraState::m_gl_chat = nullptr;
int KivraState::m_instanceCount = 0;
// Shared by all screens and reset by each constructor, so the loading and avatar animations
// restart with every new screen.
int KivraState::m_frameCount = 0;
// Counted failures across all screens; a successful keep-alive reply resets it to zero.
int KivraState::m_iKeepFailedCount = 0;
bool KivraState::m_bLoginFromOtherPlace = false;
bool KivraState::m_bAutoLogin = false;

namespace
{

// Sprite frames of the back and go buttons; the pressed look uses the next frame of each.
const int kBackFrame = 8;
const int kGoFrame = 10;
const int kNetworkError = -2;
const int kTimeoutError = 41;

struct ErrorText
{
    int code;
    int text;
};
// Maps server error codes to string-table texts; GetErrorString scans it in order and takes the
// first match.
const ErrorText kErrorTexts[] = {{41, 137},   {46, 138},   {47, 139},   {48, 141},   {49, 142},   {54, 184},
                                 {55, 18},    {60, 144},   {62, 145},   {63, 146},   {65, 147},   {67, 176},
                                 {69, 185},   {70, 207},   {93, 217},   {97, 17},    {1000, 149}, {1001, 154},
                                 {1002, 155}, {1003, 190}, {1004, 140}, {1005, 244}, {1006, 245}, {1007, 246}};
const int kUnknownErrorText = 136;

// IndexToCountry and CountryToIndex number these from 1, so index 19 is "FR".
const char* const kCountries[] = {"US", "AR", "AU", "AT", "BE", "BW", "BR", "BG", "CF", "CM", "CA", "CL", "CO", "HR",
                                  "CZ", "DK", "DO", "FI", "FR", "EC", "EG", "SV", "EE", "DE", "GR", "GT", "GN", "HN",
                                  "HK", "HU", "IN", "ID", "IE", "IT", "CI", "JM", "JP", "JO", "KE", "LV", "LI", "LT",
                                  "LU", "MO", "MK", "MG", "MY", "ML", "MT", "MU", "MX", "MD", "ME", "NL", "NZ", "NI",
                                  "NE", "NO", "PA", "PY", "PE", "PH", "PL", "PT", "PR", "RO", "RU", "AS", "SN", "SG",
                                  "ZA", "ES", "SI", "SE", "CH", "TW", "TH", "TR", "AE", "GB", "UY", "VG", "VE"};
const int kCountryCount = sizeof kCountries / sizeof kCountries[0];

//! The Documents path of the lower-cased name; false for a name that may not name a file there.
bool LocalPath(const char* name, char (&path)[512])
{
    // The allowed characters exclude '/' and ".." is refused, so the path stays inside the
    // Documents folder.
    if (!KivraState::IsSafeFileName(name))
        return false;
    char lower[256];
    if (std::strlen(name) >= sizeof lower)
        return false;
    // Names are lower-cased first, so "Game-5.png" and "game-5.png" name the same file for both
    // loading and saving.
    kivra::VantorChat::ToLower(name, lower);
    KvrGetSaveFilePath(path, lower);
    return true;
}

//! The shared login component, with the logged-in flag within the client's reach.
class ClientLogin : public kivra::VantorLogin
{
public:
    // Exposes SetLoggedIn to KivraState::MarkLoggedOut, which casts m_gl_login to this type; the
    // constructor makes m_gl_login only as a ClientLogin, so the cast holds.
    void MarkLoggedOut() { SetLoggedIn(false); }
};

} // namespace

KivraState::KivraState(KivraStateHandler* handler, bool cancelRequests) : m_handler(handler)
{
    handler->GetGraphics();
    CKivraASprite* sprite = handler->GetASprite(0);
    // Without the sprite the button sizes are zero, but both buttons are still added.
    const int16_t backWidth = static_cast<int16_t>(sprite ? sprite->GetFrameWidth(kBackFrame) : 0);
    const int16_t backHeight = static_cast<int16_t>(sprite ? sprite->GetFrameHeight(kBackFrame) : 0);
    const int16_t goWidth = static_cast<int16_t>(sprite ? sprite->GetFrameWidth(kGoFrame) : 0);
    const int16_t goHeight = static_cast<int16_t>(sprite ? sprite->GetFrameHeight(kGoFrame) : 0);

    m_menu = new KivraMenu(0, 0);
    // The back button is item 0 and go is item 1; EnableGo and OnMenuItemClicked rely on this
    // order.
    m_menu->AddMenuItem(this, kBackId, kivra::GetString(0, -1), {12, 251, backWidth, backHeight});
    KivraMenuItem* back = m_menu->GetItem(0);
    back->SetPic(0, kBackFrame, 0, 0);
    back->SetSelPic(0, kBackFrame + 1, 0, 0);
    back->SetFont(3, -1);
    back->SetTitlePos(backWidth, 0, 24, 0);
    m_menu->AddMenuItem(this, kGoId, kivra::GetString(3, -1), {406, 251, goWidth, goHeight});
    KivraMenuItem* go = m_menu->GetItem(1);
    go->SetPic(0, kGoFrame, 0, 0);
    go->SetSelPic(0, kGoFrame + 1, 0, 0);
    go->SetFont(3, -1);
    go->SetTitlePos(goWidth / 2, -3, 33, 0);

    if (m_instanceCount == 0)
    {
        m_gl_login = new ClientLogin();
        m_gl_message = new kivra::VantorMessage();
        m_gl_user = new kivra::VantorUser();
        m_gl_userFriend = new kivra::VantorUserFriend();
        m_gl_chat = new kivra::VantorChat();
    }
    // Cancels the message, user and friend requests in flight before this screen starts observing.
    if (cancelRequests)
        CancelRequest();
    // The chat's observers are single fields, so the newest screen takes over chat events.
    RegisterOnlineObject();
    ++m_instanceCount;
    m_frameCount = 0;
}

KivraState::~KivraState()
{
    delete m_menu;
    delete m_messageBox;
    // Only the last screen deleted frees the components; the chat logs out before it is deleted.
    if (--m_instanceCount > 0)
        return;
    delete m_gl_message;
    delete m_gl_login;
    delete m_gl_user;
    delete m_gl_userFriend;
    if (m_gl_chat)
        m_gl_chat->Logout();
    delete m_gl_chat;
    m_gl_message = nullptr;
    m_gl_login = nullptr;
    m_gl_user = nullptr;
    m_gl_userFriend = nullptr;
    m_gl_chat = nullptr;
}

void KivraState::OnMenuItemClicked(int id)
{
    if (id == kBackId)
        m_handler->PopKivraState(true);
}

void KivraState::OnNetworkError()
{
    // Network errors carry function 0, so only their code makes them count as failures.
    OnRequestFailure(0, kNetworkError);
}

void KivraState::OnRequestTimeout(int function)
{
    OnRequestFailure(function, kTimeoutError);
}

void KivraState::OnRequestSuccess(int function, char*, int)
{
    if (function == kKeepAliveFunction)
        m_iKeepFailedCount = 0;
}

void KivraState::OnRequestFailure(int function, int code)
{
    // Once the count reaches the limit no further failure counts, so the disconnect overlay is
    // raised once; the login screen never counts failures.
    if (m_iKeepFailedCount >= kMaxKeepAliveFailures || State() == STATE_LOGIN)
        return;
    // Only network errors and keep-alive failures count; other request failures leave the count as
    // it is.
    if (code != kNetworkError && function != kKeepAliveFunction)
        return;
    ++m_iKeepFailedCount;
    kivra::QV_DEBUG_OUT("[KivraState] Keep Alive Failed Count----------- %d\n", m_iKeepFailedCount);
    if (m_iKeepFailedCount < kMaxKeepAliveFailures || !g_pKivraInstance)
        return;
    // An edit screen on top is popped without switching, and the disconnect overlay is given the
    // screen beneath it as the one it covers.
    KivraState* top = m_handler->GetCurState();
    if (top && top->State() == STATE_EDIT)
    {
        m_handler->PopKivraState(false);
        top = m_handler->GetCurState();
    }
    g_pKivraInstance->SetDisconnectState(new KivraStateDisconnect(m_handler, top));
}

void KivraState::OnChatDisconnect(int)
{
    // A stream conflict means the account was logged in elsewhere; the flag records it.
    if (m_gl_chat && m_gl_chat->m_client && m_gl_chat->m_client->streamError() == gloox::StreamErrorConflict)
        m_bLoginFromOtherPlace = true;
    // Setting the count one below the limit makes this failure reach it, so a chat disconnect
    // raises the disconnect overlay at once.
    m_iKeepFailedCount = kMaxKeepAliveFailures - 1;
    OnRequestFailure(kKeepAliveFunction, 0);
}

void KivraState::OnChatRoomInvitation(const char* room, const char* invitor, const char* reason, const char*,
                                      const char* invitorName)
{
    char name[128] = {};
    // The display name wins; otherwise the part of the invitor address before '@' is used, so
    // "player7@chat" shows as "player7", cut to 127 characters.
    if (invitorName && *invitorName)
        std::snprintf(name, sizeof name, "%s", invitorName);
    else if (invitor)
    {
        const char* at = std::strchr(invitor, '@');
        const size_t length = at ? static_cast<size_t>(at - invitor) : std::strlen(invitor);
        std::snprintf(name, sizeof name, "%.*s", static_cast<int>(length < sizeof name ? length : sizeof name - 1),
                      invitor);
    }
    // The room's password is not logged.
    kivra::QV_DEBUG_OUT("[KivraState] Receive Chat Room Invitation!\n");
    kivra::QV_DEBUG_OUT("[KivraState] Room    : %s\n", room ? room : "");
    kivra::QV_DEBUG_OUT("[KivraState] Invitor : %s\n", name);
    kivra::QV_DEBUG_OUT("[KivraState] Reason  : %s\n", reason ? reason : "");

    KivraState* top = m_handler->GetCurState();
    // Invitations are ignored with no client open or on the login screen.
    if (!g_pKivraInstance || (top && top->State() == STATE_LOGIN))
        return;
    if (top && top->State() == STATE_EDIT)
        m_handler->PopKivraState(false);
    KivraStateChatInvitation* overlay = g_pKivraInstance->GetChatInvitationState();
    // One overlay collects every invitation: it is made on the first one and stored on the root,
    // and later invitations are pushed into it.
    if (!overlay)
    {
        overlay = new KivraStateChatInvitation(m_handler, this);
        g_pKivraInstance->SetChatInvitationState(overlay);
        // Registers this screen again after making the overlay, so the components report to this
        // screen.
        RegisterOnlineObject();
    }
    overlay->PushInvitation(room, name, reason, invitor);
}

void KivraState::OnChatRoomMessage(const char* room, const char* sender, const char* text)
{
    KivraState* chat = g_pKivraInstance ? g_pKivraInstance->GetChatState() : nullptr;
    // Forwards room traffic to the chat screen; the check keeps the chat screen from forwarding to
    // itself.
    if (chat && chat != this)
        chat->OnChatRoomMessage(room, sender, text);
}

void KivraState::OnChatRoomPresence(const char* room, const char* participant, int state)
{
    KivraState* chat = g_pKivraInstance ? g_pKivraInstance->GetChatState() : nullptr;
    if (chat && chat != this)
        chat->OnChatRoomPresence(room, participant, state);
}

bool KivraState::HandleEvent(const kivra::_event& event)
{
    return m_menu->HandleEvent(event);
}

void KivraState::Paint()
{
    m_menu->Repaint(m_handler);
}

int KivraState::UpdateAnimation()
{
    // The components are made together, so checking one suffices; each is updated once per call.
    if (m_gl_login)
    {
        m_gl_login->Update();
        m_gl_message->Update();
        m_gl_userFriend->Update();
        m_gl_user->Update();
        m_gl_chat->Update();
    }
    ++m_frameCount;
    return m_menu->Update();
}

bool KivraState::BeginTintedOverlay(kivra::CKivraGraphics*& g, CKivraASprite*& sprite)
{
    g = m_handler->GetGraphics();
    sprite = m_handler->GetASprite(0);
    if (!g || !sprite)
        return false;
    // Restarts 2D drawing at 320 by 480 with tint on; callers must clear m_isTint when done, as
    // PaintVeil and PaintLoading do.
    g->EndDraw2D();
    g->BeginDraw2D(320, 480);
    g->m_isTint = 1;
    return true;
}

bool KivraState::PaintVeil()
{
    kivra::CKivraGraphics* g = nullptr;
    CKivraASprite* sprite = nullptr;
    if (!BeginTintedOverlay(g, sprite))
        return false;
    // Paints background frame 0 tinted with this colour over what is already drawn.
    g->m_color = 0x80000000u;
    sprite->PaintFrame(g, 0, 0, 0, 0, 0, 0);
    g->m_isTint = 0;
    return true;
}

bool KivraState::PaintPanel(std::initializer_list<int> frames, int font, int title, int x, int y)
{
    // Returns false without drawing when graphics or sprite is missing; after the veil both are
    // known to exist.
    if (!PaintVeil())
        return false;
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    // Frames are painted in list order, so later frames lie on top.
    for (int frame : frames)
        sprite->PaintFrame(g, frame, 0, 0, 0, 0, 0);
    if (CKivraFont* titleFont = m_handler->GetFont(font))
        titleFont->DrawString(g, kivra::GetString(title, -1), x, y, 3);
    return true;
}

void KivraState::PaintVoteCounts()
{
    CKivraFont* font = m_handler->GetFont(6);
    if (!font || !m_gl_user)
        return;
    const struct
    {
        int count;
        int x;
    } lines[] = {{m_gl_user->getUserGoodReputationCount(), 182}, {m_gl_user->getUserBadReputationCount(), 298}};
    for (const auto& line : lines)
    {
        char text[128];
        // Text 170 goes with exactly one vote and 171 with any other count, so 1 uses 170 while 0
        // or 5 use 171.
        std::snprintf(text, sizeof text, "%d %s", line.count, kivra::GetString(line.count == 1 ? 170 : 171, -1));
        font->DrawString(m_handler->GetGraphics(), text, line.x, 220, 3);
    }
}

void KivraState::PaintLoading()
{
    kivra::CKivraGraphics* g = nullptr;
    CKivraASprite* sprite = nullptr;
    if (!BeginTintedOverlay(g, sprite))
        return;
    const struct
    {
        unsigned colour;
        int frame;
    } layers[] = {{0x88F08008u, 195},
                  {0x99F08008u, 196 + m_frameCount % 12},
                  {0xCCF08008u, 196 + (m_frameCount + 1) % 12},
                  {0xFFF08008u, 196 + (m_frameCount + 2) % 12}};
    for (const auto& layer : layers)
    {
        g->m_color = layer.colour;
        sprite->PaintFrame(g, layer.frame, 0, 0, 0, 0, 0);
    }
    g->m_isTint = 0;
}

void KivraState::PaintAvatar(kivra::CGLImage* image, int x, int y, int w, int h)
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    if (!g)
        return;
    // Scaling applies only when both w and h are positive, relative to the 64 by 64 picture: w = h
    // = 32 draws at half size.
    const bool scaled = w > 0 && h > 0;
    if (scaled)
        g->BeginScale(w / 64.0f, h / 64.0f, x, y);
    CKivraASprite* sprite = m_handler->GetASprite(0);
    // A null image shows the eight-frame animation 232 … 239; an empty image, as LoadPicFromLocal
    // and PictureFromReply return, shows frame 224.
    if (!image)
    {
        if (sprite)
            sprite->PaintFrame(g, 232 + m_frameCount % 8, x, y, 0, 0, 0);
    }
    else if (image->IsNull())
    {
        if (sprite)
            sprite->PaintFrame(g, 224, x, y, 0, 0, 0);
    }
    else
        g->DrawRegion(image, 0, 0, 64, 64, 1, x, y, 0);
    if (scaled)
        g->EndScale();
}

void KivraState::CancelRequest()
{
    // Login and chat have nothing cancelled here.
    if (m_gl_message)
        m_gl_message->Cancel();
    if (m_gl_user)
        m_gl_user->Cancel();
    if (m_gl_userFriend)
        m_gl_userFriend->Cancel();
}

void KivraState::MarkLoggedOut()
{
    if (m_gl_login)
        static_cast<ClientLogin*>(m_gl_login)->MarkLoggedOut();
}

void KivraState::RegisterOnlineObject()
{
    // All five components exist together with m_gl_login, so only it is checked.
    if (!m_gl_login)
        return;
    m_gl_login->RegisterObserver(this);
    m_gl_message->RegisterObserver(this);
    m_gl_userFriend->RegisterObserver(this);
    m_gl_user->RegisterObserver(this);
    m_gl_chat->m_observer = this;
    m_gl_chat->m_roomObserver = this;
}

void KivraState::EnableGo(bool enable)
{
    // Item 1 is the go button the constructor added.
    if (KivraMenuItem* go = m_menu->GetItem(1))
        go->SetVisible(enable);
}

const char* KivraState::GetErrorString(int code)
{
    for (const ErrorText& e : kErrorTexts)
        if (e.code == code)
            return kivra::GetString(e.text, -1);
    // Codes not in the table, the network error -2 among them, get text 136; 41 gives text 137.
    return kivra::GetString(kUnknownErrorText, -1);
}

bool KivraState::CheckInput(const char* text)
{
    // Allows only ASCII letters, digits and '_'; null and empty text pass.
    for (const char* c = text; c && *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == '_'))
            return false;
    return true;
}

bool KivraState::CheckEmail(const char* text)
{
    // Null passes; otherwise the text may hold neither a space nor '|'.
    return !text || (!std::strchr(text, ' ') && CheckRequestText(text));
}

bool KivraState::CheckRequestText(const char* text)
{
    // '|' is the character that splits reply fields, as FromGameIconReply reads them; null passes.
    return !text || !std::strchr(text, '|');
}

const char* KivraState::IndexToCountry(int index)
{
    // Indexes are 1-based: 1 gives "US", and 0 or anything past the list gives an empty code.
    return index >= 1 && index <= kCountryCount ? kCountries[index - 1] : "";
}

int KivraState::CountryToIndex(const char* code)
{
    for (int i = 0; code && i < kCountryCount; ++i)
        if (std::strcmp(kCountries[i], code) == 0)
            return i + 1;
    // Unknown or null codes give 1, the index of "US"; "FR" gives 19.
    return 1;
}

bool KivraState::IsSafeFileName(const char* name)
{
    // A name containing ".." is refused outright, even inside "a..b".
    if (!name || !*name || std::strstr(name, ".."))
        return false;
    for (const char* c = name; *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == '_' ||
              *c == '@' || *c == '.' || *c == '-'))
            return false;
    return true;
}

bool KivraState::LoadFileFromLocal(const char* name, char*& data, int& length)
{
    char path[512];
    const int handle = LocalPath(name, path) ? kivra::QV_API_FILE_OPEN(path, "rb+") : 0;
    if (handle == 0)
    {
        kivra::QV_DEBUG_OUT("LoadFile(), Error creating file %s \n", name ? name : "");
        return false;
    }
    const long size = kivra::QV_API_FILE_GET_LENGTH(handle);
    // The bound keeps size + 1 within int, so the terminating byte and the length both fit.
    if (size < 0 || size > 0x7FFFFFFF - 1)
    {
        kivra::QV_API_FILE_CLOSE(handle);
        return false;
    }
    // One extra byte holds a terminating zero after the bytes actually read; the caller frees data
    // with delete[], and data is untouched when this returns false.
    data = new char[static_cast<size_t>(size) + 1];
    length = static_cast<int>(kivra::QV_API_FILE_READ(data, 1, static_cast<size_t>(size), handle));
    data[length] = 0;
    kivra::QV_API_FILE_CLOSE(handle);
    return true;
}

bool KivraState::SaveFileToLocal(const char* name, const char* data, int length)
{
    if (!data || length <= 0)
    {
        kivra::QV_DEBUG_OUT("[KivraState]SaveFile(), Error data!\n");
        return false;
    }
    char path[512];
    const int handle = LocalPath(name, path) ? kivra::QV_API_FILE_OPEN(path, "wb+") : 0;
    if (handle == 0)
    {
        kivra::QV_DEBUG_OUT("[KivraState]SaveFile(), Error creating file %s \n", name ? name : "");
        return false;
    }
    // True only when every byte was written; the file was emptied on open whatever the result.
    const bool written =
        kivra::QV_API_FILE_WRITE(data, 1, static_cast<size_t>(length), handle) == static_cast<size_t>(length);
    kivra::QV_API_FILE_CLOSE(handle);
    return written;
}

bool KivraState::SavePicToLocal(const char* name, const char* data, int length)
{
    if (!name)
    {
        kivra::QV_DEBUG_OUT("[KivraState] Save pic failed, for invalid data!\n");
        return false;
    }
    char file[256];
    // With ".png" added the name must stay under 256 bytes, so names over 251 characters are
    // refused rather than cut.
    if (std::snprintf(file, sizeof file, "%s.png", name) >= static_cast<int>(sizeof file))
        return false;
    return SaveFileToLocal(file, data, length);
}

kivra::CGLImage* KivraState::LoadPicFromLocal(const char* name)
{
    // No name gives an empty picture rather than null, which PaintAvatar shows as frame 224; a
    // missing or unreadable file gives null.
    if (!name || !*name)
        return new kivra::CGLImage();
    char file[256];
    if (std::snprintf(file, sizeof file, "%s.png", name) >= static_cast<int>(sizeof file))
        return nullptr;
    char* data = nullptr;
    int length = 0;
    if (!LoadFileFromLocal(file, data, length))
        return nullptr;
    kivra::CGLImage* image = new kivra::CGLImage(data, length);
    delete[] data;
    return image;
}

kivra::CGLImage* KivraState::PictureFromReply(const char* reply, int length, const char* avatarId)
{
    kivra::CGLImage* picture = nullptr;
    if (reply && length > 1)
    {
        unsigned char* bytes = nullptr;
        int size = 0;
        // The reply's first character is skipped and the rest decoded; a reply of one character or
        // less decodes nothing.
        base64_decode(reply + 1, length - 1, bytes, size);
        if (bytes && size > 0)
        {
            picture = new kivra::CGLImage(reinterpret_cast<char*>(bytes), size);
            // The avatar id names the file only through the file-name check (SavePicToLocal).
            SavePicToLocal(avatarId, reinterpret_cast<char*>(bytes), size);
        }
        delete[] bytes;
    }
    // Never null: when nothing decodes the result is an empty picture and nothing is saved.
    return picture ? picture : new kivra::CGLImage();
}
