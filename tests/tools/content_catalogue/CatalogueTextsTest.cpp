// The catalogue's texts in every language it reads: each text a page shows fits the label the page
// gives it, and every character is one the catalogue's faces can draw.
#include "CatalogueTexts.h"
#include "FontFaces.h"

#include "host/Font.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace content::catalogue;

using test_support::Utf8;

// The languages with a table of their own; Korean and simplified Chinese read the English one.
const int kLanguages[] = {0, 1, 2, 3, 4, 5};

TEST(CatalogueTextsTest, EveryShownTextFitsItsLabel)
{
    ASSERT_TRUE(host::Font::available());
    struct Place
    {
        const char* what;
        int id;
        const char* prefix; // what the page puts before the text
        float size;
        bool bold;
        float width;
        bool shrinks; // the label lowers its size to fit, down to the legible 10 pixels
    } places[] = {
        {"cover page title line", 1, "", 22, true, 230, true},
        {"cover page title line", 3, "", 22, true, 230, true},
        {"cover page title line", 10, "", 22, true, 230, true},
        {"game list title line", 13, "", 22, true, 230, false},
        {"game page title line", 16, "", 22, true, 230, true},
        {"game chooser title line", 45, "", 22, true, 230, false},
        {"top-deals title line", 53, "", 22, true, 230, false},
        {"price button", 14, "", 15, true, 51, true},
        {"paid caption", 49, "", 16, true, 80, true},
        {"free caption", 50, "", 16, true, 80, true},
        {"game chooser's first row", 39, "", 17, true, 280, false},
        {"rating count", 47, "12401 ", 11, false, 100, false},
        {"single rating", 48, "1 ", 11, false, 100, false},
    };
    for (int language : kLanguages)
    {
        const std::vector<std::u16string> texts = CatalogueTexts(language);
        for (const Place& p : places)
        {
            const std::string text = p.prefix + Utf8(texts.at(static_cast<size_t>(p.id)));
            EXPECT_FALSE(text.empty()) << p.what << " in " << LanguageCodes()[static_cast<size_t>(language)];
            const float smallest = p.shrinks ? 10.0f : p.size;
            const float width = host::Font::lineWidth(text, {smallest, p.bold});
            EXPECT_LE(width, p.width) << p.what << " \"" << text << "\" in "
                                      << LanguageCodes()[static_cast<size_t>(language)] << " is " << width - p.width
                                      << " pixels too wide";
        }
    }
}

TEST(CatalogueTextsTest, EveryCharacterHasAGlyphInTheCataloguesFaces)
{
    const content::FontFace latin("DejaVu Sans", false, {}, 16, false);
    const content::FontFace asian("Droid Sans Fallback", false, {}, 16, false);
    for (int language : kLanguages)
    {
        const std::vector<std::u16string> texts = CatalogueTexts(language);
        for (size_t id = 0; id < texts.size(); ++id)
            for (char16_t c : texts[id])
                EXPECT_TRUE(latin.has(c) || asian.has(c)) << "U+" << std::hex << int(c) << std::dec << " of text " << id
                                                          << " in " << LanguageCodes()[static_cast<size_t>(language)];
    }
}

} // namespace
