#include "CSong.h"

#include <cstring>

CSong::CSong() : m_id(0)
{
    std::memset(m_name, 0, sizeof(m_name));
}

CSong::CSong(unsigned long long id, const char* name) : CSong()
{
    m_id = id;
    if (!name)
        return;
    const size_t length = std::strlen(name);
    if (length < static_cast<size_t>(kNameBytes))
    {
        std::memcpy(m_name, name, length);
        return;
    }
    // Too long for the record: cut, and say so. The caller's text is left as it is.
    const size_t kept = kNameBytes - 4;
    std::memcpy(m_name, name, kept);
    std::memcpy(m_name + kept, "...", 3);
}

void CSong::Write(unsigned char* out) const
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>(m_id >> (8 * i));
    // Only the name itself: the bytes after its terminator are written as zeros.
    const size_t length = strnlen(m_name, kNameBytes);
    std::memset(out + 8, 0, kStoredBytes - 8);
    std::memcpy(out + 8, m_name, length);
}

void CSong::Read(const unsigned char* in)
{
    m_id = 0;
    for (int i = 0; i < 8; ++i)
        m_id |= static_cast<unsigned long long>(in[i]) << (8 * i);
    std::memcpy(m_name, in + 8, kNameBytes);
    m_name[kNameBytes - 1] = '\0';
}
