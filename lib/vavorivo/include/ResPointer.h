// The word types of a binary scene image. A pointer word is a 32-bit offset from the start of its
// image and stays one after loading: it is resolved through the image (res::File), which checks it.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace res
{

//! One pointer word: 0 for none, else the image offset of a T.
template <class T> struct Ptr
{
    u32 Offset;
};

//! One pointer word to a NUL-terminated 8-bit text.
struct String
{
    Ptr<c8> Text;
};

//! A signed element count followed by a pointer word to that many consecutive elements.
template <class T> struct vector
{
    s32 Count;
    Ptr<T> Data;
};

//! The elements a vector resolves to: empty when the vector does not resolve.
template <class T> struct Span
{
    T* Data;
    u32 Size;

    T* begin() const { return Data; }
    T* end() const { return Data + Size; }
    T& operator[](u32 i) const { return Data[i]; }
    bool empty() const { return Size == 0; }
};

static_assert(sizeof(Ptr<u32>) == 4 && sizeof(String) == 4 && sizeof(vector<u32>) == 8, "image word layout");

} // namespace res
} // namespace irr
