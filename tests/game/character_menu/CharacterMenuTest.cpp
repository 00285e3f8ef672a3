// The angler choice in the launched game over the main menu: turning between the three anglers
// (each framed whole left of the panel, standing on the dock),
// a name typed through the input script's text lines, confirming into the world map with the name
// in "progress.dat" (checked against iconv's UTF-16LE), back, the name's tighter spacing, the
// name standing clear of every button in each language, the notices of a dropped character and an
// empty name, the caret, and the alert of a progress that could not be saved.
#include "Actors/CPlayer.h"
#include "ASprite.h"
#include "CFont.h"
#include "CKeyboard.h"
#include "Menus/GSCharacterMenu.h"
#include "TextDrawingObserver.h"

#include "SafeSave.h"

#include "support/MenuRun.h"
#include "support/Utf8.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using test_support::MenuGame;

//! The texts drawn in a frame, with the rectangles they took.
std::vector<std::pair<std::wstring, irr::core::rect<int>>> g_drawn;

void KeepDrawing(const TextDrawing& drawing)
{
    g_drawn.emplace_back(std::wstring(drawing.text->c_str() + drawing.begin, drawing.text->c_str() + drawing.end),
                         drawing.box);
}

class CharacterMenuTest : public test_support::MenuRun
{
protected:
    //! Launches to the main menu and pushes the angler choice.
    GSCharacterMenu& Enter()
    {
        LaunchTo(GS_MAIN_MENU, "GSMainMenu");
        m_game->PushState(new GSCharacterMenu());
        Frame();
        return *Menu();
    }

    GSCharacterMenu* Menu() { return dynamic_cast<GSCharacterMenu*>(m_game->Top()); }

    void TapButton(const HUD::Button* button)
    {
        ASSERT_NE(nullptr, button);
        const irr::core::position2di centre = button->m_rect.getCenter();
        Tap(centre.X, centre.Y);
    }

    std::wstring DefaultName(int character) { return m_game->GetString(Characters[character].name).c_str(); }

    std::string Progress() { return test_support::readBytes(m_run->documents() + "/progress.dat"); }

    //! The text in UTF-16LE as iconv writes it.
    std::string Utf16(const std::string& text)
    {
        const std::string in = m_pictures.path("name.txt");
        test_support::writeBytes(in, text);
        const std::string out = m_pictures.path("name.utf16");
        EXPECT_EQ(0, test_support::runCommand("iconv -f UTF-8 -t UTF-16LE '" + in + "' > '" + out + "'"));
        return test_support::readBytes(out);
    }
};

TEST_F(CharacterMenuTest, TheArrowsTurnBetweenTheThreeAnglersAndWrap)
{
    struct Case
    {
        bool next;
        int shown;
    };
    const Case cases[] = {{true, 2}, {true, 0}, {true, 1}, {false, 0}, {false, 2}, {false, 1}};
    GSCharacterMenu& menu = Enter();
    ASSERT_EQ(1, menu.m_currentCharacter);
    EXPECT_EQ(DefaultName(1), std::wstring(menu.m_name.c_str()));
    EXPECT_EQ(1, ProgressData::GetInstance()->m_newGameRequested);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.next ? "next" : "previous") + " to " + std::to_string(c.shown));
        TapButton(c.next ? menu.m_nextButton : menu.m_previousButton);
        EXPECT_EQ(c.shown, menu.m_currentCharacter);
        EXPECT_EQ(Characters[c.shown].name, CPlayer::m_characterInfo.name);
        EXPECT_EQ(DefaultName(c.shown), std::wstring(menu.m_name.c_str()));
        for (int i = 0; i < GSCharacterMenu::kCharacters; ++i)
            EXPECT_EQ(i == c.shown, MenuServices::m_characterNode[i]->isVisible()) << "angler " << i;
    }
}

