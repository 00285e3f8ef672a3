/*
 * Exercises the global-namespace helpers and their kivra-namespace counterparts side by side. It
 * fixes their outputs for the six-bit request encoder, the field parsers, the string and number
 * wrappers, the per-kit file-handle tables, the millisecond clock and the debug printer. Owned
 * frees the new[] buffers that the encoders return, so each case cleans up on scope exit.
 */
#include "QVApi.h"
#include "VantorKit.h"
#include "host/Clock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Takes a new[]-allocated string and releases it with delete[].
struct Owned
{
    explicit Owned(char* text) : p(text) {}
    ~Owned() { delete[] p; }
    char* p;
};

TEST(RequestEncoder, EncodesSixBitGroupsInBothKits)
{
    struct Case
    {
        const char* text;
        const char* client;
        const char* leaderboard;
    };
    // The two encoders differ only when the length is a nonzero multiple of three, where the
    // global one adds one trailing character: "abc" gives four characters in one and five in the
    // other.
    const Case cases[] = {
        {"", "", ""},
        {"a", "Hb", "Hb"},
        {"ab", "Hjg", "Hjg"},
        {"abc", "Hj2y", "Hj2ya"},
        {"abca", "Hj2yHb", "Hj2yHb"},
        {"abcabc", "Hj2yHj2y", "Hj2yHj2ya"},
    };
    for (const Case& c : cases)
    {
        Owned client(kivra::SSEncDec_String2Blob(c.text));
        Owned leaderboard(SSEncDec_String2Blob(c.text));
        EXPECT_STREQ(c.client, client.p) << c.text;
        EXPECT_STREQ(c.leaderboard, leaderboard.p) << c.text;
    }
}

TEST(RequestEncoder, HighBytesUseTheirUnsignedValue)
{
    // 0xFF 0xFF 0xFF: every group is 63; a lone 0x80 leaves 0x00 then 0x02.
    const unsigned char ones[] = {0xFF, 0xFF, 0xFF};
    Owned all(SSEncDec_ByteArray2Blob(ones, 3));
    EXPECT_STREQ("----a", all.p);
    Owned high(kivra::SSEncDec_String2Blob("\x80"));
    EXPECT_STREQ("ac", high.p);
    EXPECT_EQ('a', SSEncDec_GetCharFromKeyByIndex(0));
    EXPECT_EQ('_', kivra::Kivra_SSEncDec_GetCharFromKeyByIndex(62));
}

TEST(FieldParser, FindsFieldsBySeparator)
{
    struct Case
    {
        int field;
        const char* value;
        int offset;
    };
    // QV_API_PARSE_DATA returns the field's start offset, or -1 for an empty or missing field, and
    // still writes "" into dst. getValue returns 0 in every case: field 3 starts at offset 5,
    // after the empty field 2.
    const Case cases[] = {{0, "a", 0}, {1, "b", 2}, {2, "", -1}, {3, "d", 5}, {7, "", -1}};
    for (const Case& c : cases)
    {
        char dst[16] = "junk";
        EXPECT_EQ(c.offset, QV_API_PARSE_DATA("a|b||d", dst, c.field, '|')) << c.field;
        EXPECT_STREQ(c.value, dst) << c.field;
        EXPECT_EQ(0, getValue("a|b||d", dst, c.field, '|'));
        EXPECT_STREQ(c.value, dst);
    }
}

TEST(FieldParser, CutsAFieldAtTheDestinationsSize)
{
    const std::string text = "k|" + std::string(300, 'x') + "|z";
    char small[16];
    // The 300-character field is cut to 15 characters plus the terminator. The NEW variant
    // allocates the whole field, which the caller must delete[], and still allocates an empty
    // string for a missing field.
    EXPECT_EQ(2, QV_API_PARSE_DATA(text.c_str(), small, 1, '|'));
    EXPECT_EQ(std::string(15, 'x'), small);

    char* whole = nullptr;
    EXPECT_EQ(2, QV_API_PARSE_DATA_NEW(text.c_str(), &whole, 1, '|'));
    EXPECT_EQ(std::string(300, 'x'), whole);
    delete[] whole;
    EXPECT_EQ(static_cast<int>(text.size()) - 1, QV_API_PARSE_DATA_NEW(text.c_str(), &whole, 2, '|'));
    EXPECT_STREQ("z", whole);
    delete[] whole;
    EXPECT_EQ(-1, QV_API_PARSE_DATA_NEW(text.c_str(), &whole, 5, '|'));
    EXPECT_STREQ("", whole);
    delete[] whole;
}

TEST(FieldParser, SplitsEveryFieldInOnePassUpToItsBounds)
{
    // The fields ParseField finds one by one, each cut as it cuts them.
    const std::string text = "a|b||" + std::string(300, 'x') + "|";
    // With 10 as the field cap and 16 as the field buffer size, the trailing separator yields a
    // fifth, empty field, and the x run is cut to 15 as below.
    const std::vector<std::string> fields = vantor::SplitFields(text.c_str(), '|', 10, 16);
    ASSERT_EQ(5u, fields.size());
    for (int i = 0; i < 5; ++i)
    {
        char dst[16];
        QV_API_PARSE_DATA(text.c_str(), dst, i, '|');
        EXPECT_EQ(std::string(dst), fields[size_t(i)]) << i;
    }
    // An empty string gives one empty field; a null pointer gives none.
    EXPECT_EQ(std::vector<std::string>{""}, vantor::SplitFields("", '|', 10, 16));
    EXPECT_TRUE(vantor::SplitFields(nullptr, '|', 10, 16).empty());

    // A reply of 200,000 separators gives no more fields than asked for.
    const std::string many(200000, '|');
    EXPECT_EQ(4096u, vantor::SplitFields(many.c_str(), '|', 4096, 128).size());
}

