// The game started as the application delegate starts it, on the real device, headless, on the
// virtual clock, over a bundle the content generator writes for these tests: the first frames, the
// settings and sound switches the start-up leaves, the end of the application, and the program.
#include "AnglecrestGame.h"

#include "Actors/Fish.h"
#include "ApplicationShell.h"
#include "CVavorivo.h"
#include "Rendering/CustomMaterialRenderer_SphereMap.h"
#include "Rendering/CustomMaterialRenderer_WaterAdd.h"
#include "Rendering/CustomMaterialRenderer_WaterMod.h"
#include "Device.h"
#include "GameStates/GSInit.h"
#include "GlobalServices.h"
#include "GameStates/GSLoadMenu.h"
#include "IVideoDriver.h"
#include "ITexture.h"
#include "Progress/ProgressData.h"
#include "iphone/AppController.h"
#include "video/gles/LibEffects.h"

#include "support/GeneratedBundle.h"
#include "support/MenuBackgroundBundle.h"
#include "support/GameRun.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"
#include "host/DeviceFacts.h"
#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Both come from macros: the generator is handed to GenerateBundle, and the program is used as the
// first word of the shell commands the later tests build.
const std::string kGenerator = ANGLECREST_CONTENT_GENERATOR;
const std::string kProgram = ANGLECREST_PROGRAM;

// The game with its state stack open to the tests.
class InspectedGame : public AnglecrestGame
{
public:
    // Lists the state names in stack order, bottom first, so back() is the current state; the
    // tests compare whole stacks with vectors such as {"GSPreInit", "GSInit"}.
    std::vector<std::string> Stack() const
    {
        std::vector<std::string> names;
        for (const IState<IGame>* state : m_stateStack)
            names.push_back(state->m_name);
        return names;
    }
};

// The bundle is generated once for the whole suite and shared read-only by every test; each test
// gets a fresh GameRun over it and freshly reset device facts.
class StartupTest : public ::testing::Test
{
protected:
    // What the start-up needs: the sprite pack, the loading picture and font sheet 2, white.png,
    // the string packs and the four menu sounds; and what the menu background it builds needs; and
    // the catalogue, for the captures of its portrait pages.
    static void SetUpTestSuite()
    {
        // The generator's success is only recorded here and is asserted in SetUp, so a failed
        // generation fails every test with one clear message instead of running the game over a
        // partial bundle.
        s_bundle = new test_support::TempFolder();
        // Each option string starts with a space because it is appended to what
        // MenuBackgroundContent returns; without it two options would run together.
        s_generated = test_support::GenerateBundle(
            kGenerator, s_bundle->root(),
            test_support::MenuBackgroundContent("112") +
                " --only textures:white.png"
                " --only strings --only sounds:menu_back,menu_browse,menu_confirm,menu_denied"
                " --only catalogue");
    }

    static void TearDownTestSuite()
    {
        delete s_bundle;
        s_bundle = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_generated) << "the content generator failed";
        // Facts are reset before the language is set, so nothing a previous test chose (such as a
        // GLES version) carries over.
        host::DeviceFacts::reset();
        host::DeviceFacts::setLanguage("en");
        m_run.reset(new test_support::GameRun());
        m_run->useBundle(s_bundle->root());
    }

    void TearDown() override
    {
        // The run is released before the device facts are reset, so it never outlives the facts it
        // started with.
        m_run.reset();
        host::DeviceFacts::reset();
    }

    // Launches as the delegate does, over a game the test can inspect.
    InspectedGame& launch()
    {
        // The device and the game are created before the delegate call. Installing the game as the
        // singleton first is what lets applicationDidFinishLaunching keep it, and the first test
        // checks that it does.
        Device::s_instance = new Device();
        InspectedGame* game = new InspectedGame();
        CSingletonFast<AnglecrestGame>::s_instance = game;
        AppController::applicationDidFinishLaunching();
        // The reference stays valid only while the singleton owns the game; the terminate test
        // expects that singleton to be cleared.
        return *game;
    }

    std::string documents(const std::string& name) const { return m_run->documents() + "/" + name; }

    static test_support::TempFolder* s_bundle;
    static bool s_generated;
    std::unique_ptr<test_support::GameRun> m_run;
};

