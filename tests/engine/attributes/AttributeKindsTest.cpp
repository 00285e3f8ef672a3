// Conversions of the scalar, string, binary, enumeration, texture and user-pointer attribute kinds.
#include "IVideoDriver.h"
#include "ITexture.h"
#include "io/CAttributes.h"
#include "io/CPointerAttributes.h"
#include "support/StubTexture.h"
#include "video/CNullDriver.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

using namespace irr;
using namespace irr::io;

namespace
{
// One attribute kind and value, with what every scalar getter should return for it; add builds the
// attribute under the name "v".
struct ScalarCase
{
    const char* label;
    std::function<void(IAttributes&)> add;
    E_ATTRIBUTE_KIND kind;
    s32 asInt;
    f32 asFloat;
    bool asBool;
    // Expected wide text from getAttributeAsStringW; floats print with six fraction digits, as in
    // "2.500000".
    const wchar_t* asText;
};

TEST(AttributeKinds, ScalarKindsConvertToEveryScalarForm)
{
    // Floats become ints by truncating toward zero (2.5 to 2, -2.5 to -2, -0.25 to 0), and any
    // nonzero float reads true. Strings take their number from the leading characters, so "12abc"
    // gives 12, and "-3.5e1" gives -3 as an int but -35 as a float. A string reads true for "true"
    // in any letter case, unlike a bool attribute set from text.
    const ScalarCase cases[] = {
        {"int -15", [](IAttributes& a) { a.addInt("v", -15); }, EAK_INT, -15, -15.f, true, L"-15"},
        {"int 0", [](IAttributes& a) { a.addInt("v", 0); }, EAK_INT, 0, 0.f, false, L"0"},
        {"float 2.5", [](IAttributes& a) { a.addFloat("v", 2.5f); }, EAK_FLOAT, 2, 2.5f, true, L"2.500000"},
        {"float -2.5", [](IAttributes& a) { a.addFloat("v", -2.5f); }, EAK_FLOAT, -2, -2.5f, true, L"-2.500000"},
        {"float -0.25", [](IAttributes& a) { a.addFloat("v", -0.25f); }, EAK_FLOAT, 0, -0.25f, true, L"-0.250000"},
        {"bool true", [](IAttributes& a) { a.addBool("v", true); }, EAK_BOOL, 1, 1.f, true, L"true"},
        {"bool false", [](IAttributes& a) { a.addBool("v", false); }, EAK_BOOL, 0, 0.f, false, L"false"},
        {"string 12abc", [](IAttributes& a) { a.addString("v", "12abc"); }, EAK_STRING, 12, 12.f, false, L"12abc"},
        {"string TRUE", [](IAttributes& a) { a.addString("v", "TRUE"); }, EAK_STRING, 0, 0.f, true, L"TRUE"},
        {"wide string True", [](IAttributes& a) { a.addString("v", L"True"); }, EAK_STRING, 0, 0.f, true, L"True"},
        {"string -3.5e1", [](IAttributes& a) { a.addString("v", "-3.5e1"); }, EAK_STRING, -3, -35.f, false, L"-3.5e1"},
    };
    // Each case gets a fresh list, so the name "v" can never find an attribute left over from an
    // earlier case.
    for (const ScalarCase& c : cases)
    {
        // Labels any failure with the case, since every case runs through the same loop body.
        SCOPED_TRACE(c.label);
        CAttributes list;
        c.add(list);
        EXPECT_EQ(c.kind, list.getAttributeType("v"));
        EXPECT_EQ(c.asInt, list.getAttributeAsInt("v"));
        EXPECT_FLOAT_EQ(c.asFloat, list.getAttributeAsFloat("v"));
        EXPECT_EQ(c.asBool, list.getAttributeAsBool("v"));
        EXPECT_STREQ(c.asText, list.getAttributeAsStringW("v").c_str());
    }
}

// Text set on an attribute that already exists with the given kind. The kind must not change, and
// the text is parsed as that kind reads numbers.
struct TextCase
{
    const char* text;
    E_ATTRIBUTE_KIND kind;
    f32 expected; // getAttributeAsFloat after setting the text
};

TEST(AttributeKinds, TextIsReadAsEachKindDescribes)
{
    // Ints accept leading spaces and a sign, stop at the first non-digit, and give 0 when there
    // are no digits. Floats accept only a lower-case exponent and no leading plus, so "1.5E2"
    // stops at 1.5.
    const TextCase cases[] =
        {
            {"true", EAK_BOOL, 1.f},    {"TRUE", EAK_BOOL, 0.f}, // only the exact text counts for a bool
            {"True", EAK_BOOL, 0.f},    {"12abc", EAK_INT, 12.f},     {"  -7", EAK_INT, -7.f},
            {"+8", EAK_INT, 8.f},       {"abc", EAK_INT, 0.f},        {"1.5e2", EAK_FLOAT, 150.f},
            {"1.5E2", EAK_FLOAT, 1.5f}, // upper-case E is not an exponent
            {"1e3", EAK_FLOAT, 1000.f}, {"2.5e-1", EAK_FLOAT, 0.25f}, {"-0.25", EAK_FLOAT, -0.25f},
            {".5", EAK_FLOAT, 0.5f},    {"+5", EAK_FLOAT, 0.f}, // "+" is not read
            {"abc", EAK_FLOAT, 0.f},
        };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        CAttributes list;
        // Seeds each kind with true, 99 or 99.0, which differ from the expected result in every
        // case except the exact "true". Text that left the value untouched would therefore fail.
        if (c.kind == EAK_BOOL)
            list.addBool("v", true);
        else if (c.kind == EAK_INT)
            list.addInt("v", 99);
        else
            list.addFloat("v", 99.f);
        // Setting text on an existing name converts the text into that attribute's kind rather
        // than replacing the attribute.
        list.setAttribute("v", c.text);
        EXPECT_EQ(c.kind, list.getAttributeType("v"));
        EXPECT_FLOAT_EQ(c.expected, list.getAttributeAsFloat("v"));
    }
}

