/*
 * Tests the conversion of an SMaterial to an attribute list and back through the null driver.
 * createAttributesFromMaterial writes the material's fields under fixed names in a fixed order,
 * and fillMaterialStructureFromAttributes reads them back through the material's setters. The
 * material type travels as its renderer name, which is looked up in the driver's renderer table on
 * the way back. A type whose name is empty, missing or not found comes back as EMT_SOLID.
 */
#include "IAttributes.h"
#include "SMaterial.h"
#include "VideoTestSupport.h"
#include "io/CAttributes.h"

#include <gtest/gtest.h>

#include <string>

using namespace irr;
using video::SColor;
using video::SMaterial;
using video_test::MemoryTexture;

namespace
{
// Used only to take slots in the driver's renderer table; the tests check only the type numbers
// those slots get.
class NamedRenderer : public video::IMaterialRenderer
{
public:
    u32 getVertexAttributeMask() const override { return 0; }
};

struct Fixture
{
    Fixture() : driver(video::createNullDriver(nullptr, core::dimension2d<s32>(320, 480))) {}
    ~Fixture() { driver->drop(); }

    SMaterial roundTrip(const SMaterial& m)
    {
        // Writes m into a new list and reads it into a default-constructed material, then drops
        // the list. Texture pointers are carried over as they are, which is why the round-trip
        // test compares them directly.
        io::IAttributes* attr = driver->createAttributesFromMaterial(m);
        SMaterial out;
        driver->fillMaterialStructureFromAttributes(out, attr);
        attr->drop();
        return out;
    }

    video::IVideoDriver* driver;
};
} // namespace

TEST(MaterialAttributes, ListsTheFieldsInOrder)
{
    Fixture f;
    io::IAttributes* attr = f.driver->createAttributesFromMaterial(SMaterial());
    const char* names[] = {"Type",         "Ambient",         "Diffuse",     "Emissive",        "Specular",
                           "Shininess",    "Param1",          "Param2",      "Texture1",        "Texture2",
                           "Texture3",     "Texture4",        "Wireframe",   "GouraudShading",  "Lighting",
                           "ZWriteEnable", "ZBuffer",         "ZBufferFunc", "BackfaceCulling", "FrontfaceCulling",
                           "FogEnable",    "NormalizeNormals"};
    // ASSERT stops the test before the loop could read past the end of names if the count were
    // different.
    ASSERT_EQ(attr->getAttributeCount(), sizeof(names) / sizeof(names[0]));
    for (u32 i = 0; i < attr->getAttributeCount(); ++i)
        EXPECT_STREQ(attr->getAttributeName(static_cast<s32>(i)), names[i]);
    EXPECT_EQ(attr->getAttributeAsString("Type"), core::stringc("solid"));
    EXPECT_EQ(attr->getAttributeAsInt("ZBufferFunc"), 3);
    attr->drop();
}

