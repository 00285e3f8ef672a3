// The ".irrmesh" reader on small documents: which documents give a mesh, how counts, numbers,
// colours and indices are read, and what it does with input that does not fit.
#include "LoaderTestSupport.h"

#include "IMeshLoader.h"
#include "IReadFile.h"
#include "loaders/CIrrMeshFileLoader.h"
#include "SMeshBuffer.h"
#include "support/LogCapture.h"

#include <functional>
#include <vector>

namespace loaders_test
{
namespace
{
const char* const HEADER = "<?xml version=\"1.0\"?>\n";

// Wraps buffer text in a complete document: the header, then a mesh root with namespace and
// version attributes.
std::string meshWith(const std::string& buffers)
{
    return std::string(HEADER) + "<mesh xmlns=\"http://vavorivo.invalid/IRRMESH_09_2007\" version=\"1.0\">\n" +
           buffers + "</mesh>\n";
}

std::string buffer(const std::string& content)
{
    return "<buffer>\n" + content + "</buffer>\n";
}

std::string vertices(const std::string& attributes, const std::string& text)
{
    return "<vertices " + attributes + ">\n" + text + "</vertices>\n";
}

// Unlike the vertex text, the index text follows the opening tag on the same line.
std::string indices(const std::string& attributes, const std::string& text)
{
    return "<indices " + attributes + ">" + text + "</indices>\n";
}

// Three standard vertices of nine fields each: position, normal, hex colour word and texture
// coordinates. The positions (0,0,0), (1,0,0) and (0,2,-1) give the box from (0,0,-1) to (1,2,0)
// that is checked below.
const std::string TRIANGLE = "0 0 0 0 0 1 ffffffff 0 0\n1 0 0 0 0 1 ffffffff 1 0\n0 2 -1 0 0 1 ffffffff 0 1\n";

// Gives null for a missing buffer or one of another vertex type, so the cast to SMeshBuffer
// happens only for standard vertices.
const scene::SMeshBuffer* standardBuffer(scene::IAnimatedMesh* mesh, u32 index = 0)
{
    scene::IMeshBuffer* b = mesh->getMeshBuffer(index);
    return b && b->getVertexType() == video::EVT_STANDARD ? static_cast<const scene::SMeshBuffer*>(b) : nullptr;
}

std::vector<u16> indexList(const scene::IMeshBuffer* b)
{
    const u16* i = static_cast<const u16*>(b->getIndices());
    return std::vector<u16>(i, i + b->getIndexCount());
}

struct Case
{
    const char* name;
    std::string document;
    //! Null when the document must give no mesh.
    std::function<void(scene::IAnimatedMesh*)> check;
};

using MeshCheck = std::function<void(scene::IAnimatedMesh*)>;

// Checks a mesh of exactly one buffer with the given vertex count and the exact index list. An
// ASSERT that fails inside returns only from this lambda, and the loop goes on to the next case.
MeshCheck oneBuffer(u32 vertexCount, std::vector<u16> expectedIndices)
{
    return [=](scene::IAnimatedMesh* mesh)
    {
        ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
        const scene::IMeshBuffer* b = mesh->getMeshBuffer(0);
        EXPECT_EQ(b->getVertexCount(), vertexCount);
        EXPECT_EQ(indexList(b), expectedIndices);
    };
}

// Opens depth empty <n> elements and closes them around inside; nested(2, "") gives
// "<n><n></n></n>".
std::string nested(u32 depth, const std::string& inside)
{
    std::string open, close;
    for (u32 i = 0; i < depth; ++i)
    {
        open += "<n>";
        close += "</n>";
    }
    return open + inside + close;
}

class IrrMeshLoader : public LoaderTest
{
};

TEST_F(IrrMeshLoader, ReadsDocumentsAsTheFormatDescribes)
{
    const std::string triangleBuffer =
        buffer(vertices("type=\"standard\" vertexCount=\"3\"", TRIANGLE) + indices("indexCount=\"3\"", "0 1 2"));
    // Index cases: 70000 keeps its low 16 bits, since 70000 - 65536 = 4464. In 0 1 3 | 2 1 0 |
    // 65535 0 1 over three vertices, only the middle triangle names vertices that exist, so {2, 1,
    // 0} remains. The last two cases put 256 and 257 levels of nesting before the mesh; the first
    // still loads and the second gives none.
    const Case cases[] = {
        {"only a nested mesh", std::string(HEADER) + "<scene>" + meshWith(triangleBuffer) + "</scene>", nullptr},
        {"empty mesh", std::string(HEADER) + "<mesh/>",
         [](scene::IAnimatedMesh* mesh)
         {
             // An empty mesh still has one frame, with no buffers and both boxes collapsed to the
             // origin.
             ASSERT_EQ(mesh->getFrameCount(), 1u);
             scene::IMesh* frame = mesh->getMesh(0);
             EXPECT_EQ(frame->getMeshBufferCount(), 0u);
             const core::aabbox3df origin(core::vector3df(0, 0, 0));
             EXPECT_EQ(frame->getBoundingBox(), origin);
             EXPECT_EQ(mesh->getBoundingBox(), origin);
         }},
        {"skipped elements before the mesh",
         std::string(HEADER) + "<other><mesh/><deeper a=\"1\"><x/></deeper></other>" + meshWith(triangleBuffer),
         oneBuffer(3, {0, 1, 2})},
        {"vertices without indices", meshWith(buffer(vertices("type=\"standard\" vertexCount=\"3\"", TRIANGLE))),
         [](scene::IAnimatedMesh* mesh)
         {
             // Without indices the buffer is kept with its three vertices, and the mesh box
             // follows the buffer box.
             oneBuffer(3, {})(mesh);
             const core::aabbox3df box(core::vector3df(0, 0, -1), core::vector3df(1, 2, 0));
             EXPECT_EQ(mesh->getMeshBuffer(0)->getBoundingBox(), box);
             EXPECT_EQ(mesh->getBoundingBox(), box);
         }},
        {"material before vertices applies",
         meshWith(buffer("<material><enum name=\"Type\" value=\"trans_add\"/><bool name=\"Lighting\" "
                         "value=\"false\"/></material>" +
                         vertices("type=\"standard\" vertexCount=\"3\"", TRIANGLE))),
         [](scene::IAnimatedMesh* mesh)
         {
             // The material is taken only when it comes before the vertices. The next case shows
             // that a later material leaves the default one in place.
             const video::SMaterial& m = mesh->getMeshBuffer(0)->getMaterial();
             EXPECT_EQ(m.MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
             EXPECT_FALSE(m.getFlag(video::EMF_LIGHTING));
         }},
        {"material after vertices does not",
         meshWith(buffer(vertices("type=\"standard\" vertexCount=\"3\"", TRIANGLE) +
                         "<material><enum name=\"Type\" value=\"trans_add\"/></material>")),
         [](scene::IAnimatedMesh* mesh) { EXPECT_EQ(mesh->getMeshBuffer(0)->getMaterial(), video::SMaterial()); }},
        {"count below the text", meshWith(buffer(vertices("type=\"standard\" vertexCount=\"2\"", TRIANGLE))),
         oneBuffer(2, {})},
        {"count above the text",
         meshWith(buffer(vertices("type=\"2tcoords\" vertexCount=\"3\"",
                                  "0 0 0 0 0 1 ffffffff 0 0 0 0\n1 0 0 0 0 1 ffffffff 1 0 0 0\n"))),
         oneBuffer(2, {})},
        {"missing count reads nothing", meshWith(buffer(vertices("type=\"standard\"", TRIANGLE))), oneBuffer(0, {})},
        {"negative count reads nothing", meshWith(buffer(vertices("type=\"standard\" vertexCount=\"-3\"", TRIANGLE))),
         oneBuffer(0, {})},
        {"unknown vertex kind drops the buffer",
         meshWith(buffer(vertices("type=\"Standard\" vertexCount=\"3\"", TRIANGLE))),
         [](scene::IAnimatedMesh* mesh) { EXPECT_EQ(mesh->getMeshBufferCount(), 0u); }},
        {"colour word and exponents",
         meshWith(buffer(vertices("type=\"standard\" vertexCount=\"1\"", "-1.5e-2 1.0e5 0 0 0 0 80102030 0.5 2"))),
         [](scene::IAnimatedMesh* mesh)
         {
             // -1.5e-2 reads as -0.015 and 1.0e5 as 100000. The colour word 80102030 is read as
             // hex ARGB: alpha 0x80 = 128, then red 16, green 32 and blue 48.
             const video::S3DVertex& v = standardBuffer(mesh)->Vertices[0];
             EXPECT_FLOAT_EQ(v.Pos.X, -0.015f);
             EXPECT_FLOAT_EQ(v.Pos.Y, 100000.f);
             EXPECT_EQ(v.Color, video::SColor(128, 16, 32, 48));
             EXPECT_EQ(v.TCoords, core::vector2df(0.5f, 2.f));
         }},
        {"words without a number read as 0 and the text still ends",
         meshWith(buffer(vertices("type=\"standard\" vertexCount=\"2000000000\"", "1 x 3 0 0 1 zz 7 8\n"))),
         [](scene::IAnimatedMesh* mesh)
         {
             // The count of 2000000000 is far above the text, yet one vertex comes back, so
             // reading stops where the text ends. The word x in the Y place reads as 0, and after
             // the colour word zz the colour is 0xFFFFFFFF.
             ASSERT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 1u);
             const video::S3DVertex& v = standardBuffer(mesh)->Vertices[0];
             EXPECT_EQ(v.Pos, core::vector3df(1, 0, 3));
             EXPECT_EQ(v.Color, video::SColor(0xFFFFFFFFu));
             EXPECT_EQ(v.TCoords, core::vector2df(7, 8));
         }},
        {"indices keep their low 16 bits",
         meshWith(buffer(vertices("type=\"standard\" vertexCount=\"3\"", TRIANGLE) +
                         indices("indexCount=\"4\"", "0 1 2 70000"))),
         oneBuffer(3, {0, 1, 2, 4464})},
        {"index count below the text",
         meshWith(buffer(vertices("type=\"standard\" vertexCount=\"3\"", TRIANGLE) +
                         indices("indexCount=\"3\"", "2 1 0 0 1 2"))),
         oneBuffer(3, {2, 1, 0})},
        {"triangles past the vertices are dropped",
         meshWith(buffer(vertices("type=\"standard\" vertexCount=\"3\"", TRIANGLE) +
                         indices("indexCount=\"9\"", "0 1 3 2 1 0 65535 0 1"))),
         oneBuffer(3, {2, 1, 0})},
        {"nesting at the limit", std::string(HEADER) + nested(256, "") + meshWith(triangleBuffer),
         oneBuffer(3, {0, 1, 2})},
        {"nesting past the limit", std::string(HEADER) + nested(257, "") + meshWith(triangleBuffer), nullptr},
    };

    // Each case loads under its own name: case0.irrmesh, case1.irrmesh and so on.
    u32 n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene::IAnimatedMesh* mesh = loadBytes("case" + std::to_string(n++) + ".irrmesh", c.document);
        // A null check means the document must give no mesh. Otherwise the mesh must exist before
        // check runs on it.
        if (!c.check)
        {
            EXPECT_EQ(mesh, nullptr);
            continue;
        }
        ASSERT_NE(mesh, nullptr);
        c.check(mesh);
    }
}

TEST_F(IrrMeshLoader, WarnsOncePerBufferWithDroppedTriangles)
{
    // Two triangles of this buffer name vertices 5 and 6 of a three-vertex buffer and are dropped,
    // so only 0 1 2 survives.
    const std::string bad = buffer(vertices("type=\"standard\" vertexCount=\"3\"", TRIANGLE) +
                                   indices("indexCount=\"9\"", "0 1 5 0 1 2 6 6 6"));
    test_support::LogCapture log;
    // The same buffer appears twice. Exactly two warnings across the whole log show one warning
    // per buffer, not one per dropped triangle, and no other warning.
    ASSERT_NE(loadBytes("two.irrmesh", meshWith(bad + bad)), nullptr);
    u32 warnings = 0;
    for (const test_support::LogCapture::Line& line : log.lines)
        warnings += line.level == ELL_WARNING;
    EXPECT_EQ(warnings, 2u);
}

TEST_F(IrrMeshLoader, TakesNamesWithEitherExtensionAnywhere)
{
    const std::string mesh =
        meshWith(buffer(vertices("type=\"tangents\" vertexCount=\"1\"", "1 2 3 0 1 0 ff0000ff 0 0 1 0 0 0 0 1")));
    // Every name here either contains .irrmesh or ends in .xml, and each loads; the last one only
    // contains .irrmesh followed by .bak.
    for (const char* name : {"model.irrmesh.xml", "scene.xml", "a.irrmesh", "a.irrmesh.bak"})
    {
        SCOPED_TRACE(name);
        scene::IAnimatedMesh* loaded = loadBytes(name, mesh);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->getMeshBuffer(0)->getVertexType(), video::EVT_TANGENTS);
    }
    // An .xml name whose root is not a mesh gives no mesh, and a.irrmes, with neither extension,
    // is not loaded.
    EXPECT_EQ(loadBytes("other.xml", std::string(HEADER) + "<irr_scene/>"), nullptr);
    EXPECT_EQ(loadBytes("a.irrmes", mesh), nullptr);
}

