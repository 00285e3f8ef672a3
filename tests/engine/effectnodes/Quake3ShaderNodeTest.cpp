// The level shader node: stage textures from "map", "animmap", "clampmap" and "$lightmap", texture
// matrices, colours, coordinate sources and sprites from the stage lines, the blend, depth and
// culling state of each drawn stage, transparency, and hostile contents. Shaders are read from
// script text with CRLF lines by the level's script parser; textures are made by ImageMagick.
#include "EffectNodesTestSupport.h"

#include "ICameraSceneNode.h"
#include "MemHint.h"
#include "loaders/CQ3ScriptParser.h"
#include "scene/nodes/CQuake3ShaderSceneNode.h"
#include "support/LogCapture.h"
#include "support/ScopedWorkingDirectory.h"

#include <cmath>
#include <string>

namespace effectnodes_test
{
namespace
{
const u32 FIRST_STAGE = 2; // group 0 holds the name, group 1 the shader's own block
// Differs from white so tests can tell source colours from rewritten ones: the working buffer
// starts white, while the source keeps this colour.
const video::SColor VERTEX_COLOUR(255, 10, 20, 30);

//! A shader record read from script text; it holds one reference to its groups.
struct ParsedShader
{
    // Builds a CRLF form of the lines by putting a '\r' before every '\n'. For example, "a\nb"
    // becomes "a\r\nb".
    explicit ParsedShader(const std::string& lines)
    {
        std::string text;
        for (char c : lines)
        {
            if (c == '\n')
                text += '\r';
            text += c;
        }
        CQ3ScriptParser parser;
        // The callback can run once per shader in the text. Only the first is kept, with one grab
        // so its groups outlive the parser.
        parser.parse(text.c_str(), static_cast<u32>(text.size()),
                     [this](quake3::SVarGroupList*& groups)
                     {
                         if (shader.VarGroup)
                             return;
                         groups->grab();
                         shader.VarGroup = groups;
                         // The first variable of group 0 holds the shader's name.
                         shader.name = groups->VariableGroup[0].Variable[0].name;
                     });
    }
    // Releases the single grab taken in the callback, if a shader was read at all.
    ~ParsedShader()
    {
        if (shader.VarGroup)
            shader.VarGroup->drop();
    }
    // Copying is disabled so the one reference can never be dropped twice.
    ParsedShader(const ParsedShader&) = delete;
    ParsedShader& operator=(const ParsedShader&) = delete;

    quake3::SShader shader;
};

//! A shader named "textures/test/wall" with the given own lines and one stage per block of lines.
std::string script(const std::string& own, std::initializer_list<std::string> stages)
{
    // The own lines go into the shader's block, which is group 1. Each stage becomes a nested
    // block, the first of them being group FIRST_STAGE.
    std::string s = "textures/test/wall\n{\n" + own;
    for (const std::string& stage : stages)
        s += "  {\n" + stage + "  }\n";
    return s + "}\n";
}

//! A quad of four vertices around (10, 0, 0) facing -z, with both coordinate sets.
CMeshBuffer<video::S3DVertex2TCoords>* levelBuffer(video::ITexture* lightmap)
{
    auto* mb = new (MemHint(0)) CMeshBuffer<video::S3DVertex2TCoords>();
    // The corners span X 9 to 11 and Y -1 to 1, so the centre is (10, 0, 0).
    const f32 corners[4][2] = {{9.f, -1.f}, {11.f, -1.f}, {11.f, 1.f}, {9.f, 1.f}};
    for (u32 i = 0; i < 4; ++i)
        mb->Vertices.push_back(video::S3DVertex2TCoords(corners[i][0], corners[i][1], 0.f, 0.f, 0.f, -1.f,
                                                        VERTEX_COLOUR, corners[i][0] - 9.f, corners[i][1] + 1.f,
                                                        0.25f * static_cast<f32>(i), 0.5f));
    for (u16 i : {0, 1, 2, 0, 2, 3})
        mb->Indices.push_back(i);
    // The lightmap sits in texture slot 1; the tests expect "$lightmap" stages to draw this
    // texture.
    mb->Material.setTexture(1, lightmap);
    mb->recalculateBoundingBox();
    return mb;
}

class Quake3ShaderNode : public EffectScene
{
protected:
    // folder belongs to the base class, so it exists before cwd switches into it. The relative
    // texture names below are therefore made in the temporary folder and loaded from it.
    Quake3ShaderNode() : cwd(folder.root())
    {
        for (const char* name : {"red.tga", "green.tga", "blue.jpg", "light.tga"})
            runCommand(name);
        lightmap = driver->getTexture("light.tga");
        buffer = levelBuffer(lightmap);
    }
    ~Quake3ShaderNode() override { buffer->drop(); }

