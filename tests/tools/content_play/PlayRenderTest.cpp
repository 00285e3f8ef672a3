// A headless picture of the boat through its start view.
#include "tools/content_models/ModelPicture.h"

namespace
{
using namespace models_test;

TEST_F(ModelRenderTest, StartViewOfTheDeckShowsTheBoat)
{
    std::vector<double> mark;
    expectSeenThrough("yate_top.bdae", "D_cam2", "D_target2", &mark);
    ASSERT_EQ(10u, mark.size());
    // The view's target is the middle of the picture.
    EXPECT_NEAR(mark[8] / 2, mark[6], 2);
    EXPECT_NEAR(mark[9] / 2, mark[7], 2);
}

} // namespace