TEST(StringWrappers, BehaveAsTheKitsDocument)
{
    char trimmed[] = "  a b ";
    // Only leading spaces are removed.
    EXPECT_STREQ("a b ", QV_API_STRTRIM(trimmed));

    struct ItoaCase
    {
        int value;
        int base;
        const char* text;
    };
    // Bases above 10 use uppercase digits, and INT_MIN in base 10 comes out whole.
    const ItoaCase numbers[] = {{-255, 16, "-FF"}, {0, 10, "0"}, {35, 36, "Z"}, {-2147483647 - 1, 10, "-2147483648"}};
    for (const ItoaCase& c : numbers)
    {
        char buf[40];
        EXPECT_STREQ(c.text, QV_API_ITOA(c.value, buf, c.base));
    }

    char lower[8];
    QV_API_TOLOWER("AbC-9", lower);
    EXPECT_STREQ("abc-9", lower);

    // The third argument limits how many characters are compared, and -1 compares whole strings. A
    // null string gives -1.
    EXPECT_EQ(-1, kivra::QV_API_STRICMP(nullptr, "a", -1));
    EXPECT_EQ(0, kivra::QV_API_STRICMP("HeLLo", "hello", -1));
    EXPECT_EQ(0, kivra::QV_API_STRICMP("HeLp", "hello", 3));
    EXPECT_NE(0, kivra::QV_API_STRICMP("HeLp", "hello", 4));
    EXPECT_EQ(0, kivra::QV_API_ATOI(nullptr));

    char filled[] = "abcdef";
    // A count of 0 changes nothing, and a count of 2 fills the first two characters.
    kivra::QV_API_STRNSET(filled, '*', 0);
    kivra::QV_API_STRNSET(filled, '*', 2);
    EXPECT_STREQ("**cdef", filled);
    kivra::QV_API_STRSET(filled, '+');
    EXPECT_STREQ("++++++", filled);

    const char* text = "a.b.c";
    // With 1 the first '.' is found, at offset 1; with 0 the last, at offset 3.
    EXPECT_EQ(text + 1, QV_API_STRCHR(text, '.', 1));
    EXPECT_EQ(text + 3, QV_API_STRCHR(text, '.', 0));
    EXPECT_EQ(nullptr, QV_API_STRCHR(text, 'x', 1));
}

TEST(FileTable, EachKitHasEightSlotsOfItsOwn)
{
    test_support::TempFolder folder;
    const std::string path = folder.path("f.bin");
    test_support::writeBytes(path, "12345");
    // Handles run 1 to 8, and a ninth open returns 0. Closing handle 5 lets the next open reuse 5,
    // and a missing file also returns 0.
    int handles[8];
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i + 1, handles[i] = QV_API_FILE_OPEN(path.c_str(), "rb"));
    EXPECT_EQ(0, QV_API_FILE_OPEN(path.c_str(), "rb"));
    // The client kit's table is separate.
    const int client = kivra::QV_API_FILE_OPEN(path.c_str(), "rb");
    EXPECT_EQ(1, client);
    EXPECT_EQ(5, kivra::QV_API_FILE_GET_LENGTH(client));
    char read[6] = {};
    EXPECT_EQ(5u, kivra::QV_API_FILE_READ(read, 1, 5, client));
    EXPECT_STREQ("12345", read);
    kivra::QV_API_FILE_CLOSE(client);

    QV_API_FILE_CLOSE(handles[4]);
    EXPECT_EQ(5, QV_API_FILE_OPEN(path.c_str(), "rb"));
    for (int handle : handles)
        QV_API_FILE_CLOSE(handle);
    EXPECT_EQ(0, QV_API_FILE_OPEN(folder.path("missing").c_str(), "rb"));
}

TEST(KitClock, DifferencesHoldAcrossTheOldWrap)
{
    // 65,535.9 s: the old clock's count fell back to 0 one tenth of a second later.
    host::Clock::useVirtual(65535900000ull);
    const uint32_t before = QV_API_GET_TIME();
    // The virtual clock counts microseconds, so 200000 must show as 200 ms, with the subtraction
    // done unsigned.
    host::Clock::advanceMicros(200000);
    EXPECT_EQ(200u, static_cast<uint32_t>(QV_API_GET_TIME() - before));
    // Restores the real clock for the tests that follow.
    host::Clock::useMonotonic();
}

TEST(DebugOutput, FormatsIntegersAndStringsAndStaysInItsBuffer)
{
    testing::internal::CaptureStdout();
    // %q prints only q, and a null %s prints nothing. The kivra printer produces no output at all.
    QV_DEBUG_OUT("[Kit] %d %s%s 100%% %q\n", -42, "ok", static_cast<const char*>(nullptr));
    kivra::QV_DEBUG_OUT("[Kit] silent %d\n", 1);
    EXPECT_EQ("[Kit] -42 ok 100% q\n", testing::internal::GetCapturedStdout());

    const std::string big(100000, 'y');
    testing::internal::CaptureStdout();
    QV_DEBUG_OUT("%s", big.c_str());
    // A 100000-character string is cut to 81919 characters, one below 80 KiB.
    EXPECT_EQ(81919u, testing::internal::GetCapturedStdout().size());
}
} // namespace
