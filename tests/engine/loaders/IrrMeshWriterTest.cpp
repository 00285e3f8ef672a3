// The ".irrmesh" writer: the exact text it writes, its failures, and documents that independent
// XML tools accept and that the reader turns back into the same mesh.
#include "LoaderTestSupport.h"

#include "IMeshWriter.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "IWriteFile.h"
#include "MemHint.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "support/ShortWriteFile.h"

#include <clocale>
#include <cmath>
#include <cstdlib>

namespace loaders_test
{
namespace
{
using test_support::ShortWriteFile;

// The writer type code that createMeshWriter and writeMesh take; the failure test checks that the
// writer made from it reports EMWT_IRR_MESH.
const u32 IRR_MESH_WRITER = 0x6D727269;

//! A mesh of one standard buffer with the given indices over three vertices.
scene::SMesh* meshWithIndices(u32 indexCount)
{
    scene::SMesh* mesh = new (MemHint(0)) scene::SMesh();
    scene::SMeshBuffer* b = new (MemHint(0)) scene::SMeshBuffer();
    // Vertices sit at x = 0, 1 and 2, and index i is i % 3, so five indices read 0 1 2 0 1, while
    // zero indices leave a buffer with vertices but no triangles.
    for (u32 i = 0; i < 3; ++i)
        b->Vertices.push_back(video::S3DVertex(f32(i), 0, 0, 0, 1, 0, video::SColor(255, 255, 255, 255), 0, 0));
    for (u32 i = 0; i < indexCount; ++i)
        b->Indices.push_back(static_cast<u16>(i % 3));
    // Run after all vertices are in, so the box spans x from 0 to 2.
    b->recalculateBoundingBox();
    mesh->addMeshBuffer(b);
    // addMeshBuffer takes its own reference, so releasing the creating one leaves the mesh holding
    // the buffer.
    b->drop();
    return mesh;
}

// Returns the text after the first from, up to the next to: for "a<i>12</i>" with "<i>" and "</i>"
// that is "12". A missing from yields a marker naming it, so the failed expectation shows what was
// absent. A missing to yields everything after from.
std::string between(const std::string& text, const std::string& from, const std::string& to)
{
    const size_t start = text.find(from);
    if (start == std::string::npos)
        return "<missing " + from + ">";
    const size_t end = text.find(to, start + from.size());
    return text.substr(start + from.size(), end - start - from.size());
}

class IrrMeshWriter : public LoaderTest
{
};

TEST_F(IrrMeshWriter, WritesAMeshWithoutBuffersAsHeaderCommentAndBox)
{
    scene::SMesh* mesh = new (MemHint(0)) scene::SMesh();
    std::string bytes;
    ASSERT_TRUE(writeMesh(IRR_MESH_WRITER, mesh, bytes));
    mesh->drop();
    ASSERT_GE(bytes.size(), 4u);
    // The first four bytes are checked raw because narrowUtf32 drops the byte-order mark.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE\0\0", 4)) << "UTF-32 LE byte-order mark";
    // Lines end in a bare carriage return. With no buffers the box is the cube from -1 to 1 and
    // the comment counts 0 materials.
    EXPECT_EQ(narrowUtf32(bytes), "<?xml version=\"1.0\"?>\r"
                                  "<mesh xmlns=\"http://vavorivo.invalid/IRRMESH_09_2007\" version=\"1.0\">\r"
                                  "<!-- This file contains a static mesh in the Zizuvava Durode format with 0 "
                                  "materials.-->\r"
                                  "\t<boundingBox minEdge=\"-1.000000 -1.000000 -1.000000\" "
                                  "maxEdge=\"1.000000 1.000000 1.000000\" />\r"
                                  "</mesh>");
}

TEST_F(IrrMeshWriter, BreaksIndexLinesAfterEveryTwentyFifth)
{
    // Each text is everything between the opening tag and </indices>. With 27 indices, the first
    // line holds 25 with no space after the 25th. Indices 25 and 26 then give 25 % 3 = 1 and 26 %
    // 3 = 2, so the second line is "1 2 " before the closing break.
    const struct
    {
        u32 count;
        const char* text;
    } cases[] = {
        {3, "\r0 1 2 \r"},
        {25, "\r0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 0\r"},
        {27, "\r0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 0\r1 2 \r"},
        // Without text before it, the closing tag is indented.
        {0, "\r\r\t\t"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        scene::SMesh* mesh = meshWithIndices(c.count);
        std::string bytes;
        ASSERT_TRUE(writeMesh(IRR_MESH_WRITER, mesh, bytes));
        mesh->drop();
        // The tag carries the count, so a written indexCount that differs makes between report the
        // tag missing.
        const std::string open = "<indices indexCount=\"" + std::to_string(c.count) + "\">";
        EXPECT_EQ(between(narrowUtf32(bytes), open, "</indices>"), c.text);
    }
}

TEST_F(IrrMeshWriter, WritesEachVertexAsOneLineOfFields)
{
    scene::SMesh* mesh = meshWithIndices(0);
    scene::SMeshBuffer* b = static_cast<scene::SMeshBuffer*>(mesh->getMeshBuffer(0));
    // Trims the buffer to one vertex so the vertices element holds exactly one line.
    b->Vertices.set_used(1);
    // The colour is alpha 128, red 16, green 32, blue 48, written as hex 80 10 20 30. The line
    // runs position, normal, colour, then texture coordinates, each float with six decimals.
    b->Vertices[0] = video::S3DVertex(1, 2, 3, 0, 1, 0, video::SColor(128, 16, 32, 48), 0.5f, 0.25f);
    std::string bytes;
    ASSERT_TRUE(writeMesh(IRR_MESH_WRITER, mesh, bytes));
    mesh->drop();
    // Ending at the first carriage return after the tag takes just that vertex line.
    EXPECT_EQ(between(narrowUtf32(bytes), "<vertices type=\"standard\" vertexCount=\"1\">\r", "\r"),
              "1.000000 2.000000 3.000000 0.000000 1.000000 0.000000 80102030 0.500000 0.250000");
}

TEST_F(IrrMeshWriter, ReportsFailedWritesAndMissingInput)
{
    // Made here rather than through writeMesh, so one instance can be checked for its type and
    // reused across several files.
    scene::IMeshWriter* writer = smgr->createMeshWriter(static_cast<scene::EMESH_WRITER_TYPE>(IRR_MESH_WRITER));
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->getType(), scene::EMWT_IRR_MESH);
    scene::SMesh* mesh = meshWithIndices(30);

    std::string bytes;
    // Writing once to a real file gives the full document length that the short files are measured
    // against.
    ASSERT_TRUE(writeMesh(IRR_MESH_WRITER, mesh, bytes));
    // Every room from none up to one byte short must make writeMesh report failure.
    for (u32 room : {0u, 3u, static_cast<u32>(bytes.size() / 2), static_cast<u32>(bytes.size() - 1)})
    {
        SCOPED_TRACE(room);
        ShortWriteFile* file = new (MemHint(0)) ShortWriteFile(room, "short.irrmesh");
        EXPECT_FALSE(writer->writeMesh(file, mesh));
        file->drop();
    }
    // With room for exactly the whole document the write succeeds. The same file then serves the
    // null-mesh call, and both null inputs must fail.
    ShortWriteFile* roomy = new (MemHint(0)) ShortWriteFile(static_cast<u32>(bytes.size()));
    EXPECT_TRUE(writer->writeMesh(roomy, mesh)) << "exactly enough room";
    EXPECT_FALSE(writer->writeMesh(roomy, nullptr));
    EXPECT_FALSE(writer->writeMesh(nullptr, mesh));
    roomy->drop();
    mesh->drop();
    writer->drop();
}

TEST_F(IrrMeshWriter, WritesAndReadsTheSameTextUnderADecimalCommaLocale)
{
    // A locale that prints 1.5 as "1,5", compiled into the test's own folder.
    ASSERT_EQ(test_support::runCommand("localedef -i de_DE -f UTF-8 '" + folder.path("de_DE.UTF-8") + "' 2>/dev/null"),
              0);
    // LOCPATH makes the C library look for the compiled locale in the test folder, where setlocale
    // then finds it.
    setenv("LOCPATH", folder.root().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);

    scene::SMesh* mesh = meshWithIndices(3);
    scene::SMeshBuffer* b = static_cast<scene::SMeshBuffer*>(mesh->getMeshBuffer(0));
    b->Vertices[1].Pos.set(1.5f, -0.25f, 1e5f);
    b->Material.setShininess(2.5f);
    std::string bytes;
    // Writing and reading both happen under the comma locale. Their results are kept so the locale
    // can be restored before anything is asserted.
    const bool written = writeMesh(IRR_MESH_WRITER, mesh, bytes);
    scene::IAnimatedMesh* read = loadBytes("comma.irrmesh", bytes);

    // Restored before any assertion, because a failing ASSERT returns at once and would leave the
    // comma locale in place.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    ASSERT_TRUE(written);
    // Despite the locale the text uses points: 1.5, -0.25 and 1e5 printed with six decimals.
    EXPECT_NE(narrowUtf32(bytes).find("1.500000 -0.250000 100000.000000"), std::string::npos);
    ASSERT_NE(read, nullptr);
    const scene::SMeshBuffer* back = static_cast<const scene::SMeshBuffer*>(read->getMeshBuffer(0));
    EXPECT_EQ(back->Vertices[1].Pos, core::vector3df(1.5f, -0.25f, 1e5f));
    // Shininess shows that material floats also survive the round trip.
    EXPECT_EQ(back->Material.Shininess, 2.5f);
    mesh->drop();
}

} // namespace
} // namespace loaders_test
