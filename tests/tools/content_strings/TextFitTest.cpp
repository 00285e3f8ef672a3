// Every text the game draws on one line in a box of fixed width (buttons, titles, HUD messages)
// fits that box in every language, measured with the glyph advances of the font's sheet.
#include "SpriteShapes.h"
#include "TextWidth.h"
#include "content/text/StringPacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using content::kLanguageCount;

struct Box
{
    const char* what;
    std::vector<int> ids;
    int font;
    int width;
    bool upper;           //!< the screen upper-cases the text first
    int smallerFont = -1; //!< the font the screen turns to for a text too wide in the first
};

int ButtonWidth(int frame)
{
    int width = 0;
    int height = 0;
    EXPECT_TRUE(content::FrameSize(84, frame, width, height)) << "button frame " << frame;
    return width;
}

// The label area of a button: its width less a margin on each side.
int Label(int frame)
{
    return ButtonWidth(frame) - 8;
}

std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
    {
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
            out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else
            out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
    }
    return out;
}

TEST(TextFitTest, OneLineTextsFitTheirBoxesInEveryLanguage)
{
    const int big = Label(0);
    const int medium = Label(2);
    const int small = Label(4);
    // Titles start 20 pixels in on the 480 pixel title bar; messages cross the whole screen.
    const Box boxes[] = {
        {"main menu buttons", {2, 3, 4}, 5, big, false},
        {"yes and no buttons", {39, 40}, 5, big, false},
        {"character menu start", {9}, 5, big, false},
        {"character menu name button", {20}, 1, small, false},
        {"options erase button", {234}, 5, big, false},
        {"pause menu buttons", {621, 622, 623, 624, 653}, 5, big, false},
        {"pause menu music button", {633}, 3, small, false},
        {"world map and deck menu buttons", {230, 231, 232, 233, 650, 651, 652, 653}, 3, ButtonWidth(11) - 4, false, 0},
        {"shop equip button", {648}, 5, big, false},
        {"keep and release buttons", {618, 619}, 3, small, false, 0},
        {"PDA buttons", {219, 733, 859, 860}, 3, medium, false},
        {"help topics", {46, 51, 56, 60}, 3, 272 - 8, false},
        {"screen titles",
         {5, 6, 224, 235, 428, 495, 528, 529, 530, 531, 532, 649, 654, 836, 837, 851, 852},
         5,
         440,
         true},
        {"options title", {4}, 7, 440, true},
        {"location titles", {323, 327, 331, 335, 339}, 5, 440, true},
        {"play messages", {603, 604, 605, 606, 607, 681}, 8, 480, true},
        {"fight messages", {611, 613, 614, 615, 616, 617, 658, 680}, 8, 480, false},
        {"result verdicts", {742, 743}, 8, 480, true},
        {"HUD depth label", {600}, 0, 58, false},
        {"HUD line labels", {598, 599}, 0, 42, false},
    };
    for (int language = 0; language < kLanguageCount; ++language)
    {
        const std::vector<std::u16string> texts = content::BuildLanguageTexts(language);
        for (const Box& box : boxes)
            for (int id : box.ids)
            {
                const std::u16string text = box.upper ? content::GameUpper(texts[id]) : texts[id];
                int width = content::TextWidth(text, box.font, language);
                if (width > box.width && box.smallerFont >= 0)
                    width = content::TextWidth(text, box.smallerFont, language);
                EXPECT_LE(width, box.width)
                    << content::LanguageCode(language) << " string " << id << " (" << box.what << ", \"" << Utf8(text)
                    << "\") overflows by " << width - box.width << " pixels";
            }
    }
}

TEST(TextFitTest, WidthsFollowTheFontAndTheText)
{
    // A larger font draws wider, and the widest line of a broken text counts.
    const std::u16string text = u"Fishing";
    EXPECT_GT(content::TextWidth(text, 5, content::kLangEN), content::TextWidth(text, 0, content::kLangEN));
    EXPECT_EQ(content::TextWidth(u"Fishing|Go", 5, content::kLangEN), content::TextWidth(text, 5, content::kLangEN));
    EXPECT_GT(content::TextWidth(u"\u91E3\u308A", 5, content::kLangJA), 0);
}
} // namespace
