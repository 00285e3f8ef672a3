// The COLLADA writer's document: pooled sources, per-buffer triangles, effects from materials, and
// what xmllint (well-formedness and the COLLADA 1.4.1 schema) and assimp make of it.
#include "WriterTestSupport.h"

#include "CDynamicMeshBuffer.h"
#include "loaders/CColladaMeshWriter.h"

#include <regex>

namespace ogrestl_test
{
namespace
{
//! Reports the component-array vertex kind, whose vertices are not interleaved records.
class ComponentArrayBuffer : public scene::SMeshBuffer
{
public:
    // Only the reported type differs from a plain buffer, so the writer has to reject this buffer
    // by its type alone.
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
};

//! The text between the first "<open" at or after from and the next "</close>".
std::string elementText(const std::string& doc, const std::string& open, size_t from = 0)
{
    // open may carry attributes. The body starts after the first '>' past the match and ends at
    // the closing tag of open's first word, so "float_array id=..." is closed by "</float_array>".
    // The result is empty when open is absent.
    const size_t start = doc.find("<" + open, from);
    if (start == std::string::npos)
        return "";
    const size_t body = doc.find('>', start) + 1;
    const std::string name = open.substr(0, open.find(' '));
    return doc.substr(body, doc.find("</" + name + ">", body) - body);
}

size_t countOf(const std::string& doc, const std::string& what)
{
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches are counted too.
    for (size_t at = doc.find(what); at != std::string::npos; at = doc.find(what, at + 1))
        ++n;
    return n;
}

class ColladaWriterTest : public WriterTest
{
protected:
    //! Writes the mesh (dropping it) and returns the document as UTF-8, through iconv.
    std::string document(scene::SMesh* mesh)
    {
        // document consumes the mesh: it is dropped after writing, so callers must not use it
        // again.
        scene::IMeshWriter* writer = smgr->createMeshWriter(scene::EMWT_COLLADA);
        EXPECT_NE(nullptr, writer);
        EXPECT_EQ(0x6C6C6F63u, static_cast<u32>(writer->getType()));
        EXPECT_TRUE(write(writer, mesh, folder.path("raw.dae")));
        writer->drop();
        mesh->drop();
        // The raw file is read as UTF-32LE and converted, and the tests match on the UTF-8 copy.
        EXPECT_EQ(0, test_support::runCommand("iconv -f UTF-32LE -t UTF-8 '" + folder.path("raw.dae") + "' > '" +
                                              utf8() + "'"));
        return test_support::readBytes(utf8());
    }

    // The path is fixed, so each document call overwrites the previous copy.
    std::string utf8() const { return folder.path("mesh.dae"); }

