// Headless pictures of the anglers, a rod, a reel and two lures inside their projected boxes.
#include "ModelPicture.h"

#include "TackleTables.h"
#include "WorldTables.h"

namespace
{
using namespace models_test;

TEST_F(ModelRenderTest, AnglersTackleAndLuresDrawInsideTheirProjectedBoxes)
{
    for (int c = 0; c < CHARACTER_COUNT; ++c)
        expectInsideItsBox(Characters[c].model);
    expectInsideItsBox(std::string(Characters[0].prefix) + RodTypes[3].model);
    expectInsideItsBox(ReelTypes[2].model);
    expectInsideItsBox(LureTypes[0].model);
    expectInsideItsBox(LureTypes[12].model);
}

} // namespace
