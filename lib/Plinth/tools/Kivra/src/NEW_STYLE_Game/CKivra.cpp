#include "NEW_STYLE_Game/CKivra.h"

#include "CGLImage.h"
#include "CIPhoneSocket.h"
#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphicsGL.h"
#include "CKivraResFile.h"
#include "CKivraResourceManager.h"
#include "CKivraTouchpad.h"
#include "KivraMenu.h"
#include "KivraUtil.h"
#include "NEW_STYLE_Game/KivraStateChatInvitation.h"
#include "NEW_STYLE_Game/KivraStateDisconnect.h"
#include "NEW_STYLE_Game/KivraStateLogin.h"
#include "QVApi.h"
#include "KvrLanguage.h"
#include "KvrPaths.h"
#include "StringManager.h"

#include "host/PhotoLibrary.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <ctime>

CKivra* g_pKivraInstance = nullptr;
kivra::CGLImage* g_pAvatarImage = nullptr;

namespace
{

//! Character spacing of "font1" … "font14".
const int kFontCharSpacing[CKivra::kFonts] = {-2, 0, 0, 0, 0, 0, 0, -4, 0, 0, 0, -3, 0, 0};
//! The pixel size of the face "font1" … "font14" were drawn at in "kvr_font.pak", at which the
//! characters their sheets lack (names in any script) are drawn from the system's faces.
const int kFontPixelSizes[CKivra::kFonts] = {12, 14, 16, 12, 20, 11, 13, 24, 15, 10, 22, 17, 9, 16};

//! Presses and releases kept for the frames at most: four whole taps between two frames.
const size_t kMaxUnseenTouches = 8;

} // namespace

