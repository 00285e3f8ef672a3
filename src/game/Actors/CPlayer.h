// Actors/ holds what moves in a spot: the angler and his states, the fish and theirs, the line, lure and gear.

// The angler: owns the boat, the angler model, rod and reel, the fishing line and the lure, runs
// the player states (aiming, casting, reeling, landing, deck and live-well views, the location
// intro) on its own state stack, and is the blackboard through which the fish states, the line,
// the camera and the play state exchange the facts of a cast.
#pragma once

#include "CSingleton.h"
#include "StateMachine/StateMachine.h"

#include "HUD/HUD.h"
#include "Levels/IWorldPlayState.h"
#include "WorldTables.h"

#include "Vector3d.h"

#include <set>
#include <string>

class AnimationManager;
class Fish;
class FishingLine;
class Lure;

namespace irr
{
namespace scene
{
class ISceneNode;
class ITimelineController;
}
} // namespace irr

class CPlayer : public StateMachine<CPlayer>, public CSingletonFast<CPlayer>, public IWorldAngler
{
public:
    //! Defaults only; loads nothing.
    CPlayer();
    //! Exits and deletes the stacked states first (their OnExit may still read the nodes), then
    //! releases the nodes, line, lure, reset button, clip controllers and the equipped tackle.
    ~CPlayer() override;
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    //! Builds the angler's world for the play state's location and spot and enters the first
    //! state. A missing model or named node is logged once and left out.
    void Init();
    //! (Re)load the rod or reel model of the equipped tackle.
    void InitRod();
    void InitReel();

    void Update(unsigned int dt);
    void UpdateRod(unsigned int dt);
    void UpdateReel(unsigned int dt);
    void UpdateLure(unsigned int dt);
    void UpdateBoatMovement() override;
    //! Places boat, angler and aim marker at the resting place.
    void SetInitialPosition();
    float GetInitialTurnAngle() const;
    //! Degrees the player turned the on-screen reel since the last call; 0 when not reeling.
    float UpdateReelingFactor();
    //! The end of the line is within 300 units of the rod tip horizontally.
    bool IsLineNear();
    //! The same named clip on the angler and the rod.
    void SetFishermanAnim(const char* clip, bool loop, bool randomStart);
    //! The line, then the current state.
    void Render();
    //! Ends the current cast (choosing the voice for the next aim) and returns to aiming.
    void Reset();

    // What the world reads of the angler.
    irr::scene::ISceneNode* GetBoatEnd() const override { return m_boatEndNode; }
    float GetHeading() const override { return m_baseYaw + m_turnAngle; }
    bool IsFirstAim() const override { return m_cameraGlide; }
    void ClearFirstAim() override { m_cameraGlide = false; }
    irr::scene::ISceneNode* GetModelNode() const override { return m_anglerNode; }
    irr::scene::ISceneNode* GetBoatModel() const override { return m_boatNode; }
    irr::scene::ISceneNode* GetIntroCamera() const override { return m_introCameraNode; }
    irr::scene::ISceneNode* GetIntroCameraTarget() const override { return m_introCameraTargetNode; }
    int GetCurrentAnimFrame() const override;
    irr::core::vector3df GetCastOrigin() const override { return m_basePos; }
    irr::core::vector3df GetAimPoint() const override { return m_aimPoint; }
    irr::core::vector3df GetLure() const override;
    irr::core::vector3df GetRodTip() const override;
    int GetLineDistance() const override { return m_lineTipDistance; }
    //! m_hookedFish, which the camera follows under water.
    IWorldFish* GetHookedFish() const override;
    int GetFightState() const override { return m_fightSubState; }
    float GetReelSpeed() const override { return m_reelSpeed; }
    bool IsCranking() const override { return m_reelGrabbed; }
    //! The reel's centre on screen, in landscape points, on the side the settings put it.
    static void GetReelCentre(float& x, float& y);
    //! The deck's hand-back: a new aiming state.
    void ReturnToAiming() override;
    //! The timeline of the node's first animator, or null.
    static irr::scene::ITimelineController* FirstTimeline(irr::scene::ISceneNode* node);

    //! Turning rate of the aim.
    static const float K_TURNING_SPEED;
    //! A copy of the chosen angler's record; the progress sets it before any angler exists.
    static CharacterInfo m_characterInfo;

    float m_baseYaw;
    float m_turnAngle;
    float m_initialTurnAngle;
    bool m_skipNextUpdate;
    irr::scene::ISceneNode* m_boatNode;
    irr::scene::ISceneNode* m_boatUnderNode;
    irr::scene::ISceneNode* m_anglerNode;
    irr::scene::ISceneNode* m_rodNode;
    irr::scene::ISceneNode* m_reelNode;
    irr::scene::ISceneNode* m_aimArrowNode;
    irr::scene::ISceneNode* m_introSceneNode;
    irr::scene::ISceneNode* m_introBoatNode;
    irr::scene::ISceneNode* m_introCameraNode;
    irr::scene::ISceneNode* m_introCameraTargetNode;
    irr::scene::ISceneNode* m_boatEndNode;
    irr::scene::ISceneNode* m_lineTipNode;
    irr::scene::ISceneNode* m_waveNode;
    irr::scene::ISceneNode* m_splashNode;
    AnimationManager* m_introBoatAnim;
    AnimationManager* m_introCameraTargetAnim;
    AnimationManager* m_introCameraAnim;
    AnimationManager* m_anglerAnim;
    AnimationManager* m_rodAnim;
    irr::core::vector3df m_doorPos;
    bool m_isHooked;
    bool m_hasBite;
    Fish* m_chasingFish;
    Fish* m_hookedFish;
    bool m_fishEscaped;
    bool m_fishTaken;
    bool m_lineBroken;
    bool m_missedHook;
    int m_lineTipDistance;
    float m_lineSlack;
    int m_castCount;
    FishingLine* m_fishingLine;
    Lure* m_lure;
    HUD::Button* m_resetButton;
    irr::core::vector3df m_aimPoint;
    int m_fightSubState;
    float m_reelSpeed;
    float m_reelAngle;
    bool m_reelGrabbed;
    int m_extraMessageStrId;
    int m_messageStrId;
    bool m_showHugeCatch;
    bool m_cameraGlide;
    irr::core::vector3df m_basePos;
    int m_voiceId;

private:
    //! Loads a model scene; a missing file is logged once and gives null.
    irr::scene::ISceneNode* LoadModel(const char* file);
    //! The named node below root; a missing one is logged once and gives null.
    irr::scene::ISceneNode* FindNode(irr::scene::ISceneNode* root, const char* name);
    //! The absolute position of the named node below root, or the fallback when it is missing.
    irr::core::vector3df NodePosition(irr::scene::ISceneNode* root, const char* name,
                                      const irr::core::vector3df& fallback);
    //! Detaches the node from the scene and drops the angler's reference; clears the pointer.
    static void Release(irr::scene::ISceneNode*& node);
    //! Logs the message once per angler.
    void ReportOnce(const std::string& message);

    std::set<std::string> m_reported;
};
