// The framework's one object between the platform and the game: owns the game, runs one frame per
// tick of the view's timer, hands every platform event to the listeners registered with it, keeps
// the interrupted state and the delayed resume, services the vibration and offers the small platform
// services game code needs. Reached through CSingletonFast<Device>::s_instance.
#pragma once

#include "CSingleton.h"
#include "CoreArray.h"
#include "CoreString.h"
#include "DTYPE.h"
#include "IAccelerometerListener.h"
#include "IInterruptionListener.h"
#include "IMediaPlayerListener.h"
#include "ITouchListener.h"
#include "IUpdateable.h"
#include "IVideoListener.h"

class CLoadingIndicator;
class CMediaPlayer;
class IFeatureSupportProfile;
class IGame;

namespace irr
{
class ITimer;
} // namespace irr

class Device : public CSingletonFast<Device>,
               public ITouchListener,
               public IAccelerometerListener,
               public IInterruptionListener,
               public IVideoListener,
               public IMediaPlayerListener
{
public:
    //! The time an application must have been active again before the frame loop resumes it.
    static const unsigned int kResumeDelayMs = 1000;

    //! The creator stores the object in s_instance.
    Device();
    //! Deletes the game, the feature profile and the view.
    ~Device() override;

    //! Takes ownership of the game and creates the view, whose timer brings the first frame.
    void RunGame(IGame* game);
    IGame* GetGame() { return m_game; }

    //! The device owns the profile from now on.
    void SetFeatureSupportProfile(IFeatureSupportProfile* profile);

    // Registration: appended in order, never owned; null stops at an assertion.
    void AddTouchListener(ITouchListener* touchListener);
    void AddAccelerometerListener(IAccelerometerListener* accelerometerListener);
    void AddInterruptionListener(IInterruptionListener* interruptionListener);
    void AddVideoListener(IVideoListener* videoListener);
    void AddUpdateable(IUpdateable* updateable);
    //! Removes the first occurrence; nothing when the listener is not registered.
    void RemoveVideoListener(IVideoListener* videoListener);

    // Platform events. Touches reach the listeners only while input is enabled.
    void OnTouchDown(int x, int y, void* touch) override;
    void OnTouchUp(int x, int y, void* touch) override;
    void OnTouchMoved(int x, int y, void* touch) override;
    void OnTouchCancelled(int x, int y, void* touch) override;
    void OnAccelerate(irr::core::vector3d<float> acceleration) override;
    //! The application is about to resign active; nothing when already interrupted.
    void OnInterrupt() override;
    //! The application is active again: only notes the time; the frame loop resumes later.
    void OnResume() override;
    void OnVideoFinished() override;
    void OnMediaPlayerStateChange() override;

    //! One frame; the first also creates the engine and runs the game's OnRun. Returns true.
    bool Run();

    //! ms above 0 vibrates for that long, 0 stops, below 0 vibrates until StopVibrating.
    void Vibrate(int ms);
    void StopVibrating();

    //! True without a profile; otherwise the profile's answer for this device.
    bool IsFeatureSupported(int feature);

    //! enabled lets the screen dim and lock as usual.
    void SetIdleTimer(bool enabled);
    void SetStatusBarVisible(bool visible);

    //! The logical screen: 480 x 320 for a landscape game, else 320 x 480.
    int GetScreenWidth();
    int GetScreenHeight();
    //! The interface orientation the view last applied (0 before any).
    int GetCurrentOrientation();

    //! True from an interruption until the delayed resume has run.
    bool IsInterrupted() const { return m_interrupted; }

    bool GetAutoDetectLandscapeOrientation() { return m_autoDetectLandscapeOrientation; }
    void SetAutoDetectLandscapeOrientation(bool autoDetect) { m_autoDetectLandscapeOrientation = autoDetect; }

    float GetOSVersionAsFloat();
    //! The push token; there is none in this system.
    char* GetToken() { return m_token; }

    //! The activity indicator over the view: made on the first request over a 50 x 50 square at
    //! the centre of the logical screen, deleted with the device.
    CLoadingIndicator* GetLoadingIndicator();
    //! The device music player bridge, made when first asked for.
    CMediaPlayer* GetMediaPlayer();

    // Redirect links. OpenRedirectURL fills the template with the game's and the device's data,
    // requests it and takes the touches away until the reply; a call while one is pending is
    // ignored. The reply is opened as a link when it is one, and the touches come back; a failure
    // shows an alert with the caller's message and button.
    void OpenRedirectURL(const char* linkTemplate, irr::core::string<wchar_t> failMessage,
                         irr::core::string<wchar_t> failButton, float timeoutSeconds);
    void OnHTTPRequestSuccess(void* bytes, int length);
    void OnHTTPRequestFail();

private:
    bool IsLandscapeGame();
    void DispatchTouch(void (ITouchListener::*operation)(int, int, void*), int x, int y, void* touch);
    void FirstFrame();
    void ServiceVibration(unsigned int elapsedMs);
    void ResumeWhenDue();

    irr::core::array<ITouchListener*> m_touchListeners;
    irr::core::array<IAccelerometerListener*> m_accelerometerListeners;
    irr::core::array<IInterruptionListener*> m_interruptionListeners;
    irr::core::array<IUpdateable*> m_updateables;
    irr::core::array<IVideoListener*> m_videoListeners;
    irr::core::array<IMediaPlayerListener*> m_mediaPlayerListeners;
    bool m_inputEnabled;
    bool m_autoDetectLandscapeOrientation;
    bool m_interrupted;
    //! A resume is pending from m_resumeTime (framework clock) on.
    bool m_resumePending;
    unsigned int m_resumeTime;
    IFeatureSupportProfile* m_featureSupportProfile;
    DTYPE m_deviceType;
    IGame* m_game;
    irr::ITimer* m_timer;
    unsigned int m_lastTime;
    unsigned int m_frameCount;
    unsigned int m_frameTimeSum;
    unsigned int m_frameRate;
    bool m_started;
    int m_vibrationTime;
    char* m_token;
    CLoadingIndicator* m_loadingIndicator;
    irr::core::string<wchar_t> m_redirectFailMessage;
    irr::core::string<wchar_t> m_redirectFailButton;
    bool m_redirectPending;
};
