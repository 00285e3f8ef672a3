// The operations of a camera-facing quad: its size and its top and bottom colours.
#pragma once

#include "Dimension2d.h"
#include "SColor.h"

namespace irr
{
namespace scene
{
class IBillboard
{
public:
    virtual ~IBillboard() {}

    //! World units; a zero width or height is drawn as 1.
    virtual void setSize(const core::dimension2df& size) = 0;
    virtual const core::dimension2df& getSize() const = 0;

    //! All four corners.
    virtual void setColor(const video::SColor& overallColor) = 0;
    virtual void setColor(const video::SColor& topColor, const video::SColor& bottomColor) = 0;
    virtual void getColor(video::SColor& topColor, video::SColor& bottomColor) const = 0;
};
} // namespace scene
} // namespace irr
