// A clock that turns the scene's absolute time into an animation time.
#pragma once

#include "IReferenceCounted.h"

namespace irr
{
namespace scene
{
class ITimeController : public virtual IReferenceCounted
{
public:
    ITimeController() : m_currentTime(0) {}

    //! Advances to the given scene clock value in milliseconds. The clock is unsigned and may wrap:
    //! progress is taken modulo 2^32.
    virtual void update(u32 /*clockMs*/) {}

    ~ITimeController() override {}

    //! The current animation time in milliseconds.
    s32 getCurrentTime() const { return m_currentTime; }

protected:
    s32 m_currentTime;
};
} // namespace scene
} // namespace irr
