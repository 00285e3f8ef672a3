// The mouse cursor (on the phone: the last touch position) as the engine's camera animators read it.
#pragma once

#include "IReferenceCounted.h"
#include "Position2d.h"
#include "Rect.h"

namespace irr
{
namespace gui
{
class ICursorControl : public virtual IReferenceCounted
{
public:
    ~ICursorControl() override {}

    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;

    //! Relative positions: 0 to 1 across the window.
    virtual void setPosition(const core::position2d<f32>& pos) = 0;
    virtual void setPosition(f32 x, f32 y) = 0;

    //! Positions in pixels.
    virtual void setPosition(const core::position2d<s32>& pos) = 0;
    virtual void setPosition(s32 x, s32 y) = 0;

    virtual core::position2d<s32> getPosition() = 0;

    //! The position relative to the reference rectangle, or to the window without one.
    virtual core::position2d<f32> getRelativePosition() = 0;

    //! Null switches the reference rectangle off.
    virtual void setReferenceRect(core::rect<s32>* rect = nullptr) = 0;
};
} // namespace gui
} // namespace irr
