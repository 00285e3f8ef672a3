/*
 * Opening records the mode, which IsReadOnly later compares with 1.
 */
#include "CKivraFileStream.h"

namespace kivra
{

bool CKivraFileStream::Open(const char* name, int mode)
{
    m_mode = mode;
    return m_file.Open(name, mode);
}

} // namespace kivra
