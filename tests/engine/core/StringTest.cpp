/*
 * Exercises the engine's narrow and wide strings: where text is stored, how much capacity each
 * operation leaves, and the results of comparison, search, conversion, number formatting, trimming
 * and editing.
 */
#include "CoreString.h"

#include <gtest/gtest.h>

#include <string>

using irr::c8;
using irr::s32;
using irr::u32;
using irr::core::stringc;
using irr::core::stringw;

namespace
{
// True when c_str lies within the bytes of the string object itself, that is, when the text is
// kept inline rather than on the heap.
template <class S> bool storedInline(const S& s)
{
    const char* p = reinterpret_cast<const char*>(s.c_str());
    const char* self = reinterpret_cast<const char*>(&s);
    return p >= self && p < self + sizeof(S);
}
} // namespace

TEST(String, InlineUpToFourteenCharacters)
{
    struct Case
    {
        u32 length;
        bool inlined;
    };
    // Up to 14 characters fit inline, and 15 or more go to the heap. Either way allocated_size is
    // the length plus one for the terminator, and a copy keeps the same placement.
    const Case cases[] = {{0, true}, {1, true}, {14, true}, {15, false}, {16, false}, {40, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');

        stringc built(text.c_str());
        EXPECT_EQ(built.size(), c.length);
        EXPECT_EQ(built.allocated_size(), c.length + 1);
        EXPECT_EQ(storedInline(built), c.inlined);
        EXPECT_STREQ(built.c_str(), text.c_str());

        stringc copied(built);
        EXPECT_EQ(copied.allocated_size(), c.length + 1);
        EXPECT_EQ(storedInline(copied), c.inlined);
        EXPECT_TRUE(copied == built);

        // The wide string switches to the heap at the same character count as the narrow one.
        stringw wide;
        wide = text.c_str();
        EXPECT_EQ(storedInline(wide), c.inlined);
        EXPECT_EQ(wide.size(), c.length);
    }
}

TEST(String, AssigningNullKeepsTheHeapBufferAndEmptiesIt)
{
    stringc s("a text long enough for the heap");
    const c8* buffer = s.c_str();
    const u32 capacity = s.allocated_size();

    // Assigning null empties the string in place: the heap buffer and its capacity stay, and only
    // the text is cut to the terminator.
    s = static_cast<const c8*>(nullptr);

    EXPECT_EQ(s.c_str(), buffer);
    EXPECT_EQ(s.allocated_size(), capacity);
    EXPECT_EQ(s.size(), 0u);
    EXPECT_STREQ(s.c_str(), "");

    stringc fromNull(static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(fromNull.empty());
    // An empty string still does not compare equal to a null pointer.
    EXPECT_FALSE(fromNull == static_cast<const c8*>(nullptr));
}

TEST(String, AppendGrowsToExactlyTheNeededCapacity)
{
    stringc s("xy");
    s += "abc";
    EXPECT_STREQ(s.c_str(), "xyabc");
    // Growing allocates exactly the length plus one: "xyabc" has 5 characters, so the capacity is
    // 6.
    EXPECT_EQ(s.allocated_size(), 6u);
    EXPECT_EQ(s.size() + 1, 6u);

    const stringc joined = stringc("0123456789") + stringc("abcdefghij");
    EXPECT_STREQ(joined.c_str(), "0123456789abcdefghij");
    // Two 10-character strings joined give 20 characters and a capacity of 21.
    EXPECT_EQ(joined.allocated_size(), 21u);
}

// Appending a string to itself, or a text lying inside its own buffer, while the buffer moves.
TEST(String, AppendFromItsOwnBuffer)
{
    stringc s("abcdefghij");
    // Appending the string to itself grows it from 10 to 20 characters and moves it out of the
    // inline buffer; the expected text shows the source was still read intact.
    s += s;
    EXPECT_STREQ(s.c_str(), "abcdefghijabcdefghij");

    // c_str() + 15 points at "fghij" inside the 20-character text, which must stay readable while
    // those five characters are appended, giving 25.
    s.append(s.c_str() + 15);
    EXPECT_STREQ(s.c_str(), "abcdefghijabcdefghijfghij");

    stringc t("a text that lives on the heap");
    // Assigning from a pointer into the string's own heap text drops the first two characters; the
    // next assignment keeps the last 8, and assigning its own c_str changes nothing.
    t = t.c_str() + 2;
    EXPECT_STREQ(t.c_str(), "text that lives on the heap");
    t = t.c_str() + 19;
    EXPECT_STREQ(t.c_str(), "the heap");
    t = t.c_str();
    EXPECT_STREQ(t.c_str(), "the heap");
}

TEST(String, SubStringBounds)
{
    struct Case
    {
        u32 begin;
        s32 length;
        const c8* expected;
    };
    // Lengths past the end are clipped, so 2 with 100 gives "cdef". A begin at or past the end, or
    // a zero or negative length, gives an empty string.
    const Case cases[] = {{2, 100, "cdef"}, {6, 1, ""},  {0, 0, ""},       {0, -3, ""},
                          {1, 3, "bcd"},    {5, 1, "f"}, {0, 6, "abcdef"}, {100, 2, ""}};
    const stringc s("abcdef");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.begin << "," << c.length);
        const stringc sub = s.subString(c.begin, c.length);
        EXPECT_STREQ(sub.c_str(), c.expected);
        // Every substring's capacity is exactly its size plus one.
        EXPECT_EQ(sub.allocated_size(), sub.size() + 1);
    }
}

