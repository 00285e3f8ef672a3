// Blends of vectors, node visibility, transparency, texture transforms, light colours, image
// sequences and the material colour kinds, on written animations.
#include "AnimTestScenes.h"

#include "ISceneNode.h"
#include "SMaterial.h"
#include "collada/animation/CColorTracks.h"
#include "collada/animation/CImageFileList.h"
#include "collada/animation/CMaterialTracks.h"
#include "collada/animation/CPositionTrack.h"

#include <gtest/gtest.h>

namespace
{
using namespace anim_test;
using namespace irr::collada::animation_track;

// A minimal concrete node: render draws nothing and the bounding box is a default box, so the
// visibility track has a real node whose isVisible flag can be read back.
class Node : public scene::ISceneNode
{
public:
    void render(void*) override {}
    const core::aabbox3df& getBoundingBox() const override { return m_box; }

private:
    core::aabbox3df m_box;
};

// Worked blends: weights {1,3} give (1·1+3·5)/4 = 4, then 5 and 6; weights {1,1,2} over all three
// rows give (1+5+18)/4 = 6, then 7 and 8; weights summing to zero leave the first row.
TEST(VectorKinds, BlendsAndSingleComponents)
{
    f32 values[3][3] = {{1.f, 2.f, 3.f}, {5.f, 6.f, 7.f}, {9.f, 10.f, 11.f}};
    struct Case
    {
        // Kinds are shared instances reached through getInstance, so one object serves every case
        // of the same kind.
        const collada::IAnimationTrackEx* kind;
        std::vector<f32> weights;
        f32 expected[3];
    };
    const Case cases[] = {
        {&CPositionEx::getInstance(), {0.f, 0.3f}, {5.f, 6.f, 7.f}},
        {&CPositionEx::getInstance(), {1.f, 3.f}, {4.f, 5.f, 6.f}},
        {&CPositionEx::getInstance(), {1.f, -1.f}, {1.f, 2.f, 3.f}}, // weights summing to 0
        {&CPositionEx::getInstance(), {0.f, 0.f, 0.f}, {1.f, 2.f, 3.f}},
        {&CVector3dEx::getInstance(), {1.f, -1.f}, {1.f, 2.f, 3.f}}, // weights summing to 0
        {&CVector3dEx::getInstance(), {0.f, 0.f, 0.f}, {1.f, 2.f, 3.f}},
        {&CVector3dEx::getInstance(), {1.f, 1.f, 2.f}, {6.f, 7.f, 8.f}},
        {&CPositionYEx::getInstance(), {1.f, 1.f}, {-1.f, 4.f, -1.f}}, // only y
    };
    for (const Case& c : cases)
    {
        std::vector<f32> weights = c.weights;
        // Starting at -1 shows which components a kind leaves alone: the y-only case keeps x and z
        // at -1 and writes (2+6)/2 = 4 into y.
        f32 out[3] = {-1.f, -1.f, -1.f};
        // The count comes from the weights, so a case with two weights blends only the first two
        // rows of values.
        c.kind->getBlendedValue(values, weights.data(), s32(weights.size()), out);
        for (u32 i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(c.expected[i], out[i]);
    }

    // A scale-x track writes only the x of the node's scale.
    LoadedScene scene(sceneOf({floatAnimation(11, {0, 100}, {2.f, 4.f})}));
    core::vector3df scale(1.f, 1.f, 1.f);
    // Only the address of X is passed, and y and z stay 1, so this kind writes one float.
    scene.track()->applyValue(50, &scale.X, true);
    EXPECT_EQ(core::vector3df(3.f, 1.f, 1.f), scale);
}

TEST(ScalarKinds, VisibilityTransparencyLightColourAndImageSequences)
{
    // At 1500 the value lies halfway between the keys 1 and 0, yet the node shows, while at 999 it
    // lies just below 1 and the node hides. The expectations therefore fit a node that takes the
    // key at or before the time, with only 1 showing it.
    content::BdaeAnimation visibility = floatAnimation(20, {0, 1000, 2000}, {0.999f, 1.f, 0.f});
    // A 0.5 key gives alpha 0.5·255 = 127.5, which is stored as 127; the 1.5 key is held at 1,
    // giving 255.
    content::BdaeAnimation transparency = floatAnimation(26, {0, 1000}, {0.5f, 1.5f});
    // Six bytes for two keys, three per key: at time 0 red is 255/255 = 1, green 128/255 ≈ 0.502
    // and blue 0.
    content::BdaeAnimation light = byteAnimation(16, {0, 1000}, {255, 128, 0, 0, 0, 0});
    content::BdaeAnimation frames = floatAnimation(15, {0}, {0.f});
    // Tracks are numbered in the order the records are given here.
    LoadedScene scene(sceneOf({visibility, transparency, light, frames}));

    Node node;
    struct VisibleAt
    {
        s32 time;
        bool visible;
    };
    for (const VisibleAt& v : {VisibleAt{0, false}, VisibleAt{999, false}, VisibleAt{1000, true}, VisibleAt{1500, true},
                               VisibleAt{2000, false}})
    {
        scene.track(0)->applyValue(v.time, &node, true);
        EXPECT_EQ(v.visible, node.isVisible()) << v.time;
    }

    video::SMaterial material;
    // Cleared so that only the bits the track sets are seen.
    material.DirtyFlags = 0;
    collada::CAnimationTrack* alpha = scene.track(1);
    alpha->applyValue(0, &material, true);
    EXPECT_EQ(127u, material.DiffuseColor.getAlpha());
    EXPECT_TRUE(material.DirtyFlags & video::EMDF_DIFFUSE);
    material.DirtyFlags = 0;
    alpha->applyValue(0, &material, true);
    EXPECT_EQ(0u, material.DirtyFlags) << "an equal alpha marks nothing";
    alpha->applyValue(1000, &material, true);
    EXPECT_EQ(255u, material.DiffuseColor.getAlpha()) << "keys above 1 are kept at 1";

    // The alpha starts at 0.25 to show that the light track writes only red, green and blue.
    video::SColorf colour(0.f, 0.f, 0.f, 0.25f);
    scene.track(2)->applyValue(0, &colour, true);
    EXPECT_FLOAT_EQ(1.f, colour.r);
    EXPECT_NEAR(0.502f, colour.g, 0.001f);
    EXPECT_FLOAT_EQ(0.f, colour.b);
    EXPECT_FLOAT_EQ(0.25f, colour.a);

    // Track 3 comes from the type-15 record, which is why this cast matches it.
    auto* sequence = static_cast<CImageFileList*>(scene.track(3));
    // Starting at 77 shows that getValue really writes the word.
    u32 word = 77;
    sequence->getValue(12345, &word);
    EXPECT_EQ(0u, word) << "a cycle of 0 shows the frame at time 0";
    EXPECT_EQ(nullptr, sequence->getAnimationTrackEx());
}

TEST(ScalarKinds, TextureTransformBuildsTheLayerMatrix)
{
    // At time 0 the matrix fits a quarter turn about (0.5, 0.5), with the translation in m[8] and
    // m[9]. The centre's u maps to -0.5 + 1 = 0.5, and its v maps to 0.5 + 0 = 0.5.
    content::BdaeAnimation rotation = floatAnimation(259, {0, 1000}, {90.f, 0.f});
    content::BdaeAnimation withDefault = floatAnimation(259, {0}, {0.f});
    withDefault.defaultValue = content::BdaeFloatBytes({0.25f, 0.f, 0.f, 2.f, 1.f});
    withDefault.moreChannels = {{257, {0, 1000}, {0.f, 1.f}, 1}};
    LoadedScene scene(sceneOf({rotation, withDefault}));

    video::SMaterial material;
    material.DirtyFlags = 0;
    s32 key = -1;
    scene.track(0)->applyValue(0, &material, key, true);
    const core::matrix4& m = material.getTextureMatrix(0);
    EXPECT_NEAR(0.f, m[0], 1e-5);
    EXPECT_NEAR(1.f, m[1], 1e-5);
    EXPECT_NEAR(-1.f, m[4], 1e-5);
    EXPECT_NEAR(0.f, m[5], 1e-5);
    EXPECT_NEAR(1.f, m[8], 1e-5);
    EXPECT_NEAR(0.f, m[9], 1e-5);
    EXPECT_EQ(1.f, m[10]);
    EXPECT_TRUE(material.DirtyFlags & video::EMDF_TEXTURE_MATRIX_0);

    // Two channels over the default value: offset u keyed, scale u from the default.
    STextureTransform value = {};
    // At 500 the offset-u keys 0 and 1 give 0.5, while ScaleU 2 comes from the default bytes.
    scene.kind(1)->getValue(scene.keys(1), 500, &value, key, true);
    EXPECT_FLOAT_EQ(0.5f, value.OffsetU);
    EXPECT_FLOAT_EQ(0.f, value.Rotation);
    EXPECT_FLOAT_EQ(2.f, value.ScaleU);
}

// Material colours.

typedef TColorKindEx<CColorMaterialDiffuseApplyValueEx, CColorGetKeyBaseValueEx> DiffuseWhole;
// Writes to the diffuse colour, while each key sets only the red channel.
typedef TColorKindEx<CColorMaterialDiffuseApplyValueEx, CColorComponentGetKeyBaseValueEx<CColorRedSetComponent>>
    DiffuseRed;

// Puts the arguments in reading order; SColor's constructor takes alpha first.
video::SColor rgba(u32 r, u32 g, u32 b, u32 a)
{
    return video::SColor(a, r, g, b);
}

TEST(ColourKinds, KeysDefaultsAndRelativeValues)
{
    LoadedScene scene(sceneOf({
        byteAnimation(21, {0, 1000}, {0, 0, 0, 255, 255, 255, 255, 255}),
        byteAnimation(21, {0, 1000}, {0, 0, 0, 10, 200, 0, 0, 90}),
        byteAnimation(22, {0, 1000}, {10, 20}, {1, 2, 3, 4}),
        byteAnimation(22, {0, 1000}, {250, 5}),
        byteAnimation(47, {0, 1000}, {250, 5}),
    }));
    struct Case
    {
        u32 animation;
        s32 time;
        video::SColor start;
        video::SColor expected;
    };
    // Case 0 gives 255·0.5 = 127.5, stored as 127. Case 1 gives red 200·0.25 = 50 and alpha 10 +
    // 80·0.25 = 30. Case 2 gives red 10 + 10·0.25 = 12.5, stored as 12, with green, blue and alpha
    // 2, 3, 4 from the default.
    const Case cases[] = {
        {0, 500, rgba(9, 9, 9, 9), rgba(127, 127, 127, 255)},
        {1, 250, rgba(9, 9, 9, 9), rgba(50, 0, 0, 30)},
        {2, 250, rgba(9, 9, 9, 9), rgba(12, 2, 3, 4)},
        {3, 1000, rgba(9, 8, 7, 6), rgba(5, 8, 7, 6)}, // no default: only red changes
    };
    for (const Case& c : cases)
    {
        video::SColor out = c.start;
        scene.track(c.animation)->getValue(c.time, &out, true);
        EXPECT_EQ(c.expected, out) << "animation " << c.animation;
    }

    s32 key = 0;
    video::SColor out = rgba(9, 9, 9, 9);
    // These overloads take two times and give a difference. The red channel wraps: 5 - 250 = -245,
    // and adding 256 gives 11.
    scene.kind(3)->getValue(scene.keys(3), 0, 1000, &out, key, true);
    EXPECT_EQ(11u, out.getRed()) << "5 - 250 modulo 256";
    scene.kind(1)->getValue(scene.keys(1), 0, 1000, &out, key, true);
    EXPECT_EQ(rgba(200, 0, 0, 90), out) << "whole colours keep the key's alpha";
    scene.kind(1)->getValue(scene.keys(1), 1000, 500, &out, key, true);
    EXPECT_EQ(rgba(28, 0, 0, 50), out) << "the alpha lies between the pair's alphas";
    // Four bytes, one packed colour per key value.
    EXPECT_EQ(4, scene.kind(3)->getValueSize());
    EXPECT_EQ(&DiffuseRed::getInstance(), scene.kind(3));
    // Types 22 and 47 carry the same keys but resolve to different shared kinds.
    EXPECT_NE(scene.kind(3), scene.kind(4));
}

TEST(ColourKinds, BlendsAndSums)
{
    struct Case
    {
        std::vector<u8> reds;
        std::vector<f32> weights;
        bool sum;
        video::SColor expected;
    };
    // Worked: weights 3 and 1 give 200/4 = 50. Equal weights over 0 and 1 give 0.5, stored as 0.
    // The sum 200 + 100 = 300 wraps to 44. Zero weights leave the last value, 200. An empty sum
    // leaves black with alpha 255.
    const Case cases[] = {
        {{0, 200}, {3.f, 1.f}, false, rgba(50, 0, 0, 255)},
        {{0, 200}, {0.f, 0.f}, false, rgba(200, 0, 0, 255)},
        {{0, 200}, {1.f, 0.f}, false, rgba(0, 0, 0, 255)},
        {{0, 90, 180}, {1.f, 1.f, 1.f}, false, rgba(90, 0, 0, 255)},
        {{0, 1}, {1.f, 1.f}, false, rgba(0, 0, 0, 255)},
        {{200, 100}, {1.f, 1.f}, true, rgba(44, 0, 0, 255)},
        {{}, {}, true, rgba(0, 0, 0, 255)},
    };
    const collada::IAnimationTrackEx& kind = DiffuseWhole::getInstance();
    for (const Case& c : cases)
    {
        std::vector<video::SColor> values;
        for (u8 red : c.reds)
            values.push_back(rgba(red, 0, 0, 255));
        std::vector<f32> weights = c.weights;
        // Every channel starts at a value no case expects, so each result shows that all four
        // channels were written.
        video::SColor out = rgba(1, 2, 3, 4);
        if (c.sum)
            kind.getAddedValue(values.data(), weights.data(), s32(values.size()), &out);
        else
            kind.getBlendedValue(values.data(), weights.data(), s32(values.size()), &out);
        EXPECT_EQ(c.expected, out);
    }
}

TEST(ColourKinds, ApplyingSetsTheMaterialColourAndItsBits)
{
    using Ambient = TColorKindEx<CColorMaterialAmbientApplyValueEx, CColorGetKeyBaseValueEx>;
    using Specular = TColorKindEx<CColorMaterialSpecularApplyValueEx, CColorGetKeyBaseValueEx>;
    using AmbientBlue =
        TColorKindEx<CColorMaterialAmbientApplyValueEx, CColorComponentGetKeyBaseValueEx<CColorBlueSetComponent>>;

    video::SMaterial material;
    // Starts with the derived flag off, so the ambient step can show that it turns the flag on.
    material.setFlag(video::EMF_COLOR_MATERIAL, false);
    material.DiffuseColor = rgba(10, 20, 30, 255);
    material.AmbientColor = rgba(1, 1, 1, 255);
    material.DirtyFlags = 0;

    video::SColor same = material.DiffuseColor;
    DiffuseWhole::getInstance().applyValue(&same, &material);
    EXPECT_EQ(0u, material.DirtyFlags) << "an equal colour changes nothing";

    // Taken before the specular apply, to show that this kind does not touch the derived flag.
    const u32 flags = material.Flags;
    video::SColor specular = rgba(9, 9, 9, 9);
    Specular::getInstance().applyValue(&specular, &material);
    EXPECT_EQ(specular, material.SpecularColor);
    EXPECT_EQ(flags, material.Flags) << "specular leaves the derived flag";
    EXPECT_TRUE(material.DirtyFlags & video::EMDF_STATE);

    // Ambient equal to diffuse turns the derived ambient-and-diffuse flag on.
    material.DirtyFlags = 0;
    video::SColor ambient = material.DiffuseColor;
    Ambient::getInstance().applyValue(&ambient, &material);
    EXPECT_TRUE(material.getFlag(video::EMF_COLOR_MATERIAL));
    EXPECT_TRUE(material.DirtyFlags & video::EMDF_STATE);

    // A one-channel kind without a default keeps the material's other channels when applying.
    LoadedScene scene(sceneOf({byteAnimation(50, {0}, {77})}));
    scene.track()->applyValue(0, &material, true);
    EXPECT_EQ(rgba(10, 20, 77, 255), material.AmbientColor);
    EXPECT_EQ(&AmbientBlue::getInstance(), scene.kind());
}

} // namespace
