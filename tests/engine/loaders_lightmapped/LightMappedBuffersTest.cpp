// The buffers level loaders fill corner by corner: a full buffer continues in a new one of the
// same material, and polygons are cut from both ends.
#include "loaders/LightMappedBuffers.h"

#include <gtest/gtest.h>

namespace lightmapped_test
{
namespace
{
using namespace irr;

TEST(LightMapBufferChain, AFullBufferContinuesInANewOneOfTheSameMaterial)
{
    video::SMaterial material;
    material.setMaterialType(video::EMT_LIGHTMAP);
    scene::LightMapBufferChain chain(material);
    scene::SMeshBufferLightMap* first = chain.room(3);
    ASSERT_NE(nullptr, first);
    first->Vertices.set_used(scene::MAX_LIGHTMAP_BUFFER_VERTICES - 3);
    // Exactly up to 65,535 vertices stay in the buffer; one more starts the next.
    EXPECT_EQ(first, chain.room(3));
    scene::SMeshBufferLightMap* second = chain.room(4);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(video::EMT_LIGHTMAP, second->Material.MaterialType);
    EXPECT_EQ(2u, chain.buffers().size());
    // A smaller limit (a driver's) counts the same way; a polygon larger than a buffer has no room.
    EXPECT_EQ(second, chain.room(4, 4));
    EXPECT_EQ(nullptr, chain.room(scene::MAX_LIGHTMAP_BUFFER_VERTICES + 1));
}

TEST(LightMapBufferChain, PolygonsAreCutFromBothEnds)
{
    const struct
    {
        u32 corners;
        std::vector<u16> indices;
    } cases[] = {
        {2, {}},
        {3, {12, 10, 11}},
        {4, {13, 10, 11, 13, 11, 12}},
        {5, {14, 10, 11, 14, 11, 13, 13, 11, 12}},
    };
    for (const auto& c : cases)
    {
        core::array<u16> indices;
        scene::appendZigZag(indices, 10, c.corners);
        EXPECT_EQ(c.indices, std::vector<u16>(indices.const_pointer(), indices.const_pointer() + indices.size()))
            << c.corners;
    }
}
} // namespace
} // namespace lightmapped_test
