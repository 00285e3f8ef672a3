// Composing and splitting integers in either byte order, shared by the client's streams.
#pragma once

#include <cstdint>

namespace kivra
{
namespace byteorder
{

inline uint32_t fromLE(const uint8_t* b, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | b[i];
    return v;
}

inline uint32_t fromBE(const uint8_t* b, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | b[i];
    return v;
}

inline void toLE(uint32_t v, uint8_t* b, int n)
{
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void toBE(uint32_t v, uint8_t* b, int n)
{
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(v >> (8 * (n - 1 - i)));
}

} // namespace byteorder
} // namespace kivra