TEST_F(CharacterMenuTest, EachAnglerStandsWholeInTheSpaceLeftOfThePanel)
{
    // The angler's pixels: the screen drawn with and without the model, the same frame, without
    // the water's reflection. They must lie inside the screen, left of the panel (x 217), centred
    // in that space, and the figure must fill most of the height.
    const int kPanelLeft = 217;
    GSCharacterMenu& menu = Enter();
    for (int character : {1, 2, 0})
    {
        SCOPED_TRACE("angler " + std::to_string(character));
        if (character != 1)
            TapButton(menu.m_nextButton);
        // The camera glides to its goal.
        Frame(90);
        MenuServices::m_renderReflection = false;
        irr::scene::ISceneNode* angler = MenuServices::m_characterNode[character];
        menu.Render(m_game);
        const test_support::Picture shown = Capture();
        angler->setVisible(false);
        menu.Render(m_game);
        const test_support::Picture hidden = Capture();
        angler->setVisible(true);
        ASSERT_EQ(shown.rgb.size(), hidden.rgb.size());
        int left = shown.width, right = -1, top = shown.height, bottom = -1;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x)
                if (shown.at(x, y) != hidden.at(x, y))
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "the angler is not drawn";
        EXPECT_GT(left, 0);
        EXPECT_LT(right, kPanelLeft);
        EXPECT_GT(top, 0);
        EXPECT_LT(bottom, shown.height - 1);
        EXPECT_NEAR((left + right) / 2, kPanelLeft / 2, 25);
        EXPECT_GT(bottom - top, shown.height * 2 / 3);
    }
}

TEST_F(CharacterMenuTest, TheDeckHoldsTheWaterPlaneBack)
{
    // The deck lies above the water plane everywhere in view, so wherever the dock is drawn the
    // water plane must not change a pixel (the posts' feet under the water aside).
    GSCharacterMenu& menu = Enter();
    Frame(90);
    MenuServices::m_renderReflection = false;
    irr::scene::ISceneNode* dock = MenuServices::m_pMenuNode[1];
    irr::scene::ISceneNode* water = MenuServices::m_textureAnimNode;
    ASSERT_TRUE(dock && water && water->isVisible());
    auto draw = [&]
    {
        menu.Render(m_game);
        return Capture();
    };
    const test_support::Picture withWater = draw();
    water->setVisible(false);
    const test_support::Picture withoutWater = draw();
    dock->setVisible(false);
    const test_support::Picture neither = draw();
    dock->setVisible(true);
    water->setVisible(true);
    int deck = 0, covered = 0;
    for (int y = 0; y < neither.height; ++y)
        for (int x = 0; x < neither.width; ++x)
            if (withoutWater.at(x, y) != neither.at(x, y))
            {
                ++deck;
                covered += withWater.at(x, y) != withoutWater.at(x, y);
            }
    ASSERT_GT(deck, neither.width * neither.height / 10) << "the dock is hardly drawn";
    EXPECT_LT(covered, deck / 20) << covered << " of the dock's " << deck << " pixels are covered by the water";
}

TEST_F(CharacterMenuTest, TypedTextIsTheNameUntilTheAnglerIsTurned)
{
    GSCharacterMenu& menu = Enter();
    TapButton(menu.m_nameButton);
    ASSERT_TRUE(CKeyboard::GetInstance()->GetEnabled());
    // The keyboard's own text replaces the shown name, even before anything is typed.
    Frame();
    EXPECT_EQ(std::wstring(), std::wstring(menu.m_name.c_str()));
    // Characters the keyboard does not accept go, and the text stops at 11.
    m_run->run(3, "0 text Ann-Lee_Smith Jones 2\n");
    EXPECT_EQ(std::wstring(L"AnnLeeSmith"), std::wstring(menu.m_name.c_str()));
    m_run->run(2, "0 return\n");
    EXPECT_FALSE(CKeyboard::GetInstance()->GetEnabled());
    EXPECT_EQ(std::wstring(L"AnnLeeSmith"), std::wstring(menu.m_name.c_str()));
    TapButton(menu.m_nextButton);
    EXPECT_EQ(DefaultName(2), std::wstring(menu.m_name.c_str()));
}

