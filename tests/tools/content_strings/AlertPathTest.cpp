// The failed save's alert names the save folder exactly, in every language: the host's text wrap
// never drops, replaces or breaks at a character of a path (a '-' in "rosave-ja" above all, in the
// Japanese message, where the path follows text written without blanks), and every character of
// it is drawn.
#include "host/Font.h"
#include "host/View.h"

#include "content/text/StringPacks.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(AlertPathTest, TheSaveFolderIsShownWholeInEveryLanguage)
{
    const host::FontSpec message{15.0f, false}; // the alert's message font
    const float width = 242.0f;                 // and its width
    const std::string folders[] = {"/tmp/rosave-ja/anglecrest/Documents",
                                   "/home/mira-lee/.local/share/anglecrest-2/Documents",
                                   "/srv/a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q-r-s-t-u-v-w-x-y-z/Documents"};
    for (int language = 0; language < content::kLanguageCount; ++language)
    {
        const std::u16string text = content::BuildLanguageTexts(language)[896];
        for (const std::string& folder : folders)
        {
            std::string shown = test_support::Utf8(text);
            const size_t mark = shown.find('#');
            ASSERT_NE(std::string::npos, mark);
            shown.replace(mark, 1, folder);
            SCOPED_TRACE(std::string(content::LanguageCode(language)) + ": " + shown);
            const std::vector<std::string> lines = host::Font::wrap(shown, message, width, 0);
            // A path never breaks at a character of it nor loses one: its lines join to it as it is.
            std::string joined;
            for (const std::string& line : lines)
                joined += line;
            EXPECT_NE(std::string::npos, joined.find(folder)) << joined;
            // Each hyphen is inked: its line differs from the same line with a blank in its place.
            for (const std::string& line : lines)
            {
                const size_t hyphen = line.find('-');
                if (hyphen == std::string::npos)
                    continue;
                std::string blank = line;
                blank.replace(hyphen, 1, " ");
                const auto draw = [&](const std::string& l)
                {
                    return host::Font::raster({l}, message, host::Color{1, 1, 1, 1}, int(width), 20,
                                              host::TextAlignment::Left, false)
                        ->rgba;
                };
                EXPECT_NE(draw(line), draw(blank)) << line;
            }
        }
    }
}
} // namespace
