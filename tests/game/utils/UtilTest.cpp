// The game's helpers by language: units, decimal and thousands formats, blending, upper-casing and
// the alert they show.
#include "Corelet/Util.h"

#include "AnglecrestGame.h"
#include "Device.h"

#include "support/TempFolder.h"
#include "host/Folders.h"
#include "host/Record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace
{
enum
{
    EN = 0,
    FR,
    DE,
    ES,
    IT,
    JA,
    KO,
    SC
};

// The game, whose language the test sets.
class LanguageGame : public AnglecrestGame
{
public:
    // Writes m_language directly, so every Util call that reads the game's language through the
    // singleton registered in SetUp sees the language chosen for each case.
    void Use(int lang) { m_language = lang; }
};

class UtilTest : public ::testing::Test
{
protected:
    // Points the documents folder into the temporary folder and creates the Device before the
    // game, then registers the game as the AnglecrestGame singleton so Util's helpers reach this
    // LanguageGame.
    void SetUp() override
    {
        host::Folders::setDocuments(m_folder.path("Documents"));
        Device::s_instance = new Device();
        m_game = new LanguageGame();
        CSingletonFast<AnglecrestGame>::s_instance = m_game;
    }

    // Nulls the Device pointer and empties the documents path so that no test sees another's
    // Device or folder.
    void TearDown() override
    {
        delete m_game;
        delete Device::s_instance;
        Device::s_instance = nullptr;
        host::Folders::setDocuments("");
    }

    test_support::TempFolder m_folder;
    LanguageGame* m_game = nullptr;
};

// Copies the Irrlicht string into a std::wstring so EXPECT_EQ compares contents and prints
// readable text on failure.
std::wstring Text(const irr::core::stringw& text)
{
    return text.c_str();
}

// Worked numbers from the cases: DE length 10 × 2.54 = 25.4, FR weight 10 × 0.4536 = 4.536, EN
// distance 100 × 3.28084 = 328.084; the language the case does not convert for, and the unit value
// past the named ones, leave the value unchanged.
TEST_F(UtilTest, CheckNumberUnitConvertsToTheLanguagesUnits)
{
    struct Case
    {
        int lang;
        NumberUnit unit;
        float value, expected;
    } cases[] = {
        {EN, NUMBER_UNIT_LENGTH, 10, 10},          {DE, NUMBER_UNIT_LENGTH, 10, 25.4f},
        {EN, NUMBER_UNIT_WEIGHT, 10, 10},          {FR, NUMBER_UNIT_WEIGHT, 10, 4.536f},
        {EN, NUMBER_UNIT_DISTANCE, 100, 328.084f}, {ES, NUMBER_UNIT_DISTANCE, 100, 100},
        {JA, NUMBER_UNIT_LENGTH, 1, 2.54f},        {EN, static_cast<NumberUnit>(3), 7, 7},
    };
    for (const Case& c : cases)
    {
        m_game->Use(c.lang);
        float value = c.value;
        Util::CheckNumberUnit(value, c.unit);
        EXPECT_FLOAT_EQ(c.expected, value) << "language " << c.lang << ", unit " << c.unit;
    }
    // Inches shown as centimetres: 10 / 25.4 reads back as inches.
    m_game->Use(DE);
    // 10 / 25.4 × 2.54 = 1, so the conversion is a plain multiply that divides back exactly.
    float inches = 10.0f / 25.4f;
    Util::CheckNumberUnit(inches, NUMBER_UNIT_LENGTH);
    EXPECT_FLOAT_EQ(1.0f, inches);
}

// From the cases: a zero tenths digit drops the fraction ("3.0" becomes "3"), only one decimal is
// kept ("12.05" becomes "12"), a bare fraction becomes empty, and comma languages swap every point
// ("1.2.3" becomes "1,2,3").
TEST_F(UtilTest, ChangeNumFormatByLang)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* pointLanguages; // EN, JA, KO, SC: Korean groups thousands with a comma
        const wchar_t* commaLanguages; // FR, DE, ES, IT
    } cases[] = {
        {L"3.5", L"3.5", L"3,5"},
        {L"3.0", L"3", L"3"},
        {L"7", L"7", L"7"},
        {L"", L"", L""},
        {L"12.05", L"12", L"12"},
        {L".05", L"", L""},
        {L"1.2.3", L"1.2.3", L"1,2,3"},
    };
    for (const Case& c : cases)
        for (int lang = EN; lang <= SC; ++lang)
        {
            m_game->Use(lang);
            irr::core::stringw text(c.text);
            Util::ChangeNumFormatByLang(text);
            // Only these four languages expect commas; the loop runs from EN to SC, covering all
            // eight entries of the enum.
            const bool comma = lang == FR || lang == DE || lang == ES || lang == IT;
            EXPECT_EQ(std::wstring(comma ? c.commaLanguages : c.pointLanguages), Text(text)) << "language " << lang;
        }
}

