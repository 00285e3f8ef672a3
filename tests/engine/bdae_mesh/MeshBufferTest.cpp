// Static meshes and their buffers: views over the loaded image, the record fields they report,
// and the buffers that fail their checks and are dropped.
#include "MeshSceneSupport.h"

#include "support/LogCapture.h"

#include <sstream>

namespace bdae_mesh_test
{
namespace
{

class MeshBufferTest : public MeshSceneTest
{
protected:
    scene::CColladaMesh* meshOf(const content::BdaeMesh& mesh)
    {
        scene::CColladaMeshSceneNode* node = meshNode(meshScene(mesh));
        // dynamic_cast gives null when the node's mesh is not a CColladaMesh, so one assertion in
        // the tests covers both a missing node and a mesh of another kind.
        return node ? dynamic_cast<scene::CColladaMesh*>(node->getMesh()) : nullptr;
    }
};

TEST_F(MeshBufferTest, BufferReportsItsRecord)
{
    content::BdaeMesh mesh = quadMesh();
    // Separate streams: the vertex count is the position values / 3, whatever the indices use.
    mesh.streams[0] = content::BdaeStream::floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 9});
    mesh.buffers[0].indices = {0, 1, 2};
    mesh.buffers[0].last = 2;
    // Primitive kind 1 maps to a triangle strip, as the table in the next test shows.
    mesh.buffers[0].primitive = 1;
    scene::CColladaMesh* built = meshOf(mesh);
    ASSERT_NE(nullptr, built);
    EXPECT_EQ(0, built->getType());
    ASSERT_EQ(1u, built->getMeshBufferCount());
    scene::IMeshBuffer* buffer = built->getMeshBuffer(0);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(3u, buffer->getVertexCount());
    EXPECT_EQ(0u, buffer->getVertexIndexStart());
    // The index end is one past the last vertex: last 2 gives 3.
    EXPECT_EQ(3u, buffer->getVertexIndexEnd());
    EXPECT_EQ(scene::EPT_TRIANGLE_STRIP, buffer->getPrimitiveType());
    EXPECT_EQ(video::EVT_COMPONENT_ARRAYS, buffer->getVertexType());
    EXPECT_EQ(3u, buffer->getIndexCount());
    EXPECT_EQ(2, static_cast<const u16*>(buffer->getIndices())[2]);
    EXPECT_EQ(core::vector3df(1, 1, 0), buffer->getPosition(2));
    EXPECT_EQ(core::vector2df(1, 0), buffer->getTCoords(2, 1)); // the set is ignored
    // The box is not recomputed from these three positions, which span 0 to 1.
    EXPECT_EQ(core::aabbox3df(-0.5f, -0.5f, 0, 0.5f, 0.5f, 0), buffer->getBoundingBox());

    // No normals and no colours: null streams, colour type unsigned byte.
    const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
    EXPECT_EQ(nullptr, arrays->Normal.Data);
    EXPECT_EQ(nullptr, arrays->Color0.Data);
    EXPECT_EQ(video::EVCT_UBYTE, arrays->Color0.Type);
    // Strides of 12 and 8 bytes are three and two 4-byte floats, tightly packed.
    EXPECT_EQ(12u, arrays->Position.Stride);
    EXPECT_EQ(8u, arrays->TexCoord[0].Stride);
    // A view: the data lies in the loaded image.
    const res::File& image = built->getDatabase().getResFile()->getFile();
    const u8* position = static_cast<const u8*>(arrays->Position.Data);
    // The pointer lies strictly inside the loaded image, so the buffer reads the file's data in
    // place.
    EXPECT_TRUE(position > image.getImage() && position < image.getImage() + image.getSize());