    static void runCommand(const std::string& file)
    {
        // The colour is the file name up to its first dot, so "blue.jpg" gives blue. The name
        // "light" is made white.
        const std::string colour = file.substr(0, file.find('.'));
        ASSERT_EQ(
            test_support::runCommand("convert -size 4x4 xc:" + (colour == "light" ? "white" : colour) + " " + file), 0);
    }

    //! A node of the buffer and the shader under the root, culling off.
    CQuake3ShaderSceneNode* makeNode(const quake3::SShader& shader)
    {
        // Culling is turned off so drawAll draws the node whatever the camera frames.
        ISceneNode* node = smgr->addQuake3SceneNode(buffer, &shader);
        EXPECT_NE(node, nullptr);
        node->setAutomaticCulling(EAC_OFF);
        return static_cast<CQuake3ShaderSceneNode*>(node);
    }

    //! The texture matrix stage i makes at the time.
    static core::matrix4 matrixAt(CQuake3ShaderSceneNode* node, u32 timeMs, u32 stage = FIRST_STAGE)
    {
        // OnAnimate sets the node's time. animate then builds the stage's matrix and rewrites the
        // working buffer for that stage, which the colour and deformation tests read afterwards.
        node->OnAnimate(timeMs);
        core::matrix4 m;
        node->animate(stage, m);
        return m;
    }

