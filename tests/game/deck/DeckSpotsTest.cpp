// The deck at every spot from each of the boat's deck views: the camera's flight ends and the hub
// shows wherever the spot puts the boat.
#include "game/deck/DeckRun.h"

#include "Actors/PSTurning.h"
#include "data/WorldTables.h"

#include <string>

namespace
{
using deck_test::DeckRun;

class DeckSpotsTest : public DeckRun
{
};

// Every spot, from each of the boat's four deck views: the flight ends, the hub shows with its
// trip panel and answers, and back returns to aiming. Where the spot puts the boat, some views'
// goals sit a float step off where the flight's last blend lands.
TEST_F(DeckSpotsTest, TheHubShowsAtEverySpotFromEveryDeckView)
{
    Launch(0);
    for (int location = 0; location < LOCATION_COUNT; ++location)
        for (int spot = 0; spot < SPOTS_PER_LOCATION; ++spot)
        {
            if (location != 0 || spot != 0)
                Travel(location, spot);
            for (int view = 1; view <= 4; ++view)
            {
                const std::string where = "location " + std::to_string(location) + " spot " + std::to_string(spot) +
                                          " view " + std::to_string(view);
                ASSERT_EQ(AnglerState(), "PSTurning") << where;
                Angler()->SetState(new PSDeck());
                CCameraControl::GetInstance()->FlyToDeck(view);
                for (int frame = 0; frame < 80 && !Deck()->m_tackleButton->m_visible; ++frame)
                    Frame();
                Frame();
                const bool hub = Shown(Deck()->m_tackleButton) && Shown(Deck()->m_backButton);
                EXPECT_TRUE(hub) << where;
                EXPECT_EQ(DrawnAt(85, 60), m_game->GetString(659)) << where;
                if (!hub)
                {
                    // Stuck on the deck: go on with the next view from aiming.
                    Angler()->SetState(new PSTurning());
                    continue;
                }
                Click(Deck()->m_backButton);
                for (int frame = 0; frame < 80 && AnglerState() == "PSDeck"; ++frame)
                    Frame();
            }
        }
}
} // namespace
