/*
 * Runs the launched game headless one frame at a time for the PDA's tests, over one bundle
 * generated per suite. SetUpTestSuite writes that bundle, and each SetUp checks it was made and
 * starts a fresh GameRun on it. Launch must run before the other helpers, since they use the
 * m_game it sets. PdaGame logs each sound call to m_soundCalls before passing it to
 * AnglecrestGame, and reports the id in m_playingSound as playing. The touch helpers drive
 * CControlManager with a single finger; Hold and Lift share m_holding, and TearDown lifts a finger
 * still held.
 */
#include "PdaRun.h"

#include "ASprite.h"
#include "ApplicationShell.h"
#include "Levels/CLevel.h"
#include "Progress/ProgressData.h"
#include "support/StandInCalls.h"
#include "TouchScreen/CControlManager.h"
#include "iphone/AppController.h"

#include "host/DeviceFacts.h"
#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"

#include "support/GeneratedBundle.h"
#include "support/MenuBackgroundBundle.h"

namespace pda_test
{
namespace
{
const std::string kGenerator = ANGLECREST_CONTENT_GENERATOR;
} // namespace

// Names run from the bottom of the stack to the top; Launch compares them with exactly
// {"GSSplash"}.
std::vector<std::string> PdaGame::Stack() const
{
    std::vector<std::string> names;
    for (const IState<IGame>* state : m_stateStack)
        names.push_back(state->m_name);
    return names;
}

// Each call is logged before it is forwarded, so m_soundCalls keeps the order the game made them
// in.
void PdaGame::QueueSound(unsigned int id, int delayMs, bool loop, bool managed)
{
    m_soundCalls.push_back("QueueSound " + std::to_string(id));
    AnglecrestGame::QueueSound(id, delayMs, loop, managed);
}

void PdaGame::PlaySound(unsigned int id, bool loop)
{
    m_soundCalls.push_back("PlaySound " + std::to_string(id) + (loop ? " loop" : ""));
    AnglecrestGame::PlaySound(id, loop);
}

void PdaGame::StopSound(unsigned int id)
{
    m_soundCalls.push_back("StopSound " + std::to_string(id));
    AnglecrestGame::StopSound(id);
}

GSPDA* PdaGame::Top()
{
    // The dynamic_cast gives null when the top state is not a GSPDA.
    return m_stateStack.empty() ? nullptr : dynamic_cast<GSPDA*>(m_stateStack.back());
}

int PdaGame::GetSoundStatus(unsigned int id)
{
    // Returning 0 for the held id makes the PDA see that sound as still playing; every other id
    // gets the base status.
    if (static_cast<int>(id) == m_playingSound)
        return 0;
    return AnglecrestGame::GetSoundStatus(id);
}

test_support::TempFolder* PdaRun::s_bundle = nullptr;
bool PdaRun::s_generated = false;

void PdaRun::SetUpTestSuite()
{
    // The folder is shared by every test of the suite and deleted only in TearDownTestSuite.
    s_bundle = new test_support::TempFolder();
    // The fonts' sheets (32 to 49), the buttons, the species pictures, the icons, the interface,
    // the notice, the PDA and the tackle data.
    std::string sprites = "84,109,110,139,140,144";
    // The list grows to "84,109,110,139,140,144,32,...,49,90,...,104": 6 + 18 + 15 = 39 ids.
    for (int id = 32; id <= 49; ++id)
        sprites += "," + std::to_string(id);
    for (int id = 90; id <= 104; ++id)
        sprites += "," + std::to_string(id);
    // The result is kept rather than asserted here, so each test's SetUp reports the failure.
    s_generated = test_support::GenerateBundle(kGenerator, s_bundle->root(),
                                               test_support::MenuBackgroundContent(sprites) +
                                                   " --only strings --only missions"
                                                   " --only textures:splash1.png,white.png");
}

void PdaRun::TearDownTestSuite()
{
    delete s_bundle;
    s_bundle = nullptr;
}

void PdaRun::SetUp()
{
    ASSERT_TRUE(s_generated) << "the content generator failed";
    host::DeviceFacts::reset();
    host::DeviceFacts::setLanguage("en");
    // Calls recorded by an earlier test would otherwise show up in this one.
    StandInCalls().clear();
    m_run.reset(new test_support::GameRun());
    m_run->useBundle(s_bundle->root());
}

void PdaRun::TearDown()
{
    // A finger left down by Hold is lifted first, while m_run still exists to run Lift's frame.
    if (m_holding)
        Lift();
    m_run.reset();
    m_game = nullptr;
    // Singletons the game does not own.
    delete CSingletonFast<GSGame>::s_instance;
    delete CSingleton<CLevel>::s_instance;
    StandInCalls().clear();
    host::DeviceFacts::reset();
}

PdaGame& PdaRun::Launch()
{
    Device::s_instance = new Device();
    m_game = new PdaGame();
    CSingletonFast<AnglecrestGame>::s_instance = m_game;
    AppController::applicationDidFinishLaunching();
    // At most 40 frames, stopping once the splash is the only state; EXPECT lets the test go on
    // with the game.
    for (int frame = 0; frame < 40 && m_game->Stack() != std::vector<std::string>{"GSSplash"}; ++frame)
        Frame();
    EXPECT_EQ(std::vector<std::string>{"GSSplash"}, m_game->Stack());
    return *m_game;
}

void PdaRun::Mails(const std::vector<std::pair<int, int>>& entries)
{
    for (const std::pair<int, int>& entry : entries)
        ProgressData::GetInstance()->AddMail(entry.first, entry.second);
}

GSPDA& PdaRun::OpenPda()
{
    // The buttons' sprite comes with the state that pushes the PDA.
    m_game->SetSpriteNeeded(GSPDA::kButtonSprite, true);
    // The sprite is marked needed and loaded before the PDA is pushed, so the PDA finds it on its
    // first frame.
    m_game->RefreshSprites();
    GSPDA* pda = new GSPDA();
    m_game->PushState(pda);
    Frame();
    return *pda;
}

void PdaRun::Frame()
{
    m_run->run(1);
}

void PdaRun::Tap(const HUD::Button* button)
{
    ASSERT_NE(nullptr, button);
    // Integer centre: a rect from X 10 to 31 gives x = 20.
    const int x = (button->m_rect.UpperLeftCorner.X + button->m_rect.LowerRightCorner.X) / 2;
    const int y = (button->m_rect.UpperLeftCorner.Y + button->m_rect.LowerRightCorner.Y) / 2;
    CControlManager* input = CControlManager::GetInstance();
    // Down and up land on the same point with a frame between, so the button sees a press and then
    // a release.
    input->OnTouchDown(x, y, &m_finger);
    Frame();
    input->OnTouchUp(x, y, &m_finger);
    Frame();
}

void PdaRun::Hold(int x, int y)
{
    CControlManager* input = CControlManager::GetInstance();
    // A second Hold moves the finger that is down instead of putting down another one.
    if (m_holding)
        input->OnTouchMoved(x, y, &m_finger);
    else
        input->OnTouchDown(x, y, &m_finger);
    m_holding = true;
    Frame();
}

void PdaRun::Lift()
{
    CControlManager* input = CControlManager::GetInstance();
    const CTouch* touch = input->GetTouchWithId(0);
    // The finger is lifted where touch 0 last was, or at (0, 0) when no such touch exists.
    input->OnTouchUp(touch ? touch->m_pos.X : 0, touch ? touch->m_pos.Y : 0, &m_finger);
    m_holding = false;
    Frame();
}

int PdaRun::FramesWhileOpening(int limit)
{
    const ASprite* sprite = m_game->GetLoadedSprite(GSPDA::kMailSprite);
    int frames = 0;
    // Runs until the mail sprite's first animation reaches its last frame. For example, with 12
    // frames that is current 11. It returns 0 at once if the sprite is not loaded.
    while (frames < limit && sprite && sprite->m_anims[0].current < sprite->m_anims[0].aframeCount - 1)
    {
        Frame();
        ++frames;
    }
    return frames;
}

GSPDA* PdaRun::Pda()
{
    return m_game ? m_game->Top() : nullptr;
}

void PdaRun::Capture(const std::string& path)
{
    host::ViewPicture frame;
    std::string error;
    // A failed ASSERT only returns from Capture, so the caller goes on with no picture written.
    ASSERT_TRUE(g_window->readPicture(frame, lastOrientation, &error)) << error;
    ASSERT_TRUE(frame.writePng(path, &error)) << error;
}
} // namespace pda_test
