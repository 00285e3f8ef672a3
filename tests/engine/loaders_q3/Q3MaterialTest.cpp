// Shader records made into materials: blend words, culling, light maps, the texture each slot
// takes, and texture lists.
#include "Q3TestSupport.h"

#include "ITexture.h"
#include "IVideoDriver.h"
#include "SMaterial.h"
#include "loaders/CQ3LevelMesh.h"

namespace q3_test
{
namespace
{
using scene::quake3::SBlendFunc;

// Both words of a case go into the same SBlendFunc in turn, so the alpha function can override
// what the blend function chose, as "blend" followed by "ge128" ends as an alpha reference of 0.5.
TEST(Q3Blend, WordsGiveTypeAndParameter)
{
    struct Case
    {
        const c8* blendfunc;
        const c8* alphafunc;
        video::E_MATERIAL_TYPE type;
        f32 param;
    } cases[] = {
        {"gl_one gl_one", "", video::EMT_TRANSPARENT_ADD_COLOR, 0.f},
        {"gl_one gl_zero", "", video::EMT_SOLID, 0.f},
        {"filter", "", video::EMT_ONETEXTURE_BLEND, 262656.f},
        {"gl_dst_color gl_zero", "", video::EMT_ONETEXTURE_BLEND, 262656.f},
        {"blend", "ge128", video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, 0.5f},
        {"gl_src_alpha gl_one_minus_src_alpha", "", video::EMT_TRANSPARENT_ALPHA_CHANNEL, 1.f / 255.f},
        {"", "gt0", video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, 1.f / 255.f},
        {"add", "", video::EMT_TRANSPARENT_ADD_COLOR, 0.f},
        // A missing or unknown second word makes the packed value -2.
        {"gl_one", "", video::EMT_ONETEXTURE_BLEND, -2.f},
        {"gl_one_minus_dst_color gl_one", "", video::EMT_ONETEXTURE_BLEND, f32((4 << 16) | (3 << 8) | 1)},
        // "gl_one" is not a prefix match of a longer word; unknown first words change nothing.
        {"gl_onex gl_one", "", video::EMT_SOLID, 0.f},
        {"", "", video::EMT_SOLID, 0.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "'" << c.blendfunc << "' '" << c.alphafunc << "'");
        // A default-built SBlendFunc is solid with parameter 0, as the all-empty case shows.
        SBlendFunc blend;
        scene::quake3::getBlendFunc(c.blendfunc, blend);
        scene::quake3::getBlendFunc(c.alphafunc, blend);
        EXPECT_EQ(blend.type, c.type);
        // The parameter is a packed value held in a float: for "gl_one_minus_dst_color gl_one" it
        // is (4 << 16) | (3 << 8) | 1 = 262,913.
        EXPECT_FLOAT_EQ(blend.param, c.param);
    }
}

TEST(Q3Words, CullingAndExtensions)
{
    // Only "none" and "disable" as the first word turn culling off, and "none please" shows that
    // later words are ignored.
    for (const c8* off : {"none", "disable", "none please"})
        EXPECT_FALSE(scene::quake3::getCullingFunction(off)) << off;
    // Any other word keeps back-face culling on, even an empty or unknown one.
    for (const c8* on : {"twosided", "back", "", "nonesuch"})
        EXPECT_TRUE(scene::quake3::getCullingFunction(on)) << on;
    // Only the text from the last dot onward is cut, so a name without a dot stays as it is and
    // ".tga" leaves an empty string.
    EXPECT_EQ(scene::quake3::cutFileExtension("a/b.c.tga"), "a/b.c");
    EXPECT_EQ(scene::quake3::cutFileExtension("a/b"), "a/b");
    EXPECT_EQ(scene::quake3::cutFileExtension(".tga"), "");
}

class Q3MaterialTest : public Q3Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(generate("materials"));
        // The cast reaches setShaderMaterial, which the loader class has and the level interface
        // does not.
        level = static_cast<scene::CQ3LevelMesh*>(load("maps/mat.bsp"));
        ASSERT_NE(level, nullptr);
    }

