// Materials built from material and effect records: the type each combination of fields ends with,
// the diffuse alpha, culling, texture layers and texture transforms.
#include "MeshSceneSupport.h"

#include "collada/CImage.h"

#include <cmath>
#include <functional>

namespace bdae_mesh_test
{
namespace
{

// Images a.png, b.png and a sequence "seq" of b.png then a.png; samplers and surfaces map 1:1.
content::BdaeScene materialScene(const std::function<void(content::BdaeEffect&, content::BdaeMaterial&)>& edit)
{
    // Starts from the quad scene, which has one effect and one material at index 0, and adds three
    // images: a, b and the two-frame sequence.
    content::BdaeScene scene = meshScene(quadMesh());
    content::BdaeImage a, b, seq;
    a.id = "a";
    a.fileName = "a.png";
    b.id = "b";
    b.fileName = "b.png";
    seq.id = "seq";
    seq.frames = {"b.png", "a.png"};
    scene.images = {a, b, seq};
    // Sampler i names surface i and surface i names image i, so entry 0 resolves to a.png, entry 1
    // to b.png and entry 2 to the sequence.
    scene.effects[0].samplers = {0, 1, 2};
    scene.effects[0].surfaces = {0, 1, 2};
    // The edit runs last, so a case can overwrite these defaults, as the broken-chain test does
    // with its samplers and surfaces.
    edit(scene.effects[0], scene.materials[0]);
    return scene;
}

// Gives "none" for a missing texture, so the texture checks compare and print plain strings.
std::string nameOf(video::ITexture* texture)
{
    if (!texture)
        return "none";
    return texture->getName().c_str();
}

class MaterialTest : public MeshSceneTest
{
protected:
    //! The material object of the quad's buffer.
    collada::CMaterial* materialOf(const content::BdaeScene& scene)
    {
        scene::CColladaMeshSceneNode* node = meshNode(scene);
        // Null when no node was built; every test asserts on this before reading the material.
        return node ? node->getMaterialObject(0) : nullptr;
    }
};

TEST_F(MaterialTest, TypeAlphaAndCullingFollowThePrecedenceOfTheFields)
{
    using Edit = std::function<void(content::BdaeEffect&, content::BdaeMaterial&)>;
    // Sets the effect's diffuse alpha byte and its transparency factor, which are multiplied into
    // the material's alpha.
    const auto diffuse = [](content::BdaeEffect& e, u8 alpha, float transparency)
    {
        e.diffuse[3] = alpha;
        e.transparency = transparency;
    };
    // Fills both image slots of the material record, a then b, and sets the transparent variant
    // flag.
    const auto bothImages = [](content::BdaeMaterial& m, u32 variant)
    {
        m.images[0] = 0;
        m.images[1] = 1;
        m.transparentVariant = variant;
    };
    struct Case
    {
        const char* name;
        Edit edit;
        video::E_MATERIAL_TYPE type;
        int alpha; // -1: not checked
        // The expected back-face and front-face culling flags of the video material.
        bool back;
        bool front;
    };
    // Alpha is diffuse alpha times transparency: 200 * 0.5 = 100 gives a transparent type. Exactly
    // 1 stays solid with 200. 200 * 1.5 = 300 keeps its low byte, 300 & 0xFF = 44. A negative
    // product gives 0.
    const Case cases[] = {
        {"alpha times transparency", [&](auto& e, auto&) { diffuse(e, 200, 0.5f); },
         video::EMT_TRANSPARENT_ALPHA_CHANNEL, 100, false, false},
        {"transparency exactly one", [&](auto& e, auto&) { diffuse(e, 200, 1.f); }, video::EMT_SOLID, 200, false,
         false},
        {"product past a byte keeps its low bits", [&](auto& e, auto&) { diffuse(e, 200, 1.5f); },
         video::EMT_TRANSPARENT_ALPHA_CHANNEL, 300 & 0xFF, false, false},
        {"negative product gives 0", [&](auto& e, auto&) { diffuse(e, 200, -1.f); },
         video::EMT_TRANSPARENT_ALPHA_CHANNEL, 0, false, false},
        {"transparent texture", [](auto& e, auto&) { e.transparentTexture = true; },
         video::EMT_TRANSPARENT_ALPHA_CHANNEL, 255, false, false},
        {"transparent variant", [](auto&, auto& m) { m.transparentVariant = 1; }, video::EMT_TRANSPARENT_ALPHA_CHANNEL,
         255, false, false},
        {"both images", [&](auto&, auto& m) { bothImages(m, 0); }, video::EMT_REFLECTION_2_LAYER, -1, false, false},
        {"both images, variant", [&](auto&, auto& m) { bothImages(m, 1); }, video::EMT_TRANSPARENT_REFLECTION_2_LAYER,
         -1, false, false},
        {"both images, variant, transparency",
         [&](auto& e, auto& m)
         {
             // With both images, the variant decides between the reflection types, and a
             // transparency factor below 1 does not change that choice.
             bothImages(m, 1);
             diffuse(e, 200, 0.5f);
         },
         video::EMT_TRANSPARENT_REFLECTION_2_LAYER, -1, false, false},
        {"both images, variant, additive",
         [&](auto&, auto& m)
         {
             bothImages(m, 1);
             m.additive = true;
         },
         video::EMT_TRANSPARENT_ADD_COLOR, -1, false, false},
        {"both images, variant, ambient texture",
         [&](auto& e, auto& m)
         {
             // An ambient texture takes precedence over additive, giving a lightmap; additive
             // alone gives the add-colour type with the record's alpha of 40 instead of the
             // effect's 200.
             bothImages(m, 1);
             m.additive = true;
             e.ambientTextures = {1};
         },
         video::EMT_LIGHTMAP, -1, false, false},
        {"additive takes the record colour",
         [](auto& e, auto& m)
         {
             e.diffuse[3] = 200;
             m.additive = true;
             m.color[3] = 40;
         },
         video::EMT_TRANSPARENT_ADD_COLOR, 40, false, false},
        {"record culling",
         [](auto&, auto& m)
         {
             m.backFaceCulling = true;
             m.frontFaceCulling = true;
         },
         video::EMT_SOLID, 255, true, true},
        {"double-sided over record culling",
         [](auto& e, auto& m)
         {
             // The effect's double-sided flag clears both culling flags that the material record
             // set.
             m.backFaceCulling = true;
             m.frontFaceCulling = true;
             e.doubleSided = true;
         },
         video::EMT_SOLID, 255, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case builds its scene again from materialScene, so no edit leaks into the next
        // case.
        collada::CMaterial* material = materialOf(materialScene(c.edit));
        ASSERT_NE(nullptr, material);
        const video::SMaterial& m = material->getVideoMaterial();
        EXPECT_EQ(c.type, m.MaterialType);
        // Two-layer cases carry -1 here, so their alpha is not checked.
        if (c.alpha >= 0)
        {
            EXPECT_EQ(u32(c.alpha), m.DiffuseColor.getAlpha());
        }
        EXPECT_EQ(c.back, m.getFlag(video::EMF_BACK_FACE_CULLING));
        EXPECT_EQ(c.front, m.getFlag(video::EMF_FRONT_FACE_CULLING));
    }
}

TEST_F(MaterialTest, DiffuseEntriesFillFourLayersWithTheirTransforms)
{
    collada::CMaterial* material = materialOf(materialScene(
        [](content::BdaeEffect& e, content::BdaeMaterial&)
        {
            // The plain entries 0 and 1 resolve to a.png and b.png. shifted uses sampler 1
            // (b.png), turned uses sampler 0 (a.png), and fifth uses sampler 2, the sequence.
            content::BdaeTextureEntry shifted(1), turned(0), fifth(2);
            shifted.offset[0] = 0.5f;
            turned.rotation = float(M_PI / 2);
            turned.scale[0] = 2;
            fifth.offset[0] = 0.25f;
            e.diffuseTextures = {0, shifted, turned, 1, fifth};
        }));
    ASSERT_NE(nullptr, material);
    const video::SMaterial& m = material->getVideoMaterial();
    // Layers 0 to 3 take the first four entries in order, a, b, a, b. The fifth entry finds no
    // fifth layer.
    EXPECT_EQ("a.png", nameOf(m.getTexture(0)));
    EXPECT_EQ("b.png", nameOf(m.getTexture(1)));
    EXPECT_EQ("a.png", nameOf(m.getTexture(2)));
    EXPECT_EQ("b.png", nameOf(m.getTexture(3)));

    // Identity transforms set no matrix; the fifth entry sets none either.
    EXPECT_EQ(nullptr, m.TextureLayer[0].getTextureMatrixPointer());
    EXPECT_EQ(nullptr, m.TextureLayer[3].getTextureMatrixPointer());
    ASSERT_NE(nullptr, m.TextureLayer[1].getTextureMatrixPointer());
    // The u offset of 0.5 appears as element 8 of the matrix, and element 0 stays 1 because no
    // scale was set.
    EXPECT_EQ(0.5f, m.getTextureMatrix(1)[8]);
    EXPECT_EQ(1.f, m.getTextureMatrix(1)[0]);
    const core::matrix4& turnedMatrix = m.getTextureMatrix(2);
    // cos 90° is 0 and sin 90° is 1, so the u scale of 2 shows only in element 4 as -2. The checks
    // use a tolerance because float(M_PI / 2) is not exactly a right angle.
    EXPECT_NEAR(0.f, turnedMatrix[0], 1e-6);
    EXPECT_NEAR(1.f, turnedMatrix[1], 1e-6);
    EXPECT_NEAR(-2.f, turnedMatrix[4], 1e-6);
    EXPECT_NEAR(0.f, turnedMatrix[5], 1e-6);

    // The fifth entry's sequence still feeds layer 0 from its current frame once the material is used.
    ASSERT_NE(nullptr, material->getAnimatedImage());
    EXPECT_STREQ("seq", material->getAnimatedImage()->getId());
    // The video material keeps a.png on layer 0, while the current material shows the sequence's
    // frame, b.png.
    EXPECT_EQ("b.png", nameOf(material->getCurrentMaterial().getTexture(0)));
}

TEST_F(MaterialTest, BrokenChainsAndAMissingFirstImageGiveNoTexture)
{
    collada::CMaterial* material = materialOf(materialScene(
        [](content::BdaeEffect& e, content::BdaeMaterial& m)
        {
            e.samplers = {0, 9}; // sampler 1 names no surface
            e.surfaces = {7};    // surface 0 names no image
            e.diffuseTextures = {0, 1, 5};
            m.images[1] = 1;
        }));
    ASSERT_NE(nullptr, material);
    const video::SMaterial& m = material->getVideoMaterial();
    // The two-layer type comes from the second image slot alone, even though the first slot is
    // left unset.
    EXPECT_EQ(video::EMT_REFLECTION_2_LAYER, m.MaterialType);
    EXPECT_EQ("none", nameOf(m.getTexture(0)));
    // Layer 1 shows b.png, which is image 1 as set in the second slot. Entry 0 stops at surface 7
    // and entry 5 at a missing sampler, so both give no texture.
    EXPECT_EQ("b.png", nameOf(m.getTexture(1)));
    EXPECT_EQ("none", nameOf(m.getTexture(2)));
    // No entry reaches the sequence, so there is no animated image.
    EXPECT_EQ(nullptr, material->getAnimatedImage());
}

} // namespace
} // namespace bdae_mesh_test
