// The text of DMF maps: the field splitter, line ends, the header's checks and counts, material
// lines, water surfaces and face lines with and without light-map coordinates.
#include "loaders/DMFText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lightmapped_test
{
namespace
{
using namespace irr;
using namespace irr::scene;

std::vector<std::string> fields(const StringList& list)
{
    std::vector<std::string> out;
    for (u32 i = 0; i < list.size(); ++i)
        out.push_back(list[i].c_str());
    return out;
}

StringList lines(const std::string& text)
{
    return splitDMFLines(text.c_str(), text.size());
}

//! A map of the given version, materials and objects (each object a list of lines after its
//! object line), with CR LF line ends.
std::string map(const std::string& version, const std::vector<std::string>& materials,
                const std::vector<std::vector<std::string>>& objects)
{
    std::string text = "DeleD Map File;x\r\nversion " + version + ";\r\nscene;FF102030;25\r\n" +
                       std::to_string(materials.size()) + "\r\n";
    for (const std::string& m : materials)
        text += m + "\r\n";
    text += std::to_string(objects.size()) + "\r\n";
    for (const auto& object : objects)
        for (const std::string& line : object)
            text += line + "\r\n";
    return text + "0\r\n";
}

TEST(DmfText, TheSplitterCutsAtTheFirstCharacterOfTheDivider)
{
    const struct
    {
        const char* text;
        const char* divider;
        std::vector<std::string> fields;
    } cases[] = {
        {"a;;b", ";", {"a", "", "b"}},
        {"a;b;", ";", {"a", "b"}},
        {" a ; b ", ";", {"a", "b"}},
        {"", ";", {}},
        {";", ";", {""}},
        {"a;b,c", ";,", {"a", "b,c"}},
        {"x\\y\\z.tga", "\\", {"x", "y", "z.tga"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fields, fields(SubdivideString(c.text, c.divider))) << c.text;
}

TEST(DmfText, LinesEndWithCarriageReturnLineFeedOrLineFeed)
{
    const std::vector<std::string> expected = {"one", "", "two ;x", "3"};
    EXPECT_EQ(expected, fields(lines("one\r\n\r\n  two ;x\r\n3\r\n")));
    EXPECT_EQ(expected, fields(lines("one\n\ntwo ;x\n3\n")));
    EXPECT_EQ(expected, fields(lines("one\n\ntwo ;x\n3")));
    // Reading stops at a zero byte.
    EXPECT_EQ(std::vector<std::string>({"one"}), fields(lines(std::string("one\r\n\0two\r\n", 10))));
}

TEST(DmfText, TheHeaderNeedsTheFirstLineAndVersion091)
{
    const struct
    {
        std::string text;
        bool accepted;
    } cases[] = {
        {map("0.9", {}, {}), false},
        {map("0.91", {}, {}), true},
        {map("1.0", {}, {}), true},
        {"DeleD Map File 2;x\r\nversion 1.0;\r\n", false},
        {"DeleD Map File\r\nversion\r\n", false},
    };
    for (const auto& c : cases)
    {
        dmfHeader header;
        EXPECT_EQ(c.accepted, GetDMFHeader(lines(c.text), header)) << c.text;
    }
    dmfHeader header;
    ASSERT_TRUE(GetDMFHeader(lines(map("1.0", {}, {})), header));
    EXPECT_EQ("scene", std::string(header.name.c_str()));
    EXPECT_EQ(video::SColor(0xFF, 0x10, 0x20, 0x30), header.dmfAmbient);
    EXPECT_EQ(25.f, header.dmfShadow);
    EXPECT_EQ(1.f, header.dmfVersion);
}

TEST(DmfText, CountsNearTheIntegerLimitsHoldTheirRange)
{
    // A material count at the limit leaves no object count line to read.
    dmfHeader header;
    ASSERT_TRUE(GetDMFHeader(lines("DeleD Map File;x\r\nversion 1.0;\r\nscene;FF102030;25\r\n2147483647\r\n"), header));
    EXPECT_EQ(0x7FFFFFFF, header.numMaterials);
    EXPECT_EQ(0, header.numObjects);

    // Corner counts whose sum passes the range, and one no 32-bit integer holds.
    const StringList text =
        lines(map("1.0", {}, {{"o;1;1", "0", "3", "2000000000;0", "2000000000;0", "99999999999;0"}}));
    ASSERT_TRUE(GetDMFHeader(text, header));
    EXPECT_EQ(3, header.numFaces);
    EXPECT_EQ(0x7FFFFFFF, header.numVertices);
    std::vector<dmfVert> corners;
    std::vector<dmfFace> faces;
    ASSERT_TRUE(GetDMFVerticesFaces(text, corners, faces));
    EXPECT_TRUE(faces.empty());
}

TEST(DmfText, MaterialLines)
{
    const StringList text = lines(map("1.0", {"m;0;0;2;0;0,tex\\wall.jpg,4;0;0", "m;0;0;1;0;1,FF00FF00,0;x;y;0,maps\\lm\\lm0.tga",
                                             "m;0;0;1"},
                                      {}));
    for (bool folders : {false, true})
    {
        core::array<dmfMaterial> materials;
        ASSERT_TRUE(GetDMFMaterials(text, materials, 3, folders));
        ASSERT_EQ(3u, materials.size());
        EXPECT_EQ(2, materials[0].textureLayers);
        EXPECT_EQ(0, materials[0].textureFlag);
        EXPECT_EQ("tex/wall.jpg", std::string(materials[0].textureName.c_str()));
        EXPECT_EQ(4, materials[0].textureBlend);
        EXPECT_EQ(1, materials[0].lightmapFlag);
        EXPECT_EQ("", std::string(materials[0].lightmapName.c_str()));
        EXPECT_EQ(1, materials[1].materialID);
        EXPECT_EQ(1, materials[1].textureFlag);
        EXPECT_EQ(0, materials[1].lightmapFlag);
        EXPECT_EQ(folders ? "maps\\lm\\lm0.tga" : "lm0.tga", std::string(materials[1].lightmapName.c_str()));
        // A line too short for a texture field reads as empty fields.
        EXPECT_EQ("", std::string(materials[2].textureName.c_str()));
    }
}

TEST(DmfText, WaterSurfacesAreSkipped)
{
    const std::vector<std::string> triangle = {"3", "0;0;0", "1;0;0", "0;1;2", "1", "3;0;0;1;2;0;0;1;0;0;1"};
    const struct
    {
        const char* objectLine;
        bool water;
    } cases[] = {
        {"water_lake;1;0", true},
        {"water_lake;1;1", false},
        {"waterfall;1;0", false},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> object = {c.objectLine};
        object.insert(object.end(), triangle.begin(), triangle.end());
        const StringList text = lines(map("1.0", {"m;0;0;1;0;0,a.jpg,0;0;0"}, {object}));
        dmfHeader header;
        ASSERT_TRUE(GetDMFHeader(text, header));
        EXPECT_EQ(c.water ? 0 : 1, header.numFaces) << c.objectLine;
        EXPECT_EQ(c.water ? 0 : 3, header.numVertices) << c.objectLine;
        EXPECT_EQ(c.water ? 3 : 0, header.numWatVertices) << c.objectLine;
        std::vector<dmfVert> corners;
        std::vector<dmfFace> faces;
        ASSERT_TRUE(GetDMFVerticesFaces(text, corners, faces));
        EXPECT_EQ(c.water ? 0u : 1u, faces.size()) << c.objectLine;
        EXPECT_EQ(c.water ? 0u : 3u, corners.size()) << c.objectLine;
    }
}

TEST(DmfText, FaceLines)
{
    // An 11-field triangle has no light-map pairs: its texture pairs serve for both. Faces whose
    // corners are missing fields or name vertices outside their object are skipped.
    const StringList text = lines(map("1.0", {"m;0;0;1;0;0,a.jpg,0;0;0"},
                                      {{"box;1;1", "3", "1;2;3", "4;5;6", "7;8", "4", "3;0;2;1;0;0.1;0.2;0.3;0.4;0.5;0.6",
                                        "3;0;0;1;2;0;0;1;0;0;1;9;9;8;8;7;7", "3;0;0;1;9;0;0;1;0;0;1", "3;0;0;1"}}));
    std::vector<dmfVert> corners;
    std::vector<dmfFace> faces;
    ASSERT_TRUE(GetDMFVerticesFaces(text, corners, faces));
    ASSERT_EQ(2u, faces.size());
    ASSERT_EQ(6u, corners.size());
    EXPECT_EQ(0, faces[0].firstVert);
    EXPECT_EQ(3, faces[0].numVerts);
    EXPECT_EQ(3, faces[1].firstVert);
    // Corner 0 of the first face is vertex 2: a short vertex line reads its missing field as 0;
    // z is negated.
    EXPECT_EQ(7.f, corners[0].pos[0]);
    EXPECT_EQ(-0.f, corners[0].pos[2]);
    EXPECT_EQ(-3.f, corners[2].pos[2]);
    for (u32 k = 0; k < 3; ++k)
    {
        EXPECT_EQ(corners[k].tc[0], corners[k].lc[0]) << k;
        EXPECT_EQ(corners[k].tc[1], corners[k].lc[1]) << k;
    }
    EXPECT_FLOAT_EQ(0.3f, corners[1].tc[0]);
    EXPECT_EQ(8.f, corners[4].lc[0]);
}
} // namespace
} // namespace lightmapped_test
