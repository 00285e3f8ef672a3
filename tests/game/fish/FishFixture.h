// The fish tests' fixture: the world fixture's null-driver scene with the species' models written by
// the content generator, the attraction tables as the start-up state fills them, and no play state,
// angler or lure values until a test asks for them.
#pragma once

#include "Actors/Fish.h"
#include "Actors/CPlayer.h"
#include "Actors/Lure.h"
#include "GameStates/GSGame.h"

#include "game/levels/WorldTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace irr
{
namespace scene
{
class ICameraSceneNode;
}
} // namespace irr

namespace fish_test
{

//! The species whose models the suite writes.
const int kModelSpecies[] = {0, 1, 2};

class FishTest : public world_test::WorldTest
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    void SetUp() override;
    void TearDown() override;

    //! A fish of the species, initialised in the area (kept, deleted at the end of the test).
    Fish* spawn(int species, FishesArea* area);
    //! An area at the centre with the radius; its waypoint file holds the graphs given (each a list
    //! of nodes) or is missing when there are none.
    FishesArea* area(const irr::core::vector3df& centre, float radius,
                     const std::vector<std::vector<irr::core::vector3df>>& graphs = {});
    //! A flat bottom at the height, under the whole play area.
    void addBottom(float height);
    //! A real play state in its slot (made at the first call; gone at the end of the test).
    GSGame* playState();
    //! The menus: no play state.
    void dropPlayState();
    //! A real angler in its slot, holding the line (made at the first call). What a test hangs on
    //! it (line, angler node, hooked fish) stays the test's own.
    CPlayer* angler(FishingLine* line);
    //! A camera at from looking at to, made active, its view up to date.
    irr::scene::ICameraSceneNode* camera(const irr::core::vector3df& from, const irr::core::vector3df& to);

    static std::unique_ptr<test_support::TempFolder> s_bundle;
    static bool s_generated;

    std::vector<Fish*> m_fish;
    std::vector<FishesArea*> m_areas;
    int m_waypointFiles = 0;
};

} // namespace fish_test
