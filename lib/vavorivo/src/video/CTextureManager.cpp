#include "video/CTextureManager.h"

#include "IImage.h"
#include "IReadFile.h"
#include "MemHint.h"
#include "ITexture.h"
#include "video/CNullDriver.h"

namespace irr
{
namespace video
{

CTextureManager::CTextureManager(CNullDriver* driver) : m_driver(driver), m_fullPathMode(false) {}

CTextureManager::~CTextureManager()
{
    removeAllTextures();
}

ITexture* CTextureManager::getTexture(const c8* name)
{
    return findTexture(name);
}

ITexture* CTextureManager::getTexture(io::IReadFile* file, bool /*flag*/)
{
    return file ? findTexture(file->getFileName()) : nullptr;
}

ITexture* CTextureManager::getTextureByIndex(u32 index)
{
    return index < m_textures.size() ? m_textures[index] : nullptr;
}

u32 CTextureManager::getTextureCount() const
{
    return m_textures.size();
}

void CTextureManager::renameTexture(ITexture* texture, const c8* newName)
{
    if (!texture)
        return;
    texture->setName(newName);
    sortTextures();
}

ITexture* CTextureManager::addTexture(const core::dimension2d<s32>& size, const c8* name, ECOLOR_FORMAT format)
{
    if (!name)
        return nullptr;
    IImage* image = m_driver->createImage(format, size);
    if (!image)
        return nullptr;
    ITexture* texture = addTexture(name, image);
    image->drop();
    return texture;
}

ITexture* CTextureManager::findTexture(const c8* name)
{
    core::stringc key(name ? name : "");
    key.make_lower();
    for (u32 i = 0; i < m_textures.size(); ++i)
        if (m_textures[i]->getName() == key)
            return m_textures[i];
    return nullptr;
}

void CTextureManager::addTexture(ITexture* texture)
{
    if (!texture)
        return;
    texture->grab();
    m_textures.push_back(texture);
    sortTextures();
}

ITexture* CTextureManager::addTexture(const c8* name, IImage* image)
{
    if (!name || !image)
        return nullptr;
    ITexture* texture = m_driver->createDeviceDependentTexture(image, name);
    if (!texture)
        return nullptr;
    addTexture(texture);
    texture->drop();
    return texture;
}

void CTextureManager::removeTexture(ITexture* texture)
{
    for (u32 i = 0; i < m_textures.size(); ++i)
    {
        if (m_textures[i] == texture)
        {
            texture->drop();
            m_textures.erase(i);
            return;
        }
    }
}

void CTextureManager::removeAllTextures()
{
    for (u32 i = 0; i < m_textures.size(); ++i)
        m_textures[i]->drop();
    m_textures.clear();
}

void CTextureManager::deleteAllTextures()
{
    removeAllTextures();
}

void CTextureManager::sortTextures()
{
    // Insertion sort by name: the registry is nearly sorted after every single change.
    for (u32 i = 1; i < m_textures.size(); ++i)
    {
        ITexture* t = m_textures[i];
        u32 j = i;
        while (j > 0 && t->getName() < m_textures[j - 1]->getName())
        {
            m_textures[j] = m_textures[j - 1];
            --j;
        }
        m_textures[j] = t;
    }
}

CTextureManager* createTextureManager(CNullDriver* driver)
{
    return new (MemHint(0)) CTextureManager(driver);
}

} // namespace video
} // namespace irr
