// The device's view of the engine clock.
#pragma once

#include "BaseTypes.h"
#include "IReferenceCounted.h"

namespace irr
{

//! Real time (milliseconds of the host clock, 32 bits, wrapping) and a virtual time that can be
//! stopped, set and sped up. Every timer shares the one engine clock.
class ITimer : public virtual IReferenceCounted
{
public:
    virtual ~ITimer() {}

    //! The real time now in milliseconds.
    virtual u32 getRealTime() const = 0;

    //! The virtual time in milliseconds; it only moves when the clock is ticked.
    virtual u32 getTime() const = 0;
    virtual void setTime(u32 time) = 0;

    //! Stops nest: each stop needs its start before the virtual time runs again.
    virtual void stop() = 0;
    virtual void start() = 0;

    //! A negative speed is stored as 0.
    virtual void setSpeed(f32 speed = 1.0f) = 0;
    virtual f32 getSpeed() const = 0;

    virtual bool isStopped() const = 0;

    //! Reads the real time into the clock; the virtual time follows it.
    virtual void tick() = 0;
};

} // namespace irr
