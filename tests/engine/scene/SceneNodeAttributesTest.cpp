// The node base's attribute exchange with scene files.
#include "SceneTestDoubles.h"

#include "io/CAttributes.h"

#include <gtest/gtest.h>

using namespace scene_test;

namespace
{
//! A fresh attribute list that drops itself.
struct Attributes
{
    // The wrapper creates one attribute list and drops it when it goes out of scope.
    Attributes() : list(new io::CAttributes()) {}
    ~Attributes() { list->drop(); }
    io::CAttributes* operator->() const { return list; }
    // This conversion lets the wrapper be passed directly wherever serializeAttributes or
    // deserializeAttributes takes an IAttributes pointer.
    operator io::IAttributes*() const { return list; }
    io::CAttributes* list;
};

core::quaternion quarterTurnY()
{
    // The Euler constructor takes radians, so 90 degrees is converted first.
    return core::quaternion(0, 90 * core::DEGTORAD, 0);
}
} // namespace

TEST(SceneNodeAttributes, RoundTripRestoresTheNode)
{
    // Every written attribute gets a non-default value, so the round trip shows that each one is
    // both written and read.
    TestNode source(42, core::vector3df(1, -2, 3.5f), core::quaternion(0.1f, 0.2f, 0.3f), core::vector3df(2, 3, 4));
    source.setName("Boat dock");
    source.setVisible(false);
    source.setAutomaticCulling(EAC_FRUSTUM_BOX);
    source.setDebugDataVisible(EDS_BBOX | EDS_BBOX_BUFFERS);

    Attributes attributes;
    source.serializeAttributes(attributes);
    const char* const names[] = {"Name",         "Id",      "Position",         "Rotation",
                                 "Scale",        "Visible", "AutomaticCulling", "DebugDataVisible",
                                 "IsDebugObject"};
    // Without options, exactly nine attributes are written, in this order. The editor-only values
    // are left out.
    ASSERT_EQ(attributes->getAttributeCount(), 9u);
    for (s32 i = 0; i < 9; ++i)
        EXPECT_STREQ(attributes->getAttributeName(i), names[i]);

    TestNode copy;
    copy.deserializeAttributes(attributes);
    EXPECT_STREQ(copy.getName(), "Boat dock");
    EXPECT_EQ(copy.getID(), 42);
    EXPECT_TRUE(copy.getPosition().equals(source.getPosition()));
    EXPECT_TRUE(copy.getRotation().equals(source.getRotation()));
    EXPECT_TRUE(copy.getScale().equals(source.getScale()));
    EXPECT_FALSE(copy.isVisible());
    EXPECT_EQ(copy.getAutomaticCulling(), u32(EAC_FRUSTUM_BOX));
    EXPECT_EQ(copy.isDebugDataVisible(), EDS_BBOX | EDS_BBOX_BUFFERS);
    EXPECT_FALSE(copy.isDebugObject());
    // The absolute transformation follows what was read.
    EXPECT_TRUE(copy.getAbsoluteTransformation().equals(source.getRelativeTransformation(), 1e-6f));
}

