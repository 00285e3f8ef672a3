// The catalogue identity read from "vurdata" assembled byte by byte.
#include "VurIdentity.h"

#include "host/DeviceFacts.h"
#include "host/Folders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Fixture that points the bundle and documents folders into a temporary folder and writes a valid
// "vurdata" there before each test.
class VurIdentityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::Folders::setBundle(m_folder.path("bundle"));
        host::Folders::setDocuments(m_folder.path("docs"));
        // Byte layout: "ANGC" plus NUL (5), "1.4.0" plus NUL (6), a count byte of 8 (1), then
        // eight two-letter codes (16), for 28 in all. The length is passed explicitly because the
        // embedded NULs would otherwise end the string early.
        write(std::string("ANGC\0"
                          "1.4.0\0"
                          "\x08"
                          "ENFRDEESITJAKOSC",
                          28));
    }
    // Resets the device facts and clears both folder settings so that no later test sees this
    // test's country or paths.
    void TearDown() override
    {
        host::DeviceFacts::reset();
        host::Folders::setDocuments("");
        host::Folders::setBundle("");
    }
    void write(const std::string& bytes) { test_support::writeBytes(m_folder.path("bundle/vurdata"), bytes); }

    test_support::TempFolder m_folder;
};

TEST_F(VurIdentityTest, CodesOfTheLanguageAndCountry)
{
    struct Case
    {
        int language;
        const char* country;
        const char* lang;
        const char* locale;
    };
    // Language 0 takes the first code, 3 the fourth, and 7 the last. Language 8 and language -1
    // fall outside the table and give an empty code. A two-letter country passes through as the
    // locale, while an empty one or "USA" gives "XX".
    const Case cases[] = {
        {0, "US", "EN", "US"}, {3, "ES", "ES", "ES"}, {7, "", "SC", "XX"}, {8, "FR", "", "FR"}, {-1, "USA", "", "XX"}};
    for (const Case& c : cases)
    {
        host::DeviceFacts::setCountry(c.country);
        VurIdentity id;
        // Reading succeeds even for a language outside the table; only the language code comes
        // back empty.
        ASSERT_TRUE(InitVurData(c.language, id)) << c.language;
        EXPECT_STREQ("ANGC", id.s_vurDataGame);
        EXPECT_STREQ("1.4.0", id.s_vurDataVersion);
        EXPECT_EQ(8, id.s_vurDataLangs);
        EXPECT_STREQ(c.lang, id.s_vurDataLang) << c.language;
        EXPECT_STREQ(c.locale, id.s_vurDataLocale) << c.language;
    }
}

TEST_F(VurIdentityTest, MissingAndDamagedFiles)
{
    host::DeviceFacts::setCountry("");
    // In turn: the version cut off before its NUL (8 bytes), the file ending before the count byte
    // (11), a count of 0xFF with no codes (12), and a count of 8 with only two codes (16).
    const std::string bad[] = {std::string("ANGC\0"
                                           "1.4",
                                           8),
                               std::string("ANGC\0"
                                           "1.4.0\0",
                                           11),
                               std::string("ANGC\0"
                                           "1.4.0\0"
                                           "\xFF",
                                           12),
                               std::string("ANGC\0"
                                           "1.4.0\0"
                                           "\x08"
                                           "ENFR",
                                           16)};
    for (const std::string& bytes : bad)
    {
        write(bytes);
        VurIdentity id;
        EXPECT_FALSE(InitVurData(1, id)) << bytes.size();
        // Even when reading fails, the locale is still filled in, as "XX" for the empty country.
        EXPECT_STREQ("XX", id.s_vurDataLocale);
    }
    // Without the file the read fails and the game code stays empty.
    std::remove(m_folder.path("bundle/vurdata").c_str());
    VurIdentity id;
    EXPECT_FALSE(InitVurData(0, id));
    EXPECT_STREQ("", id.s_vurDataGame);
}

} // namespace
