// The length and weight rows of every species in every language, as the guide draws them, against
// an independent Python model of the value rules (units, truncated lengths, weight decimals chosen
// by the design value in pounds, the languages' number forms).
#include "BookRun.h"


#include <gtest/gtest.h>

#include <map>
#include <string>

namespace book_test
{
namespace
{
using GuideModel = BookRun;

TEST_F(GuideModel, EveryRowInEveryLanguageMatchesTheModel)
{
    GSFishingGuide& guide = OpenGuideAllMet();
    // The value column: the left edge of frame 85 of the interface sprite centred on x 240, moved
    // in by the value inset. TextAt looks up the rows' texts there.
    const int x = 240 - FrameWidth(GSFishingGuide::kInterfaceSprite, 85) / 2 + GSFishingGuide::kValueInset;

    std::string lines;
    std::map<std::string, std::string> shown;
    for (int lang = 0; lang < 8; ++lang)
    {
        m_game->SetLanguage(lang);
        for (int species = 0; species < GSFishingGuide::kSpeciesCount; ++species)
        {
            guide.m_currentSpecies = species;
            Frame();
            // The frame must leave the page where it was set, or the rows read would belong to
            // another species.
            ASSERT_EQ(species, guide.m_currentSpecies);
            const std::string length = TextAt(guide.m_drawnTexts, x, GSFishingGuide::RowY(0));
            const std::string weight = TextAt(guide.m_drawnTexts, x, GSFishingGuide::RowY(1));
            // One tab-separated line per language and species, written to the file the Python
            // model reads.
            lines += std::to_string(lang) + " " + std::to_string(species) + "\t" + length + "\t" + weight + "\n";
            // The numbers alone, for the cases named below.
            const auto numbers = [&](const std::string& text, int unit)
            {
                // Keeps the text before the first blank and the number between String(366) and the
                // unit. "30 ", String(366), " 45 ", unit gives "30-45".
                return text.substr(0, text.find(' ')) + "-" +
                       text.substr(text.find(String(366)) + String(366).size() + 1,
                                   text.rfind(" " + String(unit)) - text.find(String(366)) - String(366).size() - 1);
            };
            // Only languages 0 and 1 are kept, keyed "language species", for the named cases
            // below.
            if (lang < 2)
                shown[std::to_string(lang) + " " + std::to_string(species)] =
                    numbers(length, 363) + " " + numbers(weight, 362);
        }
    }
    EXPECT_EQ("30-45 9-22", shown["0 5"]) << "Bonefish";
    // Language 1 writes the weight's decimal with a comma.
    EXPECT_EQ("4,1-10", shown["1 5"].substr(shown["1 5"].find(' ') + 1)) << "Bonefish";
    EXPECT_EQ("5-8", shown["1 10"].substr(shown["1 10"].find(' ') + 1)) << "FlatHeadMullet";
    EXPECT_EQ("17-40", shown["0 9"].substr(0, shown["0 9"].find(' '))) << "CommonCarp";
    EXPECT_EQ("44-101", shown["1 9"].substr(0, shown["1 9"].find(' '))) << "CommonCarp";

    const std::string textsFile = m_pictures.path("guide_texts.txt");
    const std::string report = m_pictures.path("report.txt");
    test_support::writeBytes(textsFile, lines);
    // The model gets the bundle's root, the source tree and the rows; its output and errors both
    // go to the report.
    const int status = test_support::runCommand("python3 " + std::string(ANGLECREST_SOURCE_DIR) +
                                                "/tests/game/diary_guide/guide_model.py " + s_bundle->root() + " " +
                                                ANGLECREST_SOURCE_DIR + " " + textsFile + " > " + report + " 2>&1");
    EXPECT_EQ(0, status) << test_support::readBytes(report);
    // The model checks every row written: 8 languages times the 29 species the guide pages through
    // make 232.
    EXPECT_EQ("ok 232\n", test_support::readBytes(report));
}
} // namespace
} // namespace book_test
