// The catch scene: the landed fish is lifted out of the water to the rod tip while the camera
// rises to the boat; after a white fade the angler holds the fish beside a panel of its species,
// length and weight, and the player keeps or releases it. The choice is recorded (statistics,
// live well, achievements), the angler plays the keep or release clip, and after a last fade the
// fish goes back into the water as a new random fish and the angler aims again.
#pragma once

#include "HUD/HUD.h"
#include "StateMachine/IState.h"

#include "Quaternion.h"
#include "Vector3d.h"

class CPlayer;
class Fish;

class PSTakeFish : public IState<CPlayer>
{
public:
    static constexpr int kButtonSprite = 84;
    static constexpr int kButtonFrame = 4;
    static constexpr int kButtonHeldFrame = 5;
    static constexpr int kButtonSound = 37;
    static constexpr int kButtonFont = 3;
    //! The font of a label wider than its button, less a margin on each side.
    static constexpr int kSmallButtonFont = 0;
    static constexpr int kButtonLabelMargin = 4;
    static constexpr int kKeepString = 618;
    static constexpr int kReleaseString = 619;
    static constexpr int kJingle = 10;
    static constexpr int kFirstSplashSound = 54;
    static constexpr int kLastSplashSound = 56;
    //! The lift: the fade starts after this long and the close-up follows when it has run as long.
    static constexpr unsigned int kLiftMs = 1000;
    static constexpr unsigned int kCloseUpFadeInMs = 4000;
    static constexpr unsigned int kEndFadeMs = 1000;
    //! Fields of view of the close-up and of play, radians.
    static constexpr float kCatchFov = 0.8726646f;
    static constexpr float kPlayFov = 0.7853982f;
    //! A length or weight above this share of the species' maximum shows a record mark.
    static constexpr float kRecordShare = 0.95f;
    //! Frames of the close-up during which the camera takes the angler model's view.
    static constexpr int kCameraFrames = 5;

    PSTakeFish();
    void OnEnter(CPlayer* player, unsigned int now) override;
    void OnExit(CPlayer* player) override;
    void OnSuspend(CPlayer* player, unsigned int now) override;
    void OnResume(CPlayer* player, unsigned int now) override;
    void Update(CPlayer* player, unsigned int dt) override;
    void Render(CPlayer* player) override;

    //! The lift: the fish's goal orientation, the catch camera and its way to the boat.
    void InitCam(CPlayer* player);
    //! One frame of the lift.
    void UpdateCam(CPlayer* player, unsigned int dt);
    //! The close-up: fade in, the angler holding the fish, the buttons.
    void DeinitCam(CPlayer* player);

    //! The fish's orientation at the end of the lift, for a line from its end to the rod tip: a
    //! turn about the vertical axis that faces the rod, combined with a quarter turn about Z.
    static irr::core::quaternion RotationGoal(const irr::core::vector3df& lineEnd, const irr::core::vector3df& tip);
    //! The fish's orientation during the lift: the shorter way from the current one to the goal.
    static irr::core::quaternion LiftRotation(const irr::core::quaternion& current, const irr::core::quaternion& goal,
                                              float share);
    //! Whether a value shows the record mark for the species' maximum.
    static bool IsRecord(float value, float maximum) { return value > kRecordShare * maximum; }

    bool m_choiceMade;
    HUD::Button* m_keepButton;
    HUD::Button* m_releaseButton;
    int m_fishSprite;
    unsigned int m_fadeTime;
    irr::core::vector3df m_camFrom;
    irr::core::vector3df m_camTo;
    float m_camStart;
    irr::core::quaternion m_fishRotGoal;
    bool m_endFadeStarted;
    bool m_splashDone;

private:
    //! The keep and release choices of one frame; true when one was made.
    bool UpdateChoice(CPlayer* player, Fish* fish);
    void Keep(CPlayer* player, Fish* fish);
    void Release(CPlayer* player, Fish* fish);
    //! The camera goals from the angler model's view dummies (a missing one leaves its goal).
    void TakeAnglerView(CPlayer* player);
    //! The keep or release clip has come within its last second (or cannot play at all).
    bool EndClipEnding(const CPlayer* player, const Fish* fish) const;
    //! The fish goes back into the water as a new random fish and the angler aims again.
    void FinishCatch(CPlayer* player, Fish* fish);
    void ShowButtons(bool shown);
    //! The species panel of the close-up.
    void RenderPanel(const Fish* fish) const;

    //! The fade of the lift has started.
    bool m_liftFadeStarted;
    //! The clip the angler plays after the choice (the keep or the release clip of the size).
    const char* m_endClip;
    //! The missing view of the angler model was logged (once per scene).
    bool m_viewMissingLogged;
};
