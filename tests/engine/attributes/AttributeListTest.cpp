// The attribute list: lookup by name and index, add and set, removal, defaults for missing names.
#include "io/CAttributes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cwchar>

using namespace irr;
using namespace irr::io;

namespace
{
TEST(AttributeList, AddingNeverReplacesAndNamesFindTheFirst)
{
    CAttributes list;
    list.addFloat("Speed", 1.f);
    list.addFloat("Speed", 2.f);
    // Setting by name changes only the first attribute with that name, so the second keeps 2.
    list.setAttribute("Speed", 3.f);
    ASSERT_EQ(2u, list.getAttributeCount());
    EXPECT_FLOAT_EQ(3.f, list.getAttributeAsFloat(0));
    EXPECT_FLOAT_EQ(2.f, list.getAttributeAsFloat(1));
    // findAttribute returns the index of the first match.
    EXPECT_EQ(0, list.findAttribute("Speed"));

    // Case-sensitive, no trimming; a null name matches nothing, not even the empty name.
    list.addInt("Id", 3);
    // Added with a null name, this attribute sits at index 3 under the empty name, and only ""
    // finds it.
    list.addInt(nullptr, 4);
    EXPECT_FALSE(list.existsAttribute("id"));
    EXPECT_FALSE(list.existsAttribute("Id "));
    EXPECT_EQ(2, list.findAttribute("Id"));
    EXPECT_STREQ("", list.getAttributeName(3));
    EXPECT_FALSE(list.existsAttribute(nullptr));
    EXPECT_EQ(-1, list.findAttribute(nullptr));
    EXPECT_EQ(3, list.findAttribute(""));
}

TEST(AttributeList, SettingAMissingNameAppendsTheMatchingKind)
{
    CAttributes list;
    // Each set on an unknown name appends an attribute whose kind follows the value's type: int,
    // color, vector and quaternion.
    list.setAttribute("Missing", 5);
    list.setAttribute("Colour", video::SColor(1, 2, 3, 4));
    list.setAttribute("Where", core::vector3df(1.f, 2.f, 3.f));
    list.setAttribute("Turn", core::quaternion());
    ASSERT_EQ(4u, list.getAttributeCount());
    EXPECT_EQ(EAK_INT, list.getAttributeType("Missing"));
    EXPECT_EQ(5, list.getAttributeAsInt("Missing"));
    EXPECT_EQ(EAK_COLOR, list.getAttributeType(1));
    EXPECT_EQ(EAK_VECTOR3D, list.getAttributeType(2));
    EXPECT_EQ(EAK_QUATERNION, list.getAttributeType(3));

    // A found attribute keeps its kind and converts the value.
    list.setAttribute("Missing", 7.9f);
    EXPECT_EQ(EAK_INT, list.getAttributeType(0));
    // 7.9 becomes 7, the float truncated into the int attribute.
    EXPECT_EQ(7, list.getAttributeAsInt(0));
}

TEST(AttributeList, ANullStringByNameRemovesButByIndexEmpties)
{
    CAttributes list;
    list.addInt("a", 1);
    list.addString("Text", "hello");
    list.addInt("c", 3);
    // A null narrow string set by name removes the attribute, so "c" moves up to index 1.
    list.setAttribute("Text", static_cast<const c8*>(nullptr));
    ASSERT_EQ(2u, list.getAttributeCount());
    EXPECT_STREQ("c", list.getAttributeName(1));

    // On a name that no longer exists, a null wide string neither removes nor appends, and the
    // count stays 2.
    list.setAttribute("Text", static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(2u, list.getAttributeCount());

    list.addString("Wide", L"w");
    // A null wide string removes an existing attribute too, bringing the count back to 2.
    list.setAttribute("Wide", static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(2u, list.getAttributeCount());

    list.addString("Kept", "x");
    // By index, a null string empties the value and keeps the attribute; index 2 is "Kept".
    list.setAttribute(2, static_cast<const c8*>(nullptr));
    ASSERT_EQ(3u, list.getAttributeCount());
    EXPECT_STREQ("", list.getAttributeAsString(2).c_str());
}

TEST(AttributeList, InvalidIndexesReadDefaultsAndSetNothing)
{
    CAttributes list;
    list.addInt("a", 1);
    const s32 count = static_cast<s32>(list.getAttributeCount());
    // An index equal to the count is out of range and reads the unknown kind.
    EXPECT_EQ(EAK_UNKNOWN, list.getAttributeType(count));
    EXPECT_STREQ(L"unknown", list.getAttributeTypeString(count));
    EXPECT_STREQ(L"unknown", list.getAttributeTypeString("nothing"));
    // Names outside the range read as null, not as the empty string.
    EXPECT_EQ(nullptr, list.getAttributeName(-1));
    EXPECT_EQ(nullptr, list.getAttributeName(count));

    // Out-of-range sets neither append nor touch the existing attribute.
    list.setAttribute(count, 9);
    list.setAttribute(-1, "x");
    EXPECT_EQ(1u, list.getAttributeCount());
    EXPECT_EQ(1, list.getAttributeAsInt(0));
}

TEST(AttributeList, MissingAttributesGiveFixedNeutralValues)
{
    CAttributes list;
    const char* name = "Missing";
    EXPECT_EQ(0, list.getAttributeAsInt(name));
    EXPECT_EQ(0.f, list.getAttributeAsFloat(name));
    EXPECT_FALSE(list.getAttributeAsBool(name));
    EXPECT_STREQ("", list.getAttributeAsString(name).c_str());
    EXPECT_STREQ(L"", list.getAttributeAsStringW(name).c_str());
    EXPECT_EQ(0u, list.getAttributeAsArray(name).size());
    EXPECT_EQ(nullptr, list.getAttributeAsEnumeration(name));
    const c8* const literals[] = {"a", nullptr};
    EXPECT_EQ(-1, list.getAttributeAsEnumeration(name, literals));
    // A missing color is fully transparent black, while a missing colorf keeps alpha 1.
    EXPECT_EQ(video::SColor(0, 0, 0, 0), list.getAttributeAsColor(name));
    EXPECT_EQ(video::SColorf(0.f, 0.f, 0.f, 1.f), list.getAttributeAsColorf(name));
    EXPECT_EQ(core::vector3df(0.f, 0.f, 0.f), list.getAttributeAsVector3d(name));
    EXPECT_EQ(core::position2di(0, 0), list.getAttributeAsPosition2d(name));
    EXPECT_EQ(core::rect<s32>(0, 0, 0, 0), list.getAttributeAsRect(name));
    EXPECT_TRUE(list.getAttributeAsMatrix(name).isIdentity());
    // A missing quaternion is (0, 1, 0, 0), not the identity that an attribute without a
    // quaternion form gives.
    EXPECT_EQ(core::quaternion(0.f, 1.f, 0.f, 0.f), list.getAttributeAsQuaternion(name));
    EXPECT_EQ(core::aabbox3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f), list.getAttributeAsBox3d(name));
    const core::plane3df plane = list.getAttributeAsPlane3d(name);
    EXPECT_EQ(core::vector3df(0.f, 1.f, 0.f), plane.Normal);
    // The plane's distance is negative zero, so the sign bit is checked separately from equality.
    EXPECT_TRUE(plane.D == 0.f && std::signbit(plane.D));
    EXPECT_EQ(core::line2df(0.f, 0.f, 0.f, 0.f), list.getAttributeAsLine2d(name));
    EXPECT_EQ(core::line3df(0.f, 0.f, 0.f, 0.f, 0.f, 0.f), list.getAttributeAsLine3d(name));
    const core::triangle3df t = list.getAttributeAsTriangle3d(name);
    EXPECT_EQ(core::vector3df(0.f, 0.f, 0.f), t.pointB);
    EXPECT_EQ(nullptr, list.getAttributeAsTexture(name));
    EXPECT_EQ(nullptr, list.getAttributeAsUserPointer(name));

    core::array<core::stringc> out;
    out.push_back(core::stringc("kept"));
    // The output array is left as it was, not cleared, when the name is missing.
    list.getAttributeEnumerationLiteralsOfEnumeration(name, out);
    EXPECT_EQ(1u, out.size());
}

TEST(AttributeList, EnumerationsByListAndByInteger)
{
    const c8* const literals[] = {"solid", "glass", "water", nullptr};
    CAttributes list;
    list.addInt("Mode", 1);
    // An int attribute is not an enumeration, so matching it against literals gives -1 although
    // its value is 1.
    EXPECT_EQ(-1, list.getAttributeAsEnumeration("Mode", literals));

    list.addEnum("Kind", 7, literals);
    // An index beyond the three literals gives empty text and no match against them.
    EXPECT_STREQ("", list.getAttributeAsEnumeration("Kind"));
    EXPECT_EQ(-1, list.getAttributeAsEnumeration("Kind", literals));
    list.addEnum("Other", 2, literals);
    EXPECT_STREQ("water", list.getAttributeAsEnumeration("Other"));
    EXPECT_EQ(2, list.getAttributeAsEnumeration(2, literals));
    // Without a literal list there is nothing to match, so the answer is -1.
    EXPECT_EQ(-1, list.getAttributeAsEnumeration(2, nullptr));

    // Literals of a non-enumeration are not copied.
    core::array<core::stringc> out;
    list.getAttributeEnumerationLiteralsOfEnumeration("Mode", out);
    EXPECT_EQ(0u, out.size());
    list.getAttributeEnumerationLiteralsOfEnumeration("Other", out);
    // All three stored literals are copied.
    EXPECT_EQ(3u, out.size());

    // Setting a missing name creates an enumeration.
    list.setAttribute("New", "glass", literals);
    EXPECT_EQ(EAK_ENUM, list.getAttributeType("New"));
    // The new enumeration's int value is the literal's index, 1 for "glass".
    EXPECT_EQ(1, list.getAttributeAsInt("New"));
}

TEST(AttributeList, ClearEmptiesAndStartsAgainAtZero)
{
    CAttributes list;
    list.addInt("a", 1);
    list.addInt("b", 2);
    list.addInt("c", 3);
    list.clear();
    EXPECT_EQ(0u, list.getAttributeCount());
    list.addBool("d", true);
    // After clear, the next attribute added is found at index 0.
    EXPECT_STREQ("d", list.getAttributeName(0));
}

TEST(AttributeList, StringsCopiedIntoABufferNeverPassItsEnd)
{
    CAttributes list;
    list.addString("name", "lighthouse");
    list.addString("wide", L"lighthouse");

    struct Case
    {
        const char* attribute;
        u32 room;
        const char* expected;
    };
    // Room counts the terminator, so 11 fits the ten characters of "lighthouse", 10 keeps nine of
    // them, and 1 gives the empty string. A missing name writes the empty string.
    const Case cases[] = {
        {"name", 64, "lighthouse"}, {"name", 11, "lighthouse"}, {"name", 10, "lighthous"}, {"name", 1, ""},
        {"missing", 8, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.attribute << " in " << c.room);
        char buffer[80];
        std::memset(buffer, '#', sizeof(buffer));
        list.getAttributeAsString(c.attribute, buffer, c.room);
        EXPECT_STREQ(c.expected, buffer);
        // The character just past the room must still be '#', proving nothing was written beyond
        // it.
        EXPECT_EQ('#', buffer[c.room]);

        wchar_t wide[80];
        std::wmemset(wide, L'#', 80);
        // The wide check uses the wide attribute holding the same text, or the same missing name.
        const char* wideName = std::strcmp(c.attribute, "name") == 0 ? "wide" : c.attribute;
        list.getAttributeAsStringW(wideName, wide, c.room);
        EXPECT_EQ(core::stringw(c.expected), core::stringw(wide));
        EXPECT_EQ(L'#', wide[c.room]);
    }

    // No room: nothing is written at all.
    char untouched = '#';
    list.getAttributeAsString("name", &untouched, 0);
    EXPECT_EQ('#', untouched);
}
} // namespace