test_support::TempFolder* StartupTest::s_bundle = nullptr;
bool StartupTest::s_generated = false;

TEST_F(StartupTest, FirstFrameShowsTheLoadingPictureAndFiveUpdatesLaterTheMenuLoads)
{
    // Stdout is captured around the launch alone, so the first test can require that the log
    // begins exactly with the launch-time line (find returns 0).
    testing::internal::CaptureStdout();
    InspectedGame& game = launch();
    const std::string launchLog = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0u, launchLog.find("Total applicationDidFinishLaunching time ")) << launchLog;
    EXPECT_EQ(&game, CSingletonFast<AnglecrestGame>::s_instance) << "an existing game is kept";

    // One update leaves GSInit over GSPreInit, and the frame read back from the window is that
    // update's picture.
    m_run->run(1);
    EXPECT_EQ((std::vector<std::string>{"GSPreInit", "GSInit"}), game.Stack());
    host::ViewPicture frame;
    std::string error;
    ASSERT_TRUE(g_window->readPicture(frame, lastOrientation, &error)) << error;

    // The loading picture, as the bundle holds it (its sheet's top left 480 x 320), everywhere but
    // around the centred hint.
    const std::string picture = s_bundle->path("loading_0.png");
    // The picture is unpacked from the bundle's data archive into the suite folder so it can be
    // read as a plain PNG and compared with the frame.
    ASSERT_EQ(0, test_support::runCommand("unzip -p " + s_bundle->path("data") + " loading_0.png > " + picture));
    int width = 0, height = 0;
    std::vector<uint8_t> expected;
    ASSERT_TRUE(test_support::ReadPngRgb(picture, width, height, expected));
    // The bundle's picture may be larger than the screen, since it is a sheet; only its top-left
    // 480 x 320 is compared, while the frame itself must be exactly 480 x 320.
    ASSERT_GE(width, 480);
    ASSERT_GE(height, 320);
    ASSERT_EQ(480, frame.width);
    ASSERT_EQ(320, frame.height);
    int outside = 0, inside = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x)
        {
            // The two buffers have different row strides. The frame uses 480 and the picture uses
            // its own width. For example, with width 512, the pixel x=10, y=2 is at
            // i=(2*480+10)*3=2910 in the frame and at e=(2*512+10)*3=3102 in the picture.
            const size_t i = static_cast<size_t>(y * 480 + x) * 3;
            const size_t e = static_cast<size_t>(y * width + x) * 3;
            const bool same = frame.rgb[i] == expected[e] && frame.rgb[i + 1] == expected[e + 1] &&
                              frame.rgb[i + 2] == expected[e + 2];
            // The hint may only change pixels in x 70..409, y 20..119, a 340 x 100 box. Any
            // mismatch outside it counts as a fault of the picture.
            const bool hintBox = x >= 70 && x < 410 && y >= 20 && y < 120;
            if (!hintBox && !same)
                ++outside;
            if (hintBox && !same)
                ++inside;
        }
    EXPECT_EQ(0, outside);
    // More than 50 changed pixels inside the box show that something was actually drawn there, not
    // only noise.
    EXPECT_GT(inside, 50) << "the hint is drawn over the picture";

    // Five more updates push GSLoadMenu over GSInit, which is still on the stack below it.
    m_run->run(5);
    EXPECT_EQ((std::vector<std::string>{"GSPreInit", "GSInit", "GSLoadMenu"}), game.Stack());
    GSLoadMenu* loading = dynamic_cast<GSLoadMenu*>(game.GetCurrentState());
    ASSERT_NE(nullptr, loading);
    EXPECT_EQ(26, loading->m_target);
}

