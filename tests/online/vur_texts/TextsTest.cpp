// The catalogue's text table read from an indexed text file written by make_strings.py, the demo
// files of free versions, the e-mail check and the debug trace.
#include "VurUtils.h"
#include "VurcStr.h"

#include "IImage.h"
#include "host/Folders.h"
#include "support/CapturedOutput.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Widens each char to one char16_t, so it suits only the ASCII used here, such as the language
// codes.
std::u16string u(const char* text)
{
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// Points the host's bundle and Documents folders into a fresh temporary folder for each test;
// TearDown frees the loaded texts and clears both folders so no test sees another's strings or
// files.
class VurTextsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::Folders::setBundle(m_folder.path("bundle"));
        host::Folders::setDocuments(m_folder.path("docs"));
        test_support::writeBytes(m_folder.path("bundle/.keep"), "");
    }
    void TearDown() override
    {
        VurcStr::Free();
        host::Folders::setDocuments("");
        host::Folders::setBundle("");
    }
    // Runs make_strings.py to write bundle/strings.bar; count goes on the command line unquoted,
    // so "54 0" reaches the script as two arguments, and the default empty string passes none.
    void makeStrings(const std::string& count = "")
    {
        const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/online/vur_texts/make_strings.py";
        ASSERT_EQ(0, test_support::runCommand("python3 '" + script + "' '" + m_folder.path("bundle/strings.bar") +
                                              "' " + count));
    }

    test_support::TempFolder m_folder;
};

// Languages 0 to 5 have their own entries and 6 and 7 read English; entry 7 is empty in each, 55
// is past the table and -1 is below it, so all three give an empty string.
TEST_F(VurTextsTest, LanguagesReadTheirEntries)
{
    makeStrings();
    VurcStr::AllocStringBuffers();
    struct Case
    {
        int language;
        const char* code;
    };
    for (const Case& c : {Case{0, "EN"}, Case{1, "FR"}, Case{2, "DE"}, Case{3, "ES"}, Case{4, "IT"}, Case{5, "JA"},
                          Case{6, "EN"}, Case{7, "EN"}})
    {
        ASSERT_EQ(1, VurcStr::LoadTexts(c.language)) << c.language;
        EXPECT_EQ(u(c.code) + u(" 0"), VurcStr::GetNSString(0)) << c.language;
        EXPECT_EQ(u(c.code) + u(" 11"), VurcStr::GetNSString(11)) << c.language;
        EXPECT_EQ(u(c.code) + u(" 54"), VurcStr::GetNSString(54)) << c.language;
        EXPECT_EQ(u"", VurcStr::GetNSString(7));
        EXPECT_EQ(u"", VurcStr::GetNSString(55));
        EXPECT_EQ(u"", VurcStr::GetNSString(-1));
    }
}

TEST_F(VurTextsTest, LastOffsetMayEndTheTexts)
{
    // A last offset at the very end of the texts starts an empty text; one character past it is
    // outside the texts.
    VurcStr::AllocStringBuffers();
    makeStrings("54 0");
    ASSERT_EQ(1, VurcStr::LoadTexts(0));
    EXPECT_EQ(u"EN 53", VurcStr::GetNSString(53));
    EXPECT_EQ(u"", VurcStr::GetNSString(54));
    makeStrings("54 2");
    // A failed load also empties what the last good load read, so entry 53 reads empty afterwards.
    EXPECT_EQ(0, VurcStr::LoadTexts(0));
    EXPECT_EQ(u"", VurcStr::GetNSString(53));
}

TEST_F(VurTextsTest, BadTextFilesLoadNothing)
{
    // No file, an unknown language, and offset tables longer than the 54 slots.
    EXPECT_EQ(0, VurcStr::LoadTexts(0));
    makeStrings();
    EXPECT_EQ(0, VurcStr::LoadTexts(8));
    EXPECT_EQ(0, VurcStr::LoadTexts(-1));
    // Sixty offsets overflow the 54 slots, so the whole file is refused and entry 0 stays empty.
    makeStrings("60");
    EXPECT_EQ(0, VurcStr::LoadTexts(0));
    EXPECT_EQ(u"", VurcStr::GetNSString(0));
    // A file without the language's entries.
    test_support::writeBytes(m_folder.path("bundle/strings.bar"),
                             std::string("\x02\x00\x00\x00\x00\x00\x04\x00\x00\x00", 10) + "abcd");
    EXPECT_EQ(0, VurcStr::LoadTexts(0));
}

