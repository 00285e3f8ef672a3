#include "CStorageItem.h"

CStorageItem::CStorageItem(void* address, int length) : m_address(address), m_length(length < 0 ? 0 : length) {}

void CStorageItem::Load(FILE* file)
{
    // A short file fills what it has; the rest of the block keeps its bytes.
    std::fread(m_address, 1, static_cast<size_t>(m_length), file);
}

bool CStorageItem::Save(FILE* file)
{
    return std::fwrite(m_address, 1, static_cast<size_t>(m_length), file) == static_cast<size_t>(m_length);
}