TEST_F(StartupTest, FillsTheFishAttractionTablesFromTheGameDataTables)
{
    launch();
    // Six updates are run before the tables are inspected; the later start-up tests wait the same
    // count.
    m_run->run(6);
    for (int i = 0; i < FISH_SPECIES_COUNT; ++i)
    {
        EXPECT_TRUE(std::equal(KFishAttraction[i], KFishAttraction[i] + LURE_FAMILY_COUNT, Fish::AttractionValues[i]));
        const float speed = static_cast<float>(Fish::FishSpecies[i].speed);
        // Each species' pair of attracted speeds is its speed scaled by 0.08 and 0.15; the checks
        // below trace species 1 with speed 4 to 0.32 and 0.6.
        EXPECT_EQ(std::make_pair(speed * 0.08f, speed * 0.15f), Fish::AttractedSpeedsFromHQ[i]);
    }
    EXPECT_EQ(4, Fish::FishSpecies[1].speed);
    EXPECT_EQ(std::make_pair(0.32f, 0.6f), Fish::AttractedSpeedsFromHQ[1]);
    EXPECT_EQ((std::vector<int>{0, 3, 6, 10}), std::vector<int>(Fish::ImproveValues, Fish::ImproveValues + 4));
    EXPECT_EQ((std::vector<int>{30, -10, -30, 20, 20, -10, -10, 20, 30}),
              std::vector<int>(&Fish::MotionValues[0][0], &Fish::MotionValues[0][0] + 9));
    EXPECT_EQ(10, Fish::MaxDistanceValue);
    EXPECT_EQ(5, Fish::CloseDistanceValue);
}

TEST_F(StartupTest, RegistersTheGamesMaterialRenderersInOrder)
{
    launch();
    m_run->run(6);
    const int sphereMap = AnglecrestGame::m_customMaterialType_SphereMap;
    // The three custom material types must be consecutive ids in the order sphere map, water mod,
    // water add. Each id must map to a driver renderer of that exact class.
    EXPECT_EQ(AnglecrestGame::m_customMaterialType_WaterMod, sphereMap + 1);
    EXPECT_EQ(AnglecrestGame::m_customMaterialType_WaterAdd, sphereMap + 2);
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    EXPECT_NE(nullptr, dynamic_cast<CustomMaterialRenderer_SphereMap*>(driver->getMaterialRenderer(sphereMap)));
    EXPECT_NE(nullptr, dynamic_cast<CustomMaterialRenderer_WaterMod*>(driver->getMaterialRenderer(sphereMap + 1)));
    EXPECT_NE(nullptr, dynamic_cast<CustomMaterialRenderer_WaterAdd*>(driver->getMaterialRenderer(sphereMap + 2)));
}

TEST_F(StartupTest, OpenGLES1TurnsThePostEffectOffAndSavesIt)
{
    // The version and the settings file are set before launch, because the start-up reads both.
    host::DeviceFacts::setGLESVersion(1);
    // This file and the one expected after start-up differ only in their fifth byte: 1 when
    // written, 0 once the start-up has saved its settings.
    test_support::writeBytes(documents("Anglecrest.cfg"), std::string("\x00\x00\x00\x00\x01\x01\x00", 7));
    InspectedGame& game = launch();
    m_run->run(6);
    // This guards the rest of the test: if the device did not report ES1, the settings checks
    // would be meaningless.
    ASSERT_EQ(1, GGetOpenGLESVersion());
    EXPECT_EQ(0, game.m_settings.m_postEffect);
    EXPECT_EQ(std::string("\x00\x00\x00\x00\x00\x01\x00", 7), test_support::readBytes(documents("Anglecrest.cfg")));
    // Under ES1 no post process is created at all.
    EXPECT_EQ(nullptr, CVavorivo::s_driver->getPostProcess());
}

TEST_F(StartupTest, OpenGLES2StartsTheBloomWithWhiteTextures)
{
    host::DeviceFacts::setGLESVersion(2);
    test_support::writeBytes(documents("Anglecrest.cfg"), std::string("\x00\x00\x00\x00\x01\x00\x00", 7));
    InspectedGame& game = launch();
    m_run->run(6);
    EXPECT_EQ(1, game.m_settings.m_postEffect);
    LibEffects::Manager* bloom = CVavorivo::s_driver->getPostProcess();
    ASSERT_NE(nullptr, bloom);
    // All three bloom textures must be present and must be the white.png that the suite's bundle
    // includes through its --only textures option.
    for (irr::video::ITexture* slot : {bloom->TextureA, bloom->TextureB, bloom->TextureC})
    {
        ASSERT_NE(nullptr, slot);
        EXPECT_STREQ("white.png", slot->getName().c_str());
    }
}

