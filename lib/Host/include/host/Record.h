// The platform services that are recorded instead of performed: vibration, the idle timer, the
// status bar, the window's user interaction, the on-screen keyboard, the activity indicator,
// alerts and opened links. Tests (and the windowed display) read the record. Alerts and links are
// also performed when someone takes them on: an alert presenter draws alerts and waits for the
// player's choice, a link opener opens links (the browser, in a window).
//
// Each call adds an entry (time from Clock::nowMillis, kind, detail) to the record and updates the
// current state. The record is process-wide and safe to use from any thread; it keeps the latest
// 100,000 entries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host
{

//! The system sound the platform vibrates with.
constexpr uint32_t kVibrateSoundId = 0xFFF;

struct RecordEntry
{
    uint64_t timeMillis = 0; //!< Clock::nowMillis() when it was recorded
    std::string kind;        //!< see the operations below
    std::string detail;
};

//! The activity indicator's placement in view points and its state.
struct ActivityIndicatorState
{
    bool exists = false;
    bool animating = false;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class Record
{
public:
    using AlertAnswer = std::function<void(int buttonIndex)>;

    //! Plays a system sound; kVibrateSoundId vibrates. Kind "vibrate" (detail empty) for the
    //! vibration, else "sound" with the id in hex ("0x3e8").
    static void playSystemSound(uint32_t soundId);

    //! The platform's switch that keeps the screen from dimming and locking. Kind "idle-timer",
    //! detail "disabled" or "enabled".
    static void setIdleTimerDisabled(bool disabled);
    static bool idleTimerDisabled();

    //! Kind "status-bar", detail "hidden" or "shown", with " animated" when animated.
    static void setStatusBarHidden(bool hidden, bool animated);
    static bool statusBarHidden();

    //! The interface orientation the status bar (and so the picture) is laid out for: 1, 3, 4 …
    //! Kind "status-bar-orientation", detail the number. 1 until set.
    static void setStatusBarOrientation(int orientation);
    static int statusBarOrientation();
    //! The orientation the picture is shown in, as the window presents it and captures show it:
    //! the status bar's when it is 1 or 4, else 3.
    static int pictureOrientation();

    //! Whether the window takes touches. Kind "user-interaction", detail "on" or "off".
    static void setUserInteractionEnabled(bool enabled);
    static bool userInteractionEnabled();

    //! Whether the on-screen keyboard is up. Kind "keyboard", detail "shown" or "hidden".
    static void setKeyboardVisible(bool visible);
    static bool keyboardVisible();

    //! The activity indicator. Kinds "activity-indicator" with detail "added", "frame x y w h",
    //! "start", "stop" or "removed". A stopped indicator is hidden.
    static void addActivityIndicator();
    static void setActivityIndicatorFrame(float x, float y, float width, float height);
    static void setActivityIndicatorAnimating(bool animating);
    static void removeActivityIndicator();
    static ActivityIndicatorState activityIndicator();

    //! Shows an alert. Kind "alert", detail "<title>|<message>|<button>|<button>…" (cancel button
    //! first, when there is one). With an alert presenter the alert is handed to it, and the
    //! player's choice goes to answer when it is made. Without one nobody is there to choose, so
    //! the default button is taken: the cancel button, or the first other button when there is no
    //! cancel button. Its index (0 for the cancel button, then the other buttons in order; -1 when
    //! the alert has no button) goes to answer at the next answerAlerts(), as the platform calls
    //! the alert's delegate later on the main thread. answer may be empty.
    static void showAlert(const std::string& title, const std::string& message, const std::string& cancelButton,
                          const std::vector<std::string>& otherButtons, AlertAnswer answer);

    //! Calls the answers of the alerts shown so far without a presenter (the frame timer does
    //! this before each tick), each once, in the order shown. Kind "alert-answer", detail the
    //! index. Returns how many.
    static int answerAlerts();

    //! Draws an alert (its buttons, cancel button first) and calls choose once with the index of
    //! the button the player takes. Called on the thread that shows the alert.
    using AlertPresenter = std::function<void(const std::string& title, const std::string& message,
                                              const std::vector<std::string>& buttons, AlertAnswer choose)>;
    //! Who shows alerts from now on; an empty one: nobody (the default button is taken). Returns
    //! the presenter it replaces, for whoever puts it back later.
    static AlertPresenter setAlertPresenter(AlertPresenter presenter);

    //! Opens a link outside the application. Only http and https links with a host and no blanks
    //! or control characters are accepted (kind "open-url"); anything else is refused (kind
    //! "refused-url") and false returned. An accepted link goes to the link opener when there is
    //! one, and its answer is returned; without one the link is only recorded (true). Nothing is
    //! ever passed to a shell.
    static bool openURL(const std::string& url);
    //! Whether openURL accepts the link.
    static bool isAcceptableLink(const std::string& url);
    //! Opens an accepted link (Browser::open in a window); false when it could not.
    using LinkOpener = std::function<bool(const std::string& url)>;
    //! Who opens links from now on; an empty one: nobody (links are only recorded).
    static void setLinkOpener(LinkOpener opener);

    //! Every entry so far, oldest first.
    static std::vector<RecordEntry> entries();

    //! The entries of one kind, oldest first.
    static std::vector<RecordEntry> entries(const std::string& kind);

    //! How many entries of one kind.
    static size_t count(const std::string& kind);

    //! Forgets every entry, the pending alert answers and the state (back to: idle timer enabled,
    //! status bar shown, orientation 1, user interaction on, keyboard hidden, no indicator).
    static void clear();
};

} // namespace host