TEST(AttributeKinds, OutOfRangeNumbersSaturateInsteadOfOverflowing)
{
    CAttributes list;
    list.addInt("i", 0);
    // Eleven digits exceed the int range, and the read saturates at INT_MAX instead of wrapping.
    list.setAttribute("i", "99999999999");
    EXPECT_EQ(INT_MAX, list.getAttributeAsInt("i"));
    // A float too large for an int clamps the same way when read as an int.
    list.setAttribute("i", 3.0e10f);
    EXPECT_EQ(INT_MAX, list.getAttributeAsInt("i"));

    list.addFloat("f", -5.0e20f);
    // A negative float beyond the int range clamps to INT_MIN.
    EXPECT_EQ(INT_MIN, list.getAttributeAsInt("f"));
    // Many fraction digits and a huge exponent read without wrapping.
    list.setAttribute("f", "0.12345678901234567890");
    // Digits past float precision are consumed without harm; the result lands within 1e-6 of
    // 0.1234567.
    EXPECT_NEAR(0.1234567f, list.getAttributeAsFloat("f"), 1e-6f);
    list.setAttribute("f", "1e99999999999");
    // An exponent far past the float range gives infinity, not a wrapped or zero value.
    EXPECT_TRUE(std::isinf(list.getAttributeAsFloat("f")));
}

TEST(AttributeKinds, StringWidthsConvertByLowByteAndSignedByte)
{
    CAttributes list;
    list.addString("wide", L"\x141\x42");
    // A wide string read narrow keeps each character's low byte, so 0x141 becomes 0x41, 'A'.
    EXPECT_STREQ("AB", list.getAttributeAsString("wide").c_str());

    list.addString("narrow", "\xE9x");
    const core::stringw wide = list.getAttributeAsStringW("narrow");
    ASSERT_EQ(2u, wide.size());
    // A narrow string read wide widens each char as a signed byte. 0xE9 becomes -23 cast to
    // wchar_t, not 0xE9.
    EXPECT_EQ(static_cast<wchar_t>(static_cast<s8>(0xE9)), wide[0]);

    // A string keeps its width: a narrow one set from wide text narrows it.
    list.setAttribute("narrow", L"\x163");
    // The narrow attribute keeps the low byte of 0x163, 'c', and widens it back on read.
    EXPECT_STREQ(L"c", list.getAttributeAsStringW("narrow").c_str());
    // Numbers set on a string attribute become text, and floats are written with six fraction
    // digits.
    list.setAttribute("narrow", 7);
    EXPECT_STREQ("7", list.getAttributeAsString("narrow").c_str());
    list.setAttribute("narrow", 0.5f);
    EXPECT_STREQ("0.500000", list.getAttributeAsString("narrow").c_str());
}

