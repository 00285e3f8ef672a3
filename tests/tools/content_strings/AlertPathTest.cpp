// The failed save's alert names the save folder exactly, in every language: the host's text wrap
// never drops, replaces or breaks at a character of a path (a '-' in "rosave-ja" above all, in the
// Japanese message, where the path follows text written without blanks), and every character of
// it is drawn, a '_' on the message's last line too.
#include "host/Font.h"
#include "host/View.h"

#include "content/text/StringPacks.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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
                                   "/tmp/ro-fr_FR/anglecrest/Documents_", "/home/mira_lee/anglecrest/Doc_uments",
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
            // Each '-' and '_' is drawn in a box as high as the message measures, as the alert's
            // label draws it: the picture differs from the one with a blank in its place, on the
            // last line too, whose '_' reaches below the line. (Left-aligned: a blank's advance
            // differs, which would move a centred line.)
            const int height = int(std::ceil(host::Font::measure(shown, message, width, 0.0f).height));
            const auto draw = [&](const std::vector<std::string>& l)
            {
                return host::Font::raster(l, message, host::Color{1, 1, 1, 1}, int(width), height,
                                          host::TextAlignment::Left, false)
                    ->rgba;
            };
            const std::vector<uint8_t> drawn = draw(lines);
            for (size_t k = 0; k < lines.size(); ++k)
                for (size_t at = lines[k].find_first_of("-_"); at != std::string::npos;
                     at = lines[k].find_first_of("-_", at + 1))
                {
                    std::vector<std::string> blank = lines;
                    blank[k][at] = ' ';
                    EXPECT_NE(drawn, draw(blank)) << "'" << lines[k][at] << "' in \"" << lines[k] << "\"";
                }
        }
    }
}
} // namespace