    //! The material and state of a face on texture t of the level.
    s32 material(s32 texture, s32 lightmap, video::SMaterial& out) const
    {
        // The face is zeroed so that only the texture, the light map and type 1 shape the
        // material.
        scene::CQ3LevelMesh::tBSPFace face = {};
        face.textureID = texture;
        face.lightmapID = lightmap;
        face.type = 1;
        // It returns the shader state, with the shader id in the low 16 bits and separate flags
        // above them, or -1 when the face has no shader.
        return level->setShaderMaterial(out, &face);
    }

    scene::CQ3LevelMesh* level = nullptr;
};

// The writer's texture order.
enum
{
    // These values double as texture indices of the generated level, so the order must stay in
    // step with the writer.
    ADD,
    FILTER,
    DSTZERO,
    ALPHAREF,
    LONE,
    SOLID,
    CULLNONE,
    CULLDISABLE,
    CULLTWOSIDED,
    NOLM,
    LMSTAGE,
    SELF,
    THREE,
    PLAIN
};

TEST_F(Q3MaterialTest, ShadersSetTheFaceMaterial)
{
    struct Case
    {
        s32 texture;
        video::E_MATERIAL_TYPE type;
        f32 param;
        bool culling;
        s32 stateBits;
    } cases[] = {
        {ADD, video::EMT_TRANSPARENT_ADD_COLOR, 0.f, true, 0x10000},
        {FILTER, video::EMT_ONETEXTURE_BLEND, 262656.f, true, 0x10000},
        {DSTZERO, video::EMT_ONETEXTURE_BLEND, 262656.f, true, 0x10000},
        {ALPHAREF, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, 0.5f, true, 0x10000},
        {LONE, video::EMT_ONETEXTURE_BLEND, -2.f, true, 0x10000},
        {SOLID, video::EMT_SOLID, 0.f, true, 0x30000},
        {CULLNONE, video::EMT_LIGHTMAP_M4, 0.f, false, 0x10000},
        {CULLDISABLE, video::EMT_LIGHTMAP_M4, 0.f, false, 0x10000},
        {CULLTWOSIDED, video::EMT_LIGHTMAP_M4, 0.f, true, 0x10000},
        // A third stage is not looked at, and more than two stages clear the two-stage bit.
        {THREE, video::EMT_SOLID, 0.f, true, 0x20000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.texture);
        video::SMaterial m;
        const s32 state = material(c.texture, 0, m);
        // The id lookup is given the whole state, high bits included, and still finds the shader.
        const scene::quake3::SShader* shader = level->getShader(static_cast<u32>(state));
        ASSERT_NE(shader, nullptr);
        // The low 16 bits are the shader's id, and the bits above are compared on their own below.
        EXPECT_EQ(state & 0xFFFF, static_cast<s32>(shader->id));
        EXPECT_EQ(state & ~0xFFFF, c.stateBits);
        EXPECT_EQ(m.MaterialType, c.type);
        EXPECT_FLOAT_EQ(m.MaterialTypeParam, c.param);
        // The whole state is also stored in the material as a float, so a face without a shader
        // shows -1 there.
        EXPECT_FLOAT_EQ(m.MaterialTypeParam2, static_cast<f32>(state));
        EXPECT_EQ(m.getFlag(video::EMF_BACK_FACE_CULLING), c.culling);
        // Lighting is off in every case.
        EXPECT_FALSE(m.getFlag(video::EMF_LIGHTING));
    }
}

