// The details page as the player sees it with the game's invite-to-play flag off: the delete,
// chat (centred), message and compare buttons only, and the default picture (frame 293) after the
// friend's picture failed with a server error, against a reviewed picture in
// tests/fixtures/kivra_friends. With ANGLECREST_WRITE_PICTURES set, the frame is written there
// instead, for review.
#include "NEW_STYLE_Game/KivraState.h"

#include "online/kivra_friends/FriendsFixture.h"
#include "online/kivra_pictures/ReviewedPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using kivra_friends::Friends;
using kivra_friends::FriendsScreenTest;

TEST_F(FriendsScreenTest, DetailsWithoutThePlayButtonAndWithTheDefaultPictureAsReviewed)
{
    kivra_friends::FriendRow ann("Annabel", 3, "a1", "DE");
    ann.trophies = 120;
    openFriends({ann}, nullptr, false);
    openDetails(0);
    fail(101, 5);
    release(240, 160); // the notice of the failure
    ASSERT_EQ(m_screen->GetSubState(), Friends::SUB_DETAILS);
    kivra_pictures::drawFreshFrame(root());
    kivra_pictures::expectReviewedPicture(screen(), ANGLECREST_FIXTURES_DIR "/kivra_friends/details.png",
                                          m_work.path("details.png"));
}

} // namespace
