/*
 * Device holds the running game and its engine view, and fans platform touch, accelerometer,
 * interruption, video and media-player events out to listener lists. Run drives every frame: its
 * first call sets up the engine, timer and media player and starts the game, and each call then
 * measures elapsed time, keeps a frame-rate average, updates the game, vibration and updateables
 * unless interrupted, runs interrupted updates and a delayed resume, and renders. An interruption
 * lasts from OnInterrupt until ResumeWhenDue sees the resume delay pass after OnResume. The
 * destructor deletes the game, loading indicator and feature profile it was given.
 */
#include "Device.h"

#include "ApplicationShell.h"
#include "CLoadingIndicator.h"
#include "CMediaPlayer.h"
#include "CVavorivo.h"
#include "GlobalServices.h"
#include "IFeatureSupportProfile.h"
#include "IGame.h"
#include "ITimer.h"
#include "VavorivoDevice.h"

#include "host/DeviceFacts.h"
#include "host/Record.h"

#include <cstring>

// A match's index is returned as the DTYPE, so this order must follow the enumeration below
// DTYPE_PC.
const char deviceNames[7][50] = {"iPod1,1", "iPhone1,1", "iPhone1,2", "iPod2,1", "iPhone2,1", "iPod3,1", "PC"};

DTYPE PlinthDeviceTypeFromModel(const char* model)
{
    // Matching is by substring, first hit wins: "iPhone2,1" returns index 4. A null model or no
    // match gives DTYPE_PC.
    if (model)
        for (int i = 0; i < DTYPE_PC; ++i)
            if (std::strstr(model, deviceNames[i]))
                return static_cast<DTYPE>(i);
    return DTYPE_PC;
}

DTYPE PlinthGetDeviceType()
{
    return PlinthDeviceTypeFromModel(host::DeviceFacts::hardwareModel().c_str());
}

namespace
{
// Calls each listener by index, first registered first. The count is read again at each step, so
// a listener registered during the walk is called too; nothing is allocated.
template <class T, class F> void callEach(irr::core::array<T*>& list, const F& call)
{
    for (irr::u32 i = 0; i < list.size(); ++i)
        call(list[i]);
}
} // namespace

// A resume time of all ones means no resume is waiting, and a vibration time of zero means no
// vibration.
Device::Device()
    : m_inputEnabled(true), m_autoDetectLandscapeOrientation(false), m_interrupted(false), m_resumePending(false),
      m_resumeTime(static_cast<unsigned int>(-1)), m_featureSupportProfile(nullptr), m_deviceType(DTYPE_PC),
      m_game(nullptr), m_timer(nullptr), m_lastTime(0), m_frameCount(0), m_frameTimeSum(0), m_frameRate(0),
      m_started(false), m_vibrationTime(0), m_token(nullptr), m_loadingIndicator(nullptr), m_redirectPending(false)
{
}

Device::~Device()
{
    delete m_game;
    m_game = nullptr;
    delete m_loadingIndicator;
    m_loadingIndicator = nullptr;
    // Releases the music library bridge.
    delete CMediaPlayer::s_instance;
    delete m_featureSupportProfile;
    m_featureSupportProfile = nullptr;
    // The engine goes after the game, whose destructor still uses it, and before the view, whose
    // context its driver draws in.
    CVavorivo::Release();
    DestroyView();
}

void Device::RunGame(IGame* game)
{
    m_game = game;
    // A landscape game gets a 480x320 view and a portrait one 320x480. The accelerometer is asked
    // for only when a game is given and it needs one.
    const bool landscape = IsLandscapeGame();
    CreateView(landscape ? 480 : 320, landscape ? 320 : 480, true, true, game && game->GetNeedsAccelerometer());
}

void Device::SetFeatureSupportProfile(IFeatureSupportProfile* profile)
{
    // Ownership passes to the device, whose destructor deletes the profile.
    m_featureSupportProfile = profile;
}

void Device::AddTouchListener(ITouchListener* touchListener)
{
    IRR_ASSERT(touchListener != nullptr);
    // There is no duplicate check, so a listener added twice is called twice for each event.
    m_touchListeners.push_back(touchListener);
}

