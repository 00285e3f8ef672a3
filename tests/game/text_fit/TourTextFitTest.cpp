// Every text the game lays into a box on the screens of the tours fits that box with a margin, is
// not blank and reads against what it is drawn on, in each language. The game plays the screen
// tour (tests/fixtures/tour/tour.txt, a new player's first run) and the page tour (pages.txt, an
// angler with everything open, through every page of the paged screens) in the test process with
// a text layout observer installed, which hears of every label, button, tab, panel, counter and
// notice as its drawing call lays it into the rectangle the screen's layout gives it; in the frame
// after each capture the view is also read around every text laid out or drawn (TextContrastProbe),
// and every text drawn there must have been weighed, neither dropped nor covered. One suite a
// language plays both tours once for all its checks, so that a parallel run plays the eight
// languages side by side.
#include "AnglecrestGame.h"
#include "HUD/HUD.h"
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

#include "TextContrastProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
const std::string kGenerator = ANGLECREST_CONTENT_GENERATOR;
const std::string kTours = std::string(ANGLECREST_FIXTURES_DIR) + "/tour/";
// Monday 2026-01-05, 12:00 UTC: the calendar of a scripted run.
const int64_t kTourCalendar = 1767614400;
//! The room a button's label keeps from each side of its frame: a text that touches the frame looks
//! cut.
const int kMargin = 1;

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

//! What the two tours showed in one language.
struct Findings
{
    std::map<OverflowKey, Overflow> overflows;
    //! Pages laid out blank, by screen and box: "screen at x,y".
    std::set<std::string> blanks;
    TextContrastProbe contrast;
    //! Tours that fell out of step or stopped early, with why.
    std::vector<std::string> stops;
    int reports = 0;
    std::string screen;
};

Findings* g_findings = nullptr;

bool Blank(const irr::core::stringw& text)
{
    for (irr::u32 i = 0; i < text.size(); ++i)
        if (text[i] != L' ' && text[i] != L'\n' && text[i] != 0x3000)
            return false;
    return true;
}

//! Whether the box is a shown button's frame (less its label's offset), as buttons lay their labels.
bool IsButtonFrame(const irr::core::rect<int>& box)
{
    const HUD* hud = CSingletonFast<HUD>::s_instance;
    if (!hud)
        return false;
    for (const HUD::Button* button : hud->m_buttons)
    {
        const irr::core::rect<int>& r = button->m_rect;
        const int dx = std::abs(button->m_labelOffset.X);
        const int dy = std::abs(button->m_labelOffset.Y);
        if (box == irr::core::rect<int>(r.UpperLeftCorner.X + dx, r.UpperLeftCorner.Y + dy, r.LowerRightCorner.X - dx,
                                        r.LowerRightCorner.Y - dy))
            return true;
    }
    return false;
}

//! Whether the box is the label box of a shown button drawn as disabled (the shop's locked buy
//! button, a mail's disabled accept button): an inactive control's label need not read as running
//! text does.
bool IsDisabledButtonLabel(const irr::core::rect<int>& box)
{
    struct Disabled
    {
        int sprite, frame;
    };
    static const Disabled kDisabled[] = {{110, 57}, {110, 58}, {84, 19}};
    const HUD* hud = CSingletonFast<HUD>::s_instance;
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    if (!hud || !game)
        return false;
    for (const HUD::Button* button : hud->m_buttons)
    {
        if (!button->m_visible)
            continue;
        const irr::core::rect<int>& r = button->m_rect;
        const int dx = std::abs(button->m_labelOffset.X);
        const int dy = std::abs(button->m_labelOffset.Y);
        if (box != irr::core::rect<int>(r.UpperLeftCorner.X + dx, r.UpperLeftCorner.Y + dy, r.LowerRightCorner.X - dx,
                                        r.LowerRightCorner.Y - dy))
            continue;
        for (const Disabled& d : kDisabled)
            if (button->m_frame == d.frame && button->m_sprite == game->GetLoadedSprite(d.sprite))
                return true;
    }
    return false;
}

void ObserveDrawing(const TextDrawing& drawing)
{
    g_findings->contrast.Drawn(drawing);
}

