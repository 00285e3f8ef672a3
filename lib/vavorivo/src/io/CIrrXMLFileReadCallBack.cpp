/*
 * Adapts an engine read file to the XML reader's read callback, holding a reference on the file
 * from construction to destruction.
 */
#include "io/CIrrXMLFileReadCallBack.h"

namespace irr
{
namespace io
{

CIrrXMLFileReadCallBack::CIrrXMLFileReadCallBack(IReadFile* file) : m_readFile(file)
{
    m_readFile->grab();
}

CIrrXMLFileReadCallBack::~CIrrXMLFileReadCallBack()
{
    m_readFile->drop();
}

s32 CIrrXMLFileReadCallBack::read(void* buffer, s32 sizeToRead)
{
    // A zero or negative size reads nothing and returns 0 without touching the file.
    return sizeToRead > 0 ? m_readFile->read(buffer, static_cast<u32>(sizeToRead)) : 0;
}

s32 CIrrXMLFileReadCallBack::getSize()
{
    return m_readFile->getSize();
}

} // namespace io
} // namespace irr
