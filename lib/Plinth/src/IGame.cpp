#include "IGame.h"

#include "ApplicationShell.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "CVavorivo.h"
#include "Device.h"
#include "RedirectLinks.h"
#include "SafeSave.h"
#include "IVideoDriver.h"
#include "video/gles/CCommonGLDriver.h"
#include "Vur.h"
#include "VurSendInfo.h"
#include "video/gles/CCommonGLDriver.h"

#include <GLES/gl.h>

#include <set>

IGame::IGame()
    : CFontManager(this, this), m_savedOrthoOrientation(irr::video::EOO_0), m_savedOrientation3D(irr::video::EOO_0),
      m_kivraOrientation(0), m_kivra(nullptr), m_vur(nullptr), m_vurSendInfo(nullptr)
{
    m_owner = this;
    // The community client reaches the running game's leaderboard through this.
    CKivra::SetLeaderboardEntry(&enterLeaderBoard);
    // ... and starts a game with a friend it invited through this.
    CKivra::SetAutoStartEntry(&autoStartGame);
}

IGame::~IGame()
{
    // An overlay still open when the game ends goes with it.
    delete m_kivra;
    m_kivra = nullptr;
    delete m_vur;
    m_vur = nullptr;
    delete m_vurSendInfo;
    m_vurSendInfo = nullptr;
}

void IGame::Update(unsigned long elapsedMs)
{
    GetCurrentState()->Update(this, static_cast<unsigned int>(elapsedMs));
}

void IGame::UpdateInterrupted(unsigned long elapsedMs)
{
    GetCurrentState()->UpdateInterrupted(this, static_cast<unsigned int>(elapsedMs));
}

void IGame::Render()
{
    GetCurrentState()->Render(this);
}

void IGame::SetKivraOrientation(int orientation)
{
    m_kivraOrientation = orientation;
    if (m_kivra)
        m_kivra->SetOrientation(orientation);
}

int IGame::GetMaxFrameRate()
{
    return 30;
}

bool IGame::CanInviteFriends()
{
    return false;
}

bool IGame::CanEnterLeaderboard()
{
    return false;
}

void IGame::OnEnterLeaderBoard() {}

void IGame::OnAutoStartGame(ESG_TYPE, const char*) {}

void IGame::OpenKivra()
{
    char* token = Device::s_instance ? Device::s_instance->GetToken() : nullptr;
    m_kivra = new CKivra(nullptr, g_window, g_eaglView, GetLanguageIndexKivra(), token, CanEnterLeaderboard());
    m_kivra->SetInviteToPlay(CanInviteFriends());
    m_kivra->SetOrientation(m_kivraOrientation);
}

// An opaque black portrait screen under the overlay.
void IGame::BeginOverlayFrame()
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->setClearColor(irr::video::SColor(0, 0, 0, 0));
    driver->beginScene();
    driver->clearBuffers(3);
    driver->beginScene2D();
    driver->draw2DRectangle(irr::video::SColor(255, 0, 0, 0), irr::core::rect<irr::s32>(0, 0, 320, 480), nullptr);
    driver->endScene2D();
}

void IGame::PaintKivra()
{
    if (!m_kivra || !CVavorivo::s_driver)
        return;
    BeginOverlayFrame();

    // The client draws with its own vertex colours off and sets GL state itself: the driver forgets
    // what it believed was set.
    glDisableClientState(GL_COLOR_ARRAY);
    const int closed = m_kivra->Update();
    glEnableClientState(GL_COLOR_ARRAY);
    if (auto* driver = dynamic_cast<irr::video::CCommonGLDriver*>(CVavorivo::s_driver))
        driver->resetGLStateCache();

    CVavorivo::s_driver->endScene();
    CVavorivo::s_driver->swapBuffers(0);

    if (closed)
    {
        delete m_kivra;
        m_kivra = nullptr;
    }
}

void IGame::OpenVur()
{
    if (CVavorivo::s_driver)
    {
        m_savedOrthoOrientation = CVavorivo::s_driver->getOrthoOrientation();
        m_savedOrientation3D = CVavorivo::s_driver->getOrientation3D();
    }
    m_vur = new Vur(nullptr, g_window, g_eaglView, GetLanguageIndex());
}

void IGame::PaintVur()
{
    if (!m_vur || !CVavorivo::s_driver)
        return;
    BeginOverlayFrame();

    const int closed = m_vur->PaintVur();
    // The catalogue drew with GL directly: the driver's record of GL state is stale.
    if (auto* gl = dynamic_cast<irr::video::CCommonGLDriver*>(CVavorivo::s_driver))
        gl->resetGLStateCache();
    CVavorivo::s_driver->endScene();
    CVavorivo::s_driver->swapBuffers(0);

    if (closed)
    {
        delete m_vur;
        m_vur = nullptr;
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnable(GL_TEXTURE_2D);
        CVavorivo::s_driver->setOrthoOrientation(m_savedOrthoOrientation);
        CVavorivo::s_driver->setOrientation3D(m_savedOrientation3D);
    }
}

void IGame::SendVurInfo()
{
    if (m_vurSendInfo)
        return;
    m_vurSendInfo = new VurSendInfo();
    std::string version = GetVersion();
    m_vurSendInfo->VurSendGameInfo(GetLanguageIndex(), &version[0]);
}

namespace
{
//! The trophies won whose table could not be written yet.
std::set<int>& UnsavedTrophies()
{
    static auto* unsaved = new std::set<int>();
    return *unsaved;
}

//! Marks the unsaved trophies in the table again; true once every one of them is written.
bool SaveUnsavedTrophies()
{
    std::set<int>& unsaved = UnsavedTrophies();
    for (auto trophy = unsaved.begin(); trophy != unsaved.end();)
        trophy = CKivra::NotifyTrophy(*trophy) ? unsaved.erase(trophy) : std::next(trophy);
    return unsaved.empty();
}
} // namespace

void IGame::UnlockTrophy(int index)
{
    if (CKivra::NotifyTrophy(index))
    {
        // A save that went through is the next chance for the files that did not.
        if (SafeSave::Failing())
            SafeSave::Retry();
        return;
    }
    // A trophy won is kept and written once the table can be, as the other saves are.
    if (index < 0 || index >= CKivra::kTrophyCount)
        return;
    UnsavedTrophies().insert(index);
    SafeSave::Keep("trophy.sav", SaveUnsavedTrophies);
}

std::string IGame::GetVersion()
{
    return GGetBundleVersion();
}

void enterLeaderBoard()
{
    IGame* game = Device::s_instance ? Device::s_instance->GetGame() : nullptr;
    if (game)
        game->OnEnterLeaderBoard();
}

void autoStartGame(int type, const char* text)
{
    IGame* game = Device::s_instance ? Device::s_instance->GetGame() : nullptr;
    if (game)
        game->OnAutoStartGame(static_cast<ESG_TYPE>(type), text);
}

void IGame::OpenTwitter(irr::core::string<wchar_t> message, irr::core::string<wchar_t> button, float timeout)
{
    Device::s_instance->OpenRedirectURL(GetTwitterRedirectTemplate().c_str(), message, button, timeout);
}
