// A driver's registry of textures: finds a texture by its lower-cased name, loads a missing one
// from its file (a native "BTEX" texture through the driver's native-texture factory, any other
// file through the image loaders and the texture factory), makes textures from images or blank
// ones of a size, renames and removes them. Kept in ascending order of name, so that lookups halve
// the range and indices follow name order.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "Dimension2d.h"
#include "ITexture.h"

namespace irr
{
namespace io
{
class IReadFile;
}

namespace video
{
class CNullDriver;
class IImage;

//! A texture that is only a name and a size: the key of registry searches.
struct SDummyTexture : public ITexture
{
    explicit SDummyTexture(const c8* name) : ITexture(name), m_size(0, 0) {}

    void* lock(bool = false) override { return nullptr; }
    void unlock() override {}
    const core::dimension2d<s32>& getOriginalSize() const override { return m_size; }
    const core::dimension2d<s32>& getSize() const override { return m_size; }
    E_DRIVER_TYPE getDriverType() const override { return EDT_NULL; }
    ECOLOR_FORMAT getColorFormat() const override { return ECF_A1R5G5B5; }
    u32 getPitch() const override { return 0; }
    void regenerateMipMapLevels() override {}

    core::dimension2d<s32> m_size;
};

class CTextureManager
{
public:
    //! An empty registry for the driver, which is not reference counted.
    explicit CTextureManager(CNullDriver* driver);
    virtual ~CTextureManager();

    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;

    //! A texture made from an open file, not registered (one reference for the caller), or null.
    //! A null name takes the file's name. The flag goes to the native-texture factory.
    virtual ITexture* loadTextureFromFile(io::IReadFile* file, const c8* name, bool flag);
    //! The texture of the file's absolute path: the registered one, or loaded and registered.
    virtual ITexture* getTexture(const c8* name);
    virtual ITexture* getTexture(const core::stringc& name) { return getTexture(name.c_str()); }
    //! The texture of an open file's name: the registered one, or loaded from the file.
    virtual ITexture* getTexture(io::IReadFile* file, bool flag);
    //! The index-th texture in name order, or null.
    virtual ITexture* getTextureByIndex(u32 index);
    virtual u32 getTextureCount() const;
    //! Gives a texture a new name, lower-cased like every name, and re-sorts the registry.
    virtual void renameTexture(ITexture* texture, const c8* newName);
    //! A blank texture of a format and size, made by the driver and registered; null without a name.
    virtual ITexture* addTexture(const core::dimension2d<s32>& size, const c8* name, ECOLOR_FORMAT format);

    //! The registered texture of that name (lower-cased), or null; never loads.
    ITexture* findTexture(const c8* name);
    //! Registers a texture made elsewhere, taking a reference of its own.
    void addTexture(ITexture* texture);
    //! Makes a device texture from an image and registers it; null without name or image, or when
    //! the driver makes none.
    ITexture* addTexture(const c8* name, IImage* image);
    //! Unregisters a texture and drops the registry's reference; nothing for others.
    void removeTexture(ITexture* texture);
    void removeAllTextures();
    //! The same as removeAllTextures; the driver calls it when it is destroyed.
    void deleteAllTextures();

    void setTextureFullPathMode(bool fullPath) { m_fullPathMode = fullPath; }
    bool getTextureFullPathMode() const { return m_fullPathMode; }

private:
    //! One registry entry, ordered by its texture's name.
    struct SSurface
    {
        ITexture* Surface;
        bool operator<(const SSurface& other) const { return Surface->getName() < other.Surface->getName(); }
    };

    //! Registers a texture a loader made and hands it out without the loader's reference.
    ITexture* adoptTexture(ITexture* texture);

    core::array<SSurface> m_textures;
    CNullDriver* m_driver;
    bool m_fullPathMode;
};

} // namespace video
} // namespace irr