void Device::AddAccelerometerListener(IAccelerometerListener* accelerometerListener)
{
    IRR_ASSERT(accelerometerListener != nullptr);
    m_accelerometerListeners.push_back(accelerometerListener);
}

void Device::AddInterruptionListener(IInterruptionListener* interruptionListener)
{
    IRR_ASSERT(interruptionListener != nullptr);
    m_interruptionListeners.push_back(interruptionListener);
}

void Device::AddVideoListener(IVideoListener* videoListener)
{
    IRR_ASSERT(videoListener != nullptr);
    m_videoListeners.push_back(videoListener);
}

void Device::AddUpdateable(IUpdateable* updateable)
{
    IRR_ASSERT(updateable != nullptr);
    m_updateables.push_back(updateable);
}

void Device::RemoveVideoListener(IVideoListener* videoListener)
{
    // Only the first matching entry is removed, and a listener not in the list is ignored.
    const irr::s32 index = m_videoListeners.linear_search(videoListener);
    if (index >= 0)
        m_videoListeners.erase(static_cast<irr::u32>(index));
}

void Device::OnTouchDown(int x, int y, void* touch)
{
    DispatchTouch(&ITouchListener::OnTouchDown, x, y, touch);
}

void Device::OnTouchUp(int x, int y, void* touch)
{
    DispatchTouch(&ITouchListener::OnTouchUp, x, y, touch);
}

void Device::OnTouchMoved(int x, int y, void* touch)
{
    DispatchTouch(&ITouchListener::OnTouchMoved, x, y, touch);
}

void Device::OnTouchCancelled(int x, int y, void* touch)
{
    DispatchTouch(&ITouchListener::OnTouchCancelled, x, y, touch);
}

void Device::DispatchTouch(void (ITouchListener::*operation)(int, int, void*), int x, int y, void* touch)
{
    // While input is off, as during a redirect request, touches are dropped rather than queued.
    if (m_inputEnabled)
        callEach(m_touchListeners, [=](ITouchListener* listener) { (listener->*operation)(x, y, touch); });
}

void Device::OnAccelerate(irr::core::vector3d<float> acceleration)
{
    callEach(m_accelerometerListeners, [&](IAccelerometerListener* listener) { listener->OnAccelerate(acceleration); });
}

void Device::OnInterrupt()
{
    // Repeated interrupts before a resume are ignored, so listeners and the game hear of one
    // interruption only.
    if (m_interrupted)
        return;
    callEach(m_interruptionListeners, [](IInterruptionListener* listener) { listener->OnInterrupt(); });
    GStopVideo();
    if (m_game)
        m_game->OnGameInterrupt();
    m_interrupted = true;
}

void Device::OnResume()
{
    if (!m_interrupted)
        return;
    // The resume is only scheduled here, and Run finishes it through ResumeWhenDue. A second
    // OnResume restarts the wait.
    m_resumeTime = GetCurrentTimeMiliseconds();
    m_resumePending = true;
}

void Device::OnVideoFinished()
{
    callEach(m_videoListeners, [](IVideoListener* listener) { listener->OnVideoFinished(); });
}

void Device::OnMediaPlayerStateChange()
{
    callEach(m_mediaPlayerListeners, [](IMediaPlayerListener* listener) { listener->OnMediaPlayerStateChange(); });
}

void Device::FirstFrame()
{
    // Set first so that setup never runs twice.
    m_started = true;
    m_deviceType = PlinthGetDeviceType();
    // Exits the program with a message when the engine cannot be made.
    ViewInitialization();
    GetMediaPlayer();
    // The timer comes from the engine device, so ViewInitialization must have made it first.
    m_timer = CVavorivo::s_device->getTimer();
    m_lastTime = m_timer->getRealTime();
    m_game->OnRun();
}

