// What the game world reads of the fishing play state, behind an interface of the world's own so
// that the world does not depend on the play state's class. The play state registers itself while a
// spot is played; in the front-end menus the slot is empty.
#pragma once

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

//! What the game world reads of the angler, behind an interface of the world's own. The angler
//! registers itself once it is set up; before that the slot is empty.
class IWorldAngler
{
public:
    virtual ~IWorldAngler() = default;

    //! The "BoatEnd" node of the angler's location scene, or null.
    virtual irr::scene::ISceneNode* GetBoatEnd() const = 0;

    //! The registered angler, or null.
    static IWorldAngler* Get() { return s_angler; }
    //! Fills the slot (null empties it).
    static void Register(IWorldAngler* angler) { s_angler = angler; }

private:
    static IWorldAngler* s_angler;
};