TEST(MaterialAttributes, RoundTripReproducesEveryListedField)
{
    Fixture f;
    // Textures are placed in layers 0 and 2 with layer 1 left empty, so the round trip must also
    // bring back an empty slot as null.
    MemoryTexture* t1 = new MemoryTexture(video::ECF_A8R8G8B8, 2, 2);
    MemoryTexture* t3 = new MemoryTexture(video::ECF_A1R5G5B5, 4, 4);

    SMaterial m;
    // Every listed field is moved away from its default, so a field the round trip dropped would
    // show up as a difference.
    m.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    m.setAmbientColor(SColor(10, 20, 30, 40));
    m.setDiffuseColor(SColor(50, 60, 70, 80));
    m.setEmissiveColor(SColor(1, 2, 3, 4));
    m.setSpecularColor(SColor(255, 128, 64, 32));
    m.setShininess(12.5f);
    m.setMaterialTypeParam(0.25f);
    m.setMaterialTypeParam2(-3.f);
    m.setTexture(0, t1);
    m.setTexture(2, t3);
    m.setFlag(video::EMF_WIREFRAME, true);
    m.setFlag(video::EMF_GOURAUD_SHADING, false);
    m.setFlag(video::EMF_LIGHTING, false);
    m.setFlag(video::EMF_ZWRITE_ENABLE, false);
    m.setFlag(video::EMF_ZBUFFER, false);
    m.setZBuffer(video::ECFN_GREATEREQUAL);
    m.setFlag(video::EMF_BACK_FACE_CULLING, false);
    m.setFlag(video::EMF_FRONT_FACE_CULLING, true);
    m.setFlag(video::EMF_FOG_ENABLE, true);
    m.setFlag(video::EMF_NORMALIZE_NORMALS, true);

    const SMaterial back = f.roundTrip(m);
    EXPECT_EQ(back, m);
    EXPECT_EQ(back.getTexture(0), t1);
    EXPECT_EQ(back.getTexture(1), nullptr);
    EXPECT_EQ(back.getTexture(2), t3);
    EXPECT_EQ(back.ZBuffer, u32(video::ECFN_GREATEREQUAL));
    EXPECT_EQ(back.Flags, m.Flags);
    EXPECT_EQ(back.DiffuseColor, SColor(50, 60, 70, 80));
    // Bit 0x8 is the one setDiffuseColor sets, so this shows the colour arrived through the setter
    // and was not copied in directly.
    EXPECT_NE(back.DirtyFlags & 0x8u, 0u) << "values go through the setters and mark what changed";

    // A default material must come back equal to a default one.
    const SMaterial plain = f.roundTrip(SMaterial());
    EXPECT_EQ(plain, SMaterial());
    t1->drop();
    t3->drop();
}

TEST(MaterialAttributes, AddedTypesTravelByTheirRendererName)
{
    Fixture f;
    NamedRenderer* r = new NamedRenderer;
    // The 27 built-in renderers fill types 0 to 26, so added renderers get 27 and 28. The table
    // grabs r for each slot, so the test can drop its own reference.
    ASSERT_EQ(f.driver->addMaterialRenderer(r, "water"), 27);
    ASSERT_EQ(f.driver->addMaterialRenderer(r), 28); // no name
    r->drop();

    SMaterial water;
    water.setMaterialType(static_cast<video::E_MATERIAL_TYPE>(27));
    // Type 27 is written as "water" and found again under that name.
    EXPECT_EQ(f.roundTrip(water).MaterialType, 27);

    // An unnamed type cannot be named, and a missing or empty name never picks the unnamed one.
    SMaterial unnamed;
    unnamed.setMaterialType(static_cast<video::E_MATERIAL_TYPE>(28));
    // Type 28 comes back as EMT_SOLID, not as 28.
    EXPECT_EQ(f.roundTrip(unnamed).MaterialType, video::EMT_SOLID);

    io::CAttributes* attr = new io::CAttributes(f.driver);
    SMaterial m;
    m.setMaterialType(video::EMT_SPHERE_MAP);
    // The material starts as EMT_SPHERE_MAP, so the result shows that a missing Type overwrites
    // the type instead of leaving it as it was.
    f.driver->fillMaterialStructureFromAttributes(m, attr);
    EXPECT_EQ(m.MaterialType, video::EMT_SOLID) << "no Type attribute";
    attr->addString("Type", "no_such_renderer");
    m.setMaterialType(video::EMT_SPHERE_MAP);
    f.driver->fillMaterialStructureFromAttributes(m, attr);
    EXPECT_EQ(m.MaterialType, video::EMT_SOLID);
    // setAttribute replaces the existing string. "trans_add" is the built-in name of
    // EMT_TRANSPARENT_ADD_COLOR, so the lookup works for built-in types as well as added ones.
    attr->setAttribute("Type", "trans_add");
    f.driver->fillMaterialStructureFromAttributes(m, attr);
    EXPECT_EQ(m.MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    attr->drop();
}
