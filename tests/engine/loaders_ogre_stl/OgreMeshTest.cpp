// Binary Ogre meshes: files of Ogre's own converter and upgrader in both versions and byte orders,
// assimp's reading of a newer twin, and damaged or unusual files assembled chunk by chunk.
#include "OgreFiles.h"

#include "support/LogCapture.h"
#include "support/ObjPolygons.h"

namespace ogrestl_test
{
namespace
{
// Fixture that builds one COgreMeshFileLoader over the base fixture's fileSystem and driver; each
// test feeds it either files made by the Ogre tools or byte strings assembled with the ogreHeader,
// ogreMesh, ogreChunk and related helpers.
class OgreMeshTest : public WriterTest
{
protected:
    // The loader member is built from fileSystem and driver, which belong to WriterTest; C++
    // constructs base classes before members, so both exist by the time the loader gets them.
    OgreMeshTest() : loader(fileSystem, driver) {}

    // Loads bytes held in memory under the name "memory.mesh"; the result is null when the loader
    // refuses them, and a non-null result belongs to the caller, who must drop it.
    scene::IAnimatedMesh* loadBytes(const std::string& bytes) { return load(loader, bytes, "memory.mesh"); }

    //! Runs the upgrader on a binary mesh with the options; the new file's path.
    std::string upgraded(const std::string& mesh, const std::string& options, const std::string& name)
    {
        // The output goes into the test folder, so a name used again within one test overwrites
        // the earlier file, as the loop over cases with "sets14.mesh" does.
        const std::string out = folder.path(name);
        // The command runs from the folder root with all of its output discarded, so a failing
        // upgrade shows only as a nonzero exit status here; the path is returned anyway, and a
        // later load then meets a missing or older file.
        EXPECT_EQ(0, test_support::runCommand("cd '" + folder.root() + "' && OgreMeshUpgrader " + options + " '" +
                                              mesh + "' '" + out + "' > /dev/null 2>&1"));
        return out;
    }

    // Loads a file and renders it with meshDump; on failure it records a test failure naming the
    // path and returns an empty string, so a comparison against an expected dump fails as well
    // instead of crashing.
    std::string dumpOf(const std::string& path)
    {
        scene::IAnimatedMesh* mesh = loadFile(loader, path);
        EXPECT_NE(nullptr, mesh) << path;
        if (!mesh)
            return "";
        const std::string dump = meshDump(mesh);
        mesh->drop();
        return dump;
    }

