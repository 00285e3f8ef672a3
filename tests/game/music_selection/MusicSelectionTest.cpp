// The music selection over the pause menu in the launched game, over a device music library of
// seven songs: my list on disk follows the list in memory through every edit, scrolling and a held
// scroll button, the marquee of long names, the tabs, and the library on older systems and without
// support; over the user's music folder: the first visit while it is read, and a folder that is
// missing or holds nothing playable.
#include "game/pause/PauseRun.h"

#include "CFont.h"
#include "GameStates/GSMusicSelection.h"
#include "GameStates/ScriptFonts.h"
#include "TouchScreen/CControlManager.h"
#include "TouchScreen/CTouch.h"
#include "HUD/HUDSupport.h"

#include "host/Record.h"
#include "support/HeldFile.h"
#include "support/MusicFiles.h"
#include "support/ScopedEnv.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace
{
class MusicSelectionTest : public pause_test::PauseRun
{
protected:
    //! Seven songs by "A" with ids 101..107; the library shows song 104 as "4. A - " and `title`.
    void SevenSongs(const std::string& title = "Song four")
    {
        std::string text;
        for (int i = 1; i <= 7; ++i)
            text += "track\t" + std::to_string(100 + i) + "\t" + (i == 4 ? title : "Song " + std::to_string(i)) +
                    "\tA\tAlbum\n";
        const std::string manifest = m_run->folder().path("seven.txt");
        test_support::writeBytes(manifest, text);
        ASSERT_TRUE(host::MusicLibrary::setSource(manifest));
    }

    //! Play with the device's music chosen, the pause menu, then the music selection.
    void Open(const char* osVersion = "3.1")
    {
        host::DeviceFacts::setOSVersion(osVersion);
        Launch(0);
        m_game->m_settings.m_musicTrack = 1;
        OpenMenu();
        Click(Menu()->m_musicSelectionButton);
        ASSERT_TRUE(FramesUntilTop("GSMusicSelection", 2));
    }

    GSMusicSelection* Screen() const { return static_cast<GSMusicSelection*>(m_game->GetCurrentState()); }
    CMediaPlayerList* List() const { return Device::s_instance->GetMediaPlayer()->m_playlist; }

    //! A touch released at (x, y) this frame.
    void Tap(int x, int y)
    {
        CControlManager* input = CControlManager::GetInstance();
        input->AddTouch(x, y, this);
        input->GetTouches().back()->m_released = true;
        Frame();
    }

    //! The ids stored in "playlist", read by Python; "bad size" when the file is not 4 + 264 n bytes.
    std::string StoredIds() const
    {
        const std::string script = "import struct,sys\n"
                                   "d=open(sys.argv[1],'rb').read()\n"
                                   "n=struct.unpack('<i',d[:4])[0]\n"
                                   "print(' '.join(str(struct.unpack('<Q',d[4+264*i:12+264*i])[0]) for i in range(n))"
                                   " if len(d)==4+264*n else 'bad size')\n";
        const std::string path = m_run->folder().path("ids.py");
        test_support::writeBytes(path, script);
        std::string out = test_support::commandOutput("python3 " + path + " " + documents("playlist"));
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }

    std::string MemoryIds() const
    {
        std::ostringstream ids;
        for (const CSong& song : List()->m_songs)
            ids << (ids.tellp() > 0 ? " " : "") << song.m_id;
        return ids.str();
    }

    std::vector<int> RowFrames() const
    {
        std::vector<int> frames;
        for (const HUD::Button* row : Screen()->m_rowButtons)
            frames.push_back(row->m_visible && row->m_enabled ? row->m_frame : -1);
        return frames;
    }

    //! The browser's controls shown: the tabs, the scroll buttons and add all, in that order.
    std::vector<bool> Controls() const
    {
        GSMusicSelection* screen = Screen();
        std::vector<bool> shown;
        for (const HUD::Button* button : {screen->m_tabButtons[0], screen->m_tabButtons[1], screen->m_tabButtons[2],
                                          screen->m_scrollUpButton, screen->m_scrollDownButton, screen->m_addAllButton})
            shown.push_back(Shown(button));
        return shown;
    }

    //! The run's configuration home (XDG_CONFIG_HOME while the test sets it), made.
    std::string ConfigHome() const
    {
        const std::string config = m_run->folder().path("config");
        std::filesystem::create_directories(config);
        return config;
    }
};

TEST_F(MusicSelectionTest, MyListOnDiskFollowsTheListInMemory)
{
    SevenSongs();
    Open();
    ASSERT_EQ(Screen()->m_mode, 1);
    ASSERT_EQ(Screen()->m_itemCount, 7);
    EXPECT_EQ(RowFrames(), (std::vector<int>{33, 33, 33, 33, 33}));
    EXPECT_FALSE(Screen()->m_myListButton->m_visible) << "my list is empty";

    struct Step
    {
        const char* name;
        HUD::Button* GSMusicSelection::*button;
        int row;
        const char* ids;
        int addAllText;
    };
    const Step steps[] = {
        {"add row 0", nullptr, 0, "101", 645},
        {"add row 2", nullptr, 2, "101 103", 645},
        {"remove row 0", nullptr, 0, "103", 645},
        {"add all", &GSMusicSelection::m_addAllButton, -1, "101 102 103 104 105 106 107", 646},
        {"remove all", &GSMusicSelection::m_addAllButton, -1, "", 645},
        {"add row 4", nullptr, 4, "105", 645},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        Click(step.button ? Screen()->*step.button : Screen()->m_rowButtons[step.row]);
        EXPECT_EQ(MemoryIds(), step.ids);
        EXPECT_EQ(StoredIds(), step.ids);
        EXPECT_EQ(Screen()->m_addAllButton->m_stringId, step.addAllText);
    }
    EXPECT_EQ(RowFrames(), (std::vector<int>{33, 33, 33, 33, 35}));
    EXPECT_TRUE(Screen()->m_myListButton->m_visible);

    // My list: every row removes; removing its only song empties the file too.
    Click(Screen()->m_myListButton);
    ASSERT_EQ(Screen()->m_mode, 2);
    EXPECT_EQ(RowFrames(), (std::vector<int>{35, -1, -1, -1, -1}));
    Click(Screen()->m_rowButtons[0]);
    EXPECT_EQ(Screen()->m_itemCount, 0);
    EXPECT_EQ(StoredIds(), "");
    EXPECT_EQ(RowFrames(), (std::vector<int>{-1, -1, -1, -1, -1}));
}

TEST_F(MusicSelectionTest, EveryControlOfTheBrowserAndMyListHasAPlaceOfItsOwn)
{
    SevenSongs();
    Open();
    Click(Screen()->m_rowButtons[0]);
    for (int mode : {1, 2})
    {
        SCOPED_TRACE(mode == 1 ? "browser" : "my list");
        if (mode == 2)
            Click(Screen()->m_myListButton);
        ASSERT_EQ(Screen()->m_mode, mode);
        GSMusicSelection* screen = Screen();
        // What each shown button draws, each row's bar, and the touch area back to the game's music.
        std::vector<std::pair<std::string, irr::core::rect<int>>> places = {{"game music area", screen->m_gameMusicArea}};
        std::vector<std::pair<std::string, HUD::Button*>> buttons = {
            {"add all", screen->m_addAllButton}, {"my list", screen->m_myListButton},
            {"scroll up", screen->m_scrollUpButton}, {"scroll down", screen->m_scrollDownButton}};
        for (int i = 0; i < 3; ++i)
            buttons.push_back({"tab " + std::to_string(i), screen->m_tabButtons[i]});
        for (int i = 0; i < GSMusicSelection::kRows; ++i)
        {
            buttons.push_back({"row button " + std::to_string(i), screen->m_rowButtons[i]});
            if (screen->m_firstRow + i < screen->m_itemCount)
                places.push_back({"row " + std::to_string(i), screen->m_rowRects[i]});
        }
        for (const auto& button : buttons)
        {
            if (!Shown(button.second))
                continue;
            int width = 0;
            int height = 0;
            HUDSupport::FrameSize(button.second->m_sprite, button.second->m_frame, width, height);
            const irr::core::position2di at = button.second->m_rect.UpperLeftCorner;
            places.push_back({button.first, irr::core::rect<int>(at.X, at.Y, at.X + width, at.Y + height)});
        }
        const irr::core::rect<int> dialog(50, 30, 430, 290);
        for (size_t a = 0; a < places.size(); ++a)
        {
            const irr::core::rect<int>& r = places[a].second;
            EXPECT_TRUE(dialog.isRectCollided(r) && r.UpperLeftCorner.X >= dialog.UpperLeftCorner.X &&
                        r.LowerRightCorner.X <= dialog.LowerRightCorner.X &&
                        r.LowerRightCorner.Y <= dialog.LowerRightCorner.Y)
                << places[a].first << " leaves the dialog";
            for (size_t b = a + 1; b < places.size(); ++b)
                EXPECT_FALSE(r.isRectCollided(places[b].second)) << places[a].first << " overlaps " << places[b].first;
        }
        // The names start inside their bars, right of the row buttons.
        EXPECT_GT(GSMusicSelection::kMarqueeStartX, screen->m_rowRects[0].UpperLeftCorner.X);
    }
}

TEST_F(MusicSelectionTest, ScrollingStopsAtRowTwoAndAHeldButtonMovesEveryTenthFrame)
{
    SevenSongs();
    Open();
    HUD::Button* down = Screen()->m_scrollDownButton;
    // Without touches the HUD leaves the held flag as it is: the button stays held.
    down->m_pressed = true;
    std::vector<int> rows;
    for (int frame = 0; frame < 21; ++frame)
    {
        Frame();
        rows.push_back(Screen()->m_firstRow);
    }
    down->m_pressed = false;
    EXPECT_EQ(rows[0], 1) << "the first held frame moves";
    EXPECT_EQ(rows[9], 1);
    EXPECT_EQ(rows[10], 2) << "then every tenth";
    EXPECT_EQ(rows[20], 2) << "five rows of seven: the top row stops at 2";
    Frame();

    // A tap moves one row; up stops at 0.
    for (int expected : {1, 0, 0})
    {
        Click(Screen()->m_scrollUpButton);
        EXPECT_EQ(Screen()->m_firstRow, expected);
    }
    Click(Screen()->m_scrollDownButton);
    Click(Screen()->m_scrollDownButton);
    Click(Screen()->m_scrollDownButton);
    EXPECT_EQ(Screen()->m_firstRow, 2);
}

TEST_F(MusicSelectionTest, OnlyNamesWiderThanTheirBarScroll)
{
    // As wide as their font draws them: a name of many narrow letters fits its bar, a Japanese one of
    // fewer characters does not.
    struct Case
    {
        const char* title;
        bool scrolls;
    };
    const Case cases[] = {{"nnnnnnnnnnnnnnnnnn", false},
                          {"\xe3\x81\x97\xe3\x81\x9a\xe3\x81\x8b\xe3\x81\xaa\xe3\x81\xbf\xe3\x81\x9a\xe3\x81\x86"
                           "\xe3\x81\xbf\xe3\x81\xae\xe3\x81\x95\xe3\x81\x8b\xe3\x81\xaa\xe3\x81\xae\xe3\x81\x86"
                           "\xe3\x81\x9f", // しずかなみずうみのさかなのうた
                           true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        SevenSongs(c.title);
        Open();
        const irr::core::rect<int> row = Screen()->m_rowRects[3];
        Tap(row.getCenter().X, row.getCenter().Y);
        ASSERT_EQ(Screen()->m_selectedRow, 3);
        ScriptFonts fonts(3); // the small font the names are drawn in
        const int width = fonts.GetStringLength(m_game, Screen()->ItemName(3));
        ASSERT_EQ(width > GSMusicSelection::kMarqueeEndX - GSMusicSelection::kMarqueeStartX, c.scrolls) << width;
        // The name runs left until its end shows inside the bar, rests, and runs back.
        int leftmost = GSMusicSelection::kMarqueeStartX;
        for (int frame = 0; frame < 60 + (c.scrolls ? width : 0); ++frame)
        {
            Frame();
            leftmost = std::min(leftmost, Screen()->m_marqueeX);
        }
        EXPECT_TRUE(Screen()->m_marqueeOn) << "on after 500 ms";
        EXPECT_EQ(leftmost, c.scrolls ? GSMusicSelection::kMarqueeEndX - width - 1 : GSMusicSelection::kMarqueeStartX);
        // Tapping the selected row again deselects it.
        Tap(row.getCenter().X, row.getCenter().Y);
        EXPECT_EQ(Screen()->m_selectedRow, -1);
        fonts.Release(m_game);
        TearDown();
        SetUp();
    }
}

TEST_F(MusicSelectionTest, NamesAreDecodedAsUtf8)
{
    SevenSongs("Caf\xc3\xa9 \xe2\x80\x93 Tr\xe9s");
    Open();
    EXPECT_EQ(Screen()->ItemName(3), irr::core::stringw(L"4. A - Caf\u00e9 \u2013 Tr\ufffds"));
}

// Names in Japanese, Korean and Chinese show in English and French just as the game in their own
// language shows them: drawn from that language's glyph sheet, not as missing glyphs.
TEST_F(MusicSelectionTest, NamesInAsianScriptsAreDrawnFromTheirOwnSheetsInEveryLanguage)
{
    struct Case
    {
        int language;
        const char* title;
    };
    const Case cases[] = {
        {5, "\xe3\x81\x95\xe3\x81\x8b\xe3\x81\xaa\xe3\x81\xae \xe3\x81\x86\xe3\x81\x9f"}, // さかなの うた
        {6, "\xeb\xb0\x94\xeb\x8b\xa4 \xeb\x85\xb8\xeb\x9e\x98"},                         // 바다 노래
        {7, "\xe9\x92\x93\xe9\xb1\xbc\xe6\xad\x8c"}};                                     // 钓鱼歌
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        const std::string manifest = m_run->folder().path("asian.txt");
        test_support::writeBytes(manifest, std::string("track\t1\t") + c.title + "\tA\tAlbum\n");
        ASSERT_TRUE(host::MusicLibrary::setSource(manifest));
        Open();
        ExpectDrawnAsIn(c.language, Screen()->m_rowRects[0]);
        TearDown();
        SetUp();
    }
}

// Names made of characters no glyph sheet holds (Japanese, Korean, Chinese) are drawn from a system
// face, character by character, in English and in Japanese.
TEST_F(MusicSelectionTest, NamesOfCharactersNoSheetHoldsAreDrawnFromASystemFace)
{
    ExpectDrawnCharacterByCharacter(
        [this](const std::string& title)
        {
            const std::string manifest = m_run->folder().path("names.txt");
            test_support::writeBytes(manifest, "track\t1\t" + title + "\tA\tAlbum\n");
            EXPECT_TRUE(host::MusicLibrary::setSource(manifest));
            Open();
            return Screen()->m_rowRects[0];
        });
}

// A folder path too long for its line keeps its first folder and its last ones, with "..." in
// place of the rest; a last folder too long on its own keeps its end.
TEST_F(MusicSelectionTest, AFolderPathFitsItsLineShortenedInTheMiddle)
{
    // Ten pixels a character.
    const auto measure = [](const irr::core::stringw& text) { return 10 * static_cast<int>(text.size()); };
    struct Case
    {
        const wchar_t* path;
        int width;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"/home/ann/Music", 150, L"/home/ann/Music"},
        {L"/home/ann/Music/Lakes/Quiet", 200, L"/home/.../Quiet"},
        {L"/home/ann/Music/Lakes/Quiet", 230, L"/home/.../Lakes/Quiet"},
        {L"/home/ann/AVeryLongFolderName", 120, L"...olderName"},
        {L"Music/Lakes/Quiet", 150, L"Music/.../Quiet"},
    };
    for (const Case& c : cases)
    {
        const irr::core::stringw shown = GSMusicSelection::FitPath(c.path, c.width, measure);
        EXPECT_EQ(std::wstring(shown.c_str()), c.shown) << c.width;
        EXPECT_LE(measure(shown), c.width);
    }

    // On the screen the missing folder's line fits between the panel's margins.
    const std::string folder = m_run->folder().path("a/rather/long/path/to/the/players/own/music/folder/Gone");
    host::DeviceFacts::setOSVersion("3.1");
    Launch(0);
    m_game->m_settings.m_musicTrack = 1;
    ASSERT_FALSE(host::MusicLibrary::setSource(folder));
    OpenMenu();
    Click(Menu()->m_musicSelectionButton);
    ASSERT_TRUE(FramesUntilTop("GSMusicSelection", 2));
    Frame();
    ASSERT_EQ(Screen()->m_libraryFolder, folder);
    const std::wstring line(Screen()->m_folderLine.c_str());
    const std::wstring first = L"/" + std::wstring(line.begin() + 1, line.begin() + line.find(L'/', 1) + 1);
    EXPECT_EQ(line.rfind(first + L"...", 0), 0u) << "the first folder, then the dots";
    EXPECT_EQ(line.substr(line.size() - 5), L"/Gone");
    EXPECT_LE(m_game->GetFont(3)->GetStringLength(Screen()->m_folderLine), GSMusicSelection::kFolderLineWidth);

    // Another missing folder while the screen shows: the same notice, the new folder's line.
    ASSERT_FALSE(host::MusicLibrary::setSource(m_run->folder().path("Elsewhere")));
    Frame();
    const std::wstring moved(Screen()->m_folderLine.c_str());
    EXPECT_EQ(moved.substr(moved.size() - 10), L"/Elsewhere");
}