CKivra::CKivra(void* application, void* window, void* view, int languageIndex, char* pushToken, bool hasLeaderboard)
    : m_renderer(this), m_application(application), m_window(window), m_view(view),
      m_languageIndex(languageIndex >= 0 && languageIndex <= 5 ? languageIndex : 0), m_pushToken(pushToken),
      m_hasLeaderboard(hasLeaderboard ? 1 : 0)
{
    g_pKivraInstance = this;
    g_kvrWindow = window;
    KvrSetLanguageIndex(m_languageIndex);
    kivra::CKivraImageCache::SetCurrent(&m_imageCache);
    kivra::CIPhoneSocket::Startup();
    setStatusBarOrientation();
    DisplayIndicator(window, true);
    checkLocal();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

CKivra::~CKivra()
{
    delete g_pAvatarImage;
    g_pAvatarImage = nullptr;
    delete m_advertisement.picture;
    delete m_resFile;
    delete m_resourceManager;
    kivra::CKivraResourceManager::SetCurrent(nullptr);
    delete m_display;
    delete m_graphics;
    for (CKivraFont*& font : m_fonts)
        delete font;
    delete m_stringManager;
    kivra::StringManager::SetCurrent(nullptr);
    delete m_touchpad;
    for (CKivraASprite*& sprite : m_sprites)
        delete sprite;
    // Every screen once, popped ones included; the last one deleted takes the components down.
    m_count = 0;
    for (KivraState*& state : m_states)
    {
        KivraState* s = state;
        state = nullptr;
        deleteScreen(s);
    }
    for (KivraState* s : m_displaced)
        deleteScreen(s);
    m_displaced.clear();
    // Deleting the invitation overlay clears the pointer itself.
    delete m_chatInvitation;
    delete m_disconnect;
    m_disconnect = nullptr;
    kivra::CIPhoneSocket::Clearup();
    resetStatusBarOrientation();
    m_imageCache.Clear();
    kivra::CKivraImageCache::SetCurrent(nullptr);
    KvrSetLanguageIndex(0);
    g_kvrWindow = nullptr;
    if (g_pKivraInstance == this)
        g_pKivraInstance = nullptr;
}

void CKivra::SetOrientation(int landscapeRight)
{
    kvrSetOrientation(landscapeRight);
}

int CKivra::GetOrientation() const
{
    return kvr_isLandscapeRight ? 1 : 0;
}

void CKivra::handleTouch(float x, float y, bool down)
{
    m_touchX = x;
    m_touchY = y;
    m_touchDown = down ? 1 : 0;
    const bool lastDown = m_unseenTouches.empty() ? m_sampledDown : m_unseenTouches.back().down;
    if (down == lastDown)
        return; // a move: the next frame without an unseen change samples the latest touch
    if (m_unseenTouches.size() < kMaxUnseenTouches)
        m_unseenTouches.push_back({x, y, down});
    else
        m_unseenTouches.pop_back(); // no room: the last two taps merge into one, none left half
}

CKivra::TouchSample CKivra::nextTouchSample()
{
    TouchSample sample = {m_touchX, m_touchY, m_touchDown != 0};
    if (!m_unseenTouches.empty())
    {
        sample = m_unseenTouches.front();
        m_unseenTouches.pop_front();
    }
    m_sampledDown = sample.down;
    return sample;
}

bool CKivra::IsReadingTap() const
{
    if (!m_unseenTouches.empty() || m_sampledDown)
        return true;
    // A menu clicks an item at the latest a few frames after its press has shown for kPressFrames.
    return m_touchpad && m_touchpad->GetCounter() - m_touchpad->GetPressCounter() <= KivraMenu::kPressFrames + 3;
}

int CKivra::Update()
{
    if (!m_graphics)
        Initialize();

    kivra::_event event = {};
    const TouchSample touch = nextTouchSample();
    m_touchpad->Update(touch.x, touch.y, touch.down);
    m_touchpad->SetTouchEvent(event);
    // The photo library answers inside the client's frame.
    host::PhotoLibrary::answerPending();

    if (m_popPending)
    {
        PopKivraStateAction();
        if (m_chatInvitation)
            m_chatInvitation->SetLastState(GetCurState());
    }
    if (m_count == 0)
    {
        TerminateGame();
        kivra::QV_DEBUG_FINALIZE();
        return 1;
    }
    KivraState* top = GetCurState();
    if (m_chatInvitation && top->State() != KivraState::STATE_CHAT_INVITATION && !top->IsProcess())
        pushOverlay(m_chatInvitation);
    if (m_disconnect && GetCurState()->State() != KivraState::STATE_DISCONNECT)
    {
        KivraStateDisconnect* overlay = m_disconnect;
        m_disconnect = nullptr;
        // A refused push would lose the overlay: it goes.
        if (!pushOverlay(overlay))
            delete overlay;
    }
    if (KivraState* state = GetCurState())
        state->UpdateAnimation();
    if (KivraState* state = GetCurState())
        state->HandleEvent(event);
    Paint();
    return m_terminate;
}

void CKivra::Paint()
{
    // The photo library's picker covers the client: its view is hidden and nothing is drawn.
    if (KivraUtil::IsGameViewHidden())
        return;
    m_graphics->BeginDraw2D(320, 480);
    m_graphics->ResetClip();
    if (KivraState* state = GetCurState())
        state->Paint();
    m_graphics->EndDraw2D();
}

bool CKivra::pushOverlay(KivraState* overlay)
{
    if (!PushKivraState(overlay))
        return false;
    overlay->CancelRequest();
    overlay->RegisterOnlineObject();
    return true;
}

void CKivra::PopKivraStateAction()
{
    for (int i = m_count + 1; i < kSlots; ++i)
    {
        KivraState* state = m_states[i];
        m_states[i] = nullptr;
        deleteScreen(state);
    }
    std::vector<KivraState*> displaced;
    displaced.swap(m_displaced);
    for (KivraState* state : displaced)
        deleteScreen(state);
    m_popPending = 0;
}

void CKivra::deleteScreen(KivraState* state)
{
    if (!state)
        return;
    // A screen pushed twice (an overlay) may still be held lower down, or further up the popped
    // slots: it goes only once, when nothing live holds it.
    for (int i = 1; i <= m_count; ++i)
        if (m_states[i] == state)
            return;
    for (KivraState*& other : m_states)
        if (other == state)
            other = nullptr;
    m_displaced.erase(std::remove(m_displaced.begin(), m_displaced.end(), state), m_displaced.end());
    delete state;
}

KivraState* CKivra::GetChatState()
{
    for (KivraState* state : m_states)
        if (state && state->State() == KivraState::STATE_CHAT)
            return state;
    return nullptr;
}

void CKivra::SetDisconnectState(KivraStateDisconnect* overlay)
{
    if (m_disconnect != overlay)
        delete m_disconnect;
    m_disconnect = overlay;
}

void CKivra::Initialize()
{
    InitMacPathForKvr();
    KvrGetUDID(m_deviceId, sizeof m_deviceId);

    m_display = new kivra::CKivraDisplay();
    m_display->InitializeScreen();
    m_graphics = new kivra::CKivraGraphicsGL();
    m_display->m_mode = 0;
    SetupScreen();

    m_resourceManager = new kivra::CKivraResourceManager();
    kivra::CKivraResourceManager::SetCurrent(m_resourceManager);
    m_resFile = new kivra::CKivraResFile();
    m_resFile->Open("kvr_font.pak"); // missing: the fonts get no glyphs
    m_resourceManager->AddResFile(m_resFile);
    InitFont();
    m_resourceManager->RemoveResFile(m_resFile);
    m_resFile->Close();
    if (m_resFile->Open("kvr_res.pak"))
        m_resourceManager->AddResFile(m_resFile);
    else
    {
        delete m_resFile;
        m_resFile = nullptr;
    }

    m_touchpad = new kivra::CKivraTouchpad();
    m_sprites[0] = new CKivraASprite("menu", nullptr, 1, false);
    m_sprites[1] = new CKivraASprite("flag", nullptr, 1, false);

    m_stringManager = new kivra::StringManager();
    kivra::StringManager::SetCurrent(m_stringManager);
    kivra::CKivraResFile texts;
    if (texts.Open("kvr_str.pak"))
    {
        m_resourceManager->AddResFile(&texts);
        m_stringManager->load();
        m_resourceManager->RemoveResFile(&texts);
    }
    else
        m_stringManager->load();

    DisplayIndicator(m_window, false);
    KivraState* login = new KivraStateLogin(this);
    if (!PushKivraState(login))
        delete login;
}

void CKivra::InitFont()
{
    for (int i = 0; i < kFonts; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "font%d", i + 1);
        m_fonts[i] = new CKivraFont();
        m_fonts[i]->Load(name, "font");
        m_fonts[i]->SetCharSpacing(kFontCharSpacing[i]);
        m_fonts[i]->SetGlyphFace(kFontPixelSizes[i]);
    }
}

