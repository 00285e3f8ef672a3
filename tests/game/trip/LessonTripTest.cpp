// The fishing lesson played by the optimised program from tests/fixtures/lesson/lesson.txt, a
// script that answers each tip with what the tip names and nothing else, and waits for the next tip
// before doing more: every wait is met and the lesson runs to the replay question, in English and
// in Spanish. Each tip, in both languages, names the action the script answers it with.
#include "TripRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{
// A tip by its text id, the script's answer, and words of that answer the tip must name.
struct Tip
{
    int id;
    const char* answer;
    std::vector<std::string> english;
    std::vector<std::string> spanish;
};

const Tip kTips[] = {
    {245, "a touch on the water", {"Touch the water"}, {"Toca el agua"}},
    {246, "cast: tilt back, then flick", {"tilt the device back", "flick it forward"}, {"hacia atr", "hacia delante"}},
    {248, "tap-fish", {"Touch a fish"}, {"Toca un pez"}},
    {247, "reel-until", {"Circle the reel"}, {"Haz girar el carrete"}},
    {249, "jerk: the device pulled up", {"Pull the device up"}, {"Levanta el dispositivo"}},
    {250, "reel-until", {"Reel in"}, {"Recoge"}},
    {251,
     "the finger off the reel, then reel-at 4",
     {"Stop reeling", "reel in slowly"},
     {"Deja de recoger", "despacio"}},
    {252,
     "fight-at 0: the device tilted against the pull",
     {"tilt the device the other way"},
     {"inclina el dispositivo"}},
    {253, "reel-until", {"Keep reeling"}, {"Sigue recogiendo"}},
    {254, "jerk: the device flicked up", {"Flick the device up"}, {"Levanta el dispositivo"}},
    {256, "a touch on Keep", {"Touch Keep"}, {"Toca Guardar"}},
};

// The texts of a language's table, by id.
std::string Text(const std::string& table, int id)
{
    std::smatch match;
    const std::regex line("\\n\\{" + std::to_string(id) + ", \"([^\"]*)\"\\},");
    return std::regex_search(table, match, line) ? match[1].str() : std::string();
}

class LessonTripTest : public TripRun
{
protected:
    void PlayTheLesson(const std::string& locale, const std::string& name)
    {
        const std::string problem = PlayProgramProblem();
        ASSERT_EQ("", problem) << problem;
        m_locale = locale;
        ASSERT_NO_FATAL_FAILURE(PlayWell(PlayProgram(), "lesson/lesson.txt", name));
        for (const Tip& tip : kTips)
            EXPECT_FALSE(test_support::readBytes(Shot(name, "tip-" + std::to_string(tip.id))).empty())
                << name << ": tip " << tip.id << " was not captured";
        EXPECT_FALSE(test_support::readBytes(Shot(name, "replay")).empty()) << name;
    }
};

TEST_F(LessonTripTest, EachTipNamesWhatTheScriptAnswersItWith)
{
    const std::string tables = std::string(ANGLECREST_SOURCE_DIR) + "/tools/content/tables/";
    const std::string english = test_support::readBytes(tables + "english_texts.inc");
    const std::string spanish = test_support::readBytes(tables + "spanish_texts.inc");
    for (const Tip& tip : kTips)
    {
        for (const std::string& words : tip.english)
            EXPECT_NE(std::string::npos, Text(english, tip.id).find(words))
                << tip.id << " \"" << Text(english, tip.id) << "\" is answered with " << tip.answer;
        for (const std::string& words : tip.spanish)
            EXPECT_NE(std::string::npos, Text(spanish, tip.id).find(words))
                << tip.id << " \"" << Text(spanish, tip.id) << "\" is answered with " << tip.answer;
    }
    // The help's casting pages: the lure lands where the arrow points, and a touch on the water aims.
    EXPECT_NE(std::string::npos, Text(english, 47).find("lands where the arrow"));
    EXPECT_NE(std::string::npos, Text(english, 48).find("touch the water"));
}

TEST_F(LessonTripTest, DoingWhatEachTipSaysFinishesTheLessonInEnglish)
{
    PlayTheLesson("en_US.UTF-8", "english");
}

TEST_F(LessonTripTest, DoingWhatEachTipSaysFinishesTheLessonInSpanish)
{
    PlayTheLesson("es_ES.UTF-8", "spanish");
}
} // namespace
