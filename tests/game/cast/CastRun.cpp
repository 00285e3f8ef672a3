/*
 * Runs the launched game headless on a content bundle that is generated once per suite, and gives
 * each test helpers that step it frame by frame. SetUpTestSuite builds the bundle and SetUp starts
 * a run on it, but the game only exists after a test calls LaunchInto, which installs a CastGame
 * as the game singleton and runs it into aiming. Every helper then advances the same m_run, so the
 * game's state carries from one call to the next. RunUntil hooks the game's m_afterUpdate for the
 * length of one run and stops the frame timer once its condition holds.
 */
#include "CastRun.h"

#include "CVavorivo.h"
#include "GameStates/GSLoad.h"
#include "Levels/CLevel.h"
#include "Levels/FishesArea.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"
#include "iphone/AppController.h"

#include "ICameraSceneNode.h"
#include "ISceneNode.h"
#include "ISceneManager.h"

#include "host/FrameTimer.h"
#include "support/GeneratedBundle.h"
#include "support/Gestures.h"
#include "support/LaunchedGame.h"
#include "support/MenuBackgroundBundle.h"
#include "Tutorial/Tutorial.h"

#include <cmath>

namespace cast_test
{

// Suite-wide: made in GenerateSuiteBundle, deleted and cleared in TearDownTestSuite.
test_support::TempFolder* CastRun::s_bundle = nullptr;
bool CastRun::s_generated = false;

void CastRun::SetUpTestSuite()
{
    GenerateSuiteBundle("");
}

void CastRun::GenerateSuiteBundle(const std::string& moreSprites)
{
    s_bundle = new test_support::TempFolder();
    // For "90,91" the list becomes "105,107,108,139,145,146,90,91"; an empty argument adds
    // nothing, so no trailing comma appears.
    const std::string sprites = "105,107,108,139,145,146" + (moreSprites.empty() ? "" : "," + moreSprites);
    // Only the result is kept here; SetUp checks it, so a failed generation fails each test rather
    // than the suite's setup.
    s_generated = test_support::GenerateBundle(ANGLECREST_CONTENT_GENERATOR, s_bundle->path("bundle"),
                                               test_support::MenuBackgroundContent(sprites, true) +
                                                   " --only play --only strings --only missions");
}

void CastRun::TearDownTestSuite()
{
    delete s_bundle;
    s_bundle = nullptr;
}

void CastRun::SetUp()
{
    // The assertion returns before StartLaunchedGame, so no run is started on a missing bundle.
    ASSERT_TRUE(s_generated) << "the content generator failed";
    m_run = test_support::StartLaunchedGame(s_bundle->path("bundle"));
}

void CastRun::TearDown()
{
    test_support::EndLaunchedGame(m_run);
    // Only the pointer is cleared, so Top() answers "" after the test.
    m_game = nullptr;
}

void CastRun::LaunchInto(int location, int spot)
{
    // The device and the game singleton are both set before the launch call.
    Device::s_instance = new Device();
    m_game = new CastGame();
    CSingletonFast<AnglecrestGame>::s_instance = m_game;
    AppController::applicationDidFinishLaunching();
    // The launch must reach the splash within 40 frames before travel is asked for.
    ASSERT_TRUE(FramesUntilTop("GSSplash", 40));
    Travel(location, spot);
    UntilAiming();
    // One update more, as when the intro still handed over to aiming in an update of its own:
    // the reeling tests' spans of milliseconds sit on the phase of the 30 Hz frame clock.
    Frame();
}

void CastRun::Travel(int location, int spot)
{
    // The intro counts as seen: casting starts from aiming.
    ProgressData::GetInstance()->ViewIntro(location, spot);
    m_game->SetState(new GSLoad(location, spot));
    ASSERT_TRUE(FramesUntilTop("GSGame", 200));
}

void CastRun::UntilAiming()
{
    // Aiming counts only once the angler's glide flag is off as well, within 400 frames.
    for (int frame = 0; frame < 400; ++frame)
    {
        if (Angler() && AnglerState() == "PSTurning" && !Angler()->m_cameraGlide)
            return;
        Frame();
    }
    FAIL() << "the angler never aimed; its state is " << AnglerState();
}

void CastRun::Frame()
{
    m_run->run(1);
}

void CastRun::Run(int frames, const std::string& script)
{
    m_run->run(frames, script);
}

void CastRun::Touch(int x, int y)
{
    // Down and up each get a frame of their own, so the control manager sees them in separate
    // updates.
    CControlManager::GetInstance()->OnTouchDown(x, y, &m_finger);
    Frame();
    CControlManager::GetInstance()->OnTouchUp(x, y, &m_finger);
    Frame();
}

void CastRun::Settle()
{
    // At most 200 frames; the assertion then demands exact equality, not closeness.
    for (int i = 0; i < 200 && Angler()->m_turnAngle != Angler()->m_initialTurnAngle; ++i)
        Frame();
    ASSERT_EQ(Angler()->m_turnAngle, Angler()->m_initialTurnAngle);
    // The aiming camera follows the turn a little later.
    irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
    irr::core::vector3df position, target;
    // Position and target keep the readings from before the last frame, so the loop ends once one
    // frame leaves the camera unmoved, or after 200 frames.
    for (int i = 0; i < 200 && (position != camera->getAbsolutePosition() || target != camera->getTarget()); ++i)
    {
        position = camera->getAbsolutePosition();
        target = camera->getTarget();
        Frame();
    }
    Frame();
}

void CastRun::DropTutorial()
{
    delete Play()->m_tutorial;
    Play()->m_tutorial = nullptr;
}

bool CastRun::RunUntil(int frames, const std::string& script, const std::function<bool()>& done,
                       const host::ScriptVocabulary* vocabulary)
{
    // Captured by reference: the hook is valid only while this call runs.
    bool reached = false;
    // The script's times count from the run's start: the frames run in one go, up to the condition.
    m_game->m_afterUpdate = [&]()
    {
        if (!reached && done())
        {
            reached = true;
            // Stopping the frame timer ends the run before its frame count; the flag keeps the
            // stop from repeating.
            host::FrameTimer::main().stop();
        }
    };
    m_run->run(frames, script, vocabulary);
    // Cleared so that no later update calls a hook that refers to this call's locals.
    m_game->m_afterUpdate = nullptr;
    return reached;
}

bool CastRun::AimAtNearestArea()
{
    const irr::core::vector3df boat = Angler()->m_basePos;
    const auto across = [&boat](const FishesArea* area)
    { return std::hypot(area->GetCenter().X - boat.X, area->GetCenter().Z - boat.Z); };
    const FishesArea* nearest = nullptr;
    const irr::core::array<FishesArea*>& areas = CLevel::GetInstance()->m_fishesAreas;
    for (irr::u32 i = 0; i < areas.size(); ++i)
        if (areas[i]->GetID() < 70 && (!nearest || across(areas[i]) < across(nearest)))
            nearest = areas[i];
    if (!nearest)
        return false;
    // Boat at x 0 and area centre at x 1000 gives an aim at x 600; only X and Z are taken, the
    // arrow keeps its own height.
    const irr::core::vector3df aim = boat + (nearest->GetCenter() - boat) * 0.6f;
    irr::scene::ISceneNode* arrow = Angler()->m_aimArrowNode;
    arrow->setPosition(irr::core::vector3df(aim.X, arrow->getPosition().Y, aim.Z));
    return true;
}

bool CastRun::FlickUntil(const char* state, int limit)
{
    // The gesture starts at 0 ms, with the flick 700 ms after the tilt back.
    return RunUntil(limit, test_support::AccelLines(test_support::TiltBackThenFlick(0, 700)),
                    [&]() { return AnglerState() == state; });
}

bool CastRun::FramesUntilTop(const char* name, int limit)
{
    // True without any frame when the state is already on top.
    for (int frame = 0; frame < limit && Top() != name; ++frame)
        Frame();
    return Top() == name;
}

std::string CastRun::Top() const
{
    // "" before LaunchInto has made a game.
    return m_game ? m_game->Top() : "";
}

std::string CastRun::AnglerState() const
{
    CPlayer* angler = Angler();
    // The angler enters its first state as it is made.
    return angler ? angler->GetCurrentState()->m_name : "";
}

} // namespace cast_test
