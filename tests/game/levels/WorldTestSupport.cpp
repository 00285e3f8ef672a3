/*
 * Implements the fixture's picture helper: a 2 x 2 PNG whose four pixels are all the given red,
 * opaque, with no green or blue.
 */
#include "WorldTestSupport.h"

#include "support/PngFile.h"

namespace world_test
{

void WorldTest::writePicture(const std::string& path, irr::u8 red)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4; ++i)
        rgba.insert(rgba.end(), {red, 0, 0, 255});
    ASSERT_TRUE(test_support::WritePng(path, 2, 2, rgba));
}

} // namespace world_test
