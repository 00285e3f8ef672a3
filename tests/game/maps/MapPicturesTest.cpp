// The world map and a location map at set times after entering, against reviewed pictures.
#include "Menus/GSLocationMap.h"

#include "support/MenuRun.h"

namespace
{
class MapPicturesTest : public test_support::MenuRun
{
};

TEST_F(MapPicturesTest, TheMapsMatchTheReviewedPictures)
{
    Launch();
    ProgressData::GetInstance()->SetTutorialComplete(true);
    test_support::MenuGame& game = LoadTo(GS_WORLD_MAP, "GSWorldMap");
    Frame(30);
    ExpectReviewedPicture(Capture(), "world_map");

    game.PushState(new GSLocationMap(0));
    Frame(30);
    ExpectReviewedPicture(Capture(), "location_map");
}
} // namespace
