/*
 * Stores a picture's sizes and packs the power-of-two shifts of its row size and height into one
 * byte.
 */
#include "CKivraImage.h"

namespace kivra
{

namespace
{
// log2 of a power of two up to 2^15, else -1.
int exactLog2(int value)
{
    for (int shift = 0; shift <= 15; ++shift)
        if (value == 1 << shift)
            return shift;
    return -1;
}
} // namespace

// Example: height 64 and row size 128 give shifts 6 and 7, so m_sizeShift is 6 << 4 | 7 = 103; a
// height of 48 gives 255.
void CKivraImage::SetSize(int width, int height, int rowSize)
{
    m_width = static_cast<uint16_t>(width);
    m_height = static_cast<uint16_t>(height);
    m_rowSize = static_cast<uint16_t>(rowSize);
    const int rowShift = exactLog2(rowSize);
    const int heightShift = exactLog2(height);
    m_sizeShift = rowShift >= 0 && heightShift >= 0 ? static_cast<uint8_t>(heightShift << 4 | rowShift) : 255;
}

} // namespace kivra
