// The fish states' fixture: a play state under water, an angler holding a line whose end is the lure,
// a camera looking along +z at the fish's depth, and attraction tables reduced to the species' base
// value plus the one-point distance term (the lure is kept at 9 m or more where it matters).
#pragma once

#include "FishFixture.h"

#include "Actors/FishingLine.h"

namespace fish_test
{

class FishStatesTest : public FishTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    //! A fish of species 0 at the position, facing +x, its model moved there; listed in the play state
    //! (which owns it) when there is one.
    Fish* fishAt(const irr::core::vector3df& position);
    //! Brings the model's transformation and box up to date after the fish moved, as the scene's
    //! animation does every frame (the view test reads the box).
    static void refresh(Fish* fish);
    void lureAt(const irr::core::vector3df& position) { line->m_points[FishingLine::kLure] = position; }
    //! The attraction the next fresh computation gives a fish 9 m or more from the lure.
    static void baseAttraction(int a) { Fish::AttractionValues[0][kFamily] = a - 1; }
    //! One update that computes a fresh attraction (past the quiet periods).
    static void freshUpdate(Fish* fish, unsigned int dt = 1);

    static const int kFamily = 2;
    static const irr::core::vector3df kCameraAt;
    FishingLine* line = nullptr;
    CPlayer* player = nullptr;
    GSGame* play = nullptr;
};

} // namespace fish_test
