// String packs: the language chosen on the first start and kept in "<game>_lang.cfg", every string
// of the current language looked up by id, and damaged records read within bounds.
#include "CStringManager.h"
#include "CVavorivo.h"
#include "Device.h"
#include "IGame.h"
#include "IStringPackDef.h"
#include "content/ByteWriter.h"
#include "content/StringPackWriter.h"
#include "host/DeviceFacts.h"
#include "host/Folders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using content::ByteWriter;
using content::EncodeStringPack;
using test_support::readBytes;
using test_support::TempFolder;
using test_support::writeBytes;

// Position is the language index: EN 0, FR 1, DE 2.
const char* const kCodes[] = {"EN", "FR", "DE"};
// The short code GetLanguage returns for each index.
const char* const kShort[] = {"en", "fr", "de"};
// Number of strings every pack must declare, checked against a pack's count field.
const unsigned int kStrings = 3;

class PackDef : public IStringPackDef
{
public:
    explicit PackDef(const TempFolder& folder)
    {
        for (const char* code : kCodes)
            m_files.push_back(folder.path(std::string(code) + ".bar"));
    }
    // Exact match on the code table; returns -1 for a code the game lacks.
    int IsLanguageSupported(const char* code) override
    {
        for (int i = 0; i < 3; ++i)
            if (std::strcmp(code, kCodes[i]) == 0)
                return i;
        return -1;
    }
    unsigned int GetLanguageCount() override { return 3; }
    // Points at "<CODE>.bar" inside the pack folder given to the constructor.
    const char* GetLangFileName(unsigned int lang) override { return m_files[lang].c_str(); }
    const char* GetLangShort(unsigned int lang) override { return kShort[lang]; }
    unsigned int GetStringCount() override { return kStrings; }

private:
    std::vector<std::string> m_files;
};

// A string manager on its own, with the file name the game gives it.
class Strings : public CStringManager
{
public:
    // The name under which the saved language index is written in the documents folder.
    irr::core::string<char> GetFileName() override { return "Angler_lang.cfg"; }
};

std::wstring Text(const irr::core::string<wchar_t>& s)
{
    // Copied into std::wstring so comparisons with wide literals print readably on failure.
    return std::wstring(s.c_str());
}

class StringPackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved language files go to a fresh temporary folder, so every test starts with none.
        host::Folders::setDocuments(m_documents.root());
        host::DeviceFacts::setLanguage("en");
        ASSERT_TRUE(CVavorivo::Init(irr::SVavorivoCreationParameters()));
        // String 1 is empty in EN and FR but not in DE; the id and language tests rely on this.
        writePack("EN", EncodeStringPack({u"Hello", u"", u"Fish"}));
        writePack("FR", EncodeStringPack({u"Bonjour", u"", u"Poisson"}));
        writePack("DE", EncodeStringPack({u"Hallo", u"Größe", u"Fisch"}));
    }
    void TearDown() override
    {
        // Releases and resets in TearDown so platform settings do not carry into the next test.
        CVavorivo::Release();
        host::DeviceFacts::reset();
        host::Folders::setDocuments("");
    }

    void writePack(const char* code, const std::string& bytes) { writeBytes(packPath(code), bytes); }
    std::string packPath(const char* code) const { return m_packs.path(std::string(code) + ".bar"); }
    std::string languageFile() const { return m_documents.path("Angler_lang.cfg"); }

    TempFolder m_documents;
    TempFolder m_packs;
};

TEST_F(StringPackTest, FirstStartTakesThePreferredLanguageAndSavesIt)
{
    struct Case
    {
        const char* preferred;
        int language;
        const wchar_t* first;
    };
    // Codes are upper-cased for the lookup; one the game lacks selects language 0.
    const Case cases[] = {{"fr", 1, L"Bonjour"}, {"de", 2, L"Hallo"}, {"it", 0, L"Hello"}, {"en", 0, L"Hello"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.preferred);
        // Removing the saved file makes every case a first start.
        std::remove(languageFile().c_str());
        host::DeviceFacts::setLanguage(c.preferred);
        Strings strings;
        strings.Init(new PackDef(m_packs));
        EXPECT_EQ(strings.GetLanguageIndex(), c.language);
        EXPECT_EQ(Text(strings.GetString(0)), c.first);
        // The saved file holds the index as four bytes, low byte first: language 1 gives 01 00 00
        // 00.
        EXPECT_EQ(readBytes(languageFile()), std::string(1, static_cast<char>(c.language)) + std::string(3, '\0'));
    }
}