    scene::COgreMeshFileLoader loader;
};

// One quad is converted from XML and upgraded to versions 1.4 and 1.0 in both byte orders; the v14
// dump is checked against literal text, and the other three dumps must equal it exactly.
TEST_F(OgreMeshTest, VersionsAndByteOrdersGiveTheSameMesh)
{
    const std::string mesh = convertXml(folder, quadXml(1), "quad");
    const std::string v14 = upgraded(mesh, "-V 1.4", "v14.mesh");
    const std::string v10 = upgraded(mesh, "-V 1.0", "v10.mesh");
    const std::string big = upgraded(mesh, "-V 1.4 -E big", "big.mesh");
    const std::string big10 = upgraded(mesh, "-V 1.0 -E big", "big10.mesh");
    // Confirms that the -E big option took effect before any comparison: the first byte of the
    // big-endian file is 0x10.
    ASSERT_EQ(0x10, test_support::readBytes(big)[0]);

    const std::string expected = dumpOf(v14);
    // Fields in each vertex line of the dump are separated by slashes; the last line holds the six
    // indices, two triangles sharing the diagonal from vertex 0 to vertex 2.
    EXPECT_EQ("buffer 0\n"
              "0 0 0 / 0 0.6 0.8 / 0 1 / 4294967295\n"
              "1 0 0 / 0 0.6 0.8 / 0.25 0.75 / 4294967295\n"
              "1 2 0 / 0 0.6 0.8 / 0.5 0.5 / 4294967295\n"
              "0 2 0.5 / 0 0.6 0.8 / 0.75 0.25 / 4294967295\n"
              "0 1 2 0 2 3 \n",
              expected);
    for (const std::string& path : {v10, big, big10})
        EXPECT_EQ(expected, dumpOf(path)) << path;

    // Loaded once more to check what the dump leaves out: the mesh type and the bounding box.
    scene::IAnimatedMesh* read = loadFile(loader, v14);
    ASSERT_NE(nullptr, read);
    // Meshes from this loader report EAMT_3DS, so code that switches on the mesh type sees them as
    // that type.
    EXPECT_EQ(scene::EAMT_3DS, read->getMeshType());
    // MaxEdge (1, 2, 0.5) is the per-axis maximum of the four corners in the dump: x up to 1, y up
    // to 2, z up to 0.5.
    EXPECT_EQ(core::vector3df(1.f, 2.f, 0.5f), read->getBoundingBox().MaxEdge);
    read->drop();
}

TEST_F(OgreMeshTest, OnlyTheTwoKnownVersionsAreRead)
{
    const std::string mesh = convertXml(folder, quadXml(1), "quad");
    std::string bytes = test_support::readBytes(upgraded(mesh, "-V 1.4", "v14.mesh"));
    const struct
    {
        const char* from;
        const char* to;
        bool loads;
    } cases[] = {{"v1.40]", "v1.40]", true}, {"v1.40]", "v1.41]", false}, {"[Mesh", "[mesh", false}};
    for (const auto& c : cases)
    {
        std::string changed = bytes;
        // find returns npos when the text is absent, and replace then throws std::out_of_range, so
        // each 'from' string must occur in the upgraded file.
        changed.replace(changed.find(c.from), std::strlen(c.from), c.to);
        scene::IAnimatedMesh* read = loadBytes(changed);
        EXPECT_EQ(c.loads, read != nullptr) << c.to;
        if (read)
            read->drop();
    }
    // A first word that is neither byte order of the header id.
    bytes[0] = 0x11;
    // bytes still holds the unedited file at this point, because each case edited a copy; only the
    // first byte differs.
    EXPECT_EQ(nullptr, loadBytes(bytes));
}

// assimp reads the version 1.8 file that this loader refuses, and its OBJ export supplies the
// reference corners; this loader's corners from the 1.4 file of the same quad must equal them in
// the same order.
TEST_F(OgreMeshTest, NewerTwinReadByAssimpHasTheSameTriangles)
{
    const std::string mesh = convertXml(folder, quadXml(1), "quad");
    const std::string v18 = upgraded(mesh, "-V 1.8", "v18.mesh");
    const std::string obj = folder.path("assimp.obj");
    ASSERT_EQ(0, test_support::runCommand("assimp export '" + v18 + "' '" + obj + "' > /dev/null 2>&1"));
    std::vector<core::vector3df> expected;
    // Polygons are flattened in file order, so the comparison also checks winding and triangle
    // order, not only which corners occur.
    for (const std::vector<core::vector3df>& polygon : test_support::objPolygons(obj))
        expected.insert(expected.end(), polygon.begin(), polygon.end());

    // The newer version itself is not one this loader reads.
    EXPECT_EQ(nullptr, loadFile(loader, v18));
    scene::IAnimatedMesh* read = loadFile(loader, upgraded(mesh, "-V 1.4", "v14.mesh"));
    ASSERT_NE(nullptr, read);
    const scene::IMeshBuffer* buffer = read->getMesh(0)->getMeshBuffer(0);
    std::vector<core::vector3df> ours;
    for (u32 i = 0; i < buffer->getIndexCount(); ++i)
        ours.push_back(buffer->getPosition(static_cast<const u16*>(buffer->getIndices())[i]));
    EXPECT_EQ(expected, ours);
    read->drop();
}

// Each case label gives the texture-coordinate set counts of its geometry declarations in file
// order; when there are two buffers, both take the vertex type that the last declaration's count
// implies, whichever count came first.
TEST_F(OgreMeshTest, TextureCoordinateCountOfTheLastDeclarationDecidesEveryBuffer)
{
    const struct
    {
        const char* name;
        std::string xml;
        std::vector<video::E_VERTEX_TYPE> types;
    } cases[] = {
        {"one set", quadXml(1), {video::EVT_STANDARD}},
        {"two sets", quadXml(2), {video::EVT_2TCOORDS}},
        {"one set, then two", quadXml(2, "wood", true, 1), {video::EVT_2TCOORDS, video::EVT_2TCOORDS}},
        {"two sets, then one", quadXml(1, "wood", true, 2), {video::EVT_STANDARD, video::EVT_STANDARD}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene::IAnimatedMesh* read =
            loadFile(loader, upgraded(convertXml(folder, c.xml, "sets"), "-V 1.4", "sets14.mesh"));
        ASSERT_NE(nullptr, read);
        // The types vector sets both how many buffers must exist and the vertex type of each one.
        ASSERT_EQ(c.types.size(), read->getMesh(0)->getMeshBufferCount());
        for (u32 b = 0; b < c.types.size(); ++b)
            EXPECT_EQ(c.types[b], read->getMesh(0)->getMeshBuffer(b)->getVertexType());
        read->drop();
    }

    // Two sets: each texture-coordinate component carries both, in four floats.
    scene::IAnimatedMesh* twoSets =
        loadFile(loader, upgraded(convertXml(folder, quadXml(2), "two"), "-V 1.4", "t.mesh"));
    ASSERT_NE(nullptr, twoSets);
    // Dropping the mesh does not reset the loader; the count of two from this file is what the
    // bare file below depends on.
    twoSets->drop();
    // A file without any declaration keeps the count of the file before it.
    scene::IAnimatedMesh* bare =
        loadBytes(ogreHeader() + ogreMesh(ogreGeometry(3, "") + ogreSubMesh("m", {0, 1, 2}, false)));
    ASSERT_NE(nullptr, bare);
    // EVT_2TCOORDS here comes from the twoSets file loaded just before, so reordering these two
    // loads would change this expectation.
    EXPECT_EQ(video::EVT_2TCOORDS, bare->getMesh(0)->getMeshBuffer(0)->getVertexType());
    bare->drop();
}

TEST_F(OgreMeshTest, WideIndicesKeepTheirLowSixteenBits)
{
    std::vector<f32> xyz(3 * 70001, 0.f);
    // Index 70000 does not fit in 16 bits, and 70000 − 65536 = 4464; vertex 4464 is marked with x
    // 7 and vertex 70000 with x 9, so the position read back shows which of the two the kept index
    // names.
    xyz[3 * 4464] = 7.f;
    xyz[3 * 70000] = 9.f;
    const std::string bytes = ogreHeader() + ogreMesh(positionGeometry(xyz) + ogreSubMesh("m", {70000, 1, 2}, true));
    scene::IAnimatedMesh* read = loadBytes(bytes);
    ASSERT_NE(nullptr, read);
    const scene::IMeshBuffer* buffer = read->getMesh(0)->getMeshBuffer(0);
    // All three indices are kept; only the first one's value is cut to its low 16 bits.
    ASSERT_EQ(3u, buffer->getIndexCount());
    EXPECT_EQ(4464, static_cast<const u16*>(buffer->getIndices())[0]);
    EXPECT_EQ(7.f, buffer->getPosition(4464).X);
    read->drop();
}

TEST_F(OgreMeshTest, SubmeshesSharingTheGeometryStayWithinTheFilesBound)
{
    // 500 submeshes over the same 4,000 shared vertices: two million vertices from a file of
    // 58 KB unless the output is bounded by the file.
    std::string subs;
    for (int i = 0; i < 500; ++i)
        subs += ogreSubMesh("m", {0, 1, 2}, false);
    const std::string bytes = ogreHeader() + ogreMesh(positionGeometry(std::vector<f32>(3 * 4000, 1.f)) + subs);
    test_support::LogCapture capture;
    scene::IAnimatedMesh* read = loadBytes(bytes);
    ASSERT_NE(nullptr, read);
    u64 vertices = 0;
    for (u32 b = 0; b < read->getMesh(0)->getMeshBufferCount(); ++b)
        vertices += read->getMesh(0)->getMeshBuffer(b)->getVertexCount();
    // Part of the data still loads before the limit is reached, so the result is a partial mesh,
    // not null.
    EXPECT_GT(vertices, 0u);
    // The bound is four vertices per byte of file; the warning below confirms that loading stopped
    // early instead of expanding every submesh.
    EXPECT_LE(vertices, 4 * bytes.size());
    EXPECT_TRUE(capture.contains("The file names more data than it can hold; the rest is not loaded", ELL_WARNING));
    read->drop();
}

TEST_F(OgreMeshTest, ChunkStructureCases)
{
    const std::string triangle = positionGeometry({0, 0, 0, 1, 0, 0, 0, 1, 0});
    const std::string sub = ogreSubMesh("m", {0, 1, 2}, false);
    // A bounds chunk that claims ±50 plus a seventh float; the "bounds do not decide the box" case
    // shows the box still ends at x 1, taken from the triangle's own corners.
    const std::string bounds = ogreChunk(0x9000, Bytes().floats({-50, -50, -50, 50, 50, 50, 99}).data);
    const struct
    {
        const char* name;
        std::string bytes;
        std::vector<u32> indexCounts;
        // indexCounts has one entry per expected buffer, in order; maxX is 0 in the two cases
        // whose vertex data is missing or unusable, though each still yields a buffer of three
        // indices.
        f32 maxX;
    } cases[] = {
        {"no mesh chunk", ogreHeader(), {}, 0.f},
        {"bounds do not decide the box", ogreHeader() + ogreMesh(triangle + bounds + sub), {3}, 1.f},
        {"two mesh chunks", ogreHeader() + ogreMesh(triangle + sub) + ogreMesh(triangle + sub + sub), {3, 3, 3}, 1.f},
        {"skipped mesh-level chunks",
         ogreHeader() + ogreMesh(triangle + ogreChunk(0x6000, "skeleton\n") + ogreChunk(0xB000, "edges") + sub),
         {3},
         1.f},
        // An id no submesh has ends the submesh; at mesh level 0x8000 is skipped and the next
        // submesh read; an unknown id there ends the mesh chunk, and the file.
        {"unknown ids end their level",
         ogreHeader() +
             ogreMesh(triangle +
                      ogreChunk(0x4000, ogreSubMesh("a", {0, 1, 2}, false).substr(6) + ogreChunk(0x8000, "lod")) + sub +
                      ogreChunk(0x1234, "") + sub) +
             ogreMesh(triangle + sub),
         {3, 3},
         1.f},
        {"chunk of length 0", ogreHeader() + ogreMesh(triangle + Bytes().u16(0x7000).i32(0).data + sub), {3}, 1.f},
        {"vertex buffer without its data chunk",
         ogreHeader() +
             ogreMesh(ogreGeometry(3, ogreChunk(0x5100, ogreElement(0, 1, 0)) +
                                          ogreChunk(0x5200, Bytes().u16(0).u16(12).data + ogreChunk(0x5300, ""))) +
                      sub),
         {3},
         0.f},
        {"component past its data",
         ogreHeader() + ogreMesh(ogreGeometry(3, ogreChunk(0x5100, ogreElement(0, 1, 4) + ogreElement(0, 4, 0)) +
                                                     ogreVertexBuffer(0, 12, {1, 0, 0, 1, 0, 0, 1, 0, 0})) +
                                 sub),
         {3},
         0.f},
        {"index past the vertices",
         ogreHeader() + ogreMesh(triangle + ogreSubMesh("m", {0, 1, 3, 2, 1, 0}, false)),
         {3},
         1.f},
        {"trailing indices", ogreHeader() + ogreMesh(triangle + ogreSubMesh("m", {0, 1, 2, 2, 3}, false)), {4}, 1.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case must load, even "no mesh chunk", which gives a mesh with no buffers; an
        // ASSERT failure stops the whole test at the first failing case, and SCOPED_TRACE names
        // that case.
        scene::IAnimatedMesh* read = loadBytes(c.bytes);
        ASSERT_NE(nullptr, read);
        scene::IMesh* frame = read->getMesh(0);
        ASSERT_EQ(c.indexCounts.size(), frame->getMeshBufferCount());
        for (u32 b = 0; b < c.indexCounts.size(); ++b)
            EXPECT_EQ(c.indexCounts[b], frame->getMeshBuffer(b)->getIndexCount());
        EXPECT_EQ(c.maxX, read->getBoundingBox().MaxEdge.X);
        read->drop();
    }
}

TEST_F(OgreMeshTest, EveryTruncationOfAFileEndsCleanly)
{
    // The source has two texture-coordinate declarations, so the truncations also fall inside more
    // than one geometry.
    const std::string mesh = convertXml(folder, quadXml(2, "wood", true, 1), "quad");
    for (const char* options : {"-V 1.4", "-V 1.0 -E big"})
    {
        const std::string bytes = test_support::readBytes(upgraded(mesh, options, "cut.mesh"));
        // Makes sure there are cut points well past the 24 bytes after which a cut file must still
        // load.
        ASSERT_GT(bytes.size(), 100u);
        // size runs from 0 up to one byte short of the file, so the complete file is never loaded
        // in this loop.
        for (size_t size = 0; size < bytes.size(); ++size)
        {
            scene::IAnimatedMesh* read = loadBytes(bytes.substr(0, size));
            // Once the version is read, a cut file still gives a mesh of what came before the cut.
            EXPECT_EQ(size >= 24, read != nullptr) << options << " " << size;
            if (read)
                read->drop();
        }
    }
}
} // namespace
} // namespace ogrestl_test

namespace ogrestl_test
{
namespace
{
// Goes through the scene manager instead of a loader, so the extension given to each memory file
// has to lead to the right format; either way the first buffer must hold the three indices of one
// triangle.
TEST_F(WriterTest, SceneManagerLoadsOgreAndStlFilesByName)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"part.mesh",
         ogreHeader() + ogreMesh(positionGeometry({0, 0, 0, 1, 0, 0, 0, 1, 0}) + ogreSubMesh("m", {0, 1, 2}, false))},
        {"part.stl",
         "solid p\nfacet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex 0 1 0 endloop endfacet\n"},
    };
    for (const auto& c : cases)
    {
        // The memory file reads from copy's storage, which stays alive for the rest of this
        // iteration, until after getMesh returns.
        std::string copy = c.bytes;
        io::IReadFile* file =
            fileSystem->createMemoryReadFile(copy.data(), static_cast<s32>(copy.size()), c.name, false);
        scene::IAnimatedMesh* mesh = smgr->getMesh(file);
        // The file is dropped right after getMesh, and the mesh is checked afterwards, so the mesh
        // must stay usable without the file.
        file->drop();
        ASSERT_NE(nullptr, mesh) << c.name;
        EXPECT_EQ(3u, mesh->getMesh(0)->getMeshBuffer(0)->getIndexCount()) << c.name;
    }
}
} // namespace
} // namespace ogrestl_test
