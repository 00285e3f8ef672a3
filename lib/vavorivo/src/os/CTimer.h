// The device's timer: every operation forwards to the one engine clock, os::Timer.
#pragma once

#include "ITimer.h"
#include "OsServices.h"

namespace irr
{

// Forwards every ITimer call to the static os::Timer, so all CTimer objects share one clock.
// Stopping the clock, or setting its time or speed, through one of them changes what every other
// one reads.
class CTimer : public ITimer
{
public:
    u32 getRealTime() const override { return os::Timer::getRealTime(); }
    u32 getTime() const override { return os::Timer::getTime(); }
    void setTime(u32 time) override { os::Timer::setTime(time); }
    void stop() override { os::Timer::stopTimer(); }
    void start() override { os::Timer::startTimer(); }
    void setSpeed(f32 speed = 1.0f) override { os::Timer::setSpeed(speed); }
    f32 getSpeed() const override { return os::Timer::getSpeed(); }
    bool isStopped() const override { return os::Timer::isStopped(); }
    void tick() override { os::Timer::tick(); }
};

} // namespace irr