TEST(AttributeKinds, BinaryIsHexadecimalTextDecodedWithinTheBuffer)
{
    CAttributes list;
    u8 bytes[] = {0x00, 0xFF};
    list.addBinary("b", bytes, 2);
    EXPECT_EQ(EAK_BINARY, list.getAttributeType("b"));
    // Binary data is held as lower-case hex text, two digits per byte.
    EXPECT_STREQ("00ff", list.getAttributeAsString("b").c_str());

    u8 out[6] = {9, 9, 9, 9, 9, 9};
    // Room 4 is larger than the two stored bytes. The bytes are copied, the rest of the room is
    // zeroed, and bytes past the room keep their 9s.
    list.getAttributeAsBinaryData("b", out, 4);
    const u8 expected[6] = {0x00, 0xFF, 0, 0, 9, 9};
    EXPECT_EQ(0, std::memcmp(expected, out, 6));

    struct Case
    {
        const char* text;
        s32 room;
        u8 expected[4];
    };
    const Case cases[] = {
        {"00FF", 4, {0x00, 0x00, 0, 0}},         // upper-case digits count 0
        {"abc", 4, {0xab, 0xc0, 0, 0}},          // a lone last digit takes 0 for its pair
        {"aabbccddeeff", 2, {0xaa, 0xbb, 9, 9}}, // never more than the room given
        {"", 2, {0, 0, 9, 9}},
    };
    // Every case reuses the same attribute and a buffer of 9s, so 9s surviving past the room show
    // that writing stopped at the size given.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        list.setAttribute("b", c.text);
        u8 buffer[4] = {9, 9, 9, 9};
        list.getAttributeAsBinaryData("b", buffer, c.room);
        EXPECT_EQ(0, std::memcmp(c.expected, buffer, 4));
    }

    // A missing attribute leaves the buffer alone.
    u8 untouched[2] = {7, 7};
    list.getAttributeAsBinaryData("missing", untouched, 2);
    EXPECT_EQ(7, untouched[0]);
}

TEST(AttributeKinds, EnumerationMatchesItsLiteralsIgnoringCaseButTheListComparesExactly)
{
    // The null entry ends the literal list.
    const c8* const literals[] = {"solid", "transparent", nullptr};
    CAttributes list;
    list.addEnum("mode", "Transparent", literals);
    // The text is stored as given, "Transparent". Reading it as an int finds its index among the
    // literals ignoring case, 1, and any nonzero index reads true.
    EXPECT_EQ(1, list.getAttributeAsInt("mode"));
    EXPECT_TRUE(list.getAttributeAsBool("mode"));
    // Matching against a passed list compares exactly, so "Transparent" misses "transparent" and
    // the answer is -1.
    EXPECT_EQ(-1, list.getAttributeAsEnumeration("mode", literals));
    EXPECT_STREQ("Transparent", list.getAttributeAsEnumeration("mode"));

    list.setAttribute("mode", "glass");
    // A value matching no stored literal gives index -1.
    EXPECT_EQ(-1, list.getAttributeAsInt("mode"));
    EXPECT_TRUE(list.getAttributeAsBool("mode")); // −1 is not 0

    list.setAttribute("mode", 0);
    // An integer picks the literal at that index, so the stored text becomes "solid".
    EXPECT_STREQ("solid", list.getAttributeAsEnumeration("mode"));
    EXPECT_EQ(0, list.getAttributeAsEnumeration("mode", literals));
    EXPECT_FALSE(list.getAttributeAsBool("mode"));
    list.setAttribute("mode", 2);
    // Index 2 is past the two literals, so the stored text becomes empty.
    EXPECT_STREQ("", list.getAttributeAsEnumeration("mode"));

    core::array<core::stringc> stored;
    // The stored literals are copied out in their stored order.
    list.getAttributeEnumerationLiteralsOfEnumeration("mode", stored);
    ASSERT_EQ(2u, stored.size());
    EXPECT_STREQ("transparent", stored[1].c_str());

    // A new literal list replaces the stored one; none keeps it.
    const c8* const others[] = {"a", nullptr};
    list.setAttribute("mode", "a", others);
    list.getAttributeEnumerationLiteralsOfEnumeration("mode", stored);
    EXPECT_EQ(1u, stored.size());
    list.setAttribute("mode", "b", nullptr);
    // Index 0 reaches the same attribute by position. Passing no list kept the one-entry list from
    // "a", while the value "b" is stored even though it is not among those literals.
    list.getAttributeEnumerationLiteralsOfEnumeration(0, stored);
    EXPECT_EQ(1u, stored.size());
    EXPECT_STREQ("b", list.getAttributeAsEnumeration(0));
}