TEST_F(MusicSelectionTest, TheLibraryOnAnOlderSystem)
{
    SevenSongs();
    // Without the library feature the browser shows no rows.
    Open("2.2");
    EXPECT_EQ(Screen()->m_mode, 1);
    EXPECT_EQ(RowFrames(), (std::vector<int>{-1, -1, -1, -1, -1}));

    // Back to the game's music; the library area then only alerts.
    Tap(200, 85);
    ASSERT_EQ(Screen()->m_mode, 0);
    EXPECT_EQ(m_game->m_settings.m_musicTrack, 0);
    host::Record::clear();
    Tap(200, 240);
    EXPECT_EQ(Screen()->m_mode, 0);
    EXPECT_EQ(host::Record::count("alert"), 1u);

    Click(Screen()->m_backButton);
    EXPECT_EQ(m_game->Stack().back(), "GSIGM");
}
TEST_F(MusicSelectionTest, EachTabsLabelNamesWhatItLists)
{
    const std::string manifest = m_run->folder().path("tabs.txt");
    test_support::writeBytes(manifest, "track\t1\tLong Cast\tDan Ore\tRivers\n"
                                       "track\t2\tBlue Water\tAnn Arbor\tLakes\n"
                                       "playlist\tEvening\t2\t1\n");
    ASSERT_TRUE(host::MusicLibrary::setSource(manifest));
    Open();
    struct Tab
    {
        const wchar_t* label;
        int items;
        const wchar_t* first;
    } tabs[] = {{L"Songs", 2, L"1. Dan Ore - Long Cast"}, {L"Playlists", 1, L"Evening"}, {L"Artists", 2, L"Dan Ore"}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        Click(Screen()->m_tabButtons[i]);
        ASSERT_EQ(Screen()->m_tab, i);
        EXPECT_EQ(std::wstring(m_game->GetString(Screen()->m_tabButtons[i]->m_stringId).c_str()), tabs[i].label);
        EXPECT_EQ(Screen()->m_itemCount, tabs[i].items);
        EXPECT_EQ(std::wstring(Screen()->ItemName(0).c_str()), tabs[i].first);
    }
}