//! Every whole triangle of every buffer names vertices the buffer holds.
void expectTrianglesInside(scene::IAnimatedMesh* mesh)
{
    // Only whole triangles are checked, because the i + 2 bound skips a trailing group of one or
    // two indices.
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const std::vector<u16> list = indexList(buffer);
        for (size_t i = 0; i + 2 < list.size(); i += 3)
            for (size_t k = i; k < i + 3; ++k)
                ASSERT_LT(list[k], buffer->getVertexCount()) << "buffer " << b << " index " << k;
    }
}

TEST_F(IrrMeshLoader, TruncatedAndDamagedDocumentsGiveSoundMeshesOrNone)
{
    const std::string quad = "0 0 0 0 0 1 ff102030 0 0\n1 0 0 0 0 1 ff102030 1 0\n1 1 0 0 0 1 ff102030 1 1\n"
                             "0 1 0 0 0 1 ff102030 0 1\n";
    // Two buffers. The first is a solid material with shininess on a four-vertex quad of two
    // triangles. The second is a two-coordinate buffer whose second vertex has the colour word 0.
    const std::string text = meshWith(
        buffer("<material><enum name=\"Type\" value=\"solid\"/><float name=\"Shininess\" value=\"2.5\"/></material>" +
               vertices("type=\"standard\" vertexCount=\"4\"", quad) + indices("indexCount=\"6\"", "0 1 2 0 2 3")) +
        buffer(
            vertices("type=\"2tcoords\" vertexCount=\"2\"", "1 2 3 0 0 1 ffffffff 0 0 0.5 0.5\n4 5 6 0 0 1 0 0 0 0 0") +
            indices("indexCount=\"3\"", "0 1 1")));
    // The same document as the engine writes its files: UTF-32 LE with a byte-order mark.
    std::string wide("\xFF\xFE\0\0", 4);
    // Each ASCII byte becomes four little-endian bytes, so the wide document is four times the
    // text plus the four-byte mark.
    for (char c : text)
        wide += std::string(1, c) + std::string(3, '\0');

    // Straight through the loader, so that no cache keeps the many meshes.
    scene::CIrrMeshFileLoader loader(smgr, fileSystem);
    // bytes is a copy that outlives the memory file; that file is told not to free it and is
    // dropped first. When a mesh is made, every whole triangle must lie inside its buffer, and the
    // mesh is dropped here because nothing else holds it.
    const auto check = [&](std::string bytes)
    {
        io::IReadFile* file =
            fileSystem->createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "bad.irrmesh", false);
        if (scene::IAnimatedMesh* mesh = loader.createMesh(file))
        {
            expectTrianglesInside(mesh);
            mesh->drop();
        }
        file->drop();
    };
    for (const std::string* document : {&text, static_cast<const std::string*>(&wide)})
    {
        // Takes every third prefix, starting from the empty document. The cuts therefore land
        // inside tags and numbers, and in the wide copy inside a four-byte character.
        for (size_t cut = 0; cut < document->size(); cut += 3)
        {
            SCOPED_TRACE(cut);
            check(document->substr(0, cut));
        }
        for (size_t at = 0; at < document->size(); at += 5)
        {
            SCOPED_TRACE(at);
            std::string damaged = *document;
            // The replacement string has ten characters, so at % 11 == 10 picks its terminating
            // NUL and writes a zero byte. The other positions put in markup, a quote, a digit, a
            // sign, a point, an exponent letter, a space or a letter.
            damaged[at] = "<>/\"9-.e x"[at % 11];
            check(damaged);
        }
    }
}

} // namespace
} // namespace loaders_test