    // The checked counts, range and kind are kept: whatever is later written into the image's
    // record reaches no caller.
    collada::SMeshBuffer& record = static_cast<scene::CColladaMeshBuffer*>(buffer)->getRecord();
    // Extreme values written into the record after construction must change none of the getters
    // checked below.
    record.IndexCount = 0xFFFFFFFFu;
    record.FirstVertex = -7;
    record.LastVertex = 0x7FFF;
    record.Primitive = 0xFFFFFFFFu;
    EXPECT_EQ(3u, buffer->getIndexCount());
    EXPECT_EQ(0u, buffer->getVertexIndexStart());
    EXPECT_EQ(3u, buffer->getVertexIndexEnd());
    EXPECT_EQ(scene::EPT_TRIANGLE_STRIP, buffer->getPrimitiveType());
}

TEST_F(MeshBufferTest, PrimitiveKindsMapToEngineTypes)
{
    content::BdaeMesh mesh = quadMesh(1, 5);
    // Buffer kind gets primitive kind, 0 to 4.
    for (u32 kind = 0; kind < 5; ++kind)
        mesh.buffers[kind].primitive = kind;
    scene::CColladaMesh* built = meshOf(mesh);
    ASSERT_NE(nullptr, built);
    // Kinds 0 to 4 map in this order; kind 5 is one of the failure cases in the test of dropped
    // buffers.
    const scene::E_PRIMITIVE_TYPE expected[] = {scene::EPT_TRIANGLES, scene::EPT_TRIANGLE_STRIP, scene::EPT_LINES,
                                                scene::EPT_LINE_STRIP, scene::EPT_LINE_LOOP};
    for (u32 kind = 0; kind < 5; ++kind)
        EXPECT_EQ(expected[kind], built->getMeshBuffer(kind)->getPrimitiveType()) << kind;
}

TEST_F(MeshBufferTest, LastVertexNinetyNineEndsAtAHundred)
{
    content::BdaeMesh mesh = quadMesh();
    // 300 floats hold 100 positions, so last vertex 99 is in range. texCoord0 = -1 leaves the
    // buffer without coordinates, so only the positions need to cover vertices 0 to 99.
    mesh.streams[0] = content::BdaeStream::floats(std::vector<float>(300, 0.f));
    mesh.buffers[0].first = 0;
    mesh.buffers[0].last = 99;
    mesh.buffers[0].indices = {0, 50, 99};
    mesh.buffers[0].texCoord0 = -1;
    scene::CColladaMesh* built = meshOf(mesh);
    ASSERT_NE(nullptr, built);
    ASSERT_NE(nullptr, built->getMeshBuffer(0));
    // The index end is last + 1: 99 + 1 = 100.
    EXPECT_EQ(100u, built->getMeshBuffer(0)->getVertexIndexEnd());
}

TEST_F(MeshBufferTest, HintsAndChangeIdsFollowTheBufferKind)
{
    scene::CColladaMesh* built = meshOf(quadMesh());
    ASSERT_NE(nullptr, built);
    scene::IMeshBuffer* buffer = built->getMeshBuffer(0);
    // A new buffer starts with the hint EHM_NEVER and change id 1.
    EXPECT_EQ(scene::EHM_NEVER, buffer->getHardwareMappingHint_Vertex());
    EXPECT_EQ(1u, buffer->getChangedID_Vertex());
    // The second call sets only the index hint, so the vertex hint stays static.
    buffer->setHardwareMappingHint(scene::EHM_STATIC, scene::EBT_VERTEX_AND_INDEX);
    buffer->setHardwareMappingHint(scene::EHM_DYNAMIC, scene::EBT_INDEX);
    EXPECT_EQ(scene::EHM_STATIC, buffer->getHardwareMappingHint_Vertex());
    EXPECT_EQ(scene::EHM_DYNAMIC, buffer->getHardwareMappingHint_Index());
    // Vertex changes go 1 to 2 to 3 across the two calls; the index id rises only on the first
    // call, from 1 to 2.
    buffer->setDirty(scene::EBT_VERTEX_AND_INDEX);
    buffer->setDirty(scene::EBT_VERTEX);
    EXPECT_EQ(3u, buffer->getChangedID_Vertex());
    EXPECT_EQ(2u, buffer->getChangedID_Index());
}