TEST(SceneNodeAttributes, EveryCullingValueSurvivesAWriteAndARead)
{
    const struct
    {
        u32 value;
        const char* written;
        u32 read;
    } cases[] = {
        {EAC_OFF, "false", EAC_OFF},
        {EAC_BOX, "box", EAC_BOX},
        {EAC_FRUSTUM_BOX, "frustum_box", EAC_FRUSTUM_BOX},
        {EAC_FRUSTUM_SPHERE, "frustum_sphere", EAC_FRUSTUM_SPHERE},
        {EAC_FRUSTUM_BOX_3, "frustum_box_3", EAC_FRUSTUM_BOX_3},
        // A value without a name is written as an empty literal and reads back as never culled.
        {3, "", 0xFFFFFFFFu},
        {16, "", 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
    {
        TestNode source;
        source.setAutomaticCulling(c.value);
        Attributes attributes;
        source.serializeAttributes(attributes);
        const char* literal = attributes->getAttributeAsEnumeration("AutomaticCulling");
        ASSERT_NE(literal, nullptr) << c.value;
        EXPECT_STREQ(literal, c.written) << c.value;

        TestNode copy;
        copy.deserializeAttributes(attributes);
        EXPECT_EQ(copy.getAutomaticCulling(), c.read) << c.value;
    }
}

TEST(SceneNodeAttributes, MissingOrUnknownCullingReadsAsNeverCulled)
{
    // A null text leaves the attribute out. "Box" fails where "box" succeeds, so the literal
    // lookup is case-sensitive.
    for (const char* text : {static_cast<const char*>(nullptr), "sometimes", "Box"})
    {
        Attributes attributes;
        if (text)
            attributes->addEnum("AutomaticCulling", text, AutomaticCullingNames);
        TestNode node;
        node.deserializeAttributes(attributes);
        EXPECT_EQ(node.getAutomaticCulling(), 0xFFFFFFFFu) << (text ? text : "missing");
    }
}

TEST(SceneNodeAttributes, RotationReadsEulerDegreesOrAQuaternion)
{
    Attributes degrees;
    degrees->addVector3d("Rotation", core::vector3df(0, 90, 0));
    TestNode fromDegrees;
    fromDegrees.deserializeAttributes(degrees);
    // 90 degrees about Y gives sin 45° = cos 45° ≈ 0.7071 in the Y and W parts.
    EXPECT_TRUE(fromDegrees.getRotation().equals(core::quaternion(0, 0.70710677f, 0, 0.70710677f), 1e-6f));
    EXPECT_TRUE(fromDegrees.getRotation().equals(quarterTurnY(), 1e-6f));

    const core::quaternion stored(0.5f, 0.5f, 0.5f, 0.5f);
    Attributes quaternion;
    quaternion->addQuaternion("Rotation", stored);
    TestNode fromQuaternion;
    fromQuaternion.deserializeAttributes(quaternion);
    // A stored quaternion is taken over exactly, with no conversion through angles.
    EXPECT_EQ(fromQuaternion.getRotation(), stored);
}

TEST(SceneNodeAttributes, EditorValuesOnlyWithTheEditorOption)
{
    const struct
    {
        s32 flags;
        bool exchanged;
    } cases[] = {{io::EARWF_FOR_EDITOR, true}, {3, false}, {0, false}};
    for (const auto& c : cases)
    {
        io::SAttributeReadWriteOptions options;
        options.Flags = c.flags;
        TestNode source;
        source.setCameraOffset(12.5f);
        source.setRenderingLayer(3);
        Attributes attributes;
        source.serializeAttributes(attributes, &options);
        EXPECT_EQ(attributes->existsAttribute("Camera Offset"), c.exchanged) << c.flags;
        EXPECT_EQ(attributes->existsAttribute("Rendering Layer"), c.exchanged) << c.flags;

        Attributes editor;
        editor->addFloat("Camera Offset", 7.0f);
        editor->addInt("Rendering Layer", 9);
        TestNode copy;
        copy.deserializeAttributes(editor, &options);
        // When the values are not read, the copy keeps 0 for both.
        EXPECT_EQ(copy.getCameraOffset(), c.exchanged ? 7.0f : 0.0f) << c.flags;
        EXPECT_EQ(copy.getRenderingLayer(), c.exchanged ? 9 : 0) << c.flags;
    }
}

TEST(SceneNodeAttributes, DebugObjectMarkIsReadAndWritten)
{
    Attributes in;
    in->addBool("IsDebugObject", true);
    TestNode node;
    node.deserializeAttributes(in);
    EXPECT_TRUE(node.isDebugObject());

    Attributes out;
    node.serializeAttributes(out);
    EXPECT_TRUE(out->getAttributeAsBool("IsDebugObject"));

    Attributes cleared;
    // A list without IsDebugObject reads as false, so reading clears the mark instead of keeping
    // it.
    node.deserializeAttributes(cleared);
    EXPECT_FALSE(node.isDebugObject());
}

TEST(SceneNodeAttributes, NullListsAreIgnored)
{
    TestNode node(5);
    // A null list is ignored in both directions, and the node stays as it was.
    node.serializeAttributes(nullptr);
    node.deserializeAttributes(nullptr);
    EXPECT_EQ(node.getID(), 5);
}
