// The texture interface every driver texture implements. Besides its operations it owns the
// texture's name and sampler state; each sampler change is marked dirty so that the driver applies
// it the next time it binds the texture.
#pragma once

#include "CoreString.h"
#include "Dimension2d.h"
#include "EDriverTypes.h"
#include "ETextureFilterType.h"
#include "IReferenceCounted.h"
#include "Rect.h"
#include "SColor.h"

namespace irr
{
namespace video
{

//! Wrap modes of a texture coordinate: 0 repeat, 1-3 clamping, 4 mirrored repeat.
enum E_TEXTURE_WRAP : s32
{
    ETW_REPEAT = 0,
    ETW_CLAMP = 1,
    ETW_CLAMP_TO_EDGE = 2,
    ETW_CLAMP_TO_BORDER = 3,
    ETW_MIRRORED_REPEAT = 4
};

//! Bits of the texture's flags word.
enum E_TEXTURE_FLAG : s32
{
    ETFLAG_DIRTY_MIN_FILTER = 0x01,
    ETFLAG_DIRTY_MAG_FILTER = 0x02,
    ETFLAG_DIRTY_WRAP_S = 0x04,
    ETFLAG_DIRTY_WRAP_T = 0x08,
    ETFLAG_DIRTY_ANISOTROPY = 0x10,
    ETFLAG_DIRTY_LOD_BIAS = 0x20,
    //! Bits 0-7: sampler state waiting to be applied.
    ETFLAG_DIRTY_MASK = 0xFF,
    ETFLAG_HAS_MIPMAPS = 0x100,
    ETFLAG_RENDER_TARGET = 0x200
};

class ITexture : public virtual IReferenceCounted
{
public:
    //! A texture named so; ASCII capitals of the name are lowered, other bytes stay.
    explicit ITexture(const char* name)
        : m_name(name), m_minFilter(ETF_LINEAR), m_magFilter(ETF_LINEAR), m_wrapS(ETW_REPEAT), m_wrapT(ETW_REPEAT),
          m_anisotropy(1.f), m_lodBias(0.f), m_flags(ETFLAG_DIRTY_MASK)
    {
        m_name.make_lower();
    }

    //! Pointer to the pixels of a CPU-side copy, or null.
    virtual void* lock(bool readOnly = false) = 0;
    virtual void unlock() = 0;
    //! Size the texture was made for.
    virtual const core::dimension2d<s32>& getOriginalSize() const = 0;
    //! Current size.
    virtual const core::dimension2d<s32>& getSize() const = 0;
    virtual E_DRIVER_TYPE getDriverType() const = 0;
    virtual ECOLOR_FORMAT getColorFormat() const = 0;
    //! Bytes per row of the CPU-side copy.
    virtual u32 getPitch() const = 0;
    virtual void regenerateMipMapLevels() = 0;
    virtual void copyPixelsFromColorBuffer(const core::rect<s32>& /*area*/) {}

    const core::stringc& getName() const { return m_name; }
    //! Stores a name as given (no lowering).
    void setName(const char* name) { m_name = name; }

    E_TEXTURE_FILTER_TYPE getMinFilter() const { return static_cast<E_TEXTURE_FILTER_TYPE>(m_minFilter); }
    E_TEXTURE_FILTER_TYPE getMagFilter() const { return static_cast<E_TEXTURE_FILTER_TYPE>(m_magFilter); }
    u8 getWrapS() const { return m_wrapS; }
    u8 getWrapT() const { return m_wrapT; }
    f32 getAnisotropy() const { return m_anisotropy; }
    f32 getLODBias() const { return m_lodBias; }

    void setMinFilter(E_TEXTURE_FILTER_TYPE f) { setSampler(m_minFilter, static_cast<u8>(f), ETFLAG_DIRTY_MIN_FILTER); }
    void setMagFilter(E_TEXTURE_FILTER_TYPE f) { setSampler(m_magFilter, static_cast<u8>(f), ETFLAG_DIRTY_MAG_FILTER); }
    void setWrapS(u8 mode) { setSampler(m_wrapS, mode, ETFLAG_DIRTY_WRAP_S); }
    void setWrapT(u8 mode) { setSampler(m_wrapT, mode, ETFLAG_DIRTY_WRAP_T); }
    void setAnisotropy(f32 a) { setSampler(m_anisotropy, a, ETFLAG_DIRTY_ANISOTROPY); }
    void setLODBias(f32 b) { setSampler(m_lodBias, b, ETFLAG_DIRTY_LOD_BIAS); }

    //! The flags word (E_TEXTURE_FLAG bits).
    u32 getFlags() const { return m_flags; }
    //! Sampler changes not yet applied (bits 0-7).
    u32 getDirtyFlags() const { return m_flags & ETFLAG_DIRTY_MASK; }
    //! Called by the driver once it applied the sampler state.
    void clearDirtyFlags() { m_flags &= ~u32(ETFLAG_DIRTY_MASK); }
    bool hasMipMaps() const { return (m_flags & ETFLAG_HAS_MIPMAPS) != 0; }
    bool isRenderTarget() const { return (m_flags & ETFLAG_RENDER_TARGET) != 0; }

protected:
    void setFlag(u32 flag, bool on)
    {
        if (on)
            m_flags |= flag;
        else
            m_flags &= ~flag;
    }

    core::stringc m_name;
    u8 m_minFilter;
    u8 m_magFilter;
    u8 m_wrapS;
    u8 m_wrapT;
    f32 m_anisotropy;
    f32 m_lodBias;
    u32 m_flags;

private:
    template <class T> void setSampler(T& field, T value, u32 dirtyBit)
    {
        if (field != value)
        {
            field = value;
            m_flags |= dirtyBit;
        }
    }
};

} // namespace video
} // namespace irr