TEST(AttributeKinds, UserPointerIsKeptButNeverShownAsText)
{
    int target = 0;
    CAttributes list;
    list.addUserPointer("p", &target);
    // The pointer comes back unchanged, reads true when non-null, has no text form, and as an int
    // gives its address cast to s32.
    EXPECT_EQ(&target, list.getAttributeAsUserPointer("p"));
    EXPECT_TRUE(list.getAttributeAsBool("p"));
    EXPECT_STREQ(L"", list.getAttributeAsStringW("p").c_str());
    EXPECT_EQ(static_cast<s32>(reinterpret_cast<uintptr_t>(&target)), list.getAttributeAsInt("p"));

    // Pointer text is read as hexadecimal with or without the 0x prefix, so "1234" also gives
    // 0x1234.
    list.setAttribute("p", "0x1234");
    EXPECT_EQ(reinterpret_cast<void*>(0x1234), list.getAttributeAsUserPointer("p"));
    list.setAttribute("p", "1234");
    EXPECT_EQ(reinterpret_cast<void*>(0x1234), list.getAttributeAsUserPointer("p"));
    list.setAttribute("p", static_cast<void*>(nullptr));
    EXPECT_FALSE(list.getAttributeAsBool("p"));
}

TEST(AttributeKinds, PointerTextFormsStayInsideTheCallersBuffer)
{
    CUserPointerAttribute* pointer = new CUserPointerAttribute("p", reinterpret_cast<void*>(0xabc123), false);
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    pointer->getString(buffer, 6);
    // Room 6 holds five characters plus the terminator, so the buffer gets "0xabc"; the byte just
    // past the room stays 'x'.
    EXPECT_STREQ("0xabc", buffer);
    EXPECT_EQ('x', buffer[6]);
    pointer->getString(buffer, sizeof(buffer));
    // Room 8 gives seven characters plus the terminator, one short of the full "0xabc123".
    EXPECT_STREQ("0xabc12", buffer);
    pointer->drop();
}

TEST(AttributeKinds, UnofferedRepresentationsGiveTheBaseResults)
{
    CAttributes list;
    list.addInt("i", 5);
    // An int offers none of these forms, so each getter returns a fixed base result, such as the
    // identity quaternion and a unit box around the origin. These differ from what a missing name
    // gives.
    EXPECT_EQ(core::quaternion(0.f, 0.f, 0.f, 1.f), list.getAttributeAsQuaternion("i"));
    EXPECT_EQ(core::aabbox3df(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f), list.getAttributeAsBox3d("i"));
    EXPECT_EQ(core::line2df(0.f, 0.f, 1.f, 1.f), list.getAttributeAsLine2d("i"));
    EXPECT_EQ(core::line3df(0.f, 0.f, 0.f, 1.f, 1.f, 1.f), list.getAttributeAsLine3d("i"));
    EXPECT_EQ(video::SColor(255, 255, 255, 255), list.getAttributeAsColor("i"));
    EXPECT_EQ(video::SColorf(1.f, 1.f, 1.f, 1.f), list.getAttributeAsColorf("i"));
    EXPECT_TRUE(list.getAttributeAsMatrix("i").isIdentity());
    EXPECT_EQ(core::vector3df(0.f, 0.f, 0.f), list.getAttributeAsVector3d("i"));
    EXPECT_EQ(nullptr, list.getAttributeAsEnumeration("i"));
    EXPECT_EQ(0u, list.getAttributeAsArray("i").size());

    // Setting through a representation the kind does not offer changes nothing.
    list.setAttribute("i", core::vector3df(7.f, 7.f, 7.f));
    list.setAttribute("i", video::SColor(1, 2, 3, 4));
    // The int keeps its value 5 and its kind after both sets.
    EXPECT_EQ(5, list.getAttributeAsInt("i"));
    EXPECT_EQ(EAK_INT, list.getAttributeType("i"));
}

