/*
 * Keeps a driver's textures in an array sorted by name and hands them out by name, by open file or
 * by index. A request first looks for a registered texture of that name by binary search. It loads
 * one only on a miss: files starting with "BTEX" go to the driver's native-texture factory, and
 * any other file is decoded into an image and turned into a device texture. The registry holds one
 * reference per entry. adoptTexture swaps a loader's reference for the registry's, so callers get
 * a pointer they do not own.
 */
#include "video/CTextureManager.h"

#include "IFileSystem.h"
#include "IImage.h"
#include "IReadFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "video/CNullDriver.h"

#include <cstring>

namespace irr
{
namespace video
{

CTextureManager::CTextureManager(CNullDriver* driver) : m_driver(driver), m_fullPathMode(false) {}

CTextureManager::~CTextureManager()
{
    // Each entry's reference is dropped here, so textures nobody else grabbed are freed with the
    // manager.
    removeAllTextures();
}

ITexture* CTextureManager::loadTextureFromFile(io::IReadFile* file, const c8* name, bool flag)
{
    if (!file)
        return nullptr;
    // A null name takes the file's own name, which becomes the texture's name and registry key.
    const c8* textureName = name ? name : file->getFileName();
    // The read position is remembered and restored after the magic test, so either loader starts
    // where the caller left the file. A file shorter than four bytes fails the read and is tried
    // as an image.
    const s32 start = file->getPos();
    c8 magic[4] = {0, 0, 0, 0};
    const bool native = file->read(magic, 4) == 4 && std::memcmp(magic, "BTEX", 4) == 0;
    if (!file->seek(start))
        return nullptr;
    // The magic alone selects the native path: such a file is not retried as an image.
    if (native)
        return m_driver->createDeviceDependentNativeTextureFromFile(file, textureName, flag);

    // A picture that opens but does not decode is a damaged file; a texture the driver cannot make
    // of a good picture (and a native texture the driver refuses, such as a compressed format it
    // lacks) is not, and the caller may fall back on another.
    IImage* image = m_driver->createImageFromFile(file);
    if (!image)
    {
        os::DamagedFile::report(textureName, "is damaged (not a picture that can be read)");
        return nullptr;
    }
    ITexture* texture = m_driver->createDeviceDependentTexture(image, textureName);
    os::Printer::log("Loaded texture", file->getFileName(), ELL_INFORMATION);
    // The image reference from createImageFromFile is released whether or not the driver made a
    // texture of it.
    image->drop();
    return texture;
}

ITexture* CTextureManager::getTexture(const c8* name)
{
    if (!name)
        return nullptr;
    io::IFileSystem* fileSystem = m_driver->getFileSystem();
    // The lookup key is the absolute path, the same name the texture is loaded under below. Two
    // relative spellings of one file therefore meet the same entry.
    const core::stringc path = fileSystem ? fileSystem->getAbsolutePath(core::stringc(name)) : core::stringc(name);
    if (ITexture* texture = findTexture(path.c_str()))
        return texture;

    // Without a file system the path is opened directly.
    io::IReadFile* file = fileSystem ? fileSystem->createAndOpenFile(path.c_str()) : io::createReadFile(path.c_str());
    if (!file)
    {
        os::Printer::log("Could not open file of texture", path.c_str(), ELL_WARNING);
        return nullptr;
    }
    ITexture* texture = loadTextureFromFile(file, path.c_str(), false);
    // The file is released on success and failure alike; the texture does not keep it.
    file->drop();
    if (!texture)
    {
        os::Printer::log("Could not load texture", path.c_str(), ELL_ERROR);
        return nullptr;
    }
    return adoptTexture(texture);
}

ITexture* CTextureManager::getTexture(io::IReadFile* file, bool flag)
{
    if (!file)
        return nullptr;
    // Unlike the name overload, this uses the file's name as it stands, without making it
    // absolute.
    if (ITexture* texture = findTexture(file->getFileName()))
        return texture;
    ITexture* texture = loadTextureFromFile(file, nullptr, flag);
    if (!texture)
    {
        os::Printer::log("Could not load texture", file->getFileName(), ELL_WARNING);
        return nullptr;
    }
    return adoptTexture(texture);
}

ITexture* CTextureManager::getTextureByIndex(u32 index)
{
    // Indices follow name order, so an index can name a different texture after any add, rename or
    // removal.
    return index < m_textures.size() ? m_textures[index].Surface : nullptr;
}

u32 CTextureManager::getTextureCount() const
{
    return m_textures.size();
}

void CTextureManager::renameTexture(ITexture* texture, const c8* newName)
{
    if (!texture)
        return;
    core::stringc name(newName ? newName : "");
    name.make_lower();
    texture->setName(name.c_str());
    // A new name can break the order. Marking the array unsorted makes sort() reorder it even
    // though the array believes it is still sorted.
    m_textures.set_sorted(false);
    m_textures.sort();
}

ITexture* CTextureManager::addTexture(const core::dimension2d<s32>& size, const c8* name, ECOLOR_FORMAT format)
{
    if (!name)
        return nullptr;
    IImage* image = m_driver->createImage(format, size);
    if (!image)
        return nullptr;
    ITexture* texture = addTexture(name, image);
    // The image is dropped once addTexture has made and registered the device texture from it.
    image->drop();
    return texture;
}

ITexture* CTextureManager::findTexture(const c8* name)
{
    // A name-only dummy serves as the search key, because SSurface compares entries through their
    // textures' names. A null name searches for the empty name.
    SDummyTexture key(name ? name : "");
    SSurface entry = {&key};
    const s32 index = m_textures.binary_search(entry);
    return index >= 0 ? m_textures[static_cast<u32>(index)].Surface : nullptr;
}

void CTextureManager::addTexture(ITexture* texture)
{
    if (!texture)
        return;
    // The registry's own reference. Duplicate names are not refused, and a search then finds one
    // of them.
    texture->grab();
    SSurface entry = {texture};
    m_textures.push_back(entry);
    // Re-sorting after each push keeps the order that findTexture's binary search needs.
    m_textures.sort();
}

ITexture* CTextureManager::addTexture(const c8* name, IImage* image)
{
    if (!name || !image)
        return nullptr;
    ITexture* texture = m_driver->createDeviceDependentTexture(image, name);
    return texture ? adoptTexture(texture) : nullptr;
}

void CTextureManager::removeTexture(ITexture* texture)
{
    if (!texture)
        return;
    // The array is ordered by name, not by pointer, so removal scans linearly.
    for (u32 i = 0; i < m_textures.size(); ++i)
    {
        if (m_textures[i].Surface == texture)
        {
            // Erasing shifts later entries down and keeps the name order. The reference is dropped
            // only after the pointer is out of the array.
            m_textures.erase(i);
            texture->drop();
            return;
        }
    }
}

void CTextureManager::removeAllTextures()
{
    for (u32 i = 0; i < m_textures.size(); ++i)
        m_textures[i].Surface->drop();
    m_textures.clear();
}

void CTextureManager::deleteAllTextures()
{
    removeAllTextures();
}

ITexture* CTextureManager::adoptTexture(ITexture* texture)
{
    // Worked count: a loader's texture arrives with 1 reference, addTexture raises it to 2, and
    // the drop brings it back to 1, held by the registry alone.
    addTexture(texture);
    texture->drop();
    return texture;
}

} // namespace video
} // namespace irr