    test_support::ScopedWorkingDirectory cwd;
    video::ITexture* lightmap = nullptr;
    CMeshBuffer<video::S3DVertex2TCoords>* buffer = nullptr;
};
} // namespace

TEST_F(Quake3ShaderNode, MadeAtTheBufferCentreWithItsShadersName)
{
    // A null shader yields no node.
    EXPECT_EQ(smgr->addQuake3SceneNode(buffer, nullptr), nullptr);
    ParsedShader parsed(script("", {"    map red.tga\n"}));
    CQuake3ShaderSceneNode* node = makeNode(parsed.shader);
    EXPECT_EQ(node->getParent(), smgr->getRootSceneNode());
    // The scene graph holds the node's one reference; the pointer returned by makeNode only
    // borrows it.
    EXPECT_EQ(node->getReferenceCount(), 1);
    EXPECT_STREQ(node->getName(), "textures/test/wall");
    // The node is placed at the buffer's centre and the source vertices are moved to be relative
    // to it. Corner 1 at (11, -1) therefore becomes (1, -1, 0).
    EXPECT_EQ(node->getPosition(), core::vector3df(10.f, 0.f, 0.f));
    EXPECT_EQ(node->getBoundingBox().MinEdge, core::vector3df(-1.f, -1.f, 0.f));
    EXPECT_EQ(node->getSourceBuffer()->Vertices[1].Pos, core::vector3df(1.f, -1.f, 0.f));
    EXPECT_EQ(node->getWorkingBuffer()->Vertices[1].Color, video::SColor(255, 255, 255, 255));
    EXPECT_EQ(node->getSourceBuffer()->Vertices[1].Color, VERTEX_COLOUR);
    // One stage gives three materials: group 0, the shader's own block, and the stage.
    EXPECT_EQ(node->getMaterialCount(), 3u);
    EXPECT_EQ(node->getType(), ESNT_UNKNOWN);
}

TEST_F(Quake3ShaderNode, StageTexturesFromTheirLines)
{
    ParsedShader parsed(script("", {"    map red.tga\n", "    map blue.tga\n", "    animmap 0 red green missing\n",
                                    "    animmap 2.5 red.tga green.tga\n", "    clampmap green\n",
                                    "    map $lightmap\n", "    rgbgen identity\n"}));
    CQuake3ShaderSceneNode* node = makeNode(parsed.shader);
    // Seven stage blocks plus the two leading groups gives nine materials.
    ASSERT_EQ(node->getMaterialCount(), 9u);
    const struct
    {
        u32 stage;
        std::vector<video::ITexture*> frames;
        f32 frameRate;
        s32 addressMode;
    } cases[] = {
        {0, {}, 0.f, 0},
        {FIRST_STAGE, {driver->getTexture("red.tga")}, 0.f, 0},
        {3, {driver->getTexture("blue.jpg")}, 0.f, 0}, // ".jpg" is looked for first
        {4, {driver->getTexture("red.tga"), driver->getTexture("green.tga"), nullptr}, 0.0001f, 0},
        {5, {driver->getTexture("red.tga"), driver->getTexture("green.tga")}, 2.5f, 0},
        {6, {driver->getTexture("green.tga")}, 0.f, 1},
        {7, {lightmap}, 0.f, 0},
        {8, {}, 0.f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stage);
        const CQuake3ShaderSceneNode::SStageTexture& s = node->getStage(c.stage);
        ASSERT_EQ(s.frames.size(), c.frames.size());
        for (u32 i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(s.frames[i], c.frames[i]) << i;
        EXPECT_EQ(s.frameRate, c.frameRate);
        EXPECT_EQ(s.addressMode, c.addressMode);
    }
    // The textures stay loaded after the node has taken them.
    EXPECT_NE(driver->getTexture("red.tga"), nullptr);

    // 2.5 frames a second: frame 1 from 0.4 s, back to frame 0 at 0.8 s. The material shows a frame
    // other than the first only.
    const struct
    {
        u32 ms;
        u32 frame;
    } times[] = {{0, 0}, {399, 0}, {400, 1}, {800, 0}, {1300, 1}};
    for (const auto& t : times)
    {
        SCOPED_TRACE(t.ms);
        matrixAt(node, t.ms, 5);
        EXPECT_EQ(node->getStage(5).currentFrame, t.frame);
        EXPECT_EQ(node->getMaterial(5).getTexture(0), t.frame ? driver->getTexture("green.tga") : nullptr);
    }
    // An index past the last material gives a material with no texture.
    EXPECT_EQ(node->getMaterial(99).getTexture(0), nullptr);
}

TEST_F(Quake3ShaderNode, TextureMatricesFromTheStageLines)
{
    const struct
    {
        const char* line;
        u32 ms;
        bool identity;
        std::vector<std::pair<u32, f32>> elements;
    } cases[] = {
        {"tcmod scroll 0.5 0", 2000, false, {{8, 1.f}, {9, 0.f}, {0, 1.f}}},
        {"tcmod scroll 0 0", 2000, true, {}},
        {"tcmod rotate 90", 1000, false, {{0, 0.f}, {1, 1.f}, {4, -1.f}, {5, 0.f}, {8, 1.f}, {9, 0.f}}},
        {"tcmod rotate 90", 0, true, {}},
        {"tcmod stretch sin 1 0 0 1", 700, true, {}},
        {"tcmod stretch sin 2 0 0 1", 700, false, {{0, 0.5f}, {5, 0.5f}, {8, 0.25f}, {9, 0.25f}}},
        {"tcmod scale 2 3", 500, false, {{0, 2.f}, {5, 3.f}}},
        {"tcmod turb sin 0 1 0 1", 500, true, {}},
        {"rgbgen scroll 1 1", 500, true, {}}, // only "tcmod" lines change the matrix
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        ParsedShader parsed(script("", {std::string("    map red.tga\n    ") + c.line + "\n"}));
        CQuake3ShaderSceneNode* node = makeNode(parsed.shader);
        const core::matrix4 m = matrixAt(node, c.ms);
        EXPECT_EQ(m.getDefinitelyIdentityMatrix(), c.identity);
        for (const auto& e : c.elements)
            EXPECT_NEAR(m[e.first], e.second, 1e-6f) << e.first;
        // Removed so that the next case's node is the only one under the root.
        node->remove();
    }

    // Two lines: the matrix is the product of the two in order.
    ParsedShader parsed(script("", {"    map red.tga\n    tcmod scale 2 2\n    tcmod scroll 1 0\n"}));
    CQuake3ShaderSceneNode* node = makeNode(parsed.shader);
    core::matrix4 scale;
    scale.setTextureScale(2.f, 2.f);
    core::matrix4 scroll;
    scroll.setTextureTranslate(1.f, 0.f);
    EXPECT_TRUE(matrixAt(node, 1000).equals(scale * scroll));
}

TEST_F(Quake3ShaderNode, ColoursCoordinatesAndSpritesRewriteTheWorkingBuffer)
{
    ParsedShader parsed(script("", {"    map red.tga\n    rgbgen wave sin 0.5 0.5 0 1\n",
                                    "    map red.tga\n    rgbgen vertex\n    tcgen lightmap\n", "    map $lightmap\n",
                                    "    map red.tga\n    rgbgen identity\n"}));
    CQuake3ShaderSceneNode* node = makeNode(parsed.shader);
    const CMeshBuffer<video::S3DVertex>* working = node->getWorkingBuffer();
    const CMeshBuffer<video::S3DVertex2TCoords>* source = node->getSourceBuffer();

    // At time 0, a sine wave of base 0.5 and amplitude 0.5 gives 0.5, and 0.5 * 255 = 127.5 is
    // stored as 127 in every channel.
    matrixAt(node, 0, FIRST_STAGE);
    for (u32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(working->Vertices[i].Color, video::SColor(127, 127, 127, 127)) << i;
        EXPECT_EQ(working->Vertices[i].TCoords, source->Vertices[i].TCoords) << i;
    }
    // "rgbgen vertex" restores the source colour, and "tcgen lightmap" copies the second
    // coordinate set into the first.
    matrixAt(node, 0, 3);
    for (u32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(working->Vertices[i].Color, VERTEX_COLOUR) << i;
        EXPECT_EQ(working->Vertices[i].TCoords, source->Vertices[i].TCoords2) << i;
    }
    // "$lightmap" draws the level's lightmap with the second coordinate set; the colours stay.
    matrixAt(node, 0, 4);
    for (u32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(working->Vertices[i].TCoords, source->Vertices[i].TCoords2) << i;
        EXPECT_EQ(working->Vertices[i].Color, VERTEX_COLOUR) << i;
    }
    // "rgbgen identity" writes white over the colours left by the earlier stages.
    matrixAt(node, 0, 5);
    EXPECT_EQ(working->Vertices[0].Color, video::SColor(255, 255, 255, 255));
}

TEST_F(Quake3ShaderNode, DeformationsMoveAlongTheNormalsFromTheSource)
{
    ParsedShader parsed(script("", {"    map red.tga\n    deformvertexes wave 100 square 2 1 0.1 1\n",
                                    "    map red.tga\n    deformvertexes bulge 1 3 1\n"}));
    CQuake3ShaderSceneNode* node = makeNode(parsed.shader);
    const CMeshBuffer<video::S3DVertex>* working = node->getWorkingBuffer();
    const CMeshBuffer<video::S3DVertex2TCoords>* source = node->getSourceBuffer();
    // A square wave of base 2 and amplitude 1 in its first half (the positions shift the phase by
    // at most 0.02): 3 along the normal (0, 0, -1).
    matrixAt(node, 0);
    matrixAt(node, 0);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(working->Vertices[i].Pos, source->Vertices[i].Pos + core::vector3df(0.f, 0.f, -3.f)) << i;
    // A bulge of width 1 and height 3 at time 0: 1 + 3 sin(2 pi U).
    matrixAt(node, 0, 3);
    for (u32 i = 0; i < 4; ++i)
    {
        // U is 0 or 2 at every corner, so sin(2 pi U) is near 0 and Z comes out near -1. The
        // tolerance absorbs the float sine.
        const f32 f = 1.f + 3.f * static_cast<f32>(std::sin(2.0 * M_PI * source->Vertices[i].TCoords.X));
        EXPECT_NEAR(working->Vertices[i].Pos.Z, -f, 1e-5f) << i;
    }
}

TEST_F(Quake3ShaderNode, BothSpriteWordsTurnQuadsToTheCamera)
{
    // The camera sits in front of the quad and looks slightly upward. drawAll runs first so the
    // camera's frustum holds a view matrix for the sprite stages.
    ICameraSceneNode* camera = addCamera(core::vector3df(10.f, 0.f, -20.f), core::vector3df(10.f, 5.f, 0.f));
    smgr->drawAll();
    std::vector<core::vector3df> positions[2];
    const char* words[2] = {"autosprite", "autosprite2"};
    for (u32 w = 0; w < 2; ++w)
    {
        ParsedShader parsed(script("", {std::string("    map red.tga\n    deformvertexes ") + words[w] + "\n"}));
        CQuake3ShaderSceneNode* node = makeNode(parsed.shader);
        matrixAt(node, 0);
        for (u32 i = 0; i < 4; ++i)
            positions[w].push_back(node->getWorkingBuffer()->Vertices[i].Pos);
        const core::matrix4& view = camera->getViewFrustum()->getTransform(video::ETS_VIEW);
        // The normal points back along the camera's view axis, read from elements 2, 6 and 10 of
        // the view matrix.
        EXPECT_EQ(node->getWorkingBuffer()->Vertices[0].Normal, core::vector3df(-view[2], -view[6], -view[10]));
        node->remove();
    }
    // Both words are expected to give the same corners.
    EXPECT_EQ(positions[0], positions[1]);
    // The quad stays centred where it was, its corners spread by the camera's axes.
    EXPECT_NEAR((positions[0][0] + positions[0][1]).getLength(), 0.f, 1e-5f);
    EXPECT_NE(positions[0][0], core::vector3df(-1.f, -1.f, 0.f));
}

TEST_F(Quake3ShaderNode, TransparencyFromSurfaceparmBlendAndAlphaWords)
{
    const struct
    {
        const char* own;
        const char* stage;
        bool transparent;
    } cases[] = {
        {"  surfaceparm trans\n", "    rgbgen identity\n", true},
        {"  surfaceparm nolightmap\n  surfaceparm trans\n", "    map red.tga\n", true},
        {"", "    map red.tga\n", false},
        {"", "    rgbgen identity\n    blendfunc add\n", false}, // no textures
        {"", "    map red.tga\n    blendfunc add\n", true},
        {"", "    map red.tga\n    blendfunc gl_one gl_zero\n", false},
        {"", "    map red.tga\n    blendfunc gl_one gl_one\n", true},
        {"", "    map red.tga\n    blendfunc filter\n", false},
        {"", "    map red.tga\n    blendfunc gl_src_color gl_zero\n", false},
        {"", "    map red.tga\n    blendfunc gl_dst_color gl_zero\n", true},
        {"", "    map red.tga\n    blendfunc something\n", false},
        {"", "    map red.tga\n    blendfunc add\n    alphafunc gl_one gl_zero\n", false},
        {"", "    map red.tga\n    alphafunc gt0\n", true},
        {"", "    map red.tga\n    blendfunc blend\n    alphafunc ge128x\n", true},
    };
    addCamera(core::vector3df(10.f, 0.f, -20.f), core::vector3df(10.f, 0.f, 0.f));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.own) + c.stage);
        ParsedShader parsed(script(c.own, {c.stage}));
        CQuake3ShaderSceneNode* node = makeNode(parsed.shader);
        EXPECT_EQ(node->isTransparent(), c.transparent);
        driver->draws.clear();
        smgr->drawAll();
        // Each recorded draw carries the pass in which the scene manager ran it.
        for (const auto& d : driver->draws)
            EXPECT_EQ(d.pass, c.transparent ? ESNRP_TRANSPARENT : ESNRP_SOLID);
        node->remove();
    }
}