TEST_F(StartupTest, SilentVolumesSwitchSoundAndMusicOff)
{
    struct Case
    {
        float masterMusic, group0, group1;
        bool effects, music;
    };
    // Traced through the cases: both group volumes at zero switch effects off even at full master
    // music; a zero master music volume switches music off; and one non-zero group volume (0.2) is
    // enough to keep effects on.
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, false, true}, {0.0f, 0.5f, 0.0f, true, false}, {0.3f, 0.0f, 0.2f, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.masterMusic) + " " + std::to_string(c.group0) + " " + std::to_string(c.group1));
        // Each case needs a fresh run and fresh facts, so the fixture's TearDown and SetUp are
        // called by hand; gtest still calls TearDown once more after the test.
        TearDown();
        SetUp();
        // Sound on, music on, master volumes, then the group volumes.
        std::string file("\x01\x01", 2);
        for (float value : {1.0f, c.masterMusic, c.group0, c.group1})
            file.append(reinterpret_cast<const char*>(&value), 4);
        test_support::writeBytes(documents("Anglecrest_sound.cfg"), file);
        InspectedGame& game = launch();
        m_run->run(6);
        EXPECT_EQ(c.effects, game.IsSoundEnabled());
        EXPECT_EQ(c.music, game.IsMusicEnabled());
    }
}

TEST_F(StartupTest, TerminateSavesTheProgressAndReleasesTheGame)
{
    // The value is set before launch so that a later reload can show what the terminated game
    // saved.
    ProgressData::GetInstance()->m_unreadMail = 1;
    launch();
    // The script ends the application inside the 30 frames allowed. Afterwards every singleton and
    // the device must be cleared.
    m_run->run(30, "400 terminate\n");

    EXPECT_EQ(nullptr, Device::s_instance);
    EXPECT_EQ(nullptr, CSingletonFast<AnglecrestGame>::s_instance);
    EXPECT_EQ(nullptr, CSingleton<ProgressData>::s_instance);
    EXPECT_EQ(nullptr, CVavorivo::s_device);
    ProgressData* progress = ProgressData::GetInstance();
    // Setting 1 just before LoadProgress proves that the 0 read afterwards comes from the saved
    // progress file, not from a value left in memory.
    progress->m_unreadMail = 1;
    progress->LoadProgress();
    EXPECT_EQ(0, progress->m_unreadMail);
    // GetInstance created a new object after the terminate cleared the old one, so the test
    // deletes it itself.
    delete progress;
    EXPECT_NE("", test_support::readBytes(documents("progress.dat")));
    EXPECT_EQ("", test_support::readBytes(documents("mission.dat")));
}

TEST_F(StartupTest, ProgramRunsHeadlessForitsFramesAndWritesCaptures)
{
    test_support::TempFolder out;
    // The XDG variables send the program's data and config into the temp folder, which is why
    // progress.dat is looked for under data/anglecrest/Documents.
    const std::string env = "XDG_DATA_HOME=" + out.path("data") + " XDG_CONFIG_HOME=" + out.path("config") + " ";
    const std::string common = env + kProgram + " --bundle " + s_bundle->root() + " --headless --virtual-clock";
    // Twelve frames with a capture every 6 give exactly two captures, frame_000006 and
    // frame_000012.
    EXPECT_EQ(0, test_support::runCommand(common + " --frames 12 --capture-every 6 --capture-dir " + out.path("shots") +
                                          " > " + out.path("log") + " 2>&1"))
        << test_support::readBytes(out.path("log"));
    // No online settings: the online services stay off.
    EXPECT_NE(std::string::npos, test_support::readBytes(out.path("log"))
                                     .find("Online services off: no " + out.path("config") + "/anglecrest/online.conf"));
    for (const char* shot : {"frame_000006.png", "frame_000012.png"})
    {
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        EXPECT_TRUE(test_support::ReadPngRgb(out.path("shots/") + shot, width, height, rgb)) << shot;
        EXPECT_EQ(480, width);
        EXPECT_EQ(320, height);
    }
    EXPECT_NE("", test_support::readBytes(out.path("data/anglecrest/Documents/progress.dat")));

    // A bad option or a missing bundle: one line, status 2.
    const std::pair<std::string, std::string> bad[] = {
        {common + " --frames x", "anglecrest: --frames needs a whole number of at least 1 (try --help)\n"},
        {env + kProgram + " --headless --bundle " + out.path("nothing"),
         "anglecrest: no bundle folder at " + out.path("nothing") + "\n"},
        {common + " --online-config " + out.path("none.conf"), "anglecrest: cannot read " + out.path("none.conf") + "\n"}};
    for (const auto& b : bad)
    {
        // std::system returns a wait status, so WEXITSTATUS extracts the program's exit code. Each
        // bad invocation must exit with 2 and print exactly its one line.
        EXPECT_EQ(2, WEXITSTATUS(std::system((b.first + " > " + out.path("err") + " 2>&1").c_str()))) << b.first;
        EXPECT_EQ(b.second, test_support::readBytes(out.path("err")));
    }
}

