// STL text and binary reading, the writer's two forms, and agreement with admesh.
#include "WriterTestSupport.h"

#include "IMeshCache.h"
#include "io/LittleEndian.h"
#include "loaders/CSTLMeshFileLoader.h"
#include "loaders/CSTLMeshWriter.h"
#include "support/CachedMesh.h"

#include <cstdio>
#include <regex>

namespace ogrestl_test
{
namespace
{
// One text facet spread over several lines; tests put "solid" and "endsolid" lines around it,
// change its first letter, or add bytes after its final "endfacet".
const char* const FACET = "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1.5 2\n"
                          " endloop\nendfacet";

//! A binary file: the header text, the count field, then each facet's corners and attribute word.
std::string binaryStl(const std::string& header, u32 countField,
                      const std::vector<std::vector<core::vector3df>>& facets, u16 attribute = 0)
{
    // The header fills 80 bytes and the count 4, so facets start at byte 84; each facet is 12
    // floats of 4 bytes plus the 2-byte attribute, 50 bytes in all, which the offsets 84 + n × 50
    // in the tests rely on.
    Bytes b;
    // countField is written exactly as given and need not match facets.size(), which lets tests
    // check that the loader ignores it.
    b.field(header, 80).i32(static_cast<s32>(countField));
    for (const std::vector<core::vector3df>& facet : facets)
    {
        // Every facet gets the same normal, (0, 0, 1), whatever its corners.
        b.floats({0.f, 0.f, 1.f});
        for (const core::vector3df& corner : facet)
            b.floats({corner.X, corner.Y, corner.Z});
        b.u16(attribute);
    }
    return b.data;
}

std::vector<std::vector<core::vector3df>> rowOfFacets(u32 count)
{
    std::vector<std::vector<core::vector3df>> facets;
    for (u32 i = 0; i < count; ++i)
        facets.push_back({{f32(i), 0.f, 0.f}, {f32(i) + 1.f, 0.f, 0.f}, {f32(i), 1.f, 0.5f}});
    return facets;
}

//! Every corner of the mesh in index order, over all buffers.
std::vector<core::vector3df> corners(scene::IAnimatedMesh* mesh)
{
    std::vector<core::vector3df> out;
    scene::IMesh* frame = mesh->getMesh(0);
    for (u32 b = 0; b < frame->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* buffer = frame->getMeshBuffer(b);
        // Indices are read as 16-bit values, the width used by the buffers these tests read and
        // write.
        const u16* indices = static_cast<const u16*>(buffer->getIndices());
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            out.push_back(buffer->getPosition(indices[i]));
    }
    return out;
}

//! A 4 × 2 grid of cells, two triangles each, over x 0..4, y 0..2 and z 0..2; admesh writes its
//! numbers as "2.00000000E+00".
scene::SMesh* gridMesh()
{
    scene::SMeshBuffer* buffer = new (MemHint(0)) scene::SMeshBuffer();
    // 5 × 3 = 15 vertices, row by row, so vertex (x, y) has index y·5 + x; z = (x + y) mod 3 gives
    // heights 0, 1 or 2, which makes Max Z 2 in admesh's report.
    for (u32 y = 0; y <= 2; ++y)
        for (u32 x = 0; x <= 4; ++x)
            buffer->Vertices.push_back(
                video::S3DVertex(f32(x), f32(y), f32((x + y) % 3), 0, 0, 1, video::SColor(255, 255, 255, 255), 0, 0));
    for (u16 y = 0; y < 2; ++y)
        for (u16 x = 0; x < 4; ++x)
        {
            const u16 i = static_cast<u16>(y * 5 + x);
            // The cell with corner i takes triangles (i, i+1, i+5) and (i+1, i+6, i+5), where i+5
            // is the vertex above i; cell (0, 0) gives 0 1 5 and 1 6 5, and 8 cells give 16
            // triangles, 48 indices.
            for (u16 k : {i, u16(i + 1), u16(i + 5), u16(i + 1), u16(i + 6), u16(i + 5)})
                buffer->Indices.push_back(k);
        }
    buffer->recalculateBoundingBox();
    return meshOf({buffer});
}

class StlTest : public WriterTest
{
protected:
    scene::IAnimatedMesh* loadText(const std::string& text) { return load(loader, text, "model.stl"); }