TEST_F(CharacterMenuTest, ConfirmStoresTheNameAndGoesOnToTheWorldMap)
{
    GSCharacterMenu& menu = Enter();
    TapButton(menu.m_previousButton);
    TapButton(menu.m_nameButton);
    m_run->run(3, "0 text Ann\n");
    TapButton(menu.m_confirmButton);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSWorldMap"}), m_game->Stack());
    const ProgressData* progress = ProgressData::GetInstance();
    EXPECT_EQ(1, progress->m_profileCreated);
    EXPECT_EQ(0, progress->m_newGameRequested);
    EXPECT_EQ(Characters[0].name, CPlayer::m_characterInfo.name);
    // The length byte, then the name in UTF-16LE; in the record a terminating zero follows.
    EXPECT_NE(std::string::npos, Progress().find(std::string(1, '\3') + Utf16("Ann")));
    EXPECT_EQ(0, progress->m_name[3]);
    EXPECT_FALSE(CKeyboard::GetInstance()->GetEnabled());
}

TEST_F(CharacterMenuTest, ALongDefaultNameIsCutToTheField)
{
    GSCharacterMenu& menu = Enter();
    menu.m_name = L"Bartholomew Longname";
    TapButton(menu.m_confirmButton);
    const ProgressData* progress = ProgressData::GetInstance();
    ASSERT_EQ(GSCharacterMenu::kMaxStoredLength, progress->m_nameLength);
    EXPECT_EQ(u'o', progress->m_name[13]);
    EXPECT_EQ(0, progress->m_name[14]);
    EXPECT_NE(std::string::npos, Progress().find(std::string(1, '\16') + Utf16("Bartholomew Lo")));
}

TEST_F(CharacterMenuTest, BackChangesOnlyTheNewGameFlag)
{
    LaunchTo(GS_MAIN_MENU, "GSMainMenu");
    ProgressData* progress = ProgressData::GetInstance();
    ASSERT_TRUE(progress->SaveGameProgress(true));
    const std::string before = Progress();
    m_game->PushState(new GSCharacterMenu());
    Frame();
    TapButton(Menu()->m_nextButton);
    TapButton(Menu()->m_backButton);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu"}), m_game->Stack());
    ASSERT_TRUE(progress->SaveGameProgress(true));
    const std::string after = Progress();
    ASSERT_EQ(before.size(), after.size());
    int differing = 0;
    for (size_t i = 0; i < before.size(); ++i)
        differing += before[i] != after[i];
    EXPECT_EQ(1, differing);
    EXPECT_EQ(1, progress->m_newGameRequested);
    // The keyboard, which outlives the screen, no longer calls it.
    CKeyboard::GetInstance()->OnEnterPressed();
    CKeyboard::GetInstance()->OnTextChanged();
}

