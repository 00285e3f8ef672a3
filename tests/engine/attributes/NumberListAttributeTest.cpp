// Colours, vectors, rectangles, matrices and the other number-list attribute kinds: their text
// forms, the number-list reader and their own conversions.
#include "io/CAttributes.h"
#include "io/CNumbersAttribute.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace irr;
using namespace irr::io;

namespace
{
// One row of the kind table: a lambda that adds an attribute named "v", plus the kind, wide type
// name and text that the list must then report for it.
struct KindCase
{
    const char* label;
    // Each row gets a fresh list in the loop, so every row can reuse the name "v" without
    // clashing.
    std::function<void(IAttributes&)> add;
    E_ATTRIBUTE_KIND kind;
    const wchar_t* typeName;
    const char* text; // getAttributeAsString
};

// Each kind is added to its own CAttributes, then checked for its enum kind, its wide type name
// and its comma-separated text. Float parts print with six decimals and integer kinds print
// without decimals.
TEST(NumberListAttributes, EachKindReportsItsTypeAndPrintsItsNumbers)
{
    // a, b and c are captured by reference in the triangle and line3d rows. The triangle prints
    // their nine components in the order a, b, c, and line3d prints a then b.
    const core::vector3df a(1.f, 2.f, 3.f), b(4.f, 5.f, 6.f), c(7.f, 8.f, 9.f);
    // The integer colour SColor(255, 255, 0, 0) prints in float form, each channel divided by 255,
    // in the same red, green, blue, alpha order as the SColorf row. The box prints its min edge
    // then its max edge, and the plane prints its normal then D.
    const KindCase cases[] = {
        {"vector", [&](IAttributes& l) { l.addVector3d("v", core::vector3df(1.f, 2.5f, -3.f)); }, EAK_VECTOR3D,
         L"vector3d", "1.000000, 2.500000, -3.000000"},
        {"position", [](IAttributes& l) { l.addPosition2d("v", core::position2di(4, -7)); }, EAK_POSITION2D,
         L"position", "4, -7"},
        {"rect", [](IAttributes& l) { l.addRect("v", core::rect<s32>(1, 2, 3, 4)); }, EAK_RECT, L"rect", "1, 2, 3, 4"},
        {"colorf", [](IAttributes& l) { l.addColorf("v", video::SColorf(0.5f, 0.25f, 0.f, 1.f)); }, EAK_COLORF,
         L"colorf", "0.500000, 0.250000, 0.000000, 1.000000"},
        {"color", [](IAttributes& l) { l.addColor("v", video::SColor(255, 255, 0, 0)); }, EAK_COLOR, L"color",
         "1.000000, 0.000000, 0.000000, 1.000000"},
        {"quaternion", [](IAttributes& l) { l.addQuaternion("v", core::quaternion(0.f, 0.f, 0.f, 1.f)); },
         EAK_QUATERNION, L"quaternion", "0.000000, 0.000000, 0.000000, 1.000000"},
        {"box", [](IAttributes& l) { l.addBox3d("v", core::aabbox3df(-1.f, -2.f, -3.f, 1.f, 2.f, 3.f)); }, EAK_BBOX,
         L"box3d", "-1.000000, -2.000000, -3.000000, 1.000000, 2.000000, 3.000000"},
        {"plane", [](IAttributes& l) { l.addPlane3d("v", core::plane3df(core::vector3df(0.f, 1.f, 0.f), -2.f)); },
         EAK_PLANE, L"plane", "0.000000, 1.000000, 0.000000, -2.000000"},
        {"triangle", [&](IAttributes& l) { l.addTriangle3d("v", core::triangle3df(a, b, c)); }, EAK_TRIANGLE3D,
         L"triangle", "1.000000, 2.000000, 3.000000, 4.000000, 5.000000, 6.000000, 7.000000, 8.000000, 9.000000"},
        {"line2d", [](IAttributes& l) { l.addLine2d("v", core::line2df(1.f, 2.f, 3.f, 4.f)); }, EAK_LINE2D, L"line2d",
         "1.000000, 2.000000, 3.000000, 4.000000"},
        {"line3d", [&](IAttributes& l) { l.addLine3d("v", core::line3df(a, b)); }, EAK_LINE3D, L"line3d",
         "1.000000, 2.000000, 3.000000, 4.000000, 5.000000, 6.000000"},
    };
    for (const KindCase& k : cases)
    {
        // Labels any failure with the row it came from.
        SCOPED_TRACE(k.label);
        CAttributes list;
        k.add(list);
        EXPECT_EQ(k.kind, list.getAttributeType("v"));
        EXPECT_STREQ(k.typeName, list.getAttributeTypeString("v"));
        EXPECT_STREQ(k.text, list.getAttributeAsString("v").c_str());
    }

    // The matrix is checked outside the table, and only a prefix of its sixteen-number text is
    // compared.
    CAttributes list;
    list.addMatrix("m", core::matrix4());
    EXPECT_EQ(EAK_MATRIX, list.getAttributeType("m"));
    EXPECT_STREQ(L"matrix", list.getAttributeTypeString("m"));
    // Sixteen numbers, the diagonal 1.
    const core::stringc text = list.getAttributeAsString("m");
    // find returns 0 only when the text starts with this prefix. The prefix holds the first four
    // values and then element 5, which is the second diagonal 1.
    EXPECT_EQ(0, text.find("1.000000, 0.000000, 0.000000, 0.000000, 0.000000, 1.000000"));
}

// One reader row: how to create "v", the text handed to setAttribute, and the values expected
// back.
struct ReaderCase
{
    const char* label;
    std::function<void(IAttributes&)> add;
    const char* text;
    // Holds up to four values. The first three are compared with the vector read, and a fourth
    // with the quaternion's W.
    std::vector<f32> expected; // getFloatArray after setString
};

// setAttribute with text parses numbers into the attribute's existing kind, whatever characters
// lie between them.
TEST(NumberListAttributes, TheReaderTakesNumbersBetweenAnySeparators)
{
    // From the rows: "4 5" gives 4, 5, 0, overwriting the earlier 9s. ';' and brackets split
    // numbers. A fourth number is dropped. ".5" reads as 5, because the dot separates. "1.5e2"
    // gives 150. "abc" zeroes every value. A lone "-" counts as 0. The position kind truncates
    // -3.7 to -3 and 2.9 to 2. A quaternion given three numbers gets W 0.
    const ReaderCase cases[] = {
        {"missing numbers are 0",
         [](IAttributes& l) { l.addVector3d("v", core::vector3df(9.f, 9.f, 9.f)); },
         "4 5",
         {4.f, 5.f, 0.f}},
        {"any separator", [](IAttributes& l) { l.addVector3d("v", core::vector3df()); }, "(1;2;3)", {1.f, 2.f, 3.f}},
        {"surplus ignored",
         [](IAttributes& l) { l.addVector3d("v", core::vector3df()); },
         "1, 2, 3, 4",
         {1.f, 2.f, 3.f}},
        {"leading dot is a separator",
         [](IAttributes& l) { l.addVector3d("v", core::vector3df()); },
         ".5",
         {5.f, 0.f, 0.f}},
        {"exponents and signs",
         [](IAttributes& l) { l.addVector3d("v", core::vector3df()); },
         "1.5e2,-0.25,-7",
         {150.f, -0.25f, -7.f}},
        {"no numbers",
         [](IAttributes& l) { l.addVector3d("v", core::vector3df(1.f, 1.f, 1.f)); },
         "abc",
         {0.f, 0.f, 0.f}},
        {"lone minus",
         [](IAttributes& l) { l.addVector3d("v", core::vector3df(1.f, 1.f, 1.f)); },
         "- 2",
         {0.f, 2.f, 0.f}},
        {"integers truncate",
         [](IAttributes& l) { l.addPosition2d("v", core::position2di()); },
         "-3.7, 2.9",
         {-3.f, 2.f}},
        {"missing W is 0",
         [](IAttributes& l) { l.addQuaternion("v", core::quaternion()); },
         "0 0 0",
         {0.f, 0.f, 0.f, 0.f}},
    };
    for (const ReaderCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CAttributes list;
        c.add(list);
        list.setAttribute("v", c.text);
        // Both reads happen on every row. Two-value rows compare only X and Y, so the vector's Z
        // is left unchecked there.
        const core::vector3df v = list.getAttributeAsVector3d("v");
        const core::quaternion q = list.getAttributeAsQuaternion("v");
        const f32 values[] = {v.X, v.Y, v.Z};
        // The i < 3 bound keeps the index inside values when expected holds four entries.
        for (size_t i = 0; i < c.expected.size() && i < 3; ++i)
            EXPECT_FLOAT_EQ(c.expected[i], values[i]) << "value " << i;
        // Only the quaternion row lists a fourth value.
        if (c.expected.size() == 4)
        {
            EXPECT_FLOAT_EQ(c.expected[3], q.W);
        }
    }
}

// Reads of short or converted lists fill components in stored order. Here "10,20" fills the rect's
// first corner and leaves the second at 0, 0.
TEST(NumberListAttributes, GeometricReadsFollowTheStoredOrder)
{
    CAttributes list;
    list.addRect("r", core::rect<s32>());
    list.setAttribute("r", "10,20");
    EXPECT_EQ(core::rect<s32>(10, 20, 0, 0), list.getAttributeAsRect("r"));

    list.addTriangle3d("t", core::triangle3df());
    // The nine numbers fill pointA, pointB and pointC in turn, so pointC is 7, 8, 9.
    list.setAttribute("t", "1 2 3 4 5 6 7 8 9");
    const core::triangle3df t = list.getAttributeAsTriangle3d("t");
    EXPECT_EQ(core::vector3df(1.f, 2.f, 3.f), t.pointA);
    EXPECT_EQ(core::vector3df(7.f, 8.f, 9.f), t.pointC);

    list.addPosition2d("p", core::position2di());
    list.setAttribute("p", "-3.7, 2.9");
    EXPECT_EQ(core::position2di(-3, 2), list.getAttributeAsPosition2d("p"));
    // Reading the two-number position as a vector pads Z with 0.
    EXPECT_EQ(core::vector3df(-3.f, 2.f, 0.f), list.getAttributeAsVector3d("p"));

    // A short list read as a longer kind: the rectangle repeats its corner, other values are 0.
    EXPECT_EQ(core::rect<s32>(-3, 2, -3, 2), list.getAttributeAsRect("p"));
    // Read as a line, the position becomes the start and the end stays at 0, 0, unlike the rect
    // above.
    EXPECT_EQ(core::line2df(-3.f, 2.f, 0.f, 0.f), list.getAttributeAsLine2d("p"));
    const video::SColorf asColour = list.getAttributeAsColorf("p");
    // The stored integers act as 0–255 channels, so red is -3/255, about -0.0118.
    EXPECT_NEAR(-3.f / 255.f, asColour.r, 1e-7f);
    EXPECT_EQ(0.f, asColour.a); // a missing alpha is 0
    EXPECT_TRUE(list.getAttributeAsBool("p"));

    list.addBox3d("b", core::aabbox3df(1.f, 2.f, 3.f, 4.f, 5.f, 6.f));
    // The box's min edge becomes the line's start and its max edge the line's end.
    EXPECT_EQ(core::line3df(1.f, 2.f, 3.f, 4.f, 5.f, 6.f), list.getAttributeAsLine3d("b"));
    // The first three numbers form the normal and the fourth is D. The box's last two numbers go
    // unused.
    EXPECT_EQ(core::plane3df(core::vector3df(1.f, 2.f, 3.f), 4.f), list.getAttributeAsPlane3d("b"));
    // The integer read matches the first stored value, 1.
    EXPECT_EQ(1, list.getAttributeAsInt("b"));

    // Setting from another representation writes its components in order, zeroing the rest.
    list.setAttribute("b", core::vector3df(7.f, 8.f, 9.f));
    EXPECT_EQ(core::aabbox3df(7.f, 8.f, 9.f, 0.f, 0.f, 0.f), list.getAttributeAsBox3d("b"));
    // A single float fills all six components.
    list.setAttribute("b", 2.5f);
    EXPECT_EQ(core::aabbox3df(2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f), list.getAttributeAsBox3d("b"));
    list.setAttribute("b", false);
    EXPECT_FALSE(list.getAttributeAsBool("b"));
}

// The integer colour's int, float and wide-text forms all encode ARGB. Opaque red is 0xFFFF0000,
// and the text is eight lowercase hex digits.
TEST(NumberListAttributes, ColourIntegerAndTextFormsAreARGB)
{
    CAttributes list;
    list.addColor("c", video::SColor(255, 255, 0, 0));
    EXPECT_EQ(static_cast<s32>(0xFFFF0000u), list.getAttributeAsInt("c"));
    EXPECT_FLOAT_EQ(static_cast<f32>(0xFFFF0000u), list.getAttributeAsFloat("c"));
    EXPECT_STREQ(L"ffff0000", list.getAttributeAsStringW("c").c_str());
    EXPECT_EQ(video::SColorf(1.f, 0.f, 0.f, 1.f), list.getAttributeAsColorf("c"));

    list.setAttribute("c", "80ff2000");
    EXPECT_EQ(video::SColor(0x80, 0xFF, 0x20, 0x00), list.getAttributeAsColor("c"));
    list.setAttribute("c", "not hex");
    // Text that is not hex leaves the stored colour as it was.
    EXPECT_EQ(video::SColor(0x80, 0xFF, 0x20, 0x00), list.getAttributeAsColor("c"));
    list.setAttribute("c", static_cast<s32>(0x11223344));
    EXPECT_STREQ(L"11223344", list.getAttributeAsStringW("c").c_str());
    // 0x11223344 lies between 2^28 and 2^29, where f32 values are 32 apart. The low byte 0x44 (68)
    // therefore rounds to 64, which is 0x40.
    list.setAttribute("c", list.getAttributeAsFloat("c"));
    EXPECT_EQ(video::SColor(0x11, 0x22, 0x33, 0x40), list.getAttributeAsColor("c")); // a float keeps 24 bits

    // The float colour keeps the number-list text and the ARGB integer.
    list.addColorf("f", video::SColorf(0.f, 0.f, 1.f, 1.f));
    // Alpha 1 gives FF and blue 1 gives FF, so the result is 0xFF0000FF.
    EXPECT_EQ(static_cast<s32>(0xFF0000FFu), list.getAttributeAsInt("f"));
    EXPECT_STREQ(L"0.000000, 0.000000, 1.000000, 1.000000", list.getAttributeAsStringW("f").c_str());
    // The integer is read as ARGB. Red 0xFF becomes 1, and alpha 0x80 becomes 128/255, about
    // 0.50196.
    list.setAttribute("f", static_cast<s32>(0x80FF0000));
    const video::SColorf f = list.getAttributeAsColorf("f");
    EXPECT_FLOAT_EQ(1.f, f.r);
    EXPECT_NEAR(0.50196f, f.a, 1e-5f);

    // Channels out of range: negative gives 0.
    list.setAttribute("f", video::SColorf(-1.f, 0.5f, 0.f, 1.f));
    // Red -1 gives 0, and green 0.5 × 255 = 127.5 gives 127.
    EXPECT_EQ(video::SColor(255, 0, 127, 0), list.getAttributeAsColor("f"));
}

TEST(NumberListAttributes, MatrixAndQuaternionConversions)
{
    CAttributes list;
    list.addVector3d("v", core::vector3df(1.f, 2.f, 3.f));
    core::matrix4 translation;
    translation.setTranslation(core::vector3df(1.f, 2.f, 3.f));
    // A vector read as a matrix is a translation by that vector, and it is compared with zero
    // tolerance.
    EXPECT_TRUE(list.getAttributeAsMatrix("v").equals(translation, 0.f));

    list.addQuaternion("q", core::quaternion(0.f, 0.f, 0.f, 1.f));
    const core::matrix4 fromIdentity = list.getAttributeAsMatrix("q");
    // The identity quaternion gives the identity matrix. i % 5 == 0 picks the diagonal indices 0,
    // 5, 10 and 15.
    for (u32 i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ((i % 5 == 0) ? 1.f : 0.f, fromIdentity[i]) << i;

    // A quarter turn about Y through a matrix attribute and back.
    const core::quaternion quarter(0.f, 0.70710677f, 0.f, 0.70710677f);
    // With sin 45° in Y and cos 45° in W, quarter is a 90° turn about Y.
    list.setAttribute("q", quarter);
    // The matrix built from the quaternion is stored as a matrix attribute, and read back as a
    // quaternion it matches quarter within 1e-6.
    list.addMatrix("m", list.getAttributeAsMatrix("q"));
    EXPECT_TRUE(list.getAttributeAsQuaternion("m").equals(quarter, 1e-6f));
    EXPECT_NEAR(1.f, list.getAttributeAsMatrix("m")[2], 1e-6f); // X axis turns to Z

    // One number fills element 0 only. The other fifteen become 0 instead of keeping the rotation.
    list.setAttribute("m", "2");
    const core::matrix4 m = list.getAttributeAsMatrix("m");
    EXPECT_FLOAT_EQ(2.f, m[0]);
    for (u32 i = 1; i < 16; ++i)
        EXPECT_FLOAT_EQ(0.f, m[i]) << i;
}

TEST(NumberListAttributes, TriangleGivesThePlaneThroughIt)
{
    CAttributes list;
    list.addTriangle3d("t", core::triangle3df(core::vector3df(0.f, 2.f, 0.f), core::vector3df(0.f, 2.f, 1.f),
                                              core::vector3df(1.f, 2.f, 0.f)));
    // The points all have y = 2. With normal (0, -1, 0), N·p + D = -2 + 2 = 0, so D is 2.
    const core::plane3df p = list.getAttributeAsPlane3d("t");
    EXPECT_EQ(core::vector3df(0.f, -1.f, 0.f), p.Normal);
    EXPECT_FLOAT_EQ(2.f, p.D);

    // A degenerate triangle keeps its zero normal instead of dividing by zero.
    list.setAttribute("t", "1 1 1 1 1 1 1 1 1");
    const core::plane3df flat = list.getAttributeAsPlane3d("t");
    EXPECT_EQ(core::vector3df(0.f, 0.f, 0.f), flat.Normal);
}

TEST(NumberListAttributes, PlainNumberListsConvertBetweenIntegersAndFloats)
{
    // Each list's length is fixed when it is created: three floats and two ints.
    CNumbersAttribute* floats = new CNumbersAttribute("f", 3, true, false);
    CNumbersAttribute* ints = new CNumbersAttribute("i", 2, false, false);
    EXPECT_EQ(EAK_FLOATARRAY, floats->getType());
    EXPECT_STREQ(L"floatlist", floats->getTypeString());
    EXPECT_EQ(EAK_INTARRAY, ints->getType());
    EXPECT_STREQ(L"intlist", ints->getTypeString());

    core::array<f32> values;
    values.push_back(-2.7f);
    values.push_back(3.9f);
    values.push_back(5.f);
    values.push_back(6.f);
    // Four values are given, but only the first three or two are kept.
    floats->setFloatArray(values);
    ints->setFloatArray(values);
    const core::array<s32> truncated = floats->getIntArray();
    ASSERT_EQ(3u, truncated.size());
    // Conversion to integers truncates toward zero: -2.7 gives -2 and 3.9 gives 3.
    EXPECT_EQ(-2, truncated[0]);
    EXPECT_EQ(3, truncated[1]);
    EXPECT_STREQ("-2, 3", ints->getString().c_str());

    core::array<s32> one;
    one.push_back(4);
    // One value into three slots writes 4 and zeroes the other two.
    floats->setIntArray(one);
    EXPECT_STREQ("4.000000, 0.000000, 0.000000", floats->getString().c_str());
    // The int list stays at two entries even after being given four values.
    EXPECT_EQ(2u, ints->getFloatArray().size());
    // Both lists came from new and are released with drop.
    floats->drop();
    ints->drop();
}
} // namespace
