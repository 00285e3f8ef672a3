// A pixel buffer in main memory: decoded picture files, screenshots, glyph pages.
#pragma once

#include "BaseTypes.h"
#include "Dimension2d.h"
#include "IReferenceCounted.h"
#include "Position2d.h"
#include "Rect.h"
#include "SColor.h"

namespace irr
{
namespace video
{

//! An image of one colour format whose rows lie top row first, pitch bytes apart.
class IImage : public virtual IReferenceCounted
{
public:
    //! The pixel data.
    virtual void* lock() = 0;

    //! Ends an access through lock.
    virtual void unlock() = 0;

    virtual const core::dimension2d<s32>& getDimension() const = 0;

    virtual u32 getBitsPerPixel() const = 0;
    virtual u32 getBytesPerPixel() const = 0;

    //! Pitch times height.
    virtual u32 getImageDataSizeInBytes() const = 0;

    //! Width times height.
    virtual u32 getImageDataSizeInPixels() const = 0;

    //! The pixel's colour; all channels 0 outside the image.
    virtual SColor getPixel(u32 x, u32 y) const = 0;

    //! Stores the colour in the image's format; outside the image nothing happens.
    virtual void setPixel(u32 x, u32 y, const SColor& color) = 0;

    virtual ECOLOR_FORMAT getColorFormat() const = 0;

    virtual u32 getRedMask() const = 0;
    virtual u32 getGreenMask() const = 0;
    virtual u32 getBlueMask() const = 0;
    virtual u32 getAlphaMask() const = 0;

    //! Bytes from one row to the next.
    virtual u32 getPitch() const = 0;

    //! Nearest-neighbour stretch into a buffer of the given size and format (pitch 0: no row gap).
    virtual void copyToScaling(void* target, s32 width, s32 height, ECOLOR_FORMAT format = ECF_A8R8G8B8,
                               u32 pitch = 0) = 0;

    //! Nearest-neighbour stretch into another image, converting to its format.
    virtual void copyToScaling(IImage* target) = 0;

    //! Copies the whole image to a position of the target.
    virtual void copyTo(IImage* target, const core::position2d<s32>& pos = core::position2d<s32>(0, 0)) = 0;

    //! Copies a rectangle of this image to a position of the target, within an optional clip.
    virtual void copyTo(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                        const core::rect<s32>* clipRect = 0) = 0;

    //! Blends a rectangle onto the target by the source's alpha, modulated by the colour unless
    //! it is opaque white.
    virtual void copyToWithAlpha(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                                 const SColor& color, const core::rect<s32>* clipRect = 0) = 0;

    //! Sets every pixel to the colour.
    virtual void fill(const SColor& color) = 0;

    virtual ~IImage() {}
};

} // namespace video
} // namespace irr