void CKivra::SetupScreen()
{
    // Mode 0, the only mode, is the 480 x 320 landscape screen.
    m_width = kScreenWidth;
    m_height = kScreenHeight;
    m_camera.Init(this, false);
    m_renderer.InvertAspect(this, nullptr);
    m_renderer.InvertAspect(this, nullptr);
}

int CKivra::PushKivraState(KivraState* state)
{
    if (m_count > kSlots - 2)
    {
        std::printf("Too more game state! Push failed!\n");
        return 0;
    }
    // A popped screen still in the slot goes at the next frame.
    if (KivraState* displaced = m_states[m_count + 1]; displaced && displaced != state)
        m_displaced.push_back(displaced);
    m_states[++m_count] = state;
    return 1;
}

int CKivra::PopKivraState(bool switchState)
{
    if (m_count <= 0)
        return 0;
    --m_count;
    m_popPending = 1;
    if (KivraState* top = GetCurState())
    {
        top->CancelRequest();
        top->RegisterOnlineObject();
        if (switchState)
            top->SwitchState();
    }
    return 1;
}

KivraState* CKivra::GetCurState()
{
    return m_states[m_count];
}

void CKivra::ClearScreen()
{
    if (!m_graphics)
        return;
    m_graphics->SetClip(0, 0, kScreenWidth, kScreenHeight);
    m_graphics->m_color = 0xFF000000;
    m_graphics->FillRect(0, 0, kScreenWidth, kScreenHeight);
}

kivra::CKivraGraphics* CKivra::GetGraphics()
{
    return m_graphics;
}

void CKivra::DrawButton(kivra::_TouchRect rect)
{
    if (!m_graphics)
        return;
    m_graphics->m_color = 0xFF0000FF;
    m_graphics->FillRect(rect.x, rect.y, rect.width, rect.height);
}

void CKivra::DrawImage(kivra::CKivraImage* image, int x, int y, int anchor)
{
    if (m_graphics)
        m_graphics->DrawImage(image, x, y, anchor);
}
