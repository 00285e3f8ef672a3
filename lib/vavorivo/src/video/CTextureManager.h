// A driver's registry of textures, kept in ascending order of name.
//
// Stand-in: this is the minimal registry the driver base forwards to until the texture-manager
// work replaces this pair of files. It registers, finds (by lower-cased name), renames and removes
// textures; loading missing textures from files is left to that work, so getTexture only finds.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "Dimension2d.h"
#include "SColor.h"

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
class ITexture;

class CTextureManager
{
public:
    explicit CTextureManager(CNullDriver* driver);
    virtual ~CTextureManager();

    virtual ITexture* getTexture(const c8* name);
    virtual ITexture* getTexture(const core::stringc& name) { return getTexture(name.c_str()); }
    virtual ITexture* getTexture(io::IReadFile* file, bool flag);
    virtual ITexture* getTextureByIndex(u32 index);
    virtual u32 getTextureCount() const;
    virtual void renameTexture(ITexture* texture, const c8* newName);
    //! A blank texture of a format and size, made by the driver and registered; null without a name.
    virtual ITexture* addTexture(const core::dimension2d<s32>& size, const c8* name, ECOLOR_FORMAT format);

    //! The registered texture of that name (compared lower-cased), or null; never loads.
    ITexture* findTexture(const c8* name);
    //! Registers a texture made elsewhere, taking a reference of its own.
    void addTexture(ITexture* texture);
    //! Makes a device texture from an image and registers it; null when the driver makes none.
    ITexture* addTexture(const c8* name, IImage* image);
    void removeTexture(ITexture* texture);
    void removeAllTextures();
    void deleteAllTextures();

    void setTextureFullPathMode(bool fullPath) { m_fullPathMode = fullPath; }
    bool getTextureFullPathMode() const { return m_fullPathMode; }

private:
    void sortTextures();

    core::array<ITexture*> m_textures;
    CNullDriver* m_driver;
    bool m_fullPathMode;
};

//! The factory the driver base uses by default.
CTextureManager* createTextureManager(CNullDriver* driver);

} // namespace video
} // namespace irr