TEST_F(MeshBufferTest, MeshWithoutBuffersKeepsTheRecordBox)
{
    content::BdaeMesh mesh = quadMesh();
    mesh.buffers.clear();
    const float box[6] = {-3, -2, -1, 1, 2, 3};
    // The six floats are the record's minimum x, y, z followed by its maximum x, y, z, and they
    // are reported unchanged when there are no buffers to measure.
    std::memcpy(mesh.box, box, sizeof(box));
    scene::CColladaMesh* built = meshOf(mesh);
    ASSERT_NE(nullptr, built);
    EXPECT_EQ(0u, built->getMeshBufferCount());
    EXPECT_EQ(nullptr, built->getMeshBuffer(0));
    EXPECT_EQ(core::aabbox3df(-3, -2, -1, 1, 2, 3), built->getBoundingBox());
}

// An interleaved block of four vertices: 16-bit positions at 0, 16-bit coordinates at 8, stride 12.
content::BdaeMesh interleavedQuad()
{
    content::BdaeMesh mesh = quadMesh();
    mesh.interleaved = true;
    mesh.streams.clear();
    // Four vertices of 12 bytes each. Each vertex is six int16s: the position at bytes 0 to 5, a
    // zero short at 6, and the coordinates at bytes 8 to 11.
    mesh.vertexCount = 4;
    mesh.stride = 12;
    mesh.offsets = {0, 8};
    mesh.types = {2, 2};
    // One entry per element, three scales then three offsets: positions are scaled by 0.5 and
    // offset by 1, 2, 3; coordinates are scaled by 0.25 and offset by 0.5 in u.
    mesh.dequantisation = {{0.5f, 0.5f, 0.5f, 1, 2, 3}, {0.25f, 0.25f, 0, 0.5f, 0, 0}};
    for (int v = 0; v < 4; ++v)
    {
        const int16_t stored[6] = {int16_t(v * 3 - 4), int16_t(100 - v), int16_t(-7 * v), 0,
                                   int16_t(v * 40),    int16_t(-v)};
        mesh.block.append(reinterpret_cast<const char*>(stored), sizeof(stored));
    }
    return mesh;
}

TEST_F(MeshBufferTest, InterleavedQuantisedStreamsCarryScaleAndOffset)
{
    scene::CColladaMesh* built = meshOf(interleavedQuad());
    ASSERT_NE(nullptr, built);
    ASSERT_NE(nullptr, built->getMeshBuffer(0));
    const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(built->getMeshBuffer(0)->getVertices());
    EXPECT_EQ(video::EVCT_SHORT, arrays->Position.Type);
    EXPECT_EQ(12u, arrays->Position.Stride);
    EXPECT_EQ(12u, arrays->TexCoord[0].Stride);
    // The coordinates live in the same block, 8 bytes after each position, and share the stride of
    // 12.
    EXPECT_EQ(static_cast<const u8*>(arrays->Position.Data) + 8, arrays->TexCoord[0].Data);
    EXPECT_EQ(core::vector3df(0.5f, 0.5f, 0.5f), arrays->PositionScale);
    EXPECT_EQ(core::vector3df(1, 2, 3), arrays->PositionOffset);
    EXPECT_EQ(core::vector3df(0.25f, 0.25f, 0), arrays->TexCoord[0].Scale);
    EXPECT_EQ(core::vector3df(0.5f, 0, 0), arrays->TexCoord[0].Offset);
    // Const positions of a quantised stream are no floats to read.
    const scene::IMeshBuffer* constBuffer = built->getMeshBuffer(0);
    EXPECT_EQ(core::vector3df(0, 0, 0), constBuffer->getPosition(1));
}