TEST(String, LessThan)
{
    struct Case
    {
        const c8* a;
        const c8* b;
        bool less;
    };
    // Comparison goes by character code, and a proper prefix sorts first. "B" sorts before "a"
    // because capital letters have the lower codes.
    const Case cases[] = {{"abc", "abd", true},  {"abc", "abcd", true}, {"b", "abcd", false}, {"abcd", "abc", false},
                          {"abc", "abc", false}, {"", "a", true},       {"a", "", false},     {"B", "a", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " < " << c.b);
        EXPECT_EQ(stringc(c.a) < stringc(c.b), c.less);
        EXPECT_EQ(stringw(c.a) < stringw(c.b), c.less);
    }
    // lower_ignore_case folds case before comparing, so the order of "B" and "a" flips.
    EXPECT_TRUE(stringc("B").lower_ignore_case(stringc("a")) == false);
    EXPECT_TRUE(stringc("a").lower_ignore_case(stringc("B")));
}

TEST(String, WideAndNarrowConversion)
{
    const wchar_t wideText[] = {L'A', static_cast<wchar_t>(0x1E9), static_cast<wchar_t>(0x20AC), 0};
    const stringc narrow(wideText);
    // Narrowing keeps only the low byte of each wide character: 0x1E9 becomes 0xE9 and 0x20AC
    // becomes 0xAC.
    ASSERT_EQ(narrow.size(), 3u);
    EXPECT_EQ(static_cast<unsigned char>(narrow[0]), 'A');
    EXPECT_EQ(static_cast<unsigned char>(narrow[1]), 0xE9);
    EXPECT_EQ(static_cast<unsigned char>(narrow[2]), 0xAC);

    // Bytes above 127 widen to their unsigned value, not to a negative element.
    const stringw wide("z\xE9");
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0], L'z');
    EXPECT_EQ(wide[1], static_cast<wchar_t>(0xE9));

    const stringw fromString(stringc("round trip"));
    EXPECT_TRUE(fromString == L"round trip");
    stringc back;
    back = fromString;
    EXPECT_TRUE(back == "round trip");
}

TEST(String, Numbers)
{
    EXPECT_STREQ(stringc(0u).c_str(), "0");
    EXPECT_STREQ(stringc(4294967295u).c_str(), "4294967295");
    // The lowest s32 is spelled -2147483647 - 1 because 2147483648 does not fit an int; it still
    // prints with its sign.
    EXPECT_STREQ(stringc(static_cast<s32>(-2147483647 - 1)).c_str(), "-2147483648");
    // Floating values print with six decimals, for float and double alike.
    EXPECT_STREQ(stringc(1.5f).c_str(), "1.500000");
    EXPECT_TRUE(stringw(-0.25) == L"-0.250000");

    stringc s("n=");
    s += 42u;
    // A char is appended as one character, while integers and doubles are appended as their
    // decimal text.
    s += ',';
    s += -7;
    s += ',';
    s += 2.5;
    EXPECT_STREQ(s.c_str(), "n=42,-7,2.500000");

    stringw w(L"x");
    w += '=';
    w += 3u;
    EXPECT_TRUE(w == L"x=3");
}

