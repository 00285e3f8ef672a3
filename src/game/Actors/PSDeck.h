// The boat deck: the angler state in which the player stands on the deck instead of fishing. The
// camera flies to the deck view; once it is there a dimmed hub shows the state of the trip and
// leads to the tackle shop, the live well, the fishing guide and the PDA, leaves the spot after a
// confirmation, or sends the camera back to the angler, after which aiming takes over again.
#pragma once

#include "StateMachine/StateMachine.h"

#include "HUD/HUD.h"
#include "HUD/DrawnText.h"

#include "Rect.h"

class CPlayer;
class GameObjectives;
class IGame;

class PSDeck : public IState<CPlayer>
{
public:
    //! Names the state; everything else is set on entry.
    PSDeck();

    void OnSuspend(CPlayer* player, unsigned int now) override;
    void OnResume(CPlayer* player, unsigned int now) override;
    void OnEnter(CPlayer* player, unsigned int now) override;
    void OnExit(CPlayer* player) override;
    void Update(CPlayer* player, unsigned int dt) override;
    void Render(CPlayer* player) override;

    //! The camera's flight to the deck view is over (its time is up), so the hub may show.
    static bool IsCameraArrived();

    //! The top of the confirmation's yes button; the no button stands under it.
    static constexpr int kAnswerTop = 160;
    //! Where the confirmation's question is wrapped (font 5, top-centred): 250 pixels wide under
    //! the dialog's top, a margin above the answers.
    static irr::core::rect<int> QuestionBox() { return irr::core::rect<int>(115, 53, 365, kAnswerTop - 6); }

    //! 0 no dialog; 1 the leave-the-spot confirmation is open.
    int m_confirmState;
    //! Vertical offset of each menu button's icon inside its button.
    int m_iconOffsetY[4];
    HUD::Button* m_tackleButton;
    HUD::Button* m_livewellButton;
    HUD::Button* m_guideButton;
    HUD::Button* m_leaveButton;
    HUD::Button* m_backButton;
    HUD::Button* m_yesButton;
    HUD::Button* m_noButton;
    //! The confirmation's question: -1 none, 697 leave the spot.
    int m_confirmStringId;
    //! Touch area of the PDA panel, edges included.
    irr::core::rect<int> m_pdaPanelRect;
    //! The texts of the hub as drawn in the last frame.
    DrawnTexts m_drawnTexts;

private:
    //! The four menu buttons and the back button, shown or hidden together.
    void ShowGroup(bool show);
    //! Locks (or unlocks) the group: drawn, but not touchable.
    void LockGroup(bool lock);
    void ShowConfirmation(bool show);
    //! Sends the camera back to the angler; the camera control then returns to aiming.
    void CloseDeck();
    //! Saves, abandons the trip and replaces the game's stack with the world map's loading.
    void LeaveSpot();

    // Drawing (PSDeckDrawing.cpp).
    void RenderHub(IGame* game);
    void RenderFreeFishing(IGame* game);
    void RenderMission(IGame* game, GameObjectives* mission);
    void RenderMenuButtons(IGame* game);
    void RenderConfirmation(IGame* game);
    void Text(IGame* game, int font, const irr::core::stringw& text, int x, int y, int anchor);
    void Page(IGame* game, int font, const irr::core::stringw& text, int x, int y, int width, int anchor);
};
