/*
 * Records each platform side effect (sounds, status bar, idle timer, keyboard, activity indicator,
 * alerts, opened links) as timed entries in one process-wide state behind one mutex, and keeps the
 * current value of each setting for readers. Setters go through change(), which applies the update
 * and adds the entry under the same lock, so a reader never sees one without the other. An alert
 * goes either to an installed presenter, shown outside the lock, or to a pending list that
 * answerAlerts later answers with its first button. clear() empties entries and pending alerts and
 * resets the settings, but keeps the presenter and link opener installed.
 */
#include "host/Record.h"

#include "host/Clock.h"
#include "host/ViewPicture.h"

#include <cctype>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

namespace host
{

namespace
{

// An alert shown while no presenter was installed, waiting for answerAlerts; buttonIndex is the
// index it will be answered with.
struct PendingAnswer
{
    Record::AlertAnswer answer;
    int buttonIndex = -1;
};

// The answer of an alert shown by the presenter, and whether the player has chosen.
struct PresentedChoice
{
    Record::AlertAnswer answer;
    bool made = false;
};

// The single instance comes from recordState(); every field is read or written with mutex held.
struct RecordState
{
    std::mutex mutex;
    std::deque<RecordEntry> entries;
    std::vector<PendingAnswer> pending;
    Record::AlertPresenter presenter;
    Record::LinkOpener opener;
    bool idleTimerDisabled = false;
    bool statusBarHidden = false;
    int statusBarOrientation = 1;
    bool userInteraction = true;
    bool keyboardVisible = false;
    ActivityIndicatorState indicator;