// Demo texts are read from Documents as <game>_gametitle_<language>.txt and
// <game>_gamedescription_<language>.txt; a title exists only for EN, and ".." in either the game
// or the language part is refused.
TEST_F(VurTextsTest, DemoFilesAndFileNames)
{
    test_support::writeBytes(m_folder.path("docs/GAME_gametitle_EN.txt"), "Title");
    test_support::writeBytes(m_folder.path("docs/GAME_gamedescription_FR.txt"), "Texte");
    // 2 x 3 pixels of 4 bytes each make the 24 bytes.
    ASSERT_TRUE(test_support::WritePng(m_folder.path("docs/GAME_icon.png"), 2, 3, std::vector<uint8_t>(24, 255)));
    std::string text;
    EXPECT_TRUE(loadDemoTitle("GAME", "EN", text));
    EXPECT_EQ("Title", text);
    EXPECT_TRUE(loadDemoDescription("GAME", "FR", text));
    EXPECT_EQ("Texte", text);
    EXPECT_FALSE(loadDemoTitle("GAME", "FR", text));
    EXPECT_FALSE(loadDemoTitle("../docs/GAME", "EN", text));
    EXPECT_FALSE(loadDemoTitle("GAME", "EN/..", text));
    irr::video::IImage* icon = loadDemoIcon("GAME");
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(2u, icon->getDimension().Width);
    icon->drop();
    EXPECT_EQ(nullptr, loadDemoIcon("OTHER"));

    test_support::writeBytes(m_folder.path("bundle/window"), "x");
    // With false the name is looked up in the bundle: a file there yields its full path, while a
    // missing name and an absolute path come back unchanged; with true the Documents path is given
    // even though no dateI file exists.
    EXPECT_EQ(m_folder.path("bundle/window"), GetFileName("window", false));
    EXPECT_EQ("absent", GetFileName("absent", false));
    EXPECT_EQ("/abs/path", GetFileName("/abs/path", false));
    EXPECT_EQ(m_folder.path("docs/dateI"), GetFileName("dateI", true));
    // openFile: the bundle first, then Documents.
    test_support::writeBytes(m_folder.path("docs/window"), "y");
    test_support::writeBytes(m_folder.path("docs/only"), "z");
    // "window" is in both folders and reads x, the bundle's byte; "only" is just in Documents and
    // reads z.
    for (const char* name : {"window", "only"})
    {
        FILE* file = openFile(name);
        ASSERT_NE(nullptr, file) << name;
        EXPECT_EQ(name[0] == 'w' ? 'x' : 'z', std::fgetc(file));
        std::fclose(file);
    }
    EXPECT_EQ(0, fileExists("missing"));
    // docs/only exists, yet a name climbing out of the bundle with .. is not found.
    EXPECT_EQ(0, fileExists("../docs/only"));
}

// Quoted local parts, even with an escaped quote inside, are accepted; a trailing dot, an empty
// local part, a dotless or badly dotted domain, a missing @, an unquoted space, parentheses, a
// comma in the domain, an unclosed quote, text after a closing quote, a tab in quotes, empty text
// and nullptr are refused.
TEST(VurEmail, Addresses)
{
    struct Case
    {
        const char* address;
        bool valid;
    };
    const Case cases[] = {
        {"first.last@example.com", true},
        {"a@b.c", true},
        {"\"john smith\"@example.com", true},
        {"\"a\\\"b\".c@example.org", true},
        {"dot.@example.com", false},
        {"@example.com", false},
        {"user@localhost", false},
        {"user@.example.com", false},
        {"user@example..com", false},
        {"user@", false},
        {"userexample.com", false},
        {"us er@example.com", false},
        {"a(b)@example.com", false},
        {"user@exa,mple.com", false},
        {"\"open@example.com", false},
        {"\"q\"x@example.com", false},
        {"\"tab\tin\"@example.com", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, spc_email_isvalid(c.address)) << c.address;
    EXPECT_FALSE(spc_email_isvalid(nullptr));
}

// Channels 2, 4, 8 and 0 print nothing; the others print "[Debug n]" with n the set bit's position
// plus one, so 16 gives 5, 1 gives 1 and 256 gives 9, followed by the printf-style message.
TEST(VurTrace, MutedAndPrintedChannels)
{
    test_support::TempFolder folder;
    {
        test_support::CapturedOutput output(folder.path("out"));
        trace(2, "muted");
        trace(4, "muted");
        trace(8, "muted");
        trace(0, "muted");
        trace(16, "x");
        trace(1, "%d\n", 42);
        trace(256, "y");
    }
    // The capture closes with its scope, so the file is complete when read here.
    EXPECT_EQ("[Debug 5]x[Debug 1]42\n[Debug 9]y", test_support::readBytes(folder.path("out")));
}

} // namespace
