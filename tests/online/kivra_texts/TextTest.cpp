// The client's text tables read from a pack written by the independent Python pack writer, and the
// filling of texts that carry printf directives.
#include "CKivraResFile.h"
#include "CKivraResourceManager.h"
#include "KvrFormatText.h"
#include "KvrLanguage.h"
#include "StringManager.h"

#include "online/kivra_packs/ClientBundle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using kivra::StringManager;

// Each byte becomes two lowercase hex digits, high nibble first, so binary record contents can
// pass as shell arguments. For example, "A\0" becomes "4100".
std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string le16(int v)
{
    // The value is written low byte first and only its low 16 bits are kept, so le16(-1) is ff ff.
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

//! The two records of a table holding the texts (each stored with its zero).
std::vector<std::pair<std::string, std::string>> table(const std::string& name, const std::vector<std::string>& texts)
{
    // The .off record starts with the number of texts minus one, then the start of every text
    // after the first; the first starts at 0. For example, {"a", "bc"} gives le16(1) + le16(2),
    // with .bin "a\0bc\0".
    std::string off = le16(static_cast<int>(texts.size()) - 1), bin;
    for (size_t k = 0; k < texts.size(); ++k)
    {
        if (k > 0)
            off += le16(static_cast<int>(bin.size()));
        bin += texts[k] + std::string(1, '\0');
    }
    return {{name + ".off", off}, {name + ".bin", bin}};
}

// Both the resource manager and the string manager are current through globals. TearDown resets
// both, and the language index too, so no test leaks state into the next.
class ClientTextTest : public ::testing::Test
{
protected:
    void SetUp() override { kivra::CKivraResourceManager::SetCurrent(&m_manager); }
    void TearDown() override
    {
        // The pack is taken out of the manager before the current manager is cleared.
        m_manager.RemoveResFile(&m_pack);
        kivra::CKivraResourceManager::SetCurrent(nullptr);
        StringManager::SetCurrent(nullptr);
        KvrSetLanguageIndex(0);
    }

    //! Writes "kvr_str.pak" with the Python writer (zlib records) and opens it.
    void makePack(const std::vector<std::pair<std::string, std::string>>& records)
    {
        // The arguments are the pack path in quotes and then the writer's "1". Each record follows
        // as name=hex in single quotes.
        std::string arguments = "'" + m_bundle.path("kvr_str.pak") + "' 1";
        for (const auto& r : records)
            arguments += " '" + r.first + "=" + hex(r.second) + "'";
        ASSERT_EQ(kivra_test::runWriter("kivra_packs/make_pack.py", arguments), 0);
        ASSERT_TRUE(m_pack.Open("kvr_str.pak"));
        m_manager.AddResFile(&m_pack);
    }

    kivra_test::ClientBundle m_bundle;
    kivra::CKivraResourceManager m_manager;
    kivra::CKivraResFile m_pack;
};

// Each of the five languages gets a three-text table. The cases show that slots 0 and 1 both read
// EN, then slots 2 to 5 read DE, FR, IT and SP. A '|' reads back as a newline, and an id or slot
// out of range gives "?".
TEST_F(ClientTextTest, ReadsEverySlotsTable)
{
    std::vector<std::pair<std::string, std::string>> records;
    for (const char* name : {"EN", "DE", "FR", "IT", "SP"})
    {
        auto t = table(name, {std::string(name) + " zero", "A|B", std::string(name) + " two||"});
        records.insert(records.end(), t.begin(), t.end());
    }
    makePack(records);
    StringManager texts;
    EXPECT_EQ(texts.load(), 0);

    struct Case
    {
        int id, slot;
        const char* text;
    } cases[] = {
        {0, 0, "EN zero"}, {1, 0, "A\nB"},     {2, 0, "EN two\n\n"}, {0, 1, "EN zero"}, {2, 1, "EN two\n\n"},
        {0, 2, "DE zero"}, {2, 3, "FR two\n\n"}, {1, 4, "A\nB"},     {0, 5, "SP zero"}, {3, 0, "?"},
        {245, 0, "?"},     {246, 0, "?"},       {-1, 0, "?"},        {0, 6, "?"},      {0, -2, "?"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(texts.getString(c.id, c.slot), c.text) << c.id << " in " << c.slot;
    // Slots 0 and 1 are separate copies.
    EXPECT_NE(texts.getString(0, 0), texts.getString(0, 1));

    // Slot -1 follows the current language index: index 3 reads the FR table.
    KvrSetLanguageIndex(3);
    EXPECT_STREQ(texts.getString(0, -1), "FR zero");
    // Before any string manager is made current, the free GetString gives "?".
    EXPECT_STREQ(kivra::GetString(0), "?");
    StringManager::SetCurrent(&texts);
    EXPECT_STREQ(kivra::GetString(0), "FR zero");
    EXPECT_STREQ(kivra::GetString(1, 0), "A\nB");
}

// The four broken tables are loaded into slots 0, 2, 3 and 4. Each load returns -3 and leaves even
// its first text as "?".
TEST_F(ClientTextTest, RefusesTablesThatDoNotFitTheirRecords)
{
    struct Case
    {
        const char* what;
        std::string off, bin;
        int result;
    } cases[] = {
        {"count beyond the offsets", le16(3) + le16(2) + le16(4), "a\0b\0c\0d\0", -3},
        {"negative count", le16(-1), "a\0", -3},
        {"offset beyond the texts", le16(1) + le16(9), std::string("a\0b\0", 4), -3},
        {"no count", "", "a", -3},
    };
    std::vector<std::pair<std::string, std::string>> records;
    const char* names[] = {"EN", "DE", "FR", "IT"};
    for (size_t k = 0; k < 4; ++k)
    {
        records.push_back({std::string(names[k]) + ".off", cases[k].off});
        records.push_back({std::string(names[k]) + ".bin", cases[k].bin});
    }
    // The Spanish table's last text has no zero: it ends at the record's end.
    records.push_back({"SP.off", le16(1) + le16(2)});
    records.push_back({"SP.bin", std::string("a\0bc", 4)});
    makePack(records);

    StringManager texts;
    const int slots[] = {0, 2, 3, 4};
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ(texts.load(slots[k]), cases[k].result) << cases[k].what;
        EXPECT_STREQ(texts.getString(0, slots[k]), "?") << cases[k].what;
        EXPECT_STREQ(texts.getString(1, slots[k]), "?") << cases[k].what;
    }
    EXPECT_EQ(texts.load(5), 0);
    EXPECT_STREQ(texts.getString(1, 5), "bc");
    EXPECT_STREQ(texts.getString(2, 5), "?");

    // No pack at all.
    m_manager.RemoveResFile(&m_pack);
    StringManager none;
    EXPECT_EQ(none.load(0), -3);
    EXPECT_STREQ(none.getString(0, 0), "?");
}

TEST_F(ClientTextTest, AnOffsetAtTheRecordsEndIsAnEmptyText)
{
    // A table whose offsets end with the record's length (a closing offset after the last text)
    // loads; one byte further is refused.
    makePack({{"EN.off", le16(2) + le16(2) + le16(4)},
              {"EN.bin", std::string("a\0b\0", 4)},
              {"DE.off", le16(1) + le16(5)},
              {"DE.bin", std::string("a\0b\0", 4)}});
    // The EN table's offsets 2 and 4 fit its 4 bytes, so the third text starts at the end and is
    // empty. The DE table's offset 5 is past its 4 bytes and is refused.
    StringManager texts;
    EXPECT_EQ(texts.load(0), 0);
    EXPECT_STREQ(texts.getString(1, 0), "b");
    EXPECT_STREQ(texts.getString(2, 0), "");
    EXPECT_EQ(texts.load(2), -3);
    EXPECT_STREQ(texts.getString(0, 2), "?");
}

// A text is filled only when its directives are exactly the expected ones. Otherwise the text is
// copied as it stands and false is returned: this covers a wrong type, an extra directive, "%n", a
// width, no directive, and a trailing '%'.
TEST(ClientFormatText, FillsOnlyTheExpectedDirectives)
{
    struct Case
    {
        const char* text;
        const char* directives;
        bool filled;
        const char* shown;
    } cases[] = {
        {"%d points", "%d", true, "7 points"},
        {"Hi %s!", "%s", true, "Hi ann!"},
        {"%s%s", "%s%s", true, "annbob"},
        {"%s points", "%d", false, "%s points"},
        {"%d %d", "%d", false, "%d %d"},
        {"%n", "%d", false, "%n"},
        {"%5d", "%d", false, "%5d"},
        {"no value", "%d", false, "no value"},
        {"100%", "%d", false, "100%"},
    };
    for (const Case& c : cases)
    {
        char out[32];
        // The expected directives pick the arguments: 7 for "%d", "ann" for "%s", and "ann" and
        // "bob" for "%s%s".
        const bool filled = std::string(c.directives) == "%d"   ? kivra::KvrFormatText(out, sizeof out, c.text, c.directives, 7)
                            : std::string(c.directives) == "%s" ? kivra::KvrFormatText(out, sizeof out, c.text, c.directives, "ann")
                                                                : kivra::KvrFormatText(out, sizeof out, c.text, c.directives, "ann", "bob");
        EXPECT_EQ(filled, c.filled) << c.text;
        EXPECT_STREQ(out, c.shown) << c.text;
    }
    char small[4];
    // A filled result that is too long for the buffer is cut to 3 characters and a zero, and it
    // still counts as filled.
    EXPECT_TRUE(kivra::KvrFormatText(small, sizeof small, "%s", "%s", "abcdef"));
    EXPECT_STREQ(small, "abc");
}

} // namespace
