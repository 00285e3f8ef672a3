/*
 * Drives the launched game into play for the play tests. The suite makes one bundle from the
 * content generator with play content and strings, and can also make a damaged copy of it.
 * LaunchInto starts at the splash and then loads a location and spot. LeaveToMenu returns to the
 * main menu, and DifferingFromReviewed compares the last frame with a reviewed picture. PlayGame
 * logs sound and music calls before forwarding them. RecordingState logs its updates and renders
 * into StandInCalls. LaunchInto must come first, since it sets the m_game that Travel, LeaveToMenu
 * and FramesUntilTop use.
 */
#include "PlayRun.h"

#include "ApplicationShell.h"
#include "GameStates/GSLoad.h"
#include "GameStates/GSLoadMenu.h"
#include "GlobalServices.h"
#include "Progress/ProgressData.h"
#include "iphone/AppController.h"

#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"
#include "support/GeneratedBundle.h"
#include "support/LaunchedGame.h"
#include "support/MenuBackgroundBundle.h"
#include "support/PictureCompare.h"

#include <cstdlib>
#include <filesystem>

namespace play_test
{
namespace
{
const std::string kGenerator = ANGLECREST_CONTENT_GENERATOR;

// Drops "arrow.bdae" from the data archive and renames "Dummy02" and every intro's "Sun" and
// "Camera" (same lengths, so the models stay well-formed).
const char* const kDamage = R"(
import sys, zipfile
source, target = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as zout:
    for info in zin.infolist():
        data = zin.read(info.filename)
        if info.filename == 'arrow.bdae':
            continue
        if info.filename == 'yate_top.bdae':
            data = data.replace(b'Dummy02\0', b'Dummx02\0')
        if info.filename.endswith('_intro.bdae'):
            data = data.replace(b'Sun\0', b'Sux\0').replace(b'Camera\0', b'Camerx\0')
        zout.writestr(info, data)
)";
} // namespace

void PlayGame::PlaySound(unsigned int id, bool loop)
{
    m_soundCalls.push_back("PlaySound " + std::to_string(id) + (loop ? " loop" : ""));
    AnglecrestGame::PlaySound(id, loop);
}

void PlayGame::StopSound(unsigned int id)
{
    m_soundCalls.push_back("StopSound " + std::to_string(id));
    AnglecrestGame::StopSound(id);
}

// Only the track number is logged; the loop flag is not.
void PlayGame::PlayMusic(unsigned int track, bool loop)
{
    m_musicCalls.push_back(track);
    AnglecrestGame::PlayMusic(track, loop);
}

std::vector<std::string> PlayGame::Stack() const
{
    std::vector<std::string> names;
    for (const IState<IGame>* state : m_stateStack)
        names.push_back(state->m_name);
    return names;
}

void RecordingState::Update(CPlayer* player, unsigned int dt)
{
    // The base update runs before the log line, which gains " released" while the watch button
    // reports a click.
    IState<CPlayer>::Update(player, dt);
    StandInCalls().push_back("PSRecording::Update " + std::to_string(dt) +
                             (m_watch && m_watch->m_clicked ? " released" : ""));
    // While m_push is set, every update pushes another StandInState of that name.
    if (!m_push.empty())
        CSingletonFast<AnglecrestGame>::s_instance->PushState(new StandInState(m_push.c_str()));
}

void RecordingState::Render(CPlayer*)
{
    StandInCalls().push_back("PSRecording::Render");
}

test_support::TempFolder* PlayRun::s_bundle = nullptr;
bool PlayRun::s_generated = false;

void PlayRun::SetUpTestSuite()
{
    // With no extra sprites, the sprite list is just "108".
    GenerateSuiteBundle("");
}

void PlayRun::GenerateSuiteBundle(const std::string& extraSprites, const std::string& more)
{
    s_bundle = new test_support::TempFolder();
    // Extras such as "90,91" give "108,90,91".
    s_generated = GenerateBundle(s_bundle->path("bundle"), extraSprites.empty() ? "108" : "108," + extraSprites, more);
}

