/*
 * Implements the states fixture declared in StateRun.h. SetUpTestSuite generates one content
 * bundle into a temporary folder. Each test then starts a launched game run over that bundle in
 * SetUp and ends it in TearDown. Launch installs a RecordingGame as the AnglecrestGame singleton
 * before the application delegate launches. Its sound overrides append a text line to m_soundCalls
 * or m_neededSounds and then forward to AnglecrestGame, so recorded calls still happen. Frame
 * advances the run one frame at a time, and the picture helpers compare captures pixel by pixel
 * against PNGs unpacked from the bundle's data archive.
 */
#include "StateRun.h"

#include "ApplicationShell.h"
#include "CSingleton.h"
#include "CVavorivo.h"
#include "IVideoDriver.h"
#include "Levels/CLevel.h"
#include "Menus/MenuServices.h"
#include "support/StandInCalls.h"
#include "iphone/AppController.h"

#include "host/DeviceFacts.h"
#include "support/GeneratedBundle.h"
#include "support/LaunchedGame.h"
#include "support/MenuBackgroundBundle.h"
#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"

namespace states_test
{
namespace
{
// The generator's path comes from the ANGLECREST_CONTENT_GENERATOR build definition.
const std::string kGenerator = ANGLECREST_CONTENT_GENERATOR;
} // namespace

std::vector<std::string> RecordingGame::Stack() const
{
    std::vector<std::string> names;
    // Names are listed in m_stateStack's iteration order, so tests can compare the whole stack
    // with a vector.
    for (const IState<IGame>* state : m_stateStack)
        names.push_back(state->m_name);
    return names;
}

bool RecordingGame::OnStack(const char* name) const
{
    // Names are compared as text through std::string, not by pointer.
    for (const IState<IGame>* state : m_stateStack)
        if (std::string(state->m_name) == name)
            return true;
    return false;
}

void RecordingGame::QueueSound(unsigned int id, int delayMs, bool loop, bool managed)
{
    // The call is logged before the base call, so a sound that fails in the base is still
    // recorded.
    m_soundCalls.push_back("QueueSound " + std::to_string(id));
    AnglecrestGame::QueueSound(id, delayMs, loop, managed);
}

void RecordingGame::PlaySound(unsigned int id, bool loop)
{
    m_soundCalls.push_back("PlaySound " + std::to_string(id));
    AnglecrestGame::PlaySound(id, loop);
}

void RecordingGame::PlayMusic(unsigned int index, bool loop)
{
    m_soundCalls.push_back("PlayMusic " + std::to_string(index) + (loop ? " loop" : ""));
    AnglecrestGame::PlayMusic(index, loop);
}

void RecordingGame::StopAllSounds()
{
    m_soundCalls.push_back("StopAllSounds");
    AnglecrestGame::StopAllSounds();
}

void RecordingGame::SetSoundNeeded(unsigned int id, bool needed)
{
    // Both true and false marks are kept in order, which lets a test search for a run of
    // consecutive marks.
    m_neededSounds.push_back(std::to_string(id) + (needed ? " true" : " false"));
    AnglecrestGame::SetSoundNeeded(id, needed);
}

void RecordingGame::StopMusic()
{
    m_soundCalls.push_back("StopMusic");
    AnglecrestGame::StopMusic();
}

int RecordingGame::Count(const std::string& call) const
{
    // Only exact matches count: "PlayMusic 33" does not count "PlayMusic 33 loop".
    int n = 0;
    for (const std::string& c : m_soundCalls)
        n += c == call ? 1 : 0;
    return n;
}

test_support::TempFolder* StateRun::s_bundle = nullptr;
// This records whether generation succeeded, so every SetUp can fail with a message instead of
// launching over a missing bundle.
bool StateRun::s_generated = false;

void StateRun::SetUpTestSuite()
{
    s_bundle = new test_support::TempFolder();
    // Sprite 60 stands for whatever an earlier screen loaded, 112 to 126 are the loading pictures;
    // the spots' scenes give the loading state real fish areas, and the species' models the fish
    // spawned in them.
    std::string sprites = "60";
    // This builds the list "60,112,113,…,126", which is 16 sprite ids.
    for (int id = 112; id <= 126; ++id)
        sprites += "," + std::to_string(id);
    // The menu background content is narrowed by the --only filters to the textures, strings and
    // sounds the loading and title tests read.
    s_generated = test_support::GenerateBundle(
        kGenerator, s_bundle->root(),
        test_support::MenuBackgroundContent(sprites) +
            " --only textures:splash1.png,white.png --only strings"
            " --only sounds:menu_back,menu_browse,menu_confirm,menu_denied,vfx_welcome,title");
}

void StateRun::TearDownTestSuite()
{
    delete s_bundle;
    // It is reset to null so a later suite starts from nothing.
    s_bundle = nullptr;
}

void StateRun::SetUp()
{
    // When the bundle was not generated, this ASSERT stops the test before any run is started.
    ASSERT_TRUE(s_generated) << "the content generator failed";
    m_run = test_support::StartLaunchedGame(s_bundle->root());
}

void StateRun::TearDown()
{
    test_support::EndLaunchedGame(m_run);
    // Cleared after the run ends, so the next test cannot reach the previous game through it.
    m_game = nullptr;
}

RecordingGame& StateRun::Launch()
{
    // The Device and the RecordingGame singleton are set before applicationDidFinishLaunching
    // runs. Code reached from the launch through CSingletonFast<AnglecrestGame>::s_instance then
    // finds the recording subclass.
    Device::s_instance = new Device();
    m_game = new RecordingGame();
    CSingletonFast<AnglecrestGame>::s_instance = m_game;
    AppController::applicationDidFinishLaunching();
    return *m_game;
}

RecordingGame& StateRun::LaunchToSplash()
{
    RecordingGame& game = Launch();
    // This runs at most 40 frames. A missed title only records a failure through EXPECT and the
    // game is still returned.
    for (int frame = 0; frame < 40 && !game.OnStack("GSSplash"); ++frame)
        Frame();
    EXPECT_EQ((std::vector<std::string>{"GSSplash"}), game.Stack());
    return game;
}

void StateRun::Frame(const std::string& script)
{
    m_run->run(1, script);
}

int StateRun::FramesWhileOnStack(const char* name, int limit)
{
    int frames = 0;
    // The stack is checked before each frame. The result is 0 when the state is already gone, and
    // limit when it never leaves.
    while (m_game->OnStack(name) && frames < limit)
    {
        Frame();
        ++frames;
    }
    return frames;
}

Screen StateRun::Capture()
{
    host::ViewPicture frame;
    std::string error;
    // A failed read is reported with its error, and the partly filled screen is still returned.
    EXPECT_TRUE(g_window->readPicture(frame, lastOrientation, &error)) << error;
    Screen screen;
    screen.width = frame.width;
    screen.height = frame.height;
    screen.rgb = frame.rgb;
    return screen;
}

void StateRun::FillScreen(uint32_t rgb)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    // Splits 0xRRGGBB with shifts and masks: 0x336699 gives red 0x33, green 0x66 and blue 0x99,
    // with alpha fixed at 255.
    driver->setClearColor(irr::video::SColor(255, rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255));
    driver->beginScene();
    driver->clearBuffers(3);
    driver->endScene();
}

