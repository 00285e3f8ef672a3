// A fish of the simulation: its species table and the attraction statics the start-up state fills.
#pragma once

#include <cstdint>
#include <utility>

#include "FishTables.h"

class FishesArea;

class Fish
{
public:
    // STAND-IN slice of a fish until the simulation builds it: the species record and the size,
    // which the catch records read.
    Fish() : m_info(nullptr), m_weight(0.0f), m_length(0.0f) {}

    // The calls of the menu background. STAND-IN until the simulation builds the fish: their
    // definitions in FishMenuStandIn.cpp only record themselves.
    explicit Fish(const FishInfo* info);
    virtual ~Fish();
    void Init(FishesArea* area);
    virtual void Update(unsigned int dt);
    void SetVisible(bool visible);
    //! The species index, -1 without a species record.
    int GetSpecies() const { return m_info ? m_info->species : -1; }
    //! The string id of the species' name, 0 without a species record.
    int GetStrId() const { return m_info ? m_info->nameId : 0; }

    const FishInfo* m_info; //!< species record, never owned
    float m_weight;         //!< pounds
    float m_length;         //!< inches

    //! The 29 species, indexed by species; constant data.
    static const FishInfo FishSpecies[FISH_SPECIES_COUNT];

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
};
