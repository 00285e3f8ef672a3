// Documents written field by field by an independent generator, in both text encodings the
// reader meets, read back as the generator describes them.
#include "LoaderTestSupport.h"

#include "SMeshBuffer.h"

#include <sstream>
#include <vector>

namespace loaders_test
{
namespace
{
// One buffer as the generator's summary lists it. The kind is compared with the engine's name for
// the vertex type, and each vertex is a flat list of numbers in fieldsOf order.
struct ExpectedBuffer
{
    std::string kind;
    std::vector<std::vector<double>> vertices;
    std::vector<u32> indices;
};

// Reads the summary line by line, keyed on the first word. "buffer <kind>" starts a new entry, and
// "vertex" and "indices" lines add to the latest entry. Lines before any buffer, or with another
// first word, are ignored. Numbers are read until the first word that is not one, so several
// indices lines append to a single list.
std::vector<ExpectedBuffer> readSummary(const std::string& text)
{
    std::vector<ExpectedBuffer> buffers;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "buffer")
        {
            buffers.emplace_back();
            fields >> buffers.back().kind;
        }
        else if (word == "vertex" && !buffers.empty())
        {
            buffers.back().vertices.emplace_back();
            for (double v; fields >> v;)
                buffers.back().vertices.back().push_back(v);
        }
        else if (word == "indices" && !buffers.empty())
        {
            for (u32 i; fields >> i;)
                buffers.back().indices.push_back(i);
        }
    }
    return buffers;
}

//! The fields of vertex i in the summary's order: position, normal, colour, coordinates, extras.
std::vector<double> fieldsOf(const scene::IMeshBuffer* b, u32 i)
{
    // Steps by the pitch of the buffer's own vertex type. Vertex 2 of a tangents buffer therefore
    // starts two tangent-vertex sizes in, not two S3DVertex sizes.
    const u8* base = static_cast<const u8*>(b->getVertices()) + i * video::getVertexPitchFromType(b->getVertexType());
    const video::S3DVertex& v = *reinterpret_cast<const video::S3DVertex*>(base);
    // The colour goes in as its packed ARGB word. A double holds any 32-bit value exactly, so the
    // 1e-4 tolerance below still demands the very same word.
    std::vector<double> f = {
        v.Pos.X,     v.Pos.Y,    v.Pos.Z, v.Normal.X, v.Normal.Y, v.Normal.Z, double(v.Color.toARGB()),
        v.TCoords.X, v.TCoords.Y};
    // There are nine base fields, plus 2 for two-coordinate vertices (11 in all) or 6 for tangent
    // vertices (15 in all).
    if (b->getVertexType() == video::EVT_2TCOORDS)
    {
        const auto& t = static_cast<const video::S3DVertex2TCoords&>(v);
        f.insert(f.end(), {t.TCoords2.X, t.TCoords2.Y});
    }
    else if (b->getVertexType() == video::EVT_TANGENTS)
    {
        const auto& t = static_cast<const video::S3DVertexTangents&>(v);
        f.insert(f.end(), {t.Tangent.X, t.Tangent.Y, t.Tangent.Z, t.Binormal.X, t.Binormal.Y, t.Binormal.Z});
    }
    return f;
}

class IrrMeshGenerated : public LoaderTest
{
};

TEST_F(IrrMeshGenerated, ReadsWhatTheGeneratorWroteInEitherEncoding)
{
    // The empty string runs the generator with its default encoding, and the other adds the UTF-32
    // flag. Each of the three seeds is written in both, giving six documents in all, with names
    // such as sample2-32.
    for (const char* encoding : {"", " --utf32"})
    {
        for (int seed = 1; seed <= 3; ++seed)
        {
            SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + encoding);
            const std::string name = "sample" + std::to_string(seed) + (encoding[0] ? "-32" : "-8");
            const std::string mesh = folder.path(name + ".irrmesh"), summary = folder.path(name + ".txt");
            ASSERT_EQ(test_support::runCommand("python3 '" + scriptPath("generate_irrmesh.py") + "' sample '" + mesh +
                                               "' --seed " + std::to_string(seed) + encoding + " --summary '" +
                                               summary + "'"),
                      0);
            const std::vector<ExpectedBuffer> expected = readSummary(test_support::readBytes(summary));
            // Every sample must hold three buffers, so a summary that yields fewer or more stops
            // the run here.
            ASSERT_EQ(expected.size(), 3u);

            scene::IAnimatedMesh* read = smgr->getMesh(mesh.c_str());
            ASSERT_NE(read, nullptr);
            ASSERT_EQ(read->getMeshBufferCount(), expected.size());
            for (u32 b = 0; b < expected.size(); ++b)
            {
                const scene::IMeshBuffer* buffer = read->getMeshBuffer(b);
                // The kind is compared as text, against the engine's table of vertex type names
                // indexed by the type.
                EXPECT_EQ(video::sBuiltInVertexTypeNames[buffer->getVertexType()], expected[b].kind);
                ASSERT_EQ(buffer->getVertexCount(), expected[b].vertices.size());
                for (u32 i = 0; i < buffer->getVertexCount(); ++i)
                {
                    const std::vector<double> got = fieldsOf(buffer, i);
                    ASSERT_EQ(got.size(), expected[b].vertices[i].size());
                    for (size_t f = 0; f < got.size(); ++f)
                        EXPECT_NEAR(got[f], expected[b].vertices[i][f], 1e-4) << "vertex " << i << " field " << f;
                }
                // Indices are read as 16-bit values and widened to u32 to compare with the
                // summary's list.
                const u16* indices = static_cast<const u16*>(buffer->getIndices());
                EXPECT_EQ(std::vector<u32>(indices, indices + buffer->getIndexCount()), expected[b].indices);
            }
        }
    }
}

} // namespace
} // namespace loaders_test