TEST_F(CharacterMenuTest, WideNamesAreDrawnWithTighterSpacing)
{
    struct Case
    {
        int width;
        int spacing;
    };
    const Case cases[] = {{100, -2}, {167, -2}, {168, -3}, {180, -3}, {181, -4}, {300, -4}};
    for (const Case& c : cases)
        EXPECT_EQ(c.spacing, GSCharacterMenu::NameSpacing(c.width)) << c.width << " points";

    // With the bundle's font 3: names measured below 168, from 168 to 180 and from 181 points.
    GSCharacterMenu& menu = Enter();
    CFont* font = m_game->GetFont(3);
    bool seen[3] = {false, false, false};
    for (const wchar_t* name : {L"Ann", L"WWWWWWWWWWW", L"WWWWWWWWWWWW", L"WWWWWWWWWWWWW", L"WWWWWWWWWWWWWW"})
    {
        SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
        menu.m_name = name;
        font->SetCharSpacing(-2);
        const int width = font->GetStringLength(menu.m_name);
        Frame();
        const int spacing = GSCharacterMenu::NameSpacing(width);
        EXPECT_EQ(spacing, font->GetCurrentSprite()->m_charSpacing) << width << " points";
        seen[-2 - spacing] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(CharacterMenuTest, TheNameStandsClearOfEveryButtonInEachLanguage)
{
    // Each angler's default name, a short and a long typed one, and the widest the keyboard allows;
    // the label over the name too. Each must be drawn whole between the arrows, clear of every
    // button (the rename button under it above all).
    for (const char* language : {"en", "fr", "de", "es", "it", "ja", "ko", "zh-Hans"})
    {
        SCOPED_TRACE(language);
        Restart();
        host::DeviceFacts::setLanguage(language);
        GSCharacterMenu& menu = Enter();
        const std::vector<std::wstring> typed = {L"Al", L"Bartholomew", L"WWWWWWWWWWW"};
        for (size_t step = 0; step < GSCharacterMenu::kCharacters + typed.size(); ++step)
        {
            if (step > 0 && step < GSCharacterMenu::kCharacters)
                TapButton(menu.m_nextButton);
            if (step >= GSCharacterMenu::kCharacters)
                menu.m_name = typed[step - GSCharacterMenu::kCharacters].c_str();
            const std::wstring name = menu.m_name.c_str();
            const std::wstring label = m_game->GetString(13).c_str();
            SCOPED_TRACE(std::string(name.begin(), name.end()));
            g_drawn.clear();
            g_textDrawingObserver = &KeepDrawing;
            menu.Render(m_game);
            g_textDrawingObserver = nullptr;
            int found = 0;
            for (const auto& drawn : g_drawn)
            {
                if (drawn.first != name && drawn.first != label)
                    continue;
                ++found;
                const irr::core::rect<int>& box = drawn.second;
                EXPECT_GE(box.UpperLeftCorner.X, menu.m_previousButton->m_rect.LowerRightCorner.X);
                EXPECT_LE(box.LowerRightCorner.X, menu.m_nextButton->m_rect.UpperLeftCorner.X);
                for (const HUD::Button* button : HUD::s_instance->m_buttons)
                {
                    const irr::core::rect<int>& r = button->m_rect;
                    EXPECT_FALSE(button->m_visible && box.isRectCollided(r))
                        << "drawn at " << box.UpperLeftCorner.X << "," << box.UpperLeftCorner.Y << " to "
                        << box.LowerRightCorner.X << "," << box.LowerRightCorner.Y << " under the button at "
                        << r.UpperLeftCorner.X << "," << r.UpperLeftCorner.Y;
                }
            }
            EXPECT_EQ(2, found) << "the label and the name are drawn once each";
        }
    }
}
// What the screen makes of typed names: the characters a saved name can hold are kept, any other
// is dropped and the notice says which can be used; a name of nothing but spaces is not taken.
TEST_F(CharacterMenuTest, TypedNamesKeepTheLettersTheSavesHoldAndNeverGoEmpty)
{
    const int refused = GSCharacterMenu::kRefusedNotice; // a character was dropped
    const int cut = GSCharacterMenu::kCutNotice;         // the name was cut to its length
    struct Case
    {
        const char* typed;
        const wchar_t* shown;
        int notice;
        bool taken; //!< confirm goes on to the world map
    };
    const Case cases[] = {
        {"Ann Lee 2", L"Ann Lee 2", -1, true},
        {"H\xC3\xA9l\xC3\xA8ne M\xC3\xBC\xC3\xB1oz", L"Hlne Moz", refused, true},
        {"\xE3\x82\x84\xE3\x81\xBE\xE3\x81\xA0", L"", refused, false}, // Japanese
        {"\xEC\x9C\xA4\xEC\x8A\xAC", L"", refused, false},             // Korean
        {"", L"", -1, false},
        {"   ", L"   ", -1, false},
        {"Bartholomew Longname", L"Bartholomew", cut, true},
        {"Exactly 11c", L"Exactly 11c", -1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Restart();
        GSCharacterMenu& menu = Enter();
        TapButton(menu.m_nameButton);
        Frame();
        if (*c.typed)
            m_run->run(3, std::string("0 text ") + c.typed + "\n");
        EXPECT_EQ(std::wstring(c.shown), std::wstring(menu.m_name.c_str()));
        EXPECT_EQ(c.notice, menu.m_notice);
        TapButton(menu.m_confirmButton);
        if (!c.taken)
        {
            EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSCharacterMenu"}), m_game->Stack());
            EXPECT_EQ(GSCharacterMenu::kEmptyNotice, menu.m_notice);
            EXPECT_EQ(0, ProgressData::GetInstance()->m_profileCreated);
            // A letter typed after it takes the notice away.
            m_run->run(3, "0 text A\n");
            EXPECT_EQ(-1, menu.m_notice);
            continue;
        }
        EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSWorldMap"}), m_game->Stack());
        const std::wstring stored(ProgressData::GetInstance()->m_name,
                                  ProgressData::GetInstance()->m_name + ProgressData::GetInstance()->m_nameLength);
        EXPECT_EQ(std::wstring(c.shown), stored);
    }
}

// A letter that reaches the field in the same frame as the return key is still the name's.
TEST_F(CharacterMenuTest, ALetterTypedWithReturnInOneFrameIsKept)
{
    GSCharacterMenu& menu = Enter();
    TapButton(menu.m_nameButton);
    m_run->run(3, "0 text Mir\n");
    m_run->run(3, "0 text a\n0 return\n");
    EXPECT_FALSE(CKeyboard::GetInstance()->GetEnabled());
    EXPECT_EQ(std::wstring(L"Mira"), std::wstring(menu.m_name.c_str()));
    TapButton(menu.m_confirmButton);
    const ProgressData* progress = ProgressData::GetInstance();
    EXPECT_EQ(std::wstring(L"Mira"), std::wstring(progress->m_name, progress->m_name + progress->m_nameLength));
}

// The notices are drawn under the name in the player's language; the caret blinks after the name
// while it takes typing and is gone once the keyboard is.
TEST_F(CharacterMenuTest, TheNoticesAndTheCaretAreDrawn)
{
    GSCharacterMenu& menu = Enter();
    TapButton(menu.m_nameButton);
    m_run->run(3, "0 text Ann\xC3\xA9\n");
    ASSERT_EQ(GSCharacterMenu::kRefusedNotice, menu.m_notice);
    // Whether the text is drawn: a wrapped page is drawn line by line, so its first line will do.
    auto drawn = [&](const std::wstring& text)
    {
        g_drawn.clear();
        g_textDrawingObserver = &KeepDrawing;
        menu.Render(m_game);
        g_textDrawingObserver = nullptr;
        return std::any_of(g_drawn.begin(), g_drawn.end(),
                           [&](const auto& d) { return !d.first.empty() && text.rfind(d.first, 0) == 0; });
    };
    const std::wstring refused = m_game->GetString(GSCharacterMenu::kRefusedNotice).c_str();
    EXPECT_EQ(L"Only the letters A to Z, digits and spaces can be used.", refused);
    EXPECT_TRUE(drawn(refused));
    // A name typed past its length: the cut name's notice takes the place.
    m_run->run(3, "0 text Bartholomew\n");
    ASSERT_EQ(GSCharacterMenu::kCutNotice, menu.m_notice);
    const std::wstring cut = m_game->GetString(GSCharacterMenu::kCutNotice).c_str();
    EXPECT_EQ(L"A name holds at most 11 characters: the ones after them were left out.", cut);
    EXPECT_TRUE(drawn(cut));

    // The caret: the frame drawn in the blink's on half and in its off half differ right after
    // the name, and nowhere once the keyboard is gone.
    auto caretPixels = [&]
    {
        menu.m_caretTime = 0;
        EXPECT_TRUE(menu.CaretShown());
        menu.Render(m_game);
        const test_support::Picture on = Capture();
        menu.m_caretTime = GSCharacterMenu::kCaretBlinkMs;
        EXPECT_FALSE(menu.CaretShown());
        menu.Render(m_game);
        const test_support::Picture off = Capture();
        int left = on.width, right = -1;
        for (int y = 0; y < on.height; ++y)
            for (int x = 0; x < on.width; ++x)
                if (on.at(x, y) != off.at(x, y))
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::make_pair(left, right);
    };
    const auto caret = caretPixels();
    CFont* font = m_game->GetFont(3);
    font->SetCharSpacing(GSCharacterMenu::NameSpacing(font->GetStringLength(menu.m_name)));
    const int nameRight =
        menu.m_previousButton->m_rect.LowerRightCorner.X +
        (menu.m_nextButton->m_rect.UpperLeftCorner.X - menu.m_previousButton->m_rect.LowerRightCorner.X) / 2 +
        font->GetStringLength(menu.m_name) / 2;
    ASSERT_GE(caret.second, 0) << "no caret is drawn";
    EXPECT_NEAR(nameRight, caret.first, 6);
    EXPECT_LE(caret.second - caret.first, 3);

    m_run->run(2, "0 return\n");
    ASSERT_FALSE(CKeyboard::GetInstance()->GetEnabled());
    menu.m_caretTime = 0;
    EXPECT_FALSE(menu.CaretShown());

    // Confirm with a blank name: the empty name's notice.
    menu.m_name = L"  ";
    TapButton(menu.m_confirmButton);
    ASSERT_EQ(GSCharacterMenu::kEmptyNotice, menu.m_notice);
    EXPECT_TRUE(drawn(m_game->GetString(GSCharacterMenu::kEmptyNotice).c_str()));
}

// A new angler whose progress cannot be saved (a plain file stands where the save folder was): the
// player is told once, in their language and where, the game goes on, and once the folder is back
// the progress is saved within a few seconds.
TEST_F(CharacterMenuTest, AnAnglerThatCannotBeSavedIsToldOnceAndSavedOnceTheFolderIsBack)
{
    struct Case
    {
        const char* language;
        const char* message; //!< up to the folder's path
    };
    const Case cases[] = {
        {"en", "Your progress could not be saved. The game keeps it and saves it as soon as it can: please free some "
               "space or allow writing in the folder "},
        {"ja", "\xE8\xA8\x98\xE9\x8C\xB2\xE3\x82\x92\xE3\x82\xBB\xE3\x83\xBC\xE3\x83\x96\xE3\x81\xA7\xE3\x81\x8D\xE3"
               "\x81\xBE\xE3\x81\x9B\xE3\x82\x93\xE3\x81\xA7\xE3\x81\x97\xE3\x81\x9F\xE3\x80\x82"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        Restart();
        host::DeviceFacts::setLanguage(c.language);
        GSCharacterMenu& menu = Enter();
        const std::string documents = m_run->documents();
        const std::string away = documents + ".away";
        ASSERT_EQ(0, std::rename(documents.c_str(), away.c_str()));
        test_support::writeBytes(documents, "not a folder");
        const size_t alerts = host::Record::entries("alert").size();
        TapButton(menu.m_nameButton);
        m_run->run(3, "0 text Ann\n");
        TapButton(menu.m_confirmButton);
        EXPECT_EQ((std::vector<std::string>{"GSMainMenu", "GSWorldMap"}), m_game->Stack());
        const std::vector<host::RecordEntry> shown = host::Record::entries("alert");
        ASSERT_EQ(alerts + 1, shown.size());
        // The text in the player's language, the folder in place of its mark, the one button.
        EXPECT_EQ(std::string("|") + c.message, shown.back().detail.substr(0, std::strlen(c.message) + 1));
        EXPECT_EQ(documents + "|OK", shown.back().detail.substr(shown.back().detail.size() - documents.size() - 3))
            << shown.back().detail;
        TapAlertButton();
        // Two retries' time at the game's 30 frames a second.
        Frame(static_cast<int>(2 * SafeSave::kRetryMs * 30 / 1000 + 30));
        EXPECT_TRUE(SafeSave::Failing());
        EXPECT_EQ(alerts + 1, host::Record::entries("alert").size()) << "told once";

        std::remove(documents.c_str());
        ASSERT_EQ(0, std::rename(away.c_str(), documents.c_str()));
        FramesUntil([] { return !SafeSave::Failing(); }, 1000);
        EXPECT_FALSE(SafeSave::Failing());
        EXPECT_NE(std::string::npos, Progress().find(std::string(1, '\3') + Utf16("Ann")));
    }
}
} // namespace
