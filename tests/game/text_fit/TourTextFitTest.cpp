// Every text the game lays into a box on the screens of the tour (tests/fixtures/tour/tour.txt)
// fits that box, in each language: the game plays the tour in the test process with a text layout
// observer installed, which hears of every label, button, tab, panel, counter and notice as its
// drawing call lays it into the rectangle the screen's layout gives it. One suite per language, so
// that a parallel run plays the eight tours side by side.
#include "AnglecrestGame.h"
#include "ScriptWords.h"
#include "TextLayoutObserver.h"
#include "iphone/AppController.h"
#include "iphone/VirtualTimeSound.h"

#include "host/FrameTimer.h"
#include "host/InputScript.h"
#include "host/LocalTime.h"
#include "host/ScriptVocabulary.h"

#include "support/GeneratedBundle.h"
#include "support/LaunchedGame.h"
#include "support/TempFolder.h"

#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace
{
const std::string kGenerator = ANGLECREST_CONTENT_GENERATOR;
// Monday 2026-01-05, 12:00 UTC: the calendar of a scripted run.
const int64_t kTourCalendar = 1767614400;

using test_support::Utf8;

//! A text that left its box, once per text, box and size, with the tour's last capture before it
//! was drawn: the text is on the screen the capture after that shows.
struct Overflow
{
    std::string screen;
    std::string text;
    irr::core::rect<int> box;
    int width;
    int height;
    bool oneLine;
};

using OverflowKey = std::tuple<std::string, int, int, int, int, int>;

std::map<OverflowKey, Overflow>* g_overflows = nullptr;
std::string* g_screen = nullptr;
int g_reports = 0;

void Observe(const TextLayout& layout)
{
    ++g_reports;
    const int boxWidth = layout.box.getWidth();
    const bool tooWide = layout.width > boxWidth;
    const bool tooHigh =
        layout.box.LowerRightCorner.Y != TextLayout::kOpenBottom && layout.height > layout.box.getHeight();
    if (!tooWide && !tooHigh)
        return;
    const std::string text = Utf8(*layout.text);
    const OverflowKey key{text, boxWidth, layout.box.LowerRightCorner.Y == TextLayout::kOpenBottom ? -1 : layout.box.getHeight(),
                          layout.width, layout.height, layout.oneLine};
    if (g_overflows->count(key) == 0)
        g_overflows->emplace(key, Overflow{*g_screen, text, layout.box, layout.width, layout.height, layout.oneLine});
}

// The whole tour: the start-up, the menus, the first trip with its tutorial, deck, live well, pause
// menu, options and music, the shop, the diary, the guide and the PDA, the mission's trip with its
// notices and result pages, the world map's question, the leaderboards, the catalogue and the
// trips to two more spots.
std::string Tour()
{
    std::ifstream file(std::string(ANGLECREST_FIXTURES_DIR) + "/tour/tour.txt");
    std::ostringstream script;
    script << file.rdbuf();
    return script.str();
}

class TourTextFit : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_bundle = new test_support::TempFolder();
        s_generated = test_support::GenerateBundle(kGenerator, s_bundle->root(), "");
    }
    static void TearDownTestSuite()
    {
        delete s_bundle;
        s_bundle = nullptr;
    }

    //! Plays the tour in the language and lists every text that left its box.
    void PlayTour(const std::string& language)
    {
        ASSERT_TRUE(s_generated) << "the content generator failed";
        std::unique_ptr<test_support::GameRun> run = test_support::StartLaunchedGame(s_bundle->root());
        host::DeviceFacts::setLanguage(language);
        host::LocalTime::set(kTourCalendar);

        std::string screen = "start-up";
        std::map<OverflowKey, Overflow> overflows;
        g_screen = &screen;
        g_overflows = &overflows;
        host::ScriptVocabulary words;
        RegisterScriptWords(words);
        // A capture only names the screen the texts after it are drawn on.
        words.setCapture(
            [&screen](const std::string& name, std::string&)
            {
                screen = name;
                return true;
            });
        std::string error;
        std::unique_ptr<host::InputScript> script = host::InputScript::parse(Tour(), "tour", &error, &words);
        ASSERT_TRUE(script) << error;
        host::FrameTimer& timer = host::FrameTimer::main();
        timer.addSource(script.get());
        g_reports = 0;
        g_textLayoutObserver = &Observe;
        // Sounds play in the tour's time, as in the program's scripted runs: the mission's trip
        // loads once the accept sound has played out.
        VirtualTimeSound::Start();
        AppController::applicationDidFinishLaunching();
        timer.run(1000000);
        AppController::applicationWillTerminate();
        VirtualTimeSound::Stop();
        g_textLayoutObserver = nullptr;
        timer.removeSource(script.get());
        EXPECT_TRUE(script->finished() && !script->failed()) << "the tour stopped at " << screen;
        host::LocalTime::useWallClock();
        test_support::EndLaunchedGame(run);

        std::ostringstream list;
        for (const auto& entry : overflows)
        {
            const Overflow& o = entry.second;
            list << "\n  after " << o.screen << ": \"" << o.text << "\" takes " << o.width << " x " << o.height << " in a "
                 << o.box.getWidth() << " x ";
            if (o.box.LowerRightCorner.Y == TextLayout::kOpenBottom)
                list << "any";
            else
                list << o.box.getHeight();
            list << (o.oneLine ? " label box at " : " page box at ") << o.box.UpperLeftCorner.X << ","
                 << o.box.UpperLeftCorner.Y;
        }
        EXPECT_GT(g_reports, 1000) << "the screens laid hardly a text into a box";
        EXPECT_TRUE(overflows.empty()) << language << ": " << overflows.size() << " texts leave their boxes:"
                                       << list.str();
        g_overflows = nullptr;
        g_screen = nullptr;
    }

    static test_support::TempFolder* s_bundle;
    static bool s_generated;
};

test_support::TempFolder* TourTextFit::s_bundle = nullptr;
bool TourTextFit::s_generated = false;

// One suite a language: ctest runs each in a process of its own.
#define TOUR_TEXT_FIT(Suite, language)                                                                                 \
    class Suite : public TourTextFit                                                                                   \
    {                                                                                                                  \
    };                                                                                                                 \
    TEST_F(Suite, EveryTextOfTheTourFitsItsBox)                                                                        \
    {                                                                                                                  \
        PlayTour(language);                                                                                            \
    }

TOUR_TEXT_FIT(TourTextFitEnglish, "en")
TOUR_TEXT_FIT(TourTextFitGerman, "de")
TOUR_TEXT_FIT(TourTextFitFrench, "fr")
TOUR_TEXT_FIT(TourTextFitSpanish, "es")
TOUR_TEXT_FIT(TourTextFitItalian, "it")
TOUR_TEXT_FIT(TourTextFitJapanese, "ja")
TOUR_TEXT_FIT(TourTextFitKorean, "ko")
TOUR_TEXT_FIT(TourTextFitChinese, "zh-Hans")
} // namespace
