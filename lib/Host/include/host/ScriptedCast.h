// The cast of an input script, which the game takes within 750 ms of the rod's tilt back and reads
// from the last sample of each frame.
//
// It plays the tilt back and flick (TiltBackThenFlick, the flick 600 ms after the last sample that
// read the rod tilted back) a sample a frame at the samples' times, as the device gives them. The
// six samples between those two each need a frame of their own, so frames longer than a sample
// step would bring the flick too late: once a frame comes more than a step after the one before,
// before the flick, the rest is played as a key press's cast instead (KeyCast from its tilt back),
// a sample a frame whatever their times, whose flick follows the tilt back by two frames. Runs whose
// frames keep up (the virtual clock's) play the same samples at the same times as ever.
#pragma once

#include "host/ScriptVocabulary.h"
#include "host/TiltGestures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host
{

class ScriptedCast : public ScriptGesture
{
public:
    ScriptedCast();

    Progress poll(uint64_t nowMillis, PlatformEvents& queue, std::string& failure) override;

private:
    std::vector<TiltSample> m_samples;
    size_t m_next = 0;
    size_t m_flick = 0; //!< the flick's sample
    bool m_started = false;
    bool m_keyCast = false; //!< the rest plays as the key cast
    uint64_t m_start = 0;
    uint64_t m_lastFrame = 0;
};

} // namespace host
