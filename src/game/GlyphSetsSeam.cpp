// TEMPORARY SEAM: see GlyphSetsSeam.h.
#include "GlyphSetsSeam.h"

namespace GameData
{
const unsigned short* GetGlyphSet(EGlyphSet /*set*/, int* count)
{
    static unsigned short s_ascii[95];
    for (int i = 0; i < 95; ++i)
        s_ascii[i] = static_cast<unsigned short>(0x20 + i);
    if (count)
        *count = 95;
    return s_ascii;
}
} // namespace GameData
