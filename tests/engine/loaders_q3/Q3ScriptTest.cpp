// Shader and entity scripts: the tokenizer's word rules, the block parser, and finding shaders in
// the script files named after texture folders.
#include "Q3TestSupport.h"

#include "loaders/CQ3LevelMesh.h"
#include "loaders/CQ3ScriptParser.h"
#include "support/LogCapture.h"

#include <algorithm>

namespace q3_test
{
namespace
{
using scene::CQ3ScriptParser;

struct Token
{
    CQ3ScriptParser::E_TOKEN kind;
    std::string text;
    bool operator==(const Token& o) const { return kind == o.kind && text == o.text; }
};

std::ostream& operator<<(std::ostream& out, const Token& t)
{
    return out << t.kind << " '" << t.text << "'";
}

std::vector<Token> tokens(const std::string& text)
{
    CQ3ScriptParser parser;
    parser.setText(text.data(), static_cast<u32>(text.size()));
    std::vector<Token> out;
    for (;;)
    {
        const CQ3ScriptParser::E_TOKEN kind = parser.nextToken();
        out.push_back({kind, parser.token().c_str()});
        if (kind == CQ3ScriptParser::Q3_TOKEN_END_DATA)
            return out;
    }
}

//! Every block list the parser hands over, as "group: name=content; ..." lines, one per group.
std::vector<std::vector<std::string>> parsed(const std::string& text)
{
    std::vector<std::vector<std::string>> blocks;
    CQ3ScriptParser parser;
    parser.parse(text.data(), static_cast<u32>(text.size()), [&blocks](scene::quake3::SVarGroupList*& list) {
        std::vector<std::string> groups;
        for (u32 g = 0; g < list->VariableGroup.size(); ++g)
        {
            std::string line;
            for (u32 v = 0; v < list->VariableGroup[g].Variable.size(); ++v)
                line += std::string(list->VariableGroup[g].Variable[v].name.c_str()) + "=" +
                        list->VariableGroup[g].Variable[v].content.c_str() + ";";
            groups.push_back(line);
        }
        blocks.push_back(groups);
    });
    return blocks;
}

const CQ3ScriptParser::E_TOKEN WORD = CQ3ScriptParser::Q3_TOKEN_TOKEN;
const CQ3ScriptParser::E_TOKEN EOL = CQ3ScriptParser::Q3_TOKEN_EOL;
const CQ3ScriptParser::E_TOKEN END = CQ3ScriptParser::Q3_TOKEN_END_DATA;

TEST(Q3Tokenizer, WordsEndOnlyAtBlanksTabsAndCarriageReturns)
{
    struct Case
    {
        std::string text;
        std::vector<Token> expected;
    } cases[] = {
        {"map a.tga\r\n", {{WORD, "map"}, {WORD, "a.tga"}, {EOL, ""}, {END, ""}}},
        // Without carriage returns a line's last word swallows the line feed and the next word.
        {"map a.tga\nrgbGen identity", {{WORD, "map"}, {WORD, "a.tga\nrgbGen"}, {END, "identity"}}},
        {"{x}\t}", {{CQ3ScriptParser::Q3_TOKEN_START_LIST, ""}, {WORD, "x}"}, {CQ3ScriptParser::Q3_TOKEN_END_LIST, ""}, {END, ""}}},
        {"\"two words\n\" \"open", {{CQ3ScriptParser::Q3_TOKEN_QUOTED, "two words\n"}, {END, "open"}}},
        {"a // note\nb", {{WORD, "a"}, {CQ3ScriptParser::Q3_TOKEN_COMMENT, ""}, {END, "b"}}},
        {"/ x /*y z", {{CQ3ScriptParser::Q3_TOKEN_LONE_SLASH, ""}, {WORD, "x"}, {WORD, "*y"}, {END, "z"}}},
        {"//", {{CQ3ScriptParser::Q3_TOKEN_END_DATA, ""}}},
        {"/", {{END, ""}}},
        {std::string("a \0 b", 5), {{WORD, "a"}, {END, ""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tokens(c.text), c.expected);
    }
}

TEST(Q3Parser, LinesBecomeVariablesOfTheirBlock)
{
    struct Case
    {
        std::string text;
        std::vector<std::vector<std::string>> blocks;
    } cases[] = {
        {"textures/A\r\n{\r\n\tcull none\r\n\t{\r\n\t\tMap $LightMap\r\n\t\ttcMod scroll 0.5 0\r\n\t}\r\n}\r\n",
         {{"textures/a=;", "cull=none;", "map=$lightmap;tcmod=scroll 0.5 0;"}}},
        // A comment takes its line end, so the next line joins the variable.
        {"s\r\n{\r\nmap a.tga // note\r\nrgbGen identity\r\n}\r\n", {{"s=;", "map=a.tga rgbgen identity;"}}},
        // The opening brace on the name's line drops the name before its line ends.
        {"s {\r\nmap a\r\n}\r\n", {{"", "map=a;"}}},
        // Two inner blocks: the closing brace returns to the second level, and the block stays open.
        {"s\r\n{\r\n{\r\n{\r\n}\r\n}\r\n}\r\n", {}},
        {"{\r\n\"classname\" \"worldspawn\"\r\n\"message\" \"Arena\"\r\n}\r\n",
         {{"", "classname=worldspawn;message=arena;"}}},
        // What is unfinished at the end is lost.
        {"s\r\n{\r\nmap a\r\n", {}},
        {"s\r\n{\r\nmap a\r\n}", {{"s=;", "map=a;"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parsed(c.text), c.blocks);
    }
}

class Q3ScriptTest : public Q3Test
{
protected:
    void SetUp() override
    {
        test_support::writeBytes(folder.path("scripts/common.shader"), "textures/common/clip\r\n{\r\n}\r\n");
        test_support::writeBytes(folder.path("scripts/base.shader"),
                                 "textures/base/other\r\n{\r\nsurfaceparm nolightmap\r\n}\r\n"
                                 "base/flat\r\n{\r\n}\r\n");
        level = new scene::CQ3LevelMesh(fileSystem, smgr);
    }
    void TearDown() override { level->drop(); }

    //! By id (a literal 0 would also be a null name).
    const scene::quake3::SShader* byId(u32 id) const { return level->getShader(id); }

    scene::CQ3LevelMesh* level = nullptr;
};

TEST_F(Q3ScriptTest, ShadersAreFoundByIdAndName)
{
    const scene::quake3::SShader* none = byId(0u);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->name, "noshader");
    EXPECT_EQ(byId(0x10000u), none);
    const scene::quake3::SShader* clip = byId(1u);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "textures/common/clip");
    EXPECT_EQ(byId(2u), nullptr);

    // Backslashes count as slashes; the folder names the script.
    const scene::quake3::SShader* other = level->getShader("textures\\base\\other", false);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->id, 2u);
    EXPECT_EQ(other->VarGroup->VariableGroup[1].get("surfaceparm"), "nolightmap");
    EXPECT_EQ(other->VarGroup->VariableGroup[1].get("cull"), scene::quake3::irrEmptyStringc);
    // Names are kept in lower case: a capital never matches.
    EXPECT_EQ(level->getShader("textures/base/Other", false), nullptr);
}

TEST_F(Q3ScriptTest, AScriptIsReadOnce)
{
    test_support::LogCapture log;
    EXPECT_EQ(level->getShader("textures/base/missing", false), nullptr);
    EXPECT_EQ(level->getShader("textures/base/missing", false), nullptr);
    const auto loads = std::count_if(log.lines.begin(), log.lines.end(),
                                     [](const test_support::LogCapture::Line& l) { return l.text == "Loaded shader"; });
    EXPECT_EQ(loads, 1);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines[0].hint, "scripts/base.shader for textures/base/missing");
    // Already read: the shaders it held are found without it.
    EXPECT_NE(level->getShader("textures/base/other", false), nullptr);
}

TEST_F(Q3ScriptTest, NamesWithOneSlashOrNoneNameTheirScript)
{
    test_support::LogCapture log;
    EXPECT_NE(level->getShader("base/flat", false), nullptr);
    EXPECT_EQ(level->getShader("lonely", false), nullptr);
    std::vector<std::string> hints;
    for (const test_support::LogCapture::Line& line : log.lines)
        hints.push_back(line.hint);
    EXPECT_EQ(hints, std::vector<std::string>{"scripts/base.shader for base/flat"});
    test_support::writeBytes(folder.path("scripts.shader"), "lonely\r\n{\r\n}\r\n");
    // Tried once already.
    EXPECT_EQ(level->getShader("lonely", false), nullptr);
    scene::CQ3LevelMesh* fresh = new scene::CQ3LevelMesh(fileSystem, smgr);
    EXPECT_NE(fresh->getShader("lonely", false), nullptr);
    fresh->drop();
}
} // namespace
} // namespace q3_test
