/*
 * Opens the real path but reports the separately stored name.
 */
#include "io/CUnzipReadFile.h"

namespace irr
{
namespace io
{

CUnzipReadFile::CUnzipReadFile(const c8* realName, const c8* hashName) : CReadFile(realName), m_name(hashName) {}

const c8* CUnzipReadFile::getFileName() const
{
    return m_name.c_str();
}

} // namespace io
} // namespace irr