TEST_F(StringPackTest, SetLanguageLoadsTheStringsAndWritesTheLanguageFile)
{
    Strings strings;
    strings.Init(new PackDef(m_packs));
    EXPECT_STREQ(strings.GetLanguage(), "en");
    EXPECT_EQ(Text(strings.GetString(2)), L"Fish");

    strings.SetLanguage(2);
    EXPECT_EQ(strings.GetLanguageIndex(), 2);
    EXPECT_STREQ(strings.GetLanguage(), "de");
    EXPECT_EQ(Text(strings.GetString(0)), L"Hallo");
    EXPECT_EQ(Text(strings.GetString(1)), L"Größe");
    EXPECT_EQ(Text(strings.GetString(2)), L"Fisch");
    EXPECT_EQ(readBytes(languageFile()), std::string("\x02\x00\x00\x00", 4));

    // The next start keeps the saved language whatever the platform prefers.
    host::DeviceFacts::setLanguage("fr");
    Strings next;
    next.Init(new PackDef(m_packs));
    EXPECT_EQ(next.GetLanguageIndex(), 2);
    EXPECT_EQ(Text(next.GetString(0)), L"Hallo");
}

TEST_F(StringPackTest, SetLanguageToTheCurrentOneNeitherReloadsNorSaves)
{
    Strings strings;
    strings.Init(new PackDef(m_packs));
    std::remove(languageFile().c_str());
    // A reload would now yield "Changed", so still reading "Hello" proves no reload, and the empty
    // file proves no save.
    writePack("EN", EncodeStringPack({u"Changed", u"", u""}));
    strings.SetLanguage(0);
    EXPECT_EQ(Text(strings.GetString(0)), L"Hello");
    EXPECT_TRUE(readBytes(languageFile()).empty());
    // An index the game does not have changes nothing either.
    strings.SetLanguage(3);
    EXPECT_EQ(strings.GetLanguageIndex(), 0);
}

TEST_F(StringPackTest, IdsOutsideThePackGiveEmptyStrings)
{
    Strings strings;
    strings.Init(new PackDef(m_packs));
    // -1 and 3 lie outside ids 0 to 2; id 1 is empty in the EN pack.
    EXPECT_TRUE(strings.GetString(-1).empty());
    EXPECT_TRUE(strings.GetString(3).empty());
    EXPECT_TRUE(strings.GetString(1).empty());
}

TEST_F(StringPackTest, SavedLanguageOutOfRangeFallsBackToThePreferredOne)
{
    // A number the game lacks, a negative one, and a 1-byte file that leaves -1's upper bytes.
    const std::string saved[] = {std::string("\x07\x00\x00\x00", 4), std::string("\xFE\xFF\xFF\xFF", 4),
                                 std::string("\x01", 1)};
    // Each rejected saved value falls back to FR, which is then written back over the bad file.
    host::DeviceFacts::setLanguage("fr");
    for (const std::string& bytes : saved)
    {
        writeBytes(languageFile(), bytes);
        Strings strings;
        strings.Init(new PackDef(m_packs));
        EXPECT_EQ(strings.GetLanguageIndex(), 1);
        EXPECT_EQ(Text(strings.GetString(0)), L"Bonjour");
        EXPECT_EQ(readBytes(languageFile()), std::string("\x01\x00\x00\x00", 4));
    }
}

TEST_F(StringPackTest, TextIsUtf16UnitsEndingAtTheFirstZero)
{
    // The first text has a zero unit inside, and the second holds a character outside the 16-bit
    // range.
    writePack("EN", EncodeStringPack({u"ab\0cd", u"\U0001F41F!", u"\u00E9t\u00E9"}));
    Strings strings;
    strings.Init(new PackDef(m_packs));
    EXPECT_EQ(Text(strings.GetString(0)), L"ab");
    // Surrogate pairs stay two units.
    EXPECT_EQ(Text(strings.GetString(1)), std::wstring({wchar_t(0xD83D), wchar_t(0xDC1F), L'!'}));
    EXPECT_EQ(Text(strings.GetString(2)), L"\u00E9t\u00E9");
}

// A record: its length field, then the given bytes.
std::string Record(unsigned int length, const std::string& rest)
{
    // The length field is written as given and never checked against the bytes that follow, so
    // damaged records can be built.
    ByteWriter w;
    w.u32(length).raw(rest);
    return w.bytes();
}

// Byte-order mark first, then one 16-bit unit per character: n units take 2 + 2n bytes, so "ok"
// takes 6.
std::string Units(const std::u16string& text)
{
    ByteWriter w;
    w.u16(0xFEFF);
    for (char16_t c : text)
        w.u16(c);
    return w.bytes();
}

