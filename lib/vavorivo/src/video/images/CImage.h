// The software image: one pixel buffer of one colour format, rows without padding.
#pragma once

#include "IImage.h"

namespace irr
{
namespace video
{

class CImage : public IImage
{
public:
    //! An image of the given size whose pixels are all zero bytes.
    CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size);

    //! Selects the constructor that leaves the pixels unset, for a caller that writes every byte
    //! before anyone reads the image (a decoder that succeeds only once all rows are written).
    struct SUnset
    {
    };
    CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, SUnset);

    //! An image over data: with ownForeignMemory the buffer itself is used (and released with
    //! delete[] when deleteForeignMemory is set); otherwise the pixels are copied.
    CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data, bool ownForeignMemory = true,
           bool deleteMemory = true);

    //! A copy of source converted to format; empty without a source.
    CImage(ECOLOR_FORMAT format, IImage* source);

    //! A copy of a rectangle of source in its format; empty without a source.
    CImage(IImage* source, const core::position2d<s32>& pos, const core::dimension2d<s32>& size);

    ~CImage() override;

    void* lock() override { return m_data; }
    void unlock() override {}
    const core::dimension2d<s32>& getDimension() const override { return m_size; }
    u32 getBitsPerPixel() const override { return m_bitsPerPixel; }
    u32 getBytesPerPixel() const override { return m_bytesPerPixel; }
    u32 getImageDataSizeInBytes() const override { return m_pitch * u32(m_size.Height); }
    u32 getImageDataSizeInPixels() const override { return u32(m_size.Width) * u32(m_size.Height); }
    SColor getPixel(u32 x, u32 y) const override;
    void setPixel(u32 x, u32 y, const SColor& color) override;
    ECOLOR_FORMAT getColorFormat() const override { return m_format; }
    u32 getRedMask() const override { return m_redMask; }
    u32 getGreenMask() const override { return m_greenMask; }
    u32 getBlueMask() const override { return m_blueMask; }
    u32 getAlphaMask() const override { return m_alphaMask; }
    u32 getPitch() const override { return m_pitch; }

    void copyToScaling(void* target, s32 width, s32 height, ECOLOR_FORMAT format = ECF_A8R8G8B8,
                       u32 pitch = 0) override;
    void copyToScaling(IImage* target) override;
    void copyTo(IImage* target, const core::position2d<s32>& pos = core::position2d<s32>(0, 0)) override;
    void copyTo(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                const core::rect<s32>* clipRect = 0) override;
    void copyToWithAlpha(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                         const SColor& color, const core::rect<s32>* clipRect = 0) override;
    void fill(const SColor& color) override;

    //! Scales into target with a box filter; each channel is the box sum divided by the largest
    //! power of two not above the box area, plus bias, clamped to 0..255.
    void copyToScalingBoxFilter(IImage* target, s32 bias = 0);

private:
    //! Sets format, size and masks, and allocates storage (none when the size is not usable),
    //! zeroed unless the caller overwrites all of it.
    void initData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, bool zeroed = true);
    //! Fills this image from source at pos, converting where no copy routine exists.
    void copyFrom(IImage* source, const core::position2d<s32>& pos);

    u8* m_data;
    core::dimension2d<s32> m_size;
    u32 m_bitsPerPixel;
    u32 m_bytesPerPixel;
    u32 m_pitch;
    ECOLOR_FORMAT m_format;
    bool m_deleteMemory;
    u32 m_redMask;
    u32 m_greenMask;
    u32 m_blueMask;
    u32 m_alphaMask;
};

} // namespace video
} // namespace irr