// The numbers dump_mesh.py prints for each buffer, as the engine's buffers report them.
std::vector<std::vector<double>> engineRows(scene::IColladaMesh& mesh)
{
    std::vector<std::vector<double>> rows;
    for (u32 b = 0; b < mesh.getMeshBufferCount(); ++b)
    {
        scene::CColladaMeshBuffer* buffer = dynamic_cast<scene::CColladaMeshBuffer*>(mesh.getMeshBuffer(b));
        if (!buffer)
            continue;
        const collada::SMeshBuffer& record = buffer->getRecord();
        // The head row of each buffer holds the primitive kind, first vertex, last vertex (the end
        // minus 1) and index count. One row per index follows, with the vertex number, position
        // and coordinates.
        rows.push_back({double(record.Primitive), double(buffer->getVertexIndexStart()),
                        double(buffer->getVertexIndexEnd() - 1), double(buffer->getIndexCount())});
        const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
        {
            const u16 v = static_cast<const u16*>(buffer->getIndices())[i];
            std::vector<double> row = {double(v)};
            video::S3DVertexComponentArrays::SAccessorEx<core::vector3d, s16> quantised;
            // When getPositionAccessor returns 0, the s16 accessor is read and dequantised;
            // otherwise the buffer's float position is used.
            const core::vector3df p =
                arrays->getPositionAccessor(quantised) == 0 ? quantised.getValue(v) : buffer->getPosition(v);
            row.insert(row.end(), {p.X, p.Y, p.Z});
            const auto& coords = arrays->TexCoord[0];
            if (coords.Type == video::EVCT_SHORT)
            {
                // Short coordinates are dequantised by hand as scale * stored + offset. Vertex 1
                // stores 40 and -1, which gives 0.25 * 40 + 0.5 = 10.5 and 0.25 * -1 = -0.25.
                const s16* t = &scene::elementOf<s16>(coords, v);
                row.insert(row.end(),
                           {coords.Scale.X * t[0] + coords.Offset.X, coords.Scale.Y * t[1] + coords.Offset.Y});
            }
            else
                row.insert(row.end(), {buffer->getTCoords(v).X, buffer->getTCoords(v).Y});
            rows.push_back(row);
        }
    }
    return rows;
}

TEST_F(MeshBufferTest, BuffersAgreeWithAnIndependentReadingOfTheFile)
{
    content::BdaeScene scene = meshScene(quadMesh());
    // Primitive 3 and first vertex 1 make the quad's head row differ from the defaults.
    scene.geometries[0].mesh->buffers[0].primitive = 3;
    scene.geometries[0].mesh->buffers[0].first = 1;
    content::BdaeGeometry packed;
    packed.id = "packed";
    packed.mesh = interleavedQuad();
    scene.geometries.push_back(packed);
    scene::CColladaMeshSceneNode* node = meshNode(scene);
    ASSERT_NE(nullptr, node);
    auto* quad = dynamic_cast<scene::IColladaMesh*>(node->getMesh());
    // The packed geometry is attached to no node, so a copy of the quad's database constructs it,
    // and it is dropped once its rows are taken.
    collada::CColladaDatabase database(quad->getDatabase());
    scene::IColladaMesh* other = database.constructGeometry("packed", nullptr);
    ASSERT_NE(nullptr, other);
    std::vector<std::vector<double>> expected = engineRows(*quad);
    for (auto& row : engineRows(*other))
        expected.push_back(row);
    other->drop();

    const std::string out = folder.path("rows.txt");
    // The script reads the scene file directly, and its exit status must be 0. Its
    // whitespace-separated numbers are then matched line by line against the engine's rows.
    ASSERT_EQ(0, test_support::runCommand("python3 '" + std::string(ANGLECREST_SOURCE_DIR) +
                                          "/tests/engine/bdae_mesh/dump_mesh.py' '" + folder.path("scene1.bdae") +
                                          "' > '" + out + "'"));
    std::istringstream lines(test_support::readBytes(out));
    std::string line;
    size_t r = 0;
    for (; std::getline(lines, line); ++r)
    {
        // There must be neither more lines than expected rows nor, as checked after the loop,
        // fewer.
        ASSERT_LT(r, expected.size()) << line;
        std::istringstream numbers(line);
        std::vector<double> got;
        for (double x; numbers >> x;)
            got.push_back(x);
        ASSERT_EQ(expected[r].size(), got.size()) << line;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(expected[r][i], got[i], 1e-5) << "row " << r << ": " << line;
    }
    EXPECT_EQ(expected.size(), r);
}