TEST_F(Quake3ShaderNode, EachDrawnStageSetsBlendDepthAndCulling)
{
    addCamera(core::vector3df(10.f, 0.f, -20.f), core::vector3df(10.f, 0.f, 0.f));
    const struct
    {
        const char* name;
        std::string text;
        std::vector<video::E_MATERIAL_TYPE> types;
        std::vector<f32> params;
        std::vector<bool> depthWrites;
        std::vector<u32> depthFunctions;
        bool culling;
    } cases[] = {
        {"solid: only the first stage drawn writes depth",
         script("  cull twosided\n", {"    rgbgen identity\n", "    map red.tga\n    depthfunc equal\n",
                                      "    map green.tga\n    blendfunc gl_src_alpha\n    depthfunc lequal\n",
                                      "    map red.tga\n    blendfunc filter\n    depthwrite\n"}),
         {video::EMT_SOLID, video::EMT_ONETEXTURE_BLEND, video::EMT_ONETEXTURE_BLEND},
         {0.f, -2.f, 262656.f},
         {true, false, true},
         {1, 1, 3},
         true},
        {"transparent: no stage writes depth unless it asks",
         script("  surfaceparm trans\n  cull none\n",
                {"    map red.tga\n    blendfunc gl_src_alpha gl_one_minus_src_alpha\n",
                 "    map red.tga\n    blendfunc gt0\n    depthwrite\n",
                 "    map red.tga\n    blendfunc blend\n    alphafunc add\n",
                 "    map red.tga\n    blendfunc ge128\n    alphafunc gl_one gl_one\n",
                 "    map red.tga\n    blendfunc add\n    alphafunc gt0\n",
                 "    map red.tga\n    blendfunc gl_one gl_src_alpha\n"}),
         {video::EMT_TRANSPARENT_ALPHA_CHANNEL, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF,
          video::EMT_TRANSPARENT_ADD_COLOR, video::EMT_TRANSPARENT_ADD_COLOR, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF,
          video::EMT_ONETEXTURE_BLEND},
         {1.f / 255.f, 1.f / 255.f, 1.f / 255.f, 0.5f, 1.f / 255.f, static_cast<f32>(0x40000 | 0x100 | 6)},
         {false, true, false, false, false, false},
         {3, 3, 3, 3, 3, 3},
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParsedShader parsed(c.text);
        CQuake3ShaderSceneNode* node = makeNode(parsed.shader);
        driver->draws.clear();
        smgr->drawAll();
        ASSERT_EQ(driver->draws.size(), c.types.size());
        for (u32 i = 0; i < c.types.size(); ++i)
        {
            SCOPED_TRACE(i);
            const video::SMaterial& m = driver->draws[i].material;
            // Every stage draws the node's single working buffer.
            EXPECT_EQ(driver->draws[i].buffer, node->getWorkingBuffer());
            EXPECT_EQ(m.MaterialType, c.types[i]);
            EXPECT_EQ(m.MaterialTypeParam, c.params[i]);
            EXPECT_EQ(m.getFlag(video::EMF_ZWRITE_ENABLE), c.depthWrites[i]);
            EXPECT_EQ(m.ZBuffer, c.depthFunctions[i]);
            EXPECT_EQ(m.getFlag(video::EMF_BACK_FACE_CULLING), c.culling);
            // Every stage material is drawn with lighting off.
            EXPECT_FALSE(m.getFlag(video::EMF_LIGHTING));
            EXPECT_NE(m.getTexture(0), nullptr);
        }
        node->remove();
    }
}

TEST_F(Quake3ShaderNode, ClampedStagesClampTheirTexture)
{
    ParsedShader parsed(script("", {"    clampmap green.tga\n"}));
    CQuake3ShaderSceneNode* node = makeNode(parsed.shader);
    addCamera(core::vector3df(10.f, 0.f, -20.f), core::vector3df(10.f, 0.f, 0.f));
    smgr->drawAll();
    video::ITexture* green = driver->getTexture("green.tga");
    // The clamp is set on the shared texture itself when the stage is drawn, so the green texture
    // shows it after drawAll.
    EXPECT_EQ(green->getWrapS(), 1u);
    EXPECT_EQ(green->getWrapT(), 1u);
    EXPECT_EQ(node->getStage(FIRST_STAGE).addressMode, 1);
}

TEST_F(Quake3ShaderNode, ABufferOfOtherVerticesIsRefused)
{
    test_support::LogCapture log;
    ParsedShader parsed(script("", {"    map red.tga\n    rgbgen identity\n    deformvertexes autosprite\n"}));
    // The cube's buffer holds plain S3DVertex rather than two-coordinate vertices, so the node is
    // made with empty buffers and logs one warning.
    SMesh* cube = cubeMesh();
    ISceneNode* node = smgr->addQuake3SceneNode(cube->getMeshBuffer(0), &parsed.shader);
    cube->drop();
    ASSERT_NE(node, nullptr);
    const CQuake3ShaderSceneNode* q3 = static_cast<CQuake3ShaderSceneNode*>(node);
    EXPECT_EQ(q3->getWorkingBuffer()->getVertexCount(), 0u);
    EXPECT_EQ(q3->getSourceBuffer()->getVertexCount(), 0u);
    size_t warnings = 0;
    // Only warning-level lines are counted.
    for (const auto& line : log.lines)
        warnings += line.level == ELL_WARNING;
    EXPECT_EQ(warnings, 1u);
    node->setAutomaticCulling(EAC_OFF);
    addCamera(core::vector3df(10.f, 0.f, -20.f), core::vector3df(10.f, 0.f, 0.f));
    // Drawing must still run with nothing to draw.
    smgr->drawAll();
}
} // namespace effectnodes_test