Screen StateRun::BundlePicture(const std::string& name)
{
    const std::string path = s_bundle->path(name);
    // unzip -p writes the archive entry to a file of the same name in the bundle folder, which
    // ReadPng then decodes. A failed command or decode is reported, but the picture is still
    // returned.
    EXPECT_EQ(0, test_support::runCommand("unzip -p " + s_bundle->path("data") + " " + name + " > " + path));
    Screen picture;
    EXPECT_TRUE(test_support::ReadPng(path, picture)) << name;
    return picture;
}

int StateRun::DifferencesOutside(const Screen& screen, const Screen& picture, const std::vector<Box>& boxes)
{
    int differences = 0;
    // Only the area where both images overlap is compared, and a pixel inside any box is skipped.
    for (int y = 0; y < screen.height && y < picture.height; ++y)
        for (int x = 0; x < screen.width && x < picture.width; ++x)
        {
            bool boxed = false;
            for (const Box& box : boxes)
                boxed = boxed || box.contains(x, y);
            if (!boxed && screen.at(x, y) != picture.at(x, y))
                ++differences;
        }
    return differences;
}

int StateRun::DifferencesInside(const Screen& screen, const Screen& picture, const Box& box)
{
    int differences = 0;
    // This walks the half-open box: kPromptBox {0, 200, 480, 280} covers 480 × 80 = 38400 pixels.
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (screen.at(x, y) != picture.at(x, y))
                ++differences;
    return differences;
}
} // namespace states_test