TEST_F(StartupTest, ProgramScriptsWaitForTheGameCaptureAndFailAWaitThatRunsOut)
{
    test_support::TempFolder out;
    const std::string env = "XDG_DATA_HOME=" + out.path("data") + " ";
    // The command ends with --script and a space, so each use only appends a script path.
    const std::string common = env + kProgram + " --bundle " + s_bundle->root() + " --headless --virtual-clock" +
                               " --capture-dir " + out.path("shots") + " --frames 3000 --script ";
    // The shared prefix is five lines: it taps through to GSMainMenu, waits up to 600 for that
    // state, captures it and sets the seed.
    const std::string toMenu = "2000 touch 0 began 160 240\n2050 touch 0 ended 160 240\n"
                               "2050 wait state GSMainMenu 600\n500 capture main-menu\n500 seed 7\n";
    test_support::writeBytes(out.path("good.txt"), toMenu + "510 terminate\n");
    // The angler wait is the sixth line, after the five of toMenu, which is why the expected
    // failure names late.txt:6.
    test_support::writeBytes(out.path("late.txt"), toMenu + "500 wait angler PSTurning 5\n10 terminate\n");
    test_support::writeBytes(out.path("bad.txt"), toMenu + "500 wait nibble 5\n");
    // The help's pages have no details: on its first page at rest, such a wait never holds, and
    // says why.
    const std::string toHelp = "1000 touch 0 began 38 442\n1050 touch 0 ended 38 442\n"
                               "1050 wait state GSInfoMenu 600\n"
                               "500 touch 0 began 214 240\n550 touch 0 ended 214 240\n"
                               "550 wait state GSHelp 600\n"
                               "500 touch 0 began 219 240\n550 touch 0 ended 219 240\n"
                               "600 wait page 0 600\n";
    test_support::writeBytes(out.path("help.txt"), toMenu + toHelp + "0 wait page 0 details 30\n");

    EXPECT_EQ(0, test_support::runCommand(common + out.path("good.txt") + " > " + out.path("log") + " 2>&1"))
        << test_support::readBytes(out.path("log"));
    // A scripted run on the virtual clock mixes into the loopback device, which always opens.
    EXPECT_EQ(test_support::readBytes(out.path("log")).find("Error creating"), std::string::npos);
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    EXPECT_TRUE(test_support::ReadPngRgb(out.path("shots/main-menu.png"), width, height, rgb));
    EXPECT_EQ(480, width);

    // The wait runs out: status 1, the line, the frame and both state stacks.
    EXPECT_EQ(1, WEXITSTATUS(std::system((common + out.path("late.txt") + " > " + out.path("log") + " 2>&1").c_str())));
    const std::string log = test_support::readBytes(out.path("log"));
    // A failed wait exits with 1 and reports the script line, the frame and both state stacks. It
    // adds a page line only for page waits, so the angler failure must have none.
    EXPECT_NE(log.find("late.txt:6: wait angler PSTurning: not met after 5 frames (frame "), std::string::npos) << log;
    EXPECT_NE(log.find("game states: GSMainMenu\nangler states: (no angler)"), std::string::npos) << log;
    EXPECT_EQ(log.find("page: "), std::string::npos) << log;

    EXPECT_EQ(1, WEXITSTATUS(std::system((common + out.path("help.txt") + " > " + out.path("log") + " 2>&1").c_str())));
    const std::string help = test_support::readBytes(out.path("log"));
    EXPECT_NE(help.find("help.txt:15: wait page 0 details: not met after 30 frames"), std::string::npos) << help;
    // The page line explains why a details wait on the help can never be met.
    EXPECT_NE(help.find("\npage: the help's pages have no details or lure families"), std::string::npos) << help;

    // An unknown condition refuses the script before the game starts, in one line.
    EXPECT_EQ(2, WEXITSTATUS(std::system((common + out.path("bad.txt") + " > " + out.path("log") + " 2>&1").c_str())));
    const std::string refused = test_support::readBytes(out.path("log"));
    const std::string line = "input script: " + out.path("bad.txt") + ":6: unknown condition 'nibble'\n";
    EXPECT_NE(refused.find(line), std::string::npos) << refused;
    // When the first and last match are at the same position the message occurs only once;
    // combined with the previous check, exactly once.
    EXPECT_EQ(refused.find("unknown condition"), refused.rfind("unknown condition")) << "one line: " << refused;
}