// Grouping is by comma (EN, KO), point (DE) or space (FR, ES, IT); FR groups only from 10000 up, a
// fraction survives only below 1000, and -2500 stays ungrouped.
TEST_F(UtilTest, ChangeIntToThousandFormatGroupsEveryThreeDigits)
{
    struct Case
    {
        int lang;
        float value;
        const wchar_t* expected;
    } cases[] = {
        {EN, 999, L"999"},           {EN, 523.5f, L"523.5"},
        {DE, 523.5f, L"523,5"},      {EN, 1000, L"1,000"},
        {EN, 12345.6f, L"12,345"},   {DE, 12345.6f, L"12.345"},
        {IT, 12345.6f, L"12 345"},   {KO, 12345.6f, L"12,345"},
        {EN, 1234567, L"1,234,567"}, {DE, 1234567, L"1.234.567"},
        {FR, 5000, L"5000"},         {FR, 9999, L"9999"},
        {FR, 10000, L"10 000"},      {ES, 12345, L"12 345"},
        {ES, 1234567, L"1 234 567"}, {EN, 0, L"0"},
        {EN, -2500, L"-2500"},       {KO, 523.5f, L"523.5"},
    };
    for (const Case& c : cases)
    {
        m_game->Use(c.lang);
        EXPECT_EQ(std::wstring(c.expected), Text(Util::ChangeIntToThousandFormat(c.value)))
            << "language " << c.lang << ", value " << c.value;
    }
}

// Traces: rate 8 and dt 2 give divisor 0.8, so 10 / 0.8 = 12.5; a zero or negative dt leaves the
// value at 0 rather than snapping.
TEST_F(UtilTest, BlendDividesByTheFrameTimeAndSnapsWhenTheDivisorWouldOvershoot)
{
    // Divisor rate x 0.05 x dt: rate 20 with dt 2 gives 2 (half way); 0.8 overshoots mildly; 0.5
    // and below, 0 and non-finite divisors take the target.
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float rate;
        int dt;
        float expected;
    } cases[] = {
        {20, 2, 5},   {8, 2, 12.5f}, {10, 1, 10}, {4, 2, 10},  {0, 5, 10},
        {-20, 2, 10}, {inf, 1, 10},  {20, 0, 0},  {20, -3, 0},
    };
    for (const Case& c : cases)
    {
        float value = 0;
        Util::Blend(value, 10, c.rate, c.dt, 99);
        EXPECT_FLOAT_EQ(c.expected, value) << "rate " << c.rate << ", dt " << c.dt;

        // Every component starts 10 below its target, so each moves by the same amount as the
        // float case.
        irr::core::vector3df vector(0, 2, -4);
        Util::Blend(vector, irr::core::vector3df(10, 12, 6), c.rate, c.dt, 0);
        EXPECT_FLOAT_EQ(c.expected, vector.X);
        EXPECT_FLOAT_EQ(c.expected + 2, vector.Y);
        EXPECT_FLOAT_EQ(c.expected - 4, vector.Z);
    }
}

// Only letters with a Latin-1 capital, plus œ, change; ß, ÿ, µ, ª, º and the full-width ａ keep
// their form.
TEST_F(UtilTest, MakeUpperGivesEveryLatinLetterItsCapitalAndLeavesTheRest)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"côte de corail", L"CÔTE DE CORAIL"},
        {L"succès", L"SUCCÈS"},
        {L"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ", L"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ"},
        {L"cœur", L"CŒUR"},
        // Capitals, digits, signs and the letters without a Latin-1 capital stay.
        {L"ÀÉÜŒ 1,5 kg ÷ ß ÿ µ ª º ¿¡", L"ÀÉÜŒ 1,5 KG ÷ ß ÿ µ ª º ¿¡"},
        // Markup and the other scripts pass through.
        {L"~1a|b^2c#`*3d3*", L"~1A|B^2C#`*3D3*"},
        {L"釣り 낚시 钓鱼 ａ", L"釣り 낚시 钓鱼 ａ"},
        {L"", L""},
    };
    for (const auto& c : cases)
    {
        irr::core::stringw text(c.first);
        Util::MakeUpper(text);
        EXPECT_EQ(std::wstring(c.second), Text(text)) << testing::PrintToString(std::wstring(c.first));
    }
}

TEST_F(UtilTest, ShowAlertMsgShowsOneButtonAndNoTitle)
{
    // Clears earlier entries so the count below holds only this call's alerts.
    host::Record::clear();
    Util::ShowAlertMsg(L"Pas de musique", L"Fermer");
    const std::vector<host::RecordEntry> alerts = host::Record::entries("alert");
    ASSERT_EQ(1u, alerts.size());
    // The detail starts with a bar before the message, so the title field in front of it is
    // recorded as empty.
    EXPECT_EQ("|Pas de musique|Fermer", alerts[0].detail);
    EXPECT_EQ(1, host::Record::answerAlerts());
}
} // namespace
