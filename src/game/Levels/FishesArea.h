// A circular region of a fishing spot where a group of fish species lives, with one waypoint graph
// per swimming depth along which those fish move.
#pragma once

#include "Levels/CGraph.h"
#include "data/FishTables.h"

#include "CoreArray.h"
#include "Vector3d.h"

typedef CGraph<irr::core::vector3d<float>> WaypointGraph;

class FishesArea
{
public:
    //! Reads the three graphs (depth 0, 1, 2, back to back) from the named waypoint file through
    //! the engine's file system. The centre's height is not kept: areas lie on y = 0. A file that
    //! cannot be opened leaves three empty graphs and logs a warning naming it.
    FishesArea(unsigned int id, const irr::core::vector3d<float>& centre, float radius, const char* waypointFile);
    ~FishesArea();
    FishesArea(const FishesArea&) = delete;
    FishesArea& operator=(const FishesArea&) = delete;

    //! Adds a species to the area's list (the record is not owned; adding twice lists it twice).
    void AddFishInfo(const FishInfo* info);

    //! The graph of a depth; null for a value that is no depth.
    WaypointGraph* GetWPGraph(F_DEPTH depth);

    unsigned int GetID() const { return m_id; }
    const irr::core::vector3d<float>& GetCenter() const { return m_centre; }
    float GetRadius() const { return m_radius; }
    const irr::core::array<const FishInfo*>& GetFishInfos() const { return m_fishInfos; }

private:
    unsigned int m_id;
    irr::core::vector3d<float> m_centre;
    float m_radius;
    irr::core::array<const FishInfo*> m_fishInfos;
    WaypointGraph m_graphs[3];
};
