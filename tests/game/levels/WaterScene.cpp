/*
 * Builds the bytes of a BDAE scene for the water tests: one or more square grid sheets of (kCells
 * + 1)² vertices each, lying on a sloped plane, with a colour per vertex and two triangles per
 * cell, under a node named WaterMesh placed at the given position. WaterVertexColor and
 * WaterPlaneY give the tests the same colours and surface heights the file was built from, so
 * expectations can be computed rather than stored. Passing mesh false keeps the node but strips
 * its geometry, which gives a scene that loads with no mesh in it.
 */
#include "WaterScene.h"

#include "support/BdaeMeshScene.h"

namespace world_test
{
namespace
{
const int kCells = 4;
} // namespace

irr::video::SColor WaterVertexColor(unsigned int i)
{
    // The red, green and blue components wrap modulo 256 so neighbouring vertices differ widely;
    // on one sheet of 25 vertices the alpha runs from 60 up to 228.
    return irr::video::SColor(60 + 7 * i, (209 + 13 * i) % 256, (52 + 29 * i) % 256, (10 + 41 * i) % 256);
}

float WaterPlaneY(const float position[3], float x, float z)
{
    // The plane passes through the node's position: at x = position[0], z = position[2] it returns
    // kHeight + position[1], and each unit along X or Z adds kSlopeX or kSlopeZ.
    return kSlopeX * (x - position[0]) + kSlopeZ * (z - position[2]) + kHeight + position[1];
}

std::string WaterSceneFile(const float position[3], bool mesh, int sheets)
{
    content::BdaeMesh water;
    std::vector<float> positions, uvs;
    std::string colours;
    const int side = kCells + 1;
    for (int sheet = 0; sheet < sheets; ++sheet)
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
            {
                // Column c runs from -kHalfSize at c = 0 to +kHalfSize at c = kCells, so the grid
                // is centred on the node.
                const float x = -kHalfSize + 2 * kHalfSize * float(c) / kCells;
                const float z = -kHalfSize + 2 * kHalfSize * float(r) / kCells;
                // Sheet 1 repeats sheet 0 exactly kSecondSheetDepth lower, which is the offset the
                // two-sheet test subtracts.
                const float y = kSlopeX * x + kSlopeZ * z + kHeight - float(sheet) * kSecondSheetDepth;
                positions.insert(positions.end(), {x, y, z});
                uvs.insert(uvs.end(), {float(c) / kCells, float(r) / kCells});
                // The colour index keeps counting across sheets, so no two vertices share a
                // colour; its bytes are written red, green, blue, alpha.
                const irr::video::SColor colour = WaterVertexColor(unsigned((sheet * side + r) * side + c));
                colours += char(colour.getRed());
                colours += char(colour.getGreen());
                colours += char(colour.getBlue());
                colours += char(colour.getAlpha());
            }
    content::BdaeStream colourStream;
    colourStream.type = 1;
    // The count is the number of bytes, four per vertex.
    colourStream.count = uint32_t(colours.size());
    colourStream.bytes = colours;
    water.streams = {content::BdaeStream::floats(positions), content::BdaeStream::floats(uvs), colourStream};
    content::BdaeMeshBuffer buffer;
    buffer.position = 0;
    buffer.texCoord0 = 1;
    buffer.color = 2;
    for (int sheet = 0; sheet < sheets; ++sheet)
        for (int r = 0; r < kCells; ++r)
            for (int c = 0; c < kCells; ++c)
            {
                // e is the top-left vertex of the cell; the cell becomes the triangles (e, e+side,
                // e+1) and (e+1, e+side, e+side+1).
                const uint16_t e = uint16_t((sheet * side + r) * side + c);
                buffer.indices.insert(buffer.indices.end(), {e, uint16_t(e + side), uint16_t(e + 1), uint16_t(e + 1),
                                                             uint16_t(e + side), uint16_t(e + side + 1)});
            }
    // The highest vertex index the indices use, e.g. 24 for one sheet and 49 for two.
    buffer.last = int16_t(sheets * side * side - 1);
    const float box[6] = {-kHalfSize, -20 - kSecondSheetDepth, -kHalfSize, kHalfSize, 20, kHalfSize};
    for (int i = 0; i < 6; ++i)
        buffer.box[i] = water.box[i] = box[i];
    water.buffers = {buffer};

    content::BdaeScene scene = test_support::meshScene(water, {0}, 0.f);
    // The test patch looks for this node by the name WaterMesh, and the node's position places the
    // whole grid.
    content::BdaeNode& node = scene.visualScenes[0].nodes[0];
    node.name = "WaterMesh";
    for (int i = 0; i < 3; ++i)
        node.position[i] = position[i];
    // Without a mesh, the node loses its instances and the scene its geometries, so the file still
    // loads and has a node but nothing to draw.
    if (!mesh)
    {
        node.instances.clear();
        scene.geometries.clear();
    }
    return content::EncodeBdae(scene);
}

} // namespace world_test
