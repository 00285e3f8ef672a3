/*
 * Tests SMaterial's change tracking and key. Each setter marks the part of the material it changed
 * in DirtyFlags, and only when the value actually changes. updateHashValue recomputes only the
 * stale parts of HashValue and clears their dirty bits. The key is read piece by piece: type and
 * flags in bits 24 to 31, texture layers in bits 12 to 23, and state in bits 1 to 11, with the
 * diffuse colour kept out. The remaining tests cover operator==, the texture references a material
 * holds, and the optional per-layer texture matrices under copying and assignment.
 */
#include "SMaterial.h"
#include "VideoTestSupport.h"

#include <gtest/gtest.h>

using namespace irr;
using video::E_MATERIAL_FLAG;
using video::SColor;
using video::SMaterial;
using video_test::MemoryTexture;

namespace
{
// Moves along X only, so a matrix can be told apart later by getTranslation().X.
core::matrix4 translation(f32 x)
{
    core::matrix4 m;
    m.setTranslation(core::vector3df(x, 0.f, 0.f));
    return m;
}
} // namespace

TEST(SMaterial, DefaultsAndTheFirstKeyTouchOnlyTheStateBits)
{
    SMaterial m;
    EXPECT_EQ(m.HashValue, 1u);
    EXPECT_EQ(m.DirtyFlags, 0xFCu);
    EXPECT_EQ(m.Flags, 0x387u);
    EXPECT_EQ(m.ZBuffer, 3u);
    EXPECT_EQ(m.MaterialType, video::EMT_SOLID);
    EXPECT_EQ(m.AmbientColor.toARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(m.EmissiveColor.toARGB(), 0u);
    EXPECT_EQ(m.SpecularColor.toARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(m.DiffuseColor.toARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(m.Thickness, 1.f);

    // The default DirtyFlags 0xFC include the state bit 0x4 but not 0x1 or 0x2. The update
    // therefore fills only the state part and clears 0x4, giving 0xF8, while the type-and-flags
    // and texture bits stay zero.
    m.updateHashValue();
    // State part of the default material, computed byte by byte outside the engine.
    EXPECT_EQ(m.HashValue, 0xA71u);
    EXPECT_EQ(m.DirtyFlags, 0xF8u);
}

TEST(SMaterial, TypeAndFlagBitsOfAnAddedType)
{
    SMaterial m;
    // setMaterialType marks 0x1, so this update also fills bits 24 to 31. The low 0xA71 is the
    // same as in the default material because the state part has not changed.
    m.setMaterialType(static_cast<video::E_MATERIAL_TYPE>(27));
    m.updateHashValue();
    // 13 x (27 & 15) + 27 = 170: low four bits 0xA; Flags 0x387 give bits 24-27 = 3.
    EXPECT_EQ(m.HashValue, 0xA3000A71u);
}

TEST(SMaterial, StateAndTextureParts)
{
    SMaterial state;
    state.setFlag(video::EMF_WIREFRAME, true);
    state.setZBuffer(video::ECFN_LESS);
    state.setShininess(20.f);
    state.setThickness(2.f);
    state.updateHashValue();
    // The mask 0xFFE keeps the state part without bit 0.
    EXPECT_EQ(state.HashValue & 0xFFEu, 0x70Eu);

    SMaterial emissive;
    emissive.setEmissiveColor(SColor(255, 255, 0, 0));
    emissive.updateHashValue();
    // Only the emissive colour differs from the default here, so any change in these bits comes
    // from it alone.
    EXPECT_EQ(emissive.HashValue & 0xFFEu, 0xE7Au);

    // Texture part with every layer empty, once it has been marked stale.
    MemoryTexture* t = new MemoryTexture(video::ECF_A8R8G8B8, 1, 1);
    SMaterial textured;
    // Setting and then clearing the texture leaves layer 0 empty but marks the texture part stale
    // (0x2). The update then computes bits 12 to 23 for all-empty layers; an untouched material
    // would leave them zero.
    textured.setTexture(0, t);
    textured.setTexture(0, nullptr);
    textured.updateHashValue();
    EXPECT_EQ(textured.HashValue & 0x00FFF000u, 0x168000u);

    SMaterial a, b;
    a.setTexture(1, t);
    b.setTexture(1, t);
    a.updateHashValue();
    b.updateHashValue();
    // Equal inputs must give equal keys.
    EXPECT_EQ(a.HashValue, b.HashValue);
    t->drop();
}

TEST(SMaterial, SettersMarkOnlyTheirDirtyBitAndOnlyOnChange)
{
    MemoryTexture* t = new MemoryTexture(video::ECF_A8R8G8B8, 1, 1);
    // Each case starts from a fresh material whose DirtyFlags are cleared by hand, so only the
    // bits its one setter sets remain. Setting a value equal to the default, such as shininess 0
    // or lighting on, sets nothing, and neither does layer 4.
    struct Case
    {
        const char* what;
        void (*change)(SMaterial&, video::ITexture*);
        u32 dirty;
    } cases[] = {
        {"type", [](SMaterial& m, video::ITexture*) { m.setMaterialType(video::EMT_LIGHTMAP); }, 0x1},
        {"fog flag", [](SMaterial& m, video::ITexture*) { m.setFlag(video::EMF_FOG_ENABLE, true); }, 0x1},
        {"texture", [](SMaterial& m, video::ITexture* tex) { m.setTexture(3, tex); }, 0x2},
        {"z buffer", [](SMaterial& m, video::ITexture*) { m.setZBuffer(video::ECFN_ALWAYS); }, 0x4},
        {"emissive", [](SMaterial& m, video::ITexture*) { m.setEmissiveColor(SColor(1, 2, 3, 4)); }, 0x4},
        {"specular", [](SMaterial& m, video::ITexture*) { m.setSpecularColor(SColor(1, 2, 3, 4)); }, 0x4},
        {"shininess", [](SMaterial& m, video::ITexture*) { m.setShininess(5.f); }, 0x4},
        {"thickness", [](SMaterial& m, video::ITexture*) { m.setThickness(3.f); }, 0x4},
        {"param 3", [](SMaterial& m, video::ITexture*) { m.setMaterialTypeParam3(0.5f); }, 0x4},
        {"wireframe flag", [](SMaterial& m, video::ITexture*) { m.setFlag(video::EMF_WIREFRAME, true); }, 0x4},
        {"diffuse", [](SMaterial& m, video::ITexture*) { m.setDiffuseColor(SColor(255, 255, 0, 0)); }, 0x8},
        {"matrix 2", [](SMaterial& m, video::ITexture*) { m.setTextureMatrix(2, translation(1.f)); }, 0x40},
        {"same shininess", [](SMaterial& m, video::ITexture*) { m.setShininess(0.f); }, 0x0},
        {"same lighting", [](SMaterial& m, video::ITexture*) { m.setFlag(video::EMF_LIGHTING, true); }, 0x0},
        {"out of range layer", [](SMaterial& m, video::ITexture* tex) { m.setTexture(4, tex); }, 0x0},
    };
    for (const Case& c : cases)
    {
        SMaterial m;
        m.DirtyFlags = 0;
        c.change(m, t);
        EXPECT_EQ(m.DirtyFlags, c.dirty) << c.what;
    }
    // Each case's material is destroyed at the end of its pass, so a count back at 1 shows that
    // every reference taken was released.
    EXPECT_EQ(t->getReferenceCount(), 1);
    t->drop();
}

TEST(SMaterial, EffectiveColorMaterialFollowsLightingRequestAndColours)
{
    SMaterial m;
    // The effective flag is on when it is requested, when lighting is off, or when ambient equals
    // diffuse. Here only the last condition holds, so clearing the request leaves the flag on.
    m.setFlag(video::EMF_COLOR_MATERIAL, false);
    EXPECT_FALSE(m.getColorMaterialRequest());
    EXPECT_TRUE(m.getFlag(video::EMF_COLOR_MATERIAL)) << "ambient equals diffuse, both white";

    m.DirtyFlags = 0;
    m.setAmbientColor(SColor(255, 10, 10, 10));
    EXPECT_FALSE(m.getFlag(video::EMF_COLOR_MATERIAL));
    EXPECT_EQ(m.DirtyFlags, 0x5u) << "state part for the colour, type-and-flags part for the effective bit";

    // With ambient and diffuse now different and no request, lighting alone decides the effective
    // flag.
    m.setFlag(video::EMF_LIGHTING, false);
    EXPECT_TRUE(m.getFlag(video::EMF_COLOR_MATERIAL));
    m.setFlag(video::EMF_LIGHTING, true);
    EXPECT_FALSE(m.getFlag(video::EMF_COLOR_MATERIAL));

    m.setFlag(video::EMF_COLOR_MATERIAL, true);
    EXPECT_TRUE(m.getFlag(video::EMF_COLOR_MATERIAL));
    EXPECT_EQ(m.HashValue & 1u, 1u);
}

TEST(SMaterial, DiffuseStaysOutOfTheKeyButNotOutOfEquality)
{
    SMaterial a, b;
    // The diffuse colour marks only 0x8, which the key does not use, so the keys match while
    // operator== still compares the colour.
    b.setDiffuseColor(SColor(255, 0, 0, 255));
    a.updateHashValue();
    b.updateHashValue();
    EXPECT_EQ(a.HashValue, b.HashValue);
    EXPECT_NE(a, b);
}

TEST(SMaterial, TextureMatricesMatchWhenMissingOrIdentity)
{
    MemoryTexture* t = new MemoryTexture(video::ECF_A8R8G8B8, 1, 1);
    struct Case
    {
        const char* what;
        bool aHas, bHas;
        core::matrix4 aMatrix, bMatrix;
        bool equal;
    } cases[] = {
        {"one without", true, false, translation(3.f), core::matrix4(), true},
        {"both identity", true, true, core::matrix4(), core::matrix4(), true},
        {"same values", true, true, translation(2.f), translation(2.f), true},
        {"different values", true, true, translation(2.f), translation(5.f), false},
    };
    for (const Case& c : cases)
    {
        // Both layers hold the same texture, so only the matrices can make the materials differ.
        // When either side has no matrix the layers count as equal, even against a translation;
        // only two present matrices are compared by value.
        SMaterial a, b;
        a.setTexture(0, t);
        b.setTexture(0, t);
        if (c.aHas)
            a.setTextureMatrix(0, c.aMatrix);
        if (c.bHas)
            b.setTextureMatrix(0, c.bMatrix);
        EXPECT_EQ(a == b, c.equal) << c.what;
    }
    t->drop();
}

TEST(SMaterial, CopiesHoldTheirOwnTextureReferencesAndMatrices)
{
    MemoryTexture* t = new MemoryTexture(video::ECF_A8R8G8B8, 1, 1);
    MemoryTexture* u = new MemoryTexture(video::ECF_A8R8G8B8, 1, 1);
    {
        SMaterial a;
        a.setTexture(0, t);
        a.setTextureMatrix(0, translation(4.f));
        EXPECT_EQ(t->getReferenceCount(), 2);

        // The copy grabs the texture and gets a matrix of its own, so changing the original's
        // matrix afterwards leaves the copy's translation at 4.
        SMaterial copy(a);
        EXPECT_EQ(t->getReferenceCount(), 3);
        EXPECT_NE(copy.TextureLayer[0].getTextureMatrixPointer(), a.TextureLayer[0].getTextureMatrixPointer());
        EXPECT_EQ(copy, a);
        a.setTextureMatrix(0, translation(9.f));
        EXPECT_EQ(copy.getTextureMatrix(0).getTranslation().X, 4.f);

        SMaterial other;
        other.setTexture(0, u);
        other.setMaterialType(video::EMT_SPHERE_MAP);
        // Assignment drops u, grabs t, and takes the type and DirtyFlags of the source as well as
        // its textures.
        other = copy;
        EXPECT_EQ(u->getReferenceCount(), 1) << "assignment drops the old texture";
        EXPECT_EQ(t->getReferenceCount(), 4);
        EXPECT_EQ(other.DirtyFlags, copy.DirtyFlags);
        EXPECT_EQ(other.MaterialType, video::EMT_SOLID);
    }
    // All three materials have gone out of scope, and each released its reference to t.
    EXPECT_EQ(t->getReferenceCount(), 1);
    t->drop();
    u->drop();
}

TEST(SMaterialLayer, AssignmentGivesTheMatrixStateOfTheOther)
{
    video::SMaterialLayer with, without;
    with.setTextureMatrix(translation(7.f));

    // Assignment covers three cases: a matrix is allocated when only the source has one, copied
    // into the existing one when both have one, and freed when only the target has one.
    video::SMaterialLayer a;
    a = with; // none, other has: allocated and copied
    ASSERT_NE(a.getTextureMatrixPointer(), nullptr);
    EXPECT_NE(a.getTextureMatrixPointer(), with.getTextureMatrixPointer());
    EXPECT_EQ(a.getTextureMatrix().getTranslation().X, 7.f);

    video::SMaterialLayer b;
    b.setTextureMatrix(translation(1.f));
    const core::matrix4* own = b.getTextureMatrixPointer();
    b = with; // both have: copied in place
    EXPECT_EQ(b.getTextureMatrixPointer(), own);
    EXPECT_EQ(b.getTextureMatrix().getTranslation().X, 7.f);

    b = without; // has, other none: freed
    EXPECT_EQ(b.getTextureMatrixPointer(), nullptr);
    // A layer without a matrix reports identity.
    EXPECT_TRUE(b.getTextureMatrix().isIdentity());

    // Self-assignment on a layer without a matrix leaves it without one.
    b = b;
    EXPECT_EQ(b.getTextureMatrixPointer(), nullptr);
}
