#include "collada/CResFile.h"

#include "IReadFile.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "OsServices.h"
#include "VavorivoDevice.h"
#include "collada/CResFileManager.h"
#include "collada/CResFileReader.h"

namespace irr
{
namespace collada
{

CResFile::CResFile(const c8* path, io::IReadFile* file, bool inPlace) : m_readFile(nullptr), m_path(path)
{
    void* buffer = (inPlace && file && file->isAllInMemory()) ? file->getBuffer() : nullptr;
    // A block that is not word-aligned cannot be read as records where it lies: copy it instead.
    if (buffer && uintptr_t(buffer) % 4 == 0 && file->getSize() >= 0)
    {
        m_readFile = file;
        m_readFile->grab();
        m_file.setImage(buffer, u32(file->getSize()));
        m_file.setValid(m_file.Init() == 0);
    }
    else if (file)
    {
        CResFileReader reader(file);
        m_file.Init(&reader);
    }
    if (!m_file.isValid())
        os::Printer::log("Not a valid binary scene file", m_path.c_str(), ELL_ERROR);
}

CResFile::~CResFile()
{
    releaseTextures();
    m_file.setImage(nullptr, 0);
    if (m_readFile)
        m_readFile->drop();
}

video::ITexture* CResFile::getTexture(u32 word) const
{
    return word >= 1 && word <= m_textures.size() ? m_textures[word - 1] : nullptr;
}

void CResFile::setTexture(u32& word, video::ITexture* texture)
{
    // Taken before the old one goes: the two may be the same texture.
    if (texture)
        texture->grab();
    if (word >= 1 && word <= m_textures.size())
        releaseTexture(word - 1);
    word = 0;
    if (!texture)
        return;
    m_textures.push_back(texture);
    word = m_textures.size();
}

void CResFile::releaseTexture(u32 index)
{
    video::ITexture* texture = m_textures[index];
    if (!texture)
        return;
    m_textures[index] = nullptr;
    CResFileManager* manager = CResFileManager::s_Inst;
    video::IVideoDriver* driver = manager && manager->getDevice() ? manager->getDevice()->getVideoDriver() : nullptr;
    // Read before the drop, which may delete the texture: 2 means only the driver's cache keeps it.
    const bool cacheOnly = texture->getReferenceCount() == 2;
    texture->drop();
    if (cacheOnly && driver && manager->getAutoUnload())
        driver->removeTexture(texture);
}

void CResFile::releaseTextures()
{
    for (u32 i = 0; i < m_textures.size(); ++i)
        releaseTexture(i);
}

} // namespace collada
} // namespace irr
