// One compared game's trophies as the player sees them: the page's own title in the band, the
// game's name beside its icon, both players' counts and scores, and the rows of the trophies
// either has, against a reviewed picture in tests/fixtures/kivra_friends. With
// ANGLECREST_WRITE_PICTURES set, the frame is written there instead, for review.
#include "NEW_STYLE_Game/KivraState.h"

#include "online/kivra_friends/FriendsFixture.h"
#include "online/kivra_pictures/ReviewedPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using kivra_friends::Friends;
using kivra_friends::FriendsScreenTest;

TEST_F(FriendsScreenTest, AGamesTrophiesAsReviewed)
{
    kivra_friends::FriendRow ann("ann", 2);
    openFriends({ann});
    openDetails(0);
    m_screen->OnMenuItemClicked(Friends::kCompareId);
    reply(63, "11^Stillwater Derby^60");
    reply(63, "11^Stillwater Derby^30");
    reply(87, "1^First Catch^d^10^0|2^Heavy Hitter^d^20^0|3^Early Bird^d^30^0");
    reply(87, "1^First Catch^d^10^0|4^Trophy Pike^d^30^0");
    reply(86, "1^First Catch^d^10^0|2^Heavy Hitter^d^20^0|3^Early Bird^d^30^0|4^Trophy Pike^d^30^0|"
              "5^Night Angler^d^20^0");
    reply(90, "a|" + encodedPicture(57) + "|t|png");
    ASSERT_EQ(m_screen->GetSubState(), Friends::SUB_GAMES);
    press(200, 169 + 10);
    release(200, 169 + 10);
    ASSERT_EQ(m_screen->GetSubState(), Friends::SUB_TROPHIES);
    for (int i = 0; i < 4; ++i)
        reply(84, encodedPicture(48));
    kivra_pictures::drawFreshFrame(root());
    kivra_pictures::expectReviewedPicture(screen(), ANGLECREST_FIXTURES_DIR "/kivra_friends/trophies.png",
                                          m_work.path("trophies.png"));
}

} // namespace
