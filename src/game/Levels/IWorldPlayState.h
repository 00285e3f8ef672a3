// What the game world reads of the fishing play state, behind an interface of the world's own so
// that the world does not depend on the play state's class. The play state registers itself while a
// spot is played; in the front-end menus the slot is empty.
#pragma once

#include "Vector3d.h"

struct LevelInfo;
struct SpotInfo;

namespace irr
{
namespace scene
{
class ISceneNode;
}
} // namespace irr

class IWorldPlayState
{
public:
    virtual ~IWorldPlayState() = default;

    //! The current location's design record.
    virtual const LevelInfo* GetLocation() const = 0;
    //! The current spot's design record (it begins with the spot's scene file name).
    virtual const SpotInfo* GetSpot() const = 0;
    //! The current location index (0 to 4) and spot index (0 to 2).
    virtual int GetLocationIndex() const = 0;
    virtual int GetSpotIndex() const = 0;
    //! Whether the view is below the water surface.
    virtual bool IsUnderWater() const = 0;
    //! The current depth as a non-negative whole number of units.
    virtual float GetCurrentDepth() const = 0;
    //! Sets the bloom parameters and begins post-processing for the frame, when the device can.
    virtual void SetPostProcess() = 0;
    //! Whether the play state's tutorial is running.
    virtual bool IsTutorialRunning() const = 0;

    //! The registered play state, or null outside play.
    static IWorldPlayState* Get() { return s_playState; }
    //! Fills the slot (null empties it).
    static void Register(IWorldPlayState* playState) { s_playState = playState; }

private:
    static IWorldPlayState* s_playState;
};

//! What the camera reads of a hooked fish. The defaults answer as a fish with no model.
class IWorldFish
{
public:
    virtual ~IWorldFish() = default;

    virtual irr::scene::ISceneNode* GetModelNode() const { return nullptr; }
    //! The "d_bite" node of the fish's model, or null.
    virtual irr::scene::ISceneNode* GetBiteNode() const { return nullptr; }
    virtual float GetLength() const { return 0.f; }
    //! Non-zero, positive or negative, while the fish pulls sideways.
    virtual float GetSidePull() const { return 0.f; }
    //! The fight sub-state of the fish's current state (5 when idle).
    virtual int GetCurrentFightState() const { return 0; }
    //! Whether the current clip of the fish's animation loops.
    virtual bool IsClipLooping() const { return true; }
};

//! What the game world reads of the angler, behind an interface of the world's own. The angler
//! registers itself once it is set up; before that the slot is empty.
class IWorldAngler
{
public:
    virtual ~IWorldAngler() = default;

    //! The "BoatEnd" node of the angler's location scene, or null.
    virtual irr::scene::ISceneNode* GetBoatEnd() const = 0;

    // What the camera reads of the angler. The defaults answer as an angler not yet set up.

    //! The angler's start heading for the spot plus its aiming turn, in degrees.
    virtual float GetHeading() const { return 0.f; }
    //! Set when the angler is made; cleared by the camera when its first swing ends.
    virtual bool IsFirstAim() const { return false; }
    virtual void ClearFirstAim() {}
    //! The angler's model node, which carries the "D_cam1" and "D_target1" dummies; or null.
    virtual irr::scene::ISceneNode* GetModelNode() const { return nullptr; }
    //! The deck-side boat model, which carries the deck camera dummies; or null.
    virtual irr::scene::ISceneNode* GetBoatModel() const { return nullptr; }
    //! The spot intro scene's "Camera" and "CameraTarget" nodes; or null.
    virtual irr::scene::ISceneNode* GetIntroCamera() const { return nullptr; }
    virtual irr::scene::ISceneNode* GetIntroCameraTarget() const { return nullptr; }
    //! Set while the catch state plays its own scene after the catch view.
    virtual bool IsInCatchScene() const { return false; }
    //! The frame number of the angler's current animation clip.
    virtual int GetCurrentAnimFrame() const { return 0; }
    //! Where the cast starts and where it aims.
    virtual irr::core::vector3df GetCastOrigin() const { return irr::core::vector3df(0, 0, 0); }
    virtual irr::core::vector3df GetAimPoint() const { return irr::core::vector3df(0, 0, 0); }
    //! The last point of the fishing line.
    virtual irr::core::vector3df GetLure() const { return irr::core::vector3df(0, 0, 0); }
    //! The first point of the fishing line.
    virtual irr::core::vector3df GetRodTip() const { return irr::core::vector3df(0, 0, 0); }
    //! The horizontal distance from the rod tip to the lure, as a whole number.
    virtual int GetLineDistance() const { return 0; }
    //! The hooked fish, or null.
    virtual IWorldFish* GetHookedFish() const { return nullptr; }
    //! The hooked fish's fight sub-state: 0 hook, 1 push back, 2 push side, 3 taken, 4 escape,
    //! 5 idle.
    virtual int GetFightState() const { return 0; }
    virtual float GetReelSpeed() const { return 0.f; }
    //! Set while a touch turns the on-screen reel.
    virtual bool IsCranking() const { return false; }
    //! The equipped lure's kind value (0 for the surface lures and the worms).
    virtual int GetLureKind() const { return 0; }
    //! How long the lure's flight lasts, in milliseconds.
    virtual int GetFlightDuration() const { return 0; }
    //! Moves the boat with the angler's turn.
    virtual void UpdateBoatMovement() {}
    //! Replaces the angler's states by a new aiming state.
    virtual void ReturnToAiming() {}

    //! The aiming camera's target and position relative to the angler model, before the turn by
    //! the camera yaw.
    static const irr::core::vector3df k_camRelTarget;
    static const irr::core::vector3df k_camRelPos;

    //! The registered angler, or null.
    static IWorldAngler* Get() { return s_angler; }
    //! Fills the slot (null empties it).
    static void Register(IWorldAngler* angler) { s_angler = angler; }

private:
    static IWorldAngler* s_angler;
};
