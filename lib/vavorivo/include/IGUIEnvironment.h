// The GUI root as the device and the scene manager reach it. The scene manager only holds it; the
// GUI toolkit declares the rest of its operations.
#pragma once

#include "IReferenceCounted.h"

namespace irr
{
class IEventReceiver;
struct SEvent;

namespace gui
{
class IGUIEnvironment : public virtual IReferenceCounted
{
public:
    ~IGUIEnvironment() override {}

    //! True when a GUI element absorbed the event.
    virtual bool postEventFromUser(const SEvent& event) = 0;

    //! The receiver GUI events are sent to.
    virtual void setUserEventReceiver(IEventReceiver* receiver) = 0;
};
} // namespace gui
} // namespace irr
