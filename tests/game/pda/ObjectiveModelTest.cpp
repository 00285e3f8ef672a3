// Every mail of the generated "scripts.dat", in the eight languages of the generated string packs,
// with and without the tackle notes: the game's objective texts against those an independent
// Python model builds from the same files.
#include "PdaTestSupport.h"

#include "Packs/CStringPackDef.h"
#include "CVavorivo.h"
#include "Missions/MissionObjectiveText.h"

#include "support/GeneratedBundle.h"
#include "support/ScopedWorkingDirectory.h"

#include <string>

namespace
{
// Path of the content generator, taken from the build's ANGLECREST_CONTENT_GENERATOR define.
const std::string kGenerator = ANGLECREST_CONTENT_GENERATOR;

//! UTF-8 with line feeds and backslashes escaped, one text to a line.
std::string Escaped(const irr::core::stringw& text)
{
    // Encodes each wide character as UTF-8 by hand, so the output does not depend on the locale.
    // For example, U+00E9 is below 0x800 and gives 0xC3 0xA9. Line feeds and backslashes become
    // two-character escapes, so each text stays on one line of the file the model reads.
    std::string out;
    for (const wchar_t* c = text.c_str(); *c; ++c)
    {
        const uint32_t u = static_cast<uint32_t>(*c);
        if (u == '\n')
            out += "\\n";
        else if (u == '\\')
            out += "\\\\";
        else if (u < 0x80)
            out += static_cast<char>(u);
        else if (u < 0x800)
        {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
        else if (u < 0x10000)
        {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
        else
        {
            // Four bytes, for values above U+FFFF.
            out += static_cast<char>(0xF0 | (u >> 18));
            out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

TEST(ObjectiveModel, EveryGeneratedMailInEveryLanguageMatchesTheModel)
{
    test_support::TempFolder folder;
    const std::string bundle = folder.path("bundle");
    // Generates only the string packs and the missions into the bundle, which keeps the run short.
    ASSERT_TRUE(test_support::GenerateBundle(kGenerator, bundle, " --only strings --only missions"));
    test_support::GameObject object(folder.path("Documents"));
    // Relative paths to the packs and scripts.dat resolve inside the bundle while this object
    // lives.
    test_support::ScopedWorkingDirectory cwd(bundle);
    ASSERT_TRUE(cwd.entered());
    // The packs are read through the engine's file system.
    irr::SVavorivoCreationParameters parameters;
    parameters.DriverType = 0;
    parameters.WindowSize = irr::core::dimension2d<irr::s32>(480, 320);
    // The engine must be up before the string manager below reads its packs, and it is released
    // only at the end.
    ASSERT_TRUE(CVavorivo::Init(parameters));
    object.game->CStringManager::Init(new CStringPackDef());
    ProgressData* progress = ProgressData::GetInstance();
    progress->LoadMissions();

    std::string lines;
    int texts = 0;
    for (int lang = 0; lang < 8; ++lang)
    {
        object.game->SetLanguage(lang);
        ASSERT_EQ(lang, object.game->GetLanguageIndex());
        for (int location = 0; location < LOCATION_COUNT; ++location)
            for (int number = 0; number < ProgressData::kMissionsPerLocation; ++number)
            {
                ASSERT_NE(nullptr, progress->GetEntry(location, number));
                // One mail for each location and mission number; the remaining fields stay fixed
                // for every text.
                const MissionMail mail{location, 0, number, -1, 0, 0, 0};
                // Without notes, and with both notes naming each reward kind (and items outside).
                const MissionObjectiveText::TackleNeeds variants[] = {
                    {false, false, 0, 0}, {true, true, number % 5, location}, {false, true, 0, 0}};
                for (const MissionObjectiveText::TackleNeeds& needs : variants)
                {
                    // Each line has the language, location, number and the four tackle fields,
                    // then a tab and the escaped text, so the model can rebuild the same case.
                    lines += std::to_string(lang) + " " + std::to_string(location) + " " + std::to_string(number) +
                             " " + std::to_string(needs.needImprove) + " " + std::to_string(needs.needLure) + " " +
                             std::to_string(needs.rewardKind) + " " + std::to_string(needs.rewardItem) + "\t" +
                             Escaped(MissionObjectiveText::Build(mail, needs)) + "\n";
                    ++texts;
                }
            }
    }
    const std::string textsFile = folder.path("texts.txt");
    const std::string report = folder.path("report.txt");
    test_support::writeBytes(textsFile, lines);
    // Both stdout and stderr go to the report, so a failing status shows the model's own message.
    const int status = test_support::runCommand("python3 " + std::string(ANGLECREST_SOURCE_DIR) +
                                                "/tests/game/pda/objective_model.py " + bundle + " " +
                                                ANGLECREST_SOURCE_DIR + " " + textsFile + " > " + report + " 2>&1");
    EXPECT_EQ(0, status) << test_support::readBytes(report);
    // The model must answer "ok" with the number of lines it checked. Two locations with 30
    // missions each would give 8 × 60 × 3 = 1440. A lost or extra line fails even when the status
    // is 0.
    EXPECT_EQ("ok " + std::to_string(texts) + "\n", test_support::readBytes(report));
    CVavorivo::Release();
}
} // namespace
