#include "host/Record.h"

#include "host/Clock.h"

#include <cctype>
#include <cstdio>
#include <deque>
#include <mutex>

namespace host
{

namespace
{

struct PendingAnswer
{
    Record::AlertAnswer answer;
    int buttonIndex = -1;
};

struct State
{
    std::mutex mutex;
    std::deque<RecordEntry> entries;
    std::vector<PendingAnswer> pending;
    bool idleTimerDisabled = false;
    bool statusBarHidden = false;
    int statusBarOrientation = 1;
    bool userInteraction = true;
    bool keyboardVisible = false;
    ActivityIndicatorState indicator;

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

State& state()
{
    static State s;
    return s;
}

// A long run keeps only the latest entries.
constexpr size_t kMaxEntries = 100000;

// Adds an entry; the caller holds the lock.
void add(State& s, const char* kind, const std::string& detail)
{
    if (s.entries.size() >= kMaxEntries)
        s.entries.pop_front();
    s.entries.push_back(RecordEntry{Clock::nowMillis(), kind, detail});
}

// Changes the state and records the entry, under the lock.
template <typename Change> void change(const char* kind, const std::string& detail, Change apply)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    apply(s);
    add(s, kind, detail);
}

// One field of the state, read under the lock.
template <typename Field> Field read(Field State::*field)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.*field;
}

std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

bool isHttpScheme(const std::string& url, size_t& hostStart)
{
    static const char* const schemes[] = {"http://", "https://"};
    for (const char* scheme : schemes)
    {
        size_t i = 0;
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
    if (soundId == kVibrateSoundId)
        return change("vibrate", "", [](State&) {});
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", soundId);
    change("sound", text, [](State&) {});
}

void Record::setIdleTimerDisabled(bool disabled)
{
    change("idle-timer", disabled ? "disabled" : "enabled", [&](State& s) { s.idleTimerDisabled = disabled; });
}

bool Record::idleTimerDisabled()
{
    return read(&State::idleTimerDisabled);
}

void Record::setStatusBarHidden(bool hidden, bool animated)
{
    change("status-bar", std::string(hidden ? "hidden" : "shown") + (animated ? " animated" : ""),
           [&](State& s) { s.statusBarHidden = hidden; });
}

bool Record::statusBarHidden()
{
    return read(&State::statusBarHidden);
}

void Record::setStatusBarOrientation(int orientation)
{
    change("status-bar-orientation", std::to_string(orientation),
           [&](State& s) { s.statusBarOrientation = orientation; });
}

int Record::statusBarOrientation()
{
    return read(&State::statusBarOrientation);
}

void Record::setUserInteractionEnabled(bool enabled)
{
    change("user-interaction", enabled ? "on" : "off", [&](State& s) { s.userInteraction = enabled; });
}

bool Record::userInteractionEnabled()
{
    return read(&State::userInteraction);
}

void Record::setKeyboardVisible(bool visible)
{
    change("keyboard", visible ? "shown" : "hidden", [&](State& s) { s.keyboardVisible = visible; });
}

bool Record::keyboardVisible()
{
    return read(&State::keyboardVisible);
}

void Record::addActivityIndicator()
{
    change("activity-indicator", "added",
           [](State& s)
           {
               s.indicator = ActivityIndicatorState();
               s.indicator.exists = true;
           });
}

void Record::setActivityIndicatorFrame(float x, float y, float width, float height)
{
    change("activity-indicator", "frame " + number(x) + " " + number(y) + " " + number(width) + " " + number(height),
           [&](State& s)
           {
               s.indicator.x = x;
               s.indicator.y = y;
               s.indicator.width = width;
               s.indicator.height = height;
           });
}

void Record::setActivityIndicatorAnimating(bool animating)
{
    change("activity-indicator", animating ? "start" : "stop", [&](State& s) { s.indicator.animating = animating; });
}

void Record::removeActivityIndicator()
{
    change("activity-indicator", "removed", [](State& s) { s.indicator = ActivityIndicatorState(); });
}

ActivityIndicatorState Record::activityIndicator()
{
    return read(&State::indicator);
}

void Record::showAlert(const std::string& title, const std::string& message, const std::string& cancelButton,
                       const std::vector<std::string>& otherButtons, AlertAnswer answer)
{
    const bool hasCancel = !cancelButton.empty();
    std::string detail = title + "|" + message;
    if (hasCancel)
        detail += "|" + cancelButton;
    for (const std::string& button : otherButtons)
        detail += "|" + button;
    const int buttonIndex = hasCancel || !otherButtons.empty() ? 0 : -1;
    change("alert", detail, [&](State& s) { s.pending.push_back(PendingAnswer{std::move(answer), buttonIndex}); });
}

int Record::answerAlerts()
{
    std::vector<PendingAnswer> pending;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        pending.swap(s.pending);
        for (const PendingAnswer& p : pending)
            add(s, "alert-answer", std::to_string(p.buttonIndex));
    }
    // Called without the lock: an answer may show another alert or record something.
    for (PendingAnswer& p : pending)
        if (p.answer)
            p.answer(p.buttonIndex);
    return static_cast<int>(pending.size());
}

bool Record::openURL(const std::string& url)
{
    const bool accepted = acceptableLink(url);
    change(accepted ? "open-url" : "refused-url", url, [](State&) {});
    return accepted;
}

std::vector<RecordEntry> Record::entries()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return std::vector<RecordEntry>(s.entries.begin(), s.entries.end());
}

std::vector<RecordEntry> Record::entries(const std::string& kind)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<RecordEntry> found;
    for (const RecordEntry& entry : s.entries)
        if (entry.kind == kind)
            found.push_back(entry);
    return found;
}

size_t Record::count(const std::string& kind)
{
    return entries(kind).size();
}

void Record::clear()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.entries.clear();
    s.pending.clear();
    s.resetState();
}

} // namespace host