TEST_F(Q3MaterialTest, LightMapsAndSlots)
{
    video::ITexture* light = driver->findTexture("maps/mat.bsp.lightmap.0");
    ASSERT_NE(light, nullptr);

    // Without a shader: the light map modulates the texture.
    video::SMaterial m;
    // PLAIN has no shader, so -1 comes back and is also stored in MaterialTypeParam2.
    EXPECT_EQ(material(PLAIN, 0, m), -1);
    EXPECT_EQ(m.MaterialType, video::EMT_LIGHTMAP_M4);
    EXPECT_FLOAT_EQ(m.MaterialTypeParam2, -1.f);
    EXPECT_TRUE(m.getFlag(video::EMF_BACK_FACE_CULLING));
    EXPECT_FALSE(m.getFlag(video::EMF_LIGHTING));
    EXPECT_EQ(m.getTexture(0), driver->getTexture("textures/mat/plain.jpg"));
    EXPECT_EQ(m.getTexture(1), light);

    // "nolightmap" takes the light map away again.
    material(NOLM, 0, m);
    // The same material is reused, so NOLM must reset the type and clear slot 1 that PLAIN filled.
    EXPECT_EQ(m.MaterialType, video::EMT_SOLID);
    EXPECT_EQ(m.getTexture(1), nullptr);

    // Indices outside the textures or light maps count as none.
    for (s32 texture : {-1, PLAIN + 1, 1000})
    {
        // Index -1, one past the last texture, and 1,000 each give the no-shader result -1 with
        // both slots empty.
        EXPECT_EQ(material(texture, 1, m), -1) << texture;
        EXPECT_EQ(m.getTexture(0), nullptr);
        EXPECT_EQ(m.getTexture(1), nullptr);
        EXPECT_EQ(m.MaterialType, video::EMT_SOLID);
    }

    // A first stage mapping "$lightmap" hands the slot the second stage's texture; one mapping the
    // texture's own name gives that texture.
    material(LMSTAGE, -1, m);
    EXPECT_EQ(m.getTexture(0), driver->getTexture("textures/mat/detail.tga"));
    material(SELF, -1, m);
    EXPECT_EQ(m.getTexture(0), driver->getTexture("textures/mat/self.tga"));
    // This rules out both sides being null, which would let the comparison above pass without a
    // texture.
    ASSERT_NE(m.getTexture(0), nullptr);
    // Any other first-stage map leaves the slot without texture.
    material(ADD, -1, m);
    EXPECT_EQ(m.getTexture(0), nullptr);
}

TEST_F(Q3MaterialTest, TextureListsGiveOneEntryPerWord)
{
    struct Case
    {
        const c8* names;
        u32 start;
        std::vector<const c8*> textures;
        u32 end;
    } cases[] = {
        {"textures/mat/self.jpg textures/mat/plain", 0, {"textures/mat/self.tga", "textures/mat/plain.jpg"}, 41},
        {"a.tga b", 0, {nullptr, nullptr}, 8},
        {"", 0, {nullptr}, 1},
        {"x  textures/mat/detail", 0, {nullptr, nullptr, "textures/mat/detail.tga"}, 23},
        {"x textures/mat/detail", 2, {"textures/mat/detail.tga"}, 22},
        {"x", 5, {nullptr}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.names);
        core::array<video::ITexture*> textures;
        // The list starts with one null entry, yet each expected size equals the number of words,
        // so that entry is not kept on top of them.
        textures.push_back(nullptr);
        // The position is where reading starts: starting at 2 skips "x " of "x
        // textures/mat/detail".
        u32 position = c.start;
        scene::quake3::getTextures(textures, c.names, position, fileSystem, driver);
        // For a start inside the text, the position ends one past its last character, so the
        // 40-character first case ends at 41.
        EXPECT_EQ(position, c.end);
        ASSERT_EQ(textures.size(), c.textures.size());
        // A name is found with or without its extension, so self.jpg gives the same texture as
        // self.tga, while an unloadable name or the empty word between two blanks gives null.
        for (u32 i = 0; i < textures.size(); ++i)
            EXPECT_EQ(textures[i], c.textures[i] ? driver->getTexture(c.textures[i]) : nullptr) << i;
    }
}
} // namespace
} // namespace q3_test