TEST(String, ReallocateKeepsTheTextTerminated)
{
    stringc s("abcdefghijklmnopqrstuvwxyz");
    // Growing to 40 keeps the text and its terminator, and the capacity becomes exactly the
    // requested size.
    s.reallocate(40);
    EXPECT_STREQ(s.c_str(), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(s.allocated_size(), 40u);

    // Shrinking to 3 keeps two characters plus the terminator and brings the text back inline.
    s.reallocate(3);
    EXPECT_EQ(s.allocated_size(), 3u);
    EXPECT_TRUE(storedInline(s));
    EXPECT_STREQ(s.c_str(), "ab");
    EXPECT_EQ(s.size(), 2u);

    // A capacity of 0 leaves an empty, terminated string that appending can grow again.
    s.reallocate(0);
    EXPECT_STREQ(s.c_str(), "");
    s += "again";
    EXPECT_STREQ(s.c_str(), "again");
}

TEST(String, CaseFolding)
{
    // \xC9 is a byte above 127; folding changes only the ASCII letters, so that byte, the digits
    // and the punctuation stay as they are.
    stringc s("MiXeD 123 [@] \xC9");
    s.make_lower();
    EXPECT_STREQ(s.c_str(), "mixed 123 [@] \xC9");
    s.make_upper();
    EXPECT_STREQ(s.c_str(), "MIXED 123 [@] \xC9");

    EXPECT_TRUE(stringc("Texture.PNG").equals_ignore_case(stringc("texture.png")));
    EXPECT_FALSE(stringc("texture.png").equals_ignore_case(stringc("texture.pn")));
    // Only A to Z fold: "@" and "`" differ from each other although they are 32 apart from letters.
    EXPECT_FALSE(stringc("@").equals_ignore_case(stringc("`")));
}

TEST(String, Searching)
{
    const stringc path("media/fish/bass.bdae");
    // In "media/fish/bass.bdae" the slashes are at 5 and 10 and the point at 15. A start index
    // searches forwards from it in findNext and backwards from it in findLast.
    EXPECT_EQ(path.findFirst('/'), 5);
    EXPECT_EQ(path.findNext('/', 6), 10);
    EXPECT_EQ(path.findLast('/'), 10);
    EXPECT_EQ(path.findLast('/', 9), 5);
    EXPECT_EQ(path.findFirst('#'), -1);
    EXPECT_EQ(path.findLast('#'), -1);
    EXPECT_EQ(path.find(".bdae"), 15);
    // "fish" starts at 6, before the start index 7, so it is not found.
    EXPECT_EQ(path.find("fish", 7), -1);
    EXPECT_EQ(path.findFirstChar("./", 2), 5);
    EXPECT_EQ(path.findLastChar("./", 2), 15);
    EXPECT_EQ(stringc().findLast('a'), -1);
    // equalsn compares only the given count: the first 6 characters, "media/", match, but the 7th
    // does not.
    EXPECT_TRUE(path.equalsn("media/x", 6));
    EXPECT_FALSE(path.equalsn("media/x", 7));
}

TEST(String, TrimEraseReplace)
{
    struct Case
    {
        const c8* in;
        const c8* out;
    };
    // trim removes spaces, tabs, carriage returns and line feeds at both ends; text made only of
    // those becomes empty.
    const Case cases[] = {{"  a b \t\r\n", "a b"}, {"\t \n", ""}, {"", ""}, {"x", "x"}, {"  x", "x"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in);
        stringc s(c.in);
        EXPECT_STREQ(s.trim().c_str(), c.out);
    }

    stringc s("a\\b\\c");
    s.replace('\\', '/');
    EXPECT_STREQ(s.c_str(), "a/b/c");
    // erase removes the single character at the index: index 1 of "a/b/c" gives "ab/c", then index
    // 3 drops the last character.
    s.erase(1);
    EXPECT_STREQ(s.c_str(), "ab/c");
    s.erase(3);
    EXPECT_STREQ(s.c_str(), "ab/");
}

TEST(String, Equality)
{
    EXPECT_TRUE(stringc("abc") == "abc");
    // Equality needs equal lengths, so a shorter or longer text with the same start is unequal
    // either way.
    EXPECT_FALSE(stringc("abc") == "abcd");
    EXPECT_FALSE(stringc("abcd") == "abc");
    EXPECT_TRUE(stringc("abc") != stringc("abd"));
    EXPECT_TRUE(stringc("") == stringc());
}