// A bundle with a file damaged or missing, or an archive of it whole but with an entry damaged: one
// line naming it and what to do, and status 2 where the game cannot run without it; never an
// assertion, nor a game run on without what it needs.
TEST_F(StartupTest, ProgramNamesADamagedBundleFileInOneLine)
{
    test_support::TempFolder out;
    const std::string bundle = out.path("bundle");
    // Damages an entry of an archive and leaves the archive whole.
    const std::string damageEntry = "python3 " ANGLECREST_SOURCE_DIR "/tests/support/damage_entry.py";
    // problem is a regex fragment, which is why its parentheses are escaped. status is the exit
    // code expected: 2 where the game stops, 0 where it runs on.
    const struct
    {
        const char* file;
        std::string damage; //!< a shell command run in the bundle's copy
        const char* problem;
        int status;
    } cases[] = {// Cut after its entry table: every entry reads as zeros.
                 {"spriteslib.bar",
                  "python3 -c \"d = open('spriteslib.bar', 'rb').read(); "
                  "open('spriteslib.bar', 'wb').write(d[:2 + 4 * int.from_bytes(d[:2], 'little')])\"",
                  "is damaged \\(sprite [0-9]+ has version 0x0000, not 0x05DF\\)", 2},
                 {"spriteslib.bar", "head -c 4096 /dev/zero | tr '\\0' j > spriteslib.bar",
                  "is damaged \\(its entry table does not fit the file\\)", 2},
                 {"strings/EN.bar", "rm strings/EN.bar", "is missing", 2},
                 {"strings/EN.bar", ": > strings/EN.bar", "is empty", 2},
                 // Every text after the cut would be empty.
                 {"strings/EN.bar", "truncate -s 3000 strings/EN.bar",
                  "is damaged \\(it ends inside string [0-9]+ of 896\\)", 2},
                 // The archive's reader would take what it can of a cut archive and nothing of junk.
                 {"data", "rm data", "is missing", 2},
                 {"data", "truncate -s 100 data", "is damaged \\(not a whole archive\\)", 2},
                 {"data", "head -c 4096 /dev/zero | tr '\\0' j > data", "is damaged \\(not a whole archive\\)", 2},
                 // A whole archive with a damaged entry: one the reader finds damaged (its checksum),
                 // one that reads but is no model or picture, and a model the archive lacks.
                 {"data/fish_amberjack.bdae", damageEntry + " data Fish_Amberjack.bdae garble",
                  "is damaged \\(it does not (match its checksum|inflate to its size)\\)", 2},
                 {"data/Fish_Amberjack.bdae", damageEntry + " data Fish_Amberjack.bdae cut",
                  "is damaged \\(not a model that can be read\\)", 2},
                 {"data", damageEntry + " data Fish_Amberjack.bdae drop", "does not hold Fish_Amberjack.bdae", 2},
                 {"data/mainMenu_01.png", damageEntry + " data mainMenu_01.png junk",
                  "is damaged \\(not a picture that can be read\\)", 2},
                 {"data/mainmenu_01.png", damageEntry + " data mainMenu_01.png garble",
                  "is damaged \\(it does not (match its checksum|inflate to its size)\\)", 2},
                 {"sound/menu_back.msadpcm", "head -c 4096 /dev/zero | tr '\\0' j > sound/menu_back.msadpcm",
                  "is damaged \\(not an IMA ADPCM WAVE file\\)", 2},
                 // Without its waypoints the game runs on, and the line says what it lacks.
                 {"waypoints", "rm waypoints", "is missing: the fish have no paths and will not bite", 0},
                 {"waypoints", "head -c 4096 /dev/zero | tr '\\0' j > waypoints",
                  "is damaged \\(not a whole archive\\): the fish have no paths and will not bite", 0},
                 {"waypoints", "truncate -s 1000 waypoints",
                  "is damaged \\(not a whole archive\\): the fish have no paths and will not bite", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.damage);
        // Each case starts from a fresh copy of the generated bundle, so one case's damage never
        // affects the next. The chained && makes any failing step fail the assert.
        ASSERT_EQ(0, test_support::runCommand("rm -rf " + bundle + " && cp -r " + s_bundle->root() + " " + bundle +
                                              " && cd " + bundle + " && " + c.damage));
        // Stderr goes to its own file, so the one-line message is checked apart from the game's
        // log.
        const std::string run = "LANG=en_US.UTF-8 XDG_DATA_HOME=" + out.path("data") +
                                " XDG_CONFIG_HOME=" + out.path("config") + " " + kProgram + " --bundle " + bundle +
                                " --headless --virtual-clock --frames 60 > " + out.path("log") + " 2> " +
                                out.path("err");
        EXPECT_EQ(c.status, WEXITSTATUS(std::system(run.c_str())));
        const std::string err = test_support::readBytes(out.path("err"));
        // The whole line, bundle path included, is used as a regex; the escaped parentheses in
        // problem match the literal ones in the message.
        const std::string line =
            "anglecrest: " + bundle + "/" + c.file + " " + c.problem + ": run ./play.sh, which rebuilds the bundle\n";
        EXPECT_TRUE(std::regex_search(err, std::regex(line))) << err;
        // play.sh appearing once in stderr is how the test checks that only one line names the
        // problem.
        EXPECT_EQ(err.find("play.sh"), err.rfind("play.sh")) << "one line: " << err;
        // A damaged bundle must be reported by this message and never by an assertion.
        EXPECT_EQ(err.find("Assert"), std::string::npos) << err;
    }
}