    //! xmllint's verdict on a file against the COLLADA 1.4.1 schema that the COLLADA tools install,
    //! offline: its one import (the XML namespace's attributes) is read from the fixtures' copy.
    //! The report's lines, then "exit" and xmllint's status.
    std::string schemaVerdict(const std::string& path)
    {
        const std::string schema = folder.path("collada_schema_1_4_1.xsd");
        // sed points the schema's import of the XML namespace schema at the fixtures' copy, which
        // lets --nonet validate offline; echo appends exit and xmllint's status to the report.
        EXPECT_EQ(0, test_support::runCommand("sed 's#http://www.w3.org/2001/03/xml.xsd#" ANGLECREST_FIXTURES_DIR
                                              "/collada/xml.xsd#' /usr/lib/opencollada/collada_schema_1_4_1.xsd > '" +
                                              schema + "'"));
        return test_support::commandOutput("xmllint --nonet --noout --schema '" + schema + "' '" + path +
                                           "' 2>&1; echo exit $?");
    }
};

TEST_F(ColladaWriterTest, EmptyMeshHasAssetSourcesAndNoTriangles)
{
    // An empty mesh still gets the asset block, and its tool name and timestamps are compared
    // exactly.
    const std::string doc = document(meshOf({}));
    EXPECT_EQ("Zizuvava Durode / dodAdud", elementText(doc, "authoring_tool"));
    EXPECT_EQ("2008-01-31T00:00:00Z", elementText(doc, "created"));
    EXPECT_EQ("2008-01-31T00:00:00Z", elementText(doc, "modified"));
    EXPECT_NE(std::string::npos, doc.find("<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" "
                                          "version=\"1.4.1\">"));
    EXPECT_EQ(0u, countOf(doc, "<material "));
    EXPECT_EQ(0u, countOf(doc, "<effect "));
    // The three pooled sources are written even with no vertices, each with count 0, while the
    // second-coordinate source appears only when a buffer carries it.
    for (const char* source : {"mesh-Pos-array", "mesh-TexCoord0-array", "mesh-Normal-array"})
        EXPECT_NE(std::string::npos, doc.find(std::string("<float_array id=\"") + source + "\" count=\"0\">"))
            << source;
    EXPECT_EQ(0u, countOf(doc, "mesh-TexCoord1"));
    EXPECT_EQ(1u, countOf(doc, "<vertices id=\"mesh-Vtx\">"));
    // No buffer means no triangles and no scene, and the document still validates.
    EXPECT_EQ(0u, countOf(doc, "<triangles"));
    EXPECT_EQ(0u, countOf(doc, "<scene"));
    EXPECT_EQ(utf8() + " validates\nexit 0\n", schemaVerdict(utf8()));
}

TEST_F(ColladaWriterTest, BuffersShareThePooledSources)
{
    // The second buffer's vertices follow the first's four in the pooled sources, so its indices
    // 0, 1, 2 are written as 4, 5, 6; each index appears three times, once for each input offset
    // (vertex, texture coordinate, normal).
    const std::string doc = document(meshOf({numberedBuffer<scene::SMeshBuffer>(4, {0, 1, 2, 0, 2, 3}),
                                             numberedBuffer<scene::SMeshBuffer>(3, {0, 1, 2}, 10.f)}));
    EXPECT_EQ("4 4 4 5 5 5 6 6 6 ", elementText(doc, "p", doc.find("material=\"mat1\"")));
    EXPECT_EQ("0 0 0 1 1 1 2 2 2 0 0 0 2 2 2 3 3 3 ", elementText(doc, "p", doc.find("material=\"mat0\"")));
    // Seven vertices of three floats each give count 21, and the vertices are separated by
    // carriage returns.
    const std::string positions = elementText(doc, "float_array id=\"mesh-Pos-array\" count=\"21\"");
    EXPECT_NE(std::string::npos, positions.find("3.000000 6.000000 9.000000\r"));
    EXPECT_NE(std::string::npos, positions.find("\r10.000000 10.000000 10.000000\r"));
    // Texture coordinates pool the same seven vertices, at two floats each.
    EXPECT_NE(std::string::npos, doc.find("<accessor source=\"#mesh-TexCoord0-array\" count=\"7\" stride=\"2\">"));
    EXPECT_NE(std::string::npos, doc.find("<param name=\"U\" type=\"float\" />"));
    EXPECT_EQ(0u, countOf(doc, "flow="));
    EXPECT_EQ(0u, countOf(doc, "idx="));
    EXPECT_EQ(2u, countOf(doc, "<input semantic=\"VERTEX\" source=\"#mesh-Vtx\" offset=\"0\" />"));
    EXPECT_EQ(2u, countOf(doc, "<input semantic=\"NORMAL\" source=\"#mesh-Normal\" offset=\"2\" />"));
}

TEST_F(ColladaWriterTest, SecondCoordinatesPoolOnlyTwoCoordinateBuffers)
{
    // The second-coordinate pool holds only the two light-map buffers: 10 + 8 = 18 vertices and 36
    // floats.
    const std::string doc = document(meshOf({numberedBuffer<scene::SMeshBufferLightMap>(10, {9, 8, 7}),
                                             numberedBuffer<scene::SMeshBuffer>(5, {0, 1, 2}),
                                             numberedBuffer<scene::SMeshBufferLightMap>(8, {0, 1, 2})}));
    EXPECT_NE(std::string::npos, doc.find("<float_array id=\"mesh-TexCoord1-array\" count=\"36\">"));
    EXPECT_NE(std::string::npos, doc.find("<accessor source=\"#mesh-TexCoord1-array\" count=\"18\" stride=\"2\">"));
    // Light-map buffers add a fourth input at offset 3, so each of their indices appears four
    // times.
    EXPECT_EQ("9 9 9 9 8 8 8 8 7 7 7 7 ", elementText(doc, "p", doc.find("material=\"mat0\"")));
    // The standard buffer starts at 10 in the main pool and writes three copies of each index.
    EXPECT_EQ("10 10 10 11 11 11 12 12 12 ", elementText(doc, "p", doc.find("material=\"mat1\"")));
    // The last buffer starts at 10 + 5 = 15 in the main pools but at 10 in the second-coordinate
    // pool, because the standard buffer adds nothing there, so index 0 is written 15 15 15 10.
    EXPECT_EQ("15 15 15 10 16 16 16 11 17 17 17 12 ", elementText(doc, "p", doc.find("material=\"mat2\"")));
    EXPECT_EQ(2u, countOf(doc, "<input semantic=\"TEXCOORD\" source=\"#mesh-TexCoord1\" offset=\"3\" />"));
}

TEST_F(ColladaWriterTest, TrianglesAreWholeAndKeepWideIndices)
{
    // A buffer with 32-bit indices and three vertices, wound 2, 1, 0.
    scene::CDynamicMeshBuffer* wide = new (MemHint(0)) scene::CDynamicMeshBuffer(video::EVT_STANDARD, video::EIT_32BIT);
    for (u32 i = 0; i < 3; ++i)
        wide->getVertexBuffer().push_back(
            video::S3DVertex(f32(i), 0, 0, 0, 0, 1, video::SColor(255, 255, 255, 255), 0, 0));
    for (u32 i : {2u, 1u, 0u})
        wide->getIndexBuffer().push_back(i);
    scene::SMeshBuffer* arrays = new (MemHint(0)) ComponentArrayBuffer();
    // Seven indices make two whole triangles; the seventh index completes none and is not written.
    const std::string doc =
        document(meshOf({numberedBuffer<scene::SMeshBuffer>(3, {0, 1, 2, 2, 1, 0, 1}), arrays, wide}));
    EXPECT_NE(std::string::npos, doc.find("<triangles count=\"2\" material=\"mat0\">"));
    EXPECT_EQ("0 0 0 1 1 1 2 2 2 2 2 2 1 1 1 0 0 0 ", elementText(doc, "p", doc.find("material=\"mat0\"")));
    // The component-array buffer is left out: the wide buffer is the second, its vertices follow.
    EXPECT_EQ(2u, countOf(doc, "<material id="));
    // Indices 2, 1, 0 are shifted by the first buffer's three vertices to 5, 4, 3, and the two
    // written buffers' six vertices give 18 position floats.
    EXPECT_EQ("5 5 5 4 4 4 3 3 3 ", elementText(doc, "p", doc.find("material=\"mat1\"")));
    EXPECT_NE(std::string::npos, doc.find("<float_array id=\"mesh-Pos-array\" count=\"18\">"));
    // The skipped buffer is reported as a warning.
    EXPECT_TRUE(log.contains("COLLADA writer left out a mesh buffer without interleaved vertices", ELL_WARNING));
}

TEST_F(ColladaWriterTest, EffectColoursComeFromTheMaterial)
{
    scene::SMeshBuffer* buffer = numberedBuffer<scene::SMeshBuffer>(3, {0, 1, 2});
    // Black emission, zero shininess and a red diffuse are values the effect must reproduce.
    buffer->Material.setEmissiveColor(video::SColor(255, 0, 0, 0));
    buffer->Material.setShininess(0.f);
    buffer->Material.setDiffuseColor(video::SColor(255, 255, 0, 0));
    const std::string doc = document(meshOf({buffer}));
    const std::string effect = elementText(doc, "blinn");
    // Colours are written as four floats with two spaces between them, so 255 becomes 1.000000 and
    // 0 becomes 0.000000.
    EXPECT_EQ("0.000000  0.000000  0.000000  1.000000", elementText(effect, "color", effect.find("<emission>")));
    EXPECT_EQ("1.000000  0.000000  0.000000  1.000000", elementText(effect, "color", effect.find("<diffuse>")));
    EXPECT_EQ("0.000000", elementText(effect, "float", effect.find("<shininess>")));
    // [^] matches any character including newlines, so the regex checks only that the effect's
    // elements come in this order.
    const std::regex order("^\\s*<emission>[^]*<ambient>[^]*<diffuse>[^]*<specular>[^]*<shininess>");
    EXPECT_TRUE(std::regex_search(effect, order));
    // The material refers to its effect by the material's name with -fx appended.
    EXPECT_NE(std::string::npos, doc.find("<instance_effect url=\"#mat0-fx\" />"));
}

TEST_F(ColladaWriterTest, ToolsAcceptTheDocument)
{
    // A standard triangle plus a light-map quad of two triangles gives three faces.
    scene::SMeshBufferLightMap* light = numberedBuffer<scene::SMeshBufferLightMap>(4, {0, 1, 2, 0, 2, 3});
    const std::string doc = document(meshOf({numberedBuffer<scene::SMeshBuffer>(3, {0, 1, 2}), light}));
    ASSERT_FALSE(doc.empty());
    // With --noout, xmllint exits 0 for well-formed XML.
    EXPECT_EQ(0, test_support::runCommand("xmllint --noout '" + utf8() + "'"));
    EXPECT_EQ(utf8() + " validates\nexit 0\n", schemaVerdict(utf8()));
    // The same check refuses a well-formed document that is no COLLADA of the schema.
    const std::string foreign = folder.path("foreign.dae");
    test_support::writeBytes(foreign, "<?xml version=\"1.0\"?>\n<COLLADA xmlns=\"http://www.collada.org/2005/11/"
                                      "COLLADASchema\" version=\"1.4.1\"><foo/></COLLADA>\n");
    // The foreign document must fail schema validation with status 3, which shows that the check
    // rejects wrong content.
    EXPECT_NE(std::string::npos, schemaVerdict(foreign).find("fails to validate\nexit 3\n"));
    // The writer writes no scene; assimp imports only what a scene instantiates, so its copy gets
    // one node holding the geometry.
    const std::string placed = folder.path("placed.dae");
    const std::string scene = "<library_visual_scenes><visual_scene id=\"s\"><node id=\"n\"><instance_geometry "
                              "url=\"#mesh\" /></node></visual_scene></library_visual_scenes><scene>"
                              "<instance_visual_scene url=\"#s\" /></scene></COLLADA>";
    // Replacing the closing tag appends a visual scene that instantiates the written geometry, and
    // the replacement closes the document again.
    test_support::writeBytes(placed, std::regex_replace(doc, std::regex("</COLLADA>"), scene));
    const std::string info = test_support::commandOutput("assimp info '" + placed + "' 2>&1");
    // assimp gives every corner of the three written triangles a vertex of its own.
    EXPECT_TRUE(std::regex_search(info, std::regex("Faces:\\s+3\\b"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Vertices:\\s+9\\b"))) << info;
    // The largest corner comes from the numbered vertices and matches the position seen in the
    // pooled-sources test.
    EXPECT_NE(std::string::npos, info.find("Maximum point      (3.000000 6.000000 9.000000)")) << info;
}

TEST_F(ColladaWriterTest, FailingOrMissingFilesReturnFalse)
{
    scene::SMesh* mesh = meshOf({numberedBuffer<scene::SMeshBuffer>(3, {0, 1, 2})});
    // The writer is built directly from the driver and the file system, so writeMesh's return
    // value can be checked.
    scene::CColladaMeshWriter writer(driver, fileSystem);
    ShortWriteFile file(200);
    // A ShortWriteFile of 200 must make writeMesh return false, and so must a null file.
    EXPECT_FALSE(writer.writeMesh(&file, mesh));
    EXPECT_FALSE(writer.writeMesh(nullptr, mesh));
    scene::CColladaMeshWriter noFileSystem(driver, nullptr);
    ShortWriteFile roomy(1u << 20);
    // Without a file system the writer fails even on a file of 1 << 20 bytes, and it logs Could
    // not write file at information level.
    EXPECT_FALSE(noFileSystem.writeMesh(&roomy, mesh));
    EXPECT_TRUE(log.contains("Could not write file", ELL_INFORMATION));
    // Unlike document, this test drops the mesh itself after the writes.
    mesh->drop();
}
} // namespace
} // namespace ogrestl_test
