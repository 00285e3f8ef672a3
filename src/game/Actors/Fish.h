// One simulated fish of a fishing spot: its model placed in a fish area, its species record and size,
// the stack of behaviour states that moves it every frame, and its attraction to the lure in the
// water. The menus' background fish use the same class with no play state.
#pragma once

#include <cstdint>
#include <utility>

#include "../Levels/IWorldPlayState.h"
#include "Entity.h"
#include "FishTables.h"
#include "StateMachine/StateMachine.h"

#include "Quaternion.h"
#include "Vector3d.h"

class AnimationManager;
class FishesArea;
template <class T> class CGraphNode;

namespace irr
{
namespace scene
{
class ISceneNode;
}
} // namespace irr

class Fish : public Entity, public StateMachine<Fish>, public IWorldFish
{
public:
    //! An active fish of the species with an empty state stack and no model yet.
    explicit Fish(const FishInfo* info = nullptr);
    //! A record of another fish for the catch records: its species, size and figures, with no
    //! model, states, area or list of its own.
    Fish(const Fish& other);
    Fish& operator=(const Fish&) = delete;
    //! Exits and deletes the states first (their exit may still move the node), then removes the
    //! model from the scene and deletes the clip controller.
    ~Fish() override;

    //! Loads the species' model into the scene, places the fish in the area and starts it wandering.
    void Init(FishesArea* area);
    //! One frame: the current state moves the fish, then the model turns along its heading.
    void Update(unsigned int dt) override;
    //! Forgets the catch scene, the attraction and the inspected lure; full stamina.
    void Reset();
    //! Draws a new size: weight, length, model scale and size class.
    void SetRandomSize();
    //! Moves the fish to its area's next waypoint, or to a random point without one.
    void SetRandomPosition();
    //! A random point of the area in the species' depth band; false after 21 attempts that all
    //! found too shallow water (out then holds the last attempt).
    bool CalculateRandomPosition(irr::core::vector3df& out) const;
    //! Keeps the fish inside the level's water.
    void RestrainPosition();
    //! Advances the attraction clock; true exactly when a new attraction was computed.
    bool UpdateAttractionFactor(unsigned int dt);
    //! The attraction of the equipped lure before its distance counts: the species' liking for its
    //! family, the family's improvement and how the lure moves (0 still, 1 reeled, 2 shaken).
    int LureAttraction(int movement) const;
    //! The attraction the lure's nearness adds: MaxDistanceValue right at it, one less each full
    //! 100 units away, never below 1.
    static int DistanceAttraction(float distance);
    //! The attraction from which a fish darts at the lure and bites.
    static constexpr int kTakeAttraction = 80;
    //! Whether the fish, distance units from the equipped lure while it is reeled, goes for it.
    bool TakesLure(float distance) const;
    //! How near the lure a fish is in the info area.
    static constexpr float kInfoReach = 1500.f;
    //! Shown and within kInfoReach units of the lure.
    bool IsFishInInfoArea();
    //! Not culled by the scene manager; the argument is not used.
    bool IsInFrustum(float unused) const;
    //! One of the species' first four fight patterns, drawn at random.
    AttractionPattern GetPattern();
    void SetVisible(bool visible);
    //! Vertex colours on or off (the material's lighting flag, the other way round).
    void SetVertexColorEnable(bool enable);
    int GetStrength() const;
    //! The string id of the species' name; 0 without a species record.
    int GetStrId() const { return m_info ? m_info->nameId : 0; }
    //! The species index; -1 without a species record.
    int GetSpecies() const { return m_info ? m_info->species : -1; }
    int GetSprId() const;
    int GetFrameId() const;
    //! Writes the attraction next to the fish on screen, for debugging.
    void DebugAttraction();

    //! The rotation that points the model along the direction: nose up or down with its vertical part.
    static irr::core::quaternion DirectionRotation(const irr::core::vector3df& direction,
                                                   const irr::core::quaternion& previous);
    //! The rotation that points the model along the horizontal part of the direction only.
    static irr::core::quaternion FlatRotation(const irr::core::vector3df& direction,
                                              const irr::core::quaternion& previous);
    //! The heading about the vertical axis (brought into [0, 2π) in place).
    static irr::core::quaternion YawRotation(float& yaw);

    // What the camera reads of a hooked fish.
    irr::scene::ISceneNode* GetModelNode() const override { return m_node; }
    irr::scene::ISceneNode* GetBiteNode() const override { return m_biteNode; }
    float GetLength() const override { return m_length; }
    float GetSidePull() const override { return m_pullSpeed; }
    int GetCurrentFightState() const override;
    bool IsClipLooping() const override;

    const FishInfo* m_info; //!< species record, never owned
    irr::scene::ISceneNode* m_node;
    irr::scene::ISceneNode* m_biteNode; //!< "d_bite", the mouth; may be null
    irr::scene::ISceneNode* m_geometry; //!< the model's mesh: culling and the model's box
    AnimationManager* m_animManager;    //!< owned
    float m_pullSpeed;                  //!< signed side pull during the fight, units per ms
    float m_weight;                     //!< pounds
    float m_length;                     //!< inches
    float m_energy;
    float m_speed; //!< units per ms
    int m_sizeClass;
    bool m_taken;
    bool m_lureInspected;
    bool m_skipOrientation;
    irr::core::vector3df m_prevPosition;
    irr::core::vector3df m_position;
    irr::core::vector3df m_direction;
    bool m_useYawAngle;
    bool m_flatOrientation;
    float m_yawAngle; //!< radians
    FishesArea* m_area;
    CGraphNode<irr::core::vector3df>* m_waypoint;
    int m_attraction; //!< 0, or 1 to 100
    unsigned int m_attractionTimer;
    int m_attractionTicks;
    irr::core::vector3df m_target;
    bool m_inCatchScene;

    //! The 29 species, indexed by species; constant data.
    static const FishInfo FishSpecies[FISH_SPECIES_COUNT];
    //! The picture of a fish of any species (a mission open to every species): the one frame of
    //! the species pictures' sprites that no species uses.
    static constexpr int kAnyFishSprite = 96;
    static constexpr int kAnyFishFrame = 1;

    // Attraction statics: zero until the start-up state fills them, unchanged afterwards.
    static int32_t AttractionValues[FISH_SPECIES_COUNT][LURE_FAMILY_COUNT];
    static int32_t MotionValues[3][3];
    static int32_t ImproveValues[4]; //!< bonus by the equipped family's improvement level
    static int32_t MaxDistanceValue;
    static int32_t CloseDistanceValue; //!< used by the chase
    //! Per species: the chase's slower and faster speed.
    static std::pair<float, float> AttractedSpeedsFromHQ[FISH_SPECIES_COUNT];

    static constexpr float s_kMaxWanderSpeed = 0.05f; //!< scaled by the species' speed class
    static constexpr float s_kDefaultSpeed = 0.25f;
    static constexpr float s_kTurnAngle = 0.0436332f; //!< 2.5 degrees in radians

private:
    //! Half the model's height, less half a unit.
    float HalfHeight() const;
};