TEST_F(StartupTest, CapturesOfTheCatalogueAreUprightAsTheWindowShowsThem)
{
    // The catalogue is drawn in portrait while the game stands in landscape: a capture is turned
    // as the window presents the picture, so the catalogue's comes out 320 x 480.
    test_support::TempFolder out;
    // The fresh temp folder holds none of this path, so the whole Documents folder under the data
    // home is created before dateI is written into it.
    std::filesystem::create_directories(out.path("data/anglecrest/Documents"));
    test_support::writeBytes(out.path("data/anglecrest/Documents/dateI"), "2026-01-02_03:04:05");
    // The script reaches the main menu as the other script tests do, captures it, then taps at 24,
    // 32, waits for GSVur, captures that screen and ends.
    const std::string script = "2000 touch 0 began 160 240\n2050 touch 0 ended 160 240\n"
                               "2050 wait state GSMainMenu 600\n500 capture main-menu\n"
                               "1500 touch 0 began 24 32\n1550 touch 0 ended 24 32\n1550 wait state GSVur 600\n"
                               "1000 capture catalogue\n1010 terminate\n";
    test_support::writeBytes(out.path("vur.txt"), script);
    EXPECT_EQ(0, test_support::runCommand("XDG_DATA_HOME=" + out.path("data") + " " + kProgram + " --bundle " +
                                          s_bundle->root() + " --headless --virtual-clock --capture-dir " +
                                          out.path("shots") + " --frames 3000 --script " + out.path("vur.txt") +
                                          " > " + out.path("log") + " 2>&1"))
        << test_support::readBytes(out.path("log"));
    const struct
    {
        const char* shot;
        int width, height;
    } shots[] = {{"main-menu", 480, 320}, {"catalogue", 320, 480}};
    for (const auto& shot : shots)
    {
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        EXPECT_TRUE(test_support::ReadPngRgb(out.path("shots/") + shot.shot + ".png", width, height, rgb)) << shot.shot;
        EXPECT_EQ(shot.width, width) << shot.shot;
        EXPECT_EQ(shot.height, height) << shot.shot;
    }
}
} // namespace
