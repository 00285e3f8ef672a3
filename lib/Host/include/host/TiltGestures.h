// The device gestures of fishing as accelerometer samples every 100 ms, taken from the window's
// simulated device (host::KeyTilt) so that the keys make the same gestures: "tilt back then flick"
// casts, "upward jerk" strikes. Input scripts play them as gestures; times are milliseconds.
#pragma once

#include "host/PlatformEvents.h"
#include "host/ScriptVocabulary.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host
{

struct TiltSample
{
    uint64_t timeMillis;
    Acceleration acceleration;
};

struct TiltGesture
{
    std::vector<TiltSample> samples;
    //! The last sample tilted back (tilt below -0.3) or the last at rest, and the flick or jerk
    //! sample.
    uint64_t backMillis = 0;
    uint64_t flickMillis = 0;
};

//! From rest at startMillis: "back" held for 500 ms (down to tilt -0.5), released, and a forward
//! flick flickAfterMillis (a multiple of 100, at least 600) after the last sample that read a tilt
//! below -0.3; then three more samples while the jolt eases.
TiltGesture TiltBackThenFlick(uint64_t startMillis, uint64_t flickAfterMillis);

//! The cast of a key press (KeyTilt::cast) from rest at startMillis: the rod tilted back (backMillis),
//! forward, and forward with the flick's jolt (flickMillis), a sample each; then three more while
//! the jolt eases.
TiltGesture KeyCast(uint64_t startMillis);

//! From rest at startMillis: two samples at rest (backMillis is the second), the jerk 100 ms
//! later, three more samples.
TiltGesture UpwardJerk(uint64_t startMillis);

//! Plays events whose times count from the frame it starts; done with the last one.
class TimedEventsGesture : public ScriptGesture
{
public:
    explicit TimedEventsGesture(std::vector<PlatformEvent> events) : m_events(std::move(events)) {}
    //! The samples of a tilt gesture as acceleration events.
    explicit TimedEventsGesture(const TiltGesture& gesture);

    Progress poll(uint64_t nowMillis, PlatformEvents& queue, std::string& failure) override;

private:
    std::vector<PlatformEvent> m_events;
    size_t m_next = 0;
    bool m_started = false;
    uint64_t m_start = 0;
};

} // namespace host
