// The base of the game object: its own state machine and resource managers, what the framework
// needs to know about the game, the frame forwarded to the top state, and the two overlays that can
// replace the game's screen (the community client and the promotion catalogue).
#pragma once

#include "CFontManager.h"
#include "CSoundManager.h"
#include "CSpriteHandler.h"
#include "CStringManager.h"
#include "CVideoManager.h"
#include "CoreString.h"
#include "EOrthoOrientation.h"
#include "StateMachine/StateMachine.h"

#include <string>

class CKivra;
class Vur;
class VurSendInfo;

//! The kind of game the community client asks to start; the client defines the values.
enum ESG_TYPE : int
{
};

class IGame : public StateMachine<IGame>,
              public CSoundManager,
              public CVideoManager,
              public CSpriteHandler,
              public CStringManager,
              public CFontManager
{
public:
    //! The device must exist: the managers register with it.
    IGame();
    //! Deletes an open client or catalogue and the install notifier; the bases then delete every
    //! state from the top down.
    ~IGame() override;

    //! Called once by the device on the first frame, after the engine exists: the game fills its
    //! managers and pushes its first state.
    virtual void OnRun() = 0;

    // The frame, forwarded to the top state (which must exist).
    virtual void Update(unsigned long elapsedMs);
    virtual void UpdateInterrupted(unsigned long elapsedMs);
    virtual void Render();

    //! 0 for the interface orientation 3, 1 for 4; passed on to an open community client.
    virtual void SetKivraOrientation(int orientation);

    //! The game's name, the prefix of the framework's settings files.
    virtual std::string GetName() = 0;
    //! Product and target codes of the redirect links.
    virtual std::string GetCode() = 0;
    virtual std::string GetTarget() = 0;
    //! 1 for a landscape game, anything else portrait.
    virtual int GetOrientation() = 0;
    virtual int GetMaxFrameRate();
    virtual bool GetNeedsAccelerometer() = 0;
    virtual bool CanInviteFriends();
    virtual bool CanEnterLeaderboard();
    virtual void OnEnterLeaderBoard();
    virtual void OnAutoStartGame(ESG_TYPE type, const char* text);
    //! Once when the application is interrupted, after the interruption listeners.
    virtual void OnGameInterrupt() = 0;
    //! By the frame loop, more than a second after the application became active again.
    virtual void OnGameResume() = 0;

    //! Opens the community client over the game.
    void OpenKivra();
    //! One frame of the open client; deletes it when it asks to be closed.
    void PaintKivra();
    //! Opens the catalogue, remembering the driver's orientations.
    void OpenVur();
    //! One frame of the open catalogue; when it closed, deletes it and restores the orientations.
    void PaintVur();
    //! The catalogue's install notification; only the first call sends it.
    void SendVurInfo();
    //! Records the trophy with the community client, open or not.
    void UnlockTrophy(int index);
    //! The application version.
    std::string GetVersion();
    //! Opens the game's social page through the redirect service; on failure an alert shows the
    //! message with the button.
    void OpenTwitter(irr::core::string<wchar_t> message, irr::core::string<wchar_t> button, float timeout);

    //! The open overlays; null when closed.
    CKivra* GetKivra() { return m_kivra; }
    Vur* GetVur() { return m_vur; }

private:
    void BeginOverlayFrame();

    irr::video::E_ORTHO_ORIENTATION m_savedOrthoOrientation;
    irr::video::E_ORTHO_ORIENTATION m_savedOrientation3D;
    int m_kivraOrientation;
    CKivra* m_kivra;
    Vur* m_vur;
    VurSendInfo* m_vurSendInfo;
};

//! The community client's ways into the running game; nothing without a game.
void enterLeaderBoard();
void autoStartGame(int type, const char* text);
