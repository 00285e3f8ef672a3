// The record an events callback receives for each event whose time the timeline passed.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace collada
{

struct STriggeredEvent
{
    //! How long ago, in timeline milliseconds, the event's time was passed.
    s32 Delay;
    //! The event's name in the scene file's event table.
    const c8* Name;
};

} // namespace collada
} // namespace irr
