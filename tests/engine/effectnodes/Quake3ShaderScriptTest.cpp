// The stage readers of the level shader node: numbers, waves, blend and depth words, and contents
// that are cut short or far too long, which must read clean within their strings.
#include "EffectNodesTestSupport.h"

#include "ISceneNode.h"
#include "MemHint.h"
#include "SMeshBuffer.h"
#include "scene/nodes/Quake3ShaderScript.h"

#include <cmath>
#include <string>

namespace effectnodes_test
{
TEST(Quake3ShaderScript, NumbersAreReadToTheirEndAndOneSeparator)
{
    const struct
    {
        const char* text;
        u32 start;
        f32 value;
        u32 end;
    } cases[] = {
        {"12.5 x", 0, 12.5f, 5},
        {"-3 4", 0, -3.f, 3},
        {"a 7", 2, 7.f, 4},
        {"1.5e2", 0, 150.f, 6},
        {"2.5e-1 ", 0, 0.25f, 7},
        {"1e2", 0, 1.f, 2}, // an exponent counts only after a fraction
        {".5", 0, 0.5f, 3},
        {"x", 0, 0.f, 1},
        {"", 0, 0.f, 1},
        {"7", 5, 0.f, 6}, // past the end: nothing read
        {"0.1234567890123456789", 0, 0.123456789f, 22},
        {"4294967297", 0, 4294967297.f, 11},
        {"1.0e99999999999", 0, INFINITY, 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        u32 pos = c.start;
        // pos is read as the start and written back as the end.
        const f32 value = quake3::getAsFloat(core::stringc(c.text), pos);
        // EXPECT_NEAR cannot compare infinities, because inf - inf is NaN, so only the sign of
        // infinity is checked.
        if (std::isinf(c.value))
            EXPECT_TRUE(std::isinf(value));
        else
            EXPECT_NEAR(value, c.value, 1e-6f * std::fabs(c.value) + 1e-7f);
        EXPECT_EQ(pos, c.end);
    }
}

TEST(Quake3ShaderScript, WavesOverOnePeriod)
{
    quake3::SModifierFunction f;
    f.base = 1.f;
    f.amp = 2.f;
    f.freq = 1.f;
    const struct
    {
        s32 wave;
        f32 at;
        f32 y;
    } cases[] = {
        {0, 0.25f, 1.f},  {1, 0.5f, -1.f},   {2, 0.25f, 1.f},   {2, 0.5f, -1.f},   {3, 0.25f, -0.5f},  {3, 0.5f, 1.f},
        {3, 0.75f, 0.5f}, {4, 0.25f, 0.25f}, {5, 0.25f, 0.75f}, {4, 1.25f, 0.25f}, {4, -0.25f, 0.75f}, {9, 0.3f, 0.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.wave << " at " << c.at);
        f.func = c.wave;
        // The result is base + amp * y, so y = 0.25 gives 1 + 2 * 0.25 = 1.5. Wave 4 at 1.25
        // repeats 0.25, and at -0.25 wraps to 0.75. The unknown wave 9 gives y = 0, which is just
        // the base.
        EXPECT_NEAR(f.evaluate(c.at), 1.f + 2.f * c.y, 1e-5f);
    }
    f.func = 4;
    f.phase = 0.5f;
    f.freq = 2.f;
    EXPECT_NEAR(f.evaluate(0.1f), 1.f + 2.f * 0.2f, 1e-5f); // ((0.1 + 0.5) * 2) mod 1
}

TEST(Quake3ShaderScript, BlendWordsGiveMaterialTypesAndParameters)
{
    const f32 oneStep = 1.f / 255.f;
    const struct
    {
        const char* content;
        video::E_MATERIAL_TYPE type;
        f32 param;
    } cases[] = {
        {"", video::EMT_SOLID, 0.f},
        {"nothing", video::EMT_SOLID, 0.f},
        {"gl_one gl_zero", video::EMT_SOLID, 0.f},
        {"gl_one gl_one", video::EMT_TRANSPARENT_ADD_COLOR, 0.f},
        {"gl_src_alpha gl_one_minus_src_alpha", video::EMT_TRANSPARENT_ALPHA_CHANNEL, oneStep},
        {"add", video::EMT_TRANSPARENT_ADD_COLOR, 0.f},
        {"filter", video::EMT_ONETEXTURE_BLEND, 262656.f},
        {"blend", video::EMT_TRANSPARENT_ALPHA_CHANNEL, oneStep},
        {"ge128", video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, 0.5f},
        {"gt0", video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, oneStep},
        {"gl_dst_color gl_zero", video::EMT_ONETEXTURE_BLEND, 262656.f},
        {"gl_one_minus_dst_color gl_src_alpha_sat", video::EMT_ONETEXTURE_BLEND,
         static_cast<f32>(0x40000 | (3 << 8) | 10)},
        {"gl_src_alpha", video::EMT_ONETEXTURE_BLEND, -2.f},
        {"gl_src_alpha gl_onee", video::EMT_ONETEXTURE_BLEND, -2.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.content);
        const quake3::SBlendFunc b = quake3::getBlendFunc(core::stringc(c.content));
        EXPECT_EQ(b.type, c.type);
        EXPECT_EQ(b.param, c.param);
    }
}

TEST(Quake3ShaderScript, DepthAndCullWords)
{
    // Both words give depth function 1, while any other word, empty included, gives 3.
    for (const char* word : {"lequal", "equal"})
        EXPECT_EQ(quake3::getDepthFunction(core::stringc(word)), 1u) << word;
    for (const char* word : {"", "always", "equalx"})
        EXPECT_EQ(quake3::getDepthFunction(core::stringc(word)), 3u) << word;
    // The first word is matched whole: "none back" counts, but "nonesuch" does not.
    for (const char* word : {"none", "disable", "none back"})
        EXPECT_TRUE(quake3::isDisabled(core::stringc(word))) << word;
    for (const char* word : {"", "twosided", "back", "nonesuch"})
        EXPECT_FALSE(quake3::isDisabled(core::stringc(word))) << word;
}

class Quake3HostileContents : public EffectScene
{
};

//! Every stage line cut short after each of its words, and a few far too long, runs clean and
//! draws every textured stage.
TEST_F(Quake3HostileContents, CutAndOversizedContentsRunClean)
{
    // Each content is cut at every length from empty to whole. An oversized copy of each is added
    // as well.
    const char* lines[][2] = {
        {"tcmod", "scroll 0.5 0.25"},
        {"tcmod", "scale 2 3"},
        {"tcmod", "rotate 90"},
        {"tcmod", "stretch sin 1 0.5 0 1"},
        {"tcmod", "turb sin 0 1 0 1"},
        {"deformvertexes", "wave 100 sin 0 1 0 1"},
        {"deformvertexes", "bulge 1 3 1"},
        {"deformvertexes", "autosprite"},
        {"rgbgen", "wave triangle 0.5 0.5 0 1"},
        {"tcgen", "environment"},
        {"blendfunc", "gl_src_alpha gl_one_minus_src_alpha"},
        {"alphafunc", "gl_one gl_one"},
        {"depthfunc", "equal"},
    };
    quake3::SVarGroupList* groups = new (MemHint(0)) quake3::SVarGroupList();
    // Group 0 is left empty; the name is set on the shader directly.
    groups->VariableGroup.push_back(quake3::SVarGroup());
    quake3::SVarGroup own;
    // "non" is a cut-short cull word, and surfaceparm has empty content.
    own.Variable.push_back({"cull", "non"});
    own.Variable.push_back({"surfaceparm", ""});
    groups->VariableGroup.push_back(own);
    auto addStage = [&](const core::stringc& name, const core::stringc& content)
    {
        quake3::SVarGroup stage;
        // Each stage starts with the same animmap line, which names a missing texture, before its
        // test line.
        stage.Variable.push_back({"animmap", "0.5 missing"});
        stage.Variable.push_back({name, content});
        groups->VariableGroup.push_back(stage);
    };
    for (const auto& line : lines)
    {
        const std::string content = line[1];
        for (size_t cut = 0; cut <= content.size(); ++cut)
            addStage(line[0], core::stringc(content.substr(0, cut).c_str()));
        // Appends 5000 integer digits, 5000 fraction digits and an exponent of 300 nines.
        addStage(line[0], core::stringc((content + " " + std::string(5000, '9') + "." + std::string(5000, '1') + "e" +
                                         std::string(300, '9'))
                                            .c_str()));
    }
    // Fragments that end just after a sign, a dot or an exponent mark, plus words that belong to
    // other lines.
    for (const char* odd : {"-", "-.", "1.e", "1.5e-", "$lightmap", "scroll -", "wave 0", "bulge 0 0 0"})
        addStage("tcmod", odd);

    quake3::SShader shader;
    shader.name = "hostile";
    shader.VarGroup = groups;
    CMeshBuffer<video::S3DVertex2TCoords>* mb = new (MemHint(0)) CMeshBuffer<video::S3DVertex2TCoords>();
    for (u32 i = 0; i < 6; ++i) // a group of four and a partial one for the sprite lines
        mb->Vertices.push_back(video::S3DVertex2TCoords(static_cast<f32>(i), static_cast<f32>(i % 2), 0.f, 0.f, 0.f,
                                                        -1.f, video::SColor(255, 1, 2, 3), 0.f, 0.f, 1.f, 1.f));
    for (u16 i : {0, 1, 2, 3, 4, 5})
        mb->Indices.push_back(i);
    ISceneNode* node = smgr->addQuake3SceneNode(mb, &shader);
    mb->drop();
    groups->drop(); // the node holds the groups it reads
    ASSERT_NE(node, nullptr);
    node->setAutomaticCulling(EAC_OFF);
    // Debug drawing is turned on so that path runs over this content too.
    node->setDebugDataVisible(1);
    addCamera(core::vector3df(0.f, 0.f, -20.f), core::vector3df(0.f, 0.f, 0.f));
    for (u32 frame = 0; frame < 3; ++frame)
    {
        driver->draws.clear();
        // The frames run at 0, 777 and 1554 ms, so time-driven modifiers take different values
        // each frame.
        node->OnAnimate(frame * 777);
        smgr->drawAll();
        // Every stage is expected to draw; only group 0 and the shader's own block are not drawn.
        EXPECT_EQ(driver->draws.size(), node->getMaterialCount() - 2);
    }
}
} // namespace effectnodes_test