bool Device::Run()
{
    // Without a game the loop idles but still reports that it should keep running.
    if (!m_game)
        return true;
    if (!m_started)
        FirstFrame();

    const unsigned int now = m_timer->getRealTime();
    // Unsigned subtraction keeps the step right across a wrap of the real-time counter.
    const unsigned int dt = now - m_lastTime;
    m_lastTime = now;

    m_frameTimeSum += dt;
    ++m_frameCount;
    // The rate is frames per elapsed second over windows of at least one second: 31 frames in 1012
    // ms gives 31*1000/1012 = 30.
    if (m_frameTimeSum >= 1000)
    {
        m_frameRate = m_frameCount * 1000 / m_frameTimeSum;
        m_frameCount = 0;
        m_frameTimeSum = 0;
    }

    if (!m_interrupted)
    {
        m_game->Update(dt);
        ServiceVibration(dt);
        callEach(m_updateables, [dt](IUpdateable* updateable) { updateable->OnUpdate(dt); });
    }
    // Also when the interruption began during the updates above.
    if (m_interrupted)
    {
        m_game->UpdateInterrupted(dt);
        ResumeWhenDue();
    }

    m_game->Render();
    return true;
}

void Device::ServiceVibration(unsigned int elapsedMs)
{
    // Zero means off. A negative time is never counted down, so the alert then plays every frame
    // until StopVibrating.
    if (m_vibrationTime == 0)
        return;
    if (m_vibrationTime > 0)
    {
        // With 50 ms left and a 33 ms frame, 17 ms remain. The next frame clamps to 0 and still
        // plays.
        const long long left = static_cast<long long>(m_vibrationTime) - elapsedMs;
        m_vibrationTime = left > 0 ? static_cast<int>(left) : 0;
    }
    // The alert plays in every frame that began with vibration time left, the last one included.
    host::Record::playSystemSound(host::kVibrateSoundId);
}

void Device::ResumeWhenDue()
{
    // Waits until more than kResumeDelayMs have passed since OnResume. Unsigned subtraction copes
    // with a wrapped clock.
    if (!m_resumePending || GetCurrentTimeMiliseconds() - m_resumeTime <= kResumeDelayMs)
        return;
    m_resumePending = false;
    m_resumeTime = static_cast<unsigned int>(-1);
    callEach(m_interruptionListeners, [](IInterruptionListener* listener) { listener->OnResume(); });
    m_game->OnGameResume();
    // Cleared last, so the frame keeps taking the interrupted path until listeners and game have
    // resumed.
    m_interrupted = false;
}

void Device::Vibrate(int ms)
{
    m_vibrationTime = ms;
    // A negative time plays nothing now, but ServiceVibration plays it in every frame.
    if (ms > 0)
        host::Record::playSystemSound(host::kVibrateSoundId);
}

void Device::StopVibrating()
{
    m_vibrationTime = 0;
}

bool Device::IsFeatureSupported(int feature)
{
    // With no profile, every feature counts as supported.
    if (!m_featureSupportProfile)
        return true;
    return m_featureSupportProfile->IsFeatureSupported(m_deviceType, GGetOSVersionAsFloat(), GGetOpenGLESVersion(),
                                                       feature);
}

void Device::SetIdleTimer(bool enabled)
{
    host::Record::setIdleTimerDisabled(!enabled);
}

void Device::SetStatusBarVisible(bool visible)
{
    host::Record::setStatusBarHidden(!visible, false);
}

bool Device::IsLandscapeGame()
{
    // An orientation value of 1 is treated as landscape here and by the view.
    return m_game && m_game->GetOrientation() == 1;
}

int Device::GetScreenWidth()
{
    return IsLandscapeGame() ? 480 : 320;
}

int Device::GetScreenHeight()
{
    return IsLandscapeGame() ? 320 : 480;
}

int Device::GetCurrentOrientation()
{
    return lastOrientation;
}

float Device::GetOSVersionAsFloat()
{
    return GGetOSVersionAsFloat();
}

CLoadingIndicator* Device::GetLoadingIndicator()
{
    if (!m_loadingIndicator)
        m_loadingIndicator = new CLoadingIndicator(IsLandscapeGame() ? irr::core::rect<int>(215, 135, 265, 185)
                                                                     : irr::core::rect<int>(135, 215, 185, 265));
    return m_loadingIndicator;
}

CMediaPlayer* Device::GetMediaPlayer()
{
    return CMediaPlayer::GetInstance();
}