// The first visit finds the music folder still being read (its user-dirs file holds the reader
// here): the screen says so, then lists the folder's songs once they are in, and add all adds them.
TEST_F(MusicSelectionTest, TheFirstVisitListsTheMusicFolderOnceItIsRead)
{
    const std::string music = m_run->folder().path("Music");
    ASSERT_TRUE(test_support::WriteShortTrack(music + "/Lake Trio/Quiet Water/Morning Mist.flac"));
    ASSERT_TRUE(test_support::WriteShortTrack(music + "/Lake Trio/Quiet Water/Evening Rise.ogg"));
    test_support::writeBytes(music + "/Lake Trio/Quiet Water/Old Rip.m4a", "x");
    // Named as a playable file, but no sound file.
    test_support::writeBytes(music + "/Lake Trio/Quiet Water/Broken.mp3", std::string(4000, '\x5a'));
    test_support::ScopedEnv configHome("XDG_CONFIG_HOME", ConfigHome().c_str());
    test_support::HeldFile userDirs(ConfigHome() + "/user-dirs.dirs");
    ASSERT_TRUE(userDirs.made());
    host::MusicLibrary::clearSource();

    Open();
    ASSERT_EQ(Screen()->m_mode, 1);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    ASSERT_NE(Screen()->m_notice, GSMusicSelection::kNoNotice);
    EXPECT_EQ(std::wstring(m_game->GetString(Screen()->m_notice).c_str()), L"Reading your music...");
    EXPECT_EQ(Screen()->m_itemCount, 0);
    EXPECT_EQ(RowFrames(), (std::vector<int>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(Controls(), std::vector<bool>(6, false));

    ASSERT_TRUE(userDirs.release("XDG_MUSIC_DIR=\"" + music + "\"\n"));
    host::MusicLibrary::waitForDefault();
    Frame();
    EXPECT_EQ(Screen()->m_notice, GSMusicSelection::kNoNotice);
    ASSERT_EQ(Screen()->m_itemCount, 2) << "neither the .m4a file nor the broken .mp3 is listed";
    EXPECT_EQ(std::wstring(Screen()->ItemName(0).c_str()), L"1. Lake Trio - Evening Rise");
    EXPECT_EQ(std::wstring(Screen()->ItemName(1).c_str()), L"2. Lake Trio - Morning Mist");
    EXPECT_EQ(RowFrames(), (std::vector<int>{33, 33, -1, -1, -1}));
    EXPECT_EQ(Controls(), std::vector<bool>(6, true));

    Click(Screen()->m_addAllButton);
    ASSERT_EQ(List()->m_songs.size(), 2u);
    EXPECT_STREQ(List()->m_songs[0].m_name, "1. Lake Trio - Evening Rise");
    EXPECT_STREQ(List()->m_songs[1].m_name, "2. Lake Trio - Morning Mist");
    EXPECT_EQ(RowFrames(), (std::vector<int>{35, 35, -1, -1, -1}));
}

TEST_F(MusicSelectionTest, AMissingOrUnplayableMusicFolderSaysSoInPlaceOfTheList)
{
    struct Case
    {
        const char* folder;
        std::vector<const char*> files;
        const wchar_t* notice;
    } cases[] = {
        {"Gone", {}, L"Your music folder was not found."},
        {"Unplayable",
         {"Band/Song.m4a", "Band/Song.aac", "Band/Junk.mp3", "cover.jpg"},
         L"Your music folder holds no songs the game can play."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.folder);
        const std::string folder = m_run->folder().path(c.folder);
        for (const char* file : c.files)
            test_support::writeBytes(folder + "/" + file, "x");
        test_support::ScopedEnv configHome("XDG_CONFIG_HOME", ConfigHome().c_str());
        test_support::writeBytes(ConfigHome() + "/user-dirs.dirs", "XDG_MUSIC_DIR=\"" + folder + "\"\n");
        host::MusicLibrary::clearSource();
        Open();
        host::MusicLibrary::waitForDefault();
        Frame();
        ASSERT_EQ(Screen()->m_mode, 1);
        ASSERT_NE(Screen()->m_notice, GSMusicSelection::kNoNotice);
        EXPECT_EQ(std::wstring(m_game->GetString(Screen()->m_notice).c_str()), c.notice);
        EXPECT_EQ(Screen()->m_libraryFolder, folder);
        EXPECT_EQ(RowFrames(), (std::vector<int>{-1, -1, -1, -1, -1}));
        EXPECT_EQ(Controls(), std::vector<bool>(6, false));
        TearDown();
        SetUp();
    }
}
} // namespace