TEST_F(StringPackTest, DamagedRecordsAreReadWithinBounds)
{
    // 3000 units, 6000 bytes plus the mark, exceed the buffer; the expected text is cut to
    // kMaxTextUnits units.
    const std::u16string longText(3000, u'x');
    struct Case
    {
        const char* name;
        std::string records;
        std::vector<std::wstring> expected;
    };
    // Length 2 holds only the mark, so its text is empty. A one-byte record yields an empty
    // string, and the next record is still read at the right offset. The odd trailing byte of a
    // 5-byte record still yields a unit, giving "ab".
    const Case cases[] = {
        {"length 0 and length 2", Record(0, "") + Record(2, Units(u"")) + Record(6, Units(u"ok")), {L"", L"", L"ok"}},
        {"length 1 holds one byte",
         Record(1, "z") + Record(6, Units(u"ab")) + Record(4, Units(u"c")),
         {L"", L"ab", L"c"}},
        {"longer than the buffer",
         Record(2 + 6000, Units(longText)) + Record(6, Units(u"ab")) + Record(0, ""),
         {std::wstring(CStringManager::kMaxTextUnits, L'x'), L"ab", L""}},
        {"odd length", Record(5, Units(u"a") + "b") + Record(0, "") + Record(0, ""), {L"ab", L"", L""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ByteWriter pack;
        // Pack layout: a 32-bit string count, then the records back to back.
        pack.u32(kStrings).raw(c.records);
        writePack("EN", pack.bytes());
        Strings strings;
        strings.Init(new PackDef(m_packs));
        for (unsigned int id = 0; id < kStrings; ++id)
            EXPECT_EQ(Text(strings.GetString(id)), c.expected[id]) << "string " << id;
    }
}

using StringPackDeathTest = StringPackTest;

// A missing, empty, short or cut pack: one line naming it, status 2; never a start with the texts
// after the cut empty.
TEST_F(StringPackDeathTest, AMissingEmptyShortOrCutPackEndsTheProgramWithOneLine)
{
    // The intact EN pack, cut at various points below.
    const std::string whole = EncodeStringPack({u"Hello", u"", u"Fish"});
    const struct
    {
        const char* what;
        bool present;
        std::string bytes;
        const char* line;
    } cases[] = {
        {"missing", false, "", "is missing"},
        {"empty", true, "", "is empty"},
        {"short", true, std::string("\x02\0\0\0", 4), "is damaged \\(it holds 2 strings, not 3\\)"},
        // Cut inside the last text, inside the last length field, right after the first record.
        {"cut inside a text", true, whole.substr(0, whole.size() - 1), "is damaged \\(it ends inside string 3 of 3\\)"},
        {"cut inside a length", true, whole.substr(0, 4 + 16 + 4 + 2), "is damaged \\(it ends inside string 3 of 3\\)"},
        {"cut after the first text", true, whole.substr(0, 4 + 16), "is damaged \\(it ends inside string 2 of 3\\)"},
        {"a length past the end", true,
         std::string("\x03\0\0\0", 4) + Record(6, Units(u"ab")) + Record(0xFFFFFFF0u, Units(u"cd")) + Record(0, ""),
         "is damaged \\(it ends inside string 2 of 3\\)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts with no EN pack left over from the case before.
        std::remove(packPath("EN").c_str());
        if (c.present)
            writePack("EN", c.bytes);
        Strings strings;
        // Each case must exit with status 2, and the message names the EN pack, gives the reason
        // and tells the user how to rebuild.
        EXPECT_EXIT(strings.Init(new PackDef(m_packs)), ::testing::ExitedWithCode(2),
                    std::string("anglecrest: .*EN.* ") + c.line + ": run ./play.sh, which rebuilds the bundle");
    }
}

// The smallest game: only its name matters here.
class NamedGame : public IGame
{
public:
    void OnRun() override {}
    std::string GetName() override { return "Angler"; }
    std::string GetCode() override { return ""; }
    std::string GetTarget() override { return ""; }
    int GetOrientation() override { return 1; }
    bool GetNeedsAccelerometer() override { return false; }
    void OnGameInterrupt() override {}
    void OnGameResume() override {}
};

TEST_F(StringPackTest, TheLanguageFileIsNamedAfterTheGame)
{
    Device device;
    // The device is made current only around the call and cleared afterwards, so no pointer to the
    // local object is left behind.
    Device::s_instance = &device;
    {
        NamedGame game;
        // Calls the base version explicitly, which builds the name from GetName: "Angler" plus
        // "_lang.cfg".
        EXPECT_STREQ(game.CStringManager::GetFileName().c_str(), "Angler_lang.cfg");
    }
    Device::s_instance = nullptr;
}
} // namespace
