// The client's shared records: trophy lists, the server language table and Base64, the latter
// checked both ways against coreutils' base64.
#include "KivraBase64.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "NEW_STYLE_Game/KivraStateTrophy.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace
{

// Trophy replies are split into entries on '|' and each entry into fields on '^', in the order id,
// name, description, score, fifth; the parser reports the entry count through its out parameter
// and returns an array the caller frees with delete[].
TEST(ClientRecords, TrophyLists)
{
    // The first entry "12^Gold^Win the cup^50^a" gives id 12, name "Gold", description "Win the
    // cup", score 50 and fifth "a".
    const std::string two = "12^Gold^Win the cup^50^a|13^Silver^Come second^20^b";
    int count = -1;
    TrophyInfo* list = KivraStateTrophy::processTrophyList(two.c_str(), static_cast<int>(two.size()), count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list[0].id, 12);
    EXPECT_EQ(list[0].scoreValue, 50);
    EXPECT_STREQ(list[0].name, "Gold");
    EXPECT_STREQ(list[0].description, "Win the cup");
    EXPECT_STREQ(list[0].fifth, "a");
    EXPECT_EQ(list[1].id, 13);
    EXPECT_EQ(list[1].scoreValue, 20);
    EXPECT_STREQ(list[1].name, "Silver");
    // No reply field fills icon, so it stays null.
    EXPECT_EQ(list[1].icon, nullptr);
    delete[] list;

    // A trailing '|' makes a third, empty entry, so the count is separators plus one; its numbers
    // read 0 and its texts are empty strings, not null.
    const std::string three = two + "|";
    list = KivraStateTrophy::processTrophyList(three.c_str(), static_cast<int>(three.size()), count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(list[2].id, 0);
    EXPECT_EQ(list[2].scoreValue, 0);
    EXPECT_STREQ(list[2].name, "");
    EXPECT_STREQ(list[2].fifth, "");
    delete[] list;

    // Only the given length counts.
    list = KivraStateTrophy::processTrophyList(two.c_str(), 24, count);
    // The first entry is exactly 24 bytes (2+1+4+1+11+1+2+1+1), so the '|' and the second entry
    // lie past the given length and one entry is parsed.
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(list[0].fifth, "a");
    delete[] list;

    // Empty or null input yields no array and count 0, even when a null input comes with a length
    // of 10.
    EXPECT_EQ(KivraStateTrophy::processTrophyList("", 0, count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(KivraStateTrophy::processTrophyList(nullptr, 10, count), nullptr);
    EXPECT_EQ(count, 0);

    // An entry over 255 bytes and a field over 127 are cut, never overrun.
    const std::string longName(300, 'n');
    // The name alone makes the entry 2+300 bytes, so the 255-byte entry cut falls inside the name;
    // the name field is then cut to 127 characters and the later fields are left empty.
    const std::string oversized = "7^" + longName + "^d^3^e";
    list = KivraStateTrophy::processTrophyList(oversized.c_str(), static_cast<int>(oversized.size()), count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(list[0].id, 7);
    EXPECT_EQ(std::strlen(list[0].name), 127u);
    EXPECT_STREQ(list[0].description, "") << "the entry was cut inside the name";
    delete[] list;

    // A reply of 200,000 separators (read once, not from its start for every field) gives no more
    // trophies than any game has.
    const std::string flood = "1^a^b^2^c" + std::string(200000, '|');
    list = KivraStateTrophy::processTrophyList(flood.c_str(), static_cast<int>(flood.size()), count);
    // The separators would make 200,001 entries, but the count is capped at 4096; the entries
    // after the first are empty.
    ASSERT_EQ(count, 4096);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_STREQ(list[4095].name, "");
    delete[] list;
}

// Only exact upper-case codes in the table map to an index; unknown, lower-case, empty and null
// codes all fall back to 0, which EN shares.
TEST(ClientRecords, ServerLanguages)
{
    struct Case
    {
        const char* code;
        int index;
    } cases[] = {{"EN", 0}, {"DE", 2}, {"FR", 3}, {"IT", 4}, {"ES", 5}, {"JA", 0}, {"fr", 0}, {"", 0}, {nullptr, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(getLangIndexFromServer(c.code), c.index) << (c.code ? c.code : "null");
}

// Every length from 0 to 100 covers all three remainders mod 3, and so every padding case.
TEST(ClientRecords, Base64EqualsCoreutilsBothWays)
{
    test_support::TempFolder folder;
    const std::string file = folder.path("data");
    // A fixed seed keeps the random bytes the same on every run.
    std::mt19937 random(20261213);
    for (int length = 0; length <= 100; ++length)
    {
        SCOPED_TRACE(length);
        std::string data(static_cast<size_t>(length), '\0');
        for (char& c : data)
            c = static_cast<char>(random() & 0xFF);
        test_support::writeBytes(file, data);

        char* text = nullptr;
        int textLength = 0;
        // The encoder allocates the text, which the caller frees with delete[]; it is
        // NUL-terminated, and the length it reports leaves out the terminator.
        base64_encode(reinterpret_cast<const unsigned char*>(data.data()), length, text, textLength);
        ASSERT_NE(text, nullptr);
        // -w0 turns off line wrapping, so coreutils' output is one unbroken line that compares
        // directly.
        const std::string expected = test_support::commandOutput("base64 -w0 '" + file + "'");
        EXPECT_EQ(std::string(text), expected);
        EXPECT_EQ(textLength, static_cast<int>(expected.size()));

        test_support::writeBytes(folder.path("text"), text);
        EXPECT_EQ(test_support::commandOutput("base64 -d '" + folder.path("text") + "'"), data);
        delete[] text;

        unsigned char* decoded = nullptr;
        int decodedLength = 0;
        base64_decode(expected.c_str(), static_cast<int>(expected.size()), decoded, decodedLength);
        ASSERT_NE(decoded, nullptr);
        // The decoded bytes are compared by length, since random data can hold zero bytes.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), static_cast<size_t>(decodedLength)), data);
        delete[] decoded;
    }
}

TEST(ClientRecords, Base64EdgeCases)
{
    unsigned char* out = nullptr;
    int length = 0;
    // Null input with a non-zero length gives a null buffer and length -1.
    base64_decode(nullptr, 4, out, length);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(length, -1);

    // Empty input still allocates a buffer holding one zero byte.
    base64_decode("", 0, out, length);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(out[0], 0);
    delete[] out;

    // A partial group at the end is dropped; a character outside the alphabet reads as 0.
    base64_decode("QUJD RA", 7, out, length);
    // "QUJD" is one full group that decodes to "ABC"; the three characters " RA" after it form a
    // partial group and add nothing.
    ASSERT_EQ(length, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "ABC");
    delete[] out;
    base64_decode("Q*==", 4, out, length);
    ASSERT_EQ(length, 1);
    // 'Q' is alphabet index 16 and 16<<2 is 64; '*' reads as 0, so its top bits add nothing; 'A'
    // is 65, and 65 & 0xFC is 64.
    EXPECT_EQ(out[0], 'A' & 0xFC);
    delete[] out;

    char* text = nullptr;
    // The encoder treats null input the way the decoder does: a null result and length -1.
    base64_encode(nullptr, 3, text, length);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(length, -1);
    // Encoding zero bytes gives an allocated empty string of length 0.
    base64_encode(reinterpret_cast<const unsigned char*>(""), 0, text, length);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_STREQ(text, "");
    delete[] text;
}

} // namespace
