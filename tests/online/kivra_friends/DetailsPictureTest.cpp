// The details page as the player sees it with the game's invite-to-play flag off: the delete,
// chat (centred), message and compare buttons only, against a reviewed picture in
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

TEST_F(FriendsScreenTest, DetailsWithoutThePlayButtonAsReviewed)
{
    ASSERT_EQ(test_support::runCommand("convert -size 64x64 xc:'#2080a0' '" + m_work.path("a.png") + "'"), 0);
    const std::string png = test_support::readBytes(m_work.path("a.png"));
    ASSERT_TRUE(KivraState::SavePicToLocal("a1", png.data(), static_cast<int>(png.size())));
    kivra_friends::FriendRow ann("Annabel", 3, "a1", "DE");
    ann.trophies = 120;
    openFriends({ann}, nullptr, false);
    openDetails(0);
    settle();
    kivra_pictures::drawFreshFrame(root());
    kivra_pictures::expectReviewedPicture(screen(), ANGLECREST_FIXTURES_DIR "/kivra_friends/details.png",
                                          m_work.path("details.png"));
}

} // namespace