void Observe(const TextLayout& layout)
{
    Findings& f = *g_findings;
    ++f.reports;
    f.contrast.Laid(layout, !IsDisabledButtonLabel(layout.box));
    // A page laid out empty is a text missing from its table; a label may be blank beside its icon.
    if (Blank(*layout.text))
    {
        if (!layout.oneLine)
            f.blanks.insert(f.screen + " at " + std::to_string(layout.box.UpperLeftCorner.X) + "," +
                            std::to_string(layout.box.UpperLeftCorner.Y));
        return;
    }
    // A label on a button keeps the margin from the button's frame; a screen that lays a label
    // into the room it keeps inside a frame has kept the margin already, and a page is broken into
    // lines at its box's width.
    const bool openBottom = layout.box.LowerRightCorner.Y == TextLayout::kOpenBottom;
    const int boxWidth = layout.box.getWidth();
    const int margin = layout.oneLine && IsButtonFrame(layout.box) ? kMargin : 0;
    const bool tooWide = layout.width > boxWidth - 2 * margin;
    const bool tooHigh = !openBottom && layout.height > layout.box.getHeight() - 2 * margin;
    if (!tooWide && !tooHigh)
        return;
    const std::string text = Utf8(*layout.text);
    const OverflowKey key{text, boxWidth, openBottom ? -1 : layout.box.getHeight(), layout.width, layout.height,
                          layout.oneLine};
    if (f.overflows.count(key) == 0)
        f.overflows.emplace(key, Overflow{f.screen, text, layout.box, layout.width, layout.height, layout.oneLine});
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class TourTextFit : public ::testing::Test
{
protected:
    //! Plays both tours in the language: the screen tour from a fresh start, the page tour from its
    //! angler's saved progress.
    static void PlayTours(const std::string& language)
    {
        s_bundle = new test_support::TempFolder();
        s_findings = new Findings();
        if (!test_support::GenerateBundle(kGenerator, s_bundle->root(), ""))
        {
            s_findings->stops.push_back("the content generator failed");
            return;
        }
        PlayTour(language, "tour.txt", "");
        PlayTour(language, "pages.txt", "pages-progress.dat");
    }
    static void TearDownTestSuite()
    {
        delete s_findings;
        s_findings = nullptr;
        delete s_bundle;
        s_bundle = nullptr;
    }

    //! Plays one tour's script to its end (or until it falls out of step) with the observer and
    //! the contrast probe listening.
    static void PlayTour(const std::string& language, const std::string& tour, const std::string& progress)
    {
        Findings& f = *s_findings;
        std::unique_ptr<test_support::GameRun> run = test_support::StartLaunchedGame(s_bundle->root());
        host::DeviceFacts::setLanguage(language);
        host::LocalTime::set(kTourCalendar);
        if (!progress.empty())
            test_support::writeBytes(run->documents() + "/progress.dat", test_support::readBytes(kTours + progress));

        f.screen = tour + " start-up";
        g_findings = &f;
        host::ScriptVocabulary words;
        RegisterScriptWords(words);
        // A capture names the screen the texts after it are drawn on, and has the next frame's
        // texts weighed against what they are drawn on.
        words.setCapture(
            [&f](const std::string& name, std::string&)
            {
                f.screen = name;
                f.contrast.Arm(name);
                return true;
            });
        std::string error;
        std::unique_ptr<host::InputScript> script = host::InputScript::parse(ReadFile(kTours + tour), tour, &error, &words);
        if (!script)
        {
            f.stops.push_back(error);
            test_support::EndLaunchedGame(run);
            return;
        }
        host::FrameTimer& timer = host::FrameTimer::main();
        timer.addSource(&f.contrast);
        timer.addSource(script.get());
        g_textLayoutObserver = &Observe;
        g_textDrawingObserver = &ObserveDrawing;
        // Sounds play in the tour's time, as in the program's scripted runs: the mission's trip
        // loads once the accept sound has played out.
        VirtualTimeSound::Start();
        AppController::applicationDidFinishLaunching();
        timer.run(1000000);
        AppController::applicationWillTerminate();
        VirtualTimeSound::Stop();
        g_textLayoutObserver = nullptr;
        g_textDrawingObserver = nullptr;
        timer.removeSource(script.get());
        timer.removeSource(&f.contrast);
        if (script->failed())
            f.stops.push_back(script->failure());
        else if (!script->finished())
            f.stops.push_back(tour + " stopped after " + f.screen);
        host::LocalTime::useWallClock();
        test_support::EndLaunchedGame(run);
        g_findings = nullptr;
    }

    //! Both tours played to their end and laid their texts; fatal to the test when not.
    static void ExpectToursPlayed(const char* language)
    {
        ASSERT_NE(s_findings, nullptr);
        ASSERT_TRUE(s_findings->stops.empty()) << language << ": " << ::testing::PrintToString(s_findings->stops);
        ASSERT_GT(s_findings->reports, 1000) << "the screens laid hardly a text into a box";
    }

    static std::string OverflowList()
    {
        std::ostringstream list;
        for (const auto& entry : s_findings->overflows)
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
        return list.str();
    }

    static std::string FaintList()
    {
        std::ostringstream list;
        list.precision(2);
        for (const auto& entry : s_findings->contrast.faint())
        {
            const TextContrastProbe::Faint& t = entry.second;
            list << "\n  " << t.screen << ": \"" << t.text.substr(0, 60) << "\" at " << t.box.UpperLeftCorner.X << ","
                 << t.box.UpperLeftCorner.Y << " reads " << std::fixed << t.ratio << " : 1 (at least " << t.least
                 << ")";
        }
        return list.str();
    }

    static std::string UnweighedList()
    {
        std::ostringstream list;
        for (const auto& entry : s_findings->contrast.unweighed())
        {
            const TextContrastProbe::Unweighed& t = entry.second;
            list << "\n  " << t.screen << ": \"" << t.text.substr(0, 60) << "\" at " << t.box.UpperLeftCorner.X << ","
                 << t.box.UpperLeftCorner.Y << " to " << t.box.LowerRightCorner.X << "," << t.box.LowerRightCorner.Y
                 << ": " << t.why;
        }
        return list.str();
    }

    static test_support::TempFolder* s_bundle;
    static Findings* s_findings;
};

test_support::TempFolder* TourTextFit::s_bundle = nullptr;
Findings* TourTextFit::s_findings = nullptr;

// One suite a language, which ctest runs in a process of its own; its tests share one play of
// both tours.
#define TOUR_TEXT_FIT(Suite, language)                                                                                 \
    class Suite : public TourTextFit                                                                                   \
    {                                                                                                                  \
    protected:                                                                                                         \
        static void SetUpTestSuite() { PlayTours(language); }                                                          \
        /* Every finding below means something only of tours that played. */                                          \
        void SetUp() override { ExpectToursPlayed(language); }                                                         \
    };                                                                                                                 \
    TEST_F(Suite, BothToursPlayToTheirEnd)                                                                             \
    {                                                                                                                  \
        ExpectToursPlayed(language);                                                                                   \
    }                                                                                                                  \
    TEST_F(Suite, EveryTextFitsItsBox)                                                                                 \
    {                                                                                                                  \
        EXPECT_TRUE(s_findings->overflows.empty())                                                                     \
            << language << ": " << s_findings->overflows.size() << " texts leave their boxes:" << OverflowList();     \
    }                                                                                                                  \
    TEST_F(Suite, NoPageIsBlank)                                                                                       \
    {                                                                                                                  \
        EXPECT_TRUE(s_findings->blanks.empty())                                                                        \
            << language << ": pages laid out blank " << ::testing::PrintToString(s_findings->blanks);                  \
    }                                                                                                                  \
    TEST_F(Suite, EveryTextReadsAgainstWhatItIsDrawnOn)                                                                \
    {                                                                                                                  \
        EXPECT_GT(s_findings->contrast.judged(), 200) << "hardly a text was weighed";                                  \
        EXPECT_TRUE(s_findings->contrast.faint().empty())                                                              \
            << language << ": " << s_findings->contrast.faint().size() << " texts read too faintly:" << FaintList();   \
    }                                                                                                                  \
    TEST_F(Suite, EveryDrawnTextIsWeighedUncovered)                                                                    \
    {                                                                                                                  \
        const TextContrastProbe& probe = s_findings->contrast;                                                         \
        EXPECT_GT(probe.drawn(), 200) << "hardly a text was drawn in the probed frames";                               \
        EXPECT_TRUE(probe.unweighed().empty())                                                                         \
            << language << ": " << probe.drawn() - probe.accounted() << " of " << probe.drawn()                        \
            << " texts drawn were dropped or covered by a drawing over a small part of the screen:"                    \
            << UnweighedList();                                                                                        \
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
