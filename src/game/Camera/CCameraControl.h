// Camera/ holds the play camera: its controller, the underwater view and the camera's geometry helpers.

// The controller of the scene camera while the player fishes: one mode per phase of the fishing
// cycle, chosen by the angler's and the fish's states; every frame it works out where the camera
// stands and looks and hands that to the active scene camera.
#pragma once

#include "CSingleton.h"

#include "BaseTypes.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
class ISceneNode;
}
} // namespace irr

enum CAM_TYPE : irr::s32
{
    CAM_SCENE = 0,
    CAM_AIM = 1,
    CAM_THROW = 2,
    CAM_REEL = 3,
    CAM_FIGHT = 4,
    CAM_CATCH_END = 6,
    CAM_DECK = 7,
    CAM_CATCH = 8
};

class CCameraControl : public CSingleton<CCameraControl>
{
public:
    //! Starts where the active camera stands, when there is one.
    CCameraControl();
    ~CCameraControl() override;
    CCameraControl(const CCameraControl&) = delete;
    CCameraControl& operator=(const CCameraControl&) = delete;

    //! Enters the mode and prepares it.
    void SetControl(CAM_TYPE mode);
    //! Runs the current mode for the frame of dt milliseconds and places the active camera.
    void Update(irr::u32 dt);
    //! Whether the player tilts the device toward the side the hooked fish pulls to.
    bool IsRotLeftRight();
    //! Starts the flight to the boat's deck view number 1 to 4 (its dummies "D_cam<view>" and
    //! "D_target<view>"); entering the deck mode draws the view at random.
    void FlyToDeck(int view);
    //! The flight to the deck view is over: the deck mode runs, is not flying back, and its
    //! flight's time is up (the camera then stands on its goal).
    bool IsDeckReached() const;

    //! How long the camera flies to the deck view, and back.
    static constexpr irr::s32 kDeckFlightMs = 1000;

    irr::core::vector3df m_basePosition;
    CAM_TYPE m_mode;
    irr::core::vector3df m_position;
    irr::core::vector3df m_target;
    irr::core::vector3df m_upVector;
    irr::core::vector3df m_offset;
    irr::f32 m_swingAngle;
    bool m_dragging;
    irr::f32 m_dragYaw;
    irr::f32 m_dragHeight;
    irr::s32 m_modeTime;
    //! A quarter of the milliseconds since the cast started.
    irr::s32 m_flightClock;
    irr::s32 m_longCast;
    irr::f32 m_aimYaw;
    irr::f32 m_depthBias;
    irr::f32 m_followFactor;
    irr::core::vector3df m_castStartPosition;
    irr::core::vector3df m_goalPosition;
    irr::core::vector3df m_goalTarget;
    irr::core::vector3df m_startPosition;
    irr::core::vector3df m_startTarget;
    bool m_returning;

private:
    void UpdateScene();
    void UpdateAim();
    void UpdateThrow(irr::u32 dt);
    void UpdateCatchEnd();
    void UpdateDeck();
    // Under water (UnderwaterCamera.cpp).
    void EnterReel();
    void UpdateReel(irr::u32 dt);
    void UpdateFight(irr::u32 dt);
    //! Fades the level's fading scenery near the camera.
    void FadeNodes();
    //! Starts the mission clock when a mission is running and its clock is not.
    void StartMissionClock();
    //! The absolute position of the named node under the root into out; false (logged once per
    //! name) when it is missing, out unchanged.
    bool FindDummy(irr::scene::ISceneNode* root, const char* name, irr::core::vector3df& out);
};
