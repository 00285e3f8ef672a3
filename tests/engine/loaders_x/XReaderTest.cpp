// The X reader seen through what it loads: headers, tokens and comments, text numbers, quoted
// strings, templates, and binary number lists of both float widths.
#include "XTestSupport.h"

#include "loaders/LoaderFiles.h"

namespace x_test
{
namespace
{
// Adds vertexOf, which reads one vertex through a whole mesh load.
class XReaderTest : public XTest
{
protected:
    //! The first vertex of a one-vertex mesh whose three coordinates are written as given.
    core::vector3df vertexOf(const std::string& coordinates)
    {
        // One vertex and one face whose three corners all name it, so the buffer keeps that
        // vertex.
        scene::ISkinnedMesh* mesh = loadX(xText(meshText("1;\n" + coordinates + ";;", "1;\n3;0,0,0;;")));
        if (!mesh || !bufferOf(mesh, 0) || bufferOf(mesh, 0)->Vertices_Standard.empty())
            return core::vector3df(-999.f, -999.f, -999.f);
        return bufferOf(mesh, 0)->Vertices_Standard[0].Pos;
    }
};

TEST_F(XReaderTest, HeadersAreCheckedInOrder)
{
    // Each case holds the bytes of a header and the first warning it must produce; the checks run
    // as the table lists them.
    const struct
    {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"xof 0303txt", "X File is too small."},
        {"xof 0303txt 0", "X File is too small."},
        {"xof 0303txt 003", "X File is too small."},
        {"abc 0303txt 0032\n", "Not an x file, wrong header."},
        {"xof 0303tzip0032\n", "Only uncompressed x files currently supported."},
        {"xof 0303bzip0032", "Only uncompressed x files currently supported."},
        {"xof 0303txt 0016\n", "Float size not supported."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        log.lines.clear();
        // Each faulty header makes the load return null.
        EXPECT_EQ(nullptr, loadX(c.bytes));
        EXPECT_TRUE(log.contains(c.message, ELL_WARNING));
    }
    // A header line without a line end leaves no data: an empty mesh, not a failure.
    scene::ISkinnedMesh* empty = loadX("xof 0303txt 0032 Mesh m { 1; 0;0;0;; 1; 3;0,0,0;; }");
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, empty->getMeshBufferCount());
    // A binary header of exactly 16 bytes with nothing after it still loads.
    ASSERT_NE(nullptr, loadX("xof 0303bin 0064"));
}

TEST_F(XReaderTest, TextNumbers)
{
    const struct
    {
        const char* text;
        core::vector3df expected;
    } cases[] = {
        {"-1.5;3.;.5", {-1.5f, 3.f, 0.5f}},
        {"1.5e-2;0.0;0.0", {0.015f, 0.f, 0.f}},
        // No '+' in exponents and none without a fraction: the digits after read as the next number.
        {"1.5e+2;7.0", {1.5f, 2.f, 7.f}},
        {"2e5;7.0", {2.f, 5.f, 7.f}},
        {"# a comment 9.0\n1.0; // another 8.0\n2.0;\n3.0", {1.f, 2.f, 3.f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A failed read shows up as -999 in every coordinate.
        const core::vector3df v = vertexOf(c.text);
        EXPECT_NEAR(c.expected.X, v.X, 1e-6f);
        // A tolerance of 1e-6 covers numbers such as 0.015 that float cannot hold exactly.
        EXPECT_NEAR(c.expected.Y, v.Y, 1e-6f);
        EXPECT_NEAR(c.expected.Z, v.Z, 1e-6f);
    }
}

TEST_F(XReaderTest, AnIntegerNeverTakesASign)
{
    // The count reads 0 and stays on the '-', so the separator check meets "-3".
    scene::ISkinnedMesh* mesh = loadX(xText(meshText("-3;", "1;3;0,0,0;;")));
    ASSERT_NE(nullptr, mesh);
    EXPECT_TRUE(log.contains("No finishing semicolon in Mesh Vertex Array found in x file", ELL_WARNING));
    // The vertex list stays empty after the failed separator check.
    EXPECT_EQ(0u, bufferOf(mesh, 0)->Vertices_Standard.size());
}

TEST_F(XReaderTest, TokensAndComments)
{
    // Names are the joints in load order; "a//b" shows that // inside a name does not start a
    // comment.
    const struct
    {
        const char* text;
        const char* names;
    } cases[] = {
        {"Frame A{Frame B{}}", "A B"},
        {"Frame A {} Frame B {}", "A B"},
        {"# comment Frame X {}\nFrame // comment\n A\n{ } // Frame Y {}", "A"},
        {"Frame a//b { }", "a//b"},
        {"Frame\tA\r\n{\v}\fFrame B{}", "A B"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        scene::ISkinnedMesh* mesh = loadX(xText(c.text));
        ASSERT_NE(nullptr, mesh);
        std::string names;
        for (u32 j = 0; j < mesh->getJointCount(); ++j)
            names += (names.empty() ? "" : " ") + std::string(mesh->getJointName(j));
        EXPECT_EQ(c.names, names);
    }
}

TEST_F(XReaderTest, QuotedStringsEndWithASemicolonRightAfterTheQuote)
{
    // The rest of a SkinWeights body: one vertex, number 0, weight 1.0, then the identity offset
    // matrix.
    const std::string weights = " 1; 0; 1.0; 1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;; }";
    scene::ISkinnedMesh* good =
        loadX(xText(meshText("1;0.0;0.0;0.0;;", "1;3;0,0,0;;", "SkinWeights { \"Bone 1\";" + weights)));
    ASSERT_NE(nullptr, good);
    ASSERT_EQ(1u, good->getJointCount());
    EXPECT_STREQ("Bone 1", good->getJointName(0));
    EXPECT_EQ(1u, good->getAllJoints()[0]->Weights.size());

    scene::ISkinnedMesh* spaced =
        loadX(xText(meshText("1;0.0;0.0;0.0;;", "1;3;0,0,0;;", "SkinWeights { \"Bone\" ;" + weights)));
    ASSERT_NE(nullptr, spaced);
    // The bad name leaves no joint behind.
    EXPECT_EQ(0u, spaced->getJointCount());
    EXPECT_TRUE(log.contains("Unknown syntax while reading transfrom node name string in .x file", ELL_WARNING));
}

TEST_F(XReaderTest, TemplatesAreSkipped)
{
    // Both templates are skipped whole, with or without a name, so only Frame A is loaded.
    scene::ISkinnedMesh* mesh = loadX(xText("template Vector { <3d82ab5e-62da-11cf-ab39-0020af71e433> FLOAT x; }\n"
                                            "template { <00000000-0000-0000-0000-000000000000> [...] }\n"
                                            "Frame A {}\n"));
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(1u, mesh->getJointCount());

    // The template has no left brace, so the parse stops there and Frame A is never read.
    mesh = loadX(xText("template Broken <guid> }\nFrame A {}"));
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(0u, mesh->getJointCount());
    ASSERT_FALSE(log.lines.empty());
    // The last log line carries the template name as its hint, at error level.
    EXPECT_EQ("Left delimiter in template data object missing.", log.lines.back().text);
    EXPECT_EQ("Broken", log.lines.back().hint);
    EXPECT_EQ(ELL_ERROR, log.lines.back().level);
}

TEST_F(XReaderTest, UnknownTopLevelObjectsAreSkipped)
{
    // The two objects are skipped with a warning, and Frame A after them still loads.
    scene::ISkinnedMesh* mesh = loadX(xText("Header { 1; 0; 1; }\nAnimTicksPerSecond { 24; }\nFrame A {}"));
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(1u, mesh->getJointCount());
    EXPECT_TRUE(log.contains("Unknown data object in animation of .x file", ELL_WARNING));
}

//! A binary token: a name.
Bytes& name(Bytes& b, const std::string& text)
{
    // A name token is code 1, then a 32-bit length, then the characters.
    return b.u16(1).i32(static_cast<s32>(text.size())).bytes(text);
}

TEST_F(XReaderTest, BinaryListsAreSharedAcrossReads)
{
    for (const bool wide : {false, true})
    {
        SCOPED_TRACE(wide ? "0064" : "0032");
        Bytes b;
        b.bytes(wide ? "xof 0303bin 0064" : "xof 0303bin 0032");
        // Code 10 after the name opens the Mesh object's brace.
        name(b, "Mesh").u16(10);
        // Code 6 is an integer list; this one holds one number, the vertex count 2.
        b.u16(6).i32(1).i32(2); // two vertices
        // Four floats in one list, then a fifth read starting at the next list's code.
        auto floats = [&](std::initializer_list<double> values)
        {
            // Code 7 is a float list: a count, then the values at 4 bytes, or 8 for the 0064
            // width.
            b.u16(7).i32(static_cast<s32>(values.size()));
            for (double v : values)
                wide ? b.raw(&v, 8) : b.f32(static_cast<f32>(v));
        };
        // The six floats in two lists make the two vertices, (1.5,2.5,3.5) and (4.5,5.5,6.5).
        floats({1.5, 2.5, 3.5, 4.5});
        floats({5.5, 6.5});
        // An integer list of five: one face, three corners, then the corners 0, 1 and 1.
        b.u16(6).i32(5).i32(1).i32(3).i32(0).i32(1).i32(1); // one face
        // Code 11 closes the Mesh object.
        b.u16(11);
        scene::ISkinnedMesh* mesh = loadX(b.data);
        ASSERT_NE(nullptr, mesh);
        const scene::SSkinMeshBuffer* buffer = bufferOf(mesh, 0);
        ASSERT_EQ(2u, buffer->Vertices_Standard.size());
        EXPECT_EQ(core::vector3df(1.5f, 2.5f, 3.5f), buffer->Vertices_Standard[0].Pos);
        EXPECT_EQ(core::vector3df(4.5f, 5.5f, 6.5f), buffer->Vertices_Standard[1].Pos);
    }
}

TEST_F(XReaderTest, StripPathFromString)
{
    // With path false the result is the part after the last / or \; with path true it is the part
    // up to and including that separator, or empty when there is none.
    const struct
    {
        const char* text;
        bool path;
        const char* expected;
    } cases[] = {
        {"a/b\\c.png", false, "c.png"}, {"a/b\\c.png", true, "a/b\\"}, {"c.png", true, ""},
        {"c.png", false, "c.png"},      {"dir/", false, ""},           {"a\\b/c", true, "a\\b/"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, scene::stripPathFromString(c.text, c.path).c_str()) << c.text << " " << c.path;
}
} // namespace
} // namespace x_test
