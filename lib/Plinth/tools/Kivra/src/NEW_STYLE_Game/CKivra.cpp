#include "NEW_STYLE_Game/CKivra.h"

#include "CGLImage.h"
#include "CIPhoneSocket.h"
#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphicsGL.h"
#include "CKivraResFile.h"
#include "CKivraResourceManager.h"
#include "KivraUtil.h"
#include "KvrLanguage.h"
#include "KvrPaths.h"
#include "StringManager.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

CKivra* g_pKivraInstance = nullptr;
kivra::CGLImage* g_pAvatarImage = nullptr;

namespace
{

//! Character spacing of "font1" … "font14".
const int kFontCharSpacing[CKivra::kFonts] = {-2, 0, 0, 0, 0, 0, 0, -4, 0, 0, 0, -3, 0, 0};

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
    for (CKivraASprite*& sprite : m_sprites)
        delete sprite;
    // Screens come with the screen stack (not built yet): the stand-in frame makes none.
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
}

int CKivra::Update()
{
    if (!m_graphics)
        Initialize();
    // Stand-in frame until the screens are built: nothing is drawn and a tap (a finger down, then
    // up) closes the client.
    if (m_touchDown)
        m_wasDown = 1;
    else if (m_wasDown)
        TerminateGame();
    return m_terminate;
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
    m_states[++m_count] = state;
    return 1;
}

int CKivra::PopKivraState(bool)
{
    if (m_count <= 0)
        return 0;
    --m_count;
    m_popPending = 1;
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
