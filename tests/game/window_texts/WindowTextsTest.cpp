// In a window the keys stand in for the device's motions, so every text that asks for a motion (help
// pages, tutorial tips, loading hints, the landing notice) is shown in the version that names its
// key; headless, as on the device, the texts that name the motions stay.
#include "Menus/GSHelp.h"
#include "Packs/WindowTexts.h"
#include "TextLayoutObserver.h"

#include "support/InAWindow.h"
#include "support/MenuRun.h"

#include <iterator>
#include <string>
#include <vector>

namespace
{
using test_support::InAWindow;
using test_support::MenuGame;

bool Contains(const irr::core::stringw& text, const wchar_t* words)
{
    return std::wstring(text.c_str()).find(words) != std::wstring::npos;
}

std::vector<std::wstring> g_pages;

void KeepPage(const TextLayout& layout)
{
    if (!layout.oneLine)
        g_pages.push_back(layout.text->c_str());
}

class WindowTextsTest : public test_support::MenuRun
{
};

TEST_F(WindowTextsTest, AWindowShowsTheKeysWhereHeadlessTheDeviceMotionsAreShown)
{
    struct Case
    {
        int id;
        const wchar_t* motion; //!< in the text shown headless
        const wchar_t* key;    //!< in the text shown in a window
    };
    const Case cases[] = {
        {47, L"tilt the device back, then flick it forward", L"press Space"},
        {52, L"pull the device up sharply", L"press the Up arrow key"},
        {54, L"tilt the device the other way", L"hold the Right arrow key, and the Left one"},
        {55, L"flick the device up", L"press the Up arrow key"},
        {246, L"tilt the device back, then flick it forward", L"press Space"},
        {249, L"Pull the device up sharply", L"Press the Up arrow key"},
        {252, L"tilt the device the other way", L"hold the opposite arrow"},
        {254, L"Flick the device up", L"Press the Up arrow key"},
        {351, L"Jerk the device up", L"Press the Up arrow key"},
        {356, L"flick up at once", L"press the Up arrow key at once"},
        {681, L"Flick up", L"Up arrow to land it"},
        {900, L"tilt the device back, then flick it forward", L"Press Space"},
    };
    MenuGame& game = Launch();
    ASSERT_NE(g_window, nullptr);
    ASSERT_FALSE(g_window->windowed());
    for (const Case& c : cases)
    {
        SCOPED_TRACE("text " + std::to_string(c.id));
        const irr::core::stringw headless = game.GetString(c.id);
        EXPECT_TRUE(Contains(headless, c.motion));
        EXPECT_FALSE(Contains(headless, c.key));
        InAWindow window;
        const irr::core::stringw windowed = game.GetString(c.id);
        EXPECT_TRUE(Contains(windowed, c.key));
        EXPECT_FALSE(Contains(windowed, L"device") || Contains(windowed, L"lick") || Contains(windowed, L"tilt"));
    }
    // A text that asks for no motion reads the same in a window, and ids out of the pack stay empty.
    for (int id : {53, 250, 253, 352, 680, -1, 100000})
    {
        const irr::core::stringw headless = game.GetString(id);
        InAWindow window;
        EXPECT_EQ(std::wstring(headless.c_str()), std::wstring(game.GetString(id).c_str())) << "text " << id;
    }
}

TEST_F(WindowTextsTest, TheHelpPageOnCastingNamesSpaceInAWindow)
{
    MenuGame& game = LaunchTo(GS_MAIN_MENU, "GSMainMenu");
    game.PushState(new GSHelp());
    Frame();
    GSHelp* help = dynamic_cast<GSHelp*>(game.Top());
    ASSERT_NE(help, nullptr);
    const irr::core::position2di topic = help->m_topicButtons[0]->m_rect.getCenter();
    Tap(topic.X, topic.Y);
    ASSERT_EQ(47, help->CurrentPageString());
    g_textLayoutObserver = &KeepPage;
    Frame();
    {
        InAWindow window;
        Frame();
    }
    g_textLayoutObserver = nullptr;
    auto shown = [](const wchar_t* words)
    {
        for (const std::wstring& page : g_pages)
            if (page.find(words) != std::wstring::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(shown(L"To cast, tilt the device back"));
    EXPECT_TRUE(shown(L"To cast, press Space."));
    g_pages.clear();
}
} // namespace