TEST(AttributeKinds, StringArrayOffersOnlyItsArray)
{
    core::array<core::stringw> strings;
    strings.push_back(core::stringw(L"one"));
    strings.push_back(core::stringw(L"two"));
    CAttributes list;
    list.addArray("a", strings);
    EXPECT_EQ(strings, list.getAttributeAsArray("a"));
    // An array attribute answers only as an array: it reads as 0 and as empty text.
    EXPECT_EQ(0, list.getAttributeAsInt("a"));
    EXPECT_STREQ(L"", list.getAttributeAsStringW("a").c_str());

    strings.push_back(core::stringw(L"three"));
    // Setting a new array on the existing name replaces its contents, which index 0 then finds by
    // position.
    list.setAttribute("a", strings);
    EXPECT_EQ(3u, list.getAttributeAsArray(0).size());
}

// A null driver that knows one texture file, "rock.png".
class OneTextureDriver : public video::CNullDriver
{
public:
    // The driver owns the stub texture, creating it here and dropping it in the destructor.
    OneTextureDriver()
        : CNullDriver(nullptr, core::dimension2d<s32>(64, 64)), m_texture(new test_support::StubTexture("rock.png"))
    {
    }
    ~OneTextureDriver() override { m_texture->drop(); }

    video::ITexture* getTexture(const c8* filename) override
    {
        // Only the exact name "rock.png" resolves; null or any other name gives no texture.
        return filename && std::strcmp(filename, "rock.png") == 0 ? m_texture : nullptr;
    }

    video::ITexture* m_texture;
};

class TextureAttributeTest : public ::testing::Test
{
protected:
    void TearDown() override { m_driver->drop(); }

    // A fresh driver for each test, whose reference TearDown drops.
    OneTextureDriver* m_driver = new OneTextureDriver();
    // Borrowed from the driver, with no reference of the fixture's own.
    video::ITexture* m_texture = m_driver->m_texture;
};

TEST_F(TextureAttributeTest, NamesResolveThroughTheListsDriver)
{
    // The list keeps the driver it resolves texture names through.
    CAttributes* list = new CAttributes(m_driver);
    list->addTexture("t", nullptr);
    EXPECT_FALSE(list->getAttributeAsBool("t"));

    // Text set on a texture attribute is looked up through the driver, and the attribute's text
    // form is the texture's name.
    list->setAttribute("t", "rock.png");
    EXPECT_EQ(m_texture, list->getAttributeAsTexture("t"));
    EXPECT_TRUE(list->getAttributeAsBool("t"));
    EXPECT_STREQ(L"rock.png", list->getAttributeAsStringW("t").c_str());

    // Empty text clears the texture.
    list->setAttribute("t", "");
    EXPECT_EQ(nullptr, list->getAttributeAsTexture("t"));
    list->setAttribute("t", m_texture);
    list->setAttribute("t", "unknown.png");
    // An unknown name also clears a texture that was set, because the driver returns null for it.
    EXPECT_EQ(nullptr, list->getAttributeAsTexture("t"));
    list->drop();
}

TEST_F(TextureAttributeTest, WithoutADriverTextIsIgnored)
{
    // With no driver, text cannot be resolved, so neither empty text nor a known name changes the
    // held texture.
    CAttributes list(nullptr);
    list.addTexture("t", m_texture);
    list.setAttribute("t", "");
    EXPECT_EQ(m_texture, list.getAttributeAsTexture("t"));
    list.setAttribute("t", "rock.png");
    EXPECT_EQ(m_texture, list.getAttributeAsTexture("t"));
}

TEST_F(TextureAttributeTest, TheListAndItsTextureAttributesHoldReferences)
{
    // Counts are checked relative to their starting values, since the fixture and the driver
    // already hold references.
    const s32 driverRefs = m_driver->getReferenceCount();
    const s32 textureRefs = m_texture->getReferenceCount();
    CAttributes* list = new CAttributes(m_driver);
    list->addTexture("t", m_texture);
    // Creating the list and adding the texture attribute together add two driver references, and
    // the texture gains one from its attribute.
    EXPECT_EQ(driverRefs + 2, m_driver->getReferenceCount());
    EXPECT_EQ(textureRefs + 1, m_texture->getReferenceCount());

    // Setting the held texture again keeps exactly one reference.
    list->setAttribute("t", m_texture);
    EXPECT_EQ(textureRefs + 1, m_texture->getReferenceCount());

    list->drop();
    // Dropping the list returns every reference that it and its attributes took.
    EXPECT_EQ(driverRefs, m_driver->getReferenceCount());
    EXPECT_EQ(textureRefs, m_texture->getReferenceCount());
}
} // namespace