    // Puts the settings back to the values their declarations give; entries, pending alerts,
    // presenter and opener are left to the caller.
    void resetState()
    {
        idleTimerDisabled = false;
        statusBarHidden = false;
        statusBarOrientation = 1;
        userInteraction = true;
        keyboardVisible = false;
        indicator = ActivityIndicatorState();
    }
};

RecordState& recordState()
{
    // A function-local static, built on first use; C++ makes that first construction happen once
    // even with several threads.
    static RecordState s;
    return s;
}

// A long run keeps only the latest entries.
constexpr size_t kMaxEntries = 100000;

// Adds an entry; the caller holds the lock.
void add(RecordState& s, const char* kind, const std::string& detail)
{
    // The oldest entry goes first, so the deque never holds more than kMaxEntries: adding the
    // 100001st entry drops the first one.
    if (s.entries.size() >= kMaxEntries)
        s.entries.pop_front();
    s.entries.push_back(RecordEntry{Clock::nowMillis(), kind, detail});
}

// Changes the state and records the entry, under the lock.
template <typename Change> void change(const char* kind, const std::string& detail, Change apply)
{
    RecordState& s = recordState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The state changes before the entry is added, both under the one lock taken above.
    apply(s);
    add(s, kind, detail);
}

// One field of the state, read under the lock.
template <typename Field> Field read(Field RecordState::*field)
{
    RecordState& s = recordState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.*field;
}

std::string number(float value)
{
    char text[32];
    // %g keeps the text short: 1.5f gives "1.5", 100000.0f gives "100000" and 1e7f gives "1e+07".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

bool isHttpScheme(const std::string& url, size_t& hostStart)
{
    static const char* const schemes[] = {"http://", "https://"};
    for (const char* scheme : schemes)
    {
        size_t i = 0;
        // Also stops at the end of url, so a url shorter than the scheme leaves scheme[i] non-zero
        // and fails.
        while (scheme[i] && i < url.size() && std::tolower(static_cast<unsigned char>(url[i])) == scheme[i])
            ++i;
        if (!scheme[i])
        {
            hostStart = i;
            return true;
        }
    }
    return false;
}

bool acceptableLink(const std::string& url)
{
    size_t hostStart = 0;
    if (!isHttpScheme(url, hostStart))
        return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F)
            return false;
    // A host must follow the scheme.
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

} // namespace

void Record::playSystemSound(uint32_t soundId)
{
    // The vibrate id is recorded as its own kind with an empty detail; any other id is recorded in
    // hex, so 1057 gives "0x421".
    if (soundId == kVibrateSoundId)
        return change("vibrate", "", [](RecordState&) {});
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", soundId);
    change("sound", text, [](RecordState&) {});
}

void Record::setIdleTimerDisabled(bool disabled)
{
    change("idle-timer", disabled ? "disabled" : "enabled", [&](RecordState& s) { s.idleTimerDisabled = disabled; });
}

bool Record::idleTimerDisabled()
{
    return read(&RecordState::idleTimerDisabled);
}

void Record::setStatusBarHidden(bool hidden, bool animated)
{
    change("status-bar", std::string(hidden ? "hidden" : "shown") + (animated ? " animated" : ""),
           [&](RecordState& s) { s.statusBarHidden = hidden; });
}

bool Record::statusBarHidden()
{
    return read(&RecordState::statusBarHidden);
}

void Record::setStatusBarOrientation(int orientation)
{
    change("status-bar-orientation", std::to_string(orientation),
           [&](RecordState& s) { s.statusBarOrientation = orientation; });
}

int Record::statusBarOrientation()
{
    return read(&RecordState::statusBarOrientation);
}

// Portrait and landscape-left pass through; every other stored value, known or not, reads as
// landscape right.
int Record::pictureOrientation()
{
    const int o = statusBarOrientation();
    return o == kOrientationPortrait || o == kOrientationLandscapeLeft ? o : kOrientationLandscapeRight;
}

void Record::setUserInteractionEnabled(bool enabled)
{
    change("user-interaction", enabled ? "on" : "off", [&](RecordState& s) { s.userInteraction = enabled; });
}

bool Record::userInteractionEnabled()
{
    return read(&RecordState::userInteraction);
}

void Record::setKeyboardVisible(bool visible)
{
    change("keyboard", visible ? "shown" : "hidden", [&](RecordState& s) { s.keyboardVisible = visible; });
}

bool Record::keyboardVisible()
{
    return read(&RecordState::keyboardVisible);
}

void Record::addActivityIndicator()
{
    change("activity-indicator", "added",
           [](RecordState& s)
           {
               // Replaces any earlier indicator with a default one before marking it present, so a
               // second add also resets its frame and animation.
               s.indicator = ActivityIndicatorState();
               s.indicator.exists = true;
           });
}

void Record::setActivityIndicatorFrame(float x, float y, float width, float height)
{
    change("activity-indicator", "frame " + number(x) + " " + number(y) + " " + number(width) + " " + number(height),
           [&](RecordState& s)
           {
               s.indicator.x = x;
               s.indicator.y = y;
               s.indicator.width = width;
               s.indicator.height = height;
           });
}

void Record::setActivityIndicatorAnimating(bool animating)
{
    change("activity-indicator", animating ? "start" : "stop", [&](RecordState& s) { s.indicator.animating = animating; });
}

void Record::removeActivityIndicator()
{
    // Puts back the default state rather than changing fields one by one.
    change("activity-indicator", "removed", [](RecordState& s) { s.indicator = ActivityIndicatorState(); });
}

ActivityIndicatorState Record::activityIndicator()
{
    return read(&RecordState::indicator);
}

void Record::showAlert(const std::string& title, const std::string& message, const std::string& cancelButton,
                       const std::vector<std::string>& otherButtons, AlertAnswer answer)
{
    const bool hasCancel = !cancelButton.empty();
    // Detail joins the texts with '|', leaving out an empty cancel button: ("Quit", "Sure?", "No",
    // {"Yes"}) gives "Quit|Sure?|No|Yes".
    std::string detail = title + "|" + message;
    if (hasCancel)
        detail += "|" + cancelButton;
    for (const std::string& button : otherButtons)
        detail += "|" + button;
    // The answer a pending alert will get: 0, the first listed button (cancel when present), or -1
    // when the alert has no button at all.
    const int buttonIndex = hasCancel || !otherButtons.empty() ? 0 : -1;
    AlertPresenter presenter;
    change("alert", detail,
           [&](RecordState& s)
           {
               // The presenter is copied under the lock, and the choice to queue is made in the
               // same locked step that records the alert.
               presenter = s.presenter;
               if (!presenter)
                   s.pending.push_back(PendingAnswer{std::move(answer), buttonIndex});
           });
    if (!presenter)
        return;
    // Shown without the lock: the presenter draws, and the choice comes back later.
    std::vector<std::string> buttons;
    if (hasCancel)
        buttons.push_back(cancelButton);
    // Cancel first, then the others, in the same order as the detail, so index 0 is the cancel
    // button whenever there is one.
    buttons.insert(buttons.end(), otherButtons.begin(), otherButtons.end());
    // The player chooses once; a later call of the same choice is not heard.
    auto choice = std::make_shared<PresentedChoice>(PresentedChoice{std::move(answer), false});
    presenter(title, message, buttons,
              [choice](int index)
              {
                  if (choice->made)
                      return;
                  choice->made = true;
                  change("alert-answer", std::to_string(index), [](RecordState&) {});
                  // The answer is moved out before it runs, so the stored callable is released; an
                  // empty answer is skipped.
                  if (AlertAnswer once = std::move(choice->answer))
                      once(index);
              });
}

Record::AlertPresenter Record::setAlertPresenter(AlertPresenter presenter)
{
    RecordState& s = recordState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Swapping hands back the previous presenter, so a caller can install its own and later
    // restore the old one.
    std::swap(s.presenter, presenter);
    return presenter;
}

void Record::setLinkOpener(LinkOpener opener)
{
    RecordState& s = recordState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.opener = std::move(opener);
}

int Record::answerAlerts()
{
    std::vector<PendingAnswer> pending;
    {
        RecordState& s = recordState();
        std::lock_guard<std::mutex> lock(s.mutex);
        // Taking the whole list leaves s.pending empty, so an alert shown by one of these answers
        // waits for the next call.
        pending.swap(s.pending);
        for (const PendingAnswer& p : pending)
            add(s, "alert-answer", std::to_string(p.buttonIndex));
    }
    // Called without the lock: an answer may show another alert or record something.
    for (PendingAnswer& p : pending)
        if (p.answer)
            p.answer(p.buttonIndex);
    // Counts every alert taken, including those whose answer was empty.
    return static_cast<int>(pending.size());
}

bool Record::openURL(const std::string& url)
{
    const bool accepted = acceptableLink(url);
    LinkOpener opener;
    // Every call is recorded, accepted or not; the opener is copied under the lock and called
    // outside it.
    change(accepted ? "open-url" : "refused-url", url, [&](RecordState& s) { opener = s.opener; });
    if (!accepted)
        return false;
    // An accepted link with no opener installed still counts as opened.
    return opener ? opener(url) : true;
}

bool Record::isAcceptableLink(const std::string& url)
{
    return acceptableLink(url);
}

std::vector<RecordEntry> Record::entries()
{
    RecordState& s = recordState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A copy, oldest entry first.
    return std::vector<RecordEntry>(s.entries.begin(), s.entries.end());
}

std::vector<RecordEntry> Record::entries(const std::string& kind)
{
    RecordState& s = recordState();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<RecordEntry> found;
    for (const RecordEntry& entry : s.entries)
        if (entry.kind == kind)
            found.push_back(entry);
    return found;
}

size_t Record::count(const std::string& kind)
{
    // Builds the filtered copy only to count it.
    return entries(kind).size();
}

void Record::clear()
{
    RecordState& s = recordState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.entries.clear();
    // Pending alerts are dropped without their answers ever being called.
    s.pending.clear();
    s.resetState();
}

} // namespace host
