// The game's string packs: read back by an independent reader and by the string manager, and every
// text checked for the markup the game relies on and for characters its fonts can draw.
#include "CStringManager.h"
#include "CVavorivo.h"
#include "GlyphSets.h"
#include "IStringPackDef.h"
#include "SelfCheck.h"
#include "content/text/StringPacks.h"
#include "host/DeviceFacts.h"
#include "host/Folders.h"
#include "support/NumpyOracle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
using content::BuildLanguageTexts;
using content::kLanguageCount;
using content::kStringCount;

TEST(StringContentTest, AnIndependentReaderFindsEveryStringOfEveryPack)
{
    test_support::TempFolder folder;
    ASSERT_TRUE(content::WriteStringPacks(folder.root()));
    const auto rows = test_support::runNumpyOracle(
        std::string(ANGLECREST_SOURCE_DIR) + "/tests/tools/content_strings/strings_reader.py", folder.root());
    ASSERT_EQ(rows.size(), static_cast<size_t>(kLanguageCount * kStringCount + 1));
    // Every record was read, and iconv decoded every text the same way.
    EXPECT_EQ(rows.back(), (std::vector<double>{-1, kLanguageCount * kStringCount, kLanguageCount * kStringCount}));
    for (int language = 0; language < kLanguageCount; ++language)
    {
        const std::vector<std::u16string> texts = BuildLanguageTexts(language);
        for (int id = 0; id < kStringCount; ++id)
        {
            const std::vector<double>& row = rows[language * kStringCount + id];
            ASSERT_GE(row.size(), 3u);
            ASSERT_EQ(row[0], language);
            ASSERT_EQ(row[1], id);
            EXPECT_EQ(row[2], texts[id].empty() ? 0 : 2 + 2 * texts[id].size());
            ASSERT_EQ(row.size() - 3, texts[id].size()) << content::LanguageCode(language) << " " << id;
            for (size_t k = 0; k < texts[id].size(); ++k)
                ASSERT_EQ(row[3 + k], texts[id][k]);
        }
    }
}

TEST(StringContentTest, MarkupTheGameReliesOnHoldsInEveryLanguage)
{
    struct Rule
    {
        int first, last;
        char16_t mark;
        int count; //!< -1: at least one
    };
    // Version in the first credits line; thresholds of achievements 0-8 and 12; the filled-in
    // numbers of the world-map question, the objective texts and the goals that count; the kept
    // copy's path in the damaged progress's alert, the save folder's in the failed save's; mail
    // subjects split at ':'.
    const Rule rules[] = {{66, 66, u'#', 1},   {284, 292, u'#', 1}, {296, 296, u'#', 1}, {664, 664, u'#', 1},
                          {819, 820, u'#', 1}, {821, 821, u'#', 2}, {825, 825, u'#', 1}, {835, 835, u'#', 1},
                          {863, 864, u'#', 1}, {866, 866, u'#', 1}, {896, 896, u'#', 1}, {757, 806, u':', -1}};
    for (int language = 0; language < kLanguageCount; ++language)
    {
        SCOPED_TRACE(content::LanguageCode(language));
        const std::vector<std::u16string> texts = BuildLanguageTexts(language);
        ASSERT_EQ(texts.size(), static_cast<size_t>(kStringCount));
        std::vector<int> hashes(kStringCount, 0);
        for (const Rule& rule : rules)
            for (int id = rule.first; id <= rule.last; ++id)
            {
                const int n = static_cast<int>(std::count(texts[id].begin(), texts[id].end(), rule.mark));
                if (rule.count < 0)
                    EXPECT_GE(n, 1) << id;
                else
                    EXPECT_EQ(n, rule.count) << id;
                if (rule.mark == u'#')
                    hashes[id] = n;
            }
        for (int id = 0; id < kStringCount; ++id)
        {
            const std::u16string& text = texts[id];
            EXPECT_LE(text.size(), size_t{CStringManager::kMaxTextUnits}) << id;
            // Sprite text's other control characters never appear; '#' only where a rule puts it.
            EXPECT_EQ(text.find_first_of(u"`|^~*"), std::u16string::npos) << id;
            EXPECT_EQ(static_cast<int>(std::count(text.begin(), text.end(), u'#')), hashes[id]) << id;
        }
        // The first non-empty credits line is the one that shows the version.
        EXPECT_NE(texts[66].find(u'#'), std::u16string::npos);
    }
}

TEST(StringContentTest, EveryLanguageHasItsOwnTextWhereEnglishHasOne)
{
    const std::vector<std::u16string> english = BuildLanguageTexts(content::kLangEN);
    EXPECT_EQ(english[2], u"Play");
    // Each language's table holds a text for every id English fills; ids no screen shows are empty
    // everywhere. The words below are the play button's in each language.
    const std::u16string play[kLanguageCount] = {u"Play",
                                                 u"Jouer",
                                                 u"Spielen",
                                                 u"Jugar",
                                                 u"Gioca",
                                                 u"\u30D7\u30EC\u30A4",
                                                 u"\uD50C\uB808\uC774",
                                                 u"\u5F00\u59CB\u6E38\u620F"};
    for (int language = 0; language < kLanguageCount; ++language)
    {
        SCOPED_TRACE(content::LanguageCode(language));
        const std::vector<std::u16string> texts = BuildLanguageTexts(language);
        EXPECT_EQ(texts[2], play[language]);
        for (int id = 0; id < kStringCount; ++id)
        {
            EXPECT_EQ(texts[id].empty(), english[id].empty()) << id;
            if (!english[id].empty())
            {
                const char* own = content::LanguageText(language, id);
                EXPECT_TRUE(own && *own) << "no text for " << id;
            }
        }
    }
}