    //! admesh's report of a file with checking only: its file type, facet count and bounds lines.
    std::string admeshReport(const std::string& path)
    {
        // Only five kinds of report line are kept, so the expected strings compare file type,
        // facet count and bounds and nothing else admesh prints; 2>&1 merges its error output into
        // the same text.
        return test_support::commandOutput("admesh -c '" + path +
                                           "' 2>&1 | grep -E 'File type|Number of facets|Min X|Min Y|Min Z'");
    }

    scene::CSTLMeshFileLoader loader;
};

TEST_F(StlTest, TextFilesLoadOrFailByTheirWords)
{
    const std::string facet(FACET);
    // Without endsolid, a file may end at endfacet or one byte after it, but two trailing bytes
    // make it fail; an upper-case "Facet" or the misspelt "lop" also fail, while any whitespace,
    // including \r\n, tab and form feed, separates words.
    const struct
    {
        const char* name;
        std::string text;
        bool loads;
        u32 facets;
    } cases[] = {
        {"whole file", "solid part\n" + facet + "\nendsolid part\n", true, 1},
        {"no endsolid, ends at endfacet", "solid part\n" + facet, true, 1},
        {"no endsolid, one byte after", "solid part\n" + facet + "\n", true, 1},
        {"no endsolid, two bytes after", "solid part\n" + facet + "\n\n", false, 0},
        {"upper-case Facet", "solid part\nF" + facet.substr(1) + "\nendsolid\n", false, 0},
        {"misspelt loop", "solid part\nfacet normal 0 0 1 outer lop\nendsolid\n", false, 0},
        {"no facet", "solid empty\nendsolid empty\n", true, 0},
        {"too short", "solid", false, 0},
        {"words on any lines",
         "solid x\r\nfacet normal 0 0 1 outer loop vertex 0 0 0\tvertex 1 0 0\fvertex 0 1.5 2 "
         "endloop endfacet endsolid",
         true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene::IAnimatedMesh* mesh = loadText(c.text);
        ASSERT_EQ(c.loads, mesh != nullptr);
        if (!mesh)
            continue;
        ASSERT_EQ(1u, mesh->getMesh(0)->getMeshBufferCount());
        // Each facet becomes three vertices of its own, so the vertex count is 3 × facets.
        EXPECT_EQ(3 * c.facets, mesh->getMesh(0)->getMeshBuffer(0)->getVertexCount());
        mesh->drop();
    }
}

TEST_F(StlTest, TextFacetGivesThreeWhiteCornersWithTheFilesNormal)
{
    // The normal's words use exponent forms: 1.5e+002 reads as 150 and -2.5e-1 as -0.25, the
    // values checked below.
    scene::IAnimatedMesh* mesh = loadText("solid s\nfacet normal 0.5 1.5e+002 -2.5e-1\n outer loop\n"
                                          "vertex 0 0 0\nvertex 1 0 0\nvertex 0 1.5 2\nendloop\nendfacet\nendsolid\n");
    ASSERT_NE(nullptr, mesh);
    const scene::SMeshBuffer* buffer = static_cast<const scene::SMeshBuffer*>(mesh->getMesh(0)->getMeshBuffer(0));
    ASSERT_EQ(3u, buffer->Vertices.size());
    const core::vector3df expected[] = {{0, 0, 0}, {1, 0, 0}, {0, 1.5f, 2}};
    for (u32 i = 0; i < 3; ++i)
    {
        const video::S3DVertex& v = buffer->Vertices[i];
        EXPECT_EQ(expected[i], v.Pos);
        // Each corner carries the facet's normal as written, not normalised: (0.5, 150, -0.25) is
        // far longer than 1.
        EXPECT_EQ(core::vector3df(0.5f, 150.f, -0.25f), v.Normal);
        EXPECT_EQ(video::SColor(255, 255, 255, 255), v.Color);
        EXPECT_EQ(core::vector2df(0, 0), v.TCoords);
        // Indices run 0, 1, 2; no corner is shared.
        EXPECT_EQ(i, buffer->Indices[i]);
    }
    EXPECT_EQ(core::vector3df(0, 0, 0), mesh->getBoundingBox().MinEdge);
    EXPECT_EQ(core::vector3df(1, 1.5f, 2), mesh->getBoundingBox().MaxEdge);
    // STL meshes report EAMT_UNKNOWN, unlike the EAMT_3DS of the Ogre loader.
    EXPECT_EQ(scene::EAMT_UNKNOWN, mesh->getMeshType());
    mesh->drop();
}

// Numbers as other programs write them: exponents with either case and either sign; words that
// are no number read as 0.
TEST_F(StlTest, TextNumbersFollowTheUsualSyntax)
{
    // A leading number counts, so "2.5mm" gives 2.5, while "+-1", a lone "-", "nan", "inf" and the
    // out-of-range "1e999" all give 0 and never infinity or NaN.
    const struct
    {
        const char* word;
        f32 value;
    } cases[] = {
        {"1.5E+01", 15.f}, {"1.5e+01", 15.f}, {"-2.5E-1", -0.25f}, {"+2", 2.f},      {"7E2", 700.f},
        {".5", 0.5f},      {"-0", 0.f},       {"3.", 3.f},         {"1e999", 0.f},  {"nan", 0.f},
        {"inf", 0.f},      {"x1", 0.f},       {"+-1", 0.f},        {"2.5mm", 2.5f}, {"-", 0.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        scene::IAnimatedMesh* mesh = loadText(std::string("solid s\nfacet normal 0 0 1\nouter loop\nvertex ") +
                                              c.word + " 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n"
                                                       "endsolid s\n");
        ASSERT_NE(nullptr, mesh);
        // Only the first corner's X carries the word under test; the other corners are fixed.
        EXPECT_EQ(c.value, mesh->getMesh(0)->getMeshBuffer(0)->getPosition(0).X);
        mesh->drop();
    }
}

TEST_F(StlTest, BinaryFilesAreReadByTheirSize)
{
    // A count of 7 over 2 facets still gives 2; a header starting "solid" is still binary when the
    // size fits; a cut at 84 + 2·50 + 30 leaves 30 of the third facet's 50 bytes, so that facet is
    // dropped; 84 bytes with no facets still give a mesh.
    const struct
    {
        const char* name;
        std::string bytes;
        u32 facets;
    } cases[] = {
        {"count field ignored", binaryStl("binary", 7, rowOfFacets(2)), 2},
        {"headed solid, sized as binary", binaryStl("solid by a tool", 2, rowOfFacets(2)), 2},
        {"last facet cut short", binaryStl("binary", 3, rowOfFacets(3)).substr(0, 84 + 2 * 50 + 30), 2},
        {"header only", binaryStl("binary", 0, {}), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene::IAnimatedMesh* mesh = load(loader, c.bytes, "model.stl");
        ASSERT_NE(nullptr, mesh);
        const std::vector<core::vector3df> read = corners(mesh);
        ASSERT_EQ(3 * c.facets, read.size());
        const std::vector<std::vector<core::vector3df>> expected = rowOfFacets(c.facets);
        for (u32 i = 0; i < read.size(); ++i)
            EXPECT_EQ(expected[i / 3][i % 3], read[i]);
        mesh->drop();
    }
}

TEST_F(StlTest, AttributeWordColoursOnlyWithItsTopBit)
{
    const struct
    {
        u16 attribute;
        // With bit 15 set, bits 10–14, 5–9 and 0–4 give red, green and blue, five bits each,
        // scaled to eight: 31 gives 255, 16 gives 132 and 1 gives 8; 0x7FFF has bit 15 clear, so
        // the corners stay white although every other bit is set.
        video::SColor color;
    } cases[] = {
        {0x8000 | (31 << 10), video::SColor(255, 255, 0, 0)},
        {0x8000 | (16 << 5) | 1, video::SColor(255, 0, 132, 8)},
        {0x7FFF, video::SColor(255, 255, 255, 255)},
    };
    for (const auto& c : cases)
    {
        scene::IAnimatedMesh* mesh = load(loader, binaryStl("binary", 1, rowOfFacets(1), c.attribute), "c.stl");
        ASSERT_NE(nullptr, mesh);
        const auto* buffer = static_cast<const scene::SMeshBuffer*>(mesh->getMesh(0)->getMeshBuffer(0));
        for (u32 i = 0; i < 3; ++i)
            EXPECT_EQ(c.color, buffer->Vertices[i].Color) << std::hex << c.attribute;
        mesh->drop();
    }
}

TEST_F(StlTest, FacetsBeyondSixteenBitIndicesContinueInANewBuffer)
{
    // 21846 facets need 65538 corners; the first buffer takes 21845 facets, 65535 vertices, the
    // most whole facets that fit 16-bit indices, and the last facet starts a second buffer at
    // index 0.
    scene::IAnimatedMesh* mesh = load(loader, binaryStl("binary", 21846, rowOfFacets(21846)), "big.stl");
    ASSERT_NE(nullptr, mesh);
    scene::IMesh* frame = mesh->getMesh(0);
    ASSERT_EQ(2u, frame->getMeshBufferCount());
    EXPECT_EQ(65535u, frame->getMeshBuffer(0)->getVertexCount());
    EXPECT_EQ(3u, frame->getMeshBuffer(1)->getVertexCount());
    const u16* indices = static_cast<const u16*>(frame->getMeshBuffer(1)->getIndices());
    EXPECT_EQ(0, indices[0]);
    // The last facet, number 21845, has its first corner at (21845, 0, 0); the box covers both
    // buffers, so MaxEdge.X is 21846, from that facet's second corner.
    EXPECT_EQ(core::vector3df(21845.f, 0.f, 0.f), frame->getMeshBuffer(1)->getPosition(0));
    EXPECT_EQ(21846.f, mesh->getBoundingBox().MaxEdge.X);
    mesh->drop();
}

TEST_F(StlTest, TextWriterWritesNamedFacetsPerBuffer)
{
    // The mesh is cached as "tri.stl", the name the output shows after solid and endsolid; in
    // index order 0, 2, 1 the second buffer yields corners (0,0,0), (2,4,6) and (1,2,3), and the
    // empty first buffer adds no facet, only blank lines.
    scene::SMesh* mesh = test_support::cacheMesh(
        smgr, "tri.stl",
        meshOf({numberedBuffer<scene::SMeshBuffer>(0, {}), numberedBuffer<scene::SMeshBuffer>(3, {0, 2, 1})}));
    scene::IMeshWriter* writer = smgr->createMeshWriter(scene::EMWT_STL);
    ASSERT_NE(nullptr, writer);
    EXPECT_EQ(0x6C7473u, static_cast<u32>(writer->getType()));
    ASSERT_TRUE(write(writer, mesh, folder.path("tri.stl")));
    writer->drop();
    // Corners (0,0,0), (2,4,6), (1,2,3) lie on a line: the normal is the zero vector.
    EXPECT_EQ("solid tri.stl\n\n\nfacet normal 0.000000 0.000000 0.000000\n  outer loop\n"
              "    vertex 0.000000 0.000000 0.000000\n    vertex 2.000000 4.000000 6.000000\n"
              "    vertex 1.000000 2.000000 3.000000\n  endloop\nendfacet\n\nendsolid tri.stl",
              test_support::readBytes(folder.path("tri.stl")));
}

TEST_F(StlTest, BinaryRoundTripKeepsCornersAndOrderWithUnitNormals)
{
    scene::SMesh* mesh = gridMesh();
    // A second buffer of four indices: one facet, the fourth index is not written.
    scene::SMeshBuffer* extra = numberedBuffer<scene::SMeshBuffer>(3, {0, 1, 2, 1}, 0.5f);
    extra->Vertices[2].Pos.set(7.f, 0.f, 0.f);
    mesh->addMeshBuffer(extra);
    extra->drop();
    scene::CSTLMeshWriter writer(smgr);
    ASSERT_TRUE(write(&writer, mesh, folder.path("grid.stl"), scene::STL_WRITE_BINARY));

    const std::string bytes = test_support::readBytes(folder.path("grid.stl"));
    // 16 grid facets plus the extra one: 17 facets of 50 bytes after the 84 leading bytes.
    ASSERT_EQ(84u + 17u * 50u, bytes.size());
    // The header begins with "binary " and a zero byte, so it does not start with the word solid.
    EXPECT_EQ(std::string("binary \0", 8), bytes.substr(0, 8));
    // The count field is a little-endian 32-bit value at offset 80, right after the header.
    EXPECT_EQ(17u, io::readLE32(reinterpret_cast<const u8*>(bytes.data()) + 80));

    scene::IAnimatedMesh* read = loadFile(loader, folder.path("grid.stl"));
    ASSERT_NE(nullptr, read);
    // The reference corners of the extra facet are taken from the source mesh: its first three
    // positions, including the moved one.
    const std::vector<core::vector3df> expected = {mesh->getMeshBuffer(1)->getPosition(0),
                                                   mesh->getMeshBuffer(1)->getPosition(1),
                                                   mesh->getMeshBuffer(1)->getPosition(2)};
    const std::vector<core::vector3df> got = corners(read);
    // 48 grid corners plus 3 from the extra facet; the fourth index of the extra buffer is not
    // written.
    ASSERT_EQ(51u, got.size());
    const scene::IMeshBuffer* grid = mesh->getMeshBuffer(0);
    const u16* gridIndices = static_cast<const u16*>(grid->getIndices());
    for (u32 i = 0; i < 48; ++i)
        EXPECT_EQ(grid->getPosition(gridIndices[i]), got[i]) << i;
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(expected[i], got[48 + i]);
    const auto* readBuffer = static_cast<const scene::SMeshBuffer*>(read->getMesh(0)->getMeshBuffer(0));
    // Steps one facet at a time; each facet's first-vertex normal must have length 1 and equal the
    // normalised cross product (third − first) × (second − first) of its corners.
    for (u32 i = 0; i < readBuffer->Vertices.size(); i += 3)
    {
        const core::vector3df& a = readBuffer->Vertices[i].Pos;
        const core::vector3df n =
            (readBuffer->Vertices[i + 2].Pos - a).crossProduct(readBuffer->Vertices[i + 1].Pos - a);
        EXPECT_NEAR(1.0, readBuffer->Vertices[i].Normal.getLength(), 1e-6);
        EXPECT_TRUE(readBuffer->Vertices[i].Normal.equals(core::vector3df(n).normalize(), 1e-6f));
    }
    read->drop();
    mesh->drop();
}

TEST_F(StlTest, FacetCountSumsWholeTrianglesOfEveryBuffer)
{
    scene::SMesh* mesh = meshOf(
        {numberedBuffer<scene::SMeshBuffer>(3, {0, 1, 2}), numberedBuffer<scene::SMeshBuffer>(4, {0, 1, 3, 1, 2, 3})});
    // A writer built with no scene manager still writes the binary form.
    scene::CSTLMeshWriter writer(nullptr);
    ASSERT_TRUE(write(&writer, mesh, folder.path("two.stl"), scene::STL_WRITE_BINARY));
    const std::string bytes = test_support::readBytes(folder.path("two.stl"));
    EXPECT_EQ(3u, io::readLE32(reinterpret_cast<const u8*>(bytes.data()) + 80));
    EXPECT_EQ(84u + 3u * 50u, bytes.size());
    mesh->drop();
}

TEST_F(StlTest, WritersReportAFailingFile)
{
    scene::SMesh* mesh = gridMesh();
    scene::CSTLMeshWriter writer(smgr);
    for (s32 flags : {0, scene::STL_WRITE_BINARY})
    {
        // The grid's output is longer than 100 bytes in both forms, so the short file must make
        // writeMesh return false, while one with room for 1u << 20 bytes succeeds.
        ShortWriteFile file(100);
        EXPECT_FALSE(writer.writeMesh(&file, mesh, flags)) << flags;
        ShortWriteFile roomy(1u << 20);
        EXPECT_TRUE(writer.writeMesh(&roomy, mesh, flags)) << flags;
    }
    // A null file is refused with false.
    EXPECT_FALSE(writer.writeMesh(nullptr, mesh, 0));
    mesh->drop();
}

TEST_F(StlTest, AdmeshReadsOurTextAndBinaryOutput)
{
    scene::SMesh* mesh = gridMesh();
    scene::CSTLMeshWriter writer(smgr);
    // Matches gridMesh's extent, x 0..4, y 0..2, z 0..2, printed with six decimals.
    const std::string bounds = "Min X =  0.000000, Max X =  4.000000\nMin Y =  0.000000, Max Y =  2.000000\n"
                               "Min Z =  0.000000, Max Z =  2.000000\n";
    // admesh prints the facet count twice on this line; both values are 16, the grid's 8 cells × 2
    // triangles.
    const std::string facets = "Number of facets                 :    16                  16\n";
    ASSERT_TRUE(write(&writer, mesh, folder.path("text.stl")));
    EXPECT_EQ("File type          : ASCII STL file\n" + bounds + facets, admeshReport(folder.path("text.stl")));
    ASSERT_TRUE(write(&writer, mesh, folder.path("binary.stl"), scene::STL_WRITE_BINARY));
    EXPECT_EQ("File type          : Binary STL file\n" + bounds + facets, admeshReport(folder.path("binary.stl")));
    mesh->drop();
}

TEST_F(StlTest, WeReadAdmeshOutputAndPythonBinaryHeadedSolid)
{
    scene::SMesh* mesh = gridMesh();
    scene::CSTLMeshWriter writer(smgr);
    ASSERT_TRUE(write(&writer, mesh, folder.path("grid.stl")));
    const std::string ascii = folder.path("admesh-ascii.stl");
    const std::string binary = folder.path("admesh-binary.stl");
    // admesh rewrites our text file in both of its forms; each copy must read back with the same
    // corners in the same order.
    ASSERT_EQ(0, test_support::runCommand("admesh -c --write-ascii-stl='" + ascii + "' --write-binary-stl='" + binary +
                                          "' '" + folder.path("grid.stl") + "' > /dev/null 2>&1"));
    const std::string python = folder.path("python.stl");
    // The script writes 16 facets after an 80-byte header that starts with "solid" and is padded
    // with spaces, then the count, and gives each facet a zero attribute; the file is binary
    // despite its first word.
    ASSERT_EQ(0,
              test_support::runCommand(
                  "python3 -c \"import struct,sys\n"
                  "tris=[((x,y,0.0),(x+1,y,0.0),(x,y+1,0.5)) for x in range(4) for y in range(4)]\n"
                  "data=b'solid written by python'.ljust(80,b' ')+struct.pack('<I',len(tris))\n"
                  "for t in tris: data+=struct.pack('<3f',0,0,1)+b''.join(struct.pack('<3f',*c) for c in t)+b'\\0\\0'\n"
                  "open(sys.argv[1],'wb').write(data)\" '" +
                  python + "'"));

    // The grid's corners in index order, the reference for both admesh files.
    std::vector<core::vector3df> ours;
    for (u32 i = 0; i < mesh->getMeshBuffer(0)->getIndexCount(); ++i)
        ours.push_back(
            mesh->getMeshBuffer(0)->getPosition(static_cast<const u16*>(mesh->getMeshBuffer(0)->getIndices())[i]));
    for (const std::string& path : {ascii, binary})
    {
        SCOPED_TRACE(path);
        scene::IAnimatedMesh* read = loadFile(loader, path);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(ours, corners(read));
        read->drop();
    }
    scene::IAnimatedMesh* read = loadFile(loader, python);
    ASSERT_NE(nullptr, read);
    const std::vector<core::vector3df> got = corners(read);
    ASSERT_EQ(48u, got.size());
    // The script's loops run x outer and y inner, so its last facet is x 3, y 3, with third corner
    // (3, 4, 0.5).
    EXPECT_EQ(core::vector3df(3.f, 4.f, 0.5f), got.back());
    read->drop();
    mesh->drop();
}
} // namespace
} // namespace ogrestl_test