TEST_F(MeshBufferTest, BuffersThatFailTheirChecksAreDropped)
{
    using Edit = std::function<void(content::BdaeMesh&, content::BdaeMeshBuffer&)>;
    struct Case
    {
        const char* name;
        Edit edit;
    };
    const Case cases[] = {
        {"index at the vertex count", [](auto&, auto& b) { b.indices[5] = 4; }},
        {"last vertex at the vertex count", [](auto&, auto& b) { b.last = 4; }},
        {"negative first vertex", [](auto&, auto& b) { b.first = -1; }},
        {"last before first",
         [](auto&, auto& b)
         {
             b.first = 3;
             b.last = 2;
         }},
        {"stream beyond the table", [](auto&, auto& b) { b.texCoord0 = 127; }},
        {"primitive kind 5", [](auto&, auto& b) { b.primitive = 5; }},
        {"quantised separate positions", [](auto& m, auto&) { m.streams[0].type = 2; }},
        {"unknown component type", [](auto& m, auto&) { m.streams[1].type = 4; }},
        {"count past the image", [](auto& m, auto&) { m.streams[0].count = 3000000; }},
        {"no positions", [](auto&, auto& b) { b.position = -1; }},
    };
    const Case interleaved[] = {
        {"interleaved count past the image", [](auto& m, auto&) { m.vertexCount = 1000000; }},
        {"more vertices than 16-bit indices address",
         [](auto& m, auto&)
         {
             // 0x10001 = 65537 vertices is one more than u16 indices can address. Stride 0 keeps
             // the block from needing more bytes, so that count is the only check that fails.
             m.vertexCount = 0x10001;
             m.stride = 0;
         }},
        {"interleaved stride past the image", [](auto& m, auto&) { m.stride = 100000; }},
        {"interleaved offset past the image", [](auto& m, auto&) { m.offsets[1] = 100000; }},
        {"interleaved position without dequantisation", [](auto& m, auto&) { m.dequantisation.clear(); }},
        {"interleaved elements off their type's alignment", [](auto& m, auto&) { m.offsets[1] = 9; }},
        {"interleaved stride off the type's alignment", [](auto& m, auto&) { m.stride = 13; }},
    };
    const auto check = [&](const Case& c, content::BdaeMesh mesh)
    {
        SCOPED_TRACE(c.name);
        // The mesh arrives by value, so duplicating buffer 0 as buffer 1 and editing it leaves the
        // source mesh intact for the next case.
        mesh.buffers.push_back(mesh.buffers[0]);
        c.edit(mesh, mesh.buffers[1]);
        test_support::LogCapture log;
        scene::CColladaMesh* built = meshOf(mesh);
        ASSERT_NE(nullptr, built);
        ASSERT_EQ(2u, built->getMeshBufferCount());
        // Damage to the shared streams drops both; damage to one record drops that one only.
        const bool shared = built->getMeshBuffer(0) == nullptr;
        EXPECT_EQ(nullptr, built->getMeshBuffer(1));
        size_t dropped = 0;
        for (const auto& line : log.lines)
            dropped += line.text == "Mesh buffer dropped" && line.level == ELL_ERROR;
        EXPECT_EQ(shared ? 2u : 1u, dropped);
    };
    for (const Case& c : cases)
        check(c, quadMesh());
    for (const Case& c : interleaved)
        check(c, interleavedQuad());
}

TEST_F(MeshBufferTest, PositionsWrittenThroughTheBufferGoIntoTheImage)
{
    scene::CColladaMesh* built = meshOf(quadMesh());
    ASSERT_NE(nullptr, built);
    // The non-const getPosition returns a reference into the loaded image, so this assignment
    // writes the file's data.
    built->getMeshBuffer(0)->getPosition(2) = core::vector3df(7, 8, 9);
    // A second mesh over the same loaded records sees the change.
    scene::CColladaMesh* other = new scene::CColladaMesh(built->getDatabase(), built->getGeometry());
    EXPECT_EQ(core::vector3df(7, 8, 9), other->getMeshBuffer(0)->getPosition(2));
    other->drop();
}

} // namespace
} // namespace bdae_mesh_test