TEST(StringContentTest, AsianTextsLieInTheirGlyphSets)
{
    // The texts drawn with the gold font, and their numbers.
    const int goldIds[] = {602, 611, 613, 614, 615, 616, 617, 742, 743};
    const std::u16string digits = u"0123456789";
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(content::LanguageCode(content::kLangJA + k));
        int count = 0;
        const unsigned short* list = GameData::GetGlyphSet(static_cast<GameData::EGlyphSet>(k), &count);
        const std::set<char16_t> normal(list, list + count);
        list = GameData::GetGlyphSet(static_cast<GameData::EGlyphSet>(k + 3), &count);
        const std::set<char16_t> gold(list, list + count);

        const std::vector<std::u16string> texts = BuildLanguageTexts(content::kLangJA + k);
        for (int id = 0; id < kStringCount; ++id)
            for (char16_t c : texts[id])
                ASSERT_EQ(normal.count(c), 1u) << "string " << id << " U+" << std::hex << int(c);
        for (int id : goldIds)
            for (char16_t c : texts[id] + digits)
                ASSERT_EQ(gold.count(c), 1u) << "gold string " << id << " U+" << std::hex << int(c);
    }
}

TEST(StringContentTest, TheGeneratorsOwnChecksFindNothing)
{
    // Markup, Latin glyph frames shared by two characters, Asian glyph sets, string counts.
    test_support::TempFolder folder;
    ASSERT_TRUE(content::WriteStringPacks(folder.root()));
    std::vector<std::string> findings;
    content::CheckTexts(folder.root(), findings);
    for (const std::string& finding : findings)
        ADD_FAILURE() << finding;
}

TEST(StringContentTest, UnknownLanguageCodeIsRefused)
{
    test_support::TempFolder folder;
    EXPECT_FALSE(content::WriteStringPacks(folder.root(), {"EN", "ZH-HANS"}));
    EXPECT_TRUE(test_support::readBytes(folder.path("strings/EN.bar")).empty());
    ASSERT_TRUE(content::WriteStringPacks(folder.root(), {"KO"}));
    EXPECT_FALSE(test_support::readBytes(folder.path("strings/KO.bar")).empty());
    EXPECT_TRUE(test_support::readBytes(folder.path("strings/EN.bar")).empty());
}

// The game's languages and pack files, as the string manager is given them.
class PackDef : public IStringPackDef
{
public:
    explicit PackDef(const std::string& bundle) : m_bundle(bundle) {}
    int IsLanguageSupported(const char* code) override
    {
        for (int i = 0; i < kLanguageCount; ++i)
            if (std::strcmp(code, content::LanguageCode(i)) == 0)
                return i;
        return -1;
    }
    unsigned int GetLanguageCount() override { return kLanguageCount; }
    const char* GetLangFileName(unsigned int lang) override
    {
        m_name = m_bundle + "/strings/" + content::LanguageCode(static_cast<int>(lang)) + ".bar";
        return m_name.c_str();
    }
    const char* GetLangShort(unsigned int lang) override { return content::LanguageCode(static_cast<int>(lang)); }
    unsigned int GetStringCount() override { return kStringCount; }

private:
    std::string m_bundle;
    std::string m_name;
};

class Strings : public CStringManager
{
public:
    irr::core::string<char> GetFileName() override { return "Anglecrest_lang.cfg"; }
};

TEST(StringContentTest, StringManagerLoadsEveryLanguage)
{
    test_support::TempFolder documents, bundle;
    ASSERT_TRUE(content::WriteStringPacks(bundle.root()));
    host::Folders::setDocuments(documents.root());
    host::DeviceFacts::setLanguage("en");
    ASSERT_TRUE(CVavorivo::Init(irr::SVavorivoCreationParameters()));
    {
        Strings strings;
        strings.Init(new PackDef(bundle.root()));
        for (int language = 0; language < kLanguageCount; ++language)
        {
            SCOPED_TRACE(content::LanguageCode(language));
            strings.SetLanguage(language);
            ASSERT_EQ(strings.GetLanguageIndex(), language);
            const std::vector<std::u16string> texts = BuildLanguageTexts(language);
            for (int id = 0; id < kStringCount; ++id)
            {
                const irr::core::string<wchar_t> loaded = strings.GetString(id);
                ASSERT_EQ(std::wstring(loaded.c_str()), std::wstring(texts[id].begin(), texts[id].end())) << id;
            }
        }
    }
    CVavorivo::Release();
    host::DeviceFacts::reset();
    host::Folders::setDocuments("");
}
} // namespace