// Later calls find the directory and return it without running the script again.
std::string PlayRun::DamagedBundle()
{
    // Made on first use: most suites never load it.
    const std::string damaged = s_bundle->path("damaged");
    std::error_code error;
    // The error_code overload turns a missing directory into false instead of an exception.
    if (std::filesystem::is_directory(damaged, error))
        return damaged;
    const std::string whole = s_bundle->path("bundle");
    const std::string script = s_bundle->path("damage.py");
    test_support::writeBytes(script, kDamage);
    // The script rewrites the data of a ".partial" copy from the whole bundle, and the copy gets
    // its final name only after that. A failed step leaves no "damaged" directory, so the next
    // call tries again. The path is returned even on failure.
    if (test_support::runCommand("cp -r " + whole + " " + damaged + ".partial && python3 " + script + " " + whole +
                                 "/data " + damaged + ".partial/data && mv " + damaged + ".partial " + damaged) != 0)
    {
        ADD_FAILURE() << "the damaged bundle could not be made";
    }
    return damaged;
}

bool PlayRun::GenerateBundle(const std::string& out, const std::string& extraSprites, const std::string& more)
{
    return test_support::GenerateBundle(kGenerator, out,
                                        test_support::MenuBackgroundContent(extraSprites, true) +
                                            " --only play --only strings" + more);
}

void PlayRun::TearDownTestSuite()
{
    delete s_bundle;
    s_bundle = nullptr;
}

void PlayRun::SetUp()
{
    ASSERT_TRUE(s_generated) << "the content generator failed";
    // Clears the flag so one test's setting does not carry into the next.
    StandInFrameCalls() = false;
    // A non-empty m_bundle is loaded in place of the suite's bundle.
    m_run = test_support::StartLaunchedGame(m_bundle.empty() ? s_bundle->path("bundle") : m_bundle);
}

void PlayRun::TearDown()
{
    test_support::EndLaunchedGame(m_run);
    m_game = nullptr;
    StandInFrameCalls() = false;
}

void PlayRun::LaunchInto(int location, int spot)
{
    Device::s_instance = new Device();
    m_game = new PlayGame();
    CSingletonFast<AnglecrestGame>::s_instance = m_game;
    AppController::applicationDidFinishLaunching();
    // A failed ASSERT returns from LaunchInto before Travel runs.
    ASSERT_TRUE(FramesUntilTop("GSSplash", 40));
    Travel(location, spot);
}

void PlayRun::Travel(int location, int spot)
{
    // Unless intros are wanted, the intro is marked viewed, so the load goes on into play.
    if (!m_playIntros)
        ProgressData::GetInstance()->ViewIntro(location, spot);
    m_game->SetState(new GSLoad(location, spot));
    ASSERT_TRUE(FramesUntilTop("GSGame", 200));
}

void PlayRun::LeaveToMenu()
{
    setRand(1); // the same menu fish each time, so the same textures
    m_game->SetState(new GSLoadMenu(GS_MAIN_MENU));
    ASSERT_TRUE(FramesUntilTop("GSMainMenu", 60));
}

void PlayRun::Frame()
{
    m_run->run(1);
}

bool PlayRun::FramesUntilTop(const char* name, int limit)
{
    for (int frame = 0; frame < limit; ++frame)
    {
        // The check comes before each frame, so a state already on top returns true without a
        // frame. After limit frames, the stack is checked one last time.
        if (!m_game->Stack().empty() && m_game->Stack().back() == name)
            return true;
        Frame();
    }
    return !m_game->Stack().empty() && m_game->Stack().back() == name;
}

long PlayRun::DifferingFromReviewed(const std::string& name, const std::string& reviewed)
{
    test_support::TempFolder pictures;
    const std::string shot = pictures.path(name);
    host::ViewPicture picture;
    std::string error;
    // Returns -1 when the frame cannot be read or written; the failure is already recorded by
    // then.
    if (!LastFrame(picture))
        return -1;
    if (!picture.writePng(shot, &error))
    {
        ADD_FAILURE() << error;
        return -1;
    }
    if (const char* review = std::getenv("ANGLECREST_PLAY_PICTURES"))
    {
        EXPECT_TRUE(picture.writePng(std::string(review) + "/" + name, &error)) << error;
    }
    // Otherwise the result is the count from differingPixels, with a 2% tolerance.
    return test_support::differingPixels(shot, reviewed, "2%");
}

bool PlayRun::LastFrame(host::ViewPicture& picture)
{
    std::string error;
    // With no window, the failure message carries an empty error text.
    if (g_window && g_window->readPicture(picture, lastOrientation, &error))
        return true;
    ADD_FAILURE() << "the frame could not be read: " << error;
    return false;
}
} // namespace play_test
