// The fields of the game's raw save files: little-endian 32-bit integers and floats and plain bytes,
// written and read one by one so that the files keep their layout whatever the build's struct
// layout. A failed read leaves the value as it was; every call tells whether it moved all bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace FileFields
{

inline void PutInt(unsigned char* out, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    out[0] = static_cast<unsigned char>(v);
    out[1] = static_cast<unsigned char>(v >> 8);
    out[2] = static_cast<unsigned char>(v >> 16);
    out[3] = static_cast<unsigned char>(v >> 24);
}

inline int32_t GetInt(const unsigned char* in)
{
    return static_cast<int32_t>(static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
                                static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24);
}

inline void PutFloat(unsigned char* out, float value)
{
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    PutInt(out, bits);
}

inline float GetFloat(const unsigned char* in)
{
    const int32_t bits = GetInt(in);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

inline bool WriteBytes(FILE* file, const void* bytes, size_t count)
{
    return std::fwrite(bytes, 1, count, file) == count;
}

inline bool ReadBytes(FILE* file, void* bytes, size_t count)
{
    return std::fread(bytes, 1, count, file) == count;
}

inline bool WriteInt(FILE* file, int32_t value)
{
    unsigned char bytes[4];
    PutInt(bytes, value);
    return WriteBytes(file, bytes, sizeof(bytes));
}

inline bool WriteFloat(FILE* file, float value)
{
    unsigned char bytes[4];
    PutFloat(bytes, value);
    return WriteBytes(file, bytes, sizeof(bytes));
}

//! A short read leaves value unchanged.
inline bool ReadInt(FILE* file, int32_t& value)
{
    unsigned char bytes[4];
    if (!ReadBytes(file, bytes, sizeof(bytes)))
        return false;
    value = GetInt(bytes);
    return true;
}

inline bool ReadFloat(FILE* file, float& value)
{
    unsigned char bytes[4];
    if (!ReadBytes(file, bytes, sizeof(bytes)))
        return false;
    value = GetFloat(bytes);
    return true;
}

//! Writes count 32-bit integers.
inline bool WriteInts(FILE* file, const int32_t* values, size_t count)
{
    bool ok = true;
    for (size_t i = 0; i < count; ++i)
        ok = WriteInt(file, values[i]) && ok;
    return ok;
}

//! Reads up to count integers; the first short read stops and leaves the rest.
inline bool ReadInts(FILE* file, int32_t* values, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (!ReadInt(file, values[i]))
            return false;
    return true;
}

//! Bytes consumed since start, for the readers that report how much of a block they took.
inline int Consumed(FILE* file, long start)
{
    const long now = std::ftell(file);
    return (start < 0 || now < start) ? 0 : static_cast<int>(now - start);
}

} // namespace FileFields
